// The parameter store: construction, record access, the single-record writers and the lookup
// of a block's records.
#include "CDataMan.h"

#include "CDataManRegistry.h"
#include "CDeviceMan.h"
#include "IMainWindowSink.h"
#include "Layout0853.h"

#include <algorithm>

namespace {

using L = Layout0853;

// Channel counts from the layout; IsChannelValid and the link walks test channels against them.
constexpr int kInputs = L::kMaxInputs;
constexpr int kOutputs = L::kMaxOutputs;
constexpr int kInputSlots = L::kInputSlots;
constexpr int kItemNumbers = 32; // item numbers live in five attribute bits

// True for a record index inside one memory image; every writer below returns early on anything
// else.
bool IsMemoryIndex(int index)
{
    return index >= 0 && index < CDataMan::kMemoryRecords;
}

// True for an index into the system records, which is a different range from the memory records.
bool IsSystemIndex(int index)
{
    return index >= 0 && index < CDataMan::kSystemRecords;
}

// The run writers take at most four values, so count goes to 1-4 and is then cut at the image's
// end. Example: count 0 gives 1; count 4 at index kMemoryRecords - 2 gives 2.
int ClampCount(int index, int count)
{
    count = std::clamp(count, 1, 4);
    return std::min(count, CDataMan::kMemoryRecords - index);
}

// Keeps the high half of the stored word1 and takes only the low half of from. Example: word1
// 0xABCD1234 and from 0x00005678 give 0xABCD5678.
DWORD LowWord1(DWORD word1, DWORD from)
{
    return (word1 & 0xFFFF0000u) | (from & 0xFFFFu);
}

// Channel ranges of the per-channel block kinds; a lookup outside them finds no block.
bool IsChannelValid(int type, int channel)
{
    // Block kinds that are not per channel accept any channel number, negative ones included.
    if (type == ET_NONE || type == ET_MATRIX || type == ET_ECHO || type == ET_FBS || type == ET_SLOTS ||
        type == ET_FBS_FILTERS)
        return true;
    if (channel < 0)
        return false;
    // ET_TRIM through ET_INPUT_FADER are the per-input kinds, so the channel must be below the
    // input count.
    if (type >= ET_TRIM && type <= ET_INPUT_FADER)
        return channel < kInputs;
    if (type == ET_MODULE)
        return channel < kInputSlots;
    // The output kinds form two type ranges, and both need a channel below the output count; any
    // type left over finds no block.
    if ((type >= ET_OUTPUT_FADER && type <= ET_DELAY) || (type >= ET_OUTPUT_PAIR && type <= ET_OUTPUT_DELAY_RANGE_LAST))
        return channel < kOutputs;
    return false;
}

// The block types whose items are found through the crossover's records: the output pair,
// the filter banks of combined outputs and the crossovers.
bool IsXoverLookupType(int type)
{
    // The output pair, plus every type after ET_FBS_FILTERS up to and including ET_XOVER_LAST.
    return type == ET_OUTPUT_PAIR || (type > ET_FBS_FILTERS && type <= ET_XOVER_LAST);
}

int LinkByte(const ParamRecord* image, int output)
{
    // Reads the link byte from the output's crossover head record in the given image, not from the
    // shown memory.
    return L::XoverLinkByte(image[L::XoverHead(output)].value);
}

} // namespace

