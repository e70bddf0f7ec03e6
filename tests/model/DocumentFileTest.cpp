/*
 * Checks the document file that CDocumentFile reads and writes for an array of units. The file
 * holds an 8-byte magic, a version and a unit count, then the class record and the unit's base
 * section. The base section has 224 system records and 740 records for each of 17 memory images.
 * After it come a 4-byte flag and an extension with 288 more system records and 165 more memory
 * records per image. Saving writes the base section in the older layout, while loading moves
 * records and repairs fields depending on the version; damaged or cut files must throw and leave
 * the open array as it was.
 */
#include "CArchive.h"
#include "CDeviceArray.h"
#include "CDocumentFile.h"
#include "CMemFile.h"
#include "ParamRecordArchive.h"
#include "UnitTestSupport.h"
#include "../platform/FailingStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Where things lie in a document file whose unit is a CTestUnit.
constexpr std::size_t kClassRecord = 16;
// 31: the 16-byte header, then 0xFFFF, the schema and the name length as 16-bit words (6 bytes),
// then the 9 characters of the class name.
constexpr std::size_t kBase = kClassRecord + 6 + 9; // tag, schema, name length, "CTestUnit"
constexpr std::size_t kSystemBytes = 224 * 16;
constexpr std::size_t kMemoryBytes = 740 * 16;
// 31 + 3,584 + 17 × 11,840 = 204,895.
constexpr std::size_t kFlag = kBase + kSystemBytes + 17 * kMemoryBytes;
constexpr std::size_t kExtension = kFlag + 4;
constexpr std::size_t kExtMemory = kExtension + 288 * 16;
// 209,507 + 17 × 165 × 16 = 254,387 bytes for one unit.
constexpr std::size_t kFileSize = kExtMemory + 17 * 165 * 16;

// Records 0–223 lie in the base section and the rest in the extension; for example, record 300 is
// at 204,899 + 16 × 76 = 206,115.
std::size_t SystemOffset(int r)
{
    return r < 224 ? kBase + 16 * static_cast<std::size_t>(r) : kExtension + 16 * static_cast<std::size_t>(r - 224);
}

// Records 0–739 of image m lie in the base section, and higher records lie in m's 165-record slice
// of the extension. For example, (3, 800) is at 209,507 + 3 × 2,640 + 16 × 60 = 218,387.
std::size_t MemoryOffset(int m, int r)
{
    if (r < 740)
        return kBase + kSystemBytes + kMemoryBytes * static_cast<std::size_t>(m) + 16 * static_cast<std::size_t>(r);
    return kExtMemory + 165 * 16 * static_cast<std::size_t>(m) + 16 * static_cast<std::size_t>(r - 740);
}

// Reads four bytes as a little-endian DWORD.
DWORD DwordAt(const std::vector<BYTE>& bytes, std::size_t offset)
{
    return static_cast<DWORD>(bytes[offset]) | static_cast<DWORD>(bytes[offset + 1]) << 8
         | static_cast<DWORD>(bytes[offset + 2]) << 16 | static_cast<DWORD>(bytes[offset + 3]) << 24;
}

// The system ranges a load clears: 25–88, 224–255 and 267–278.
bool IsZeroedOnLoad(int r)
{
    return (r >= 25 && r <= 88) || (r >= 224 && r <= 255) || (r >= 267 && r <= 278);
}

