// The unit's side of the undo history: the change-record stream and the undo bracket.
#include "CDeviceMan.h"
#include "CUndoHistory.h"
#include "CWndMan.h"
#include "ParamRecordArchive.h"
#include "UndoGates.h"
#include "UserMessages.h"

namespace {

constexpr int kLastMemoryRecord = CDataMan::kMemoryRecords - 1;

bool IsMemoryRecord(int record)
{
    return record >= 0 && record <= kLastMemoryRecord;
}

// Sets g_bReplaying for the write-back and clears it however the write-back ends.
class ReplayingScope
{
public:
    ReplayingScope() { g_bReplaying = TRUE; }
    ~ReplayingScope() { g_bReplaying = FALSE; }
    ReplayingScope(const ReplayingScope&) = delete;
    ReplayingScope& operator=(const ReplayingScope&) = delete;
};

// Reads the start of the next entry; false at the clean end of the stream.
bool ReadEntryStart(CArchive& ar, int* record)
{
    BYTE bytes[4];
    const std::size_t n = ar.Read(bytes, sizeof bytes);
    if (n == 0)
        return false;
    if (n != sizeof bytes)
        throw CArchiveException(CArchiveException::endOfFile, "change record cut short");
    *record = static_cast<int>(static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8
                               | static_cast<DWORD>(bytes[2]) << 16 | static_cast<DWORD>(bytes[3]) << 24);
    return true;
}

} // namespace

int CDeviceMan::UndoKindOfCode(int code)
{
    if (code == 46 || code < 0)
        return 1;
    if (code == 47)
        return 2;
    return 0;
}

void CDeviceMan::WriteChangeRecords(CArchive& ar, int record, int code)
{
    if (!ar.IsStoring())
        return;
    ar << record << code;
    if (!IsMemoryRecord(record)) {
        WriteParamRecord(ar, ParamRecord{});
        return;
    }
    const ParamRecord& head = m_store.MemoryRecord(-1, record);
    WriteParamRecord(ar, head);
    if (!(head.flags & PRF_RUNHEAD))
        return;
    // The continuations and the closing record; past the last record a zero record closes.
    for (int i = record + 1;; ++i) {
        const ParamRecord next = i <= kLastMemoryRecord ? m_store.MemoryRecord(-1, i) : ParamRecord{};
        WriteParamRecord(ar, next);
        if (!(next.flags & PRF_RUNCONT))
            break;
    }
}

// Reads the rest of an entry whose record index is already known. A run fills group (at most
// four values; a longer run is damaged and its extra records are passed over) and returns
// its length; a single record returns 0.
int CDeviceMan::ReadChangeEntry(CArchive& ar, int* code, ParamRecord* head, CParamGroup* group)
{
    ar >> *code;
    *head = ReadParamRecord(ar);
    if (!(head->flags & PRF_RUNHEAD))
        return 0;
    group->values[0] = head->value;
    group->word1 = head->word1;
    group->word2 = head->word2;
    group->attr = head->attr;
    group->flags = head->flags;
    int length = 1;
    for (;;) {
        const ParamRecord next = ReadParamRecord(ar);
        if (!(next.flags & PRF_RUNCONT))
            break;
        if (length < CParamGroup::kMaxValues)
            group->values[length++] = next.value;
    }
    return length;
}

void CDeviceMan::ReadChangeRecord(CArchive& ar, int* record, int* code, ParamRecord* out)
{
    if (!ar.IsLoading())
        return;
    CParamGroup ignored;
    ar >> *record;
    ReadChangeEntry(ar, code, out, &ignored);
}

void CDeviceMan::ReadChangeValues(CArchive& ar, int* record, int* code, CParamGroup* group)
{
    if (!ar.IsLoading())
        return;
    ParamRecord head;
    ar >> *record;
    if (ReadChangeEntry(ar, code, &head, group) == 0) {
        group->values[0] = head.value;
        group->word1 = head.word1;
        group->word2 = head.word2;
        group->attr = head.attr;
        group->flags = head.flags;
    }
}

int CDeviceMan::ReadChangeRecords(CArchive& ar, int* record, int* code, ParamRecord* out, CParamGroup* group)
{
    if (!ar.IsLoading())
        return 0;
    ar >> *record;
    return ReadChangeEntry(ar, code, out, group);
}

