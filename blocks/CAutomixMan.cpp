/*
 * Edits, restores and prints the automix settings of each input, which are bit fields packed into
 * per-channel runs of memory records, plus one shared record holding the four groups' NOM
 * attenuation. A descriptor table maps each Field to its run, word, bit position, range and undo
 * code. Get and Set read and write through Extract and Insert. Each write records undo first,
 * sends the whole run, flushes it, mirrors the channel's runs to a pair-linked partner and then
 * notifies the views. Undo replay, reset and paste follow the same write, flush and mirror path,
 * and printing lays the settings out in one of three column variants chosen by the page writer.
 */
#include "CAutomixMan.h"
#include "UserMessages.h"
#include "BlockSupport.h"
#include "BlockTexts.h"
#include "CArchive.h"
#include "CDataMan.h"
#include "CPageWriter.h"
#include "Layout0853.h"
#include "ElementType.h"
#include "IUnitDocument.h"
#include "ParamRecordArchive.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CAutomixMan, CWndMan)

namespace {

// Plug-in info object that answers every query with a value of 0 and a result of 0.
class CAutomixInfoPart final : public IAutomixBlockInfo
{
public:
    int GetInfo(int, int, int, int* value) override
    {
        *value = 0;
        return 0;
    }
};

constexpr int kGateBase = Layout0853::Gate(0);        // 4-record run per channel
constexpr int kLevelBase = Layout0853::GateMode(0);    // 2-record run per channel
constexpr int kDuckerBase = Layout0853::GateDucker(0);

// How Set turns a requested value into a stored one: Clamp keeps min..max, OnOff stores the
// opposite of an argument of 1 and LowByte keeps the argument's low byte as a signed 8-bit number.
enum class Rule { Clamp, OnOff, LowByte };

// Where one field lives: channel c's run starts at record base + stride * c and has length words.
// The field is bits wide at shift in word word of that run.
struct FieldInfo
{
    int base;
    int stride;
    // Number of records sent together by SetParamWords, so a change to one field rewrites its
    // whole run.
    int length;
    int word;
    int shift;
    int bits;
    // Sign-extends the field on read, so a 16-bit 0xFFD8 reads as -40.
    bool isSigned;
    int min;
    int max;
    Rule rule;
    // Undo code recorded on a change, and the code ReplayChanges matches to find the field again.
    int code;
};

// In the order of CAutomixMan::Field.
constexpr FieldInfo kFields[CAutomixMan::kFieldCount] = {
    {kLevelBase, 2, 2, 0, 16, 16, false, 0, 24, Rule::Clamp, CAutomixMan::kUndoLevelAttack},
    {kLevelBase, 2, 2, 0, 0, 16, false, 0, 15, Rule::Clamp, CAutomixMan::kUndoLevelRelease},
    {kGateBase, 4, 4, 0, 16, 16, true, CAutomixMan::kMinGateThreshold, CAutomixMan::kMaxGateThreshold, Rule::Clamp,
     CAutomixMan::kUndoGateThreshold},
    {kGateBase, 4, 4, 0, 0, 16, false, 0, 10, Rule::Clamp, CAutomixMan::kUndoGateHysteresis},
    {kGateBase, 4, 4, 1, 16, 16, true, -70, 0, Rule::Clamp, CAutomixMan::kUndoGateDepth},
    {kGateBase, 4, 4, 1, 0, 16, false, 0, 16, Rule::Clamp, CAutomixMan::kUndoGateHold},
    {kGateBase, 4, 4, 2, 16, 16, false, 0, 16, Rule::Clamp, CAutomixMan::kUndoGateAttack},
    {kGateBase, 4, 4, 2, 0, 16, false, 0, 16, Rule::Clamp, CAutomixMan::kUndoGateRelease},
    {kGateBase, 4, 4, 3, 24, 8, false, 0, 1, Rule::OnOff, CAutomixMan::kUndoGateOn},
    {kLevelBase, 2, 2, 1, 24, 8, false, 0, 1, Rule::OnOff, CAutomixMan::kUndoNomOn},
    {kLevelBase, 2, 2, 1, 16, 8, true, 0, 3, Rule::LowByte, CAutomixMan::kUndoGroup},
    {kDuckerBase, 2, 2, 0, 16, 16, true, -70, 0, Rule::Clamp, CAutomixMan::kUndoDuckerDepth},
    {kDuckerBase, 2, 2, 0, 0, 16, false, 0, 16, Rule::Clamp, CAutomixMan::kUndoDuckerAttack},
    {kDuckerBase, 2, 2, 1, 16, 16, false, 0, 16, Rule::Clamp, CAutomixMan::kUndoDuckerRelease},
    {kDuckerBase, 2, 2, 1, 8, 8, false, 0, 1, Rule::OnOff, CAutomixMan::kUndoDuckerOn},
    {kDuckerBase, 2, 2, 1, 0, 8, true, 0, 7, Rule::Clamp, CAutomixMan::kUndoDuckerPriority},
};

// Worked example: GateThreshold (shift 16, 16 bits, signed) in the word 0xFFD80000 gives raw
// 0xFFD8 = 65496, whose top bit is set, so the result is 65496 - 65536 = -40.
int Extract(const FieldInfo& f, DWORD word)
{
    const DWORD mask = f.bits == 32 ? 0xFFFFFFFFu : ((DWORD{1} << f.bits) - 1);
    const DWORD raw = (word >> f.shift) & mask;
    if (f.isSigned && (raw & (DWORD{1} << (f.bits - 1))))
        return static_cast<int>(raw) - (1 << f.bits);
    return static_cast<int>(raw);
}

// Clears only the field's bits and ORs in the shifted value, which is masked so that a negative
// value cannot spill into the neighbouring fields.
DWORD Insert(const FieldInfo& f, DWORD word, int value)
{
    const DWORD mask = ((DWORD{1} << f.bits) - 1) << f.shift;
    return (word & ~mask) | ((static_cast<DWORD>(value) << f.shift) & mask);
}

// Level attack times in ms, indexed by the stored LevelAttack value from 0 to 24.
constexpr double kLevelAttackTable[] = {0.2, 0.5, 0.7, 1.0, 1.5, 2.0, 3.0, 5.0, 7.0, 10, 20, 50, 70,
                                        100, 120, 150, 200, 250, 300, 500, 700, 1000, 2000, 3000, 5000};
// Times in ms for the other time fields. Index 16 (10000) lies beyond the level release range.
constexpr int kTimeTable[] = {10, 20, 50, 70, 100, 120, 150, 200, 250, 300, 500, 700, 1000, 2000, 3000, 5000, 10000};
constexpr int kLevelReleaseCount = 16; // the time table without its last entry

// Character widths of the print columns. Each part's columns add up to its section widths, e.g.
// Gate 5+6+5+6+5+5+6 = 38.
constexpr int kColumnWidths[CAutomixMan::kPrintColumns] = {5, 6, 5, 6, 5, 5, 6, 5, 5, 6,
                                                           5, 6, 5, 5, 6, 5, 5, 5, 5, 5};
constexpr const char* kColumnTitles[CAutomixMan::kPrintColumns] = {
    "Attack (ms)", "Release (ms)", "On/Off", "Priority Level", "Depth (dB)", "Attack (ms)", "Release (ms)",
    "On/Off", "Thresh. (dB)", "Hysteresis (dB)", "Depth (dB)", "Hold (ms)", "Attack (ms)", "Release (ms)",
    "On/Off", nullptr, "Group A", "Group B", "Group C", "Group D"};

struct Section
{
    const char* title;
    int width;
};
struct PartLayout
{
    Section sections[3];
    int sectionCount;
    int firstColumn;
    int lastColumn;
};
// One layout per print variant: 0 prints the Level, NOM and Ducker columns 0-7, 1 prints the Gate
// and Group columns 8-15, and 2 prints the four NOM attenuation columns 16-19.
constexpr PartLayout kParts[3] = {
    {{{"Level", 11}, {"NOM", 5}, {"Ducker", 27}}, 3, 0, 7},
    {{{"Gate", 38}, {"Group", 5}, {nullptr, 0}}, 2, 8, 15},
    {{{"NOM Attenuation", 20}, {nullptr, 0}, {nullptr, 0}}, 1, 16, 19},
};
constexpr int kGroupColumn = 15;

// Clamps the index, so a stored value outside the table shows the first or last time rather than
// reading past the array.
std::string TimeText(int index)
{
    return FormatText("%d", kTimeTable[std::clamp(index, 0, static_cast<int>(std::size(kTimeTable)) - 1)]);
}

// Keeps four characters: 0.2 gives "0.20", 1.5 gives " 1.5" and 20 gives "  20".
std::string LevelAttackText(int index)
{
    const double ms = kLevelAttackTable[std::clamp(index, 0, static_cast<int>(std::size(kLevelAttackTable)) - 1)];
    if (ms < 1.0)
        return FormatText("%4.2f", ms);
    return ms < 10.0 ? FormatText("%4.1f", ms) : FormatText("%4.0f", ms);
}

// The depth fields bottom out at -70, which is shown as the -Inf. text rather than as a number.
std::string DepthText(int dB)
{
    return dB < -69 ? InfText() : FormatText("%d", dB);
}

const PartLayout& Part(const CPageWriter* writer)
{
    // Any variant outside 0..2 falls back to the nearest layout.
    return kParts[std::clamp(writer->m_printVariant, 0, 2)];
}

} // namespace