// Every record gets its own contents; the records a load zeroes are zero already.
void FillPattern(CDataMan& store)
{
    // Each kept record carries its index in value, in word 1 from bit 16, and in the attribute,
    // with 0x0102 and 0xEE as fixed markers, so a misplaced record stands out. For example, record
    // 100 has value 0x5A000064.
    for (int r = 0; r < CDataMan::kSystemRecords; ++r) {
        ParamRecord& rec = store.SystemRecord(r);
        rec = ParamRecord{};
        if (IsZeroedOnLoad(r))
            continue;
        rec.value = 0x5A000000u | static_cast<DWORD>(r);
        rec.word1 = static_cast<DWORD>(r) << 16 | 0x0102;
        rec.word2 = ~static_cast<DWORD>(r);
        rec.attr = static_cast<BYTE>(r);
        rec.spare[0] = 0xEE;
    }
    // Overwrites the current memory, the unit ID and the channel counts with values a load
    // accepts; a file with unit ID 2 or 13 inputs is refused.
    store.SystemRecord(CDataMan::kSysCurrentMemory).value = 0;
    store.SystemRecord(4).value = 1;                       // unit ID
    store.SystemRecord(5).value = 0x0C800000;              // 12 inputs, 8 outputs
    store.SystemRecord(262).value = 5;
    // Memory values are m << 20 | r; the edit data (m = 0) has no flags, and every other image has
    // PRF_READ.
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        for (int r = 0; r < CDataMan::kMemoryRecords; ++r) {
            ParamRecord& rec = store.MemoryRecord(m, r);
            rec = ParamRecord{};
            rec.value = static_cast<DWORD>(m) << 20 | static_cast<DWORD>(r);
            rec.word1 = static_cast<DWORD>(r % 41);
            rec.word2 = static_cast<DWORD>(m * 1000 + r);
            rec.attr = static_cast<BYTE>(r * 3);
            rec.flags = m == 0 ? 0 : PRF_READ;
            rec.spare[1] = static_cast<BYTE>(m);
        }
    }
}

std::unique_ptr<CTestUnit> PatternUnit()
{
    auto unit = std::make_unique<CTestUnit>();
    FillPattern(unit->GetDataMan());
    return unit;
}

// autoConnect lands in the 4-byte flag after the unit data.
std::vector<BYTE> SaveDocument(CDeviceArray& units, BOOL autoConnect = TRUE)
{
    CMemFile file;
    CArchive ar(file, CArchive::store);
    CDocumentFile::Save(ar, units, autoConnect);
    ar.Close();
    return file.Bytes();
}

// The document, if given, reaches the loaded unit; the autoConnect flag and version that are read
// are thrown away.
void LoadDocument(const std::vector<BYTE>& bytes, CDeviceArray& units, IArchiveDocument* document = nullptr)
{
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load, document);
    BOOL autoConnect = FALSE;
    DWORD version = 0;
    CDocumentFile::Load(ar, units, &autoConnect, &version);
}

// A file of an older version: the base section written as it stands, without conversion.
std::vector<BYTE> OldFile(CDataMan& store, DWORD version)
{
    // Only versions from 0x20000 get the extension, so a version 0x10000 file ends after the flag.
    CMemFile file;
    CArchive ar(file, CArchive::store);
    ar.Write("Q-530Doc", 8);
    ar << version << static_cast<DWORD>(1);
    ar.WriteClass(RUNTIME_CLASS(CTestUnit));
    WriteParamRecords(ar, &store.SystemRecord(0), 224);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m)
        WriteParamRecords(ar, store.GetMemoryImage(m), 740);
    ar << static_cast<DWORD>(0);
    if (version >= 0x20000) {
        WriteParamRecords(ar, &store.SystemRecord(224), 288);
        for (int m = 0; m < CDataMan::kMemoryImages; ++m)
            WriteParamRecords(ar, store.GetMemoryImage(m) + 740, 165);
    }
    return file.Bytes();
}

