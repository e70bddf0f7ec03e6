// Unit templates (".q5c": the whole setup of a unit) and crossover templates (".q5x": the
// settings of one crossover combination). Both are written beside their destination and put
// in place only when complete; both are read in full before anything of the unit changes.
#include "CDev0853.h"
#include "CArchive.h"
#include "CException.h"
#include "CFileStream.h"
#include "CUndoHistory.h"
#include "ParamRecordArchive.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

using L = Layout0853;

constexpr char kUnitMagic[8] = {'Q', '5', '3', '0', 'T', 'm', 'p', 'C'};
constexpr char kXoverMagic[8] = {'Q', '5', '3', '0', 'T', 'm', 'p', 'X'};
constexpr DWORD kVersionWithTexts = 0x10000; // keyword and comment
constexpr DWORD kVersionWithExtension = 0x20000;
constexpr DWORD kVersionCurrentSystem = 0x30000;
constexpr std::size_t kKeywordBytes = 16;
constexpr std::size_t kCommentBytes = 256;
constexpr int kMaxXoverWays = 4;
constexpr int kBandRecords = 8; // lower and upper band runs of one output

// System records a unit template carries over; every other one keeps this unit's value
// (names, contact pins, crossfade times, key locks, link settings).
bool IsTemplateSystemRecord(int index)
{
    return index == 3 || index == L::kSysIoConfig || index == 6 || (index >= 8 && index <= 24)
        || index == CDataMan::kSysSlotWord || index == L::kSysSlot9;
}

void WriteText(CArchive& ar, const std::string& text, std::size_t field)
{
    std::vector<char> bytes(field, '\0');
    std::memcpy(bytes.data(), text.data(), std::min(text.size(), field - 1));
    ar.Write(bytes.data(), bytes.size());
}

void WriteHeader(CArchive& ar, const char (&magic)[8], DWORD version, const std::string& keyword,
                 const std::string& comment)
{
    ar.Write(magic, sizeof magic);
    ar << version;
    WriteText(ar, keyword, kKeywordBytes);
    WriteText(ar, comment, kCommentBytes);
}

DWORD ReadHeader(CArchive& ar, const char (&magic)[8], const char* what)
{
    char read[8];
    ar.ReadExact(read, sizeof read);
    if (std::memcmp(read, magic, sizeof read) != 0)
        throw CArchiveException(CArchiveException::badIndex, std::string("not a ") + what);
    DWORD version = 0;
    ar >> version;
    if (version >= kVersionWithTexts) {
        std::vector<char> texts(kKeywordBytes + kCommentBytes);
        ar.ReadExact(texts.data(), texts.size());
    }
    return version;
}

std::vector<ParamRecord> ReadRecords(CArchive& ar, int count)
{
    std::vector<ParamRecord> records(static_cast<std::size_t>(count));
    ReadParamRecords(ar, records.data(), count);
    return records;
}

BOOL Fail(CFileFailure* failure, const CException& e)
{
    if (failure)
        *failure = CFileFailure::Of(e);
    return FALSE;
}

struct UnitTemplateRecords
{
    DWORD version = 0;
    std::vector<ParamRecord> system;
    std::vector<ParamRecord> memory;
};

// The whole file is read before anything uses it; throws CException when it cannot be.
UnitTemplateRecords ReadUnitTemplate(const std::string& path)
{
    UnitTemplateRecords read;
    CFileStream file(path);
    CArchive ar(file, CArchive::load);
    read.version = ReadHeader(ar, kUnitMagic, "unit template");
    read.system = ReadRecords(ar, CDataMan::kBaseSystemRecords);
    read.memory = ReadRecords(ar, CDataMan::kBaseMemoryRecords);
    if (read.version >= kVersionWithExtension) {
        std::vector<ParamRecord> systemExt = ReadRecords(ar, CDataMan::kExtSystemRecords);
        std::vector<ParamRecord> memoryExt = ReadRecords(ar, CDataMan::kExtMemoryRecords);
        read.system.insert(read.system.end(), systemExt.begin(), systemExt.end());
        read.memory.insert(read.memory.end(), memoryExt.begin(), memoryExt.end());
    }
    return read;
}

// The template laid over a scratch copy of base and brought to the current layout. Older
// templates are converted on the copy, so that the conversion cannot touch more than the
// template's own records; of the memories only the shown one takes the template's.
std::unique_ptr<CDataMan> ConvertUnitTemplate(const CDataMan& base, int shown, const UnitTemplateRecords& read)
{
    auto scratch = std::make_unique<CDataMan>();
    std::copy(base.GetSystemBlock(), base.GetSystemBlock() + CDataMan::kSystemRecords, scratch->GetSystemBlock());
    std::copy(read.system.begin(), read.system.end(), scratch->GetSystemBlock());
    scratch->SystemRecord(CDataMan::kSysShownMemory).value = static_cast<DWORD>(shown);
    std::copy(base.GetMemoryImage(0), base.GetMemoryImage(0) + CDataMan::kMemoryRecords, scratch->GetMemoryImage(0));
    ParamRecord* image = scratch->GetMemoryImage(shown);
    std::copy(base.GetMemoryImage(shown), base.GetMemoryImage(shown) + CDataMan::kMemoryRecords, image);
    std::copy(read.memory.begin(), read.memory.end(), image);
    if (read.version < kVersionWithExtension)
        scratch->ConvertLayout(FALSE);
    else if (read.version < kVersionCurrentSystem)
        scratch->ConvertSystemLayout(FALSE);
    return scratch;
}

} // namespace

// ---- unit templates