CAutomixMan::CAutomixMan(CDataMan* store, int memory) : CWndMan(store), m_memory(memory)
{
    SetViewClass("CAutomixTabView");
}

void CAutomixMan::Configure(int)
{
    // Never more than kMaxChannels. The gate curves are rebuilt so that there is exactly one per
    // channel, indexed like the channels.
    m_channelCount = std::clamp(::GetInputCount(*GetDataMan()), 0, static_cast<int>(kMaxChannels));
    m_gateCurves.clear();
    for (int c = 0; c < m_channelCount; ++c)
        m_gateCurves.push_back(std::make_unique<CGateCurve>(*this, c));
}

CGateCurve* CAutomixMan::GetGateCurve(int channel)
{
    if (channel < 0)
        channel = GetCurrentChannel();
    return IsChannel(channel) ? m_gateCurves[static_cast<std::size_t>(channel)].get() : nullptr;
}

bool CAutomixMan::IsConnected() const
{
    CDeviceMan* unit = GetUnit();
    IUnitDocument* document = unit ? unit->GetDocument() : nullptr;
    return document && document->IsConnected();
}

int CAutomixMan::GetGateStatus(int input) const
{
    // Checked against kMaxChannels, not the configured count. The lamp state is the top byte of
    // the input's system record.
    if (!IsConnected() || input < 0 || input >= kMaxChannels)
        return 0;
    return static_cast<int>(GetDataMan()->SystemRecord(Layout0853::SysInputLamp(input)).value >> 24);
}

