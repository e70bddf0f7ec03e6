// Copy and paste of one block ("Sylvane2k Elements") and of a whole unit ("Sylvane2k Decive").
// Pasted data is checked or read in full before anything of the unit changes.
#include "CDev0853.h"
#include "CArchive.h"
#include "CMemFile.h"
#include "CUndoHistory.h"
#include "CWndMan.h"
#include "IUnitDocument.h"
#include "IClipboard.h"
#include "ParamRecordArchive.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using L = Layout0853;

constexpr std::size_t kRecordBytes = 16;
constexpr int kMaxXoverWays = 4;
constexpr std::size_t kXoverBandRowBytes = 28;

// The records of the unit data that the document file keeps in its second section follow
// the unit's own stream under this tag; a stream without it (older program) ends before.
constexpr char kExtensionTag[8] = {'Q', '5', '3', '0', 'U', 'E', 'x', 't'};

class PastingWholeUnit
{
public:
    PastingWholeUnit() { CDeviceMan::SetPastingWholeUnit(TRUE); }
    ~PastingWholeUnit() { CDeviceMan::SetPastingWholeUnit(FALSE); }
    PastingWholeUnit(const PastingWholeUnit&) = delete;
    PastingWholeUnit& operator=(const PastingWholeUnit&) = delete;
};

void Skip(CArchive& ar, std::size_t count)
{
    std::vector<BYTE> bytes(count);
    ar.ReadExact(bytes.data(), count);
}

bool IsZeroRecord(const BYTE* bytes)
{
    return std::all_of(bytes, bytes + kRecordBytes, [](BYTE b) { return b == 0; });
}

// Walks a block clipboard archive to its end as its writer lays it out: the record count,
// at least that many items (a head and its continuation records each), the zero record and
// the closing record. Throws when it is cut short, its counts are impossible or its type is no
// block type: whatever a manager reads later is then known to be there.
void WalkBlockArchive(CArchive& ar)
{
    int type = 0;
    ar >> type;
    if (type >= ET_XOVER_FIRST && type <= ET_XOVER_RANGE_LAST) {
        const int ways = static_cast<int>(ar.ReadBoundedDword(0, kMaxXoverWays, "crossover block size"));
        Skip(ar, ways * (3 * kRecordBytes + 2 * kXoverBandRowBytes));
        return;
    }
    if (type >= ET_TRIM && type <= ET_XOVER_FILTER_LAST) {
        const DWORD count = ar.ReadBoundedDword(0, CDataMan::kMemoryRecords, "block record count");
        if (type == ET_MATRIX)
            Skip(ar, 8);
        BYTE record[kRecordBytes];
        ar.ReadExact(record, sizeof record);
        for (DWORD item = 0; item < count; ++item) {
            if (IsZeroRecord(record) || (record[13] & PRF_RUNCONT))
                throw CArchiveException(CArchiveException::badIndex, "block with fewer records than its count");
            // The head, then its continuation records.
            do
                ar.ReadExact(record, sizeof record);
            while (record[13] & PRF_RUNCONT);
        }
        // Records beyond the count (bands a crossover borrows) are not read by the managers.
        for (int n = 0; !IsZeroRecord(record); ++n) {
            if (n > CDataMan::kMemoryRecords)
                throw CArchiveException(CArchiveException::badIndex, "block without its end record");
            ar.ReadExact(record, sizeof record);
        }
        Skip(ar, kRecordBytes); // the closing record
        return;
    }
    if (type >= ET_OUTPUT_DELAY_FIRST && type <= ET_GROUP_RANGE_LAST) {
        ar.ReadBoundedDword(1, 1, "single block record count");
        Skip(ar, kRecordBytes);
        return;
    }
    throw CArchiveException(CArchiveException::badIndex, "no block type");
}

bool IsWholeBlockArchive(const std::vector<BYTE>& bytes)
{
    try {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        WalkBlockArchive(ar);
        return true;
    } catch (const CException&) {
        return false;
    }
}

void Offer(const char* format, std::vector<BYTE> bytes, BOOL drag, const RECT* dragStart)
{
    IClipboard* clipboard = GetClipboard();
    if (clipboard == nullptr)
        return;
    if (drag)
        clipboard->DragCopy(format, std::move(bytes), dragStart);
    else
        clipboard->SetData(format, std::move(bytes));
}

