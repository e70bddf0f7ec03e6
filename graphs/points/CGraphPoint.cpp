/*
 * Turns a block's parameter records into filter values and into coefficient sections that feed the
 * response engines of the curves owning the point. Each value is read from the store record at
 * m_record plus an offset in a chosen memory, with the input EQ's high-pass and PEQ records
 * decoded differently from other blocks. Bind with update and Refresh rebuild and compute the
 * sections and then ask every owner to recalc; UpdateCoefficients instead divides the point out of
 * its owners, updates, and multiplies it back in. The owner list starts with the point's own
 * curve, and the point leaves the others before it goes.
 */
#include "CGraphPoint.h"
#include "NumberFormatting.h"

#include "CCurveSet.h"
#include "CDataMan.h"
#include "CDeviceMan.h"
#include "CEQMan.h"
#include "CPageWriter.h"
#include "EQFilterType.h"
#include "FrequencyGrid.h"
#include "Layout0853.h"
#include "QTables.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace {

// Signed fields of a 32-bit record: the high half, the low half, and the byte at a shift, e.g.
// SignedWord(0xFFF60000) is -10 and SignedByte(0x00FF0000, 16) is -1.
int SignedWord(DWORD value) { return static_cast<short>(value >> 16); }
int SignedLowWord(DWORD value) { return static_cast<short>(value & 0xFFFF); }
int SignedByte(DWORD value, int shift) { return static_cast<signed char>((value >> shift) & 0xFF); }

std::string Format(const char* format, double value)
{
    char text[32];
    FormatNumberInto(text, sizeof text, format, value);
    return text;
}

const char* const kNoValue = "-----";

}  // namespace

CGraphPoint::CGraphPoint(CCurveSet* curve) : m_curve(curve)
{
    // The point's own curve is always its first owner.
    AddOwner(curve);
}

CGraphPoint::~CGraphPoint() = default;

// --- binding and coefficients -------------------------------------------------------------------

void CGraphPoint::Bind(int record, CDataMan* store, int, BOOL update, int memory)
{
    // The third argument is unused; without update the coefficients stay as they were until
    // Refresh or UpdateCoefficients.
    m_record = record;
    m_store = store;
    if (update)
        Refresh(memory);
}

void CGraphPoint::Refresh(int memory)
{
    // The old sections are replaced without being divided out, so every owner then rebuilds its
    // whole product.
    RebuildCoefficients(memory);
    for (CEQCoef* coef : m_coefficients.Elements())
        if (coef)
            coef->Compute();
    RecalcOwners();
}

void CGraphPoint::DetachFromOtherOwners()
{
    // A copy is iterated because RemoveOwner, and the owner's RemovePoint for a foreign point,
    // both change m_owners during the loop.
    const std::vector<CCurveSet*> owners = m_owners;
    for (CCurveSet* owner : owners) {
        if (owner == m_curve)
            continue;
        // Off the list first, so that an owner that asks the point to detach again ends here.
        RemoveOwner(owner);
        owner->RemovePoint(this);
    }
}

void CGraphPoint::UpdateCoefficients(BOOL rebuild)
{
    // Dividing out before anything changes takes the old sections out exactly; AddToOwners at the
    // end multiplies the new ones in.
    RemoveFromOwners();
    if (!rebuild) {
        // Sections are remade when a stored class is missing or differs from the current one, e.g.
        // a point changed from PEQ to notch mismatches at section 0 and all sections are rebuilt;
        // otherwise only their parameters change.
        for (int i = 0; i < m_coefficients.GetSize() && !rebuild; ++i)
            rebuild = i >= static_cast<int>(m_coefClasses.size()) || m_coefClasses[i] != GetCoefClass(i, -1);
    }
    if (rebuild)
        RebuildCoefficients(-1);
    SetCoefficientParams(-1);
    for (CEQCoef* coef : m_coefficients.Elements())
        if (coef)
            coef->Compute();
    AddToOwners();
}

// One section per GetSectionCount, each class recorded in m_coefClasses for UpdateCoefficients to
// compare later.
void CGraphPoint::RebuildCoefficients(int memory)
{
    m_coefficients.Clear();
    m_coefClasses.clear();
    for (int i = 0; i < GetSectionCount(); ++i) {
        const int coefClass = GetCoefClass(i, memory);
        m_coefficients.Add(CreateCoef(coefClass).release());
        m_coefClasses.push_back(coefClass);
    }
    SetCoefficientParams(memory);
}

