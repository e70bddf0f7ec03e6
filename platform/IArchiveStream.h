#pragma once
#include <cstddef>

// The byte device under a CArchive: a memory file, a disk file, the clipboard's memory.
// Kept this small so that tests can put any buffer or failing device beneath an archive.
class IArchiveStream
{
public:
    virtual ~IArchiveStream() = default;
    // Reads up to count bytes; returns fewer only at the end of the data.
    // A device error throws CFileException.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes every byte or throws CFileException.
    virtual void Write(const void* data, std::size_t count) = 0;
    virtual void Flush() {}
};
