// Link groups of the parameter store: records of one group follow each other across channels
// and units; sibling records of one type stay equal; block-wide setters put whole blocks into
// groups, switch them, give them values or protection levels and number their records.
#include "CDataMan.h"

#include "CDataManRegistry.h"
#include "CDeviceMan.h"
#include "Layout0853.h"
#include "UndoGates.h"

#include <algorithm>
#include <iterator>

namespace {

using L = Layout0853;

// Group numbers fit in one byte (word1 bits 8 to 15). Zero means "no group", so only 1 to 255 can
// be handed out; GetFreeGroup returns 0 when all of them are taken.
constexpr int kGroupNumbers = 256;
constexpr int kBlockItemLimit = 33; // the block setters try item numbers 0 to 32
// Both masks apply to word1: the group byte sits in bits 8 to 15 and the two-bit level in bits 6
// and 7.
constexpr DWORD kGroupMask = 0xFF00;
constexpr DWORD kLevelMask = 0xC0;

// Guards every index into a memory image; the sync-range helpers and followers do nothing for an
// index outside it.
bool IsMemoryIndex(int index)
{
    return index >= 0 && index < CDataMan::kMemoryRecords;
}

bool IsFaderType(int type)
{
    return type == ET_INPUT_FADER || type == ET_OUTPUT_FADER;
}

// Adds delta to the upper 16 bits modulo 0x10000 and keeps the lower half. Example: value
// 0x00010005 with delta -2 gives upper (1 - 2) & 0xFFFF = 0xFFFF, so the result is 0xFFFF0005.
DWORD ShiftUpperHalf(DWORD value, int delta)
{
    const DWORD upper = ((value >> 16) + static_cast<DWORD>(delta)) & 0xFFFF;
    return (upper << 16) | (value & 0xFFFF);
}

// A fader member follows: unlinked it takes the level, linked it moves by the step.
void FollowFader(ParamRecord& member, DWORD source)
{
    // Unlinked: the member's upper half is replaced by the source's upper half, and its own lower
    // half stays.
    if (!(member.attr & PRA_LINKED)) {
        member.value = (source & 0xFFFF0000u) | (member.value & 0xFFFFu);
        return;
    }
    // A linked member moves only while bits 16 to 30 of its value are all zero; otherwise it is
    // left as it is.
    if ((member.value & 0x7FFF0000u) != 0)
        return;
    // The step is source bits 16 to 30, read as a 15-bit signed number. 0x0003 gives +3, 0x7FFF
    // gives 0x7FFF - 0x8000 = -1, and 0x4000 gives -16384.
    int delta = static_cast<int>((source >> 16) & 0x7FFF);
    if (delta & 0x4000)
        delta -= 0x8000;
    member.value = ShiftUpperHalf(member.value, delta);
}

void FollowDelay(ParamRecord& member, DWORD source)
{
    if (!(member.attr & PRA_LINKED)) {
        member.value = (source & 0xFFFF0000u) | (member.value & 0xFFFFu);
        return;
    }
    // A linked delay member moves only while its low byte is zero. The step is the source's low
    // byte read as a signed char, so 0xFE moves the upper half by -2.
    if ((member.value & 0xFF) != 0)
        return;
    member.value = ShiftUpperHalf(member.value, static_cast<signed char>(source & 0xFF));
}

} // namespace

// Either out pointer may be null. The count is inclusive: a span of 10..13 gives first 10 and
// count 4.
void CDataMan::GetSyncRange(int index, int* first, int* count)
{
    const L::RecordSpan span = L::SyncSpan(index);
    if (first)
        *first = span.first;
    if (count)
        *count = span.last - span.first + 1;
}

