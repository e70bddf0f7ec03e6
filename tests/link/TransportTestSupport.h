#pragma once
#include "CCommRingBuffer.h"
#include "WinTypes.h"

#include <vector>

using Bytes = std::vector<BYTE>;

// A fan-status poll to unit 1, sequence 0, as it goes on the wire.
inline const Bytes PollFrame = {0x7E, 0xFF, 0x03, 0x00, 0x23, 0x00, 0x01, 0xE3, 0x00, 0x16, 0xBB, 0x7E};

// Longest any single wait in these tests may take before it counts as a failure.
inline constexpr int WaitMs = 10000;

inline Bytes TakeAll(CCommRingBuffer& ring)
{
    Bytes bytes(static_cast<size_t>(ring.GetCount()));
    bytes.resize(static_cast<size_t>(ring.Read(bytes.data(), static_cast<int>(bytes.size()))));
    return bytes;
}

inline Bytes Slice(const Bytes& bytes, size_t from, size_t to)
{
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to));
}

// Takes the opening flag the way the link engine does, then the frame behind it.
inline Bytes TakeFrame(CCommRingBuffer& ring)
{
    BYTE first = 0;
    if (ring.Read(&first, 1) != 1)
        return {};
    const int length = ring.GetFrameLength();
    Bytes frame(static_cast<size_t>(length) + 1);
    frame[0] = first;
    ring.Read(frame.data() + 1, length);
    return length > 0 ? frame : Bytes{};
}