int CAutomixMan::Get(Field field, int channel, int memory) const
{
    if (!IsChannel(channel) || field < 0 || field >= kFieldCount)
        return 0;
    const FieldInfo& f = kFields[field];
    // memory selects which stored memory is read.
    return Extract(f, GetDataMan()->MemoryRecord(memory, f.base + f.stride * channel + f.word).value);
}

int CAutomixMan::GetAutomixGroup(int channel, int memory) const
{
    const int group = Get(AutomixGroup, channel, memory);
    // The group is stored as a signed byte, so anything outside 0..3 is shown as group 0.
    return group < 0 || group > 3 ? 0 : group;
}

BOOL CAutomixMan::Set(Field field, int channel, int value)
{
    if (!IsChannel(channel) || field < 0 || field >= kFieldCount)
        return FALSE;
    const FieldInfo& f = kFields[field];
    switch (f.rule) {
    case Rule::Clamp: value = std::clamp(value, f.min, f.max); break;
    // Example: the argument 1 stores 0 and any other argument stores 1. ReplayChanges inverts a
    // stored value before calling here to undo this.
    case Rule::OnOff: value = value == 1 ? 0 : 1; break;
    case Rule::LowByte: value = static_cast<int>(static_cast<std::int8_t>(value & 0xFF)); break;
    }
    CDataMan* store = GetDataMan();
    const int head = f.base + f.stride * channel;
    DWORD words[4] = {0, 0, 0, 0};
    // Reads the whole current run, because SetParamWords rewrites every word of it and the other
    // fields must keep their values.
    for (int i = 0; i < f.length; ++i)
        words[i] = store->MemoryRecord(-1, head + i).value;
    // An unchanged value returns FALSE with no undo entry and nothing sent.
    if (Extract(f, words[f.word]) == value)
        return FALSE;
    // Undo is recorded against the run's head record before the write so that it captures the old
    // words.
    CWndMan::RecordUndo(channel, ET_GATE, head, f.code, FALSE);
    words[f.word] = Insert(f, words[f.word], value);
    store->SetParamWords(head, f.length, words[0], words[1], words[2], words[3], PRF_SEND);
    store->FlushPending();
    CopyToPartner(channel);
    SendToViews(UM_VALUESCHANGED, 0, 0);
    if (field == AutomixGroup) {
        SendToDocViews(UM_AUTOMIXGROUPCHANGED, static_cast<std::uintptr_t>(channel), 0);
        // A linked partner shares the group after CopyToPartner, so its views are told about the
        // change too.
        if (GetPartnerChannel(channel) >= 0 && IsLinkWordSet(*store, Layout0853::InputPairLink(channel)))
            SendToDocViews(UM_AUTOMIXGROUPCHANGED, static_cast<std::uintptr_t>(GetPartnerChannel(channel)), 0);
    }
    return TRUE;
}

