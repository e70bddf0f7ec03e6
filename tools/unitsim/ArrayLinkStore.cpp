/*
 * Holds the link parameters in fixed arrays: 512 system records and 17 memories of 905 records.
 * System record 45 picks the memory that transfers use, and record 46 picks the one that SetParam
 * and ShownRecord use. Record flags drive the link lists: BuildSendList packs one record or one
 * run per call and clears its send flags, and BuildReadList hands out one address per call and
 * marks it in flight. The run helpers test or clear flags along strided runs. Indexes are clamped,
 * so an out-of-range index reaches the nearest end record.
 */
#include "ArrayLinkStore.h"

#include "ILinkEngine.h"
#include "LinkBlockTable.h"
#include "PackedParamRecord.h"

#include <cstring>

ArrayLinkStore::ArrayLinkStore()
{
    Reset();
}

// The engine pointer is kept; everything else goes back to zero.
void ArrayLinkStore::Reset()
{
    m_system.fill(ParamRecord{});
    for (auto& memory : m_memories)
        memory.fill(ParamRecord{});
    m_unitStamps.fill(0);
    m_slotWords.fill(0);
    m_slotCodes.fill(0);
    m_setParamCalls = 0;
    m_system[4].value = 1; // unit ID
}

// A record 45 value of 20 picks memory 16, and an index of -3 picks record 0.
ParamRecord& ArrayLinkStore::TransferRecord(int index)
{
    return m_memories[Clamp(static_cast<int>(m_system[45].value), 17)][Clamp(index, 905)];
}

const ParamRecord& ArrayLinkStore::ShownRecord(int index)
{
    return m_memories[Clamp(static_cast<int>(m_system[46].value), 17)][Clamp(index, 905)];
}

// Flags are only added here, never cleared.
void ArrayLinkStore::SetParam(int index, DWORD value, BYTE flags, BOOL)
{
    ++m_setParamCalls;
    ParamRecord& r = m_memories[Clamp(static_cast<int>(m_system[46].value), 17)][Clamp(index, 905)];
    r.value = value;
    r.flags |= flags;
}

void ArrayLinkStore::SetUnitSlotWords(DWORD first, DWORD second, const BYTE raw[9])
{
    m_slotWords = {first, second};
    std::memcpy(m_slotCodes.data(), raw, 9);
}

// Returns the number of bytes added. A PRF_SEND record outside a run gets a two-byte big-endian
// address; a PRF_RUNCONT record right after a head gets none. Example: record 10 has SEND and
// RUNHEAD, and records 11 and 12 have RUNCONT, giving 9 + 7 + 7 = 23 bytes; record 13 is not taken
// and ends the run.
int ArrayLinkStore::Pack(ParamRecord& r, int address, BYTE* out, int& inRun)
{
    // A continuation travels only with its head, never on its own send flag.
    if ((r.flags & PRF_SEND) && (r.flags & PRF_RUNCONT))
        r.flags &= static_cast<BYTE>(~PRF_SEND);
    const bool take = ((r.flags & PRF_SEND) && inRun == 0) || ((r.flags & PRF_RUNCONT) && inRun == 1);
    if (!take) {
        inRun = 0;
        return 0;
    }
    r.flags &= static_cast<BYTE>(~PRF_SEND);
    int n = 0;
    if (!(r.flags & PRF_RUNCONT)) {
        out[n++] = static_cast<BYTE>(address >> 8);
        out[n++] = static_cast<BYTE>(address);
    }
    PackParamRecord(r, out + n);
    n += 7;
    if (r.flags & PRF_RUNHEAD)
        inRun = 1;
    return n;
}

int ArrayLinkStore::BuildSendList(BYTE* out, int scope)
{
    auto walk = [&](auto recordAt, int count, int base) {
        int n = 0;
        int inRun = 0;
        for (int i = 0; i < count; ++i) {
            n += Pack(recordAt(i), base + i, out + n, inRun);
            // Stops after one standalone record or after one run.
            if (n > 0 && inRun == 0)
                break;
        }
        return n;
    };
    int n = 0;
    if (scope & SCOPE_SYSTEM)
        n = walk([&](int i) -> ParamRecord& { return m_system[static_cast<std::size_t>(i)]; }, 512, 905);
    // Memory records are walked only when no system record was pending; system records use link
    // addresses from 905 up.
    if (n == 0 && (scope & SCOPE_MEMORY))
        n = walk([&](int i) -> ParamRecord& { return TransferRecord(i); }, 905, 0);
    return n;
}

int ArrayLinkStore::BuildReadList(BYTE* out, int scope)
{
    auto put = [&](int address) {
        out[0] = static_cast<BYTE>(address >> 8);
        out[1] = static_cast<BYTE>(address);
        return 2;
    };
    if (scope & SCOPE_SYSTEM) {
        for (int i = 0; i < 512; ++i) {
            ParamRecord& r = m_system[static_cast<std::size_t>(i)];
            if (r.flags & PRF_READ) {
                r.flags = static_cast<BYTE>((r.flags & ~PRF_READ) | PRF_INFLIGHT);
                return put(905 + i);
            }
        }
    }
    if (scope & SCOPE_MEMORY) {
        for (int i = 0; i < 905; ++i) {
            ParamRecord& r = TransferRecord(i);
            if (!(r.flags & PRF_READ))
                continue;
            r.flags &= static_cast<BYTE>(~PRF_READ);
            if (r.flags & PRF_RUNCONT)
                continue; // read with its head
            r.flags |= PRF_INFLIGHT;
            return put(i);
        }
    }
    return 0;
}

BOOL ArrayLinkStore::AreRunFlagsSet(int address, int count, int step, BYTE bits)
{
    // Only the records after the run's first are checked: a run of 1 passes, and a run reaching
    // LINK_PARAM_COUNT fails.
    for (int k = 1; k < count; ++k) {
        const int a = address + k * step;
        if (a >= LINK_PARAM_COUNT || !(LinkRecord(a).flags & bits))
            return FALSE;
    }
    return TRUE;
}

void ArrayLinkStore::ClearRunFlags(int address, int count, int step, BYTE bits)
{
    for (int k = 1; k < count; ++k) {
        const int a = address + k * step;
        if (a >= LINK_PARAM_COUNT)
            return;
        ParamRecord& r = LinkRecord(a);
        r.flags &= static_cast<BYTE>(~bits);
        // Records read along with a run's head are in flight, as the head is.
        if (bits == PRF_READ)
            r.flags |= PRF_INFLIGHT;
    }
}

void ArrayLinkStore::MarkAll(int scope, BYTE bits)
{
    if (scope & SCOPE_SYSTEM)
        for (auto& r : m_system)
            r.flags |= bits;
    if (scope & SCOPE_MEMORY)
        for (int i = 0; i < 905; ++i)
            TransferRecord(i).flags |= bits;
}

int ArrayLinkStore::CountFlagged(int scope, BYTE bits) const
{
    int n = 0;
    if (scope & SCOPE_SYSTEM)
        for (const auto& r : m_system)
            n += (r.flags & bits) ? 1 : 0;
    if (scope & SCOPE_MEMORY)
        for (const auto& r : m_memories[Clamp(static_cast<int>(m_system[45].value), 17)])
            n += (r.flags & bits) ? 1 : 0;
    return n;
}
