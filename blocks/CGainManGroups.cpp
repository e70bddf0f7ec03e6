// Fader groups: their numbers and members, joining and leaving one, and what a member's level
// and trim pass on to the others.
#include "CGainMan.h"

#include "BlockSupport.h"
#include "CDataMan.h"
#include "UserMessages.h"

#include <bit>

namespace {

// Bits 16-27, one per channel 0-11.
constexpr DWORD kMemberBits = 0x0FFF0000;

// Channel 11's bit is the last one a group word holds.
DWORD Normalised(DWORD word)
{
    // Clears the top four bits only when channel 11's bit is set; other words are returned
    // unchanged.
    return (word & CGainMan::MemberBit(11)) ? (word & ~0xF0000000u) : word;
}

} // namespace

// The group number is one more than the lowest member channel: bits of channels 2 and 3 give 3. A
// word without members gives the channel's own number.
int CGainMan::ComputeGroupNumber(int channel, const DWORD* word) const
{
    const DWORD bits = (word ? *word : Word(GetGroupRecord(channel))) & kMemberBits;
    if (bits == 0)
        return channel + 1;
    return 1 + std::countr_zero(bits >> 16);
}

// Reads the current memory's group words; others is the member count minus one, so a word holding
// only the channel's own bit gives 0.
int CGainMan::RefreshGroupTables()
{
    for (int c = 0; c < m_channelCount; ++c) {
        FaderChannel& channel = m_channels[c];
        const DWORD word = Word(channel.records[2]);
        channel.groupNumber = ComputeGroupNumber(c, &word);
        for (int k = 0; k < kMaxChannels; ++k)
            channel.members[k] = (word & MemberBit(k)) ? 1 : 0;
        const int count = std::popcount(word & kMemberBits);
        channel.others = count > 0 ? count - 1 : 0;
    }
    return m_channelCount;
}

int CGainMan::GetGroupNumber(int channel) const
{
    return channel >= 0 && channel < kMaxChannels ? m_channels[channel].groupNumber : 0;
}

int CGainMan::GetOtherMemberCount(int channel) const
{
    return channel >= 0 && channel < kMaxChannels ? m_channels[channel].others : 0;
}

int CGainMan::IsGroupMember(int channel, int other) const
{
    if (channel < 0 || channel >= kMaxChannels || other < 0 || other >= kMaxChannels)
        return 0;
    return m_channels[channel].members[other];
}

// When the channel leaves or stands alone, the partner gets the word with the channel's bit
// swapped for its own: channel 2 alone with 0x00040000 gives partner 3 the word 0x00080000.
// Otherwise both share the same word.
void CGainMan::CopyToPartner(int channel, BOOL leaving)
{
    if (!IsPairLinked(channel))
        return;
    const int partner = GetPartner(channel);
    const DWORD group = Word(GetGroupRecord(channel));
    DWORD partnerGroup = group;
    // A single channel hands its partner a word with the partner's own bit, from either side
    // of the pair; bits above channel 11's are never set.
    if (leaving || GetOtherMemberCount(channel) == 0)
        partnerGroup = ((group & ~MemberBit(channel)) | MemberBit(partner)) & ~0xF0000000u;
    WriteWord(GetLevelRecord(partner), Word(GetLevelRecord(channel)), false);
    WriteWord(GetOnRecord(partner), Word(GetOnRecord(channel)), false);
    WriteWord(GetGroupRecord(partner), partnerGroup, false);
    WriteWord(GetTrimRecord(partner), Word(GetTrimRecord(channel)), false);
    GetDataMan()->FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY);
}

// The tables are refreshed first so group numbers match the stored words; only level and on are
// copied, never trim.
void CGainMan::PropagateToGroup(int channel)
{
    RefreshGroupTables();
    if (!IsChannel(channel) || GetOtherMemberCount(channel) == 0)
        return;
    const int group = GetGroupNumber(channel);
    for (int i = 0; i < m_channelCount; ++i) {
        if (i == channel || GetGroupNumber(i) != group)
            continue;
        WriteWord(GetLevelRecord(i), Word(GetLevelRecord(channel)), false);
        WriteWord(GetOnRecord(i), Word(GetOnRecord(channel)), false);
    }
    GetDataMan()->FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY);
}

// A channel with other members leaves its group; otherwise it joins target's group.
void CGainMan::ToggleGroup(int channel, int, int target)
{
    if (!IsChannel(channel))
        return;
    RefreshGroupTables();
    if (GetOtherMemberCount(channel) > 0)
        LeaveGroup(channel);
    else
        JoinGroup(channel, target);
    RefreshGroupTables();
    GetDataMan()->FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY);
    SendToViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(channel), 0);
    SendToViews(UM_GROUPCHANGED, static_cast<std::uintptr_t>(channel), 0);
}

