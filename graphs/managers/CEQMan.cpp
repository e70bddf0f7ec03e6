/*
 * Manages one equaliser or filter block of a unit's memory for the graph editors. Configure binds
 * a single CCurveSet to the block's parameter records and picks its scale settings from a static
 * source or from its own. Undo steps save a block's records; ReplayChanges restores them newest
 * first inside a ReplayGate, copies touched channels to linked partners, flushes the store,
 * refreshes the points and notifies the document views. ResetElement writes default runs,
 * CopyToStereoPartner mirrors linked channels, and the print methods list the bands. Display
 * options, dual display and the current manager are class-wide statics that ResetStatics returns
 * to their starting values.
 */
#include "CEQMan.h"

#include "CCurveSet.h"
#include "CDataMan.h"
#include "CDeviceMan.h"
#include "CGraphFrame.h"
#include "CGraphPoint.h"
#include "CPageWriter.h"
#include "CUndoHistory.h"
#include "UserMessages.h"
#include "IUnitDocument.h"
#include "Layout0853.h"
#include "ReplayGate.h"

#include <algorithm>
#include <bit>
#include <cstdio>

IMPLEMENT_DYNAMIC(CEQMan, CWndMan)

CEQMan::ScaleSettingsSource CEQMan::s_scaleSource;
BOOL CEQMan::s_dualDisplay = FALSE;
// Graph 0 starts on amplitude and graph 1 on phase; only these two slots exist.
int CEQMan::s_displayOptions[2] = {DISPLAY_AMPLITUDE, DISPLAY_PHASE};
CEQMan* CEQMan::s_current = nullptr;
int CEQMan::s_qDisplayMode = 0;
BOOL CEQMan::s_fineFrequency = FALSE;
BOOL CEQMan::s_fineGain = FALSE;

namespace {

using L = Layout0853;

// Upper bound on the item numbers searched for a block's records, so a damaged block cannot keep
// the search going without end.
constexpr int kMaxItems = 32;
constexpr int kInputs = L::kMaxInputs;
constexpr int kOutputs = L::kMaxOutputs;
constexpr int kBands = L::kFilterBands;

// The frequency words written by ResetElement carry the float's bit pattern, not a rounded
// integer.
DWORD FloatWord(float hz) { return std::bit_cast<DWORD>(hz); }

}  // namespace

void CEQMan::SetScaleSettingsSource(ScaleSettingsSource source)
{
    s_scaleSource = std::move(source);
}

CEQMan::CEQMan(CDataMan* store, int memory) : CWndMan(store), m_memory(memory)
{
    SetViewClass("CEQTabView");
}

CEQMan::~CEQMan()
{
    // Clears the shared current pointer only when it points here, so another manager's
    // registration is kept.
    if (s_current == this)
        s_current = nullptr;
    m_curveSets.Clear();
}

// --- configuration ----------------------------------------------------------------------------------

BOOL CEQMan::Configure(int block, int type, int memory)
{
    // Stored before binding because RenumberRecords reads m_block and m_type rather than its
    // arguments.
    m_block = block;
    m_type = type;
    m_memory = memory;
    // Earlier curve sets are dropped and exactly one new set is placed at element 0, which every
    // point accessor reads.
    m_curveSets.Clear();
    m_curveSets.SetSize(1);
    m_curveSets.SetAt(0, CreateCurveSet());
    if (!BindCurveSet(block, type, memory)) {
        // A damaged block: its item numbers are made consecutive again and the bind retried once.
        RenumberRecords();
        // The partner's records are renumbered as well, except when the partner is this manager
        // itself.
        if (m_partner && m_partner != this)
            m_partner->RenumberRecords();
        // The records changed: the document holds what it did not hold when it was opened.
        MarkDocumentModified();
        // Retried once only. On a second failure the manager keeps an unbound curve set, m_scale
        // is left unchanged, and the document stays marked as modified.
        if (!BindCurveSet(block, type, memory))
            return FALSE;
    }
    m_scale = LookupScaleSettings(block, type);
    return TRUE;
}

CCurveSet* CEQMan::CreateCurveSet()
{
    return new CCurveSet;
}