void CGraphPoint::SetCoefficientParams(int memory)
{
    CEQMan* manager = GetEQMan();
    // Crossover band records are always active; other points are active only when IsOn is nonzero.
    const BOOL active = (manager && manager->IsXoverBandRecord(m_record)) ? TRUE : (IsOn(memory) != 0);
    // Each section gets its own Q and section factor by its index.
    for (int i = 0; i < m_coefficients.GetSize(); ++i) {
        if (CEQCoef* coef = m_coefficients.GetAt(i))
            coef->SetParams(GetFrequency(memory), GetGain(memory), GetQ(i, memory), GetSectionFactor(i, memory),
                            active);
    }
}

int CGraphPoint::GetCoefClass(int, int memory) const
{
    return GetType(memory);
}

std::unique_ptr<CEQCoef> CGraphPoint::CreateCoef(int coefClass) const
{
    std::unique_ptr<CEQCoef> coef = CreateCoefForType(coefClass);
    // A class CreateCoefForType has no section for falls back to a through section, so no slot is
    // left empty.
    return coef ? std::move(coef) : CreateCoefForType(EQ_THROUGH);
}

// --- store access -------------------------------------------------------------------------------

CEQMan* CGraphPoint::GetEQMan() const
{
    // A manager that is not a CEQMan, or a point without a curve, gives null, and block type 0.
    return m_curve ? dynamic_cast<CEQMan*>(m_curve->GetManager()) : nullptr;
}

int CGraphPoint::GetBlockType() const
{
    const CEQMan* manager = GetEQMan();
    return manager ? manager->GetElementType() : 0;
}

BOOL CGraphPoint::IsInputHighPass() const
{
    // In the input EQ the records before Peq(0, 0) belong to the high-pass filter.
    return GetBlockType() == ET_INPUT_EQ && m_record < Layout0853::Peq(0, 0);
}

const ParamRecord* CGraphPoint::Record(int offset, int memory) const
{
    const int index = m_record + offset;
    // Null for no store, a negative record or an index past the memory's records; Word then reads
    // 0.
    if (!m_store || m_record < 0 || index >= CDataMan::kMemoryRecords)
        return nullptr;
    return &m_store->MemoryRecord(memory, index);
}

DWORD CGraphPoint::Word(int offset, int memory) const
{
    const ParamRecord* record = Record(offset, memory);
    return record ? record->value : 0;
}

// --- values ---------------------------------------------------------------------------------------

int CGraphPoint::GetType(int memory) const
{
    // Input EQ types follow from the record's position alone; other blocks keep the type as a
    // signed byte in bits 16..23 of record 2.
    if (GetBlockType() == ET_INPUT_EQ)
        return m_record < Layout0853::Peq(0, 0) ? EQ_HPF12 : EQ_PEQ;
    return SignedByte(Word(2, memory), 16);
}

double CGraphPoint::GetFrequency(int memory) const
{
    // Horn points report a fixed 20000 Hz; the stored float gets 0.01 added, e.g. the bits of
    // 1000.0 read as 1000.01.
    if (GetBlockType() != ET_INPUT_EQ && GetType(memory) == EQ_HORN)
        return 20000.0;
    return static_cast<double>(std::bit_cast<float>(Word(0, memory))) + 0.01;
}

double CGraphPoint::GetGain(int memory) const
{
    if (IsInputHighPass())
        return 0.0;
    // The signed high half of record 1 in tenths, e.g. 0xFFF60000 gives -1.0.
    return SignedWord(Word(1, memory)) * 0.1;
}

int CGraphPoint::GetQIndex(int, int memory) const
{
    // The input high-pass keeps its Q index in the high half of record 1, where other points keep
    // gain; the others use the low half.
    if (IsInputHighPass())
        return SignedWord(Word(1, memory));
    return SignedLowWord(Word(1, memory));
}

double CGraphPoint::GetQ(int which, int memory) const
{
    int index = GetQIndex(which, memory);
    const int type = GetType(memory);
    // Outside the input EQ a stored notch index of 0 is read as kNotchFirstQIndex.
    if (GetBlockType() != ET_INPUT_EQ && type == EQ_NOTCH && index == 0)
        index = kNotchFirstQIndex;
    // PEQ, notch and all-pass look up QValueAt, the HPF12 and LPF12 types QTableAt; any other type
    // has no Q and gives -1.
    switch (type) {
    case EQ_PEQ:
    case EQ_NOTCH:
    case EQ_ALL_PASS: return QValueAt(index);
    case EQ_HPF12:
    case EQ_LPF12: return QTableAt(index);
    default: return -1.0;
    }
}

