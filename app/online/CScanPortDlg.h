#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// "Scanning CommPort": the port being tried and an Abort button, which only disables itself;
// the port search reads that as a cancel.
class CScanPortDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CScanPortDlg(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const;
    bool IsAborted() const;
    QPushButton* AbortButton() const { return m_abort; }

protected:
    void reject() override; // Escape and the close box abort as well

private:
    QLabel* m_text;
    QPushButton* m_abort;
};