BOOL CEQMan::BindCurveSet(int block, int type, int memory)
{
    CDataMan* store = GetDataMan();
    CCurveSet* curve = m_curveSets.GetAt(0);
    if (!store || !curve)
        return FALSE;
    // Input equalisers always have three items, a high-pass and two bands. Other types ask the
    // store how many records the block holds in this memory.
    const int count = type == ET_INPUT_EQ ? 3 : store->CountBlockRecords(block, type, memory);
    // A negative count gives an empty vector and a non-positive remaining count, so the loop is
    // skipped and the curve binds with no records.
    std::vector<int> records(static_cast<std::size_t>(std::max(count, 0)), 0);
    int remaining = count;
    // Walks item numbers upward, skipping items with no record, until count records are found.
    // Example: with count 3 and records at items 0, 2 and 3, item 1 is skipped, item 2 is stored,
    // and item 3 fails because 3 >= count, which means the numbering has a gap.
    for (int item = 0; remaining > 0; ++item) {
        // Gives up after item 32, that is after 33 items, so a count larger than the findable
        // records cannot spin without end.
        if (item > kMaxItems)
            return FALSE;
        int record;
        if (type == ET_INPUT_EQ)
            record = L::InputEqItem(block, item);
        else if (type == ET_OUTPUT_FILTER)
            record = L::FilterBand(block, item);
        else
            record = store->GetBlockRecordIndex(block, type, item, memory);
        // Indices outside the memory, including a negative one for an absent item, are treated as
        // gaps.
        if (record < 0 || record >= CDataMan::kMemoryRecords)
            continue;
        if (item >= count)
            return FALSE; // the item numbers are not consecutive
        records[static_cast<std::size_t>(item)] = record;
        --remaining;
    }
    curve->Bind(block, this, records, store, memory);
    return TRUE;
}

ScaleSettings* CEQMan::LookupScaleSettings(int block, int subKey)
{
    // The static source wins when it is set and returns a non-null value for this unit, block and
    // subKey. Otherwise a ScaleSettings built with 0 is created once and reused afterwards.
    if (s_scaleSource)
        if (ScaleSettings* settings = s_scaleSource(GetUnit(), block, subKey))
            return settings;
    if (!m_ownScale)
        m_ownScale = std::make_unique<ScaleSettings>(0);
    return m_ownScale.get();
}

void CEQMan::MarkDocumentModified()
{
    // Without a unit or a document, nothing is marked.
    if (CDeviceMan* unit = GetUnit())
        if (IUnitDocument* document = unit->GetDocument())
            document->SetModifiedFlag(TRUE);
}

// --- points and curve sets --------------------------------------------------------------------------

int CEQMan::GetPointCount() const
{
    const CCurveSet* curve = m_curveSets.GetAt(0);
    return curve ? curve->GetPointCount() : 0;
}

int CEQMan::CountActivePoints(int memory) const
{
    const CCurveSet* curve = m_curveSets.GetAt(0);
    return curve ? curve->CountActivePoints(memory) : 0;
}

CGraphPoint* CEQMan::GetPointAt(int index) const
{
    const CCurveSet* curve = m_curveSets.GetAt(0);
    return curve ? curve->GetPoint(index) : nullptr;
}

CGraphPoint* CEQMan::FindPointByRecord(int record) const
{
    const CCurveSet* curve = m_curveSets.GetAt(0);
    return curve ? curve->FindPointByRecord(record) : nullptr;
}

CCurveSet* CEQMan::GetCurveSet(int channel) const
{
    // A given channel indexes the array directly; -1 returns the first non-null set.
    if (channel != -1)
        return m_curveSets.GetAt(channel);
    for (CCurveSet* curve : m_curveSets.Elements())
        if (curve)
            return curve;
    return nullptr;
}

CCurveSet* CEQMan::GetCurrentCurveSet() const
{
    // A block of one channel keeps its one curve set at element 0 whichever channel it is.
    if (CCurveSet* curve = GetCurveSet(GetCurrentChannel()))
        return curve;
    return GetCurveSet(-1);
}

BOOL CEQMan::IsBlockOn() const
{
    const CCurveSet* curve = GetCurrentCurveSet();
    const CGraphPoint* point = curve ? curve->GetPoint(0) : nullptr;
    // Only the first point's flag is read, and a block with no points counts as off.
    return point ? point->IsBlockOn(-1) : FALSE;
}

