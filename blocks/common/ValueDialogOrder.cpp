/*
 * Builds a value dialog's keyboard path as a list of template ids and widgets, places the label by
 * its LabelPlace, and hands the list to CFormTabOrder::Set. The named templates only supply their
 * label id, edit id and label place to SetValueDialogOrder.
 */
#include "ValueDialogOrder.h"

#include "CDelayOptionsDlg.h"
#include "CFormTabOrder.h"
#include "CValueDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

constexpr int kOkId = 1;
constexpr int kCancelId = 2;

QPushButton* Button(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(which) : nullptr;
}

} // namespace

// Each LabelPlace pushes the label exactly once. BeforeEdit gives label, edit, OK, Cancel;
// AfterEdit gives edit, label, OK, Cancel; AfterButtons puts the label last.
void SetValueDialogOrder(CValueDlg* dialog, int labelId, int editId, LabelPlace label)
{
    std::vector<CTabStop> stops;
    if (label == LabelPlace::BeforeEdit)
        stops.push_back({labelId, dialog->GetLabel()});
    stops.push_back({editId, dialog->GetEdit()});
    if (label == LabelPlace::AfterEdit)
        stops.push_back({labelId, dialog->GetLabel()});
    // OK and Cancel always follow the edit, in that order, wherever the label stands.
    stops.push_back({kOkId, Button(dialog, QDialogButtonBox::Ok)});
    stops.push_back({kCancelId, Button(dialog, QDialogButtonBox::Cancel)});
    if (label == LabelPlace::AfterButtons)
        stops.push_back({labelId, dialog->GetLabel()});
    CFormTabOrder::Set(dialog, stops);
}

void SetLevelSettingOrder(CValueDlg* dialog)
{
    // The label stands before the edit, so the stops run 2456, 2457, 1, 2.
    SetValueDialogOrder(dialog, 2456, 2457, LabelPlace::BeforeEdit);
}

void SetDelayEntryOrder(CValueDlg* dialog)
{
    // The edit precedes its label here even though its id is the lower, so the stops run 2471,
    // 2472, 1, 2.
    SetValueDialogOrder(dialog, 2472, 2471, LabelPlace::AfterEdit);
}

void SetDelayOptionsOrder(CDelayOptionsDlg* dialog)
{
    // The distance unit's buttons, then the temperature and its scale's buttons.
    CFormTabOrder::Set(dialog, {{2464, dialog->UnitButton(0)},
                                {2465, dialog->UnitButton(1)},
                                {2466, dialog->UnitButton(2)},
                                {2468, dialog->TemperatureEdit()},
                                {2469, dialog->ScaleButton(0)},
                                {2470, dialog->ScaleButton(1)},
                                {kOkId, Button(dialog, QDialogButtonBox::Ok)},
                                {kCancelId, Button(dialog, QDialogButtonBox::Cancel)}});
}
