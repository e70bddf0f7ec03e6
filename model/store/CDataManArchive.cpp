// The parameter store's two sections of the document file and the conversion between the
// current record layout and the layout of older files.
#include "CDataMan.h"
#include "Layout0853.h"
#include "ParamRecordArchive.h"

#include <algorithm>
#include <vector>

namespace {

using L = Layout0853;

constexpr DWORD kDataVersion2 = 0x20000;

// Old-layout places of the memory records: the layout's compatibility copies.
constexpr int kMatrixRowsNew = L::MatrixRoute(0), kMatrixRowsOld = L::kOldMatrixRoute, kMatrixRowCount = L::kMatrixRows;
constexpr int kCompNew = L::InComp(0), kCompOld = L::kOldInComp, kCompCount = 3 * L::kMaxInputs;
constexpr int kCrosspointFirst = L::Crosspoint(0, 0), kCrosspointLast = L::kMatrixLast;
constexpr int kInputs = L::kMaxInputs;

// Old-layout places of the system records.
constexpr int kSysSlotWordOld = 6;
constexpr int kSysPowerOnOld = 207;
constexpr int kSysContactInOld = 208;
constexpr int kSysContactOutOld = 216;
constexpr int kContactPinsOld = 8;

// Switches the shown memory for the per-memory writers and restores it however the work ends.
class ShownMemorySwitch
{
public:
    explicit ShownMemorySwitch(CDataMan& store)
        : m_store(store), m_saved(store.SystemRecord(CDataMan::kSysShownMemory).value) {}
    ~ShownMemorySwitch() { m_store.SystemRecord(CDataMan::kSysShownMemory).value = m_saved; }
    void Show(int memory) { m_store.SystemRecord(CDataMan::kSysShownMemory).value = static_cast<DWORD>(memory); }

private:
    CDataMan& m_store;
    DWORD m_saved;
};

void CopyRecords(ParamRecord* image, int from, int to, int count)
{
    std::copy(image + from, image + from + count, image + to);
}

void ZeroRecords(ParamRecord* records, int first, int last)
{
    std::fill(records + first, records + last + 1, ParamRecord{});
}

// A load error of either section becomes the one "unexpected file format" failure.
[[noreturn]] void ThrowLoadFailure(const CArchiveException& e)
{
    throw CArchiveException(CArchiveException::badIndex, "parameter data: " + std::string(e.what()));
}

// Loads one section of the file: systemCount system records from systemFirst on, then
// memoryCount records from memoryFirst on of every memory. It reads into copies first, so that
// a short or damaged file leaves the store untouched.
void LoadRecordSlice(CArchive& ar, CDataMan& store, int systemFirst, int systemCount, int memoryFirst, int memoryCount)
{
    std::vector<ParamRecord> system(static_cast<std::size_t>(systemCount));
    std::vector<ParamRecord> memories(static_cast<std::size_t>(CDataMan::kMemoryImages) * memoryCount);
    try {
        ReadParamRecords(ar, system.data(), systemCount);
        for (int m = 0; m < CDataMan::kMemoryImages; ++m)
            ReadParamRecords(ar, memories.data() + static_cast<std::size_t>(m) * memoryCount, memoryCount);
    } catch (const CArchiveException& e) {
        ThrowLoadFailure(e);
    }
    std::copy(system.begin(), system.end(), &store.SystemRecord(systemFirst));
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        const auto first = memories.begin() + static_cast<std::ptrdiff_t>(m) * memoryCount;
        std::copy(first, first + memoryCount, store.GetMemoryImage(m) + memoryFirst);
    }
}

} // namespace

void CDataMan::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ConvertLayoutFor(ar);
        WriteParamRecords(ar, m_system, kBaseSystemRecords);
        for (int m = 0; m < CDataMan::kMemoryImages; ++m)
            WriteParamRecords(ar, Image(m), kBaseMemoryRecords);
        return;
    }
    LoadRecordSlice(ar, *this, 0, kBaseSystemRecords, 0, kBaseMemoryRecords);
}

void CDataMan::SerializeExtension(CArchive& ar, DWORD version)
{
    if (ar.IsStoring()) {
        WriteParamRecords(ar, m_system + kBaseSystemRecords, kExtSystemRecords);
        for (int m = 0; m < CDataMan::kMemoryImages; ++m)
            WriteParamRecords(ar, Image(m) + kBaseMemoryRecords, kExtMemoryRecords);
        return;
    }
    if (version < kDataVersion2) {
        ConvertLayout(FALSE);
    } else {
        LoadRecordSlice(ar, *this, kBaseSystemRecords, kExtSystemRecords, kBaseMemoryRecords, kExtMemoryRecords);
        if (version < kDataVersion3)
            ConvertSystemLayout(FALSE);
    }
    // Values that only a connected unit gives: levels, lamps, firmware versions, shown and
    // transfer memory.
    ZeroRecords(m_system, L::SysInputLevel(0), L::kSysCpuVersion);
    ZeroRecords(m_system, L::SysInputDynLevel(0), L::SysGateGain(L::kMaxInputs - 1));
    ZeroRecords(m_system, L::SysModuleStatus(0), L::SysModuleStatus(L::kMaxInputs - 1));
}

void CDataMan::ConvertLayoutFor(CArchive& ar)
{
    ConvertLayout(ar.IsStoring() ? TRUE : FALSE);
}

void CDataMan::ConvertLayout(BOOL toOld)
{
    if (toOld)
        ConvertToOldLayout();
    else
        ConvertFromOldLayout();
    ConvertSystemLayout(toOld);
}

