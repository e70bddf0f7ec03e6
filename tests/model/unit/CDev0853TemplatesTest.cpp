/*
 * Tests writing and loading whole-unit templates and per-output crossover templates on CDev0853.
 * Each test marks the fixture's unit, writes it to a file in a temporary directory, and loads that
 * file into a second unit, target, or back into the fixture's unit, then compares record images. A
 * unit template file is an 8-byte magic, a version word, a 16-byte keyword, a 256-byte comment and
 * then 16-byte records, with the system block first. The tests cut, patch and rebuild those bytes
 * to cover older versions and damaged files. A failed load or save must report its cause and
 * change nothing.
 */
#include "TemplateTestSupport.h"
#include "Unit0853Fixture.h"
#include "CException.h"

#include <cerrno>
#include <cstring>

using L = Layout0853;

namespace {

// Byte size of the file WriteUnitTemplate produces for the current version; the damaged-file cuts
// below run up to one byte short of it.
constexpr std::size_t kUnitTemplateSize = 22956;

// Copies of one unit's system block and memory image, so a unit can be compared with itself before
// and after a load that writes into the same store.
struct UnitState
{
    std::vector<ParamRecord> system;
    std::vector<ParamRecord> memory;
};

// Copies the records out instead of keeping pointers, so a later load can't alter a snapshot taken
// before it. It reads memory image -1, the same one MemoryRecord(-1, r) reads throughout these
// tests.
UnitState StateOf(CDev0853& unit)
{
    CDataMan& store = unit.GetDataMan();
    UnitState s;
    s.system.assign(store.GetSystemBlock(), store.GetSystemBlock() + CDataMan::kSystemRecords);
    s.memory.assign(store.GetMemoryImage(-1), store.GetMemoryImage(-1) + CDataMan::kMemoryRecords);
    return s;
}

// Byte-for-byte memcmp, so every field of ParamRecord counts, not only value; vectors of different
// length are unequal.
bool Same(const std::vector<ParamRecord>& a, const std::vector<ParamRecord>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(ParamRecord)) == 0;
}

} // namespace

class Templates0853Test : public Unit0853Test
{
protected:
    // The fixture's unit gets unit number 1 to match the target from MakeUnit, so the round trip
    // sees link groups carried; a later test moves the target to 2 to see them dropped.
    void SetUp() override
    {
        Unit0853Test::SetUp();
        Sys(L::kSysUnitNumber).value = 1;
        target = MakeUnit(0x00000001u);
    }

    // A unit that differs from the fixture's in everything a template must leave alone.
    std::unique_ptr<CDev0853> MakeUnit(DWORD marker)
    {
        // Besides the markers, the channel counts, name and panel lock are more records that
        // ExpectOwnSystemRecordsKept expects a load to leave unchanged.
        auto u = std::make_unique<CDev0853>();
        u->SetChannelCounts(12, 8);
        u->InitParameterLayout();
        CDataMan& s = u->GetDataMan();
        s.SystemRecord(L::kSysUnitNumber).value = 1;
        // The marker is added to every pin value, so units made with different markers differ on
        // every contact pin.
        for (int pin = 0; pin < L::kContactPins; ++pin) {
            s.SystemRecord(L::SysContactIn(pin)).value = 0x0A000000u + marker + pin;
            s.SystemRecord(L::SysContactOut(pin)).value = 0x0B000000u + marker + pin;
        }
        // Crossfade m gets m+1 in its top byte, so none is zero and a load that zeroed them would
        // show.
        for (int m = 0; m < 16; ++m)
            s.SystemRecord(L::SysCrossfade(m)).value = static_cast<DWORD>(m + 1) << 24;
        u->SetNameString(L::kSysUnitName, "Target");
        s.SystemRecord(L::kSysPanelLock).value = 0x55;
        return u;
    }

