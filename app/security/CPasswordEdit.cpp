#include "CPasswordEdit.h"

#include "CAdminPassword.h"
#include "CShiftJisLimit.h"

CPasswordEdit::CPasswordEdit(QWidget* parent) : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    CShiftJisLimit::Apply(this, CAdminPassword::kMaxBytes);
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