int CAutomixMan::GetNomAttenuation(int group, int memory) const
{
    if (group < 0 || group > 3)
        return 0;
    // Group 0 sits in the top byte and group 3 in the lowest: for 0x0A0A0A0A every group reads 10.
    return static_cast<int>((GetDataMan()->MemoryRecord(memory, kCommonRecord).value >> (8 * (3 - group))) & 0xFF);
}

void CAutomixMan::SetNomAttenuation(int group, int dB)
{
    if (group < 0 || group > 3)
        return;
    dB = std::clamp(dB, 0, 20);
    CDataMan* store = GetDataMan();
    const DWORD word = store->MemoryRecord(-1, kCommonRecord).value;
    // Compares after clamping, so a request above 20 is a no-op when the group already holds 20.
    if (GetNomAttenuation(group, -1) == dB)
        return;
    CWndMan::RecordUndo(0, ET_GATE, kCommonRecord, kUndoNomAttenuation, FALSE);
    store->SetParam(kCommonRecord, WithByteAt(word, 8 * (3 - group), dB), PRF_SEND, FALSE);
    store->FlushPending();
}

void CAutomixMan::CopyToPartner(int channel)
{
    // The partner runs are written unsent first, then one flush sends both system and memory
    // scopes until nothing is left pending.
    if (WritePartnerRuns(channel))
        GetDataMan()->FlushUntilEmpty(SCOPE_SYSTEM | SCOPE_MEMORY);
}

bool CAutomixMan::IsPairLinked(int channel) const
{
    const int partner = GetPartnerChannel(channel);
    // The link word of the channel itself decides, and the partner must also be one of the
    // configured channels.
    return partner >= 0 && IsChannel(partner) && IsLinkWordSet(*GetDataMan(), Layout0853::InputPairLink(channel));
}

