#pragma once
// "Delay": a delay time in milliseconds.
#include "CValueEntryDlg.h"

class CDelayTimeDlg : public CValueEntryDlg
{
    Q_OBJECT
public:
    explicit CDelayTimeDlg(QWidget* parent = nullptr);
};
