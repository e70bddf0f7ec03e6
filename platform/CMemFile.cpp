/*
 * Reads and writes at one shared position over a byte vector; Detach hands the bytes out and
 * leaves the file empty at position 0.
 */
#include "CMemFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

std::size_t CMemFile::Read(void* buffer, std::size_t count)
{
    const std::size_t available = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    const std::size_t n = std::min(count, available);
    if (n > 0)
        std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return n;
}

void CMemFile::Write(const void* data, std::size_t count)
{
    if (count == 0)
        return;
    if (m_position + count > m_bytes.size())
        m_bytes.resize(m_position + count);
    std::memcpy(m_bytes.data() + m_position, data, count);
    m_position += count;
}

std::vector<BYTE> CMemFile::Detach()
{
    m_position = 0;
    return std::exchange(m_bytes, {});
}
