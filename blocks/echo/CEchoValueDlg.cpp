#include "CEchoValueDlg.h"

CEchoValueDlg::CEchoValueDlg(QWidget* parent, const QString& caption, const QString& label)
    : CGraphValueDlg(parent, caption, label)
{
}