// A fresh store holds the unit's start values in the system records; the memory images keep
// whatever ParamRecord starts with.
CDataMan::CDataMan()
{
    m_system[0].value = kDataVersion3;
    m_system[1].value = 0x10000;
    m_system[2].value = 0x10000;
    m_system[3].value = 1;
    m_system[kSysCurrentMemory].value = 1;
    m_system[L::kSysUnitMemory].value = 0;
    // Keeps the low byte and sets the high half; bits 8-15 are cleared.
    m_system[L::kSysPanelLock].value = (m_system[L::kSysPanelLock].value & 0xFF) | 0x01FF0000u;
    // Contact pins 1-8 get their default words; the other pins keep their low half only.
    for (int pin = 0; pin < 8; ++pin) {
        ParamRecord& in = m_system[L::SysContactIn(pin)];
        // Each of the first eight pins gets its own pin number in bits 16-23 and 1 in the top
        // byte, while its low half is kept; output pins get 2 in the top byte.
        in.value = (in.value & 0xFFFF) | (static_cast<DWORD>(pin) << 16) | 0x01000000u;
        ParamRecord& out = m_system[L::SysContactOut(pin)];
        out.value = (out.value & 0xFFFF) | (static_cast<DWORD>(pin) << 16) | 0x02000000u;
    }
    // Pins 8 up to the last contact pin lose their high half and keep only the low 16 bits; output
    // pins are treated the same way below.
    for (int i = L::SysContactIn(8); i <= L::SysContactIn(L::kContactPins - 1); ++i)
        m_system[i].value &= 0xFFFF;
    for (int i = L::SysContactOut(8); i <= L::SysContactOut(L::kContactPins - 1); ++i)
        m_system[i].value &= 0xFFFF;
    m_system[L::kSysPowerOnMemory].value = L::kPowerOnLastMemory;
    m_system[kSysSlotWord].value = 0x77777777u;
    // Only the top four bits of the slot 9 record are set; the other 28 bits are kept.
    m_system[L::kSysSlot9].value = (m_system[L::kSysSlot9].value & 0x0FFFFFFFu) | 0x70000000u;
    // Clearing the flag always sends UM_MODIFIEDCHANGED when a main window is installed, so a new
    // store starts out unedited.
    SetEditedFlag(FALSE);
}

CDataMan::~CDataMan()
{
    // A unit deleted before it was taken out of the registry must not stay reachable.
    if (m_registry)
        m_registry->Remove(this);
}

// False when no link engine is attached; otherwise the engine decides.
bool CDataMan::IsLinkOpen() const
{
    return m_link && m_link->IsOpen();
}

// A negative memory means the shown one, values 0 to kMemoryImages - 1 pass through, and anything
// higher falls back to the edit data. Example: -1 with memory 3 shown gives 3, and 99 gives 0.
int CDataMan::ResolveMemory(int memory) const
{
    if (memory < 0)
        return GetShownMemory();
    return memory < kMemoryImages ? memory : 0;
}

// Every image access goes through ResolveMemory, so a bad memory number reads or writes the edit
// data rather than a record outside the images.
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
    // Comparing as DWORD means a value that would be negative as an int is also too large, so it
    // falls back to 0 as well.
    return shown < static_cast<DWORD>(kMemoryImages) ? static_cast<int>(shown) : 0;
}

int CDataMan::GetTransferMemory() const
{
    // The transfer memory, taken from its own system record and bounded the same way;
    // PutParamRecord and PutParamValue write into that image.
    const DWORD transfer = m_system[kSysTransferMemory].value;
    return transfer < static_cast<DWORD>(kMemoryImages) ? static_cast<int>(transfer) : 0;
}

// --- edited flag -------------------------------------------------------------------------

void CDataMan::SetEditedFlag(BOOL edited)
{
    // Setting the flag tells the owner's document first and sends the main window message only on
    // the change from clear to set.
    if (edited) {
        if (m_edited)
            return;
        if (m_owner && m_owner->GetDocument())
            m_owner->GetDocument()->SetModifiedFlag(TRUE);
        // The document call may already have set the flag; if so, this returns so that no second
        // message is sent.
        if (m_edited)
            return;
        m_edited = TRUE;
    } else {
        // Clearing does not test the old state, so every clear sends the message again.
        m_edited = FALSE;
    }
    if (IMainWindowSink* mainWindow = GetMainWindowSink())
        mainWindow->SendMessage(UM_MODIFIEDCHANGED, 0, 0);
}

