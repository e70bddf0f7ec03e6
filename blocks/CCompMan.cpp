/*
 * Edits the dynamics channels, each stored as three parameter words in the data store and read per
 * memory. Every setter rejects channels outside the range, clamps the value and returns FALSE when
 * nothing would change. Otherwise it records an undo step with the old words, writes and sends the
 * new words, and copies them to a linked partner. Configure must run before anything else: it
 * chooses the input or output side, fixes the channel count, and builds the per-channel dynamics
 * models and the response nodes. The mode byte in the third word switches a channel between
 * compressor and leveler, which changes value ranges, text tables and how threshold and gain
 * relate. Undo replay, printing, texts and the plug-in adapter all read the same words.
 */
#include "CCompMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "ElementType.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CCompMan, CWndMan)

namespace {

// Adapts the manager to the plug-in interface by forwarding to GetCompText; it holds a reference,
// so it must not outlive the manager that owns it.
class CCompInfoPart final : public ICompBlockInfo
{
public:
    explicit CCompInfoPart(const CCompMan& manager) : m_manager(manager) {}
    int GetParamText(int channel, int kind, int memory, std::string* text) override
    {
        *text = m_manager.GetCompText(channel, kind, memory);
        // Success is always reported; an unknown kind just yields an empty text.
        return 0;
    }

private:
    const CCompMan& m_manager;
};

// Each attack and release table has one entry per selectable index, so its size minus one is the
// largest index the setters and text functions accept.
constexpr double kCompAttack[] = {0.2, 0.5, 0.7, 1.0, 1.5, 2.0, 3.0, 5.0, 7.0, 10, 20, 50, 70,
                                  100, 120, 150, 200, 250, 300, 500, 700, 1000, 2000, 3000, 5000};
constexpr double kLevelerAttack[] = {10, 20, 50, 70, 100, 120, 150, 200, 250, 300, 500,
                                     700, 1000, 1200, 1500, 2000, 2500, 3000, 5000, 7000, 10000};
constexpr int kCompRelease[] = {10, 20, 50, 70, 100, 120, 150, 200, 250, 300, 500, 700, 1000, 2000, 3000, 5000};
constexpr int kLevelerRelease[] = {100, 200, 500, 700, 1000, 1200, 1500, 2000, 2500, 3000, 5000, 7000, 10000};
constexpr int kRatioValues[] = {1, 2, 3, 4, 8, 12, 20};
// The index one past the last kRatioValues entry stands for an infinite ratio; levelers are always
// forced to it.
constexpr int kInfiniteRatio = 7;

constexpr DWORD kCompW1 = 0x00000009;
constexpr DWORD kCompW2 = 0x000A0000;
constexpr DWORD kLevelerW1 = 0xFFFA000A;
constexpr DWORD kLevelerW2 = 0x00040006;

// The mode is the signed byte at bit 8 of the third word. Any nonzero value counts as a leveler
// here, while GetLevelerText accepts only mode 1.
int Mode(const CCompMan::DynamicsWords& w) { return SignedByteAt(w.w3, 8); }
bool IsLeveler(const CCompMan::DynamicsWords& w) { return Mode(w) != 0; }

struct Column
{
    const char* title;
    int width;
};
// The widths are in print cells. The compressor columns add up to 33, and the 5-cell channel label
// makes 38, the title width PrintTitle uses; the leveler columns give 28 + 5 = 33.
constexpr Column kCompColumns[] = {{"Thresh. (dB)", 7}, {"Ratio", 6}, {"Attack (ms)", 5},
                                   {"Release (ms)", 5}, {"Gain (dB)", 5}, {"On/Off", 5}};
constexpr Column kLevelerColumns[] = {
    {"Target Level (dB)", 7}, {"Make Gain (dB)", 6}, {"Attack (ms)", 5}, {"Release (ms)", 5}, {"On/Off", 5}};

} // namespace

CCompMan::CCompMan(CDataMan* store, int memory) : CWndMan(store), m_memory(memory)
{
    SetViewClass("CCGTabView2");
}