double CGraphPoint::GetSectionFactor(int, int) const
{
    return 1.0;
}

int CGraphPoint::IsOn(int memory) const
{
    // The input high-pass keeps its switch in bits 8..15 of record 1, others in the top byte of
    // record 2; nonzero means on.
    if (IsInputHighPass())
        return SignedByte(Word(1, memory), 8);
    return SignedByte(Word(2, memory), 24);
}

BOOL CGraphPoint::IsBlockOn(int memory) const
{
    // Reads the PRA_ON attribute of record 0, not its value; a missing record counts as off.
    const ParamRecord* record = Record(0, memory);
    return record && (record->attr & PRA_ON) != 0;
}

BOOL CGraphPoint::IsInverted(int) const
{
    return FALSE;
}

BOOL CGraphPoint::HasFrequency(int memory) const
{
    const int type = GetType(memory);
    return type != EQ_THROUGH && type != EQ_HORN && type != EQ_GAIN && type != EQ_DELAY;
}

BOOL CGraphPoint::HasGain(int memory) const
{
    const int type = GetType(memory);
    return type == EQ_PEQ || type == EQ_HIGH_SHELF || type == EQ_LOW_SHELF || type == EQ_HORN || type == EQ_GAIN;
}

BOOL CGraphPoint::HasQ(int memory) const
{
    const int type = GetType(memory);
    return type == EQ_PEQ || type == EQ_HPF12 || type == EQ_LPF12 || type == EQ_NOTCH || type == EQ_ALL_PASS;
}

BOOL CGraphPoint::HasQ2(int, int) const
{
    return FALSE;
}

double CGraphPoint::GetMinFrequency(int type) const
{
    // Type -1 means the point's current type in memory -1; the same holds for each limit below.
    return GetEQTypeLimits(type == -1 ? GetType(-1) : type).minFrequency;
}

double CGraphPoint::GetMaxFrequency(int type) const
{
    return GetEQTypeLimits(type == -1 ? GetType(-1) : type).maxFrequency;
}

double CGraphPoint::GetMinGain(int type) const
{
    return GetEQTypeLimits(type == -1 ? GetType(-1) : type).minGain;
}

double CGraphPoint::GetMaxGain(int type) const
{
    return GetEQTypeLimits(type == -1 ? GetType(-1) : type).maxGain;
}

int CGraphPoint::GetMinQIndex(int type) const
{
    return GetEQTypeLimits(type == -1 ? GetType(-1) : type).minQIndex;
}

int CGraphPoint::GetMaxQIndex(int type) const
{
    return GetEQTypeLimits(type == -1 ? GetType(-1) : type).maxQIndex;
}

BOOL CGraphPoint::IsActive(int memory) const
{
    // Through never counts; the gain types count only with nonzero gain, e.g. a PEQ at 0.0 is
    // inactive; every other type counts.
    switch (GetType(memory)) {
    case EQ_THROUGH: return FALSE;
    case EQ_PEQ:
    case EQ_HIGH_SHELF:
    case EQ_LOW_SHELF:
    case EQ_HORN: return GetGain(memory) != 0.0;
    default: return TRUE;
    }
}

BOOL CGraphPoint::IsLinked() const
{
    // Linked when record 0 in memory -1 has a nonzero link group; a missing record is unlinked.
    const ParamRecord* record = Record(0, -1);
    return record && record->LinkGroup() != 0;
}

BOOL CGraphPoint::CanEdit() const
{
    int record = m_record;
    // The input's high-pass record guards the whole block; the input is the point's own, not
    // whichever channel the manager shows.
    if (const CEQMan* manager = GetEQMan(); manager && manager->GetElementType() == ET_INPUT_EQ && m_curve)
        record = Layout0853::Hpf(m_curve->GetChannel());
    // A point with no record borrows the curve's edit record; -1 from both means no editing.
    if (record == -1 && m_curve)
        record = m_curve->GetEditRecord();
    if (record == -1)
        return FALSE;
    CDeviceMan* unit = m_store ? m_store->GetOwner() : nullptr;
    // Without a store or an owning unit the point is editable.
    return unit ? unit->CanEditParameter(record) : TRUE;
}

// --- texts and print ------------------------------------------------------------------------------