    // The fixture's unit with values a template must carry.
    void MarkSource()
    {
        const int codes[9] = {1, 3, 0, 10, 0, 0, 0, 0, 2};
        unit->SetSlotModules(codes);
        // Records 3 and 6 and stamps 8-24 are among the system records a template carries, so they
        // get distinct values that can be traced into the target.
        Sys(3).value = 0x3333;
        Sys(6).value = 0x6666;
        for (int r = 8; r <= 24; ++r)
            Sys(r).value = 0x1000u + r;
        // Link group 7 sits in word1's second byte alongside the PRA_LINKED attribute; only a
        // target with the same unit number keeps it.
        Rec(L::InFaderLevel(4)).word1 |= 0x0700; // link group 7
        Rec(L::InFaderLevel(4)).attr |= PRA_LINKED;
        // MatrixRoute(0) and InComp(5)+2 are what the older-version tests follow: the route must
        // reach its current place, and the leveler record must come back zero from files that lack
        // it.
        Rec(L::MatrixRoute(0)).value = 0x0103000A;
        Rec(L::Crosspoint(2, 3)).value = 0x1234;
        Rec(L::InComp(5) + 2).value = 0x00000100;
    }

    // The keyword and comment are read back at offsets 12 and 28. A failed write only fails the
    // expectation, so the caller still gets the path.
    std::string WriteTemplate()
    {
        const std::string path = dir.File("unit.q5c");
        CFileFailure error;
        EXPECT_TRUE(unit->WriteUnitTemplate(path, "keyword", "a comment", &error)) << error.detail;
        return path;
    }

    // The system records a template carries from the source. This list must match the carried test
    // in ExpectOwnSystemRecordsKept, or a record would be checked by neither or by both.
    void ExpectTemplateSystemRecordsFromSource()
    {
        for (int r : {3, 5, 6, 263, 265})
            EXPECT_EQ(target->GetDataMan().SystemRecord(r).value, Sys(r).value) << "system record " << r;
        for (int r = 8; r <= 24; ++r)
            EXPECT_EQ(target->GetDataMan().SystemRecord(r).value, Sys(r).value) << "stamp " << r;
    }

    // Every system record outside the carried list must equal, byte for byte, the snapshot taken
    // before the load, so any extra record a load writes fails here.
    void ExpectOwnSystemRecordsKept(const UnitState& before)
    {
        for (int r = 0; r < CDataMan::kSystemRecords; ++r) {
            const bool carried = r == 3 || r == 5 || r == 6 || (r >= 8 && r <= 24) || r == 263 || r == 265;
            if (!carried) {
                EXPECT_EQ(std::memcmp(&target->GetDataMan().SystemRecord(r), &before.system[r], sizeof(ParamRecord)), 0)
                    << "system record " << r;
            }
        }
    }

    TempDir dir;
    std::unique_ptr<CDev0853> target;
};

TEST_F(Templates0853Test, UnitTemplateRoundTripCarriesTheSetupWithItsLinkGroups)
{
    MarkSource();
    const std::string path = WriteTemplate();
    // Size and header fields pin the format: magic in bytes 0-7, keyword from 12, comment from 28.
    EXPECT_EQ(ReadBytes(path).size(), kUnitTemplateSize);
    const std::vector<unsigned char> bytes = ReadBytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "Q530TmpC");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[12])), "keyword");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[28])), "a comment");

    const UnitState before = StateOf(*target);
    CFileFailure error;
    ASSERT_TRUE(target->LoadUnitTemplate(path, &error)) << error.detail;
    ExpectTemplateSystemRecordsFromSource();
    ExpectOwnSystemRecordsKept(before);
    // With both units numbered 1, the whole memory image equals the source's, link groups
    // included.
    EXPECT_TRUE(Same(StateOf(*target).memory, StateOf(*unit).memory));
    EXPECT_EQ(target->GetDataMan().MemoryRecord(-1, L::InFaderLevel(4)).LinkGroup(), 7);
}