void CDataMan::ConvertToOldLayout()
{
    const DWORD powerOn = m_system[L::kSysPowerOnMemory].value;
    m_system[kSysPowerOnOld].value = powerOn == L::kPowerOnLastMemory ? 0 : powerOn;

    ShownMemorySwitch shown(*this);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        shown.Show(m);
        ParamRecord* image = Image(m);
        CopyRecords(image, kMatrixRowsNew, kMatrixRowsOld, kMatrixRowCount);
        CopyRecords(image, kCompNew, kCompOld, kCompCount);
        // Older readers know the compressor only: a leveler triple is written as the
        // default compressor with the leveler's low byte.
        for (int i = 0; i < kInputs; ++i) {
            const int first = kCompOld + 3 * i;
            const ParamRecord third = image[first + 2];
            if (((third.value >> 8) & 0xFF) == 0)
                continue;
            if (m == 0)
                InitParamRun(first, 3, ET_INPUT_COMP, 9, 0x000A0000, third.value & 0xFF, 0, PRF_SEND);
            else
                SetParamRecords(first, 3, 9, 0x000A0000, third.value & 0xFF, 0, third.word1, third.word2, third.attr);
        }
    }
}

void CDataMan::ConvertFromOldLayout()
{
    m_system[L::kSysPowerOnMemory].value = m_system[kSysPowerOnOld].value;
    m_system[L::kSysConnectMode].value = 0;
    m_system[L::kSysPortIndex].value = 0;
    m_system[L::kSysSpeedIndex].value = 0;
    m_system[L::kSysAnswerTimeout].value = 1;

    ShownMemorySwitch shown(*this);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        shown.Show(m);
        ParamRecord* image = Image(m);
        CopyRecords(image, kMatrixRowsOld, kMatrixRowsNew, kMatrixRowCount);
        CopyRecords(image, kCompOld, kCompNew, kCompCount);
        RepairNewLayoutFields(m);
    }
}

void CDataMan::ConvertSystemLayout(BOOL toOld)
{
    if (toOld) {
        ParamRecord slotWord = m_system[kSysSlotWord];
        // Older readers know module codes up to 8: newer modules are saved as code 7.
        for (int shift = 0; shift < 32; shift += 4) {
            if (((slotWord.value >> shift) & 0xF) > 8)
                slotWord.value = (slotWord.value & ~(0xFu << shift)) | (7u << shift);
        }
        m_system[kSysSlotWordOld] = slotWord;
        CopyRecords(m_system, Layout0853::SysContactIn(0), kSysContactInOld, kContactPinsOld);
        CopyRecords(m_system, Layout0853::SysContactOut(0), kSysContactOutOld, kContactPinsOld);
        return;
    }
    m_system[kSysSlotWord] = m_system[kSysSlotWordOld];
    CopyRecords(m_system, kSysContactInOld, Layout0853::SysContactIn(0), kContactPinsOld);
    CopyRecords(m_system, kSysContactOutOld, Layout0853::SysContactOut(0), kContactPinsOld);
    ZeroRecords(m_system, L::SysContactIn(kContactPinsOld), L::SysContactIn(L::kContactPins - 1));
    ZeroRecords(m_system, L::SysContactOut(kContactPinsOld), L::SysContactOut(L::kContactPins - 1));
    ZeroRecords(m_system, kSysSlotWord + 1, L::kSysSlot9 + 1); // the slot 9 record and the words beside it
    ZeroRecords(m_system, L::SysCrossfade(0), L::SysCrossfade(L::kMemories - 1));
    m_system[L::kSysSlot9].value = (m_system[L::kSysSlot9].value & 0x0FFFFFFF) | 0x70000000;
}

void CDataMan::ResetNewLayoutFields()
{
    ShownMemorySwitch shown(*this);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        shown.Show(m);
        RepairNewLayoutFields(m);
    }
}

// The repairs for one memory, which must be the shown one: the leveler flag and the gate
// mode did not exist in the old layout, and the crosspoints held other data.
void CDataMan::RepairNewLayoutFields(int memory)
{
    ParamRecord* image = Image(memory);
    for (int i = 0; i < kInputs; ++i) {
        const int comp = kCompNew + 3 * i;
        const ParamRecord c0 = image[comp], c1 = image[comp + 1], c2 = image[comp + 2];
        const DWORD compThird = c2.value & ~0x0000FF00u;
        const int gate = L::GateMode(i);
        const ParamRecord g0 = image[gate], g1 = image[gate + 1];
        const DWORD gateSecond = g1.value & ~0x00FF0000u;
        if (memory == 0) {
            InitParamRun(comp, 3, ET_INPUT_COMP, c0.value, c1.value, compThird, 0, PRF_SEND);
            InitParamRun(gate, 2, ET_GATE, g0.value, gateSecond, 0, 0, PRF_SEND);
        } else {
            SetParamRecords(comp, 3, c0.value, c1.value, compThird, 0, c2.word1, c2.word2, c2.attr);
            SetParamRecords(gate, 2, g0.value, gateSecond, 0, 0, g1.word1, g1.word2, g1.attr);
        }
    }
    if (memory == 0) {
        for (int r = kCrosspointFirst; r <= kCrosspointLast; ++r)
            InitParam(r, ET_MATRIX, image[r].value & 0xFFFF, PRF_SEND);
    } else {
        std::copy(Image(0) + kCrosspointFirst, Image(0) + kCrosspointLast + 1, image + kCrosspointFirst);
    }
}
