#pragma once
#include <QString>

class CConfigSheet;

// Where the document runs the configuration sheet and reports what failed: the main frame
// installs the dialogs, tests a script.
class IConfigSheetHost
{
public:
    virtual ~IConfigSheetHost() = default;
    // Runs the filled sheet; CConfigSheet::kIdWizFinish when the user finished it.
    virtual int RunSheet(CConfigSheet& sheet) = 0;
    virtual void ShowError(const QString& text) = 0;
};
