#pragma once
#include "CException.h"
#include "CMemFile.h"

#include <cerrno>

// A device that takes or gives only limit bytes, then fails the way a full disk or a
// pulled medium does: writes throw, reads end early.
class FailingStream final : public IArchiveStream
{
public:
    FailingStream(std::vector<BYTE> data, std::size_t limit) : m_file(std::move(data)), m_limit(limit) {}
    explicit FailingStream(std::size_t limit) : m_limit(limit) {}

    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t allowed = m_used < m_limit ? m_limit - m_used : 0;
        const std::size_t n = m_file.Read(buffer, count < allowed ? count : allowed);
        m_used += n;
        return n;
    }
    void Write(const void* data, std::size_t count) override
    {
        if (m_used + count > m_limit)
            throw CFileException(ENOSPC, "test device full");
        m_file.Write(data, count);
        m_used += count;
    }
    const CMemFile& File() const { return m_file; }

private:
    CMemFile m_file;
    std::size_t m_limit;
    std::size_t m_used = 0;
};
