/*
 * Writes and reads the document file's frame around the unit array. Save writes magic, version,
 * the array, the auto-connect flag and the first unit's second data block in that order. Load
 * reads the same order into a private array. It moves the units into the caller's array only after
 * every read has succeeded, and on any exception it deletes the partly read units itself.
 */
#include "CDocumentFile.h"
#include "CArchive.h"
#include "CDeviceArray.h"
#include "CDeviceMan.h"

#include <cstring>

namespace {
// The terminator is not stored, so the magic is eight bytes.
constexpr std::size_t kMagicLength = sizeof(CDocumentFile::kMagic) - 1;
} // namespace

void CDocumentFile::Save(CArchive& ar, CDeviceArray& units, BOOL autoConnect)
{
    ar.Write(kMagic, kMagicLength);
    ar << kVersion;
    // The array writes itself in the current format.
    units.m_version = kVersion;
    units.Serialize(ar);
    ar << static_cast<DWORD>(autoConnect ? 1 : 0);
    if (CDeviceMan* unit = units.GetUnit(0))
        unit->SerializeUnitData(ar, kVersion);
}

void CDocumentFile::Load(CArchive& ar, CDeviceArray& units, BOOL* autoConnect, DWORD* version)
{
    CDeviceArray loaded;
    // Units read from a file that then fails are the loader's alone: they leave without
    // telling any array or the editors' shared state, which belong to the open document.
    auto discard = [&loaded] {
        for (int i = 0; i < loaded.GetSize(); ++i) {
            // Each unit is detached and unhooked from its array before deletion, so it cannot
            // reach back into loaded while dying.
            if (auto* unit = static_cast<CDeviceMan*>(loaded.Detach(i))) {
                unit->SetDeviceArray(nullptr);
                delete unit;
            }
        }
    };
    DWORD fileVersion = 0;
    DWORD flag = 0;
    try {
        char magic[kMagicLength];
        // ReadExact is used, so a short file fails here instead of comparing stale bytes.
        ar.ReadExact(magic, kMagicLength);
        if (std::memcmp(magic, kMagic, kMagicLength) != 0)
            throw CArchiveException(CArchiveException::badIndex, "not a document file");
        ar >> fileVersion;
        loaded.m_version = fileVersion;
        loaded.Serialize(ar);
        ar >> flag;
        if (CDeviceMan* unit = loaded.GetUnit(0))
            unit->SerializeUnitData(ar, fileVersion);
    } catch (const CArchiveException& e) {
        discard();
        // badIndex passes on as is; any other archive cause is rewrapped as badIndex with its
        // message, so callers see a single failure kind.
        if (e.m_cause == CArchiveException::badIndex)
            throw;
        throw CArchiveException(CArchiveException::badIndex, e.what());
    } catch (...) {
        discard();
        throw;
    }

    // Everything was read: hand the unit over.
    units.DeleteAll();
    units.SetSize(loaded.GetSize());
    for (int i = 0; i < loaded.GetSize(); ++i)
        units.SetUnit(i, static_cast<CDeviceMan*>(loaded.Detach(i)));
    // After the handover the array counts as current; *version still reports the file's own
    // version.
    units.m_version = kVersion;
    *autoConnect = flag ? TRUE : FALSE;
    *version = fileVersion;
}
