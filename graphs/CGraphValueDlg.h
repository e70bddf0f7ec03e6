#pragma once
// A small modal dialog that edits one number: a label, an edit and OK / Cancel. The caller sets
// value (and the texts) before running it and reads value after OK. A text that is not a number
// is refused with a message and the dialog stays open.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class CGraphValueDlg : public QDialog {
    Q_OBJECT
public:
    double value = 0.0;
    QString title;

    QLineEdit* GetEdit() const { return m_edit; }
    QLabel* GetLabel() const { return m_label; }

    // The value as the edit shows it: up to 15 significant digits.
    static QString FormatValue(double v);
    // A decimal number (exponent notation included), blanks around it allowed; false otherwise.
    static bool ParseValue(const QString& text, double* out);

public slots:
    void accept() override;

protected:
    CGraphValueDlg(QWidget* parent, const QString& caption, const QString& labelText);
    void showEvent(QShowEvent* event) override;
    // Called when the dialog opens, before the value is shown.
    virtual void PrepareTexts();

    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;
};
