#pragma once
// The keyboard's path through the dialogs an editor opens for a typed value, in the order their
// templates list the controls. Every such template holds a label, the edit, OK and Cancel; they
// differ in where the label stands and in their numbers. The label takes no keyboard, so Tab
// walks the edit, OK and Cancel. Called by whoever opens the dialog, once it exists (the shared
// dialogs are the graphs library's, which knows nothing of the forms' keyboard paths).
class CDelayOptionsDlg;
class CValueDlg;

enum class LabelPlace { BeforeEdit, AfterEdit, AfterButtons };

void SetValueDialogOrder(CValueDlg* dialog, int labelId, int editId, LabelPlace label);

// The templates of the shared value dialogs.
void SetLevelSettingOrder(CValueDlg* dialog);  // "Level Setting"
void SetDelayEntryOrder(CValueDlg* dialog);    // "Delay", as a time or a distance
void SetDelayOptionsOrder(CDelayOptionsDlg* dialog); // "Delay Options"
