#include "CEchoValueDlg.h"

#include "ValueDialogOrder.h"

CEchoValueDlg::CEchoValueDlg(QWidget* parent, const QString& caption, const QString& label)
    : CValueEntryDlg(parent, caption, label, 0.0, Kind::Decimal)
{
    SetValueDialogOrder(this, 2456, 2457, LabelPlace::AfterButtons);
}
