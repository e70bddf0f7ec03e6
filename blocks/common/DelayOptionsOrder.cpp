/*
 * Gives the graphs library's Delay Options dialog its keyboard path. It does this by handing
 * CFormTabOrder::Set a list that pairs each template id with the widget that stands for it.
 */
#include "DelayOptionsOrder.h"

#include "CDelayOptionsDlg.h"
#include "CFormTabOrder.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// OK and Cancel take the ids 1 and 2 in every path, the same pair the value dialogs' paths use.
constexpr int kOkId = 1;
constexpr int kCancelId = 2;

// Finds the dialog's button box by search and returns one of its standard buttons. The result is
// null when the dialog has no box or the box lacks that button.
QPushButton* Button(QDialog* dialog, QDialogButtonBox::StandardButton which)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(which) : nullptr;
}

} // namespace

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
