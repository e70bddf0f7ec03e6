/*
 * Packs a record's 7 travelling bytes in a fixed big-endian order, independent of how the struct
 * is laid out in memory.
 */
#include "PackedParamRecord.h"

void PackParamRecord(const ParamRecord& record, BYTE out[7])
{
    out[0] = record.attr;
    // Only the low 16 bits of word1 are sent, link group byte first and type byte second; the
    // upper half stays local.
    out[1] = static_cast<BYTE>(record.word1 >> 8);
    out[2] = static_cast<BYTE>(record.word1);
    out[3] = static_cast<BYTE>(record.value >> 24);
    out[4] = static_cast<BYTE>(record.value >> 16);
    out[5] = static_cast<BYTE>(record.value >> 8);
    out[6] = static_cast<BYTE>(record.value);
}

PackedParamRecord PackParamRecord(const ParamRecord& record)
{
    PackedParamRecord packed{};
    PackParamRecord(record, packed.bytes);
    return packed;
}
