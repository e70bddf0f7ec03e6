/*
 * Implements the Q-530 unit's parameter layout, default names and new-unit state, the per-output
 * response calibration kept in its file, the undo bracket and fader-group range forwarding, and
 * the recorded writes used by whole-unit operations. Every record read goes through MemRec and
 * SysRec, thin wrappers over the data manager. A recorded write saves the record for undo through
 * RecordWhole, then sets it with PRF_SEND so it waits to be sent; WriteFlushed and FlushAllPending
 * push that pending data out. A new unit is InitDefaultUnit followed by FinishNewUnit, which
 * clears the send flags the setters left behind.
 */
#include "CDev0853.h"
#include "CArchive.h"
#include "CUndoHistory.h"
#include "CWndMan.h"

#include <cstdio>

IMPLEMENT_SERIAL(CDev0853, CDeviceMan, 0)

namespace {

using L = Layout0853;

// Bounds a send loop that keeps reporting progress without emptying the queue.
constexpr int kMaxFlushPasses = 4096;

} // namespace


// ---- layout, names, file

void CDev0853::InitParameterLayout()
{
    // The default layout is built from the current module code of each input slot, so the slot
    // modules must be set before this runs.
    int codes[L::kInputSlots];
    for (int s = 0; s < L::kInputSlots; ++s)
        codes[s] = GetSlotModule(s);
    CDataMan& store = Store();
    for (const L::Entry& e : L::DefaultMemoryLayout(codes)) {
        // A single-record entry gets one value; a longer entry initialises count consecutive
        // records from up to four values.
        if (e.count == 1)
            store.InitParam(e.index, e.type, e.values[0], PRF_SEND);
        else
            store.InitParamRun(e.index, e.count, e.type, e.values[0], e.values[1], e.values[2],
                               e.values[3], PRF_SEND);
    }
}

void CDev0853::InitNames()
{
    char name[24];
    // Only the clamped channel counts are named; names past the count keep their old text.
    for (int i = 0; i < GetInputCount(); ++i) {
        std::snprintf(name, sizeof name, "In %d", i + 1);
        SetNameString(L::SysInputName(i), name);
    }
    for (int j = 0; j < GetOutputCount(); ++j) {
        std::snprintf(name, sizeof name, "Out %d", j + 1);
        SetNameString(L::SysOutputName(j), name);
    }
    // Memory index m gets the text from NewMemoryName, so index 0 becomes "Memory 1".
    for (int m = 0; m < L::kMemories; ++m)
        SetNameString(L::SysMemoryName(m), NewMemoryName(m));
}

std::string CDev0853::NewMemoryName(int memory)
{
    return "Memory " + std::to_string(memory + 1);
}

void CDev0853::InitAsNewUnit(DWORD stamp)
{
    InitDefaultUnit();
    FinishNewUnit(stamp);
}

void CDev0853::CopyCommSettings(int connectMode, int portIndex, int speedIndex, int timeoutSeconds)
{
    // Each value is stored as a raw DWORD with no range check; a negative int such as -1 becomes
    // 0xFFFFFFFF.
    SysRec(L::kSysConnectMode).value = static_cast<DWORD>(connectMode);
    SysRec(L::kSysPortIndex).value = static_cast<DWORD>(portIndex);
    SysRec(L::kSysSpeedIndex).value = static_cast<DWORD>(speedIndex);
    SysRec(L::kSysAnswerTimeout).value = static_cast<DWORD>(timeoutSeconds);
}

void CDev0853::InitDefaultUnit()
{
    SetNameString(L::kSysUnitName, std::string());
    // Channel counts and slot modules must be set before InitParameterLayout, which reads the slot
    // modules.
    SetChannelCounts(L::kMaxInputs, L::kMaxOutputs);
    const int noModules[9] = {};
    SetSlotModules(noModules);
    InitParameterLayout();
    const int none[L::kMaxOutputs] = {};
    const std::string noTemplates[L::kMaxOutputs];
    // All-zero sizes and flags with empty template paths give a combination with no crossover
    // groups.
    ApplyXoverCombination(none, none, none, none, none, noTemplates);
}