void CCompMan::Configure(BOOL inputSide)
{
    m_inputSide = inputSide;
    const int count = inputSide ? ::GetInputCount(*GetDataMan()) : ::GetOutputCount(*GetDataMan());
    // The count is capped at 12 inputs or 8 outputs and never goes below zero, so a store
    // reporting more channels still gets only the capped number of records.
    m_channelCount = std::clamp(count, 0, inputSide ? 12 : 8);
    // Configure rebuilds all per-channel objects, so calling it again replaces any models and
    // nodes handed out earlier.
    BuildNodes();
}

CDynChannel* CCompMan::GetDynChannel(int channel)
{
    // A negative channel means the one currently selected in the editor.
    if (channel < 0)
        channel = GetCurrentChannel();
    return IsChannel(channel) ? m_dynChannels[static_cast<std::size_t>(channel)].get() : nullptr;
}

void CCompMan::BuildNodes()
{
    m_dynChannels.clear();
    for (int c = 0; c < m_channelCount; ++c)
        m_dynChannels.push_back(std::make_unique<CDynChannel>(*this, c));
    m_nodes.Clear();
    for (int c = 0; c < m_channelCount; ++c) {
        CLevelNode* node = m_nodes.Add(this, c, CLevelNode::KindDynamics);
        node->AddElement(GetChannelRecord(c), GetDataMan(), m_memory, [this, c](int memory) {
            // A negative memory falls back to the memory this manager was constructed with.
            const int m = memory < 0 ? m_memory : memory;
            // The gain field while the channel is on (a leveler's maximum gain).
            return CLevelNode::Value{static_cast<double>(GetGain(c, m)), GetOnOff(c, m)};
        });
    }
}

CCurveSet* CCompMan::GetCurveSet(int channel) const
{
    return m_nodes.Get(channel);
}

void CCompMan::RefreshNodes()
{
    m_nodes.RefreshAll();
}

int CCompMan::GetChannelRecord(int channel) const
{
    // Channels outside the configured range map to record -1.
    if (!IsChannel(channel))
        return -1;
    return m_inputSide ? Layout0853::InComp(channel) : Layout0853::OutComp(channel);
}

int CCompMan::FindChannel(int record) const
{
    for (int c = 0; c < m_channelCount; ++c)
        if (GetChannelRecord(c) == record)
            return c;
    // An unknown record yields 0 rather than an error value, so callers must check that channel
    // 0's record really matches.
    return 0;
}

int CCompMan::ElementType() const
{
    return GetDataMan()->MemoryRecord(-1, GetFirstRecord()).ElementType();
}

bool CCompMan::IsLinked(int channel) const
{
    return IsChannel(channel) && IsLinkWordSet(*GetDataMan(), Layout0853::PairLink(m_inputSide, channel));
}

int CCompMan::GetPartner(int channel) const
{
    return PairPartner(channel, 11);
}

BOOL CCompMan::CanEditChannel(int channel) const
{
    CDeviceMan* unit = GetUnit();
    // An invalid channel falls back to the current one; without a unit, or if even that channel is
    // invalid, editing is refused.
    if (!IsChannel(channel))
        channel = GetCurrentChannel();
    return unit && IsChannel(channel) ? unit->CanEditParameter(GetChannelRecord(channel)) : FALSE;
}

CCompMan::DynamicsWords CCompMan::ReadWords(int channel, int memory) const
{
    DynamicsWords words;
    // An out-of-range channel reads as all-zero words, so the getters below return the value of a
    // zeroed word for such channels.
    if (!IsChannel(channel))
        return words;
    const int record = GetChannelRecord(channel);
    const CDataMan& store = *GetDataMan();
    words.w1 = store.MemoryRecord(memory, record).value;
    words.w2 = store.MemoryRecord(memory, record + 1).value;
    words.w3 = store.MemoryRecord(memory, record + 2).value;
    return words;
}

