#pragma once
#include "WinTypes.h"

class CArchive;
class CDeviceArray;

// The framing of the document file (".q5t"): magic, version, the unit array, the
// auto-connection flag and the unit's second block of data. The document calls it from its
// Serialize; loading builds everything afresh and hands it over only when the whole file
// was read, so a failed load leaves the open document as it was.
class CDocumentFile
{
public:
    static constexpr char kMagic[] = "Q-530Doc"; // 8 bytes in the file, no terminator
    static constexpr DWORD kVersion = 0x30000;

    // Writes the file from units (the unit is prepared for older readers on the way).
    static void Save(CArchive& ar, CDeviceArray& units, BOOL autoConnect);

    // Reads the file. On success units holds the loaded unit (with the archive's document),
    // *autoConnect the flag and *version the file's version. Throws CArchiveException
    // (badIndex for a wrong magic or damaged data) and leaves units untouched otherwise.
    static void Load(CArchive& ar, CDeviceArray& units, BOOL* autoConnect, DWORD* version);
};