bool CAutomixMan::WritePartnerRuns(int channel)
{
    if (!IsPairLinked(channel))
        return false;
    const int partner = GetPartnerChannel(channel);
    CDataMan* store = GetDataMan();
    // Copies all three of the channel's runs, not just the changed one, so the partner ends up
    // identical in every automix field.
    const struct { int base, stride, length; } runs[] = {{kGateBase, 4, 4}, {kLevelBase, 2, 2}, {kDuckerBase, 2, 2}};
    for (const auto& run : runs) {
        DWORD w[4] = {0, 0, 0, 0};
        for (int i = 0; i < run.length; ++i)
            w[i] = store->MemoryRecord(-1, run.base + run.stride * channel + i).value;
        store->SetParamWords(run.base + run.stride * partner, run.length, w[0], w[1], w[2], w[3], PRF_SEND);
    }
    return true;
}

int CAutomixMan::GetPartnerChannel(int channel) const
{
    return PairPartner(channel, 11);
}

BOOL CAutomixMan::CanEditChannel(int channel) const
{
    // The channel count itself is no channel: its record would be another block's.
    if (channel < 0 || channel >= m_channelCount)
        channel = GetCurrentChannel();
    CDeviceMan* unit = GetUnit();
    // The edit right of the channel's gate run head stands for all of the channel's fields.
    return unit ? unit->CanEditParameter(kGateBase + 4 * channel) : FALSE;
}

BOOL CAutomixMan::CanEditNomAttenuation() const
{
    CDeviceMan* unit = GetUnit();
    return unit && unit->GetDocument() ? unit->GetDocument()->CanEditNomAttenuation() : FALSE;
}

DWORD CAutomixMan::GetGroupColor(int group)
{
    static const DWORD kColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x000080};
    return kColors[std::clamp(group, 0, 3)];
}

DWORD CAutomixMan::GetGroupTextColor(int group)
{
    // Dark text on groups 0 and 1, light text on groups 2 and 3.
    return std::clamp(group, 0, 3) < 2 ? 0x000000 : 0xFFFFFF;
}

const char* CAutomixMan::GetGroupLetter(int group)
{
    static const char* const kLetters[] = {"A", "B", "C", "D"};
    return kLetters[std::clamp(group, 0, 3)];
}

void CAutomixMan::WriteRecordWords(int channel, int record, const DWORD* words)
{
    CDataMan* store = GetDataMan();
    // The run length is inferred from the record's position, so this relies on gate records lying
    // below the level and ducker records, which lie below the common record.
    if (record < kLevelBase)
        store->SetParamWords(record, 4, words[0], words[1], words[2], words[3], PRF_SEND);
    else if (record < kCommonRecord)
        store->SetParamWords(record, 2, words[0], words[1], 0, 0, PRF_SEND);
    else
        store->SetParam(record, words[0], PRF_SEND, FALSE);
    store->FlushPending();
    // The views are notified before the partner copy, so a refresh they trigger shows this
    // channel's new values first.
    SendToViews(UM_VALUESCHANGED, 0, 0);
    CopyToPartner(channel);
}

// Maps any record to the head of its run and reports its length. Example: kGateBase + 9 gives
// channel 2, length 4, head kGateBase + 8. Outside the runs the record is its own head, the length
// is 1 and *channel is left as the caller set it.
int CAutomixMan::RunOf(int record, int* channel, int* length)
{
    if (record >= kGateBase && record < kLevelBase) {
        *channel = (record - kGateBase) / 4;
        *length = 4;
        return kGateBase + 4 * *channel;
    }
    if (record >= kLevelBase && record < kCommonRecord) {
        // Level and ducker share the 2-record range up to the common record, split at kDuckerBase.
        const int base = record < kDuckerBase ? kLevelBase : kDuckerBase;
        *channel = (record - base) / 2;
        *length = 2;
        return base + 2 * *channel;
    }
    *length = 1;
    return record;
}

