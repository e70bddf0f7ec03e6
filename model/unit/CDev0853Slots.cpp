// I/O configuration word, module slots, card words and line selection.
#include "CDev0853.h"
#include "NumberFormatting.h"

#include <cstdio>

namespace {

using L = Layout0853;

// Keeps the I/O configuration word, the module-slot words and the card and line words that depend
// on them consistent. Slot codes are four-bit values packed into system records. ApplyModuleChange
// compares old and new codes per input slot, resets the words the old card used, sets a line word
// for a new digital line-select card and restamps the memories. Each channel's analog or digital
// state is one bit of the I/O word, and a set bit reads as digital.
constexpr int kCodeTwoChannel = 1;
constexpr int kCodeTwoChannelB = 2;
constexpr int kCodeLineSelect = 3;
constexpr int kCodeLineSelectDigital = 10;

bool IsLineSelectCard(int code) { return code == kCodeLineSelect || code == kCodeLineSelectDigital; }

} // namespace

DWORD CDev0853::SetIoTypes(const int analogIn[12], const int analogOut[8])
{
    // The top twelve bits are kept and the rest rebuilt: an input code of 0 sets bit 8+i and an
    // output code of 0 sets bit j, so analogIn[2] == 0 sets bit 10, which reads as Digital.
    DWORD word = SysValue(L::kSysIoConfig) & 0xFFF00000u;
    for (int i = 0; i < L::kMaxInputs; ++i)
        if (analogIn[i] == 0)
            word |= DWORD{1} << (8 + i);
    for (int j = 0; j < L::kMaxOutputs; ++j)
        if (analogOut[j] == 0)
            word |= DWORD{1} << j;
    SysRec(L::kSysIoConfig).value = word;
    return word;
}

BOOL CDev0853::IsInputAnalog(int input) const
{
    // Channels out of range count as analog.
    if (input < 0 || input >= L::kMaxInputs)
        return TRUE;
    return !(SysValue(L::kSysIoConfig) & (DWORD{1} << (8 + input)));
}

BOOL CDev0853::IsOutputAnalog(int output) const
{
    if (output < 0 || output >= L::kMaxOutputs)
        return TRUE;
    return !(SysValue(L::kSysIoConfig) & (DWORD{1} << output));
}

std::string CDev0853::GetInputTypeText(int input) const
{
    return IsInputAnalog(input) ? "Analog" : "Digital";
}

std::string CDev0853::GetOutputTypeText(int output) const
{
    return IsOutputAnalog(output) ? "Analog" : "Digital";
}

void CDev0853::SetSlotModules(const int codes[9])
{
    DWORD word = 0;
    // Slot 0 takes bits 28-31 and slot 7 bits 0-3, with codes masked to four bits; codes[0] = 3
    // alone gives 0x30000000.
    for (int n = 0; n < 8; ++n)
        word |= DWORD(codes[n] & 0xF) << (28 - 4 * n);
    SysRec(CDataMan::kSysSlotWord).value = word;
    ParamRecord& slot9 = SysRec(L::kSysSlot9);
    // The ninth code goes in the top nibble of its own record, and the lower 28 bits stay.
    slot9.value = (slot9.value & 0x0FFFFFFFu) | (DWORD(codes[8] & 0xF) << 28);
}

void CDev0853::GetSlotModules(int out[8]) const
{
    for (int n = 0; n < 8; ++n)
        out[n] = GetSlotModule(n);
}

int CDev0853::GetSlotModule(int slot) const
{
    // Only slots 0-7 are read; other slots give 0.
    if (slot < 0 || slot > 7)
        return 0;
    return L::SlotModuleCode(SysValue(CDataMan::kSysSlotWord), slot);
}

int CDev0853::GetSlot9Module() const
{
    return L::Slot9ModuleCode(SysValue(L::kSysSlot9));
}

