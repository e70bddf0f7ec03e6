// The parameter store: construction, record access, the single-record writers and the lookup
// of a block's records.
#include "CDataMan.h"

#include "CDataManRegistry.h"
#include "CDeviceMan.h"
#include "IMainWindowSink.h"

#include <algorithm>

namespace {

constexpr int kInputs = 12;
constexpr int kOutputs = 8;
constexpr int kInputSlots = 6;
constexpr int kItemNumbers = 32; // item numbers live in five attribute bits

bool IsMemoryIndex(int index)
{
    return index >= 0 && index < CDataMan::kMemoryRecords;
}

bool IsSystemIndex(int index)
{
    return index >= 0 && index < CDataMan::kSystemRecords;
}

int ClampCount(int index, int count)
{
    count = std::clamp(count, 1, 4);
    return std::min(count, CDataMan::kMemoryRecords - index);
}

DWORD LowWord1(DWORD word1, DWORD from)
{
    return (word1 & 0xFFFF0000u) | (from & 0xFFFFu);
}

// Channel ranges of the per-channel block kinds; a lookup outside them finds no block.
bool IsChannelValid(int type, int channel)
{
    if (type == 0 || type == 6 || type == 11 || type == 12 || type == 14 || type == 16)
        return true;
    if (channel < 0)
        return false;
    if (type >= 1 && type <= 5)
        return channel < kInputs;
    if (type == 13)
        return channel < kInputSlots;
    if ((type >= 7 && type <= 10) || (type >= 15 && type <= 40))
        return channel < kOutputs;
    return false;
}

int LinkByte(const ParamRecord* image, int output)
{
    return static_cast<int>((image[382 + output].value >> 8) & 0xFF);
}

} // namespace

CDataMan::CDataMan()
{
    m_system[0].value = kDataVersion3;
    m_system[1].value = 0x10000;
    m_system[2].value = 0x10000;
    m_system[3].value = 1;
    m_system[kSysCurrentMemory].value = 1;
    m_system[48].value = 0;
    m_system[206].value = (m_system[206].value & 0xFF) | 0x01FF0000u;
    for (int pin = 1; pin <= 8; ++pin) {
        ParamRecord& in = m_system[278 + pin];
        in.value = (in.value & 0xFFFF) | (static_cast<DWORD>(pin - 1) << 16) | 0x01000000u;
        ParamRecord& out = m_system[310 + pin];
        out.value = (out.value & 0xFFFF) | (static_cast<DWORD>(pin - 1) << 16) | 0x02000000u;
    }
    for (int i = 287; i <= 310; ++i)
        m_system[i].value &= 0xFFFF;
    for (int i = 319; i <= 342; ++i)
        m_system[i].value &= 0xFFFF;
    m_system[262].value = 128;
    m_system[kSysSlotWord].value = 0x77777777u;
    m_system[265].value = (m_system[265].value & 0x0FFFFFFFu) | 0x70000000u;
    SetEditedFlag(FALSE);
}

CDataMan::~CDataMan()
{
    // A unit deleted before it was taken out of the registry must not stay reachable.
    if (m_registry)
        m_registry->Remove(this);
}

bool CDataMan::IsLinkOpen() const
{
    return m_link && m_link->IsOpen();
}

int CDataMan::ResolveMemory(int memory) const
{
    if (memory < 0)
        return GetShownMemory();
    return memory < kMemories ? memory : 0;
}

ParamRecord* CDataMan::Image(int memory)
{
    return m_memories[ResolveMemory(memory)];
}

const ParamRecord* CDataMan::Image(int memory) const
{
    return m_memories[ResolveMemory(memory)];
}

// Record 46 comes from files and the unit; a number outside 0-16 shows the edit data rather
// than reaching past the memories.
int CDataMan::GetShownMemory() const
{
    const DWORD shown = m_system[kSysShownMemory].value;
    return shown < static_cast<DWORD>(kMemories) ? static_cast<int>(shown) : 0;
}