// Only writes while the edit data (memory 0) is shown count as edits; a shown stored memory leaves
// the flag as it is.
void CDataMan::MarkEditedIfShownIsEditData()
{
    if (GetShownMemory() == 0)
        SetEditedFlag(TRUE);
}

// --- single-record writers ---------------------------------------------------------------

void CDataMan::SetParam(int index, DWORD value, BYTE flags, BOOL noEdited)
{
    // Out-of-range indexes are dropped silently; nothing is followed and nothing is marked.
    if (!IsMemoryIndex(index))
        return;
    // Writes go into the shown memory's image; the flags are only ever added, never cleared.
    ParamRecord& record = Shown()[index];
    record.value = value;
    record.flags |= flags;

    // A copy is taken because the group follow that comes next may change the record it reads
    // from.
    const ParamRecord written = record;
    const BYTE groupFlags = FlagsForGroup(flags);
    // A store inside a registry lets the registry run the group follow; a store on its own follows
    // within its own records.
    if (m_registry)
        m_registry->FollowGroupValue(index, &written, groupFlags);
    else
        FollowGroupValue(index, &written, groupFlags);
    SyncSiblingValues(index, value);
    // The follow may have moved this very record (a linked fader); it holds what was written.
    Shown()[index].value = value;
    // Callers that pass noEdited write without setting the edited flag, for example while loading
    // values.
    if (!noEdited)
        MarkEditedIfShownIsEditData();
}

// A null pointer writes nothing; any other value is written like an edit, marked PRF_SEND.
void CDataMan::SetParamFrom(int index, const DWORD* value)
{
    if (value)
        SetParam(index, *value, PRF_SEND, FALSE);
}

// Only the attribute byte is changed: there is no PRF_SEND, no group follow and no sibling sync.
void CDataMan::SetParamAttr(int index, BYTE attr)
{
    if (!IsMemoryIndex(index))
        return;
    Shown()[index].attr = attr;
    MarkEditedIfShownIsEditData();
}

// Sets both extra words and marks the edit data as edited, but adds no send flag.
void CDataMan::SetParamWord1And2(int index, DWORD word1, DWORD word2)
{
    if (!IsMemoryIndex(index))
        return;
    Shown()[index].word1 = word1;
    Shown()[index].word2 = word2;
    MarkEditedIfShownIsEditData();
}

// The whole record is replaced; if it joins a link group, it first takes over what the group
// shares.
void CDataMan::SetParamRecord(int index, ParamRecord rec)
{
    if (!IsMemoryIndex(index))
        return;
    const ParamRecord& stored = Shown()[index];
    const int group = rec.LinkGroup();
    // The group values are taken only on a change from no group to a group; a record moving from
    // one group to another keeps its own values.
    if (group != 0 && stored.LinkGroup() == 0) {
        // Joining a group: take over what the group's members share.
        ParamRecord found;
        const int memory = GetShownMemory();
        const BOOL ok = m_registry ? m_registry->FindGroupItem(index, group, rec.ItemNumber(), &found, memory)
                                   : FindGroupItem(index, group, rec.ItemNumber(), &found, memory);
        if (ok) {
            // A record that comes in already marked PRA_LINKED keeps its value and on state.
            if (!(rec.attr & PRA_LINKED)) {
                const int type = stored.ElementType();
                // Faders take the high 16 bits from the group member and keep their own low 16
                // bits. Example: found 0x12340000 and rec 0x0000ABCD give 0x1234ABCD.
                if (type == ET_INPUT_FADER || type == ET_OUTPUT_FADER) {
                    rec.value = (found.value & 0xFFFF0000u) | (rec.value & 0xFFFFu);
                } else {
                    // Other kinds take the member's whole value and its PRA_ON bit.
                    rec.value = found.value;
                    rec.attr = static_cast<BYTE>((rec.attr & ~PRA_ON) | (found.attr & PRA_ON));
                }
            }
            // Whenever a member was found, the word1 bits under mask 0xC0 and the group option bit
            // come from the group, linked or not.
            rec.word1 = (rec.word1 & ~0xC0u) | (found.word1 & 0xC0u);
            rec.attr = static_cast<BYTE>((rec.attr & ~PRA_GROUPOPTION) | (found.attr & PRA_GROUPOPTION));
        }
    }
    // The record is always marked for sending, and its flags replace the stored ones apart from
    // this bit.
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
    // Writes up to four consecutive values, and the flags go only on the first record. Example:
    // count 3 at index 10 writes 10, 11 and 12 and flags only 10.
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
    // Every record in the run gets the same word1, word2 and attr; only the first one is marked
    // PRF_SEND.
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
    // Writes into the transfer memory, not the shown one; the high half of word1 and the flags
    // stay, and the edited flag is not touched.
    ParamRecord& record = Transfer()[index];
    record.value = rec->value;
    record.word1 = LowWord1(record.word1, rec->word1);
    record.attr = rec->attr;
}

