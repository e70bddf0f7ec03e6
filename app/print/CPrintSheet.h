#pragma once
#include "PrintArea.h"

#include <QDialog>

class CPrtPage;
class QPushButton;

// The "Print Area" sheet around its one page; OK only while the page's choice is complete.
class CPrintSheet : public QDialog
{
    Q_OBJECT

public:
    explicit CPrintSheet(QWidget* parent = nullptr);

    CPrtPage* Page() const { return m_page; }
    QPushButton* OkButton() const { return m_ok; }
    PrintArea GetArea() const;

private:
    void UpdateOk();

    CPrtPage* m_page;
    QPushButton* m_ok;
};
