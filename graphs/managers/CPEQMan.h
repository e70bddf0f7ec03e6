#pragma once
// The companion of an input's HPF/PEQ manager: the unit records the input's filter records for
// undo through it, sizes the input's print-out from its bands and offers it to plug-ins. It opens
// no editor page, and its bands never move to another block.
#include "CEQMan.h"

class CPEQMan : public CEQMan {
    DECLARE_DYNAMIC(CPEQMan)
public:
    CPEQMan(CDataMan* store, int memory) : CEQMan(store, memory) {}

    // Always binds the input's HPF/PEQ records (type 2), whatever type is passed.
    BOOL Configure(int block, int type, int memory) override;
    CCurveSet* CreateCurveSet() override;
    BOOL CanMove() const override { return FALSE; }
    std::string GetTitle() const override { return "PEQ"; }
};