void CDataMan::PutParamValue(int index, DWORD value)
{
    // A value only, in the transfer memory; an out-of-range index is ignored.
    if (IsMemoryIndex(index))
        Transfer()[index].value = value;
}

void CDataMan::InitParam(int index, int type, DWORD value, BYTE flags)
{
    // Item 0 of a block; InitParamItem decides where the record goes.
    InitParamItem(index, 0, type, value, flags);
}

void CDataMan::InitParamItem(int index, int item, int type, DWORD value, BYTE flags)
{
    if (!IsMemoryIndex(index))
        return;
    // Initialisation always writes the edit data (memory 0), whatever memory is shown, and does
    // not mark anything as edited.
    ParamRecord& record = m_memories[0][index];
    // The type goes into the low 6 bits of word1, bits 6-15 are cleared and the high half is kept.
    record.word1 = LowWord1(record.word1, static_cast<DWORD>(type & 0x3F));
    record.value = value;
    // The item number sits in attr bits 3-7, so 0-31 fit; every other attr bit is cleared.
    record.attr = static_cast<BYTE>(item << 3);
    record.flags |= flags;
}

void CDataMan::InitParamRun(int index, int count, int type, DWORD value0, DWORD value1, DWORD value2,
                            DWORD value3, BYTE flags)
{
    // Item 0 of a run; the run marks come from InitParamRunItem.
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
        // The head record gets PRF_RUNHEAD together with the given flags. The records after it
        // have their flags replaced by PRF_RUNCONT alone, and CollectBlockRecords follows these
        // marks to collect the run.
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
    // The value goes into every memory image, but the flags go only into the edit data; the edited
    // flag is not touched.
    for (auto& memory : m_memories)
        memory[index].value = value;
    m_memories[0][index].flags |= flags;
}

void CDataMan::SetStampRecord(int index, ParamRecord rec)
{
    // A system record: the high half of word1 and the flags are kept, and nothing is marked as
    // edited.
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
    // Only slots 0-7 are read from the slot word; every other slot answers 0.
    if (slot < 0 || slot > 7)
        return 0;
    return L::SlotModuleCode(m_system[kSysSlotWord].value, slot);
}

int CDataMan::SearchRecords(const ParamRecord* image, int first, int count, int type, int item) const
{
    // Scans from max(first, 0) up to first + count, never past the memory records, and returns the
    // first index whose type and item match, or -1. Example: first 5 and count 4 try 5 to 8.
    for (int index = std::max(first, 0); index < first + count && index < kMemoryRecords; ++index) {
        if (image[index].ElementType() == type && image[index].ItemNumber() == item)
            return index;
    }
    return -1;
}

