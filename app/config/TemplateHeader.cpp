#include "TemplateHeader.h"

#include "CDev0853.h"
#include "CShiftJisText.h"

#include <QFile>

#include <cstring>
#include <iterator>

namespace {

constexpr char kUnitMagic[8] = {'Q', '5', '3', '0', 'T', 'm', 'p', 'C'};
constexpr char kXoverMagic[8] = {'Q', '5', '3', '0', 'T', 'm', 'p', 'X'};
constexpr DWORD kVersionWithTexts = 0x10000;
constexpr int kKeywordBytes = 16;
constexpr int kCommentBytes = 256;
constexpr int kRecordBytes = 16;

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

bool ReadHead(QFile& file, bool xover, TemplateHeader* header)
{
    char fixed[12];
    if (file.read(fixed, sizeof fixed) != sizeof fixed)
        return false;
    if (std::memcmp(fixed, xover ? kXoverMagic : kUnitMagic, 8) != 0)
        return false;
    header->version = Dword(fixed + 8);
    if (header->version >= kVersionWithTexts) {
        char texts[kKeywordBytes + kCommentBytes];
        if (file.read(texts, sizeof texts) != sizeof texts)
            return false;
        header->keyword = Field(texts, kKeywordBytes);
        header->comment = Field(texts + kKeywordBytes, kCommentBytes);
    }
    if (xover) {
        char size[2];
        if (file.read(size, 2) != 2)
            return false;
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
    TemplateHeader read;
    if (!ReadHead(file, xover, &read))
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
    if (!ReadHead(file, true, &read) || read.groupSize < 1 || read.groupSize > 4)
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

bool ReadTemplatePreview(const QString& path, bool xover, TemplatePreview* preview)
{
    if (xover) {
        TemplateHeader header;
        return ReadXoverTemplateHeads(path, &header, &preview->heads);
    }
    // Read and converted by the loader's own routine, so the preview shows what loading sets.
    CDev0853::UnitTemplateMakeUp makeUp;
    if (!CDev0853::ReadUnitTemplateMakeUp(QFile::encodeName(path).toStdString(), &makeUp))
        return false;
    preview->moduleCodes.assign(std::begin(makeUp.moduleCodes), std::end(makeUp.moduleCodes));
    preview->ioConfig = makeUp.ioConfig;
    return true;
}
