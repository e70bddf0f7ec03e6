/*
 * Keeps one timestamp, when the line is free, which StartIfIdle pulls up to the present and
 * TakeDue pushes forward by whole byte times.
 */
#include "LinePacer.h"

#include <algorithm>

std::int64_t LinePacer::ByteTime(int baud)
{
    // 10 bits in nanoseconds: 115200 baud gives 10'000'000'000 / 115200 = 86805 ns, and a baud of
    // 0 or below counts as 1.
    return 10'000'000'000LL / std::max(baud, 1);
}

void LinePacer::StartIfIdle(std::int64_t now, bool queueWasEmpty)
{
    if (queueWasEmpty)
        m_lineFreeAt = std::max(m_lineFreeAt, now);
}

std::size_t LinePacer::CountDue(std::int64_t now, std::size_t waiting, int baud) const
{
    if (waiting == 0 || now < m_lineFreeAt)
        return 0;
    const auto due = static_cast<std::size_t>((now - m_lineFreeAt) / ByteTime(baud));
    return std::min(due, waiting);
}

std::size_t LinePacer::TakeDue(std::int64_t now, std::size_t waiting, int baud)
{
    const std::size_t taken = CountDue(now, waiting, baud);
    m_lineFreeAt += static_cast<std::int64_t>(taken) * ByteTime(baud);
    return taken;
}
