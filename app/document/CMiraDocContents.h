#pragma once
#include "CCommLink.h"
#include "CDataManRegistry.h"
#include "CLinkProfileSettings.h"
#include "CDeviceArray.h"
#include "CMiraDoc.h"
#include "CUndoHistory.h"

#include <memory>

// What the document owns of the model and the link: the link engine, the unit array (one
// slot), the registry of the units' parameter stores and the undo and redo histories.
struct CMiraDoc::Contents
{
    explicit Contents(const CProfile& profile) : linkSettings(profile) {}

    CLinkProfileSettings linkSettings;
    CCommLink link; // the link engine with its transport
    std::unique_ptr<CDeviceArray> units = std::make_unique<CDeviceArray>();
    CDataManRegistry registry;
    std::unique_ptr<CUndoHistory> undo;
    std::unique_ptr<CUndoHistory> redo;

    CDeviceMan* Unit() const { return units->GetUnit(0); }
};