BOOL CAutomixMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    const int current = GetCurrentChannel();
    {
        ReplayingFlag replaying;
        for (const CDeviceMan::ChangeEntry& entry : TakeReplayEntries(*this, saved, redo, records)) {
            // Starts from the current channel, so entries outside the runs (protect, common
            // record) keep it.
            int channel = current, length = 1;
            RunOf(entry.record, &channel, &length);
            DWORD w[4] = {entry.head.value, 0, 0, 0};
            // An entry that saved a whole run supplies all four words. Otherwise only the head
            // word is known.
            if (entry.runLength > 0)
                std::copy(entry.group.values, entry.group.values + 4, w);
            // Opened for each entry, so every write below happens with it in place.
            UndoGateClosed gate;
            if (entry.code == kUndoRecord) {
                WriteRecordWords(channel, entry.record, w);
                continue;
            }
            if (entry.code == kUndoProtect) {
                // The protection level is restored on the current channel, whatever record the
                // entry names.
                GetDataMan()->SetBlockMode(current, ET_GATE, entry.head.ProtectLevel(), -1);
                SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(current), 0);
                continue;
            }
            if (entry.code == kUndoNomAttenuation) {
                for (int group = 0; group < 4; ++group)
                    SetNomAttenuation(group, static_cast<int>((w[0] >> (8 * (3 - group))) & 0xFF));
                continue;
            }
            for (int field = 0; field < kFieldCount; ++field) {
                const FieldInfo& f = kFields[field];
                if (f.code != entry.code)
                    continue;
                int value = Extract(f, w[f.word]);
                if (f.rule == Rule::OnOff)
                    value = value == 0 ? 1 : 0; // the setter stores the opposite of its argument
                Set(static_cast<Field>(field), channel, value);
                break;
            }
        }
    }
    SendToViews(UM_VALUESCHANGED, 0, 0);
    SendToDocViews(UM_BLOCKRESTORED, static_cast<std::uintptr_t>(GetUnitNumber(*GetDataMan()) - 1),
                   static_cast<std::intptr_t>(0x00040000 | (current & 0xFFFF)));
    return TRUE;
}

BOOL CAutomixMan::ResetElement(int index, int type)
{
    if (!IsChannel(index))
        return FALSE;
    CDataMan* store = GetDataMan();
    // All four records are captured in one undo step before the defaults are written, so one undo
    // restores the channel and the shared NOM attenuation.
    CUndoHistory* history = BeginUndoStep(index, type, 0, FALSE);
    for (int record : {kGateBase + 4 * index, kLevelBase + 2 * index, kDuckerBase + 2 * index, kCommonRecord})
        RecordChange(history, record, kUndoRecord);
    EndUndoStep(history);
    // Defaults: gate threshold -40, hysteresis 0, depth -20, hold 0. The level default 0x00090007
    // gives attack index 9 and release index 7. The ducker default gives depth -20 and priority 7.
    store->InitParamRun(kGateBase + 4 * index, 4, ET_GATE, 0xFFD80000, 0xFFEC0000, 0, 0, PRF_SEND);
    store->FlushPending();
    store->InitParamRun(kLevelBase + 2 * index, 2, ET_GATE, 0x00090007, 0, 0, 0, PRF_SEND);
    store->FlushPending();
    store->InitParamRun(kDuckerBase + 2 * index, 2, ET_GATE, 0xFFEC0000, 7, 0, 0, PRF_SEND);
    store->FlushPending();
    // The shared record is reset too, setting every group's NOM attenuation to 10 dB.
    store->InitParam(kCommonRecord, ET_GATE, 0x0A0A0A0A, PRF_SEND);
    store->FlushPending();
    CopyToPartner(index);
    return TRUE;
}