int CCompMan::GetThreshold(int channel, int memory) const
{
    const DynamicsWords w = ReadWords(channel, memory);
    // For a leveler, the shown target level is the stored threshold half plus the gain half: a
    // stored -11 with gain 6 reads as -5.
    return IsLeveler(w) ? HighHalf(w.w1) + LowHalf(w.w2) : HighHalf(w.w1);
}

int CCompMan::GetRatio(int channel, int memory) const { return SignedByteAt(ReadWords(channel, memory).w3, 16); }
int CCompMan::GetAttack(int channel, int memory) const { return LowHalf(ReadWords(channel, memory).w1); }
int CCompMan::GetRelease(int channel, int memory) const { return HighHalf(ReadWords(channel, memory).w2); }
int CCompMan::GetGain(int channel, int memory) const { return LowHalf(ReadWords(channel, memory).w2); }
int CCompMan::GetOnOff(int channel, int memory) const { return SignedByteAt(ReadWords(channel, memory).w3, 24); }
int CCompMan::GetMode(int channel, int memory) const { return Mode(ReadWords(channel, memory)); }

void CCompMan::WriteWords(int record, const DynamicsWords& words)
{
    CDataMan* store = GetDataMan();
    // The store carries a record of a link group to the group's other records itself.
    store->SetParamWords(record, 3, words.w1, words.w2, words.w3, 0, PRF_SEND);
    store->FlushPending();
}

void CCompMan::StoreWords(int channel, const DynamicsWords& words, int code)
{
    // The undo step is recorded before the write so that it captures the words as they were.
    CWndMan::RecordUndo(channel, ElementType(), GetChannelRecord(channel), code, 0);
    WriteWords(GetChannelRecord(channel), words);
    CopyToPartner(channel);
}

void CCompMan::CopyToPartner(int channel)
{
    if (!IsLinked(channel) || GetPartner(channel) < 0 || !IsChannel(GetPartner(channel)))
        return;
    // The words are read back from the current memory (-1) after the write, so the partner gets
    // exactly what the store now holds.
    const DynamicsWords words = ReadWords(channel, -1);
    GetDataMan()->SetParamWords(GetChannelRecord(GetPartner(channel)), 3, words.w1, words.w2, words.w3, 0, PRF_SEND);
    GetDataMan()->FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY);
}

BOOL CCompMan::SetThreshold(int channel, int dB)
{
    if (!IsChannel(channel))
        return FALSE;
    DynamicsWords w = ReadWords(channel, -1);
    if (IsLeveler(w))
        dB = std::clamp(dB, -20, 10) - LowHalf(w.w2); // a target level: the gain comes off
    else
        dB = std::clamp(dB, -20, 20);
    if (dB == HighHalf(w.w1))
        return FALSE;
    w.w1 = WithHighHalf(w.w1, dB);
    StoreWords(channel, w, kUndoWords);
    return TRUE;
}

BOOL CCompMan::SetRatio(int channel, int index)
{
    return StoreRatio(channel, index, kUndoRatio);
}

BOOL CCompMan::StoreRatio(int channel, int index, int code)
{
    if (!IsChannel(channel))
        return FALSE;
    DynamicsWords w = ReadWords(channel, -1);
    // A leveler ignores the requested index and always stores the infinite ratio.
    index = IsLeveler(w) ? kInfiniteRatio : std::clamp(index, 0, kInfiniteRatio);
    if (index == SignedByteAt(w.w3, 16))
        return FALSE;
    w.w3 = WithByteAt(w.w3, 16, index);
    StoreWords(channel, w, code);
    return TRUE;
}

BOOL CCompMan::SetAttack(int channel, int index)
{
    if (!IsChannel(channel))
        return FALSE;
    DynamicsWords w = ReadWords(channel, -1);
    // The upper limits 20 and 24 are the last indexes of the leveler and compressor attack tables.
    index = std::clamp(index, 0, IsLeveler(w) ? 20 : 24);
    if (index == LowHalf(w.w1))
        return FALSE;
    w.w1 = WithLowHalf(w.w1, index);
    StoreWords(channel, w, kUndoAttack);
    return TRUE;
}

