/*
 * Implements the unit object that owns its parameter store and the window managers editing it.
 * Loading runs the store's serialization and then rejects channel counts above the limits. Its
 * extension data recalls the stored current memory unless a whole unit is being pasted. Memory
 * changes clear the editor bars and free every manager before the store changes. Names, crossfade
 * times and the name stamp are packed into system records and marked for sending, and the send
 * helpers flush the system scope until nothing is pending.
 */
#include "CDeviceMan.h"
#include "CArchive.h"
#include "CWndMan.h"
#include "IEditorFrame.h"

#include <algorithm>
#include <ctime>

IMPLEMENT_SERIAL(CDeviceMan, CObject, 0)

BOOL CDeviceMan::s_pastingWholeUnit = FALSE;

namespace {
using L = Layout0853;

// Name characters sit in the record bytes that travel to the unit, in the order the packed
// record carries them: attribute byte, word 1 bytes 1 and 0, value bytes 3 to 0.
constexpr int kNameRecords = 3;
// Three records of seven bytes give 21 bytes: 20 name characters and a terminator.
constexpr int kCharsPerRecord = 7;

// A null or windowless bar is left alone. The bar is hidden only on request and when visible, and
// its tabs are always removed.
void ClearBar(ITabBar* bar, bool hide)
{
    if (bar == nullptr || !bar->HasWindow())
        return;
    if (hide && bar->IsVisible())
        bar->Hide();
    bar->RemoveAllTabs();
}
} // namespace

CDeviceMan::CDeviceMan()
{
    m_store.SetOwner(this);
}

CDeviceMan::~CDeviceMan()
{
    ReleaseManagerViews();
}

void CDeviceMan::ReleaseManagerViews()
{
    // Entries that are not CWndMan are skipped.
    for (CObject* object : m_managers)
        if (auto* manager = dynamic_cast<CWndMan*>(object))
            manager->ReleaseViews();
}

void CDeviceMan::Serialize(CArchive& ar)
{
    m_store.Serialize(ar);
    if (ar.IsLoading())
        CheckLoadedConfiguration();
}

void CDeviceMan::CheckLoadedConfiguration() const
{
    int inputs = 0, outputs = 0;
    GetChannelCounts(&inputs, &outputs);
    // Each count is four bits, so it can be up to 15. The throw happens inside the load, and
    // CDeviceArray::Serialize catches it and frees the unit.
    if (inputs > kMaxInputs || outputs > kMaxOutputs)
        throw CArchiveException(CArchiveException::badIndex,
                                "unit with " + std::to_string(inputs) + " inputs and " + std::to_string(outputs) + " outputs");
}

void CDeviceMan::SerializeUnitData(CArchive& ar, DWORD version)
{
    m_store.SerializeExtension(ar, version);
    // Recalls the memory named by the system record after the extension data has been read.
    if (ar.IsLoading() && !IsPastingWholeUnit())
        m_store.RecallMemory(static_cast<int>(m_store.SystemRecord(CDataMan::kSysCurrentMemory).value));
}

void CDeviceMan::RemoveManager(CWndMan* manager)
{
    // A manager not in the list is neither released nor deleted.
    if (!m_managers.Remove(manager))
        return;
    manager->ReleaseViews();
    delete manager;
}

void CDeviceMan::ResetManagers(int)
{
    // Every page closes before the first manager is freed.
    ReleaseManagerViews();
    // The memory argument is ignored.
    m_managers.DeleteAll();
}

// With no ranges of its own, the unit returns FALSE and leaves min and max untouched.
BOOL CDeviceMan::GetGroupRange(int, int*, int*)
{
    return FALSE;
}

void CDeviceMan::SetGroupRange(int, int, int)
{
}

CWndMan* CDeviceMan::OpenElementEditor(int, int, int)
{
    return nullptr;
}

BOOL CDeviceMan::CanEditParameter(int)
{
    return FALSE;
}