int CDataMan::GetTransferMemory() const
{
    const DWORD transfer = m_system[kSysTransferMemory].value;
    return transfer < static_cast<DWORD>(kMemories) ? static_cast<int>(transfer) : 0;
}

// --- edited flag -------------------------------------------------------------------------

void CDataMan::SetEditedFlag(BOOL edited)
{
    if (edited) {
        if (m_edited)
            return;
        if (m_owner && m_owner->GetDocument())
            m_owner->GetDocument()->SetModifiedFlag(TRUE);
        if (m_edited)
            return;
        m_edited = TRUE;
    } else {
        m_edited = FALSE;
    }
    if (IMainWindowSink* mainWindow = GetMainWindowSink())
        mainWindow->SendMessage(UM_MODIFIEDCHANGED, 0, 0);
}

void CDataMan::MarkEditedIfShownIsEditData()
{
    if (GetShownMemory() == 0)
        SetEditedFlag(TRUE);
}

// --- single-record writers ---------------------------------------------------------------

void CDataMan::SetParam(int index, DWORD value, BYTE flags, BOOL noEdited)
{
    if (!IsMemoryIndex(index))
        return;
    ParamRecord& record = Shown()[index];
    record.value = value;
    record.flags |= flags;

    const ParamRecord written = record;
    const BYTE groupFlags = FlagsForGroup(flags);
    if (m_registry)
        m_registry->FollowGroupValue(index, &written, groupFlags);
    else
        FollowGroupValue(index, &written, groupFlags);
    SyncSiblingValues(index, value);
    // The follow may have moved this very record (a linked fader); it holds what was written.
    Shown()[index].value = value;
    if (!noEdited)
        MarkEditedIfShownIsEditData();
}

void CDataMan::SetParamFrom(int index, const DWORD* value)
{
    if (value)
        SetParam(index, *value, PRF_SEND, FALSE);
}

void CDataMan::SetParamAttr(int index, BYTE attr)
{
    if (!IsMemoryIndex(index))
        return;
    Shown()[index].attr = attr;
    MarkEditedIfShownIsEditData();
}

void CDataMan::SetParamWord1And2(int index, DWORD word1, DWORD word2)
{
    if (!IsMemoryIndex(index))
        return;
    Shown()[index].word1 = word1;
    Shown()[index].word2 = word2;
    MarkEditedIfShownIsEditData();
}

void CDataMan::SetParamRecord(int index, ParamRecord rec)
{
    if (!IsMemoryIndex(index))
        return;
    const ParamRecord& stored = Shown()[index];
    const int group = rec.LinkGroup();
    if (group != 0 && stored.LinkGroup() == 0) {
        // Joining a group: take over what the group's members share.
        ParamRecord found;
        const int memory = GetShownMemory();
        const BOOL ok = m_registry ? m_registry->FindGroupItem(index, group, rec.ItemNumber(), &found, memory)
                                   : FindGroupItem(index, group, rec.ItemNumber(), &found, memory);
        if (ok) {
            if (!(rec.attr & PRA_LINKED)) {
                const int type = stored.ElementType();
                if (type == 5 || type == 7) {
                    rec.value = (found.value & 0xFFFF0000u) | (rec.value & 0xFFFFu);
                } else {
                    rec.value = found.value;
                    rec.attr = static_cast<BYTE>((rec.attr & ~PRA_ON) | (found.attr & PRA_ON));
                }
            }
            rec.word1 = (rec.word1 & ~0xC0u) | (found.word1 & 0xC0u);
            rec.attr = static_cast<BYTE>((rec.attr & ~PRA_GROUPOPTION) | (found.attr & PRA_GROUPOPTION));
        }
    }
    rec.flags |= PRF_SEND;
    Shown()[index] = rec;
    SyncSiblingRecords(index, rec);
    MarkEditedIfShownIsEditData();
}

