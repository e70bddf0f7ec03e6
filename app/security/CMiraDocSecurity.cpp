// The document's security settings: the restriction checks every command asks, and the
// unit's protection word, store levels and administrator password block.
#include "CMiraDoc.h"

#include "CDeviceMan.h"
#include "CommandIds.h"
#include "Layout0853.h"
#include "UserMessages.h"

namespace {

using L = Layout0853;

CDeviceMan* UnitOfSlot(const CMiraDoc& doc, int slot)
{
    // Only slot -1 or 0 reaches the document's unit. Any other slot gets null, and each accessor
    // then reads 0 or writes nothing.
    return slot == -1 || slot == 0 ? doc.GetUnit() : nullptr;
}

// The records are the document's own: nothing marks them for the link.
void WriteValue(ParamRecord& record, DWORD value)
{
    // The flags are cleared on every write, whatever they held before.
    record.value = value;
    record.flags = 0;
}

} // namespace

int CMiraDoc::GetProtectionWord(int slot) const
{
    CDeviceMan* unit = UnitOfSlot(*this, slot);
    return unit ? static_cast<int>(unit->GetDataMan().SystemRecord(L::kSysProtection).value) : 0;
}

void CMiraDoc::SetProtectionWord(int slot, int word)
{
    if (CDeviceMan* unit = UnitOfSlot(*this, slot))
        WriteValue(unit->GetDataMan().SystemRecord(L::kSysProtection), static_cast<DWORD>(word));
}

void CMiraDoc::GetStoreLevels(int slot, int levels[16]) const
{
    CDeviceMan* unit = UnitOfSlot(*this, slot);
    const DWORD word = unit ? unit->GetDataMan().SystemRecord(L::kSysStoreLevels).value : 0;
    // Each memory has two bits, memory m at bits 2m and 2m+1. A word of 13 (binary 1101) gives
    // memory 0 level 1 and memory 1 level 3; every other memory gets 0.
    for (int m = 0; m < kMemoryCount; ++m)
        levels[m] = static_cast<int>((word >> (2 * m)) & 3U);
}

void CMiraDoc::SetStoreLevels(int slot, const int levels[16])
{
    CDeviceMan* unit = UnitOfSlot(*this, slot);
    if (!unit)
        return;
    DWORD word = 0;
    for (int m = 0; m < kMemoryCount; ++m)
        word |= (static_cast<DWORD>(levels[m]) & 3U) << (2 * m);
    WriteValue(unit->GetDataMan().SystemRecord(L::kSysStoreLevels), word);
}

AdminPasswordBlock CMiraDoc::GetAdminPasswordBlock(int slot) const
{
    AdminPasswordBlock block;
    CDeviceMan* unit = UnitOfSlot(*this, slot);
    if (!unit)
        return block;
    const CDataMan& store = unit->GetDataMan();
    // Each record's value carries four block bytes, low byte first: if record r holds 0x04030201,
    // then bytes[4r] is 1 and bytes[4r+3] is 4.
    for (int r = 0; r < L::kAdminPasswordRecords; ++r) {
        const DWORD value = store.SystemRecord(L::kSysAdminPassword + r).value;
        for (int b = 0; b < 4; ++b)
            block.bytes[static_cast<std::size_t>(4 * r + b)] = static_cast<BYTE>(value >> (8 * b));
    }
    // Form and iteration count sit in word2 of the first two records, beside the value words.
    block.form = store.SystemRecord(L::kSysAdminPassword).word2;
    block.iterations = store.SystemRecord(L::kSysAdminPassword + 1).word2;
    return block;
}

void CMiraDoc::SetAdminPasswordBlock(int slot, const AdminPasswordBlock& block)
{
    CDeviceMan* unit = UnitOfSlot(*this, slot);
    if (!unit)
        return;
    CDataMan& store = unit->GetDataMan();
    for (int r = 0; r < L::kAdminPasswordRecords; ++r) {
        DWORD value = 0;
        for (int b = 0; b < 4; ++b)
            value |= static_cast<DWORD>(block.bytes[static_cast<std::size_t>(4 * r + b)]) << (8 * b);
        WriteValue(store.SystemRecord(L::kSysAdminPassword + r), value);
    }
    const bool empty = block.IsEmpty();
    // An empty block stores form and iterations as 0, so it reads back with both fields 0 as well.
    store.SystemRecord(L::kSysAdminPassword).word2 = empty ? 0 : block.form;
    store.SystemRecord(L::kSysAdminPassword + 1).word2 = empty ? 0 : block.iterations;
}

BOOL CMiraDoc::HasAdminPassword() const
{
    // A block with any nonzero byte counts as a password, whether or not its form can be verified.
    return GetAdminPasswordBlock().IsEmpty() ? FALSE : TRUE;
}

CAdminPassword::Check CMiraDoc::CheckAdminPassword(const QString& password) const
{
    QByteArray utf8 = password.toUtf8();
    const CAdminPassword::Check result = CAdminPassword::Verify(GetAdminPasswordBlock(), utf8);
    // The UTF-8 copy is zeroed once the result is in hand.
    utf8.fill('\0');
    return result;
}

namespace {

BOOL Allows(int userLevel, int word, int shift)
{
    // Each restriction is a two-bit field of the word. A field of 2 lets user levels 2 and up
    // through and stops levels 0 and 1; a field of 0 lets every level through.
    return userLevel >= ((word >> shift) & 3) ? TRUE : FALSE;
}

} // namespace

void CMiraDoc::SetUserLevel(int level)
{
    // Nothing is sent when the level does not change.
    if (level == m_userLevel)
        return;
    m_userLevel = level;
    // The memory bar marks the memories this user may not store into.
    emit mainWindowMessage(UM_MEMORYCHANGED, 0, 0);
}

BOOL CMiraDoc::CanChangeUnitConfiguration() const
{
    return Allows(m_userLevel, GetProtectionWord(), L::kProtectConfigurationShift);
}

BOOL CMiraDoc::CanChangeXoverCombination() const
{
    return Allows(m_userLevel, GetProtectionWord(), L::kProtectXoverShift);
}

BOOL CMiraDoc::CanChangeStereoLink() const
{
    return Allows(m_userLevel, GetProtectionWord(), L::kProtectStereoLinkShift);
}

BOOL CMiraDoc::CanEditNames() const
{
    return Allows(m_userLevel, GetProtectionWord(), L::kProtectNamingShift);
}

BOOL CMiraDoc::CanEditNomAttenuation() const
{
    return Allows(m_userLevel, GetProtectionWord(), L::kProtectNomShift);
}

BOOL CMiraDoc::CanStoreMemory(int memory) const
{
    // A memory number outside the range can never be stored into.
    if (memory < 0 || memory >= kMemoryCount)
        return FALSE;
    int levels[kMemoryCount];
    // Reads all the memories' two-bit levels and compares the one asked for with the user level.
    GetStoreLevels(-1, levels);
    return m_userLevel >= levels[memory] ? TRUE : FALSE;
}