void CDev0853::FinishNewUnit(DWORD stamp)
{
    InitNames();
    CDataMan& store = GetDataMan();
    store.SystemRecord(L::kSysUnitNumber).value = 1;
    // (a copy, not a store: the current memory stays as it is and nothing waits to be sent).
    store.StoreAllMemories(stamp);
    // Building the unit wrote every record through the setters; none of it is an edit that
    // waits for the unit.
    store.ClearSystemFlags(PRF_SEND);
    // The memory images made by StoreAllMemories carry send flags too, so each image is cleared as
    // well as the system records.
    for (int memory = 0; memory < CDataMan::kMemoryImages; ++memory)
        store.ClearMemoryFlags(memory, PRF_SEND);
    // Assigned directly on the record after the flags were cleared, so Memory 1 becomes current
    // without anything being marked to send.
    store.SystemRecord(CDataMan::kSysCurrentMemory).value = 1;
}

int CDev0853::GetInputCount() const
{
    // The input count sits in bits 24-27 of the I/O config word; a nibble of 15 is clamped to
    // kMaxInputs.
    const int count = static_cast<int>((SysValue(L::kSysIoConfig) >> 24) & 0xF);
    return count < L::kMaxInputs ? count : L::kMaxInputs;
}

int CDev0853::GetOutputCount() const
{
    // The output count is bits 20-23, clamped the same way.
    const int count = static_cast<int>((SysValue(L::kSysIoConfig) >> 20) & 0xF);
    return count < L::kMaxOutputs ? count : L::kMaxOutputs;
}

// After the store's records: per output the measured-response file, its amplitude and its
// receive-delay calibration. Any failure of the stream is reported as a damaged file.
void CDev0853::Serialize(CArchive& ar)
{
    try {
        CDeviceMan::Serialize(ar);
        // The raw nibbles are read after the base class loaded the store, so a loaded file
        // claiming more channels than the arrays hold is rejected instead of silently clamped.
        const int rawOutputs = static_cast<int>((SysValue(L::kSysIoConfig) >> 20) & 0xF);
        const int rawInputs = static_cast<int>((SysValue(L::kSysIoConfig) >> 24) & 0xF);
        if (ar.IsLoading() && (rawOutputs > L::kMaxOutputs || rawInputs > L::kMaxInputs))
            throw CArchiveException(CArchiveException::badIndex, "channel count out of range");
        // Storing and loading walk the same clamped output count, so the triples line up with what
        // was written.
        for (int j = 0; j < GetOutputCount(); ++j) {
            if (ar.IsStoring()) {
                ar << m_responseFile[j] << m_responseAmplitude[j] << m_responseDelay[j];
            } else {
                ar >> m_responseFile[j] >> m_responseAmplitude[j] >> m_responseDelay[j];
            }
        }
    } catch (const CArchiveException& e) {
        // A failure while storing propagates unchanged; any failure while loading becomes badIndex
        // with the original detail text.
        if (ar.IsStoring())
            throw;
        throw CArchiveException(CArchiveException::badIndex, e.m_detail);
    }
}

void CDev0853::SerializeUnitData(CArchive& ar, DWORD version)
{
    try {
        CDeviceMan::SerializeUnitData(ar, version);
    } catch (const CArchiveException& e) {
        if (ar.IsStoring())
            throw;
        throw CArchiveException(CArchiveException::badIndex, e.m_detail);
    }
}

// ---- undo bracket and group ranges

CUndoHistory* CDev0853::BeginUndoStep(int index, int type, int kind, BOOL wholeUnit)
{
    return BeginDocumentUndoStep(index, type, kind, wholeUnit);
}