// Compares every byte, spare bytes included.
bool SameRecord(const ParamRecord& a, const ParamRecord& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

TEST(DocumentFile, GoldenBytesAtKnownOffsets)
{
    CDeviceArray units;
    units.SetUnit(0, PatternUnit().release());
    CDataMan& store = units.GetUnit(0)->GetDataMan();
    store.SystemRecord(263).value = 0x9A3C1E70; // slot codes 9, 10, 12, 14 and 15 are new
    const auto bytes = SaveDocument(units);

    // 254,387 bytes for one unit.
    ASSERT_EQ(bytes.size(), kFileSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "Q-530Doc");
    EXPECT_EQ(DwordAt(bytes, 8), 0x30000u);
    EXPECT_EQ(DwordAt(bytes, 12), 1u);
    // Class record: 0xFFFF, schema 0, name length 9, then the name.
    const std::vector<BYTE> classRecord(bytes.begin() + kClassRecord, bytes.begin() + kBase);
    const std::string tail = "CTestUnit";
    std::vector<BYTE> expected = {0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(classRecord, expected);

    // A raw record: value, word 1, word 2, attribute, flag byte, spare bytes.
    const std::size_t sys100 = SystemOffset(100);
    // Offsets +0, +4, +8, +12 and +14 match FillPattern: 0x5A000000 | 100, 100 << 16 | 0x0102,
    // ~100, attribute 100, spare 0xEE.
    EXPECT_EQ(DwordAt(bytes, sys100), 0x5A000064u);
    EXPECT_EQ(DwordAt(bytes, sys100 + 4), 0x00640102u);
    EXPECT_EQ(DwordAt(bytes, sys100 + 8), ~100u);
    EXPECT_EQ(bytes[sys100 + 12], 100);
    EXPECT_EQ(bytes[sys100 + 14], 0xEE);
    EXPECT_EQ(DwordAt(bytes, SystemOffset(300)), 0x5A00012Cu);
    // Records beyond 739, such as (3, 800), come from the extension with PRF_READ kept in their
    // flag byte.
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(0, 0)), 0u);
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(16, 739)), (16u << 20) | 739u);
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(3, 800)), (3u << 20) | 800u);
    EXPECT_EQ(bytes[MemoryOffset(3, 800) + 13], PRF_READ);
    // 1 is the autoConnect TRUE that SaveDocument passed.
    EXPECT_EQ(DwordAt(bytes, kFlag), 1u);

    // The old places hold the old layout: matrix rows, slot word, power-on memory, contacts.
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(2, 337)), (2u << 20) | 740u);
    // Rows 740 to 752 are written at 337 to 349, so 349 holds record 752's value.
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(2, 349)), (2u << 20) | 752u);
    EXPECT_EQ(DwordAt(bytes, SystemOffset(6)), 0x77371770u);
    // 207 holds system 262's value (5), 208 holds that of 279, and 223 holds that of 318.
    EXPECT_EQ(DwordAt(bytes, SystemOffset(207)), 5u);
    EXPECT_EQ(DwordAt(bytes, SystemOffset(208)), 0x5A000000u | 279u);
    EXPECT_EQ(DwordAt(bytes, SystemOffset(223)), 0x5A000000u | 318u);
    // Compressor triples are copied; one that works as a leveler (third word bits 8-15 not 0,
    // here 0x03 from record 871) is written as the default compressor.
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(0, 156)), 9u);
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(0, 157)), 0x000A0000u);
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(0, 158)), 871u & 0xFF);
    EXPECT_EQ(bytes[MemoryOffset(0, 156) + 13], PRF_RUNHEAD | PRF_SEND);
    EXPECT_EQ(bytes[MemoryOffset(0, 157) + 13], PRF_RUNCONT);
    // Memory 4's record 871 also has 0x03 in bits 8–15, so it is cut to its low byte as well.
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(4, 158)), ((4u << 20) | 871u) & 0xFF);
    EXPECT_EQ(DwordAt(bytes, MemoryOffset(4, 158) + 4), 871u % 41); // word 1 of the third record kept
}

TEST(DocumentFile, RoundTripKeepsEveryRecordAndTheBytes)
{
    CDeviceArray units;
    units.SetUnit(0, PatternUnit().release());
    // first is compared byte for byte with a save of the loaded array at the end.
    const auto first = SaveDocument(units);
    CDataMan& saved = units.GetUnit(0)->GetDataMan();

    UnitTestDocument document;
    CDeviceArray loaded;
    LoadDocument(first, loaded, &document);
    ASSERT_EQ(loaded.GetUnitCount(), 1);
    CDeviceMan* unit = loaded.GetUnit(0);
    // The loaded unit belongs to the given document and to the array that received it.
    EXPECT_EQ(unit->GetDocument(), &document);
    EXPECT_EQ(unit->GetDeviceArray(), &loaded);
    EXPECT_STREQ(unit->GetRuntimeClass()->m_lpszClassName, "CTestUnit");
    CDataMan& store = unit->GetDataMan();
    for (int r = 0; r < CDataMan::kSystemRecords; ++r)
        EXPECT_TRUE(SameRecord(store.SystemRecord(r), saved.SystemRecord(r))) << "system " << r;
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        for (int r = 0; r < CDataMan::kMemoryRecords; ++r) {
            ParamRecord want = saved.MemoryRecord(m, r);
            if (m == 0)
                want.flags &= static_cast<BYTE>(~PRF_SEND); // the load recalls the current memory
            EXPECT_TRUE(SameRecord(store.MemoryRecord(m, r), want)) << "memory " << m << " record " << r;
        }
    }
    // A load leaves the store not edited.
    EXPECT_FALSE(store.IsEdited());
    EXPECT_EQ(SaveDocument(loaded), first);
}

