#pragma once
// The keyboard's path through the "Delay Options" dialog in its template's order. The dialog is
// the graphs library's, which knows nothing of the forms' keyboard paths, so its opener sets it.
// (The value dialogs set their own: CValueDlg::SetTemplateIds.)
class CDelayOptionsDlg;

void SetDelayOptionsOrder(CDelayOptionsDlg* dialog);