const IClipboardData* Source(const IClipboardData* data)
{
    return data ? data : GetClipboard();
}

} // namespace

// ---- one block

int CDev0853::CopyElement(int index, int type, const RECT* dragStart, BOOL drag)
{
    try {
        CMemFile file;
        CArchive ar(file, CArchive::store, GetDocument());
        Store().WriteBlock(index, type, ar);
        ar.Flush();
        Offer(kElementDataFormat, file.Detach(), drag, dragStart);
    } catch (const CException&) {
        // Nothing reaches the clipboard.
    }
    return 1;
}

BOOL CDev0853::PasteElementData(int index, int type, int kind, const IClipboardData* data)
{
    DocumentWaitCursor wait(GetDocument());
    const IClipboardData* source = Source(data);
    std::vector<BYTE> bytes;
    if (source == nullptr || !source->GetData(kElementDataFormat, &bytes))
        return FALSE;
    return LoadElementData(index, type, kind, bytes);
}

// FALSE for data that is cut short or damaged: nothing of it is applied, and the undo
// history is as it was.
BOOL CDev0853::LoadElementData(int index, int type, int kind, const std::vector<BYTE>& bytes)
{
    if (!IsWholeBlockArchive(bytes))
        return FALSE;
    CWndManList& list = GetManagerList(index, type);
    if (list.empty())
        return TRUE;
    // Taken whole before the manager writes, so that a manager that still meets something it
    // cannot take gives everything back.
    CDataMan& store = Store();
    const std::vector<ParamRecord> system(store.GetSystemBlock(), store.GetSystemBlock() + CDataMan::kSystemRecords);
    std::vector<ParamRecord> memories;
    memories.reserve(static_cast<std::size_t>(CDataMan::kMemoryImages) * CDataMan::kMemoryRecords);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m)
        memories.insert(memories.end(), store.GetMemoryImage(m), store.GetMemoryImage(m) + CDataMan::kMemoryRecords);
    CUndoHistory* undo = GetDocument() ? GetDocument()->GetUndoHistory() : nullptr;
    const bool undoWasOpen = undo && undo->IsOpen();
    const int undoSteps = undo ? undo->GetStepCount() : 0;
    // A manager that refuses the data (a matrix or crossover group of another size) may have
    // begun an undo step: it is put back like any other failure.
    try {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load, GetDocument());
        if (list.front()->PasteElement(index, type, ar, kind))
            return TRUE;
    } catch (const CException&) {
    }
    if (undo && !undoWasOpen) {
        while (undo->IsOpen())
            undo->EndStep();
        if (undo->GetStepCount() > undoSteps)
            undo->DiscardNewestStep();
    }
    const bool online = store.IsLinkOpen();
    auto restore = [online](ParamRecord& now, const ParamRecord& before) {
        if (std::memcmp(&now, &before, sizeof now) == 0)
            return;
        now = before;
        // On line the unit may have taken part of the paste: it gets the old value back.
        if (online)
            now.flags = static_cast<BYTE>((now.flags & ~(PRF_READ | PRF_INFLIGHT)) | PRF_SEND);
    };
    for (int r = 0; r < CDataMan::kSystemRecords; ++r)
        restore(store.SystemRecord(r), system[static_cast<std::size_t>(r)]);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m)
        for (int r = 0; r < CDataMan::kMemoryRecords; ++r)
            restore(store.MemoryRecord(m, r),
                    memories[static_cast<std::size_t>(m) * CDataMan::kMemoryRecords + static_cast<std::size_t>(r)]);
    if (online)
        store.FlushPending();
    return FALSE;
}

BOOL CDev0853::CanPasteFromClipboard(int index, int type, int kind, const IClipboardData* data)
{
    return CheckPasteFromClipboard(index, type, kind, data) == PasteResult::Done ? TRUE : FALSE;
}

PasteResult CDev0853::CheckPasteFromClipboard(int index, int type, int kind, const IClipboardData* data)
{
    if (!CanEditParameter(-1))
        return PasteResult::NotEditable;
    if (GetUserLevel() < GetElementProtectLevel(index, type, 0))
        return PasteResult::Protected;
    const IClipboardData* source = Source(data);
    std::vector<BYTE> bytes;
    if (source == nullptr || !source->GetData(kElementDataFormat, &bytes))
        return PasteResult::NoData;
    if (!IsWholeBlockArchive(bytes))
        return PasteResult::Damaged;
    return CheckElementData(index, type, kind, bytes) ? PasteResult::Done : PasteResult::Mismatch;
}