namespace {

// Applies change to every record in index's sync range that has the given type and item.
template <class Change>
void ForEachSibling(ParamRecord* records, int index, int type, int item, Change change)
{
    int first = 0;
    int count = 0;
    CDataMan::GetSyncRange(index, &first, &count);
    for (int i = first; i < first + count; ++i) {
        // Siblings are matched on element type and item number; the link group is not compared.
        if (records[i].ElementType() == type && records[i].ItemNumber() == item)
            change(records[i]);
    }
}

// Gives the siblings of index (itself included) the change and tells their type and item, as
// they were before it. Types up to lastPlainType keep no siblings: nothing happens, false.
template <class Change>
bool SyncSiblingsOf(ParamRecord* records, int index, int lastPlainType, int* type, int* item, Change change)
{
    // An out-of-range index returns false before type and item are written, so callers must not
    // use them on false.
    if (!IsMemoryIndex(index))
        return false;
    *type = records[index].ElementType();
    *item = records[index].ItemNumber();
    // The type is written out even on this early false; the callers use it only when the result is
    // true.
    if (*type <= lastPlainType)
        return false;
    ForEachSibling(records, index, *type, *item, change);
    return true;
}

// Applies change to every member of rec's link group with rec's item in index's sync range and
// marks it with flags. Records outside any group follow nothing.
template <class Change>
void ForEachGroupMember(ParamRecord* records, int index, const ParamRecord* rec, BYTE flags, Change change)
{
    // Unlike ForEachSibling, members are matched on group and item, whatever their type, and each
    // changed member gets flags ORed in.
    if (!rec || !IsMemoryIndex(index) || rec->LinkGroup() == 0)
        return;
    int first = 0;
    int count = 0;
    CDataMan::GetSyncRange(index, &first, &count);
    for (int i = first; i < first + count; ++i) {
        ParamRecord& member = records[i];
        if (member.LinkGroup() != rec->LinkGroup() || member.ItemNumber() != rec->ItemNumber())
            continue;
        change(member);
        member.flags |= flags;
    }
}

} // namespace

// --- group follow ------------------------------------------------------------------------

void CDataMan::FollowGroupValue(int index, const ParamRecord* rec, BYTE flags)
{
    // Group, type and item are taken from rec, not from the stored record at index. A record
    // outside any group, or a bad index, returns before the owner is notified.
    if (!rec || !IsMemoryIndex(index) || rec->LinkGroup() == 0)
        return;
    const int group = rec->LinkGroup();
    const int type = rec->ElementType();
    const int item = rec->ItemNumber();
    int first = 0;
    int count = 0;
    GetSyncRange(index, &first, &count);
    // Only the edit image (memory 0) is changed. Fader and output-delay members follow whatever
    // their item number, because their step rules use rec's type; every other type needs the same
    // item and takes rec's full value.
    for (int i = first; i < first + count; ++i) {
        ParamRecord& member = m_memories[0][i];
        if (member.LinkGroup() != group)
            continue;
        if (IsFaderType(type)) {
            FollowFader(member, rec->value);
        } else if (IsOutputDelayType(type)) {
            FollowDelay(member, rec->value);
        } else if (member.ItemNumber() == item) {
            member.value = rec->value;
        } else {
            continue;
        }
        member.flags |= flags;
    }
    // The owner is told once per call, with rec's type, group and index, and never while a replay
    // is running.
    if (!g_bReplaying && m_owner)
        m_owner->OnLinkedParameterChanged(type, group, index);
}

void CDataMan::FollowGroupOn(int index, const ParamRecord* rec, BYTE flags)
{
    ForEachGroupMember(m_memories[0], index, rec, flags, [rec](ParamRecord& member) {
        // Only the PRA_ON bit is copied; the member's other attribute bits stay.
        member.attr = static_cast<BYTE>((member.attr & ~PRA_ON) | (rec->attr & PRA_ON));
    });
}

void CDataMan::FollowGroupMode(int index, const ParamRecord* rec, BYTE flags)
{
    ForEachGroupMember(m_memories[0], index, rec, flags, [rec](ParamRecord& member) {
        // Only the level bits (6 and 7) of word1 are copied, so the member's group byte stays.
        member.word1 = (member.word1 & ~kLevelMask) | (rec->word1 & kLevelMask);
    });
}

// With a registry attached, the call goes only to the registry, not to this store's own
// FollowGroupOn.
void CDataMan::FollowGroupOnEverywhere(int index, const ParamRecord* rec, BYTE flags)
{
    if (m_registry)
        m_registry->FollowGroupOn(index, rec, flags);
    else
        FollowGroupOn(index, rec, flags);
}

void CDataMan::FollowGroupModeEverywhere(int index, const ParamRecord* rec, BYTE flags)
{
    if (m_registry)
        m_registry->FollowGroupMode(index, rec, flags);
    else
        FollowGroupMode(index, rec, flags);
}

// Returns the first record in index's sync range with this group and item, read from the given
// memory image. Group 0 never matches. out may be null to test for presence only.
BOOL CDataMan::FindGroupItem(int index, int group, int item, ParamRecord* out, int memory) const
{
    if (group == 0 || !IsMemoryIndex(index))
        return FALSE;
    const ParamRecord* image = Image(memory);
    int first = 0;
    int count = 0;
    GetSyncRange(index, &first, &count);
    for (int i = first; i < first + count; ++i) {
        if (image[i].LinkGroup() == group && image[i].ItemNumber() == item) {
            if (out)
                *out = image[i];
            return TRUE;
        }
    }
    return FALSE;
}