BOOL CAutomixMan::PasteElement(int index, int type, CArchive& ar, int)
{
    int skipped = 0, count = 0;
    // The archive starts with two ints, the second being the number of items that follow. The
    // first is read but not used.
    ar >> skipped >> count;
    CDataMan* store = GetDataMan();
    CUndoHistory* history = BeginUndoStep(index, type, 0, FALSE);
    ParamRecord rec = ReadParamRecord(ar);
    // At most four items are placed, each at the block record that GetBlockRecordIndex gives for
    // that item number.
    for (int item = 0; count > 0 && item < 4; ++item) {
        const int target = store->GetBlockRecordIndex(index, type, item, 0);
        if (target < 0)
            continue;
        RecordChange(history, target, kUndoRecord);
        if (rec.flags & PRF_RUNHEAD) {
            DWORD w[4] = {rec.value, 0, 0, 0};
            int length = 1;
            for (;;) {
                rec = ReadParamRecord(ar); // the record after the run starts the next item
                if (!(rec.flags & PRF_RUNCONT))
                    break;
                // Continuation records beyond four words are still read, which keeps the archive
                // position, but their values are dropped.
                if (length < 4)
                    w[length++] = rec.value;
            }
            store->SetParamWords(target, length, w[0], w[1], w[2], w[3], PRF_SEND);
        } else {
            store->SetParam(target, rec.value, PRF_SEND, FALSE);
        }
        store->FlushPending();
        --count;
    }
    // The partner copy happens before the undo step ends, so its writes are made while the step is
    // still open.
    CopyToPartner(index);
    EndUndoStep(history);
    return TRUE;
}

BOOL CAutomixMan::CreateTabPages(ITabBar* host)
{
    if (!CWndMan::CreateTabPages(host))
        return FALSE;
    // Adds three pages after the base class pages, in the order given.
    AddFurtherTabPages(*this, host,
                       {{"CAutomixAllTabView", "Gate All"}, {"CAutomixNOMTabView", "NOM"}, {"CAutomixDucTabView", "Ducker"}});
    return TRUE;
}

std::vector<std::string> CAutomixMan::MenuTexts(Field field)
{
    std::vector<std::string> texts;
    switch (field) {
    case LevelAttack:
        // As the menu has them: the short times with one decimal behind three blanks.
        for (const double ms : kLevelAttackTable)
            texts.push_back(ms < 10.0 ? FormatText("   %.1f", ms) : FormatText("%4.0f", ms));
        break;
    case LevelRelease:
    case GateHold:
    case GateAttack:
    case GateRelease:
    case DuckerAttack:
    case DuckerRelease: {
        // Right-aligned to the longest entry: "  10" .. "5000", "   10" .. "10000".
        const bool release = field == LevelRelease;
        // Level release offers 16 entries, up to 5000, while the other time fields offer all 17,
        // up to 10000.
        const int count = release ? kLevelReleaseCount : static_cast<int>(std::size(kTimeTable));
        for (int i = 0; i < count; ++i)
            texts.push_back(FormatText(release ? "%4d" : "%5d", kTimeTable[i]));
        break;
    }
    default: break;
    }
    return texts;
}

std::string CAutomixMan::GetParamText(int c, int column, int memory) const
{
    switch (column) {
    case 0: return LevelAttackText(GetLevelAttack(c, memory));
    // Clamped to index 15, so level release never shows 10000.
    case 1: return TimeText(std::min(GetLevelRelease(c, memory), kLevelReleaseCount - 1));
    case 2: return GetNomOn(c, memory) == 1 ? kTextOn : kTextOff;
    // Stored 0..7 is shown as priority 1..8.
    case 3: return FormatText("%d", GetDuckerPriority(c, memory) + 1);
    case 4: return DepthText(GetDuckerDepth(c, memory));
    case 5: return TimeText(GetDuckerAttack(c, memory));
    case 6: return TimeText(GetDuckerRelease(c, memory));
    case 7: return GetDuckerOn(c, memory) == 1 ? kTextOn : kTextOff;
    case 8: return FormatText("%d", GetGateThreshold(c, memory));
    case 9: return FormatText("%d", GetGateHysteresis(c, memory));
    case 10: return DepthText(GetGateDepth(c, memory));
    case 11: return TimeText(GetGateHold(c, memory));
    case 12: return TimeText(GetGateAttack(c, memory));
    case 13: return TimeText(GetGateRelease(c, memory));
    case 14: return GetGateOn(c, memory) == 1 ? kTextOn : kTextOff;
    // Groups outside 0..3 are already mapped to A by GetAutomixGroup.
    case 15: return std::string("Group ") + GetGroupLetter(GetAutomixGroup(c, memory));
    case 16:
    case 17:
    case 18:
    // These columns ignore the channel, since the attenuation belongs to the group.
    case 19: return FormatText("%d", GetNomAttenuation(column - 16, memory));
    default: return {};
    }
}

