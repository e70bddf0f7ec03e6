#pragma once
#include "CDataManRegistry.h"
#include "CDeviceArray.h"
#include "CMiraDoc.h"
#include "CUndoHistory.h"

#include <memory>

// What the document owns of the model: the unit array (one slot), the registry of the units'
// parameter stores and the undo and redo histories.
struct CMiraDoc::Contents
{
    std::unique_ptr<CDeviceArray> units = std::make_unique<CDeviceArray>();
    CDataManRegistry registry;
    std::unique_ptr<CUndoHistory> undo;
    std::unique_ptr<CUndoHistory> redo;

    CDeviceMan* Unit() const { return units->GetUnit(0); }
};
