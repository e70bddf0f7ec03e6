#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// The value dialog of the fader, group-trim and trim editors: one number in dB. A text that
// is no number is refused and the dialog stays open.
class CFaderSettingDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CFaderSettingDlg(QWidget* parent = nullptr);
    ~CFaderSettingDlg() override;

    // Empty texts keep "Fader Setting" and "Fader (dB)".
    void SetTexts(const QString& caption, const QString& label);
    void SetValue(double value);
    double GetValue() const { return m_value; }
    QLineEdit* Edit() const { return m_edit; }
    QLabel* ErrorText() const { return m_error; }

    void accept() override;

private:
    QLabel* m_label;
    QLineEdit* m_edit;
    QLabel* m_error;
    double m_value = 0.0;
};