BOOL CDev0853::WriteUnitTemplate(const std::string& path, const std::string& keyword,
                                 const std::string& comment, CFileFailure* error)
{
    try {
        CSafeSaveFile file(path);
        CArchive ar(file, CArchive::store);
        // Older readers find their copies in the old places; the current layout stays.
        Store().ConvertLayoutFor(ar);
        WriteHeader(ar, kUnitMagic, kUnitTemplateVersion, keyword, comment);
        // A template is made to be passed on: the administrator password stays behind; no
        // reader takes it from a template anyway.
        const ParamRecord* systemBlock = Store().GetSystemBlock();
        std::vector<ParamRecord> system(systemBlock, systemBlock + CDataMan::kBaseSystemRecords);
        std::fill(system.begin() + L::kSysAdminPassword,
                  system.begin() + L::kSysAdminPassword + L::kAdminPasswordRecords, ParamRecord{});
        WriteParamRecords(ar, system.data(), CDataMan::kBaseSystemRecords);
        WriteParamRecords(ar, Store().GetMemoryImage(-1), CDataMan::kBaseMemoryRecords);
        WriteParamRecords(ar, systemBlock + CDataMan::kBaseSystemRecords, CDataMan::kExtSystemRecords);
        WriteParamRecords(ar, Store().GetMemoryImage(-1) + CDataMan::kBaseMemoryRecords, CDataMan::kExtMemoryRecords);
        ar.Flush();
        file.Commit();
        return TRUE;
    } catch (const CException& e) {
        return Fail(error, e);
    }
}

BOOL CDev0853::LoadUnitTemplate(const std::string& path, CFileFailure* error)
{
    UnitTemplateRecords read;
    try {
        read = ReadUnitTemplate(path);
    } catch (const CException& e) {
        return Fail(error, e);
    }
    ApplyUnitTemplate(*ConvertUnitTemplate(Store(), ShownMemory(), read));
    return TRUE;
}

// Of the system records only those a template carries over are taken, and only the shown
// memory changes.
void CDev0853::ApplyUnitTemplate(CDataMan& converted)
{
    const int shown = ShownMemory();
    ParamRecord* image = converted.GetMemoryImage(shown);
    if (SysValue(L::kSysUnitNumber) > 1) {
        for (int r = 0; r < CDataMan::kMemoryRecords; ++r) {
            image[r].word1 &= ~0x0000FF00u;
            image[r].attr &= static_cast<BYTE>(~PRA_LINKED);
        }
    }
    for (int r = 0; r < CDataMan::kSystemRecords; ++r)
        if (IsTemplateSystemRecord(r))
            SysRec(r) = converted.SystemRecord(r);
    std::copy(image, image + CDataMan::kMemoryRecords, Store().GetMemoryImage(shown));
}

// ---- crossover templates

BOOL CDev0853::WriteXoverTemplate(const std::string& path, const std::string& keyword,
                                  const std::string& comment, int type, CFileFailure* error)
{
    const int h = type - ET_XOVER_FIRST;
    if (h < 0 || h >= L::kMaxOutputs)
        return FALSE;
    const int n = std::min(GetXoverGroupSize(h, -1), std::min(kMaxXoverWays, L::kMaxOutputs - h));
    if (n < 1)
        return FALSE;
    try {
        CSafeSaveFile file(path);
        CArchive ar(file, CArchive::store);
        WriteHeader(ar, kXoverMagic, kXoverTemplateVersion, keyword, comment);
        ar << static_cast<WORD>(n);
        const ParamRecord* shown = Store().GetMemoryImage(-1);
        WriteParamRecords(ar, shown + L::XoverHead(h), n);
        WriteParamRecords(ar, shown + L::XoverSecond(h), n);
        WriteParamRecords(ar, shown + L::XoverLowerBand(h), kBandRecords * n);
        WriteParamRecords(ar, shown + L::Delay(h), n);
        ar.Flush();
        file.Commit();
        return TRUE;
    } catch (const CException& e) {
        return Fail(error, e);
    }
}

// Only the value words are applied; each write is saved for undo first, so that undoing the
// combination change brings back every record the template touched.
BOOL CDev0853::LoadXoverTemplate(int head, const std::string& path, CFileFailure* error)
{
    if (head < 0 || head >= L::kMaxOutputs)
        return FALSE;
    std::vector<ParamRecord> heads, seconds, bands, delays;
    try {
        CFileStream file(path);
        CArchive ar(file, CArchive::load);
        ReadHeader(ar, kXoverMagic, "crossover template");
        // A template of another size still applies, output by output up to the last output.
        const int n = ar.ReadBoundedWord(1, kMaxXoverWays, "crossover template output count");
        heads = ReadRecords(ar, n);
        seconds = ReadRecords(ar, n);
        bands = ReadRecords(ar, kBandRecords * n);
        delays = ReadRecords(ar, n);
    } catch (const CException& e) {
        return Fail(error, e);
    }
    CUndoHistory* history = BeginUndoStep(head, ET_XOVER_FIRST + head, 0, TRUE);
    const int n = static_cast<int>(heads.size());
    for (int i = 0; i < n && head + i < L::kMaxOutputs; ++i) {
        const int j = head + i;
        WriteRecorded(head, L::XoverHead(j), heads[i].value);
        WriteRecorded(head, L::XoverSecond(j), seconds[i].value);
        for (int k = 0; k < kBandRecords; ++k)
            WriteRecorded(head, L::XoverLowerBand(j) + k, bands[static_cast<std::size_t>(kBandRecords * i + k)].value);
        WriteRecorded(head, L::Delay(j), delays[i].value);
    }
    EndUndoStep(history);
    return TRUE;
}
