// Memories of the parameter store: recall and store, time stamps with their checksums, the
// spare copies used while comparing with a unit, and the compares themselves.
#include "CDataMan.h"
#include "Layout0853.h"

#include "Crc16.h"
#include "PackedParamRecord.h"

#include <algorithm>
#include <array>

namespace {

// The system records that travel with a memory recall: the current memory number, the stamps
// of Memory 1-16, the shown memory and the monitor units.
constexpr auto kKeySystemRecords = [] {
    std::array<int, Layout0853::kMemories + 3> records{};
    records[0] = CDataMan::kSysCurrentMemory;
    for (int m = 1; m <= Layout0853::kMemories; ++m)
        records[m] = CDataMan::kSysStampFirst + m;
    records[Layout0853::kMemories + 1] = CDataMan::kSysShownMemory;
    records[Layout0853::kMemories + 2] = Layout0853::kSysMonitorUnits;
    return records;
}();
constexpr int kKeyPendingBytes = 10;

constexpr int kNamesFirst = Layout0853::kSysUnitName; // unit, input, output and memory names and the options after them
constexpr int kNamesLast = 213;
constexpr int kCompareSystemFirst = Layout0853::kSysPanelLock; // the system rows of the link table start here

int ChecksumOf(const ParamRecord* records, int first, int last)
{
    int crc = 0xFFFF;
    for (int i = first; i <= last; ++i) {
        BYTE packed[7];
        PackParamRecord(records[i], packed);
        crc = UpdateCrc16(crc, packed, sizeof packed);
    }
    return UpdateCrc16(crc, nullptr, 0);
}

void SetFlags(ParamRecord* records, int count, BYTE bits)
{
    for (int i = 0; i < count; ++i)
        records[i].flags |= bits;
}

void ClearFlags(ParamRecord* records, int count, BYTE bits)
{
    for (int i = 0; i < count; ++i)
        records[i].flags &= static_cast<BYTE>(~bits);
}

bool TravellingBytesDiffer(const ParamRecord& a, const ParamRecord& b)
{
    const PackedParamRecord pa = PackParamRecord(a);
    const PackedParamRecord pb = PackParamRecord(b);
    return !std::equal(pa.bytes, pa.bytes + 7, pb.bytes);
}

bool IsMemoryNumber(int memory)
{
    return memory >= 0 && memory < CDataMan::kMemoryImages;
}

bool IsSpare(int spare)
{
    return spare == 0 || spare == 1;
}

} // namespace

void CDataMan::RecallMemory(int memory)
{
    if (!IsMemoryNumber(memory))
        return;
    SetEditedFlag(FALSE);
    m_system[kSysCurrentMemory].value = static_cast<DWORD>(memory);
    if (memory != 0)
        std::copy_n(m_memories[memory], kMemoryRecords, m_memories[0]);
    ClearFlags(m_memories[0], kMemoryRecords, PRF_SEND);
}

void CDataMan::StoreMemory(int dest, int src, DWORD stamp)
{
    if (!IsMemoryNumber(dest) || !IsMemoryNumber(src))
        return;
    SetEditedFlag(FALSE);
    // The stamp first: the checksum of src equals that of dest after the copy.
    ParamRecord& stampRecord = m_system[kSysStampFirst + dest];
    stampRecord.value = stamp;
    stampRecord.word1 = (stampRecord.word1 & 0xFFFF0000u) | static_cast<DWORD>(GetMemoryChecksum(src));
    stampRecord.attr = static_cast<BYTE>(dest);
    if (dest == src)
        return;
    std::copy_n(m_memories[src], kMemoryRecords, m_memories[dest]);
    m_system[kSysCurrentMemory].value = static_cast<DWORD>(dest);
    if (!IsLinkOpen()) {
        // Off line the whole memory waits to be sent at the next connection.
        ClearFlags(m_memories[src], kMemoryRecords, PRF_SEND);
        SetFlags(m_memories[dest], kMemoryRecords, PRF_SEND);
    }
}

void CDataMan::StoreAllMemories(DWORD stamp)
{
    for (int memory = 1; memory < kMemoryImages; ++memory) {
        std::copy_n(m_memories[0], kMemoryRecords, m_memories[memory]);
        StoreMemory(memory, memory, stamp);
    }
    ClearFlags(m_memories[0], kMemoryRecords, PRF_SEND);
}