int CDeviceMan::GetLineSelect(int input) const
{
    if (input < 0 || input >= L::kMaxInputs)
        return 0;
    // Two inputs share a slot, so input 5 reads slot 2. The result is 0 for an input out of range,
    // for another module, or when the word's top byte is not 1.
    const int slot = input / 2;
    const int code = L::SlotModuleCode(m_store.SystemRecord(CDataMan::kSysSlotWord).value, slot);
    if (code != L::kModuleLineSelect && code != L::kModuleLineSelectDigital)
        return 0;
    const DWORD word = m_store.MemoryRecord(-1, L::SlotLineWord(slot)).value;
    if ((word >> 24) != 1)
        return 0;
    for (int line = 1; line <= 4; ++line) {
        if (word & (1u << (15 + line)))
            return line;
    }
    return 0;
}

void CDeviceMan::OnLinkedParameterChanged(int, int, int)
{
}

void CDeviceMan::OnParameterChanged(int, int)
{
}

void CDeviceMan::ClearContentsBar()
{
    if (IEditorFrame* frame = GetEditorFrame())
        ClearBar(frame->GetContentsBar(), false);
}

void CDeviceMan::ClearResponseBar(BOOL hide)
{
    if (IEditorFrame* frame = GetEditorFrame())
        ClearBar(frame->GetResponseBar(), hide != FALSE);
}

void CDeviceMan::SendToViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // Without a document the message is dropped.
    if (m_document)
        m_document->SendToViews(message, wParam, lParam);
}

void CDeviceMan::GetChannelCounts(int* inputs, int* outputs) const
{
    // Inputs are bits 24 to 27 and outputs bits 20 to 23. For example, 0x02400000 gives 2 inputs
    // and 4 outputs.
    const DWORD config = m_store.SystemRecord(Layout0853::kSysIoConfig).value;
    *inputs = static_cast<int>((config >> 24) & 0xF);
    *outputs = static_cast<int>((config >> 20) & 0xF);
}

void CDeviceMan::SetChannelCounts(int inputs, int outputs)
{
    DWORD& config = m_store.SystemRecord(Layout0853::kSysIoConfig).value;
    // Only the low four bits are kept, so 17 is stored as 1. Bits outside 20 to 27 are kept.
    config = (config & ~0x0FF00000u) | (static_cast<DWORD>(inputs & 0xF) << 24)
           | (static_cast<DWORD>(outputs & 0xF) << 20);
}

std::string CDeviceMan::GetNameString(int firstRecord) const
{
    char bytes[kNameRecords * kCharsPerRecord];
    for (int r = 0; r < kNameRecords; ++r) {
        const ParamRecord& rec = m_store.SystemRecord(firstRecord + r);
        char* out = bytes + r * kCharsPerRecord;
        out[0] = static_cast<char>(rec.attr);
        out[1] = static_cast<char>(rec.word1 >> 8);
        out[2] = static_cast<char>(rec.word1);
        out[3] = static_cast<char>(rec.value >> 24);
        out[4] = static_cast<char>(rec.value >> 16);
        out[5] = static_cast<char>(rec.value >> 8);
        out[6] = static_cast<char>(rec.value);
    }
    bytes[kNameLength] = '\0'; // the 21st byte is the terminator, whatever it held
    return std::string(bytes);
}

void CDeviceMan::SetNameString(int firstRecord, const std::string& name)
{
    // Longer names are cut to the 20 characters the records hold.
    BYTE bytes[kNameRecords * kCharsPerRecord] = {};
    // The bytes past a short name stay zero.
    const std::size_t length = std::min<std::size_t>(name.size(), kNameLength);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), bytes);
    for (int r = 0; r < kNameRecords; ++r) {
        const BYTE* in = bytes + r * kCharsPerRecord;
        ParamRecord rec = m_store.SystemRecord(firstRecord + r);
        rec.attr = in[0];
        // The upper half of word 1 is kept; only its low two bytes carry name characters.
        rec.word1 = (rec.word1 & 0xFFFF0000u) | static_cast<DWORD>(in[1]) << 8 | in[2];
        rec.value = static_cast<DWORD>(in[3]) << 24 | static_cast<DWORD>(in[4]) << 16
                  | static_cast<DWORD>(in[5]) << 8 | in[6];
        m_store.SetStampRecord(firstRecord + r, rec);
        // The send flag is set on the stored record after SetStampRecord has written it.
        m_store.SystemRecord(firstRecord + r).flags |= PRF_SEND;
    }
}

