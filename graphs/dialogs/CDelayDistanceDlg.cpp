#include "CDelayDistanceDlg.h"

#include <QLabel>

#include <algorithm>

CDelayDistanceDlg::CDelayDistanceDlg(QWidget* parent)
    : CGraphValueDlg(parent, tr("Delay"), tr("Distance (meters)"))
{
    SetTemplateIds(2471);
    // The label has the room of the longest unit's name, whichever it names (or none): the edit
    // keeps its place beside it.
    int widest = 0;
    for (int unit = 0; unit < 3; ++unit)
        widest = std::max(widest, GetLabel()->fontMetrics().horizontalAdvance(LabelFor(unit)));
    GetLabel()->setMinimumWidth(widest + GetLabel()->width() - GetLabel()->contentsRect().width());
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
