/*
 * Tests a new unit's parameter records, the store's lookups against Layout0853, default names, the
 * clamping of oversized channel counts, and serialization. Save writes a unit into memory, and the
 * tests load the bytes back into a fresh CDev0853, both whole and cut short. The Dev0853Managers
 * tests use a bare CDev0853 and adopt CountingManager objects. Counting their destructor runs
 * shows the unit deletes each adopted manager exactly once, on destruction or on a reset of its
 * memory.
 */
#include "CArchive.h"
#include "CMemFile.h"
#include "CWndMan.h"
#include "Unit0853Fixture.h"

using L = Layout0853;

TEST_F(Unit0853Test, NewUnitHasTheDefaultsOfEveryBlock)
{
    unit->InitParameterLayout(); // flags again, as a new unit has them
    // Each case gives record, element type, value and flags. Run heads carry PRF_SEND |
    // PRF_RUNHEAD and continuations carry only PRF_RUNCONT.
    struct Case { int index; int type; DWORD value; BYTE flags; } cases[] = {
        {0, 1, 0, PRF_SEND}, {14, 1, 0, PRF_SEND},                            // trim
        {60, 2, 0x42700000, PRF_SEND | PRF_RUNHEAD}, {61, 2, 0x00110007, PRF_RUNCONT},
        {66, 2, 0x42700000, PRF_SEND | PRF_RUNHEAD}, {67, 2, 0x00110007, PRF_RUNCONT},
        {84, 2, 0x441D8000, PRF_SEND | PRF_RUNHEAD}, {86, 2, 0x01000000, PRF_RUNCONT},
        {87, 2, 0x449C4000, PRF_SEND | PRF_RUNHEAD},                          // PEQ
        {869, 3, 9, PRF_SEND | PRF_RUNHEAD}, {870, 3, 0x000A0000, PRF_RUNCONT}, // comp/leveler
        {192, 4, 0xFFD80000, PRF_SEND | PRF_RUNHEAD}, {195, 4, 0, PRF_RUNCONT},
        {240, 4, 0x00090007, PRF_SEND | PRF_RUNHEAD}, {265, 4, 7, PRF_RUNCONT},
        {288, 4, 0x0A0A0A0A, PRF_SEND},                                        // gate
        {289, 5, 0xFD440000, PRF_SEND}, {301, 5, 0x01440000, PRF_SEND},
        {313 + 5, 5, 0x00200000, PRF_SEND}, {325, 5, 0, PRF_SEND},            // input fader
        {740, 6, 0x0100000A, PRF_SEND}, {752, 6, 0x00FF000A, PRF_SEND}, {800, 6, 0, PRF_SEND},
        {350, 7, 0, PRF_SEND}, {358, 7, 0x01000000, PRF_SEND}, {366 + 7, 7, 0x00800000, PRF_SEND},
        {462, 8, 0x447A0000, PRF_SEND | PRF_RUNHEAD}, {605, 8, 0, PRF_RUNCONT}, // filter
        {606, 9, 9, PRF_SEND | PRF_RUNHEAD},                                   // output comp
        {638, 10, 0, PRF_SEND}, {645, 10, 0, PRF_SEND},                        // delay
        {646, 11, 0x456A6000, PRF_SEND | PRF_RUNHEAD}, {649, 11, 0x1E000000, PRF_RUNCONT},
        {650, 12, 0x0007000A, PRF_SEND},
        {651, 16, 0x447A0000, PRF_SEND | PRF_RUNHEAD}, {697, 16, 0x420A7E71, PRF_RUNCONT},
        {699, 13, 0x000A0A0A, PRF_SEND}, {716, 13, 0x000A0A0A, PRF_SEND},
        {723, 13, 0x000F0A0A, PRF_SEND},                                       // module card
        {382, 21, 0, PRF_SEND}, {389, 28, 0, PRF_SEND}, {390, 21, 0x447A0000, PRF_SEND | PRF_RUNHEAD},
        {453, 28, 0, PRF_RUNCONT}, {461, 28, 0, PRF_SEND},                     // crossover
        {739, 0, 0, PRF_SEND}};
    for (const auto& c : cases) {
        const ParamRecord& r = Rec(c.index);
        EXPECT_EQ(r.ElementType(), c.type) << "record " << c.index;
        EXPECT_EQ(r.value, c.value) << "record " << c.index;
        EXPECT_EQ(r.flags, c.flags) << "record " << c.index;
        EXPECT_EQ(r.attr, 0) << "record " << c.index;
        EXPECT_EQ(r.ProtectLevel(), 0) << "record " << c.index;
        EXPECT_EQ(r.LinkGroup(), 0) << "record " << c.index;
    }
    // Gap records that no block uses must stay all zero in every field.
    for (int index : {156, 191, 337, 349, 630, 637, 705, 710, 717, 722, 729, 738}) {
        const ParamRecord& r = Rec(index);
        EXPECT_EQ(r.value | r.word1 | r.attr | r.flags, 0u) << "record " << index << " was touched";
    }
}