BOOL CCompMan::SetRelease(int channel, int index)
{
    if (!IsChannel(channel))
        return FALSE;
    DynamicsWords w = ReadWords(channel, -1);
    // The upper limits 12 and 15 are the last indexes of the leveler and compressor release
    // tables.
    index = std::clamp(index, 0, IsLeveler(w) ? 12 : 15);
    if (index == HighHalf(w.w2))
        return FALSE;
    w.w2 = WithHighHalf(w.w2, index);
    StoreWords(channel, w, kUndoRelease);
    return TRUE;
}

BOOL CCompMan::SetGain(int channel, int dB)
{
    if (!IsChannel(channel))
        return FALSE;
    DynamicsWords w = ReadWords(channel, -1);
    const int old = LowHalf(w.w2);
    // A leveler's gain, its maximum gain, ranges over 0 to 20 dB; a compressor's make-up gain
    // ranges over -70 to 10, where -70 is shown as infinite.
    dB = IsLeveler(w) ? std::clamp(dB, 0, 20) : std::clamp(dB, -70, 10);
    if (dB == old)
        return FALSE;
    if (IsLeveler(w)) // the target level stays where it is
        w.w1 = WithHighHalf(w.w1, HighHalf(w.w1) + old - dB);
    w.w2 = WithLowHalf(w.w2, dB);
    StoreWords(channel, w, kUndoWords);
    return TRUE;
}

BOOL CCompMan::SetOnOff(int channel, int shownState)
{
    if (!IsChannel(channel))
        return FALSE;
    DynamicsWords w = ReadWords(channel, -1);
    // The click stores the opposite of what the button showed: a shown 1 stores 0, and any other
    // shown state stores 1.
    const int on = shownState == 1 ? 0 : 1;
    if (on == SignedByteAt(w.w3, 24))
        return FALSE;
    w.w3 = WithByteAt(w.w3, 24, on);
    StoreWords(channel, w, kUndoOnOff);
    return TRUE;
}

BOOL CCompMan::SetMode(int channel, int mode)
{
    if (!IsChannel(channel))
        return FALSE;
    DynamicsWords w = ReadWords(channel, -1);
    // Only the low byte of mode is compared, matching the single byte WithByteAt stores.
    if ((mode & 0xFF) == static_cast<int>((w.w3 >> 8) & 0xFF))
        return FALSE;
    w.w3 = WithByteAt(w.w3, 8, mode);
    // Switching mode replaces every parameter with that mode's defaults, so values from the
    // previous mode are not kept.
    ApplyModeDefaults(&w);
    StoreWords(channel, w, kUndoWords);
    SendToDocViews(UM_VALUESCHANGED, static_cast<std::uintptr_t>(channel), 0);
    SendToDocViews(UM_COMPMODECHANGED, static_cast<std::uintptr_t>(channel), 0);
    if (IsLinked(channel))
        SendToDocViews(UM_COMPMODECHANGED, static_cast<std::uintptr_t>(GetPartner(channel)), 0);
    SendToDocViews(UM_CHANNELSTATUSRECEIVED, static_cast<std::uintptr_t>(channel), 0);
    return TRUE;
}

void CCompMan::ApplyModeDefaults(DynamicsWords* words)
{
    // Both branches keep the low 16 bits of the third word, the spare and mode bytes, and clear
    // the on byte. A leveler also gets the infinite ratio, while a compressor gets ratio index 0.
    if (IsLeveler(*words)) {
        words->w1 = kLevelerW1;
        words->w2 = kLevelerW2;
        words->w3 = (words->w3 & 0xFFFFu) | (static_cast<DWORD>(kInfiniteRatio) << 16);
    } else {
        words->w1 = kCompW1;
        words->w2 = kCompW2;
        words->w3 &= 0xFFFFu;
    }
    GetDataMan()->FlushPending();
}

