#pragma once
#include "WinTypes.h"

#include <cstddef>

// CRC-16/GENIBUS: polynomial 0x1021, initial 0xFFFF, no reflection, final complement.
// It checks every link frame and forms the memory and names checksums.
void InitCrc16Table();
int CalcCrc16(const BYTE* data, std::size_t length);
// Continues a CRC from seed over n more bytes without the final complement; with n = 0 it
// returns the complement of the seed, which finishes a CRC built in pieces.
int UpdateCrc16(int seed, const BYTE* data, std::size_t length);
