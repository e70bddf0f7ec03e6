#pragma once
#include "ParamRecord.h"

// The 7 bytes of a record that travel to the unit and enter the checksums: attribute byte,
// link group, type byte, then the value word most significant byte first. The local bytes
// (upper half of word 1, word 2, the flag byte) never leave the program.
struct PackedParamRecord
{
    BYTE bytes[7];
};
static_assert(sizeof(PackedParamRecord) == 7, "PackedParamRecord must stay 7 bytes");

void PackParamRecord(const ParamRecord& record, BYTE out[7]);
PackedParamRecord PackParamRecord(const ParamRecord& record);
