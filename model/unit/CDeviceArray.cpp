/*
 * Holds the document's single unit slot, writes it to and reads it from the document file, and
 * passes group-range calls on to the unit. Loading keeps the read units in owning pointers. It
 * replaces the array's contents only after the count, duplicate and unit-ID checks pass, so a
 * throw frees what was read and keeps the old unit. SetUnit links each stored unit back to this
 * array, and loading also hands each unit the archive's document.
 */
#include "CDeviceArray.h"
#include "CArchive.h"
#include "CDeviceMan.h"

#include <memory>
#include <vector>

namespace {
constexpr DWORD kUnitId = 1; // the document holds one unit, ID 1
} // namespace

CDeviceArray::CDeviceArray() : m_version(CDataMan::kDataVersion3)
{
    SetSize(kSlots);
}

CDeviceMan* CDeviceArray::GetUnit(int slot) const
{
    // An out-of-range slot gives null instead of failing.
    if (slot < 0 || slot >= GetSize())
        return nullptr;
    return static_cast<CDeviceMan*>(GetAt(slot));
}

void CDeviceArray::SetUnit(int slot, CDeviceMan* unit)
{
    SetAt(slot, unit);
    if (unit)
        unit->SetDeviceArray(this);
}

int CDeviceArray::GetUnitCount() const
{
    int count = 0;
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) != nullptr)
            ++count;
    return count;
}

CDeviceArray::~CDeviceArray()
{
    DeleteAll();
}

void CDeviceArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(GetSize());
        for (int i = 0; i < GetSize(); ++i)
            ar.WriteObject(GetAt(i));
        return;
    }

    std::vector<std::unique_ptr<CDeviceMan>> units;
    try {
        // The document has exactly one slot; any other count is a damaged file.
        const DWORD count = ar.ReadBoundedDword(kSlots, kSlots, "unit count");
        for (DWORD i = 0; i < count; ++i) {
            CObject* object = ar.ReadObject(RUNTIME_CLASS(CDeviceMan));
            // A pointer read twice would be owned by two unique_ptrs and deleted twice, so a
            // repeat is rejected. Null slots may repeat.
            for (const auto& unit : units)
                if (object != nullptr && unit.get() == object)
                    throw CArchiveException(CArchiveException::badIndex, "one unit in two slots");
            units.emplace_back(static_cast<CDeviceMan*>(object));
            // Only non-null units are checked. An empty slot loads as null.
            if (object != nullptr && units.back()->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value != kUnitId)
                throw CArchiveException(CArchiveException::badIndex, "unit ID other than 1");
        }
    } catch (const CArchiveException& e) {
        // Also catches the channel-count check that CDeviceMan::Serialize throws during
        // ReadObject. Leaving the scope frees every unit read so far.
        throw CArchiveException(CArchiveException::badIndex, "unit array: " + std::string(e.what()));
    }

    // The document is null when the archive's document is not an IUnitDocument; units then get a
    // null document.
    auto* document = dynamic_cast<IUnitDocument*>(ar.m_pDocument);
    DeleteAll();
    SetSize(static_cast<int>(units.size()));
    for (std::size_t i = 0; i < units.size(); ++i) {
        CDeviceMan* unit = units[i].release();
        if (unit)
            unit->SetDocument(document);
        SetUnit(static_cast<int>(i), unit);
    }
}

BOOL CDeviceArray::GetGroupRange(int group, int* min, int* max)
{
    BOOL found = FALSE;
    for (int i = 0; i < GetSize(); ++i)
        if (CDeviceMan* unit = GetUnit(i))
            found |= unit->GetGroupRange(group, min, max);
    return found;
}

void CDeviceArray::SetGroupRange(int group, int min, int max)
{
    for (int i = 0; i < GetSize(); ++i)
        if (CDeviceMan* unit = GetUnit(i))
            unit->SetGroupRange(group, min, max);
}