void CDataMan::SetParamWords(int index, int count, DWORD value0, DWORD value1, DWORD value2, DWORD value3,
                             BYTE flags)
{
    if (!IsMemoryIndex(index))
        return;
    const DWORD values[4] = {value0, value1, value2, value3};
    count = ClampCount(index, count);
    ParamRecord* shown = Shown();
    for (int i = 0; i < count; ++i)
        shown[index + i].value = values[i];
    shown[index].flags |= flags;
    MarkEditedIfShownIsEditData();
}

void CDataMan::SetParamRecords(int index, int count, DWORD value0, DWORD value1, DWORD value2, DWORD value3,
                               DWORD word1, DWORD word2, BYTE attr)
{
    if (!IsMemoryIndex(index))
        return;
    const DWORD values[4] = {value0, value1, value2, value3};
    count = ClampCount(index, count);
    ParamRecord* shown = Shown();
    for (int i = 0; i < count; ++i) {
        ParamRecord& record = shown[index + i];
        record.value = values[i];
        record.word1 = word1;
        record.word2 = word2;
        record.attr = attr;
    }
    shown[index].flags |= PRF_SEND;
    MarkEditedIfShownIsEditData();
}

void CDataMan::PutParamRecord(int index, const ParamRecord* rec)
{
    if (!IsMemoryIndex(index) || !rec)
        return;
    ParamRecord& record = Transfer()[index];
    record.value = rec->value;
    record.word1 = LowWord1(record.word1, rec->word1);
    record.attr = rec->attr;
}

void CDataMan::PutParamValue(int index, DWORD value)
{
    if (IsMemoryIndex(index))
        Transfer()[index].value = value;
}

void CDataMan::InitParam(int index, int type, DWORD value, BYTE flags)
{
    InitParamItem(index, 0, type, value, flags);
}

void CDataMan::InitParamItem(int index, int item, int type, DWORD value, BYTE flags)
{
    if (!IsMemoryIndex(index))
        return;
    ParamRecord& record = m_memories[0][index];
    record.word1 = LowWord1(record.word1, static_cast<DWORD>(type & 0x3F));
    record.value = value;
    record.attr = static_cast<BYTE>(item << 3);
    record.flags |= flags;
}

void CDataMan::InitParamRun(int index, int count, int type, DWORD value0, DWORD value1, DWORD value2,
                            DWORD value3, BYTE flags)
{
    InitParamRunItem(index, count, 0, type, value0, value1, value2, value3, flags);
}

void CDataMan::InitParamRunItem(int index, int count, int item, int type, DWORD value0, DWORD value1,
                                DWORD value2, DWORD value3, BYTE flags)
{
    if (!IsMemoryIndex(index))
        return;
    const DWORD values[4] = {value0, value1, value2, value3};
    count = ClampCount(index, count);
    for (int i = 0; i < count; ++i) {
        ParamRecord& record = m_memories[0][index + i];
        record.word1 = LowWord1(record.word1, static_cast<DWORD>(type & 0x3F));
        record.value = values[i];
        record.attr = static_cast<BYTE>(item << 3);
        if (i == 0)
            record.flags |= static_cast<BYTE>(flags | PRF_RUNHEAD);
        else
            record.flags = PRF_RUNCONT;
    }
}

void CDataMan::SetParamAllMemories(int index, DWORD value, BYTE flags)
{
    if (!IsMemoryIndex(index))
        return;
    for (auto& memory : m_memories)
        memory[index].value = value;
    m_memories[0][index].flags |= flags;
}

void CDataMan::SetStampRecord(int index, ParamRecord rec)
{
    if (!IsSystemIndex(index))
        return;
    ParamRecord& record = m_system[index];
    record.value = rec.value;
    record.word1 = LowWord1(record.word1, rec.word1);
    record.attr = rec.attr;
}

// --- lookups -----------------------------------------------------------------------------

