#pragma once
#include "CValueEntryDlg.h"

// The echo editor's entry of one value (gain, ratio, a delay or the frequency): the caller
// names the dialog and its value, sets value and opens it.
class CEchoValueDlg : public CValueEntryDlg
{
    Q_OBJECT

public:
    CEchoValueDlg(QWidget* parent, const QString& caption, const QString& label);
};
