#pragma once
#include <cstddef>
#include <cstdint>

// Lets bytes through at the pace of a serial line: 10 bits per byte (start, 8 data, stop).
// Times are nanoseconds of a monotonic clock.
class LinePacer
{
public:
    // The caller is about to queue bytes onto an idle line at time now.
    void StartIfIdle(std::int64_t now, bool queueWasEmpty);
    // How many of waiting bytes have finished crossing the line by now; marks them as sent.
    std::size_t TakeDue(std::int64_t now, std::size_t waiting, int baud);
    // How many of waiting bytes have finished crossing the line by now, leaving them waiting.
    std::size_t CountDue(std::int64_t now, std::size_t waiting, int baud) const;
    // When count more bytes will have crossed the line.
    std::int64_t DueAfter(std::size_t count, int baud) const
    {
        return m_lineFreeAt + static_cast<std::int64_t>(count) * ByteTime(baud);
    }
    // When the last byte taken finished crossing the line.
    std::int64_t LineFreeAt() const { return m_lineFreeAt; }

    static std::int64_t ByteTime(int baud);

private:
    std::int64_t m_lineFreeAt = 0;
};