void CEQMan::RenumberRecords()
{
    if (CDataMan* store = GetDataMan())
        store->RenumberBlockRecords(m_block, m_type, -1);
}

BOOL CEQMan::IsXoverBandRecord(int record) const
{
    // True only for matrix or later types, and only for records from the first output's lower
    // crossover band through the last output's second crossover record, both ends included.
    return m_type >= ET_MATRIX && record >= L::XoverLowerBand(0) && record <= L::XoverSecond(L::kMaxOutputs - 1);
}

BOOL CEQMan::CanMove() const
{
    // Moving is judged by the first point alone: it must exist, be unlinked and be editable.
    const CGraphPoint* point = GetPointAt(0);
    return point && !point->IsLinked() && point->CanEdit();
}

BOOL CEQMan::CanMoveToPartner() const
{
    return m_partner && m_partner->CanMove() && CanMove();
}

// Always returns amplitude, whatever the argument.
int CEQMan::GetDisplayKind(int) const
{
    return DISPLAY_AMPLITUDE;
}

void CEQMan::SetDisplayOption(int kind, int graph)
{
    // Indices other than 0 and 1 are ignored. The option is stored for the whole class but applied
    // only to the frames this manager has registered for that graph index.
    if (graph < 0 || graph > 1)
        return;
    s_displayOptions[graph] = kind;
    for (CGraphFrame* frame : m_graphs)
        if (frame->GetGraphIndex() == graph)
            frame->SetDisplayKind(kind);
}

int CEQMan::GetDisplayOption(int graph)
{
    return (graph >= 0 && graph <= 1) ? s_displayOptions[graph] : DISPLAY_AMPLITUDE;
}

std::string CEQMan::GetTitle() const
{
    char title[32];
    // The 32-byte buffer holds "Filter(" plus any int and the closing parenthesis.
    std::snprintf(title, sizeof title, "Filter(%d)", GetPointCount());
    return title;
}

void CEQMan::AddGraph(CGraphFrame* graph)
{
    // Null and duplicate frames are ignored, so each frame is updated once per option change.
    if (graph && std::find(m_graphs.begin(), m_graphs.end(), graph) == m_graphs.end())
        m_graphs.push_back(graph);
}

void CEQMan::RemoveGraph(CGraphFrame* graph)
{
    // Removing a frame that was never registered changes nothing.
    m_graphs.erase(std::remove(m_graphs.begin(), m_graphs.end(), graph), m_graphs.end());
}

void CEQMan::ResetStatics()
{
    // s_scaleSource, s_qDisplayMode and the two fine flags are left as they are.
    s_dualDisplay = FALSE;
    s_displayOptions[0] = DISPLAY_AMPLITUDE;
    s_displayOptions[1] = DISPLAY_PHASE;
    s_current = nullptr;
}

// --- undo -------------------------------------------------------------------------------------------

void CEQMan::SetElementGroup(int index, int type, int group, BOOL linked)
{
    // The undo step is recorded before the store changes, so it saves the old link state; record
    // -1 saves every record of the block.
    RecordUndo(index, type, -1, UNDO_LINK, FALSE);
    if (CDataMan* store = GetDataMan())
        store->SetBlockGroup(index, type, group, linked);
}

void CEQMan::RecordUndo(int index, int type, int record, int code, int wholeUnit)
{
    CUndoHistory* step = BeginUndoStep(index, type, 0, wholeUnit);
    // When no step is returned nothing is recorded, and EndUndoStep is not called.
    if (!step)
        return;
    if (record != -1) {
        RecordChange(step, record, code);
    } else if (CDataMan* store = GetDataMan()) {
        // With record -1 the block's records are read from memory 0, searching items 0 to 32 and
        // skipping gaps until count records are saved.
        const int count = store->CountBlockRecords(index, type, 0);
        int recorded = 0;
        for (int item = 0; recorded < count && item <= kMaxItems; ++item) {
            const int found = store->GetBlockRecordIndex(index, type, item, 0);
            if (found < 0)
                continue;
            RecordChange(step, found, code);
            ++recorded;
        }
    }
    EndUndoStep(step);
}

