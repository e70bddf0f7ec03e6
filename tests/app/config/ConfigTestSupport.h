#pragma once
// A configuration sheet host that drives the sheet from a script instead of a user.
#include "CConfigSheet.h"
#include "CCombPage.h"
#include "CFilterPage.h"
#include "CUnitPage.h"
#include "IConfigSheetHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCoreApplication>

#include <functional>
#include <vector>

class ScriptedSheetHost : public IConfigSheetHost
{
public:
    // Runs with the sheet shown; answers the sheet's result (Finish or cancel).
    std::function<void(CConfigSheet&)> script;
    std::vector<QString> errors;
    int runs = 0;

    int RunSheet(CConfigSheet& sheet) override
    {
        ++runs;
        sheet.show();
        if (script)
            script(sheet);
        const int result = sheet.result() == CConfigSheet::kIdWizFinish ? CConfigSheet::kIdWizFinish
                                                                          : CConfigSheet::kIdCancel;
        sheet.hide();
        return result;
    }
    // Runs as each error is shown.
    std::function<void()> onError;
    void ShowError(const QString& text) override
    {
        errors.push_back(text);
        if (onError)
            onError();
    }
};

// Picks the entry of a module code in a slot's list, as the user would.
inline void ChooseModule(CUnitPage& page, int slot, int code)
{
    QComboBox* list = page.ModuleList(slot);
    list->setCurrentIndex(list->findData(code));
}
