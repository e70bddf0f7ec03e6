#pragma once
#include "CTmplBrowseDlg.h"

class IAppSettings;

// Picks a unit template (".q5c") for a new unit.
class CUnitTmplBrowseDlg : public CTmplBrowseDlg
{
    Q_OBJECT

public:
    // Starts in the crossover-template folder kept in settings, as the crossover browser does,
    // and keeps there the one the user ends in (null: the current folder, kept nowhere).
    explicit CUnitTmplBrowseDlg(IAppSettings* settings, QWidget* parent = nullptr);

protected:
    bool IsUsable(int) const override { return true; }
};