void CDataMan::SyncSiblingRecords(int index, ParamRecord rec)
{
    int type = 0;
    int item = 0;
    // The whole record rec overwrites each sibling, index itself included. Types up to
    // ET_XOVER_LAST keep no siblings and cause no notification.
    if (SyncSiblingsOf(m_memories[0], index, ET_XOVER_LAST, &type, &item,
                       [&rec](ParamRecord& sibling) { sibling = rec; })
        && !g_bReplaying && m_owner)
        m_owner->OnParameterChanged(type, item);
}

void CDataMan::SyncSiblingValues(int index, DWORD value)
{
    int type = 0;
    int item = 0;
    // Siblings keep only the low 16 bits, so their upper half becomes zero: 0x12345678 is stored
    // as 0x00005678.
    if (SyncSiblingsOf(m_memories[0], index, ET_XOVER_RANGE_LAST, &type, &item,
                       [value](ParamRecord& sibling) { sibling.value = value & 0xFFFF; })
        && !g_bReplaying && m_owner)
        m_owner->OnParameterChanged(type, item);
}

// --- group queries -----------------------------------------------------------------------

int CDataMan::FindGroupRecord(int group, int memory) const
{
    // Linear scan of the whole image, not just a sync range; returns the lowest matching index, or
    // -1.
    const ParamRecord* image = Image(memory);
    for (int i = 0; i < kMemoryRecords; ++i) {
        if (image[i].LinkGroup() == group)
            return i;
    }
    return -1;
}

// Three results: -1 when no record carries the group, otherwise the PRA_LINKED bit of the first
// record that does.
int CDataMan::IsGroupLinked(int group, int memory) const
{
    const int index = FindGroupRecord(group, memory);
    if (index < 0)
        return -1;
    return (Image(memory)[index].attr & PRA_LINKED) ? 1 : 0;
}

void CDataMan::MarkUsedGroups(std::vector<WORD>& used) const
{
    // The vector only grows to 256 entries and is never cleared, so marks already in it are kept
    // and new ones are added.
    if (used.size() < static_cast<std::size_t>(kGroupNumbers))
        used.resize(kGroupNumbers, 0);
    for (const ParamRecord& record : m_memories[0]) {
        if (record.LinkGroup() != 0)
            used[record.LinkGroup()] = 1;
    }
}

// Only the input fader levels (ET_INPUT_FADER) or the delays (ET_DELAY) are scanned; any other
// type leaves last at -1, scans nothing and returns 0.
int CDataMan::CountUsedGroupsInUnit(WORD* used, int type) const
{
    if (!used)
        return 0;
    int first = 0;
    int last = -1;
    if (type == ET_INPUT_FADER) {
        first = L::InFaderLevel(0);
        last = L::InFaderLevel(L::kMaxInputs - 1);
    } else if (type == ET_DELAY) {
        first = L::Delay(0);
        last = L::Delay(L::kMaxOutputs - 1);
    }
    int marked = 0;
    for (int i = first; i <= last; ++i) {
        const int group = m_memories[0][i].LinkGroup();
        // A group already marked in used is not counted again, so passing the same array through
        // several calls counts each group once.
        if (group != 0 && used[group] == 0) {
            used[group] = 1;
            ++marked;
        }
    }
    return marked;
}

int CDataMan::CountUsedGroups(WORD* used, int type) const
{
    return m_registry ? m_registry->CountUsedGroups(used, type) : CountUsedGroupsInUnit(used, type);
}

int CDataMan::GetFreeGroup() const
{
    if (m_registry)
        return m_registry->FindFreeGroup();
    // The search starts at 1 because 0 means "no group"; 0 is also returned when 1 to 255 are all
    // in use.
    std::vector<WORD> used(kGroupNumbers, 0);
    MarkUsedGroups(used);
    for (int group = 1; group < kGroupNumbers; ++group) {
        if (used[group] == 0)
            return group;
    }
    return 0;
}

// --- block-wide setters ------------------------------------------------------------------

namespace {
int ItemLimitFor(int type)
{
    // The matrix is addressed directly by item and may hold up to 129 records.
    return type == ET_MATRIX ? CDataMan::kMemoryRecords - L::MatrixItem(0) : kBlockItemLimit;
}
} // namespace