std::string CDev0853::GetModuleModelName(int code)
{
    switch (code) {
    // Codes with no case give an empty name.
    case 0: case 7: case 8: return "Blank";
    case 1: return "Q-140";
    case 2: return "Q-152";
    case 3: return "Q-238T";
    case 4: case 5: return "Q-384";
    case 6: return "Q-420";
    case 9: return "Q-167DN";
    case 10: return "Q-245LX";
    case 11: return "Q-316LX";
    case 12: return "Q-397DN";
    case 13: return "Q-436";
    case 14: return "Q-458MK";
    default: return "";
    }
}

std::string CDev0853::GetModuleName(int slot) const
{
    const int code = GetSlotModule(slot);
    if (code == 1 || code == 3 || code == 9 || code == 10)
        return GetModuleModelName(code);
    return ""; // only cards with an editor are named here
}

void CDev0853::ResetModuleCardWords(int slot)
{
    if (slot < 0 || slot >= L::kInputSlots)
        return;
    // Zeroes both card words of both channels of the slot, 2*slot and 2*slot+1, in every memory.
    for (int record : {L::CardWord1(2 * slot), L::CardWord1(2 * slot + 1),
                       L::CardWord2(2 * slot), L::CardWord2(2 * slot + 1)})
        Store().SetParamAllMemories(record, 0, PRF_SEND);
}

void CDev0853::SetSlotMixAll(int slot)
{
    if (slot >= 0 && slot < L::kInputSlots)
        Store().SetParamAllMemories(L::SlotLineWord(slot), L::kSlotChangeMixAll, PRF_SEND);
}

void CDev0853::SetSlotLineSelect(int slot)
{
    if (slot >= 0 && slot < L::kInputSlots)
        Store().SetParamAllMemories(L::SlotLineWord(slot), L::kSlotChangeLine1, PRF_SEND);
}

int CDev0853::GetLineSelect(int input) const
{
    if (input < 0 || input >= L::kMaxInputs)
        return 0;
    // Input n belongs to slot n/2, and only line-select cards (codes 3 and 10) have a selection.
    if (!IsLineSelectCard(GetSlotModule(input / 2)))
        return 0;
    const DWORD word = MemValue(L::SlotLineWord(input / 2));
    if ((word >> 24) != 1)
        return 0;
    for (int line = 0; line < 4; ++line)
        if (word & (DWORD{1} << (16 + line)))
            return line + 1;
    return 0;
}

int CDev0853::GetInputModuleStatus(int input) const
{
    if (!IsDocConnected() || input < 0 || input >= L::kMaxInputs)
        return -1;
    return static_cast<int>(SysValue(L::SysModuleStatus(input)) >> 24);
}

std::string CDev0853::GetCrossfadeText(int m) const
{
    char text[16];
    // Shows a tenth of the stored value with one decimal, so 25 reads "2.5".
    FormatNumberInto(text, sizeof text, "%2.1f", GetCrossfadeTime(m) * 0.1);
    return text;
}

BOOL CDev0853::ApplyModuleChange(const int oldCodes[9], const int newCodes[9], DWORD now)
{
    BOOL changed = FALSE;
    for (int s = 0; s < L::kInputSlots; ++s) {
        const int before = oldCodes[s], after = newCodes[s];
        if (before == after)
            continue;
        // Leaving a two-channel card clears its card words; leaving a line-select card sets its
        // line word back to mix-all.
        if (before == kCodeTwoChannel || before == kCodeTwoChannelB) {
            ResetModuleCardWords(s);
            changed = TRUE;
        } else if (IsLineSelectCard(before)) {
            SetSlotMixAll(s);
            changed = TRUE;
        }
        if (after == kCodeLineSelectDigital && before != kCodeLineSelectDigital) {
            SetSlotLineSelect(s);
            changed = TRUE;
        }
    }
    // The memories now differ from what a connected unit holds.
    if (changed)
        for (int m = 1; m <= L::kMemories; ++m)
            SysRec(CDataMan::kSysStampFirst + m).value = now;
    const int slot9 = newCodes[8];
    // A new slot-9 code of 6, 13 or 14 resets the contact pins; this does not affect the return
    // value.
    if (slot9 != oldCodes[8] && (slot9 == 6 || slot9 == 13 || slot9 == 14))
        InitContactDefaults();
    return changed;
}