int CEQMan::ChannelOfRecord(int record)
{
    const int input = L::InputEqChannel(record);
    // Input equaliser records map to their input channel; any other record is tried as a filter
    // bank channel. The caller treats a negative result as no channel.
    return input >= 0 ? input : L::FilterBankChannel(record);
}

void CEQMan::RestoreEntry(const CDeviceMan::ChangeEntry& entry)
{
    CDataMan* store = GetDataMan();
    const int record = entry.record;
    switch (entry.code) {
    case UNDO_VALUES:
    case UNDO_BAND:
    case UNDO_WORDS: {
        // A band is written as one run: two words for an input high-pass, three otherwise. A
        // saved record that heads no run holds only its own word.
        const int words = L::IsHpfRecord(record) ? L::kHpfRecords : L::kBandRecords;
        // The run length bounds the write: a band run saved with only two words writes min(3, 2) =
        // 2 words.
        if (entry.runLength > 0) {
            const CParamGroup& g = entry.group;
            store->SetParamWords(record, std::min(words, entry.runLength), g.values[0], g.values[1], g.values[2],
                                 g.values[3], PRF_SEND);
        } else {
            store->SetParamWords(record, 1, entry.head.value, 0, 0, 0, PRF_SEND);
        }
        break;
    }
    case UNDO_MODE: {
        // word1 comes from the group for a run head and from the single saved word otherwise. Bits
        // 0 to 5 give the mode and bits 6 and 7 the second argument: 0x85 gives 5 and 2.
        const DWORD word1 = entry.runLength > 0 ? entry.group.word1 : entry.head.word1;
        store->SetBlockMode(m_block, static_cast<int>(word1 & 0x3F), static_cast<int>((word1 >> 6) & 0x3), -1);
        break;
    }
    default: break;
    }
}

std::vector<CDeviceMan::ChangeEntry> CEQMan::TakeStepEntries(CArchive& saved, CArchive& redo,
                                                             const std::vector<int>& records)
{
    // Each entry is written to the redo archive while the records still hold their current values,
    // before ReplayChanges restores anything.
    std::vector<CDeviceMan::ChangeEntry> entries = CDeviceMan::ReadStepEntries(saved, records);
    for (const CDeviceMan::ChangeEntry& entry : entries)
        WriteChangeRecords(redo, entry.record, entry.code);
    return entries;
}

BOOL CEQMan::ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    CDataMan* store = GetDataMan();
    // Without a store, the replay reports success and changes nothing.
    if (!store)
        return TRUE;
    const std::vector<CDeviceMan::ChangeEntry> entries = TakeStepEntries(saved, redo, records);
    BOOL moved = FALSE;
    int lastType = m_type;
    std::vector<int> channels;
    {
        // Restores and partner copies run while the ReplayGate exists; flushing, the point refresh
        // and the messages come after it ends.
        ReplayGate replaying;
        // Newest change first, so a record saved twice in one step ends at its oldest value.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->code == UNDO_MOVE)
                moved = TRUE;
            RestoreEntry(*it);
            const int channel = ChannelOfRecord(it->record);
            // Only value entries mark a channel for the partner copy, and each channel is listed
            // once.
            if ((it->code == UNDO_VALUES || it->code == UNDO_BAND || it->code == UNDO_WORDS) && channel >= 0 &&
                std::find(channels.begin(), channels.end(), channel) == channels.end())
                channels.push_back(channel);
        }
        // The element type for the final message comes from the newest entry; with no entries it
        // stays the block's own type.
        if (!entries.empty())
            lastType = store->MemoryRecord(-1, entries.back().record).ElementType();
        for (int channel : channels)
            CopyToStereoPartner(channel);
    }
    store->FlushPending();
    // The points read the restored records again.
    for (CCurveSet* curve : m_curveSets.Elements())
        if (curve)
            curve->UpdatePoints();
    // A step that moved a block sends one memory-changed message. Otherwise three messages report
    // the values, the links of this block and the restored block. The last one packs the type into
    // the high 16 bits and the block into the low 16: type 3 with block 5 gives 0x30005.
    if (moved) {
        SendToDocViews(UM_MEMORYCHANGED, 0, 0);
    } else {
        SendToDocViews(UM_VALUESCHANGED, 0, 0);
        SendToDocViews(UM_LINKCHANGED, static_cast<std::uintptr_t>(m_block), 0);
        SendToDocViews(UM_BLOCKRESTORED, UnitIndex(),
                       static_cast<std::intptr_t>((lastType << 16) | (m_block & 0xFFFF)));
    }
    return TRUE;
}