TEST_F(Unit0853Test, StoreLookupsAgreeWithTheLayout)
{
    CDataMan& s = Store();
    // The store's own lookups must name the same records as Layout0853, so the two never drift
    // apart.
    EXPECT_EQ(s.GetBlockRecordIndex(3, ET_INPUT_EQ, 0, -1), L::Hpf(3));
    EXPECT_EQ(s.GetBlockRecordIndex(3, ET_INPUT_COMP, 0, -1), L::InComp(3));
    EXPECT_EQ(s.GetBlockRecordIndex(3, ET_OUTPUT_COMP, 0, -1), L::OutComp(3));
    EXPECT_EQ(s.GetBlockRecordIndex(3, ET_DELAY, 0, -1), L::Delay(3));
    EXPECT_EQ(s.GetBlockRecordIndex(3, ET_TRIM, 0, -1), L::Trim(3));
    EXPECT_EQ(s.CountBlockRecords(4, ET_OUTPUT_FILTER, -1), 6);
    EXPECT_EQ(s.CountBlockRecords(4, ET_OUTPUT_COMP, -1), 1);
    EXPECT_EQ(s.CountBlockRecords(0, ET_MATRIX, -1), 129);
}

TEST_F(Unit0853Test, SlotWordsOfANewUnitFollowItsModules)
{
    // Slot module codes per slot; the layout is rebuilt so the slot words follow them.
    const int codes[9] = {0, 10, 3, 1, 0, 0, 0, 0, 0};
    unit->SetSlotModules(codes);
    unit->InitParameterLayout();
    EXPECT_EQ(Value(724), 0x01010A0Au);
    for (int record : {723, 725, 726, 727, 728})
        EXPECT_EQ(Value(record), 0x000F0A0Au) << record;
}

TEST_F(Unit0853Test, NamesOfANewUnit)
{
    unit->InitNames();
    EXPECT_EQ(unit->GetInputName(0), "In 1");
    EXPECT_EQ(unit->GetInputName(11), "In 12");
    EXPECT_EQ(unit->GetOutputName(7), "Out 8");
    EXPECT_EQ(unit->GetMemoryName(15), "Memory 16");
}

TEST_F(Unit0853Test, OversizedCountFieldsNeverReachTheArrays)
{
    unit->SetChannelCounts(15, 15); // what a damaged file or unit could put there
    // Counts above the unit's size are clamped to 12 inputs and 8 outputs.
    EXPECT_EQ(unit->GetInputCount(), 12);
    EXPECT_EQ(unit->GetOutputCount(), 8);
    unit->InitNames(); // would write names past the output name records
    EXPECT_EQ(unit->GetMemoryName(0), "Memory 1");
    int sizes[8] = {1, 1, 1, 1, 1, 1, 1, 4};
    const int zero[8] = {};
    unit->ApplyXoverCombination(sizes, zero, zero, zero, zero, nullptr);
    EXPECT_EQ(Value(L::XoverHead(7)), 0x00000100u); // output 7 can only hold one way
    EXPECT_EQ(Value(L::XoverLowerBand(0)), 0x42FA0000u); // 125 Hz, not overwritten by "output 8"
}

namespace {

std::vector<BYTE> Save(CDev0853& unit)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        unit.Serialize(ar);
        ar.Flush();
    }
    return file.Detach();
}

} // namespace

TEST_F(Unit0853Test, MeasuredResponsesTravelWithTheUnit)
{
    for (int j = 0; j < 8; ++j) {
        unit->SetResponseFileName(j, "out" + std::to_string(j) + ".csv");
        unit->SetResponseAmplitude(j, -1.5 * j);
        unit->SetResponseDelay(j, 10.25 + j);
    }
    std::vector<BYTE> bytes = Save(*unit);

    CDev0853 copy;
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    copy.Serialize(ar);
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(copy.GetResponseFileName(j), "out" + std::to_string(j) + ".csv");
        EXPECT_EQ(copy.GetResponseAmplitude(j), -1.5 * j);
        EXPECT_EQ(copy.GetResponseDelay(j), 10.25 + j);
    }
    // The I/O configuration system record survives the round trip along with the responses.
    EXPECT_EQ(copy.GetDataMan().SystemRecord(L::kSysIoConfig).value, Sys(L::kSysIoConfig).value);
}