DWORD CDeviceMan::CurrentTimeStamp()
{
    return static_cast<DWORD>(std::time(nullptr));
}

void CDeviceMan::UpdateNameStamp()
{
    ParamRecord& stamp = m_store.SystemRecord(CDataMan::kSysStampFirst);
    stamp.value = CurrentTimeStamp();
    // The low half of word 1 takes the names checksum, and its upper half is kept.
    stamp.word1 = (stamp.word1 & 0xFFFF0000u) | m_store.GetNamesChecksum();
}

void CDeviceMan::SetCrossfadeTime(int memory, const int* tenths)
{
    ParamRecord rec = m_store.SystemRecord(Layout0853::SysCrossfade(memory));
    // The time goes in the top byte, so values above 255 wrap. The lower 24 bits are kept.
    rec.value = (rec.value & 0x00FFFFFFu) | (static_cast<DWORD>(*tenths & 0xFF) << 24);
    m_store.SetStampRecord(Layout0853::SysCrossfade(memory), rec);
    m_store.SystemRecord(Layout0853::SysCrossfade(memory)).flags |= PRF_SEND;
    UpdateNameStamp();
}

int CDeviceMan::GetCrossfadeTime(int memory) const
{
    return static_cast<int>(m_store.SystemRecord(Layout0853::SysCrossfade(memory)).value >> 24);
}

void CDeviceMan::SendPendingSystemRecords()
{
    // Clearing the stamp's send flag first keeps the stamp out of this flush.
    m_store.SystemRecord(CDataMan::kSysStampFirst).flags &= static_cast<BYTE>(~PRF_SEND);
    m_store.FlushUntilEmpty(SCOPE_SYSTEM);
}

void CDeviceMan::SendMemoryAttributes()
{
    ParamRecord& stamp = m_store.SystemRecord(CDataMan::kSysStampFirst);
    stamp.flags &= static_cast<BYTE>(~PRF_SEND);
    // There are three flushes in order. Pending records go without the stamp, then the stamp
    // alone, and last the attribute trigger with value 1.
    m_store.FlushUntilEmpty(SCOPE_SYSTEM);
    stamp.flags |= PRF_SEND;
    m_store.FlushUntilEmpty(SCOPE_SYSTEM);
    ParamRecord& trigger = m_store.SystemRecord(Layout0853::kSysMemoryAttributes);
    trigger.value = 1;
    trigger.flags |= PRF_SEND;
    m_store.FlushUntilEmpty(SCOPE_SYSTEM);
}

void CDeviceMan::RecallMemory(int memory)
{
    // The editor pages hold pointers to their managers: close them before the managers go.
    ClearResponseBar(FALSE);
    ClearContentsBar();
    ResetManagers(-1);
    // The store recalls only after every manager is gone.
    m_store.RecallMemory(memory);
}

void CDeviceMan::StoreMemory(int memory, DWORD stamp)
{
    // The memory is stored before the managers are reset.
    m_store.StoreMemory(memory, 0, stamp);
    ResetManagers(memory);
}

void CDeviceMan::SetCurrentMemory(int memory)
{
    ClearResponseBar(FALSE);
    ClearContentsBar();
    ResetManagers(-1);
    // Only the shown-memory record changes; nothing is recalled.
    m_store.SystemRecord(CDataMan::kSysShownMemory).value = static_cast<DWORD>(memory);
}
