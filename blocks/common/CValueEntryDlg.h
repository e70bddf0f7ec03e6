#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// Entry of one value where an editor otherwise works with the mouse: a whole number in dB, or
// a decimal number that the caller truncates. The caller sets the caption, the label and the
// value shown, opens it and reads Value() on acceptance; text that is not a number is refused
// with a message in the dialog, which stays open.
class CValueEntryDlg : public QDialog
{
    Q_OBJECT

public:
    enum class Kind { Whole, Decimal };

    CValueEntryDlg(QWidget* parent, const QString& caption, const QString& label, double value, Kind kind = Kind::Whole);

    double Value() const { return m_value; }
    QLineEdit* Edit() const { return m_edit; }
    QString ErrorText() const;

    void accept() override;

private:
    QLineEdit* m_edit;
    QLabel* m_error;
    double m_value;
    Kind m_kind;
};