TEST_F(Templates0853Test, AUnitTemplateLeavesThePasswordBehindAndCarriesTheProtection)
{
    // Every record from the admin password to the store levels gets its own value and a nonzero
    // word2, so a zero in the file can only come from the writer clearing it.
    for (int r = L::kSysAdminPassword; r <= L::kSysStoreLevels; ++r) {
        Sys(r).value = 0xC0DE0000u + static_cast<DWORD>(r);
        Sys(r).word2 = 0x31484B50u;
    }
    const std::vector<unsigned char> bytes = ReadBytes(WriteTemplate());
    // Magic, version word, keyword and comment make 284 bytes; system record r starts 16*r bytes
    // after them.
    constexpr std::size_t kHeaderBytes = 8 + 4 + 16 + 256;
    // Unit number 1 in the record's first byte confirms this offset and that values are stored low
    // byte first before anything else is read.
    ASSERT_EQ(bytes.at(kHeaderBytes + 16 * L::kSysUnitNumber), 1) << "the records start where the test looks";
    // All 16 bytes of each admin password record must be zero in the file.
    for (int r = L::kSysAdminPassword; r < L::kSysAdminPassword + L::kAdminPasswordRecords; ++r)
        for (std::size_t b = 0; b < 16; ++b)
            EXPECT_EQ(bytes.at(kHeaderBytes + 16 * static_cast<std::size_t>(r) + b), 0) << "record " << r;
    for (int r : {L::kSysProtection, L::kSysStoreLevels}) {
        const std::size_t at = kHeaderBytes + 16 * static_cast<std::size_t>(r);
        // Rebuilds the little-endian value from four bytes; protection and store levels travel
        // unchanged.
        const DWORD value = bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16
            | static_cast<DWORD>(bytes.at(at + 3)) << 24;
        EXPECT_EQ(value, 0xC0DE0000u + static_cast<DWORD>(r)) << "record " << r;
    }
    // Writing clears only the file's copy of the password, never the unit's own records.
    EXPECT_EQ(Sys(L::kSysAdminPassword).value, 0xC0DE0000u + L::kSysAdminPassword) << "the unit keeps its own";
}

TEST_F(Templates0853Test, UnitTemplateLoadsWithoutLinkGroupsIntoASecondUnit)
{
    MarkSource();
    const std::string path = WriteTemplate();
    // A different unit number: values still come across, but every link group and PRA_LINKED
    // attribute must be cleared.
    target->GetDataMan().SystemRecord(L::kSysUnitNumber).value = 2;
    ASSERT_TRUE(target->LoadUnitTemplate(path));
    for (int r = 0; r < CDataMan::kMemoryRecords; ++r) {
        const ParamRecord& t = target->GetDataMan().MemoryRecord(-1, r);
        EXPECT_EQ(t.LinkGroup(), 0);
        EXPECT_EQ(t.attr & PRA_LINKED, 0);
        EXPECT_EQ(t.value, Value(r));
    }
}

// Older templates lack the second parts and hold the old layout; their conversion must not
// overwrite this unit's contact pins and crossfade times.
TEST_F(Templates0853Test, OlderUnitTemplatesConvertAndKeepThisUnitsContactsAndCrossfades)
{
    MarkSource();
    const std::vector<unsigned char> current = ReadBytes(WriteTemplate());
    // A version-1 file is the header, the 3584-byte system block and the first 11840 bytes of
    // memory records, with version 1 in bytes 8-11.
    std::vector<unsigned char> v1(current.begin(), current.begin() + 284 + 3584 + 11840);
    v1[8] = 0x00, v1[9] = 0x00, v1[10] = 0x01, v1[11] = 0x00;
    // A version-0 file also drops the keyword and comment: magic, a zero version word, then the
    // same records from offset 12.
    std::vector<unsigned char> v0(current.begin(), current.begin() + 12);
    std::fill(v0.begin() + 8, v0.end(), 0);
    v0.insert(v0.end(), current.begin() + 284, current.begin() + 284 + 3584 + 11840);

    for (const auto& [name, bytes] : {std::pair{"v1", v1}, std::pair{"v0", v0}}) {
        SCOPED_TRACE(name);
        // A fresh target for each case, so the second case's ExpectOwnSystemRecordsKept isn't
        // comparing against records the first case loaded.
        target = MakeUnit(0x100);
        const UnitState before = StateOf(*target);
        const std::string path = dir.File(std::string(name) + ".q5c");
        WriteBytes(path, bytes);
        CFileFailure error;
        ASSERT_TRUE(target->LoadUnitTemplate(path, &error)) << error.detail;
        ExpectOwnSystemRecordsKept(before);
        CDataMan& t = target->GetDataMan();
        // The route comes from its older position, the leveler record absent from old files stays
        // zero, and the slot word takes the value the source held in system record 6.
        EXPECT_EQ(t.MemoryRecord(-1, L::MatrixRoute(0)).value, 0x0103000Au) << "matrix rows from the old place";
        EXPECT_EQ(t.MemoryRecord(-1, L::InComp(5) + 2).value, 0u) << "old files know no leveler";
        EXPECT_EQ(t.SystemRecord(CDataMan::kSysSlotWord).value, Sys(6).value) << "slot word from its old place";
    }
}

