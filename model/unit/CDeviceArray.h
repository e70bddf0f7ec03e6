#pragma once
#include "COwningObArray.h"
#include "WinTypes.h"

class CArchive;
class CDeviceMan;

// The document's array of units: one slot, which holds the unit or null. It writes and reads
// the units of the document file and passes group-range questions to every unit.
class CDeviceArray : public COwningObArray
{
public:
    static constexpr int kSlots = 1;

    CDeviceArray();
    // The units leave while the array is still whole: their destructors may ask it.
    ~CDeviceArray() override;

    CDeviceMan* GetUnit(int slot) const;
    // Takes ownership of unit and makes this array its array.
    void SetUnit(int slot, CDeviceMan* unit);
    int GetUnitCount() const;

    // Storing: the slot count, then each slot as an object. Loading reads into fresh units
    // and takes them over only when everything was read; a failure deletes what was read,
    // leaves the array as it was and throws CArchiveException (badIndex).
    void Serialize(CArchive& ar);

    BOOL GetGroupRange(int group, int* min, int* max);
    void SetGroupRange(int group, int min, int max);

    // The version word of the file being read or written.
    DWORD m_version;
};