std::string CGraphPoint::GetTypeName(int memory) const
{
    const int type = GetType(memory);
    // Only types from EQ_THROUGH to EQ_GAIN have names; others give an empty string.
    return type >= EQ_THROUGH && type <= EQ_GAIN ? EQFilterTypeName(type) : "";
}

std::string CGraphPoint::GetTypeText(int memory) const
{
    return GetTypeName(memory);
}

std::string CGraphPoint::GetFrequencyText(int memory) const
{
    return HasFrequency(memory) ? FormatFrequency(GetFrequency(memory), FALSE) : kNoValue;
}

std::string CGraphPoint::GetGainText(int memory) const
{
    return HasGain(memory) ? Format("%4.1f", GetGain(memory)) : kNoValue;
}

std::string CGraphPoint::GetQText(int memory) const
{
    return HasQ(memory) ? Format("%5.3f", GetQ(0, memory)) : kNoValue;
}

std::string CGraphPoint::GetQ2Text(int memory) const
{
    return HasQ2(1, memory) ? Format("%5.3f", GetQ(1, memory)) : kNoValue;
}

std::string CGraphPoint::GetOnText(int memory) const
{
    const bool on = IsOn(memory) != 0;
    // In the input EQ a prefix tells which filter the switch belongs to, e.g. "HPF On".
    if (GetBlockType() == ET_INPUT_EQ)
        return std::string(IsInputHighPass() ? "HPF " : "PEQ ") + (on ? "On" : "Off");
    return on ? "On" : "Off";
}

std::string CGraphPoint::GetPolarityText(int memory) const
{
    // Polarity applies only to types with gain, and IsInverted gives FALSE here, so those show
    // Normal unless a subclass overrides it.
    if (!HasGain(memory))
        return kNoValue;
    return IsInverted(memory) ? "Inverse" : "Normal";
}

void CGraphPoint::BeginPrintRow(CPageWriter* writer, int index, const int widths[6], int columns)
{
    const int x = writer->GetX();
    const int y = writer->GetY();
    int cells = 0;
    for (int i = 0; i < columns; ++i)
        cells += widths[i];
    const int width = CPageWriter::kCellWidth * cells;
    writer->DrawLine(x, y, x + width, y);
    writer->DrawLine(x, y - CPageWriter::kLineHeight, x + width, y - CPageWriter::kLineHeight);
    char number[16];
    FormatNumberInto(number, sizeof number, "%d", index + 1);
    writer->PrintCell(number, widths[0], 1, 5, 2);
}

void CGraphPoint::PrintRow(CPageWriter* writer, int index, const int widths[6], int memory)
{
    // Six columns: number, type, frequency, gain, Q and on/off.
    BeginPrintRow(writer, index, widths, 6);
    writer->PrintCell(GetTypeText(memory), widths[1], 1, 4, 2);
    writer->PrintCell(GetFrequencyText(memory), widths[2], 1, 4, 2);
    writer->PrintCell(GetGainText(memory), widths[3], 1, 4, 2);
    writer->PrintCell(GetQText(memory), widths[4], 1, 4, 2);
    writer->PrintCell(GetOnText(memory), widths[5], 1, 4, 2);
    writer->NewLines(1);
}

// --- owners ---------------------------------------------------------------------------------------

void CGraphPoint::AddOwner(CCurveSet* owner)
{
    // Each owner is listed once; null is ignored.
    if (owner && std::find(m_owners.begin(), m_owners.end(), owner) == m_owners.end())
        m_owners.push_back(owner);
}

void CGraphPoint::RemoveOwner(CCurveSet* owner)
{
    m_owners.erase(std::remove(m_owners.begin(), m_owners.end(), owner), m_owners.end());
}

// Each owner rebuilds its whole product; used after sections were replaced without being divided
// out.
void CGraphPoint::RecalcOwners()
{
    for (CCurveSet* owner : m_owners)
        owner->RecalcResponse();
}

// Paired with RemoveFromOwners around a coefficient change in UpdateCoefficients, so each owner's
// product tracks the point without a full rebuild.
void CGraphPoint::AddToOwners()
{
    for (CCurveSet* owner : m_owners)
        owner->AddPointResponse(this);
}

void CGraphPoint::RemoveFromOwners()
{
    for (CCurveSet* owner : m_owners)
        owner->RemovePointResponse(this);
}

// Every owning curve redraws its graphs; no response is recomputed here.
void CGraphPoint::InvalidateOwners()
{
    for (CCurveSet* owner : m_owners)
        owner->InvalidateGraphs();
}