TEST_F(Templates0853Test, SecondVersionTemplatesTakeTheSlotWordFromItsOldPlace)
{
    MarkSource();
    std::vector<unsigned char> v2 = ReadBytes(WriteTemplate());
    // Byte 10 holds the version number; marking the current file as version 2 keeps its length, so
    // only the version-specific handling differs.
    v2[10] = 0x02;
    const std::string path = dir.File("v2.q5c");
    WriteBytes(path, v2);
    const UnitState before = StateOf(*target);
    ASSERT_TRUE(target->LoadUnitTemplate(path));
    ExpectOwnSystemRecordsKept(before);
    CDataMan& t = target->GetDataMan();
    EXPECT_EQ(t.SystemRecord(CDataMan::kSysSlotWord).value, Sys(6).value);
    // Slot 9's record gets 7 in its top four bits.
    EXPECT_EQ(t.SystemRecord(L::kSysSlot9).value >> 28, 7u);
    EXPECT_EQ(t.MemoryRecord(-1, L::InComp(5) + 2).value, 0x100u) << "the memory keeps the current layout";
}

TEST_F(Templates0853Test, DamagedUnitTemplatesFailAndChangeNothing)
{
    MarkSource();
    const std::vector<unsigned char> good = ReadBytes(WriteTemplate());
    std::vector<std::pair<std::string, std::vector<unsigned char>>> cases;
    // Cuts inside the magic, version, keyword and comment, and on both sides of 3868 and 15708,
    // where the system block and first memory part end. 15708 is the full length of a version-1
    // file, yet it must fail because the header still names the current version.
    for (std::size_t cut : std::vector<std::size_t>{0, 4, 8, 11, 12, 28, 283, 284, 3867, 3868, 15707, 15708, 20315, 20316, 22955})
        cases.push_back({"cut at " + std::to_string(cut), {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}});
    std::vector<unsigned char> wrongMagic = good;
    // Unit and crossover templates differ only in the last magic byte, 'C' versus 'X', so a
    // crossover file must be refused here.
    wrongMagic[7] = 'X';
    cases.push_back({"crossover magic", wrongMagic});

    // One snapshot serves every case, because each failed load must leave the system block and
    // memory exactly as they were.
    const UnitState before = StateOf(*target);
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::string path = dir.File("damaged.q5c");
        WriteBytes(path, bytes);
        CFileFailure error;
        EXPECT_FALSE(target->LoadUnitTemplate(path, &error));
        EXPECT_TRUE(error.failed);
        // Damaged content is reported through cause; a missing file instead reports ENOENT in
        // osError.
        EXPECT_NE(error.cause, CArchiveException::none) << "a damaged file is told by its cause";
        EXPECT_TRUE(Same(StateOf(*target).system, before.system));
        EXPECT_TRUE(Same(StateOf(*target).memory, before.memory));
    }
    CFileFailure error;
    EXPECT_FALSE(target->LoadUnitTemplate(dir.File("missing.q5c"), &error));
    EXPECT_TRUE(error.failed);
    EXPECT_EQ(error.osError, ENOENT) << "a missing file is told by the system's error";
}

