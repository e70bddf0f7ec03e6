#pragma once
#include <QDialog>

class QLabel;

// Help > About: the program's icon, name and version.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    QString VersionText() const;

private:
    QLabel* m_version;
};