void CAutomixMan::PrintTitle(CPageWriter* writer)
{
    // 20 is the width of the four NOM attenuation columns. 48 is the 5-wide channel column plus
    // either 11+5+27 or 38+5.
    PrintCentredCell(writer, "Automix", writer->m_printVariant == 2 ? 20 : 48, PCB_ALL);
    writer->NewLines(1);
}

void CAutomixMan::PrintHeader(CPageWriter* writer)
{
    const PartLayout& part = Part(writer);
    // Variant 2 prints no channel column because its values are not per channel.
    const bool channelColumn = writer->m_printVariant != 2;
    if (channelColumn)
        writer->PrintEmptyCell(5, 1, PCB_LEFT | PCB_TOP | PCB_RIGHT);
    for (int s = 0; s < part.sectionCount; ++s) {
        const Section& section = part.sections[s];
        const bool group = std::string(section.title) == "Group";
        // Only the Group section gets 2 and 7 here, because its column has no title on the second
        // row.
        writer->PrintCell(section.title, section.width, group ? 2 : 1, group ? 7 : PCB_ALL, PCA_CENTER);
    }
    writer->NewLines(1);
    if (channelColumn)
        writer->PrintEmptyCell(5, 1, PCB_LEFT | PCB_RIGHT | PCB_BOTTOM);
    for (int column = part.firstColumn; column <= part.lastColumn; ++column) {
        // Column 15 prints an empty cell here rather than its nullptr title, beneath the Group
        // section cell.
        if (column == kGroupColumn)
            writer->PrintEmptyCell(kColumnWidths[column], 1, PCB_LEFT | PCB_RIGHT | PCB_BOTTOM);
        else
            PrintCentredCell(writer, kColumnTitles[column], kColumnWidths[column], PCB_ALL);
    }
    writer->NewLines(1);
}

int CAutomixMan::PrintRows(CPageWriter* writer, int memory)
{
    const PartLayout& part = Part(writer);
    // Variant 2 prints a single row of group values, and the returned count is the number of rows
    // printed.
    if (writer->m_printVariant == 2) {
        for (int column = part.firstColumn; column <= part.lastColumn; ++column)
            PrintCentredCell(writer, GetParamText(-1, column, memory), kColumnWidths[column], PCB_ALL);
        writer->NewLines(1);
        return 1;
    }
    for (int c = 0; c < m_channelCount; ++c) {
        PrintCentredCell(writer, CPageWriter::InputLabel(c), 5, PCB_ALL);
        for (int column = part.firstColumn; column <= part.lastColumn; ++column)
            PrintCentredCell(writer, GetParamText(c, column, memory), kColumnWidths[column], PCB_OPEN_LEFT);
        writer->NewLines(1);
    }
    return m_channelCount;
}

IAutomixBlockInfo* CAutomixMan::GetAutomixBlockInfo()
{
    // Created on first request and owned by the manager, so the returned pointer stays valid as
    // long as the manager lives.
    if (!m_automixInfo)
        m_automixInfo = std::make_unique<CAutomixInfoPart>();
    return m_automixInfo.get();
}