TEST(DocumentFile, LoadZeroesWhatOnlyTheUnitGives)
{
    CDeviceArray units;
    units.SetUnit(0, PatternUnit().release());
    CDataMan& source = units.GetUnit(0)->GetDataMan();
    // Values at both ends of each cleared range come back as all-zero records; 89, just past the
    // first range, keeps its value.
    for (int r : {25, 30, 88, 224, 255, 267, 278})
        source.SystemRecord(r).value = 0x1234;
    source.SystemRecord(89).value = 0x89;
    CDeviceArray loaded;
    LoadDocument(SaveDocument(units), loaded);
    CDataMan& store = loaded.GetUnit(0)->GetDataMan();
    for (int r : {25, 30, 88, 224, 255, 267, 278})
        EXPECT_TRUE(SameRecord(store.SystemRecord(r), ParamRecord{})) << r;
    EXPECT_EQ(store.SystemRecord(89).value, 0x89u);
}

TEST(DocumentFile, Version1FileConvertsFromTheOldLayout)
{
    auto source = PatternUnit();
    CDataMan& old = source->GetDataMan();
    old.SystemRecord(6).value = 0x12345678;
    old.SystemRecord(207).value = 3;
    old.SystemRecord(7).value = 2;
    for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
        old.MemoryRecord(m, 158).value = 0x0000FF42; // leveler flag the old layout did not know
        old.MemoryRecord(m, 241).value = 0x00AB0007; // gate mode bits of the gate pair
    }
    CDeviceArray loaded;
    // A version 0x10000 file has no extension, so records above the base ranges keep what the new
    // unit got.
    LoadDocument(OldFile(old, 0x10000), loaded);
    const CDataMan& store = loaded.GetUnit(0)->GetDataMan();
    CTestUnit fresh;
    const CDataMan& defaults = fresh.GetDataMan();

    // Memory moves: matrix rows and compressor triples come from their old places.
    EXPECT_EQ(store.MemoryRecord(5, 740).value, (5u << 20) | 337u);
    // As 740 took 337's value, 752 takes 349's and 869 takes 156's, each for memory 5.
    EXPECT_EQ(store.MemoryRecord(5, 752).value, (5u << 20) | 349u);
    EXPECT_EQ(store.MemoryRecord(5, 869).value, (5u << 20) | 156u);
    // Repairs: leveler bits and gate mode cleared; runs re-laid with their marks.
    EXPECT_EQ(store.MemoryRecord(5, 871).value, 0x00000042u);
    // 0x00AB0007 loses its upper half and becomes 7, and 0x0000FF42 became 0x42; word 1 of 871 is
    // the one written at 158.
    EXPECT_EQ(store.MemoryRecord(5, 240 + 1).value, 0x00000007u);
    EXPECT_EQ(store.MemoryRecord(5, 869).flags & PRF_SEND, PRF_SEND);
    EXPECT_EQ(store.MemoryRecord(5, 871).word1, old.MemoryRecord(5, 158).word1);
    // The edit data was re-laid with InitParamRun, then replaced by the recalled Memory 2.
    EXPECT_EQ(store.MemoryRecord(0, 871).value, store.MemoryRecord(2, 871).value);
    // Crosspoints: type 6, top half 0; the memories copy the edit data's.
    const ParamRecord& cross = store.MemoryRecord(9, 800);
    // Memory 9 record 800 comes back with type 6 and a zero value and attribute.
    EXPECT_EQ(cross.ElementType(), 6);
    EXPECT_EQ(cross.value, 0u); // the old file had no crosspoints: nothing to keep
    EXPECT_EQ(cross.attr, 0);
    // System moves and resets.
    EXPECT_EQ(store.SystemRecord(263).value, 0x12345678u);
    // System 6 moves to 263, 207 to 262, 208 to 279 and 223 to 318; 256–258 read 0 and 259 reads
    // 1.
    EXPECT_EQ(store.SystemRecord(262).value, 3u);
    EXPECT_EQ(store.SystemRecord(279).value, 0x5A000000u | 208u);
    EXPECT_EQ(store.SystemRecord(318).value, 0x5A000000u | 223u);
    for (int r : {256, 257, 258})
        EXPECT_EQ(store.SystemRecord(r).value, 0u) << r;
    EXPECT_EQ(store.SystemRecord(259).value, 1u);
    // These become all-zero records, while 265 gets 0x70000000.
    for (int r : {264, 266, 287, 310, 319, 342, 343, 358})
        EXPECT_TRUE(SameRecord(store.SystemRecord(r), ParamRecord{})) << r;
    EXPECT_EQ(store.SystemRecord(265).value, 0x70000000u);
    // Records the old file did not have keep what the new unit got at construction.
    EXPECT_TRUE(SameRecord(store.SystemRecord(360), defaults.SystemRecord(360)));
    EXPECT_TRUE(SameRecord(store.SystemRecord(400), defaults.SystemRecord(400)));
    EXPECT_EQ(store.MemoryRecord(0, 860).ElementType(), 6);
}