BOOL CCompMan::CreateTabPages(ITabBar* host)
{
    // The base pages come first; if they fail, no further pages are added.
    if (!CWndMan::CreateTabPages(host))
        return FALSE;
    // Only the input side has levelers.
    std::vector<TabPage> pages = {{"CCGTabView", "Comp All"}};
    if (m_inputSide)
        pages.push_back({"CLVTabView", "Leveler All"});
    AddFurtherTabPages(*this, host, pages);
    return TRUE;
}

void CCompMan::SetElementGroup(int index, int type, int group, BOOL linked)
{
    // The undo step is recorded before the base class changes the group, so it holds the previous
    // group and linked flag.
    CWndMan::RecordUndo(index, type, GetChannelRecord(index), kUndoGroup, 0);
    CWndMan::SetElementGroup(index, type, group, linked);
    SendToViews(UM_VALUESCHANGED, 0, 0);
}

void CCompMan::WriteValues(int index, int record, const CParamGroup* group, int)
{
    CDataMan* store = GetDataMan();
    store->SetParamWords(record, 3, group->values[0], group->values[1], group->values[2], group->values[3], PRF_SEND);
    store->FlushPending();
    // Values written from a parameter group reach a linked partner the same way as edits made
    // through the setters.
    CopyToPartner(index);
}

BOOL CCompMan::ResetElement(int index, int)
{
    if (!IsChannel(index))
        return FALSE;
    DynamicsWords w = ReadWords(index, -1);
    w.w1 = kCompW1;
    w.w2 = kCompW2;
    // Only the low byte of the third word survives, so the mode, ratio and on bytes are cleared
    // together with the default first and second words.
    w.w3 &= 0xFFu;
    StoreWords(index, w, kUndoWords);
    return TRUE;
}

BOOL CCompMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    int channel = GetCurrentChannel();
    int type = ElementType();
    {
        // The replaying flag lives only for this block, covering the replayed writes and the
        // partner copy, and it ends before the views are notified.
        ReplayingFlag replaying;
        for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
            const int c = FindChannel(entry.record);
            // Skips records that are not the first record of a channel of this block, because
            // FindChannel falls back to channel 0 when it finds nothing.
            if (GetChannelRecord(c) != entry.record)
                continue;
            // The replayed record names its channel; the one shown in the editor may be another.
            channel = c;
            type = GetDataMan()->MemoryRecord(-1, entry.record).ElementType();
            DynamicsWords old;
            // The saved entry holds as many words as runLength says; any word beyond that is taken
            // from the current memory, so restoring it changes nothing.
            old.w1 = entry.runLength > 0 ? entry.group.values[0] : entry.head.value;
            old.w2 = entry.runLength > 1 ? entry.group.values[1] : GetDataMan()->MemoryRecord(-1, entry.record + 1).value;
            old.w3 = entry.runLength > 2 ? entry.group.values[2] : GetDataMan()->MemoryRecord(-1, entry.record + 2).value;
            DynamicsWords now = ReadWords(c, -1);
            // Each code restores only its own field of the saved words and leaves the rest as they
            // are now. kUndoWords restores all three words.
            switch (entry.code) {
            case kUndoWords: now = old; break;
            case kUndoGain: now.w2 = (now.w2 & 0xFFFF0000u) | (old.w2 & 0xFFFFu); break;
            case kUndoRatio: now.w3 = (now.w3 & 0xFF00FFFFu) | (old.w3 & 0x00FF0000u); break;
            case kUndoOnOff: now.w3 = (now.w3 & 0x00FFFFFFu) | (old.w3 & 0xFF000000u); break;
            case kUndoMode: now.w3 = (now.w3 & 0xFFFF00FFu) | (old.w3 & 0x0000FF00u); break;
            case kUndoThreshold: now.w1 = (now.w1 & 0xFFFFu) | (old.w1 & 0xFFFF0000u); break;
            case kUndoAttack: now.w1 = (now.w1 & 0xFFFF0000u) | (old.w1 & 0xFFFFu); break;
            case kUndoRelease: now.w2 = (now.w2 & 0xFFFFu) | (old.w2 & 0xFFFF0000u); break;
            case kUndoProtect:
                GetDataMan()->SetBlockMode(channel, type, entry.head.ProtectLevel(), -1);
                SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(channel), 0);
                // Protection and group steps restore their setting themselves and skip the word
                // write below.
                continue;
            case kUndoGroup:
                // The saved record holds the group and the linked flag as they were.
                GetDataMan()->PutParamRecord(entry.record, &entry.head);
                GetDataMan()->FlushPending();
                SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(channel), 0);
                continue;
            default: continue;
            }
            WriteWords(entry.record, now);
        }
        // Only the channel of the last replayed entry, or the current channel if no entry matched,
        // is copied to its partner.
        CopyToPartner(channel);
    }
    SendToViews(UM_VALUESCHANGED, 0, 0);
    // The message carries the zero-based unit number and packs the element type into the high 16
    // bits and the channel into the low 16 bits; type 5 with channel 3 gives 0x00050003.
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                   static_cast<std::intptr_t>((static_cast<DWORD>(type) << 16) | (static_cast<DWORD>(channel) & 0xFFFF)));
    return TRUE;
}