BOOL CDataMan::SendMemoryRecall()
{
    ParamRecord& current = m_system[kSysCurrentMemory];
    current.flags = PRF_SEND;
    current.attr = 0;
    if (!IsLinkOpen())
        return TRUE;
    m_link->SetTransferMode(LTM_SEND);
    // A flush sends everything pending in the link's scope, so one pass normally empties the
    // key records; a scope without the system block would never do so, hence the bound.
    BOOL sent = FALSE;
    for (int pass = 0; pass <= static_cast<int>(std::size(kKeySystemRecords)); ++pass) {
        if (CountKeyPendingBytes() == 0) {
            sent = TRUE;
            break;
        }
        if (!FlushPending())
            return FALSE;
    }
    m_link->SetTransferMode(LTM_SEND);
    return sent;
}

int CDataMan::CountKeyPendingBytes() const
{
    int sum = 0;
    for (int index : kKeySystemRecords)
        sum += (m_system[index].flags & PRF_SEND) ? kKeyPendingBytes : 0;
    return sum;
}

WORD CDataMan::GetMemoryChecksum(int memory) const
{
    return static_cast<WORD>(ChecksumOf(Image(memory), 0, kMemoryRecords - 1));
}

WORD CDataMan::GetNamesChecksum() const
{
    return static_cast<WORD>(ChecksumOf(m_system, kNamesFirst, kNamesLast));
}

void CDataMan::SaveMemoryToSpare(int spare, int memory)
{
    if (IsSpare(spare) && IsMemoryNumber(memory))
        std::copy_n(m_memories[memory], kMemoryRecords, m_spareMemories[spare]);
}

void CDataMan::RestoreMemoryFromSpare(int spare, int memory)
{
    if (IsSpare(spare) && IsMemoryNumber(memory))
        std::copy_n(m_spareMemories[spare], kMemoryRecords, m_memories[memory]);
}

void CDataMan::SaveSystemToSpare(int spare)
{
    if (IsSpare(spare))
        std::copy_n(m_system, kSystemRecords, m_spareSystem[spare]);
}

void CDataMan::RestoreSystemFromSpare(int spare)
{
    if (IsSpare(spare))
        std::copy_n(m_spareSystem[spare], kSystemRecords, m_system);
}

void CDataMan::SetMemoryFlags(int memory, BYTE bits)
{
    if (IsMemoryNumber(memory))
        SetFlags(m_memories[memory], kMemoryRecords, bits);
}

void CDataMan::ClearMemoryFlags(int memory, BYTE bits)
{
    if (IsMemoryNumber(memory))
        ClearFlags(m_memories[memory], kMemoryRecords, bits);
}

void CDataMan::ForEachCompareSystemRecord(const std::function<void(int)>& visit)
{
    using L = Layout0853;
    for (int i = kCompareSystemFirst; i < kBaseSystemRecords; ++i)
        visit(i);
    visit(L::kSysPowerOnMemory);
    for (int i = L::SysContactIn(0); i <= L::SysCrossfade(L::kMemories - 1); ++i)
        visit(i);
}

void CDataMan::SetCompareSystemFlags(BYTE bits)
{
    ForEachCompareSystemRecord([&](int i) { m_system[i].flags |= bits; });
}

void CDataMan::ClearSystemFlags(BYTE bits)
{
    ClearFlags(m_system, kSystemRecords, bits);
}

// The link engine knows which bytes of each record its block table sends. Without an attached
// engine every travelling byte of the same records is compared, which can only report a
// difference more often, never hide one.
BOOL CDataMan::CompareImages(const ParamRecord* a, const ParamRecord* b, int part, BOOL skipRow739) const
{
    if (m_link)
        return m_link->CompareStores(a, b, part, skipRow739) ? TRUE : FALSE;
    const int first = part == 0 ? 0 : kCompareSystemFirst;
    const int last = part == 0 ? kMemoryRecords - 1 : kSystemRecords - 1;
    for (int i = first; i <= last; ++i) {
        if (part == 0 && skipRow739 && i == Layout0853::kSpare739)
            continue;
        if (TravellingBytesDiffer(a[i], b[i]))
            return TRUE;
    }
    return FALSE;
}

BOOL CDataMan::CompareSpareMemories(int a, int b) const
{
    if (!IsSpare(a) || !IsSpare(b))
        return FALSE;
    return CompareImages(m_spareMemories[a], m_spareMemories[b], 0, TRUE);
}

BOOL CDataMan::CompareWithMemory(int memory) const
{
    if (!IsMemoryNumber(memory))
        return FALSE;
    return CompareImages(m_memories[0], m_memories[memory], 0, FALSE);
}

BOOL CDataMan::CompareSpareSystem(int spare) const
{
    if (!IsSpare(spare))
        return FALSE;
    return CompareImages(m_spareSystem[spare], m_system, 1, FALSE);
}
