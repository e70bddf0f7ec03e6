#pragma once
// "Delay": a delay time in milliseconds.
#include "CGraphValueDlg.h"

class CDelayTimeDlg : public CGraphValueDlg
{
    Q_OBJECT
public:
    explicit CDelayTimeDlg(QWidget* parent = nullptr);
};
