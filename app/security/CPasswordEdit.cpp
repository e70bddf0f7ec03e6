#include "CPasswordEdit.h"

#include "CAdminPassword.h"
#include "CShiftJisLengthValidator.h"

CPasswordEdit::CPasswordEdit(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setValidator(new CShiftJisLengthValidator(CAdminPassword::kMaxBytes, this));
    // No copying out of the field and no input-method history of what was typed.
    setContextMenuPolicy(Qt::NoContextMenu);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
}

bool CPasswordEdit::IsWithinLimit() const
{
    return CAdminPassword::IsWithinLimit(text());
}

void CPasswordEdit::Wipe()
{
    setText(QString(text().size(), QLatin1Char(' ')));
    clear();
}