PasteResult CDev0853::PasteChecked(int index, int type, int kind, const IClipboardData* data)
{
    const PasteResult check = CheckPasteFromClipboard(index, type, kind, data);
    if (check != PasteResult::Done)
        return check;
    // The data passed the check: a paste that still fails met a manager that refuses it.
    return PasteElementData(index, type, kind, data) ? PasteResult::Done : PasteResult::Mismatch;
}

BOOL CDev0853::CheckElementData(int index, int type, int kind, const std::vector<BYTE>& bytes)
{
    if (!IsWholeBlockArchive(bytes))
        return FALSE;
    try {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load, GetDocument());
        return Store().CanPasteBlock(index, type, ar, kind);
    } catch (const CException&) {
        return FALSE;
    }
}

BOOL CDev0853::CanPasteElement(int index, int type)
{
    if (GetUserLevel() < GetElementProtectLevel(index, type, 0))
        return FALSE;
    return CanEditParameter(-1);
}

// ---- the whole unit

std::vector<BYTE> CDev0853::WriteUnitData()
{
    CMemFile file;
    CArchive ar(file, CArchive::store, GetDocument());
    Serialize(ar);
    ar.Write(kExtensionTag, sizeof kExtensionTag);
    ar << kUnitTemplateVersion;
    Store().SerializeExtension(ar, kUnitTemplateVersion);
    ar.Flush();
    return file.Detach();
}

void CDev0853::ReadUnitData(const std::vector<BYTE>& bytes)
{
    PastingWholeUnit pasting;
    auto scratch = std::make_unique<CDev0853>();
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load, GetDocument());
    scratch->Serialize(ar);
    char tag[sizeof kExtensionTag];
    const std::size_t got = ar.Read(tag, sizeof tag);
    const bool withExtension = got > 0;
    if (withExtension) {
        if (got != sizeof tag || std::memcmp(tag, kExtensionTag, sizeof tag) != 0)
            throw CArchiveException(CArchiveException::badIndex, "unit data with an unknown trailer");
        const DWORD version = ar.ReadBoundedDword(0x20000, kUnitTemplateVersion, "unit data version");
        scratch->SerializeUnitData(ar, version);
    }
    CopyUnitDataFrom(*scratch, withExtension);
}

void CDev0853::CopyUnitDataFrom(const CDev0853& source, bool withExtension)
{
    const int systemCount = withExtension ? CDataMan::kSystemRecords : CDataMan::kBaseSystemRecords;
    const int memoryCount = withExtension ? CDataMan::kMemoryRecords : CDataMan::kBaseMemoryRecords;
    const CDataMan& from = source.Store();
    // Only an administrator's paste brings the other unit's security settings: an operator
    // could otherwise lift every restriction with a unit copied from anywhere.
    const bool keepSecurity = GetUserLevel() < IUnitDocument::kAdministrator;
    for (int r = 0; r < systemCount; ++r) {
        if (keepSecurity && r >= L::kSysAdminPassword && r <= L::kSysStoreLevels)
            continue;
        SysRec(r) = from.SystemRecord(r);
    }
    for (int m = 0; m < CDataMan::kMemoryImages; ++m)
        std::copy(from.GetMemoryImage(m), from.GetMemoryImage(m) + memoryCount, Store().GetMemoryImage(m));
    for (int j = 0; j < source.GetOutputCount(); ++j) {
        m_responseFile[j] = source.m_responseFile[j];
        m_responseAmplitude[j] = source.m_responseAmplitude[j];
        m_responseDelay[j] = source.m_responseDelay[j];
    }
}

int CDev0853::CopyUnit(BOOL drag, const RECT* dragStart)
{
    try {
        Offer(kUnitDataFormat, WriteUnitData(), drag, dragStart);
    } catch (const CException&) {
        // Nothing reaches the clipboard.
    }
    return 1;
}

BOOL CDev0853::PasteUnit(const IClipboardData* data)
{
    DocumentWaitCursor wait(GetDocument());
    const IClipboardData* source = Source(data);
    std::vector<BYTE> bytes;
    if (source == nullptr || !source->GetData(kUnitDataFormat, &bytes))
        return FALSE;
    try {
        ReadUnitData(bytes);
    } catch (const CException&) {
        return FALSE;
    }
    return TRUE;
}
