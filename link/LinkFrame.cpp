/*
 * Builds and parses the link's frames. Build lays header, control, unit and payload into a scratch
 * buffer, appends their CRC-16 high byte first, then stuffs and flags the whole. Parse undoes this
 * in place with Unstuff, checks the CRC and copies the parts into a LinkFrame.
 */
#include "LinkFrame.h"

#include "Crc16.h"

#include <cstring>

BYTE LinkFrame::MakeControl(BOOL link, BOOL write, BOOL memory, int sequence)
{
    // Only the low four bits of sequence survive, so 17 becomes 1.
    BYTE control = static_cast<BYTE>(sequence & LINK_CTRL_SEQUENCE);
    if (link)
        control |= LINK_CTRL_LINK;
    if (write)
        control |= LINK_CTRL_WRITE;
    if (memory)
        control |= LINK_CTRL_MEMORY;
    return control;
}

int LinkFrame::Build(BYTE control, BYTE unit, const BYTE* payload, int payloadLength, BYTE* out,
                     int outSize)
{
    if (payloadLength < 0 || payloadLength > LINK_MAX_PAYLOAD)
        return 0;
    BYTE raw[LINK_HEADER_BYTES + 2 + LINK_MAX_PAYLOAD + 2];
    int n = 0;
    std::memcpy(raw, LINK_HEADER, LINK_HEADER_BYTES);
    n += LINK_HEADER_BYTES;
    raw[n++] = control;
    raw[n++] = unit;
    if (payload && payloadLength > 0) {
        std::memcpy(raw + n, payload, static_cast<std::size_t>(payloadLength));
        n += payloadLength;
    }
    const int crc = CalcCrc16(raw, static_cast<std::size_t>(n));
    raw[n++] = static_cast<BYTE>(crc >> 8);
    raw[n++] = static_cast<BYTE>(crc);

    // put counts every byte, even past outSize, so an output that overflows is detected and 0
    // returned; out may then hold a partial frame.
    int length = 0;
    auto put = [&](BYTE b) {
        if (length < outSize)
            out[length] = b;
        ++length;
    };
    put(LINK_FLAG);
    for (int i = 0; i < n; ++i) {
        if (raw[i] == LINK_FLAG || raw[i] == LINK_ESCAPE) {
            put(LINK_ESCAPE);
            put(static_cast<BYTE>(raw[i] ^ LINK_ESCAPE_XOR));
        } else {
            put(raw[i]);
        }
    }
    put(LINK_FLAG);
    return length <= outSize ? length : 0;
}

int LinkFrame::Unstuff(BYTE* frame, int length)
{
    if (length < 2)
        return length;
    const int last = length - 1;
    int out = 1;
    // out never passes i, so each byte is read before it is overwritten; the first and last bytes
    // stay as they are.
    for (int i = 1; i < last; ++i) {
        // An escape right before the closing byte has nothing to escape; it stays and the CRC
        // check rejects the frame.
        if (frame[i] == LINK_ESCAPE && i + 1 < last)
            frame[out++] = static_cast<BYTE>(frame[++i] ^ LINK_ESCAPE_XOR);
        else
            frame[out++] = frame[i];
    }
    frame[out++] = frame[last];
    return out;
}

bool LinkFrame::Parse(BYTE* frame, int length, bool checkCrc, LinkFrame& out)
{
    if (length < LINK_MIN_FRAME)
        return false;
    // Unstuffing shrinks the length, so it is checked again; frame stays changed even when Parse
    // fails.
    length = Unstuff(frame, length);
    if (length < LINK_MIN_FRAME)
        return false;
    // After unstuffing: header at 1-4, control 5, unit 6, payload from 7, CRC at length-3 and
    // length-2; the CRC covers bytes 1 to length-4.
    const int crcAt = length - 3;
    if (checkCrc) {
        const int expected = (frame[crcAt] << 8) | frame[crcAt + 1];
        const int actual = CalcCrc16(frame + 1, static_cast<std::size_t>(crcAt - 1)) & 0xFFFF;
        if (expected != actual)
            return false;
    }
    const int payloadLength = length - LINK_MIN_FRAME;
    if (payloadLength > LINK_MAX_PAYLOAD)
        return false;
    std::memcpy(out.header, frame + 1, LINK_HEADER_BYTES);
    out.control = frame[5];
    out.unit = frame[6];
    // Clearing the payload first leaves no bytes of an earlier frame behind a shorter one.
    std::memset(out.payload, 0, sizeof out.payload);
    if (payloadLength > 0)
        std::memcpy(out.payload, frame + 7, static_cast<std::size_t>(payloadLength));
    out.payloadLength = payloadLength;
    return true;
}
