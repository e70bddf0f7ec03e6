// The choice of the units that the link monitors.
#include "CCmdUI.h"
#include "CCommLink.h"
#include "CMiraDoc.h"
#include "CommandIds.h"
#include "UserMessages.h"

namespace {

// Unit 1 maps to bit 29 and unit 2 to bit 28; callers check the range first, so the shift stays
// valid.
DWORD UnitBit(int n) { return 1U << (30 - n); }

bool IsMonitorUnit(int n) { return n >= 1 && n <= kMonitorUnitCount; }

} // namespace

void CMiraDoc::ToggleMonitorUnit(int n)
{
    if (!IsMonitorUnit(n) || !HasUnit())
        return;
    CCommLink& link = GetLink();
    // Selects the unit when its bit is clear in the monitor mask and deselects it when set.
    link.SelectUnit(n, (link.GetMonitorUnitMask() & UnitBit(n)) ? FALSE : TRUE);
    SendMonitorUnits();
    SendToViews(UM_UNITOPTIONSCHANGED, 0, 0);
}

void CMiraDoc::UpdateMonitorUnit(int n, CCmdUI& state)
{
    if (!IsMonitorUnit(n) || !HasUnit()) {
        state.SetCheck(0);
        state.Enable(FALSE);
        return;
    }
    CCommLink& link = GetLink();
    // Only units carrying a bit in the link's address word can be toggled.
    state.Enable((link.GetAddressWord() & UnitBit(n)) != 0);
    state.SetCheck((link.GetMonitorUnitMask() & UnitBit(n)) != 0 ? 1 : 0);
}
