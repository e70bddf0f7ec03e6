#pragma once
#include "CGraphValueDlg.h"

// The echo editor's entry of one value (gain, ratio or a delay): the caller names the dialog
// and its value, sets value and opens it.
class CEchoValueDlg : public CGraphValueDlg
{
    Q_OBJECT

public:
    CEchoValueDlg(QWidget* parent, const QString& caption, const QString& label);
};
