#pragma once
#include "IArchiveStream.h"
#include "WinTypes.h"

#include <vector>

// A growable memory file: undo steps, clipboard data and tests write into it and read it back.
class CMemFile final : public IArchiveStream
{
public:
    CMemFile() = default;
    explicit CMemFile(std::vector<BYTE> bytes) : m_bytes(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    void Write(const void* data, std::size_t count) override;

    void SeekToBegin() { m_position = 0; }
    std::size_t GetPosition() const { return m_position; }
    std::size_t GetLength() const { return m_bytes.size(); }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    std::vector<BYTE> Detach();

private:
    std::vector<BYTE> m_bytes;
    std::size_t m_position = 0;
};
