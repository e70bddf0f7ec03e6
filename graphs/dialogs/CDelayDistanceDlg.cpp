#include "CDelayDistanceDlg.h"

#include <QLabel>

CDelayDistanceDlg::CDelayDistanceDlg(QWidget* parent)
    : CGraphValueDlg(parent, tr("Delay"), tr("Distance (meters)"))
{
}

QString CDelayDistanceDlg::LabelFor(int unit)
{
    switch (unit) {
    case 1: return tr("Distance (inches)");
    case 2: return tr("Distance (feet)");
    default: return tr("Distance (meters)");
    }
}

void CDelayDistanceDlg::PrepareTexts()
{
    CGraphValueDlg::PrepareTexts();
    GetLabel()->setText(label);
}
