#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// Entry of one whole number in dB (threshold, target level, gain, maximum gain). The caller
// sets the caption, the label and the value shown, opens it and reads Value() on acceptance;
// the dialog refuses anything but a whole number and stays open.
class CDynValueDlg : public QDialog
{
    Q_OBJECT

public:
    CDynValueDlg(QWidget* parent, const QString& caption, const QString& label, int value);

    int Value() const { return m_value; }
    QLineEdit* Edit() const { return m_edit; }
    QString ErrorText() const;

    void accept() override;

private:
    QLineEdit* m_edit;
    QLabel* m_error;
    int m_value;
};