TEST(DocumentFile, Version2FileConvertsOnlyTheSystemPlaces)
{
    auto source = PatternUnit();
    CDataMan& old = source->GetDataMan();
    old.SystemRecord(6).value = 0x11111111;
    CDeviceArray loaded;
    // Version 0x20000 carries the extension, so memory records stay where they are while system
    // places are still converted.
    LoadDocument(OldFile(old, 0x20000), loaded);
    const CDataMan& store = loaded.GetUnit(0)->GetDataMan();
    EXPECT_EQ(store.MemoryRecord(5, 740).value, (5u << 20) | 740u); // no memory moves
    EXPECT_EQ(store.MemoryRecord(5, 869).value, (5u << 20) | 869u);
    EXPECT_EQ(store.SystemRecord(263).value, 0x11111111u);
    EXPECT_EQ(store.SystemRecord(279).value, 0x5A000000u | 208u);
    EXPECT_EQ(store.SystemRecord(265).value, 0x70000000u); // cleared with 264-266 first
}

TEST(DocumentFile, ResetNewLayoutFieldsRepairsWithoutMoving)
{
    auto unit = PatternUnit();
    CDataMan& store = unit->GetDataMan();
    // Memory 3: bits 8–15 are set at 871, and 158 gets a value only the base layout uses.
    store.MemoryRecord(3, 871).value = 0x0000FF11;
    store.MemoryRecord(3, 158).value = 0xCAFE;
    // Clears those bits at 871, leaves 158 alone, marks 869 with PRF_RUNHEAD | PRF_SEND and 870
    // with PRF_RUNCONT, and shows memory 0.
    store.ResetNewLayoutFields();
    EXPECT_EQ(store.MemoryRecord(3, 871).value, 0x00000011u);
    EXPECT_EQ(store.MemoryRecord(3, 158).value, 0xCAFEu);
    EXPECT_EQ(store.MemoryRecord(0, 869).flags, PRF_RUNHEAD | PRF_SEND);
    EXPECT_EQ(store.MemoryRecord(0, 870).flags, PRF_RUNCONT);
    EXPECT_EQ(store.GetShownMemory(), 0);
}