void CGainMan::JoinGroup(int channel, int target)
{
    if (!IsChannel(channel) || !IsChannel(target))
        return;
    RefreshGroupTables();
    // The lead is the lowest channel of target's group; a linked joiner is represented by its even
    // channel.
    const int lead = GetGroupNumber(target) - 1;
    if (!IsChannel(lead))
        return;
    DWORD word = Word(GetGroupRecord(lead));
    CUndoHistory* history = BeginUndoStep(channel, GetElementType(), 0, FALSE);
    // Partners are written by copies before their own turn: every word is saved first.
    RecordGroupWords(history);
    const int joiner = IsPairLinked(channel) ? (channel & ~1) : channel;
    if (IsPairLinked(target))
        word |= MemberBit(target | 1);
    word |= MemberBit(joiner);
    if (IsPairLinked(joiner))
        word |= MemberBit(joiner ^ 1);
    word = Normalised(word);

    RecordChange(history, GetGroupRecord(lead), kUndoWord);
    WriteWord(GetGroupRecord(lead), word, false);
    // The lead's cached member count must see the new members before its partner copies.
    RefreshGroupTables();
    const int a = LevelOf(joiner);
    const int b = LevelOf(lead);
    int common = b;
    // When the joiner's level a is not below the lead's b, the lead's level is raised to a and its
    // trim lowered by a - b: lead level -200 trim 0 with a joiner at -100 becomes level -100 trim
    // -100.
    if (a >= b) {
        RecordChange(history, GetLevelRecord(lead), kUndoWord);
        RecordChange(history, GetTrimRecord(lead), kUndoWord);
        // Written as they are: the effective gain (level + trim) of every member stays.
        const int trim = TrimOf(lead) + b - a;
        WriteLevelWord(GetLevelRecord(lead), a, false);
        WriteLevelWord(GetTrimRecord(lead), trim, false);
        common = a;
    }
    CopyToPartner(lead, FALSE);
    const int leadOn = GetOnOff(lead, -1);
    for (int i = 0; i < m_channelCount; ++i) {
        if (i == lead || !(word & MemberBit(i)))
            continue;
        RecordChange(history, GetGroupRecord(i), kUndoWord);
        WriteWord(GetGroupRecord(i), word, false);
        const int level = LevelOf(i);
        const int trim = TrimOf(i);
        RecordChange(history, GetLevelRecord(i), kUndoWord);
        RecordChange(history, GetTrimRecord(i), kUndoWord);
        RecordChange(history, GetOnRecord(i), kUndoWord);
        WriteLevelWord(GetLevelRecord(i), common, false);
        // Each member keeps its gain: level -300 with trim 50 and common -100 becomes trim -150,
        // still -250.
        WriteLevelWord(GetTrimRecord(i), trim + level - common, false);
        WriteTopByte(GetOnRecord(i), leadOn, false);
    }
    EndUndoStep(history);
}

void CGainMan::LeaveGroup(int channel)
{
    if (!IsChannel(channel))
        return;
    const bool linked = IsPairLinked(channel);
    const int leaver = linked ? (channel & ~1) : channel;
    const int partner = linked ? (leaver ^ 1) : -1;
    // The output side keeps the bits of channels 8-11; the leaver's word then holds only its own
    // member bit.
    const DWORD kept = m_inputSide ? 0 : (Word(GetGroupRecord(leaver)) & 0x0F000000u);
    WriteWord(GetGroupRecord(leaver), kept | MemberBit(leaver), true);
    // A channel on its own has no trim: it goes into the level.
    WriteLevelWord(GetLevelRecord(leaver), LevelOf(leaver) + TrimOf(leaver), true);
    WriteLevelWord(GetTrimRecord(leaver), 0, true);
    DWORD leaving = MemberBit(leaver);
    if (linked)
        leaving |= MemberBit(partner);
    // Every other channel listing the leaver or its partner loses both bits and copies the result
    // to its own partner.
    for (int i = 0; i < m_channelCount; ++i) {
        if (i == leaver || i == partner)
            continue;
        const DWORD word = Word(GetGroupRecord(i));
        if ((word & leaving) == 0)
            continue;
        WriteWord(GetGroupRecord(i), word & ~leaving, true);
        OnMemberLeft(i, leaver);
        CopyToPartner(i, FALSE);
    }
    RefreshGroupTables();
    // TRUE makes the partner take its own bit instead of sharing the leaver's word.
    CopyToPartner(leaver, TRUE);
}

void CGainMan::OnMemberLeft(int member, int leaver)
{
    RefreshGroupTables();
    // Only a member left with no others, while the leaver is also alone, folds its trim into its
    // level.
    if (GetOtherMemberCount(leaver) > 0 || GetOtherMemberCount(member) > 0)
        return;
    WriteLevelWord(GetLevelRecord(member), LevelOf(member) + TrimOf(member), true);
    WriteLevelWord(GetTrimRecord(member), 0, true);
}

void CGainMan::RecordGroupWords(CUndoHistory* history)
{
    // Per channel the order is group, level, trim, on; missing records are passed as -1.
    for (int c = 0; c < m_channelCount; ++c)
        for (int item : {2, 0, 3, 1})
            RecordChange(history, Record(c, item), kUndoWord);
}