TEST_F(Templates0853Test, AFailedSaveLeavesNoFileAndKeepsTheOldOne)
{
    CFileFailure error;
    // A path inside a directory that doesn't exist makes the save fail with ENOENT.
    EXPECT_FALSE(unit->WriteUnitTemplate(dir.File("no/such/dir/unit.q5c"), "", "", &error));
    EXPECT_TRUE(error.failed);
    EXPECT_EQ(error.osError, ENOENT);
    const std::string path = dir.File("kept.q5x");
    WriteBytes(path, {1, 2, 3});
    // Output 1 heads no combination, so the crossover save is refused, and the file already at the
    // path must keep its three bytes rather than being truncated.
    EXPECT_FALSE(unit->WriteXoverTemplate(path, "k", "c", ET_XOVER_FIRST + 1, &error)) << "output 1 heads nothing";
    EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{1, 2, 3}));
}

class XoverTemplates0853Test : public Templates0853Test
{
protected:
    // In sizes, -1 leaves an output uncombined, the head gets the way count and each following
    // output 0; the combination is applied with no slope flags and no template paths.
    void Combine(CDev0853& u, int head, int ways)
    {
        int sizes[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        for (int i = 0; i < ways; ++i)
            sizes[head + i] = i == 0 ? ways : 0;
        const int none[8] = {};
        u.ApplyXoverCombination(sizes, none, none, none, none, nullptr);
    }

    // A 3-way combination at outputs 2-4 with its own values, saved as a template.
    std::string SaveSource()
    {
        // A 3-way group at outputs 2-4. Each output's second record, eight band records and delay
        // get a value built from output and place, e.g. output 3 band 5 gives 0x6035.
        Combine(*unit, 2, 3);
        for (int j = 2; j <= 4; ++j) {
            Rec(L::XoverSecond(j)).value = 0x5000u + j;
            for (int k = 0; k < 8; ++k)
                Rec(L::XoverLowerBand(j) + k).value = 0x6000u + 16 * j + k;
            Rec(L::Delay(j)).value = 0x7000u + j;
        }
        const std::string path = dir.File("x.q5x");
        CFileFailure error;
        // ET_XOVER_FIRST + 2 names the group by its head, output 2.
        EXPECT_TRUE(unit->WriteXoverTemplate(path, "three", "ways", ET_XOVER_FIRST + 2, &error)) << error.detail;
        return path;
    }

    // Like Combine, but puts the template path at the head's index, so ApplyXoverCombination loads
    // it into the new group; error receives any failure.
    void ApplyTemplateAt(int head, int ways, const std::string& path, CFileFailure* error = nullptr)
    {
        int sizes[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        for (int i = 0; i < ways; ++i)
            sizes[head + i] = i == 0 ? ways : 0;
        const int none[8] = {};
        std::string paths[8];
        paths[head] = path;
        unit->ApplyXoverCombination(sizes, none, none, none, none, paths, error);
    }
};

TEST_F(XoverTemplates0853Test, TemplateFromOutputsTwoToFourAppliesToAThreeWayAtFive)
{
    const std::string path = SaveSource();
    // 286 bytes of header and way count, then 176 bytes for each of the three ways.
    EXPECT_EQ(ReadBytes(path).size(), 286u + 176u * 3);
    const std::vector<ParamRecord> source = Snapshot();
    ApplyTemplateAt(5, 3, path);
    for (int i = 0; i < 3; ++i) {
        // Way i of the group at 5 takes way i of the saved group: output 6 gets output 3's values,
        // e.g. delay 0x7003.
        EXPECT_EQ(Value(L::XoverHead(5 + i)), source[L::XoverHead(2 + i)].value);
        EXPECT_EQ(Value(L::XoverSecond(5 + i)), 0x5002u + i);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(Value(L::XoverLowerBand(5 + i) + k), 0x6000u + 16 * (2 + i) + k);
        EXPECT_EQ(Value(L::Delay(5 + i)), 0x7002u + i);
    }
}

TEST_F(XoverTemplates0853Test, UndoRestoresEveryRecordOfATemplateLoad)
{
    const std::string path = SaveSource();
    // Clearing undo first makes the template load the only step, so one Replay takes it all back.
    doc.undo.RemoveAll();
    const std::vector<ParamRecord> before = Snapshot();
    ApplyTemplateAt(5, 3, path);
    ASSERT_FALSE(Differences(before, Snapshot()).empty());
    EXPECT_EQ(Value(L::Delay(6)), 0x7003u);
    doc.undo.Replay(&doc.redo);
    EXPECT_EQ(Differences(before, Snapshot()), std::vector<int>{});
    doc.redo.Replay(&doc.undo);
    EXPECT_EQ(Value(L::Delay(6)), 0x7003u) << "redo brings the delays back too";
}

TEST_F(XoverTemplates0853Test, ATemplateOfAnotherSizeAppliesItsOutputsUpToTheLast)
{
    const std::string path = SaveSource(); // 3 ways, outputs 2-4
    CFileFailure error;
    Combine(*unit, 6, 2);
    // A 2-way group at 6 takes only the template's first two ways; the third would land past
    // output 7.
    EXPECT_TRUE(unit->LoadXoverTemplate(6, path, &error)) << error.detail;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Value(L::XoverSecond(6 + i)), 0x5002u + i);
        EXPECT_EQ(Value(L::Delay(6 + i)), 0x7002u + i);
    }
    // Output 5 lies before the head and must not receive the third way's delay, 0x7004.
    EXPECT_NE(Value(L::Delay(5)), 0x7004u) << "nothing before the head";