TEST(DocumentFile, DamagedFilesFailAndLeaveTheOpenUnit)
{
    CDeviceArray units;
    units.SetUnit(0, PatternUnit().release());
    const auto good = SaveDocument(units);

    // with overwrites four bytes at offset with a little-endian DWORD; cut keeps the first length
    // bytes.
    auto with = [&](std::size_t offset, DWORD value) {
        auto bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<BYTE>(value >> (8 * i));
        return bytes;
    };
    auto cut = [&](std::size_t length) { return std::vector<BYTE>(good.begin(), good.begin() + length); };
    // Cuts fall inside and after each section. The with cases change the unit count, unit ID,
    // input or output count, four bytes of the class name, or the schema (bytes FF FF 01 00 read
    // as tag 0xFFFF, schema 1).
    struct Case { std::string what; std::vector<BYTE> bytes; } cases[] = {
        {"empty", {}},
        {"inside the magic", cut(5)},
        {"after the magic", cut(8)},
        {"after the version", cut(12)},
        {"after the count", cut(16)},
        {"inside the class record", cut(kClassRecord + 4)},
        {"after the class record", cut(kBase)},
        {"after the system records", cut(kBase + kSystemBytes)},
        {"after the edit data", cut(kBase + kSystemBytes + kMemoryBytes)},
        {"inside Memory 16", cut(kFlag - 7)},
        {"before the flag", cut(kFlag)},
        {"after the flag", cut(kExtension)},
        {"after the extension's system records", cut(kExtMemory)},
        {"one byte short", cut(good.size() - 1)},
        {"unit count 0", with(12, 0)},
        {"unit count 2", with(12, 2)},
        {"huge unit count", with(12, 0xFFFFFFFF)},
        {"unit ID 2", with(SystemOffset(4), 2)},
        {"13 inputs", with(SystemOffset(5), 0x0D800000)},
        {"9 outputs", with(SystemOffset(5), 0x0C900000)},
        {"unknown class", with(kClassRecord + 6, 0x45545843)},
        {"wrong schema", with(kClassRecord, 0x0001FFFF)},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Also flips bit 5 of each of the eight magic bytes in turn.
    for (int i = 0; i < 8; ++i) {
        auto bytes = good;
        bytes[static_cast<std::size_t>(i)] ^= 0x20;
        all.push_back({"magic byte " + std::to_string(i), bytes});
    }

    for (const auto& c : all) {
        CDeviceArray open;
        // Every case loads over a named unit in slot 0. The load must throw badIndex with the
        // message prefix, and the same unit with the same name must still be there.
        auto sentinel = std::make_unique<CTestUnit>();
        sentinel->SetNameString(Layout0853::kSysUnitName, "still here");
        CTestUnit* kept = sentinel.get();
        open.SetUnit(0, sentinel.release());
        try {
            LoadDocument(c.bytes, open);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << c.what;
            // rfind at position 0 tests for the prefix only.
            EXPECT_EQ(e.GetErrorMessage().rfind("Unexpected file format.", 0), 0u) << c.what;
        }
        EXPECT_EQ(open.GetUnit(0), kept) << c.what;
        EXPECT_EQ(kept->GetUnitName(), "still here") << c.what;
    }
}

TEST(DocumentFile, DeviceThatStopsGivingDataFailsCleanly)
{
    CDeviceArray units;
    units.SetUnit(0, PatternUnit().release());
    const auto good = SaveDocument(units);
    // Stops at the start, inside the header, inside the flag and inside the last extension record;
    // every load throws and leaves the array without units.
    for (std::size_t limit : {std::size_t{0}, std::size_t{20}, kFlag + 2, good.size() - 16}) {
        FailingStream device(good, limit);
        CArchive ar(device, CArchive::load);
        CDeviceArray open;
        BOOL autoConnect = FALSE;
        DWORD version = 0;
        EXPECT_THROW(CDocumentFile::Load(ar, open, &autoConnect, &version), CArchiveException) << limit;
        EXPECT_EQ(open.GetUnitCount(), 0) << limit;
    }
}

TEST(DocumentFile, SaveToAFailingDeviceReportsTheDevice)
{
    CDeviceArray units;
    units.SetUnit(0, PatternUnit().release());
    // A failing device during save surfaces as CFileException.
    for (std::size_t limit : {std::size_t{4}, kBase + 10, kExtension + 100}) {
        FailingStream device(limit);
        CArchive ar(device, CArchive::store);
        EXPECT_THROW(CDocumentFile::Save(ar, units, FALSE), CFileException) << limit;
    }
}

TEST(DocumentFile, EmptySlotLoadsAsNoUnit)
{
    CDeviceArray units;
    const auto bytes = SaveDocument(units, FALSE);
    // 16 header bytes + 2-byte null tag + 4-byte flag = 22.
    EXPECT_EQ(bytes.size(), 16u + 2 + 4); // magic, version, count, null tag, flag
    CDeviceArray loaded;
    // The empty slot replaces the unit that was there: one slot, no unit.
    loaded.SetUnit(0, new CTestUnit);
    LoadDocument(bytes, loaded);
    EXPECT_EQ(loaded.GetSize(), 1);
    EXPECT_EQ(loaded.GetUnitCount(), 0);
}

TEST(DocumentFile, StoreSectionsReadNothingFromAShortStream)
{
    auto unit = PatternUnit();
    CDataMan& store = unit->GetDataMan();
    // The base section and extension are stored back to back, with no file header or class record.
    CMemFile baseFile;
    {
        CArchive ar(baseFile, CArchive::store);
        store.Serialize(ar);
        store.SerializeExtension(ar, 0x30000);
    }
    auto target = std::make_unique<CTestUnit>();
    CDataMan& open = target->GetDataMan();
    // Marks in base and extension records of the target, so it shows whether a failed read
    // replaced any of them.
    open.SystemRecord(10).value = 0xA1;
    open.MemoryRecord(16, 700).value = 0xA2;
    open.SystemRecord(300).value = 0xA3;
    open.MemoryRecord(16, 900).value = 0xA4;

    const std::size_t baseLength = kSystemBytes + 17 * kMemoryBytes;
    // Cuts at 0, 100 and one byte short of the base section; none of them replaces a record.
    for (std::size_t length : {std::size_t{0}, std::size_t{100}, baseLength - 1}) {
        CMemFile file(std::vector<BYTE>(baseFile.Bytes().begin(), baseFile.Bytes().begin() + static_cast<std::ptrdiff_t>(length)));
        CArchive ar(file, CArchive::load);
        EXPECT_THROW(open.Serialize(ar), CArchiveException) << length;
        EXPECT_EQ(open.SystemRecord(10).value, 0xA1u) << length;
        EXPECT_EQ(open.MemoryRecord(16, 700).value, 0xA2u) << length;
    }
    const auto& all = baseFile.Bytes();
    // The extension alone, one byte short, fails with badIndex and leaves system 300 and memory 16
    // record 900 as they were.
    CMemFile file(std::vector<BYTE>(all.begin() + static_cast<std::ptrdiff_t>(baseLength), all.end() - 1));
    CArchive ar(file, CArchive::load);
    try {
        open.SerializeExtension(ar, 0x30000);
        ADD_FAILURE() << "a short extension loaded";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
    }
    EXPECT_EQ(open.SystemRecord(300).value, 0xA3u);
    EXPECT_EQ(open.MemoryRecord(16, 900).value, 0xA4u);
}

#include "CDev0853.h"
#include "FakeBlockFactory.h"

namespace {

// Lays out 12 inputs and 8 outputs with their names, then sets the unit name and unit number 1.
std::unique_ptr<CDev0853> DefaultQ530(const std::string& name)
{
    auto unit = std::make_unique<CDev0853>();
    unit->SetChannelCounts(12, 8);
    unit->InitParameterLayout();
    unit->InitNames();
    unit->SetNameString(Layout0853::kSysUnitName, name);
    unit->GetDataMan().SystemRecord(Layout0853::kSysUnitNumber).value = 1;
    return unit;
}

} // namespace

TEST(DocumentFile, ACutAfterTheUnitDiscardsTheReadUnitAndNothingElse)
{
    FakeBlockFactory editors;
    CDeviceArray saved;
    saved.SetUnit(0, DefaultQ530("read").release());
    const auto good = SaveDocument(saved);
    // The unit data behind the flag is as long as for any unit.
    const std::size_t flag = good.size() - (4 + 288 * 16 + 17 * 165 * 16);
    // The flag lies 4 + 4,608 + 44,880 = 49,492 bytes before the end. The cuts fall at it, inside
    // it, just after it, inside the extension's system and memory records, and one byte short.
    for (std::size_t length : {flag, flag + 2, flag + 4, flag + 5, flag + 4 + 288 * 16, flag + 4 + 288 * 16 + 7,
                               good.size() - 16, good.size() - 1}) {
        CDeviceArray open;
        open.SetUnit(0, DefaultQ530("still here").release());
        // The open unit must stay in its slot, keep its name and still belong to the open array.
        CDeviceMan* kept = open.GetUnit(0);
        const int resetsBefore = editors.staticsResets;
        const std::vector<BYTE> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_THROW(LoadDocument(bytes, open), CArchiveException) << length;
        EXPECT_EQ(open.GetUnit(0), kept) << length;
        EXPECT_EQ(kept->GetUnitName(), "still here") << length;
        EXPECT_EQ(kept->GetDeviceArray(), &open) << length;
        // The editors' shared state belongs to the open document: the read unit leaves it be.
        EXPECT_EQ(editors.staticsResets, resetsBefore) << length;
    }
}
