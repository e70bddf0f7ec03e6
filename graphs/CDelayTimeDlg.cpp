/*
 * Delay time dialog: a value entry titled "Delay", asking for milliseconds.
 */
#include "CDelayTimeDlg.h"

CDelayTimeDlg::CDelayTimeDlg(QWidget* parent) : CValueEntryDlg(parent, tr("Delay"), tr("Time (ms)")) {}
