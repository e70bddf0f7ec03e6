#pragma once
#include "WinTypes.h"

// Framing of the link protocol: flag-delimited, byte-stuffed frames with a fixed header, a
// control byte, a unit byte, a payload (command, length, data) and a CRC-16 high byte first.
constexpr BYTE LINK_FLAG = 0x7E;
constexpr BYTE LINK_ESCAPE = 0x7D;
constexpr BYTE LINK_ESCAPE_XOR = 0x20;

// Control byte bits; the low four bits carry the sequence number.
constexpr BYTE LINK_CTRL_BUSY = 0x80;   // set only by the unit: request taken, more time needed
constexpr BYTE LINK_CTRL_LINK = 0x40;   // link control
constexpr BYTE LINK_CTRL_WRITE = 0x20;  // write (and its acknowledgement)
constexpr BYTE LINK_CTRL_MEMORY = 0x10; // request addresses the transfer memory
constexpr BYTE LINK_CTRL_SEQUENCE = 0x0F;

constexpr int LINK_ALL_UNITS = 31;
constexpr int LINK_HEADER_BYTES = 4;
constexpr int LINK_MAX_SEND_DATA = 255;    // the length byte is one byte
constexpr int LINK_MAX_PAYLOAD = 1502;     // command, length and up to 1500 data bytes
constexpr int LINK_MIN_FRAME = 10;         // two flags, header, control, unit, CRC
constexpr int LINK_RX_BUFFER = 6064;
constexpr int LINK_TX_BUFFER = 3032;

constexpr BYTE LINK_HEADER[LINK_HEADER_BYTES] = {0xFF, 0x03, 0x00, 0x23};

// One received frame, unstuffed and checked.
struct LinkFrame
{
    BYTE header[LINK_HEADER_BYTES] = {};
    BYTE control = 0;
    BYTE unit = 0;
    int payloadLength = 0; // command, length and data as received
    BYTE payload[LINK_MAX_PAYLOAD] = {};

    bool HasPayload() const { return payloadLength >= 1; }
    BYTE Command() const { return payload[0]; }
    // The length byte as the sender wrote it (it is not checked against the data).
    int LengthByte() const { return payloadLength >= 2 ? payload[1] : 0; }
    // Data bytes that really arrived behind the command and length.
    int ReceivedData() const { return payloadLength > 2 ? payloadLength - 2 : 0; }
    const BYTE* Data() const { return payload + 2; }

    static BYTE MakeControl(BOOL link, BOOL write, BOOL memory, int sequence);

    // Composes header, control, unit, payload and CRC, stuffs them and wraps them in flags.
    // Returns the length written to out, 0 when it does not fit into outSize.
    static int Build(BYTE control, BYTE unit, const BYTE* payload, int payloadLength, BYTE* out,
                     int outSize);

    // Removes the stuffing between the opening and the closing byte in place; returns the new
    // length.
    static int Unstuff(BYTE* frame, int length);

    // Parses a received frame (opening flag included), unstuffing it in place. False for a
    // frame that is too short, carries too much payload or fails its CRC.
    static bool Parse(BYTE* frame, int length, bool checkCrc, LinkFrame& out);
};