std::string CCompMan::AttackText(int index, int mode)
{
    const double* table = mode == 0 ? kCompAttack : kLevelerAttack;
    const int size = mode == 0 ? static_cast<int>(std::size(kCompAttack)) : static_cast<int>(std::size(kLevelerAttack));
    // Out-of-range indexes are clamped to the table ends. Times below 1 ms get two decimals, times
    // below 10 ms one decimal, and longer times none, so 0.2, 1.5 and 50 read "0.20", " 1.5" and "
    // 50".
    const double ms = table[std::clamp(index, 0, size - 1)];
    if (ms < 1.0)
        return FormatText("%4.2f", ms);
    return ms < 10.0 ? FormatText("%4.1f", ms) : FormatText("%4.0f", ms);
}

std::string CCompMan::ReleaseText(int index, int mode)
{
    const int* table = mode == 0 ? kCompRelease : kLevelerRelease;
    const int size = mode == 0 ? static_cast<int>(std::size(kCompRelease)) : static_cast<int>(std::size(kLevelerRelease));
    return FormatText("%d", table[std::clamp(index, 0, size - 1)]);
}

std::vector<std::string> CCompMan::AttackMenuTexts(int mode)
{
    std::vector<std::string> texts;
    if (mode == 0) {
        for (const double ms : kCompAttack)
            texts.push_back(ms < 10.0 ? FormatText("   %.1f", ms) : FormatText("%4.0f", ms));
    } else {
        for (const double ms : kLevelerAttack)
            texts.push_back(FormatText("%5.0f", ms));
    }
    return texts;
}

std::vector<std::string> CCompMan::ReleaseMenuTexts(int mode)
{
    std::vector<std::string> texts;
    if (mode == 0) {
        for (const int ms : kCompRelease)
            texts.push_back(FormatText("%4d", ms));
    } else {
        for (const int ms : kLevelerRelease)
            texts.push_back(FormatText("%5d", ms));
    }
    return texts;
}

std::string CCompMan::RatioText(int index)
{
    if (index == kInfiniteRatio)
        return kTextRatioInf;
    // Index 7 means infinite. Every other index is clamped to 0 to 6, so a negative index shows 1
    // and 6 shows 20.
    return FormatText(kTextRatio, kRatioValues[std::clamp(index, 0, kInfiniteRatio - 1)]);
}

std::string CCompMan::GainText(int dB)
{
    // -70 dB, the lowest compressor gain, is shown as infinite.
    return dB == -70 ? InfText() : FormatText("%d", dB);
}

