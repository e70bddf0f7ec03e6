#pragma once
// A small dialog that edits one number: a label, an edit and OK / Cancel.
// Two ways of use share it. The graph dialogs derive from it, set value (and the texts) before
// opening it and read value after OK; a text that is not a number is refused with a message.
// The block editors make it with the value shown and a kind (a whole number, or a decimal the
// caller truncates) and read Value() after OK; a refusal is told inside the dialog.
// In both cases the dialog stays open for a correction.
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;

class CValueEntryDlg : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Whole, Decimal };

    double value = 0.0;
    QString title;

    CValueEntryDlg(QWidget* parent, const QString& caption, const QString& labelText, double shown,
                   Kind kind = Kind::Whole);

    double Value() const { return value; }
    QLineEdit* Edit() const { return m_edit; }
    QLineEdit* GetEdit() const { return m_edit; }
    QLabel* GetLabel() const { return m_label; }
    // The refusal shown inside the dialog, empty when none.
    QString ErrorText() const;

    // The value as the edit shows it: up to 15 significant digits.
    static QString FormatValue(double v);
    // A decimal number (exponent notation included), blanks around it allowed; false otherwise.
    static bool ParseValue(const QString& text, double* out);

public slots:
    void accept() override;

protected:
    CValueEntryDlg(QWidget* parent, const QString& caption, const QString& labelText);
    void showEvent(QShowEvent* event) override;
    // Called when the dialog opens, before the value is shown.
    virtual void PrepareTexts();

    QLabel* m_label = nullptr;
    QLineEdit* m_edit = nullptr;

private:
    bool AcceptKind();

    QLabel* m_error = nullptr;
    std::optional<Kind> m_kind;
};