TEST_F(Unit0853Test, DamagedUnitStreamIsABadIndexError)
{
    std::vector<BYTE> bytes = Save(*unit);
    // Both cuts, in the trailing values and in the records, must fail with badIndex rather than
    // some other cause.
    struct Case { const char* what; std::size_t keep; } cases[] = {
        {"cut inside the trailing values", bytes.size() - 3},
        {"cut inside the records", bytes.size() / 2}};
    for (const auto& c : cases) {
        // Keeps only the first keep bytes; the cast gives the iterator arithmetic a signed offset.
        std::vector<BYTE> cut(bytes.begin(), bytes.begin() + static_cast<long>(c.keep));
        CDev0853 copy;
        CMemFile file(cut);
        CArchive ar(file, CArchive::load);
        try {
            copy.Serialize(ar);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << c.what;
        }
    }
}

TEST_F(Unit0853Test, StreamWithMoreOutputsThanTheUnitHasIsRejected)
{
    unit->SetChannelCounts(12, 9);
    std::vector<BYTE> bytes = Save(*unit); // 8 triples, but the count field says 9
    CDev0853 copy;
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    EXPECT_THROW(copy.Serialize(ar), CArchiveException);
}

namespace {

// A block manager that counts its deaths, to show each is deleted exactly once.
class CountingManager : public CWndMan
{
public:
    // The counter is owned by the test and outlives every manager.
    explicit CountingManager(int* deaths) : CWndMan(nullptr), m_deaths(deaths) {}
    ~CountingManager() override { ++*m_deaths; }

private:
    int* m_deaths;
};

} // namespace

TEST(Dev0853Managers, DestructionDeletesEveryManagerOnce)
{
    int deaths = 0;
    {
        CDev0853 unit;
        // Six managers spread over edit data, memories 5 and 16 and both response lists; the
        // unit's destructor must delete each once, so deaths ends at 6.
        unit.AdoptManager(CDev0853::MLK_TRIM, 0, 0, new CountingManager(&deaths));
        unit.AdoptManager(CDev0853::MLK_INPUT_EQ, 3, 0, new CountingManager(&deaths));
        unit.AdoptManager(CDev0853::MLK_TOTAL_RESPONSE, 0, 0, new CountingManager(&deaths));
        unit.AdoptManager(CDev0853::MLK_XOVER_RESPONSE, 2, 0, new CountingManager(&deaths));
        unit.AdoptManager(CDev0853::MLK_TRIM, 0, 5, new CountingManager(&deaths));
        unit.AdoptManager(CDev0853::MLK_XOVER, 1, 16, new CountingManager(&deaths));
    }
    EXPECT_EQ(deaths, 6);
}

TEST(Dev0853Managers, ResetOfOneMemoryKeepsTheEditData)
{
    int deaths = 0;
    CDev0853 unit;
    unit.AdoptManager(CDev0853::MLK_TRIM, 0, 0, new CountingManager(&deaths));
    unit.AdoptManager(CDev0853::MLK_TRIM, 0, 5, new CountingManager(&deaths));
    // Resetting memory 5 deletes only the manager adopted for memory 5; the other stays in the
    // trim list until the full reset.
    unit.ResetManagers(5);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(unit.GetManagerList(0, ET_TRIM).size(), 1u);
    EXPECT_TRUE(unit.GetList(CDev0853::MLK_TRIM, 0, 5).empty());
    unit.ResetManagers(-1);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(unit.GetManagerList(0, ET_TRIM).empty());
}

TEST(Dev0853Managers, ListsByElementType)
{
    CDev0853 unit;
    // These pairs of index and element type must give the very same list object, compared by
    // address.
    EXPECT_EQ(&unit.GetManagerList(0, 6), &unit.GetManagerList(3, 0));
    EXPECT_EQ(&unit.GetManagerList(5, 23), &unit.GetList(CDev0853::MLK_XOVER, 2, 0));
    EXPECT_EQ(&unit.GetManagerList(1, 35), &unit.GetManagerList(0, 10));
    EXPECT_EQ(&unit.GetManagerList(4, 13), &unit.GetList(CDev0853::MLK_MODULE, 4, 0));
}

TEST_F(Unit0853Test, DocumentFileRecordsTheUnitUnderItsClassName)
{
    unit->SetResponseFileName(3, "sub.csv");
    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        // WriteObject stores the class name with the object, so the name appears as plain text in
        // the bytes.
        ar.WriteObject(unit.get());
        ar.Flush();
    }
    std::vector<BYTE> bytes = out.Detach();
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("CDev0853"), std::string::npos);

    CMemFile in(bytes);
    CArchive ar(in, CArchive::load);
    // ReadObject, asked for a CDeviceMan, rebuilds the derived CDev0853 from the stored class
    // name.
    std::unique_ptr<CObject> object(ar.ReadObject(RUNTIME_CLASS(CDeviceMan)));
    auto* copy = dynamic_cast<CDev0853*>(object.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetResponseFileName(3), "sub.csv");
    EXPECT_EQ(copy->GetModelName(), "Q-530");
    EXPECT_EQ(CDev0853::GetElementTypeName(23), "Xover");
}