std::string CCompMan::GetCompText(int channel, int kind, int memory) const
{
    const DynamicsWords w = ReadWords(channel, memory);
    // A leveler channel shows no compressor values, only the no-value text, and GetLevelerText
    // does the same for channels not in mode 1.
    if (Mode(w) != 0)
        return kTextNoValue;
    switch (kind) {
    case 0: return FormatText("%d", HighHalf(w.w1));
    case 1: return RatioText(SignedByteAt(w.w3, 16));
    case 2: return AttackText(LowHalf(w.w1), 0);
    case 3: return ReleaseText(HighHalf(w.w2), 0);
    case 4: return GainText(LowHalf(w.w2));
    case 5: return SignedByteAt(w.w3, 24) == 1 ? kTextOn : kTextOff;
    default: return {};
    }
}

std::string CCompMan::GetLevelerText(int channel, int kind, int memory) const
{
    const DynamicsWords w = ReadWords(channel, memory);
    if (Mode(w) != 1)
        return kTextNoValue;
    switch (kind) {
    // The target level shown is the threshold half plus the gain half, the same sum GetThreshold
    // gives for a leveler.
    case 0: return FormatText("%d", HighHalf(w.w1) + LowHalf(w.w2));
    case 1: return GainText(LowHalf(w.w2));
    case 2: return AttackText(LowHalf(w.w1), 1);
    case 3: return ReleaseText(HighHalf(w.w2), 1);
    case 4: return SignedByteAt(w.w3, 24) == 1 ? kTextOn : kTextOff;
    default: return {};
    }
}

std::string CCompMan::GetModeText(int mode)
{
    return mode == 0 ? kTextComp : kTextLeveler;
}

void CCompMan::PrintTitle(CPageWriter* writer)
{
    // Print variant 0 prints the compressor table and any other value prints the leveler table;
    // the title spans the label plus every column of that table.
    if (writer->m_printVariant == 0)
        PrintCentredCell(writer, "Compressor", 38, PCB_ALL);
    else
        PrintCentredCell(writer, "Leveler", 33, PCB_ALL);
    writer->NewLines(1);
}

void CCompMan::PrintHeader(CPageWriter* writer)
{
    writer->PrintEmptyCell(5, 1, PCB_ALL);
    if (writer->m_printVariant == 0) {
        for (const Column& column : kCompColumns)
            PrintCentredCell(writer, column.title, column.width, PCB_OPEN_LEFT);
    } else {
        for (const Column& column : kLevelerColumns)
            PrintCentredCell(writer, column.title, column.width, PCB_OPEN_LEFT);
    }
    writer->NewLines(1);
}

int CCompMan::PrintRows(CPageWriter* writer, int memory)
{
    const bool comp = writer->m_printVariant == 0;
    for (int c = 0; c < m_channelCount; ++c) {
        // Each row starts with a 5-cell channel label and then shows one cell per column of the
        // selected table.
        PrintCentredCell(writer, m_inputSide ? CPageWriter::InputLabel(c) : CPageWriter::OutputLabel(c), 5, PCB_ALL);
        if (comp) {
            for (int kind = 0; kind < static_cast<int>(std::size(kCompColumns)); ++kind)
                PrintCentredCell(writer, GetCompText(c, kind, memory), kCompColumns[kind].width, PCB_OPEN_LEFT);
        } else {
            for (int kind = 0; kind < static_cast<int>(std::size(kLevelerColumns)); ++kind)
                PrintCentredCell(writer, GetLevelerText(c, kind, memory), kLevelerColumns[kind].width, PCB_OPEN_LEFT);
        }
        writer->NewLines(1);
    }
    // One row is printed per configured channel, so the channel count is the number of rows
    // written.
    return m_channelCount;
}

int CCompMan::CountUsedChannels(int memory)
{
    int used = 0;
    for (int c = 0; c < m_channelCount; ++c)
        used += GetThreshold(c, memory) != 0 || GetRatio(c, memory) != 0 ? 1 : 0;
    return used;
}

ICompBlockInfo* CCompMan::GetCompBlockInfo()
{
    // The adapter is created on first request and owned by the manager, so every call returns the
    // same object.
    if (!m_compInfo)
        m_compInfo = std::make_unique<CCompInfoPart>(*this);
    return m_compInfo.get();
}
