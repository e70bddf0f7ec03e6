/*
 * Builds the Delay value dialog with its caption, label and edit template id.
 */
#include "CDelayTimeDlg.h"

CDelayTimeDlg::CDelayTimeDlg(QWidget* parent) : CGraphValueDlg(parent, tr("Delay"), tr("Time (ms)"))
{
    SetTemplateIds(2471);
}
