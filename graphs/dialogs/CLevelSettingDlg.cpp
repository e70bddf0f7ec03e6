/*
 * Level Setting dialog: on opening, a caller's caption overrides both the default and title, and a
 * caller's label replaces the default label.
 */
#include "CLevelSettingDlg.h"

#include <QLabel>

CLevelSettingDlg::CLevelSettingDlg(QWidget* parent) : CGraphValueDlg(parent, tr("Level Setting"), tr("Level (dB)"))
{
    SetTemplateIds(2457);
}

void CLevelSettingDlg::PrepareTexts()
{
    CGraphValueDlg::PrepareTexts();
    // Runs after the base class has applied title, so caption wins when both are set.
    if (!caption.isEmpty())
        setWindowTitle(caption);
    if (!label.isEmpty())
        GetLabel()->setText(label);
}