int CDataMan::SlotModuleCode(int slot) const
{
    if (slot < 0 || slot > 7)
        return 0;
    return static_cast<int>((m_system[kSysSlotWord].value >> (28 - 4 * slot)) & 0xF);
}

int CDataMan::SearchRecords(const ParamRecord* image, int first, int count, int type, int item) const
{
    for (int index = std::max(first, 0); index < first + count && index < kMemoryRecords; ++index) {
        if (image[index].ElementType() == type && image[index].ItemNumber() == item)
            return index;
    }
    return -1;
}

int CDataMan::GetBlockRecordIndex(int channel, int type, int item, int memory) const
{
    if (!IsChannelValid(type, channel))
        return -1;
    const ParamRecord* image = Image(memory);
    const int c = channel;
    const int k = item;
    int index = -1;
    switch (type) {
    case 0: index = 0; break;
    case 1: {
        const int line = m_owner ? m_owner->GetLineSelect(c) : 0;
        index = SearchRecords(image, 5 * c + line, 1, type, k);
        break;
    }
    case 2: index = k == 1 ? 84 + 6 * c : k == 2 ? 87 + 6 * c : 60 + 2 * c; break;
    case 3: index = SearchRecords(image, 869 + 3 * c, 1, type, k); break;
    case 4: index = k == 1 ? 240 + 2 * c : k == 2 ? 264 + 2 * c : k == 3 ? 288 : 192 + 4 * c; break;
    case 5: index = k == 1 ? 301 + c : k == 2 ? 313 + c : k == 3 ? 325 + c : 289 + c; break;
    case 6: index = k >= 0 ? 740 + k : -1; break;
    case 7: index = k == 1 ? 358 + c : k == 2 ? 366 + c : k == 3 ? 374 + c : 350 + c; break;
    case 8: index = (k >= 0 && k < 6) ? 462 + 18 * c + 3 * k : -1; break;
    case 9: index = SearchRecords(image, 606 + 3 * c, 1, type, k); break;
    case 10: index = SearchRecords(image, 638 + c, 1, type, k); break;
    case 11: index = 646; break;
    case 12: index = 650; break;
    case 13: {
        const int code = SlotModuleCode(c);
        if (code == 1) {
            static const int kCardRecords[4] = {699, 700, 711, 712};
            if (k >= 0 && k <= 3)
                index = kCardRecords[k] + 2 * c;
            else if (k > 3)
                index = SearchRecords(image, c, c, type, k);
        } else if (code == 3 || code == 10) {
            index = 723 + c;
        }
        break;
    }
    case 14: index = 263; break;
    case 16: index = (k >= 0 && k < 12) ? 651 + 4 * k : -1; break;
    default:
        if (type == 15 || (type >= 17 && type <= 28)) {
            if (k < 0 || GetChannelLinkCount(c, memory) == -1)
                return -1;
            static const int kBase[3] = {390, 394, 454};
            index = kBase[k % 3] + (k % 3 == 2 ? c : 8 * c);
        } else if (type >= 29 && type <= 40) {
            index = SearchRecords(image, 638 + c, 4, type, k);
        }
        break;
    }
    return IsMemoryIndex(index) ? index : -1;
}

