#include "CPasswordEdit.h"

#include "CAdminPassword.h"

#include <QValidator>

namespace {

class Utf8LengthValidator : public QValidator
{
public:
    explicit Utf8LengthValidator(QObject* parent) : QValidator(parent) {}
    State validate(QString& input, int&) const override
    {
        return input.toUtf8().size() <= CAdminPassword::kMaxBytes ? Acceptable : Invalid;
    }
};

} // namespace

CPasswordEdit::CPasswordEdit(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setValidator(new Utf8LengthValidator(this));
    // No copying out of the field and no input-method history of what was typed.
    setContextMenuPolicy(Qt::NoContextMenu);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
}

bool CPasswordEdit::IsWithinLimit() const
{
    return text().toUtf8().size() <= CAdminPassword::kMaxBytes;
}

void CPasswordEdit::Wipe()
{
    setText(QString(text().size(), QLatin1Char(' ')));
    clear();
}
