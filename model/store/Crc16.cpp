/*
 * Computes a table-driven CRC over a 16-bit register, most significant bit first, with polynomial
 * 0x1021. The table is built on first use. CalcCrc16 runs a whole buffer from 0xFFFF and
 * complements the result. UpdateCrc16 lets a caller run the same CRC over pieces.
 */
#include "Crc16.h"

#include <array>

namespace {

std::array<WORD, 256> MakeTable()
{
    std::array<WORD, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        // Each table entry is byte i placed in the top of the register and shifted eight times, so
        // a whole byte is processed in one lookup.
        unsigned reg = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            reg = (reg & 0x8000) ? (reg << 1) ^ 0x1021 : reg << 1;
        table[i] = static_cast<WORD>(reg);
    }
    return table;
}

// Built once on first use; InitCrc16Table() stays for callers that want it early.
const std::array<WORD, 256>& Table()
{
    static const std::array<WORD, 256> table = MakeTable();
    return table;
}

unsigned Step(unsigned reg, const BYTE* data, std::size_t length)
{
    const auto& table = Table();
    for (std::size_t i = 0; i < length; ++i)
        reg = (table[((reg >> 8) ^ data[i]) & 0xFF] ^ (reg << 8)) & 0xFFFF;
    return reg;
}

} // namespace

void InitCrc16Table()
{
    Table();
}

int CalcCrc16(const BYTE* data, std::size_t length)
{
    return static_cast<int>(~Step(0xFFFF, data, length) & 0xFFFF);
}

int UpdateCrc16(int seed, const BYTE* data, std::size_t length)
{
    // Any zero-length call finishes the CRC rather than continuing it, so an empty piece in the
    // middle of a running CRC would end it early.
    if (length == 0)
        return static_cast<int>(~static_cast<unsigned>(seed) & 0xFFFF);
    return static_cast<int>(Step(static_cast<unsigned>(seed) & 0xFFFF, data, length));
}