int CDataMan::CountBlockRecords(int channel, int type, int memory) const
{
    if (!IsChannelValid(type, channel))
        return 0;
    const ParamRecord* image = Image(memory);
    const int c = channel;
    switch (type) {
    case 1: return image[c].ElementType() == 1 ? 1 : 0;
    case 2:
    case 4: return 3;
    case 3: return image[869 + 3 * c].ElementType() == 3 ? 1 : 0;
    case 5:
    case 7: return 4;
    case 6: {
        int count = 0;
        for (int index = 740; index <= 868; ++index)
            count += image[index].ElementType() == 6 ? 1 : 0;
        return count;
    }
    case 8: {
        if (GetChannelLinkCount(c, memory) == -1) {
            int count = 0;
            for (int band = 0; band < 6; ++band)
                count += image[462 + 18 * c + 3 * band].ElementType() == 8 ? 1 : 0;
            return count;
        }
        // The bands the crossover edges borrow are not the filter's.
        const DWORD head = image[382 + c].value;
        return 6 - static_cast<int>((head >> 16) & 0xFF) - static_cast<int>((head >> 24) & 0xFF);
    }
    case 9: return image[606 + 3 * c].ElementType() == 9 ? 1 : 0;
    case 10: return image[638 + c].ElementType() == 10 ? 1 : 0;
    case 11:
    case 12:
    case 14: return 1;
    case 13: return SlotModuleCode(c) == 1 ? 4 : 1;
    case 16: return 12;
    default: break;
    }
    if (type == 15 || (type >= 17 && type <= 28)) {
        if (GetChannelLinkCount(c, memory) == -1)
            return 0;
        int count = 3;
        for (int output = c + 1; output < kOutputs && LinkByte(image, output) >= 2; ++output)
            count += 3;
        return count;
    }
    return 0;
}

int CDataMan::GetBlockRecord(int channel, int type, int item, ParamRecord* out, int memory) const
{
    const int index = GetBlockRecordIndex(channel, type, item, memory);
    if (index >= 0 && out)
        *out = Image(memory)[index];
    return index;
}

BOOL CDataMan::WalkBlockItems(int channel, int type, int memory, int itemLimit,
                              const std::function<void(int, int)>& visit) const
{
    const int count = CountBlockRecords(channel, type, memory);
    int found = 0;
    for (int item = 0; found < count; ++item) {
        if (item >= itemLimit)
            return FALSE;
        const int index = GetBlockRecordIndex(channel, type, item, memory);
        if (index < 0)
            continue;
        ++found;
        visit(item, index);
    }
    return TRUE;
}

int CDataMan::CollectBlockRecords(int channel, int type, std::vector<BlockRecordEntry>& entries, int memory) const
{
    const ParamRecord* image = Image(memory);
    ParamRecord runEnd{};
    entries.clear();
    // Item numbers beyond the five attribute bits cannot match, so a block whose records are
    // damaged ends its walk there; the matrix is addressed directly and counts up to 129.
    const int itemLimit = std::max(CountBlockRecords(channel, type, memory), kItemNumbers);
    WalkBlockItems(channel, type, memory, itemLimit, [&](int, int index) {
        entries.push_back({index, image[index]});
        if (!(image[index].flags & PRF_RUNHEAD))
            return;
        int next = index + 1;
        for (; next < kMemoryRecords && (image[next].flags & PRF_RUNCONT); ++next)
            entries.push_back({next, image[next]});
        runEnd = next < kMemoryRecords ? image[next] : ParamRecord{};
    });
    entries.push_back({0, ParamRecord{}});
    ParamRecord closing{};
    closing.value = runEnd.value;
    closing.word1 = runEnd.word1;
    closing.word2 = runEnd.word2;
    entries.push_back({0, closing});
    return static_cast<int>(entries.size());
}

int CDataMan::GetChannelLinkCount(int channel, int memory) const
{
    if (channel < 0 || channel >= kOutputs)
        return -1;
    const ParamRecord* image = Image(memory);
    const int link = LinkByte(image, channel);
    if (link == 0)
        return -1;
    if (link >= 2)
        return 0;
    int count = 1;
    for (int output = channel + 1; output < kOutputs && LinkByte(image, output) >= 2; ++output)
        ++count;
    return count;
}

int CDataMan::FindGroupHeadChannel(int channel, int memory) const
{
    const int count = GetChannelLinkCount(channel, memory);
    if (count == -1 || count > 0)
        return channel;
    for (int head = channel - 1; head >= 0; --head) {
        if (GetChannelLinkCount(head, memory) >= 2)
            return head;
    }
    return channel;
}