void CDataMan::SetBlockOn(int channel, int type, BOOL on, BOOL noFlush)
{
    const int count = CountBlockRecords(channel, type, 0);
    for (int item = 0; item < count; ++item) {
        const int index = GetBlockRecordIndex(channel, type, item, 0);
        if (index < 0)
            continue;
        // Each record is copied first, so that group members follow the new PRA_ON state before
        // the record itself is stored.
        ParamRecord rec = m_memories[0][index];
        rec.attr = static_cast<BYTE>(on ? (rec.attr | PRA_ON) : (rec.attr & ~PRA_ON));
        rec.flags |= PRF_SEND;
        // The record itself is marked with PRF_SEND; FlagsForGroup decides which flags the members
        // get.
        FollowGroupOnEverywhere(index, &rec, FlagsForGroup(PRF_SEND));
        SetParamRecord(index, rec);
    }
    // noFlush lets a caller run several block setters and send them all with one flush.
    if (!noFlush)
        FlushPending();
}

void CDataMan::SetBlockGroup(int channel, int type, int group, BOOL linked)
{
    const BOOL complete = WalkBlockItems(channel, type, 0, ItemLimitFor(type), [&](int, int index) {
        ParamRecord rec = m_memories[0][index];
        // Puts the low byte of group into bits 8 to 15 and sets or clears PRA_LINKED. No group
        // follow runs here, so other members are not touched.
        rec.word1 = (rec.word1 & ~kGroupMask) | ((static_cast<DWORD>(group) & 0xFF) << 8);
        rec.attr = static_cast<BYTE>(linked ? (rec.attr | PRA_LINKED) : (rec.attr & ~PRA_LINKED));
        SetParamRecord(index, rec);
    });
    // Flushes only when WalkBlockItems reports true.
    if (complete)
        FlushPending();
}

void CDataMan::SetBlockValue(int channel, int type, DWORD value, BOOL noFlush)
{
    const BOOL complete = WalkBlockItems(channel, type, 0, ItemLimitFor(type),
                                        [&](int, int index) { SetParam(index, value, PRF_SEND, FALSE); });
    // When the walk reports false, there is no flush and filters are not switched off.
    if (!complete)
        return;
    // Filter blocks are switched off after taking a value. SetBlockOn then does the flush and
    // honours noFlush.
    if (type == ET_OUTPUT_FILTER || (type >= ET_XOVER_FILTER_FIRST && type <= ET_XOVER_FILTER_LAST))
        SetBlockOn(channel, type, FALSE, noFlush);
    else if (!noFlush)
        FlushPending();
}

int CDataMan::SetBlockMode(int channel, int type, int level, int index)
{
    // Types up to ET_XOVER_FILTER_LAST change every record of the block, types up to
    // ET_XOVER_RANGE_LAST change the crossover combination, and any later type changes only its
    // first record. The result is always 1, and nothing is flushed here.
    if (type <= ET_XOVER_FILTER_LAST)
        SetBlockModeRecords(channel, type, level, index);
    else if (type <= ET_XOVER_RANGE_LAST)
        SetGroupBlockMode(channel, type, level);
    else
        SetFirstRecordMode(channel, type, level);
    return 1;
}

void CDataMan::ApplyModeToRecord(int index, int level)
{
    if (!IsMemoryIndex(index))
        return;
    ParamRecord rec = m_memories[0][index];
    // The level is cut to two bits and shifted to bits 6 and 7: level 5 becomes 1, which is 0x40.
    rec.word1 = (rec.word1 & ~kLevelMask) | ((static_cast<DWORD>(level) & 0x3) << 6);
    FollowGroupModeEverywhere(index, &rec, FlagsForGroup(PRF_SEND));
    SetParamRecord(index, rec);
}

BOOL CDataMan::SetBlockModeRecords(int channel, int type, int level, int index)
{
    return WalkBlockItems(channel, type, 0, ItemLimitFor(type), [&](int item, int found) {
        // A caller-given index replaces the record found for item 0; -1 keeps the found one.
        ApplyModeToRecord(item == 0 && index != -1 ? index : found, level);
    });
}