BOOL CDev0853::GetGroupRange(int group, int* min, int* max)
{
    // A negative result means no record belongs to the group.
    const int record = Store().FindGroupRecord(group, -1);
    // Only linked groups of fader or delay element types report a range; everything else returns
    // FALSE without touching min and max.
    if (record < 0 || !(MemRec(record).attr & PRA_LINKED))
        return FALSE;
    const int type = MemRec(record).ElementType();
    const bool ranged = type == ET_INPUT_FADER || type == ET_OUTPUT_FADER || type == ET_DELAY
        || (type >= ET_OUTPUT_DELAY_FIRST && type <= ET_GROUP_RANGE_LAST);
    if (!ranged)
        return FALSE;
    // Each edit-data manager of that element type gets the same min and max pointers in turn.
    for (CWndMan* manager : GetManagerList(-1, type))
        manager->GetGroupRange(group, min, max);
    return TRUE;
}

void CDev0853::SetGroupRange(int group, int min, int max)
{
    const int record = Store().FindGroupRecord(group, -1);
    // Unlike GetGroupRange, no link or type check is made; any group with a record is forwarded.
    if (record < 0)
        return;
    for (CWndMan* manager : GetManagerList(-1, MemRec(record).ElementType()))
        manager->SetGroupRange(group, min, max);
}

// ---- store and document access

const ParamRecord& CDev0853::MemRec(int index, int memory) const
{
    return Store().MemoryRecord(memory, index);
}

ParamRecord& CDev0853::SysRec(int index) { return Store().SystemRecord(index); }
const ParamRecord& CDev0853::SysRec(int index) const { return Store().SystemRecord(index); }
int CDev0853::ShownMemory() const { return Store().GetShownMemory(); }

bool CDev0853::IsDocConnected() const
{
    const IUnitDocument* document = GetDocument();
    // With no document the unit counts as not connected.
    return document && document->IsConnected();
}

bool CDev0853::IsBlockedOffline() const
{
    return IsDocConnected() && !IsOnline();
}

int CDev0853::DocShownMemory() const
{
    return ShownMemory();
}

void CDev0853::NotifyViews(unsigned msg, long wParam, long lParam)
{
    SendToViews(msg, static_cast<std::uintptr_t>(wParam), static_cast<std::intptr_t>(lParam));
}

// ---- recorded writes

void CDev0853::RecordWhole(int index, int record)
{
    // Runs before every recorded write so the old value is saved for undo before it changes.
    RecordUndo(nullptr, index, -1, record, 0, TRUE);
}

void CDev0853::WriteRecorded(int index, int record, DWORD value)
{
    RecordWhole(index, record);
    Store().SetParam(record, value, PRF_SEND, FALSE);
}

void CDev0853::WriteWordsRecorded(int index, int record, int count, const DWORD* values)
{
    // A single word takes the plain one-value path.
    if (count == 1) {
        WriteRecorded(index, record, values[0]);
        return;
    }
    RecordWhole(index, record);
    // Only the first four words are used, and missing ones are zero: count 2 with {a, b} sends {a,
    // b, 0, 0}.
    DWORD v[4] = {0, 0, 0, 0};
    for (int n = 0; n < count && n < 4; ++n)
        v[n] = values[n];
    Store().SetParamWords(record, count, v[0], v[1], v[2], v[3], PRF_SEND);
}

// Fader-group bookkeeping is sent at once; it is saved for undo as well, so undoing a link
// brings back every group it touched.
void CDev0853::WriteFlushed(int record, DWORD value)
{
    WriteRecorded(-1, record, value);
    // Index -1 ties the step to no element; the flush sends the change at once instead of leaving
    // it pending.
    Store().FlushPending();
}

void CDev0853::FlushAllPending(int scope)
{
    CDataMan& store = Store();
    // Stops when a flush makes no progress or nothing is left pending for scope; kMaxFlushPasses
    // bounds a queue that never empties.
    for (int pass = 0; pass < kMaxFlushPasses; ++pass)
        if (!store.FlushPending() || store.CountPendingBytes(scope, TRUE) <= 0)
            break;
}
