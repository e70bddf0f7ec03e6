#pragma once
#include "COwningObArray.h"
#include "CUnitWnd.h"

// The elements of a unit view or level monitor, one slot per unit (index unit ID - 1). Owns
// its elements: null slots are skipped, the others are deleted with the array.
class CUnitWndArray : public COwningObArray
{
public:
    CUnitWnd* GetAt(int index) const { return static_cast<CUnitWnd*>(COwningObArray::GetAt(index)); }
};
