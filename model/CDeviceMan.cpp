/*
 * Supplies the unit base's line-select lookup and its empty change hooks; the constructor makes
 * the embedded store report this unit as its owner, which is how block managers find their unit.
 */
#include "CDeviceMan.h"

namespace {
constexpr int kSlotWordRecord = 263;   // module codes of slots 1-8, slot 1 in bits 28-31
constexpr int kSlotLineRecord = 723;   // line-select word of input slot 0
constexpr int kModuleLineSelect = 3;
constexpr int kModuleLineSelectDigital = 10;
} // namespace

CDeviceMan::CDeviceMan()
{
    m_store.SetOwner(this);
}

CDeviceMan::~CDeviceMan() = default;

int CDeviceMan::GetLineSelect(int input) const
{
    if (input < 0 || input > 11)
        return 0;
    // Inputs pair up on slots: inputs 0 and 1 are slot 0, and so on up to slot 5. Slot 0's module
    // code is in bits 28-31, and each later slot sits four bits lower.
    const int slot = input / 2;
    const int code = static_cast<int>((m_store.SystemRecord(kSlotWordRecord).value >> (28 - 4 * slot)) & 0xF);
    if (code != kModuleLineSelect && code != kModuleLineSelectDigital)
        return 0;
    const DWORD word = m_store.MemoryRecord(-1, kSlotLineRecord + slot).value;
    if ((word >> 24) != 1)
        return 0;
    for (int line = 1; line <= 4; ++line) {
        if (word & (1u << (15 + line)))
            return line;
    }
    return 0;
}

void CDeviceMan::OnLinkedParameterChanged(int, int, int)
{
}

void CDeviceMan::OnParameterChanged(int, int)
{
}
