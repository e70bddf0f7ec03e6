#pragma once
// What every dialog that takes one typed number shares: a label and an edit, OK and Cancel, and
// the check on OK. A text that is not a number is refused with a message and the dialog stays
// open for a correction; a number becomes the value. The dialogs differ only in what they count
// as a number, how they show the value and where they say that a text was refused.
#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

class CValueDlg : public QDialog {
    Q_OBJECT
public:
    double GetValue() const { return m_value; }
    // The value, shown in the edit as the dialog writes numbers.
    void SetValue(double value);
    QLabel* GetLabel() const { return m_label; }
    QLineEdit* GetEdit() const { return m_edit; }
    // The refusal the dialog shows under the edit; empty while there is none.
    QString GetRefusal() const;

    // Up to 15 significant digits.
    static QString FormatValue(double v);
    // A decimal number (exponent notation included) in the C locale, blanks around it allowed;
    // false otherwise.
    static bool ParseValue(const QString& text, double* out);

    // The dialog's template: its edit's id (OK is 1, Cancel 2), in the order Tab walks them
    // whatever order the desktop puts the buttons in.
    void SetTemplateIds(int editId);

public slots:
    void accept() override;

protected:
    CValueDlg(QWidget* parent, const QString& caption, const QString& label);

    // What counts as a number and how the value shows: ParseValue and FormatValue here.
    virtual bool Parse(const QString& text, double* value) const { return ParseValue(text, value); }
    virtual QString Format(double value) const { return FormatValue(value); }
    virtual QString RefusalText() const;
    // Under the edit, in the dialog itself.
    virtual void ShowRefusal(const QString& text);
    // The typed value was taken, just before the dialog reports its acceptance.
    virtual void ValueTaken() {}
    // The texts of OK and Cancel, where the dialog does not read in the desktop's language.
    void SetButtonTexts(const QString& ok, const QString& cancel);
    void changeEvent(QEvent* event) override;

private:
    QLabel* m_label;
    QLineEdit* m_edit;
    QLabel* m_refusal;
    QDialogButtonBox* m_buttons;
    double m_value = 0.0;
};