std::vector<CDeviceMan::ChangeEntry> CDeviceMan::ReadStepEntries(CArchive& saved, const std::vector<int>& records)
{
    std::vector<ChangeEntry> all;
    ChangeEntry entry;
    while (ReadEntryStart(saved, &entry.record)) {
        entry.runLength = ReadChangeEntry(saved, &entry.code, &entry.head, &entry.group);
        if (IsMemoryRecord(entry.record))
            all.push_back(entry);
        entry = ChangeEntry{};
    }
    // Match the listed records in order; an entry that names no listed record (a change
    // recorded without a record) must not shift the ones after it.
    std::vector<ChangeEntry> matched;
    std::size_t next = 0;
    for (int record : records) {
        std::size_t i = next;
        while (i < all.size() && all[i].record != record)
            ++i;
        if (i == all.size())
            continue;
        matched.push_back(all[i]);
        next = i + 1;
    }
    return matched;
}

void CDeviceMan::RestoreChangeEntry(const ChangeEntry& entry)
{
    const int a = entry.record;
    if (entry.runLength > 0) {
        const CParamGroup& g = entry.group;
        m_store.SetParamAttr(a, g.attr);
        m_store.SetParamWord1And2(a, g.word1, g.word2);
        m_store.SetParamWords(a, entry.runLength, g.values[0], g.values[1], g.values[2], g.values[3], PRF_SEND);
    } else {
        m_store.SetParamAttr(a, entry.head.attr);
        m_store.SetParamWord1And2(a, entry.head.word1, entry.head.word2);
        m_store.SetParam(a, entry.head.value, PRF_SEND, FALSE);
    }
}

int CDeviceMan::ReplayUndoRecords(CArchive& saved, CArchive& redo, const std::vector<int>& records)
{
    const std::vector<ChangeEntry> entries = ReadStepEntries(saved, records);
    // The opposite step records what every record holds now, before anything is written.
    for (const ChangeEntry& entry : entries)
        WriteChangeRecords(redo, entry.record, entry.code);
    {
        // Newest change first: a record changed twice in one step ends at its oldest value.
        ReplayingScope replaying;
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            RestoreChangeEntry(*it);
    }
    m_store.FlushUntilEmpty(SCOPE_MEMORY);
    SendToViews(UM_MEMORYCHANGED, 0, 0);
    return 1;
}

CUndoHistory* CDeviceMan::BeginUndoStep(int, int, int, BOOL)
{
    return nullptr;
}

CUndoHistory* CDeviceMan::BeginDocumentUndoStep(int index, int type, int kind, BOOL wholeUnit)
{
    if (!g_bRecordUndo || m_document == nullptr)
        return nullptr;
    CUndoHistory* undo = m_document->GetUndoHistory();
    if (undo == nullptr)
        return nullptr;
    if (CUndoStep* step = undo->BeginStep(0, this, index, type, kind)) {
        step->SetWholeUnit(wholeUnit);
        if (CUndoHistory* redo = m_document->GetRedoHistory())
            redo->RemoveAll();
    }
    return undo;
}

void CDeviceMan::EndUndoStep(CUndoHistory* history)
{
    if (history)
        history->EndStep();
}

void CDeviceMan::RecordChange(CWndMan* manager, CUndoHistory* history, int record, int code)
{
    if (!g_bRecordUndo || history == nullptr || !history->IsOpen())
        return;
    // A change without a record leaves nothing to restore; an entry for it would only
    // misalign the replay of the changes after it.
    if (!IsMemoryRecord(record))
        return;
    CUndoStep* step = history->GetNewestStep();
    if (step == nullptr || step->GetArchive() == nullptr)
        return;
    if (history->GetMode() == 0)
        step->AppendIndex(record);
    if (manager)
        manager->WriteChangeRecords(*step->GetArchive(), record, code);
    else
        WriteChangeRecords(*step->GetArchive(), record, code);
}

void CDeviceMan::RecordUndo(CWndMan* manager, int index, int type, int record, int code, BOOL wholeUnit)
{
    CUndoHistory* history = BeginUndoStep(index, type, UndoKindOfCode(code), wholeUnit);
    if (history == nullptr)
        return;
    RecordChange(manager, history, record, code);
    history->EndStep();
}
