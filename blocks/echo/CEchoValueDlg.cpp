/*
 * A decimal value entry that starts at 0.0, with the echo editor's own template.
 */
#include "CEchoValueDlg.h"

CEchoValueDlg::CEchoValueDlg(QWidget* parent, const QString& caption, const QString& label)
    : CValueEntryDlg(parent, caption, label, 0.0, Kind::Decimal)
{
    SetTemplateIds(2457);
}