// Where item k of the block (type, channel) lives: blocks at fixed places take it from the
// layout; trims, compressors, delays and the further card words are searched for their
// type and item at the layout's place.
int CDataMan::GetBlockRecordIndex(int channel, int type, int item, int memory) const
{
    // A channel outside the range of its kind gives -1 before any image is read.
    if (!IsChannelValid(type, channel))
        return -1;
    const ParamRecord* image = Image(memory);
    const int c = channel;
    const int k = item;
    int index = -1;
    switch (type) {
    case ET_NONE: index = 0; break;
    case ET_TRIM: {
        const int line = m_owner ? m_owner->GetLineSelect(c) : 0;
        index = SearchRecords(image, L::Trim(c, line), 1, type, k);
        break;
    }
    case ET_INPUT_EQ: index = L::InputEqItem(c, k); break;
    case ET_INPUT_COMP: index = SearchRecords(image, L::InComp(c), 1, type, k); break;
    case ET_GATE: index = L::GateItem(c, k); break;
    case ET_INPUT_FADER: index = L::InFaderItem(c, k); break;
    case ET_MATRIX: index = k >= 0 ? L::MatrixItem(k) : -1; break;
    case ET_OUTPUT_FADER: index = L::OutFaderItem(c, k); break;
    case ET_OUTPUT_FILTER: index = (k >= 0 && k < L::kFilterBands) ? L::FilterBand(c, k) : -1; break;
    case ET_OUTPUT_COMP: index = SearchRecords(image, L::OutComp(c), 1, type, k); break;
    case ET_DELAY: index = SearchRecords(image, L::Delay(c), 1, type, k); break;
    case ET_ECHO: index = L::kEcho; break;
    case ET_FBS: index = L::kFbsControl; break;
    case ET_MODULE: {
        const int code = SlotModuleCode(c);
        // A two-channel card has items 0-3 at fixed places; on the line-select cards any item is
        // the slot's one line word, and other codes find nothing.
        if (code == L::kModuleTwoChannel) {
            if (k >= 0 && k <= 3)
                index = L::CardItem(c, k);
            else if (k > 3)
                index = SearchRecords(image, c, c, type, k);
        } else if (code == L::kModuleLineSelect || code == L::kModuleLineSelectDigital) {
            index = L::SlotLineWord(c);
        }
        break;
    }
    case ET_SLOTS: index = kSysSlotWord; break; // the block answers with the slot word's number
    case ET_FBS_FILTERS: index = (k >= 0 && k < L::kFbsFilters) ? L::FbsFilter(k) : -1; break;
    default:
        // Crossover items exist only when the output is part of a link (the count is not -1), and
        // a negative item gives -1.
        if (IsXoverLookupType(type)) {
            if (k < 0 || GetChannelLinkCount(c, memory) == -1)
                return -1;
            index = L::XoverItem(c, k);
        } else if (type > ET_XOVER_LAST && type <= ET_OUTPUT_DELAY_RANGE_LAST) {
            index = SearchRecords(image, L::Delay(c), 4, type, k);
        }
        break;
    }
    // A layout index outside the memory records also gives -1, so callers only need to test for a
    // negative result.
    return IsMemoryIndex(index) ? index : -1;
}