std::uintptr_t CEQMan::UnitIndex() const
{
    const CDataMan* store = GetDataMan();
    if (!store)
        return 0;
    const DWORD number = store->SystemRecord(Layout0853::kSysUnitNumber).value;
    // Unit numbers count from 1, and 0 is clamped, so both unit 1 and unit 0 give index 0.
    return static_cast<std::uintptr_t>(number > 0 ? number - 1 : 0);
}

// --- stereo partner ---------------------------------------------------------------------------------

BOOL CEQMan::IsStereoLinked(int channel) const
{
    const CDataMan* store = GetDataMan();
    // The valid channel range depends on the type: inputs for the input equaliser, outputs
    // otherwise. A channel out of range counts as unlinked.
    if (!store || channel < 0 || channel >= (m_type == ET_INPUT_EQ ? kInputs : kOutputs))
        return FALSE;
    const int record = L::PairLink(m_type == ET_INPUT_EQ, channel);
    // A channel is linked when the top byte of the pair-link word is exactly 1.
    return (store->MemoryRecord(-1, record).value >> 24) == 1;
}

int CEQMan::GetStereoPartner(int channel)
{
    // Flipping the lowest bit pairs channels 0 and 1, 2 and 3, and so on, for channels below the
    // input count only.
    return (channel >= 0 && channel < kInputs) ? (channel ^ 1) : -1;
}

int CEQMan::CopyToStereoPartner(int channel)
{
    CDataMan* store = GetDataMan();
    if (!store || !IsStereoLinked(channel))
        return 0;
    const int partner = GetStereoPartner(channel);
    // Copies count words from one record run to another out of the memory image; the third word is
    // copied only when count exceeds 2, and the fourth is always written as 0.
    const auto copy = [&](int from, int to, int count) {
        const ParamRecord* image = store->GetMemoryImage(-1);
        store->SetParamWords(to, count, image[from].value, image[from + 1].value, count > 2 ? image[from + 2].value : 0,
                             0, PRF_SEND);
    };
    // An input copies its high-pass and both bands to its partner.
    if (m_type == ET_INPUT_EQ) {
        copy(L::Hpf(channel), L::Hpf(partner), L::kHpfRecords);
        copy(L::Peq(channel, 0), L::Peq(partner, 0), L::kBandRecords);
        copy(L::Peq(channel, 1), L::Peq(partner, 1), L::kBandRecords);
    } else if (partner < kOutputs) {
        // Only bands both outputs hold as equaliser bands of the same block: a crossover takes
        // the last bands of its outputs (as many as its edges), and those stay the crossover's.
        const auto equaliserBands = [store](int output) {
            // Subtracts the bands a crossover borrows, clamped so that borrowing more than kBands
            // leaves 0.
            const int borrowed = L::XoverBorrowedBands(store->MemoryRecord(-1, L::XoverHead(output)).value);
            return kBands - std::min(borrowed, kBands);
        };
        // If one output keeps 8 equaliser bands and the other 6, only bands 0 to 5 are copied.
        const int bands = std::min(equaliserBands(channel), equaliserBands(partner));
        for (int band = 0; band < bands; ++band) {
            const int from = L::FilterBand(channel, band);
            const int to = L::FilterBand(partner, band);
            const int fromType = store->MemoryRecord(-1, from).ElementType();
            // A band is copied only when both records carry this block's element type.
            if (fromType == m_type && store->MemoryRecord(-1, to).ElementType() == fromType)
                copy(from, to, L::kBandRecords);
        }
    }
    // The views are told of a group change whenever the channel is linked, even if no band
    // matched; the result is 0 in every case.
    SendToDocViews(UM_GROUPCHANGED, 0, 0);
    return 0;
}

