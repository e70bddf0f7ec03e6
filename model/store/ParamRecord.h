#pragma once
#include "WinTypes.h"

// One parameter of the unit, 16 bytes, kept in memory in the very form in which it is
// written to the document file and the clipboard (little-endian).
struct ParamRecord
{
    DWORD value = 0;   // bytes 0-3: the value word; its packing depends on the element type
    DWORD word1 = 0;   // bytes 4-7: element type, protection level, link group, local data
    DWORD word2 = 0;   // bytes 8-11: local data
    BYTE attr = 0;     // byte 12: on, linked, group option, item number within the block
    BYTE flags = 0;    // byte 13: the PRF_ flag bits
    BYTE spare[2] = {0, 0}; // bytes 14-15: not interpreted, kept with whole-record copies

    int ElementType() const { return static_cast<int>(word1 & 0x3F); }
    int ProtectLevel() const { return static_cast<int>((word1 >> 6) & 0x03); }
    int LinkGroup() const { return static_cast<int>((word1 >> 8) & 0xFF); }
    int ItemNumber() const { return attr >> 3; }
};
static_assert(sizeof(ParamRecord) == 16, "ParamRecord must stay 16 bytes");

// Flag byte bits.
constexpr BYTE PRF_SEND = 0x80;     // to be sent to the unit
constexpr BYTE PRF_READ = 0x20;     // to be read from the unit
constexpr BYTE PRF_INFLIGHT = 0x10; // read request outstanding
constexpr BYTE PRF_RUNHEAD = 0x08;  // first record of a multi-record value
constexpr BYTE PRF_RUNCONT = 0x04;  // continuation record, travels right behind its head

// Attribute byte bits.
constexpr BYTE PRA_ON = 0x01;
constexpr BYTE PRA_LINKED = 0x02;
constexpr BYTE PRA_GROUPOPTION = 0x04;