int CDataMan::CountBlockRecords(int channel, int type, int memory) const
{
    if (!IsChannelValid(type, channel))
        return 0;
    const ParamRecord* image = Image(memory);
    const int c = channel;
    switch (type) {
    // A trim, an input or output compressor or a delay counts 1 only when its record really holds
    // that type.
    case ET_TRIM: return image[c].ElementType() == ET_TRIM ? 1 : 0;
    case ET_INPUT_EQ:
    // The equaliser and the gate always count 3 records, and the faders count 4, without looking
    // at the image.
    case ET_GATE: return 3;
    case ET_INPUT_COMP: return image[L::InComp(c)].ElementType() == ET_INPUT_COMP ? 1 : 0;
    case ET_INPUT_FADER:
    case ET_OUTPUT_FADER: return 4;
    // Counts every record from matrix item 0 to the last matrix record that is typed ET_MATRIX.
    case ET_MATRIX: {
        int count = 0;
        for (int index = L::MatrixItem(0); index <= L::kMatrixLast; ++index)
            count += image[index].ElementType() == ET_MATRIX ? 1 : 0;
        return count;
    }
    case ET_OUTPUT_FILTER: {
        // An output outside a link counts only the bands whose records are really filter-typed.
        if (GetChannelLinkCount(c, memory) == -1) {
            int count = 0;
            for (int band = 0; band < L::kFilterBands; ++band)
                count += image[L::FilterBand(c, band)].ElementType() == ET_OUTPUT_FILTER ? 1 : 0;
            return count;
        }
        // The bands the crossover edges borrow are not the filter's.
        return L::kFilterBands - L::XoverBorrowedBands(image[L::XoverHead(c)].value);
    }
    case ET_OUTPUT_COMP: return image[L::OutComp(c)].ElementType() == ET_OUTPUT_COMP ? 1 : 0;
    case ET_DELAY: return image[L::Delay(c)].ElementType() == ET_DELAY ? 1 : 0;
    case ET_ECHO:
    case ET_FBS:
    case ET_SLOTS: return 1;
    case ET_MODULE: return SlotModuleCode(c) == L::kModuleTwoChannel ? 4 : 1;
    case ET_FBS_FILTERS: return L::kFbsFilters;
    default: break;
    }
    // Each member of a link counts three records: the head's plus those of each following output
    // whose link byte is 2 or more. Example: a head at output 2 with outputs 3 and 4 linked and
    // output 5 not gives 9.
    if (IsXoverLookupType(type)) {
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
    // The record is copied only when it was found and out is not null; the index, or -1, is
    // returned either way.
    const int index = GetBlockRecordIndex(channel, type, item, memory);
    if (index >= 0 && out)
        *out = Image(memory)[index];
    return index;
}

BOOL CDataMan::WalkBlockItems(int channel, int type, int memory, int itemLimit,
                              const std::function<void(int, int)>& visit) const
{
    // Items are tried from 0 upward, and missing ones are skipped until count records have been
    // visited.
    const int count = CountBlockRecords(channel, type, memory);
    int found = 0;
    for (int item = 0; found < count; ++item) {
        // If the limit is reached before all expected records were found, the result is FALSE, and
        // the visits already made still stand. A count of 0 returns TRUE with no visits.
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
        // Each found record is copied together with its index; a run head also brings along the
        // records after it that carry PRF_RUNCONT.
        entries.push_back({index, image[index]});
        if (!(image[index].flags & PRF_RUNHEAD))
            return;
        int next = index + 1;
        for (; next < kMemoryRecords && (image[next].flags & PRF_RUNCONT); ++next)
            entries.push_back({next, image[next]});
        // Keeps the record right after the run; a later run overwrites it, so only the last run's
        // follower is used.
        runEnd = next < kMemoryRecords ? image[next] : ParamRecord{};
    });
    // The list always ends with two entries at index 0: an empty record, and then the last run's
    // follower with only value, word1 and word2 (all zero when there was no run). The returned
    // size counts both.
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
    // -1 means not part of a link (out of range or link byte 0), and 0 means a member. A head
    // (byte 1) gives 1 plus its following members. Example: bytes 1, 2, 2, 0 on outputs 0-3 give
    // 3, 0, 0 and -1.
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
    // An output outside a link and a head both answer with themselves; only a member walks down to
    // find its head.
    if (count == -1 || count > 0)
        return channel;
    // The nearest lower output with a count of 2 or more is the head, because every output between
    // it and the member is itself a member. Example: with the bytes above, output 2 gives 0.
    for (int head = channel - 1; head >= 0; --head) {
        if (GetChannelLinkCount(head, memory) >= 2)
            return head;
    }
    return channel;
}
