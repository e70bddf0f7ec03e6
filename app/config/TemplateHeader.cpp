/*
 * Reads the fixed head of unit and crossover template files: an 8-byte magic, a little-endian
 * version word, and from version 0x10000 on a 16-byte keyword and a 256-byte comment in Shift JIS.
 * Crossover files then have a 2-byte group size. ReadHead parses the head in two modes: lenient
 * for the browsers' listing, which fills short reads with zeros, and strict for
 * ReadXoverTemplateHeads. That function then reads one 16-byte record per output and keeps each
 * record's first word.
 */
#include "TemplateHeader.h"

#include "CShiftJisText.h"

#include <QFile>

#include <cstring>

namespace {

constexpr char kUnitMagic[8] = {'Q', '5', '3', '0', 'T', 'm', 'p', 'C'};
constexpr char kXoverMagic[8] = {'Q', '5', '3', '0', 'T', 'm', 'p', 'X'};
constexpr DWORD kVersionWithTexts = 0x10000;
constexpr int kKeywordBytes = 16;
constexpr int kCommentBytes = 256;
constexpr int kRecordBytes = 16;

// Little-endian: bytes 01 00 01 00 give 0x10001.
DWORD Dword(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
}

// A fixed field up to its first zero byte, never past the field.
QString Field(const char* p, int size)
{
    const void* zero = std::memchr(p, 0, static_cast<std::size_t>(size));
    const int length = zero ? static_cast<int>(static_cast<const char*>(zero) - p) : size;
    return CShiftJisText::ToUnicode(std::string(p, static_cast<std::size_t>(length)));
}

// strict: a template of that kind, whole; else the browsers' reading, whatever the file holds.
bool ReadHead(QFile& file, bool xover, bool strict, TemplateHeader* header)
{
    // Reads n bytes; what the file lacks reads as zeros (or fails, when strict).
    auto read = [&](char* to, int n) {
        // The buffer is zeroed first so that a short lenient read leaves zeros rather than stale
        // stack bytes.
        std::memset(to, 0, static_cast<std::size_t>(n));
        const qint64 got = file.read(to, n);
        return !strict || got == n;
    };
    char fixed[12];
    if (!read(fixed, sizeof fixed))
        return false;
    if (strict && std::memcmp(fixed, xover ? kXoverMagic : kUnitMagic, 8) != 0)
        return false;
    header->version = Dword(fixed + 8);
    // Any version below 0x10000, zero included, leaves keyword and comment empty.
    if (header->version >= kVersionWithTexts) {
        char texts[kKeywordBytes + kCommentBytes];
        if (!read(texts, sizeof texts))
            return false;
        header->keyword = Field(texts, kKeywordBytes);
        header->comment = Field(texts + kKeywordBytes, kCommentBytes);
    }
    if (xover) {
        char size[2];
        if (!read(size, 2))
            return false;
        // Little-endian 16-bit: bytes 03 00 give a group size of 3.
        header->groupSize = static_cast<unsigned char>(size[0]) | static_cast<unsigned char>(size[1]) << 8;
    }
    return true;
}

} // namespace

bool ReadTemplateHeader(const QString& path, bool xover, TemplateHeader* header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The head is parsed into a local and copied out only when parsing returns true.
    TemplateHeader read;
    if (!ReadHead(file, xover, false, &read))
        return false;
    *header = read;
    return true;
}

bool ReadXoverTemplateHeads(const QString& path, TemplateHeader* header, std::vector<DWORD>* heads)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    TemplateHeader read;
    // A group size of 0 or above 4 is refused before any record is read. A record cut short fails
    // below, and header and heads stay untouched on every failure.
    if (!ReadHead(file, true, true, &read) || read.groupSize < 1 || read.groupSize > 4)
        return false;
    std::vector<DWORD> values;
    for (int j = 0; j < read.groupSize; ++j) {
        char record[kRecordBytes];
        if (file.read(record, sizeof record) != sizeof record)
            return false;
        values.push_back(Dword(record));
    }
    *header = read;
    *heads = std::move(values);
    return true;
}