int CDataMan::SetGroupBlockMode(int channel, int, int level)
{
    const int count = GetChannelLinkCount(channel, 0);
    // GetChannelLinkCount gives -1 or 0 for outputs that are not a combination's first member, so
    // the loop runs only for a positive count. It also stops at kMaxOutputs.
    for (int output = channel; count > 0 && output < channel + count && output < L::kMaxOutputs; ++output) {
        // The head and delay records of each output keep their level; only the two band records
        // and the second record change.
        ApplyModeToRecord(L::XoverLowerBand(output), level);
        ApplyModeToRecord(L::XoverUpperBand(output), level);
        ApplyModeToRecord(L::XoverSecond(output), level);
    }
    return 1;
}

int CDataMan::SetFirstRecordMode(int channel, int type, int level)
{
    const int index = GetBlockRecordIndex(channel, type, 0, 0);
    if (index >= 0)
        ApplyModeToRecord(index, level);
    return 1;
}

void CDataMan::RenumberBlockRecords(int channel, int type, int memory)
{
    // Only the block's own records, so that the other channels keep their item numbers.
    std::vector<int> records;
    // For an input EQ the list is the high-pass records, then two bands' worth of PEQ records, in
    // that order.
    if (type == ET_INPUT_EQ && channel >= 0 && channel < L::kMaxInputs) {
        for (int i = 0; i < L::kHpfRecords; ++i)
            records.push_back(L::Hpf(channel) + i);
        for (int i = 0; i < 2 * L::kBandRecords; ++i)
            records.push_back(L::Peq(channel, 0) + i);
    } else if ((type == ET_OUTPUT_FILTER || (type >= ET_XOVER_FILTER_FIRST && type <= ET_XOVER_FILTER_LAST)) &&
               channel >= 0 && channel < L::kMaxOutputs) {
        for (int i = 0; i < L::kFilterBands * L::kBandRecords; ++i)
            records.push_back(L::FilterBand(channel, 0) + i);
    } else {
        return;
    }
    const ParamRecord* image = Image(memory);
    int number = 0;
    for (int index : records) {
        // Records of another type are skipped and take no number, so the numbers stay consecutive
        // over the matching records.
        if (image[index].ElementType() != type)
            continue;
        // The low three attribute bits are kept and the number goes into bits 3 to 7. It is cut to
        // five bits, so a 33rd record would get 0 again.
        SetParamAttr(index, static_cast<BYTE>((image[index].attr & 0x07) | ((number & 0x1F) << 3)));
        Transfer()[index].flags |= PRF_SEND;
        ++number;
    }
}

void CDataMan::CopyLinkAttributes(int index, const ParamRecord* src, int what)
{
    if (!IsMemoryIndex(index) || !src)
        return;
    // what is 1 for group and link bit, 2 for level, 3 for both; any other value changes nothing.
    const bool linkStep = what == 1 || what == 3;
    const bool levelStep = what == 2 || what == 3;
    if (!linkStep && !levelStep)
        return;
    // Starts from the shown record, so bits that are not copied keep their shown values.
    ParamRecord rec = Shown()[index];
    if (linkStep) {
        rec.attr = static_cast<BYTE>((rec.attr & ~PRA_LINKED) | (src->attr & PRA_LINKED));
        rec.word1 = (rec.word1 & ~kGroupMask) | (src->word1 & kGroupMask);
        // Only the attribute byte is written here; the group byte goes out with word1 below.
        SetParamAttr(index, rec.attr);
        Transfer()[index].flags |= PRF_SEND;
    }
    if (levelStep)
        rec.word1 = (rec.word1 & ~kLevelMask) | (src->word1 & kLevelMask);
    // word1 and word2 are written whenever either step applies, even when only the level changed.
    SetParamWord1And2(index, rec.word1, rec.word2);
    Transfer()[index].flags |= PRF_SEND;
    // Followers take the record as re-read after the writes, not the local copy.
    const ParamRecord written = Shown()[index];
    FollowGroupModeEverywhere(index, &written, FlagsForGroup(PRF_SEND));

    const ParamRecord& edit = m_memories[0][index];
    // Types below ET_XOVER_FIRST have no siblings to update.
    if (edit.ElementType() < ET_XOVER_FIRST)
        return;
    ForEachSibling(m_memories[0], index, edit.ElementType(), edit.ItemNumber(), [&](ParamRecord& sibling) {
        if (linkStep)
            sibling.attr = static_cast<BYTE>((sibling.attr & ~PRA_LINKED) | (rec.attr & PRA_LINKED));
        // Siblings in the edit image take both the group and the level bits from rec, and
        // PRA_LINKED only on a link step.
        sibling.word1 = (sibling.word1 & ~(kGroupMask | kLevelMask)) | (rec.word1 & (kGroupMask | kLevelMask));
    });
}
