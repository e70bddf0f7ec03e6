/*
 * Converts parameter records to and from 16-byte little-endian blocks field by field, so the file
 * form does not depend on the host's byte order or struct padding. Each call moves the whole run
 * of records through one temporary buffer.
 */
#include "ParamRecordArchive.h"

#include <vector>

namespace {

constexpr std::size_t kRecordBytes = 16;

void PutDword(BYTE* out, DWORD value)
{
    out[0] = static_cast<BYTE>(value);
    out[1] = static_cast<BYTE>(value >> 8);
    out[2] = static_cast<BYTE>(value >> 16);
    out[3] = static_cast<BYTE>(value >> 24);
}

// Rebuilds the value from least significant byte first, the reverse of PutDword; for example the
// bytes 01 02 03 04 give 0x04030201.
DWORD GetDword(const BYTE* in)
{
    return static_cast<DWORD>(in[0]) | static_cast<DWORD>(in[1]) << 8
         | static_cast<DWORD>(in[2]) << 16 | static_cast<DWORD>(in[3]) << 24;
}

} // namespace

void WriteParamRecords(CArchive& ar, const ParamRecord* records, int count)
{
    // The whole run goes out in one Write call; a count of zero writes nothing.
    std::vector<BYTE> bytes(kRecordBytes * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        BYTE* out = bytes.data() + kRecordBytes * static_cast<std::size_t>(i);
        const ParamRecord& r = records[i];
        PutDword(out, r.value);
        PutDword(out + 4, r.word1);
        PutDword(out + 8, r.word2);
        out[12] = r.attr;
        out[13] = r.flags;
        out[14] = r.spare[0];
        out[15] = r.spare[1];
    }
    ar.Write(bytes.data(), bytes.size());
}

void ReadParamRecords(CArchive& ar, ParamRecord* records, int count)
{
    std::vector<BYTE> bytes(kRecordBytes * static_cast<std::size_t>(count));
    // All bytes are read before any record is touched, and every byte is taken over as stored,
    // including the flag and spare bytes.
    ar.ReadExact(bytes.data(), bytes.size());
    for (int i = 0; i < count; ++i) {
        const BYTE* in = bytes.data() + kRecordBytes * static_cast<std::size_t>(i);
        ParamRecord& r = records[i];
        r.value = GetDword(in);
        r.word1 = GetDword(in + 4);
        r.word2 = GetDword(in + 8);
        r.attr = in[12];
        r.flags = in[13];
        r.spare[0] = in[14];
        r.spare[1] = in[15];
    }
}