    // An output that heads no combination takes the template all the same.
    ASSERT_EQ(unit->GetXoverGroupSize(0), -1);
    // Loading at an uncombined output forms a group of the template's size there, as the group
    // size then shows.
    EXPECT_TRUE(unit->LoadXoverTemplate(0, path, &error)) << error.detail;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Value(L::XoverSecond(i)), 0x5002u + i);
        EXPECT_EQ(Value(L::Delay(i)), 0x7002u + i);
    }
    EXPECT_EQ(unit->GetXoverGroupSize(0), 3);
}

TEST_F(XoverTemplates0853Test, DamagedCrossoverTemplatesFailAndChangeNothing)
{
    const std::vector<unsigned char> good = ReadBytes(SaveSource());
    Combine(*unit, 5, 3);
    std::vector<std::pair<std::string, std::vector<unsigned char>>> cases;
    // Cuts through the header, through the two-byte way count at 284-285 and through the per-way
    // records, down to one byte short.
    for (std::size_t cut : std::vector<std::size_t>{0, 7, 8, 12, 284, 285, 286, 286 + 48, 286 + 96, 286 + 480, good.size() - 1})
        cases.push_back({"cut at " + std::to_string(cut), {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}});
    // Way counts of zero, of more than the file holds, and of the largest 16-bit value, written
    // low byte first at 284.
    for (unsigned count : {0u, 5u, 0xFFFFu}) {
        std::vector<unsigned char> bytes = good;
        bytes[284] = static_cast<unsigned char>(count & 0xFF);
        bytes[285] = static_cast<unsigned char>(count >> 8);
        cases.push_back({"count " + std::to_string(count), bytes});
    }
    std::vector<unsigned char> wrongMagic = good;
    wrongMagic[7] = 'C';
    cases.push_back({"unit template magic", wrongMagic});

    const std::vector<ParamRecord> before = Snapshot();
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const std::string path = dir.File("damaged.q5x");
        WriteBytes(path, bytes);
        CFileFailure error;
        // Output 5 heads a 3-way group that matches the saved one, so only the damage can make the
        // load fail.
        EXPECT_FALSE(unit->LoadXoverTemplate(5, path, &error));
        EXPECT_TRUE(error.failed);
        EXPECT_EQ(Differences(before, Snapshot()), std::vector<int>{});
    }
}