// --- reset and link groups --------------------------------------------------------------------------

BOOL CEQMan::ResetElement(int index, int type)
{
    CDataMan* store = GetDataMan();
    if (!store)
        return FALSE;
    RecordUndo(index, type, -1, UNDO_VALUES, FALSE);
    // For an index outside the type's range nothing is written, but the undo step, the partner
    // copy and the point refresh still run.
    if (type == ET_INPUT_EQ && index >= 0 && index < kInputs) {
        // 60 Hz high-pass, Q index 17, off; the two bands at 630 Hz and 1250 Hz, 0 dB, Q index 80, on.
        store->InitParamRun(L::Hpf(index), L::kHpfRecords, ET_INPUT_EQ, FloatWord(60.0f), 17u << 16, 0, 0, PRF_SEND);
        store->InitParamRun(L::Peq(index, 0), L::kBandRecords, ET_INPUT_EQ, FloatWord(630.0f), 80, 1u << 24, 0, PRF_SEND);
        store->InitParamRun(L::Peq(index, 1), L::kBandRecords, ET_INPUT_EQ, FloatWord(1250.0f), 80, 1u << 24, 0, PRF_SEND);
    } else if (type == ET_OUTPUT_FILTER && index >= 0 && index < kOutputs) {
        for (int band = 0; band < kBands; ++band)
            store->InitParamRun(L::FilterBand(index, band), L::kBandRecords, ET_OUTPUT_FILTER, FloatWord(1000.0f), 0, 0, 0,
                                PRF_SEND);
    }
    // The copy happens only when the channel is stereo-linked.
    CopyToStereoPartner(index);
    store->FlushPending();
    // The points read their records again.
    for (CCurveSet* curve : m_curveSets.Elements())
        if (curve)
            curve->UpdatePoints();
    return TRUE;
}

void CEQMan::RefreshGroup(int group, int)
{
    // Refreshes the coefficients of each point whose record is in the link group; points without a
    // record are skipped, and the second argument is unused.
    for (CCurveSet* curve : m_curveSets.Elements()) {
        if (!curve)
            continue;
        for (int i = 0; i < curve->GetPointCount(); ++i) {
            CGraphPoint* point = curve->GetPoint(i);
            const CDataMan* store = GetDataMan();
            if (point && store && point->GetRecord() >= 0 &&
                store->MemoryRecord(-1, point->GetRecord()).LinkGroup() == group)
                point->UpdateCoefficients(FALSE);
        }
    }
}

// --- print ------------------------------------------------------------------------------------------

void CEQMan::PrintTitle(CPageWriter* writer)
{
    writer->PrintCell(GetTitle(), 24, 2, 15, 2);
    writer->NewLines(2);
}

void CEQMan::PrintHeader(CPageWriter* writer)
{
    // The bands of the memory this manager shows decide whether there is anything to list.
    if (writer->IsSkipDefaults() && CountActivePoints(m_memory) == 0) {
        writer->PrintCell("All Initial Value", 24, 1, 15, 2);
    } else {
        writer->PrintCell(" ", 2, 1, 15, 2);
        writer->PrintCell("Type", 6, 1, 14, 2);
        writer->PrintCell("Freq. (Hz)", 4, 1, 14, 2);
        writer->PrintCell("Gain (dB)", 4, 1, 14, 2);
        writer->PrintCell("Q", 4, 1, 14, 2);
        writer->PrintCell("On/Off", 4, 1, 14, 2);
    }
    writer->NewLines(1);
}

int CEQMan::PrintRows(CPageWriter* writer, int memory)
{
    // Column widths that match the header cells: blank, Type, Freq., Gain, Q and On/Off.
    static const int kWidths[6] = {2, 6, 4, 4, 4, 4};
    const int count = GetPointCount();
    for (int i = 0; i < count; ++i) {
        CGraphPoint* point = GetPointAt(i);
        // With skip-defaults on, points that are inactive in that memory are left out. Each
        // printed row passes the point's position in the set, not a row count.
        if (!point || (writer->IsSkipDefaults() && !point->IsActive(memory)))
            continue;
        point->PrintRow(writer, i, kWidths, memory);
    }
    // Returns the point count, not the number of rows printed.
    return count;
}
