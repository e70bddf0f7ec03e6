/*
 * Implements one unit type on top of CDeviceMan. It fills the parameter store with a layout that
 * depends on the modules fitted in the input slots, names channels and memories, and streams
 * per-output response data after the base's records. Block managers are filed in lists keyed by
 * kind, channel and memory. Those of the edit data (memory 0) also sit in the base's owning list,
 * while those of stored memories are owned and deleted here. The Write helpers save an undo entry
 * before the store changes, and the flush helpers push the store's pending data out.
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

CDev0853::CDev0853() = default;

// Edit-data managers are also in the base's owning list, which deletes them; deleting them
// here too would free each of them twice. Only the stored memories' managers are ours alone.
CDev0853::~CDev0853()
{
    for (auto& [key, list] : m_managerLists) {
        // Element 2 of the key is the memory, which GetList stores as 0 for the edit data.
        if (std::get<2>(key) > 0)
            for (CWndMan* manager : list)
                delete manager;
        list.clear();
    }
}

// ---- layout, names, file

void CDev0853::InitParameterLayout()
{
    // Each input slot's module code goes to DefaultMemoryLayout, so the records created depend on
    // which modules are fitted.
    int codes[L::kInputSlots];
    for (int s = 0; s < L::kInputSlots; ++s)
        codes[s] = GetSlotModule(s);
    CDataMan& store = Store();
    for (const L::Entry& e : L::DefaultMemoryLayout(codes)) {
        // A single-value entry uses InitParam; a run passes its first four values, and all records
        // are flagged for sending.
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
    for (int i = 0; i < GetInputCount(); ++i) {
        // Names are 1-based for display: channel 0 becomes "In 1", and output 0 becomes "Out 1".
        std::snprintf(name, sizeof name, "In %d", i + 1);
        SetNameString(L::SysInputName(i), name);
    }
    for (int j = 0; j < GetOutputCount(); ++j) {
        std::snprintf(name, sizeof name, "Out %d", j + 1);
        SetNameString(L::SysOutputName(j), name);
    }
    // Always sixteen memory names, whatever the channel counts.
    for (int m = 0; m < 16; ++m) {
        std::snprintf(name, sizeof name, "Memory %d", m + 1);
        SetNameString(L::SysMemoryName(m), name);
    }
}

void CDev0853::CopyCommSettings(int connectMode, int portIndex, int speedIndex, int timeoutSeconds)
{
    // Stored as given, with no range check; negative arguments wrap to large DWORDs.
    SysRec(L::kSysConnectMode).value = static_cast<DWORD>(connectMode);
    SysRec(L::kSysPortIndex).value = static_cast<DWORD>(portIndex);
    SysRec(L::kSysSpeedIndex).value = static_cast<DWORD>(speedIndex);
    SysRec(L::kSysAnswerTimeout).value = static_cast<DWORD>(timeoutSeconds);
}

int CDev0853::GetInputCount() const
{
    // The I/O configuration word holds the input count in bits 24-27 and the output count in bits
    // 20-23. Example: 0x08400000 gives 8 inputs and 4 outputs; counts over the maximum are
    // clamped.
    const int count = static_cast<int>((SysValue(L::kSysIoConfig) >> 24) & 0xF);
    return count < L::kMaxInputs ? count : L::kMaxInputs;
}

int CDev0853::GetOutputCount() const
{
    const int count = static_cast<int>((SysValue(L::kSysIoConfig) >> 20) & 0xF);
    return count < L::kMaxOutputs ? count : L::kMaxOutputs;
}

// After the store's records: per output the measured-response file, its amplitude and its
// receive-delay calibration. Any failure of the stream is reported as a damaged file.
void CDev0853::Serialize(CArchive& ar)
{
    try {
        CDeviceMan::Serialize(ar);
        // Read again without the clamp, so that a loaded file with counts beyond the limits is
        // rejected rather than quietly cut down.
        const int rawOutputs = static_cast<int>((SysValue(L::kSysIoConfig) >> 20) & 0xF);
        const int rawInputs = static_cast<int>((SysValue(L::kSysIoConfig) >> 24) & 0xF);
        if (ar.IsLoading() && (rawOutputs > L::kMaxOutputs || rawInputs > L::kMaxInputs))
            throw CArchiveException(CArchiveException::badIndex, "channel count out of range");
        // Storing and loading both loop over the same clamped count, so the three values per
        // output are read back in the order they were written.
        for (int j = 0; j < GetOutputCount(); ++j) {
            if (ar.IsStoring()) {
                ar << m_responseFile[j] << m_responseAmplitude[j] << m_responseDelay[j];
            } else {
                ar >> m_responseFile[j] >> m_responseAmplitude[j] >> m_responseDelay[j];
            }
        }
    } catch (const CArchiveException& e) {
        // A store failure passes on unchanged; on load every archive error becomes badIndex and
        // keeps its detail, which the document reports as a damaged file.
        if (ar.IsStoring())
            throw;
        throw CArchiveException(CArchiveException::badIndex, e.m_detail);
    }
}

void CDev0853::SerializeUnitData(CArchive& ar, DWORD version)
{
    try {
        // The same error mapping as Serialize, for the unit's second block of data.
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
    // Undo steps are kept per document, so this simply forwards the request.
    return BeginDocumentUndoStep(index, type, kind, wholeUnit);
}

BOOL CDev0853::GetGroupRange(int group, int* min, int* max)
{
    // Fails when the group has no record or the record is not marked PRA_LINKED.
    const int record = Store().FindGroupRecord(group, -1);
    if (record < 0 || !(MemRec(record).attr & PRA_LINKED))
        return FALSE;
    const int type = MemRec(record).ElementType();
    // Only faders, delays and the delay-to-group-range type band carry a range; other linked types
    // report FALSE.
    const bool ranged = type == ET_INPUT_FADER || type == ET_OUTPUT_FADER || type == ET_DELAY
        || (type >= ET_OUTPUT_DELAY_FIRST && type <= ET_GROUP_RANGE_LAST);
    if (!ranged)
        return FALSE;
    // Each manager of the group's type may write min and max; a later one overwrites an earlier.
    // The result is TRUE even if none writes.
    for (CWndMan* manager : GetManagerList(-1, type))
        manager->GetGroupRange(group, min, max);
    return TRUE;
}

void CDev0853::SetGroupRange(int group, int min, int max)
{
    // Unlike GetGroupRange, setting does not check the linked flag or the type.
    const int record = Store().FindGroupRecord(group, -1);
    if (record < 0)
        return;
    for (CWndMan* manager : GetManagerList(-1, MemRec(record).ElementType()))
        manager->SetGroupRange(group, min, max);
}

// ---- manager lists

CWndManList& CDev0853::GetList(ManagerListKind kind, int channel, int memory)
{
    // A memory of 0 or below collapses to 0, so -1 and 0 share the edit data's lists. operator[]
    // creates an empty list the first time a key is used.
    return m_managerLists[ListKey{kind, channel, memory > 0 ? memory : 0}];
}

CWndManList& CDev0853::GetManagerList(int index, int type)
{
    // Input EQ, output filter and module lists are per channel; the other listed types share one
    // list at channel 0.
    switch (type) {
    case ET_TRIM: return GetList(MLK_TRIM, 0, 0);
    case ET_INPUT_EQ: return GetList(MLK_INPUT_EQ, index, 0);
    case ET_INPUT_COMP: return GetList(MLK_INPUT_COMP, 0, 0);
    case ET_GATE: return GetList(MLK_GATE, 0, 0);
    case ET_INPUT_FADER: return GetList(MLK_INPUT_FADER, 0, 0);
    case ET_OUTPUT_FADER: return GetList(MLK_OUTPUT_FADER, 0, 0);
    case ET_OUTPUT_FILTER: return GetList(MLK_OUTPUT_FILTER, index, 0);
    case ET_OUTPUT_COMP: return GetList(MLK_OUTPUT_COMP, 0, 0);
    case ET_ECHO: return GetList(MLK_ECHO, 0, 0);
    case ET_FBS: return GetList(MLK_FBS, 0, 0);
    case ET_MODULE: return GetList(MLK_MODULE, index, 0);
    default: break;
    }
    // All output delay types share one list. Each crossover type gets its own channel, counted
    // from ET_XOVER_FIRST, and any other type falls to the matrix list.
    if (IsOutputDelayType(type))
        return GetList(MLK_DELAY, 0, 0);
    if (IsXoverType(type))
        return GetList(MLK_XOVER, type - ET_XOVER_FIRST, 0);
    return GetList(MLK_MATRIX, 0, 0);
}

void CDev0853::AdoptManager(ManagerListKind kind, int channel, int memory, CWndMan* manager)
{
    GetList(kind, channel, memory).push_back(manager);
    // Edit-data managers also go into the base's owning list, which deletes them. Stored-memory
    // managers live only in this list, so the destructor or DestroyManagerList must delete them.
    if (memory <= 0)
        GetManagers().AddTail(manager);
}

void CDev0853::DestroyManagerList(ManagerListKind kind, int channel, int memory)
{
    CWndManList& list = GetList(kind, channel, memory);
    // Swapped out first, so the list is already empty while its managers are removed or deleted.
    CWndManList doomed;
    doomed.swap(list);
    for (CWndMan* manager : doomed) {
        // Edit-data managers are handed to RemoveManager, because the base's list owns them;
        // stored-memory managers are deleted here.
        if (memory <= 0)
            RemoveManager(manager);
        else
            delete manager;
    }
}

void CDev0853::ResetManagers(int memory)
{
    const int key = memory > 0 ? memory : 0;
    // Empties every list of the given memory; with several channels or kinds, several lists match.
    for (auto& [k, list] : m_managerLists) {
        if (std::get<2>(k) != key)
            continue;
        if (key > 0) {
            for (CWndMan* manager : list)
                delete manager;
        }
        list.clear(); // the edit data's managers go with the owning list below
    }
    // Only the edit data's reset reaches the base, which disposes of the managers that the cleared
    // lists pointed at.
    if (key == 0)
        CDeviceMan::ResetManagers(memory);
}

// ---- store and document access

const ParamRecord& CDev0853::MemRec(int index, int memory) const
{
    // The store takes the memory first and the index second.
    return Store().MemoryRecord(memory, index);
}

ParamRecord& CDev0853::SysRec(int index) { return Store().SystemRecord(index); }
const ParamRecord& CDev0853::SysRec(int index) const { return Store().SystemRecord(index); }
int CDev0853::ShownMemory() const { return Store().GetShownMemory(); }

bool CDev0853::IsDocConnected() const
{
    const IUnitDocument* document = GetDocument();
    return document && document->IsConnected();
}

bool CDev0853::IsBlockedOffline() const
{
    // A document that is connected while the unit is not on line (state 0 or -3) blocks sending.
    return IsDocConnected() && !IsOnline();
}

int CDev0853::DocShownMemory() const
{
    return ShownMemory();
}

void CDev0853::NotifyViews(unsigned msg, long wParam, long lParam)
{
    // The long arguments are widened to pointer-sized values for the view message.
    SendToViews(msg, static_cast<std::uintptr_t>(wParam), static_cast<std::intptr_t>(lParam));
}

// ---- recorded writes

void CDev0853::RecordWhole(int index, int record)
{
    // No manager and type -1 are given; the final TRUE is passed where a manager's own RecordUndo
    // passes FALSE.
    RecordUndo(nullptr, index, -1, record, 0, TRUE);
}

void CDev0853::WriteRecorded(int index, int record, DWORD value)
{
    // The undo entry is taken before SetParam, so it holds the old value.
    RecordWhole(index, record);
    Store().SetParam(record, value, PRF_SEND, FALSE);
}

void CDev0853::WriteWordsRecorded(int index, int record, int count, const DWORD* values)
{
    // One word goes through the single-value path.
    if (count == 1) {
        WriteRecorded(index, record, values[0]);
        return;
    }
    RecordWhole(index, record);
    // At most four words are copied and the rest are zero. A count above four is cut to four;
    // count 2 with {5, 6} writes 5, 6, 0, 0.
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
    // Only one flush pass; FlushAllPending repeats until nothing is left.
    Store().FlushPending();
}

void CDev0853::FlushAllPending(int scope)
{
    CDataMan& store = Store();
    // Stops when a pass sends nothing or when no bytes are pending in scope; kMaxFlushPasses ends
    // a loop that keeps sending without draining the queue.
    for (int pass = 0; pass < kMaxFlushPasses; ++pass)
        if (!store.FlushPending() || store.CountPendingBytes(scope, TRUE) <= 0)
            break;
}
