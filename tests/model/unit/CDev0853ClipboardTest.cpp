/*
 * Tests copying and pasting a whole unit and single blocks through a clipboard, with the fixture's
 * unit as the source and a second unit, target, as the paste destination. FakeClipboard installs
 * itself as the current clipboard for each test and keeps clipboard data apart from dragged data.
 * WholeOf takes byte-level snapshots of every system and memory record, so a test can prove that a
 * refused paste changed nothing. The tests feed truncated, altered or older-layout data and check
 * that each is refused whole. They also check that undo stays closed with no step added and that
 * every paste runs under a balanced wait cursor.
 */
#include "CArchive.h"
#include "CMemFile.h"
#include "FakeBlockFactory.h"
#include "IClipboard.h"
#include "Unit0853Fixture.h"

#include <cstring>
#include <map>

using L = Layout0853;

namespace {

// Stands in for the system clipboard. As the first fixture member it is built before target and
// each test body, and destroyed after them.
class FakeClipboard : public IClipboard
{
public:
    // SetClipboard hands back the clipboard that was current, which the destructor puts back, so
    // nested fakes unwind in reverse order.
    FakeClipboard() { m_previous = SetClipboard(this); }
    ~FakeClipboard() override { SetClipboard(m_previous); }
    bool HasFormat(const std::string& format) const override { return data.count(format) > 0; }
    bool GetData(const std::string& format, std::vector<BYTE>* bytes) const override
    {
        const auto it = data.find(format);
        if (it == data.end())
            return false;
        *bytes = it->second;
        return true;
    }
    void SetData(const std::string& format, std::vector<BYTE> bytes) override
    {
        // A new SetData drops every other format, as a real clipboard does. So CopyUnit removes
        // any "Sylvane2k Elements" data, which PastesRunUnderTheWaitCursor relies on when it
        // expects the element paste to fail.
        data.clear();
        data[format] = std::move(bytes);
    }
    void DragCopy(const std::string& format, std::vector<BYTE> bytes, const RECT*) override
    {
        // A drag goes only to dragged and leaves data untouched, which is why a drag still leaves
        // the earlier copy pasteable.
        dragged[format] = std::move(bytes);
    }
    // Clipboard contents by format name; it holds at most one entry after any SetData.
    std::map<std::string, std::vector<BYTE>> data;
    // Data handed over by drags, kept apart so tests can tell a drag from a copy.
    std::map<std::string, std::vector<BYTE>> dragged;

private:
    IClipboard* m_previous;
};

// Flat copy of all records of one unit, compared with SameRecords.
struct WholeUnit
{
    std::vector<ParamRecord> system;
    std::vector<ParamRecord> memories;
};

WholeUnit WholeOf(CDev0853& unit)
{
    CDataMan& s = unit.GetDataMan();
    WholeUnit w;
    w.system.assign(s.GetSystemBlock(), s.GetSystemBlock() + CDataMan::kSystemRecords);
    for (int m = 0; m < CDataMan::kMemoryImages; ++m)
        w.memories.insert(w.memories.end(), s.GetMemoryImage(m), s.GetMemoryImage(m) + CDataMan::kMemoryRecords);
    return w;
}

bool SameRecords(const std::vector<ParamRecord>& a, const std::vector<ParamRecord>& b)
{
    // The size check comes first, so memcmp never reads past the shorter vector. Whole records are
    // compared, so flags and attr count as well as value.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(ParamRecord)) == 0;
}

} // namespace

class Clipboard0853Test : public Unit0853Test
{
protected:
    void SetUp() override
    {
        Unit0853Test::SetUp();
        target = std::make_unique<CDev0853>();
        // The target shares the fixture's document, so doc.userLevel, undo and the wait cursor
        // apply to pastes into it too.
        target->SetDocument(&doc);
        target->SetChannelCounts(12, 8);
        target->InitParameterLayout();
    }

    // Values in every part of the unit, the second section and the measured responses too.
    void MarkSource()
    {
        for (int m = 0; m < CDataMan::kMemoryImages; ++m) {
            // Each memory image gets its own value, 0x100 + m, so a swapped or dropped image shows
            // up; memory 4 holds 0x104 in record 10, which the older-layout test checks.
            Store().MemoryRecord(m, 10).value = 0x100u + m;
            Store().MemoryRecord(m, L::Crosspoint(3, 4)).value = 0x200u + m;
            Store().MemoryRecord(m, L::InComp(2)).value = 0x300u + m;
        }
        // Two system records with values no default has, checked on the target after the paste.
        Sys(L::SysContactIn(5)).value = 0x04010000;
        Sys(L::SysCrossfade(2)).value = 0x19000000;
        unit->SetNameString(L::kSysUnitName, "Source");
        unit->SetResponseFileName(3, "/measured/out4.txt");
        unit->SetResponseAmplitude(3, -2.5);
        unit->SetResponseDelay(7, 12.0);
    }

    FakeClipboard clipboard;
    std::unique_ptr<CDev0853> target;
};

TEST_F(Clipboard0853Test, AUnitPastesWholeIntoAnotherUnit)
{
    MarkSource();
    // CopyUnit reports success as 1, and the data lands under the format checked next.
    EXPECT_EQ(unit->CopyUnit(FALSE, nullptr), 1);
    ASSERT_TRUE(clipboard.HasFormat("Sylvane2k Decive"));
    ASSERT_TRUE(target->PasteUnit(nullptr));

    // Only memories are compared as a whole; the chosen system records and the unit's extra data
    // are checked one by one below.
    WholeUnit a = WholeOf(*unit), b = WholeOf(*target);
    // Levels, lamps and other values that only a connected unit gives are not carried.
    for (int r : {25, 88})
        a.system[r] = b.system[r];
    for (int r = 224; r <= 255; ++r)
        a.system[r] = b.system[r];
    EXPECT_TRUE(SameRecords(a.memories, b.memories)) << "all seventeen memories, both sections";
    EXPECT_EQ(target->GetDataMan().SystemRecord(L::SysContactIn(5)).value, 0x04010000u);
    EXPECT_EQ(target->GetDataMan().SystemRecord(L::SysCrossfade(2)).value, 0x19000000u);
    EXPECT_EQ(target->GetUnitName(), "Source");
    EXPECT_EQ(target->GetResponseFileName(3), "/measured/out4.txt");
    EXPECT_EQ(target->GetResponseAmplitude(3), -2.5);
    EXPECT_EQ(target->GetResponseDelay(7), 12.0);
    // The whole-unit flag must be down again once PasteUnit returns.
    EXPECT_FALSE(CDeviceMan::IsPastingWholeUnit());
}

// Data of the older layout holds only the unit's own stream; the records it lacks stay.
TEST_F(Clipboard0853Test, UnitDataWithoutTheSecondSectionStillPastes)
{
    MarkSource();
    CMemFile file;
    // Serializes only the unit's own stream, without the section that CopyUnit adds after it.
    CArchive ar(file, CArchive::store);
    unit->Serialize(ar);
    ar.Flush();
    clipboard.SetData("Sylvane2k Decive", file.Detach());
    // MarkSource set this record in the source, yet the target must keep its own bytes: the unit
    // stream alone does not carry it.
    const ParamRecord kept = target->GetDataMan().MemoryRecord(0, L::Crosspoint(3, 4));
    ASSERT_TRUE(target->PasteUnit(nullptr));
    // Records inside the unit stream are carried: memory 4, record 10 holds 0x100 + 4.
    EXPECT_EQ(target->GetDataMan().MemoryRecord(4, 10).value, 0x104u);
    EXPECT_EQ(std::memcmp(&target->GetDataMan().MemoryRecord(0, L::Crosspoint(3, 4)), &kept, sizeof kept), 0);
    EXPECT_EQ(target->GetResponseFileName(3), "/measured/out4.txt");
}

TEST_F(Clipboard0853Test, DamagedUnitDataFailsAndChangesNothing)
{
    MarkSource();
    unit->CopyUnit(FALSE, nullptr);
    const std::vector<BYTE> good = clipboard.data["Sylvane2k Decive"];
    std::vector<std::vector<BYTE>> cases;
    // About 37 cuts from empty up through the data; for 3700 bytes the step is 3700 / 37 + 1 =
    // 101, giving cuts at 0, 101, 202 and so on.
    for (std::size_t cut = 0; cut < good.size(); cut += good.size() / 37 + 1)
        cases.push_back({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)});
    cases.push_back({good.begin(), good.end() - 1});
    std::vector<BYTE> unknownTrailer = good;
    // XOR with 0xFF flips all eight bits of that byte, so it can never keep its old value.
    unknownTrailer[unknownTrailer.size() - 16 * (512 - 224 + 17 * 165) - 12] ^= 0xFF; // the tag
    cases.push_back(unknownTrailer);
    std::vector<BYTE> tooManyChannels = good;
    // Offset 5 * 16 + 3 = 83 gets 0xFF, making the field named in the note far larger than its
    // good value.
    tooManyChannels[5 * 16 + 3] = 0xFF; // bits 24-31 of the configuration word
    cases.push_back(tooManyChannels);

    // One snapshot serves every case, so it also shows that no refused case leaves anything behind
    // for the next one.
    const WholeUnit before = WholeOf(*target);
    for (std::size_t n = 0; n < cases.size(); ++n) {
        SCOPED_TRACE("case " + std::to_string(n) + ", " + std::to_string(cases[n].size()) + " bytes");
        clipboard.SetData("Sylvane2k Decive", cases[n]);
        EXPECT_FALSE(target->PasteUnit(nullptr));
        const WholeUnit after = WholeOf(*target);
        EXPECT_TRUE(SameRecords(after.system, before.system));
        EXPECT_TRUE(SameRecords(after.memories, before.memories));
        // The target never had a response file name, so any text here would have come from a
        // refused paste.
        EXPECT_EQ(target->GetResponseFileName(3), "");
        EXPECT_FALSE(CDeviceMan::IsPastingWholeUnit());
    }
}

TEST_F(Clipboard0853Test, NoDataOfTheFormatPastesNothing)
{
    // Nothing has been copied yet, so every paste and paste check must refuse.
    EXPECT_FALSE(target->PasteUnit(nullptr));
    EXPECT_FALSE(unit->PasteElementData(0, ET_TRIM, 0, nullptr));
    EXPECT_FALSE(unit->CanPasteFromClipboard(0, ET_TRIM, 0, nullptr));
    // With no clipboard installed, CopyElement still reports 1, but nothing is stored, so the
    // paste that follows fails.
    SetClipboard(nullptr);
    EXPECT_EQ(unit->CopyElement(0, ET_TRIM, nullptr, FALSE), 1);
    EXPECT_FALSE(unit->PasteElementData(0, ET_TRIM, 0, nullptr));
    // Reinstalls the fake so its destructor restores the right previous clipboard.
    SetClipboard(&clipboard);
}

TEST_F(Clipboard0853Test, ABlockCopiedToTheClipboardOrDraggedChecksAgainstItsTarget)
{
    EXPECT_EQ(unit->CopyElement(2, ET_INPUT_EQ, nullptr, FALSE), 1);
    // A copied block fits the same element type on another channel, but not another type.
    EXPECT_TRUE(unit->CanPasteFromClipboard(5, ET_INPUT_EQ, 0, nullptr));
    EXPECT_FALSE(unit->CanPasteFromClipboard(5, ET_GATE, 0, nullptr));

    unit->CopyElement(3, ET_INPUT_FADER, nullptr, TRUE);
    ASSERT_EQ(clipboard.dragged.count("Sylvane2k Elements"), 1u);
    // Expected size for an input fader: 4 + 4 header bytes, then 4 * 16 + 16 + 16 bytes of 16-byte
    // records, 104 bytes in all.
    EXPECT_EQ(clipboard.dragged["Sylvane2k Elements"].size(), 4u + 4 + 4 * 16 + 16 + 16);
    EXPECT_TRUE(unit->CanPasteFromClipboard(5, ET_INPUT_EQ, 0, nullptr)) << "a drag leaves the clipboard";

    // While a stored memory is shown (any non-zero value here), pasting is refused.
    Sys(CDataMan::kSysShownMemory).value = 3;
    EXPECT_FALSE(unit->CanPasteFromClipboard(5, ET_INPUT_EQ, 0, nullptr)) << "a stored memory is shown";
    Sys(CDataMan::kSysShownMemory).value = 0;
    // Protect level 3 on the block is above user level 2, so both paste checks refuse.
    unit->SetElementProtectLevel(5, ET_INPUT_EQ, 3);
    doc.userLevel = 2;
    EXPECT_FALSE(unit->CanPasteElement(5, ET_INPUT_EQ));
    EXPECT_FALSE(unit->CanPasteFromClipboard(5, ET_INPUT_EQ, 0, nullptr));
}

TEST_F(Clipboard0853Test, BlockDataGoesToTheBlocksManagerOnlyWhenWhole)
{
    FakeBlockFactory factory;
    unit->CopyElement(3, ET_INPUT_FADER, nullptr, FALSE);
    const std::vector<BYTE> good = clipboard.data["Sylvane2k Elements"];
    FakeManager* fader = static_cast<FakeManager*>(unit->GetManagerList(0, ET_INPUT_FADER).front());
    // Every cut on a 4-byte boundary short of the full data is refused by both calls, and the
    // manager's paste counter stays at 0.
    for (std::size_t cut = 0; cut < good.size(); cut += 4) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::vector<BYTE> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(unit->LoadElementData(5, ET_INPUT_FADER, 0, bytes));
        EXPECT_FALSE(unit->CheckElementData(5, ET_INPUT_FADER, 0, bytes));
    }
    EXPECT_EQ(fader->pastes, 0);
    // PasteElementData reads the full clipboard data, so exactly one paste reaches the manager.
    EXPECT_TRUE(unit->PasteElementData(5, ET_INPUT_FADER, 0, nullptr));
    EXPECT_EQ(fader->pastes, 1);

    // A crossover block with an impossible size.
    std::vector<BYTE> xover;
    // Writes the two header words 23 and 9, low byte first, as PutWord does.
    for (int word : {23, 9})
        for (int b = 0; b < 4; ++b)
            xover.push_back(static_cast<BYTE>(word >> (8 * b)));
    // Zero-fills the body to 9 * 104 bytes after the 8 header bytes.
    xover.resize(8 + 9 * 104);
    EXPECT_FALSE(unit->LoadElementData(2, ET_XOVER_FIRST + 2, 0, xover));
    // Deletes every manager made during the test while factory is still in scope.
    unit->ResetManagers(-1);
}

namespace {

// Writes value little-endian, low byte first: 0x01020304 becomes 04 03 02 01 starting at at.
void PutWord(std::vector<BYTE>& bytes, std::size_t at, DWORD value)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + static_cast<std::size_t>(b)] = static_cast<BYTE>(value >> (8 * b));
}

// Reads back what PutWord wrote, shifting in from the highest byte down, so WordAt(b, 4) is the
// count word.
DWORD WordAt(const std::vector<BYTE>& bytes, std::size_t at)
{
    DWORD value = 0;
    for (int b = 3; b >= 0; --b)
        value = value << 8 | bytes[at + static_cast<std::size_t>(b)];
    return value;
}

} // namespace

TEST_F(Clipboard0853Test, ADamagedBlockIsRefusedWholeAndUndoKeepsWorking)
{
    FakeBlockFactory factory;
    // A microphone card in slot 1, so that its card block holds records.
    const int modules[9] = {1, 7, 7, 7, 7, 7, 7, 7, 7};
    // The layout is rebuilt after the slots change, so the card's records exist before anything is
    // copied.
    unit->SetSlotModules(modules);
    unit->InitParameterLayout();
    struct Kind { const char* name; int channel; int type; };
    const Kind kinds[] = {
        {"matrix", 0, ET_MATRIX},
        {"input fader", 3, ET_INPUT_FADER},
        {"module card", 0, ET_MODULE},
        {"output filter", 1, ET_OUTPUT_FILTER},
        {"input compressor", 2, ET_INPUT_COMP},
    };
    // apply returns false when the damage cannot apply, and that case is skipped without being
    // counted.
    struct Damage { const char* name; std::function<bool(std::vector<BYTE>&, std::size_t records)> apply; };
    const Damage damages[] = {
        {"count one more", [](std::vector<BYTE>& b, std::size_t) { PutWord(b, 4, WordAt(b, 4) + 1); return true; }},
        {"count far beyond", [](std::vector<BYTE>& b, std::size_t) { PutWord(b, 4, WordAt(b, 4) + 100); return true; }},
        {"zero record in the middle", [](std::vector<BYTE>& b, std::size_t at) {
             // With a count of zero there is no record to damage.
             if (WordAt(b, 4) == 0) return false;
             std::fill(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 16), 0);
             return true;
         }},
        {"continuation first", [](std::vector<BYTE>& b, std::size_t at) {
             if (WordAt(b, 4) == 0) return false;
             // Byte 13 of the record at that offset gets PRF_RUNCONT.
             b[at + 13] = PRF_RUNCONT;
             return true;
         }},
        {"closing record missing", [](std::vector<BYTE>& b, std::size_t) { b.resize(b.size() - 16); return true; }},
        {"zero record missing", [](std::vector<BYTE>& b, std::size_t) {
             // Removes the 16 bytes just before the last 16 and keeps the final record.
             b.erase(b.end() - 32, b.end() - 16);
             return true;
         }},
        {"type 0", [](std::vector<BYTE>& b, std::size_t) { PutWord(b, 0, 0); return true; }},
        {"type 51", [](std::vector<BYTE>& b, std::size_t) { PutWord(b, 0, 51); return true; }},
        {"type -1", [](std::vector<BYTE>& b, std::size_t) { PutWord(b, 0, 0xFFFFFFFFu); return true; }},
    };
    for (const Kind& kind : kinds) {
        unit->CopyElement(kind.channel, kind.type, nullptr, FALSE);
        const std::vector<BYTE> good = clipboard.data["Sylvane2k Elements"];
        // Passed to each damage as a byte offset into the data.
        const std::size_t records = kind.type == ET_MATRIX ? 16 : 8;
        ASSERT_GT(good.size(), records) << kind.name;
        // The undamaged data must load, so each later refusal comes from the damage alone.
        EXPECT_TRUE(unit->LoadElementData(kind.channel, kind.type, 0, good)) << kind.name;
        for (const Damage& damage : damages) {
            std::vector<BYTE> bytes = good;
            if (!damage.apply(bytes, records))
                continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + damage.name);
            const WholeUnit before = WholeOf(*unit);
            // A refused load must neither add an undo step nor leave one open.
            const int steps = doc.undo.GetStepCount();
            EXPECT_FALSE(unit->CheckElementData(kind.channel, kind.type, 0, bytes));
            EXPECT_FALSE(unit->LoadElementData(kind.channel, kind.type, 0, bytes));
            const WholeUnit after = WholeOf(*unit);
            EXPECT_TRUE(SameRecords(before.system, after.system));
            EXPECT_TRUE(SameRecords(before.memories, after.memories));
            EXPECT_FALSE(doc.undo.IsOpen());
            EXPECT_EQ(doc.undo.GetStepCount(), steps);
        }
    }
    unit->ResetManagers(-1);
}

TEST_F(Clipboard0853Test, PastesRunUnderTheWaitCursor)
{
    FakeBlockFactory factory;
    unit->CopyElement(3, ET_INPUT_FADER, nullptr, FALSE);
    auto* fader = static_cast<FakeManager*>(unit->GetManagerList(5, ET_INPUT_FADER).front());
    int depthWhileApplied = 0;
    // Records the wait-cursor depth at the moment the manager applies the data; 1 means exactly
    // one cursor is open.
    fader->onPaste = [this, &depthWhileApplied](CArchive&) { depthWhileApplied = doc.waitDepth; };
    EXPECT_TRUE(unit->PasteElementData(5, ET_INPUT_FADER, 0, nullptr));
    EXPECT_EQ(depthWhileApplied, 1);

    unit->CopyUnit(FALSE, nullptr);
    EXPECT_TRUE(target->PasteUnit(nullptr));
    EXPECT_FALSE(unit->PasteElementData(5, ET_INPUT_FADER, 0, nullptr)) << "the clipboard holds a unit";
    // Three paste calls were made, and a depth back at 0 shows every cursor shown was closed
    // again.
    EXPECT_EQ(doc.waitCursorsShown, 3);
    EXPECT_EQ(doc.waitDepth, 0);
    unit->ResetManagers(-1);
}

TEST_F(Clipboard0853Test, AManagerThatFailsMidwayGivesEverythingBack)
{
    FakeBlockFactory factory;
    unit->CopyElement(3, ET_INPUT_FADER, nullptr, FALSE);
    const std::vector<BYTE> good = clipboard.data["Sylvane2k Elements"];
    auto* fader = static_cast<FakeManager*>(unit->GetManagerList(5, ET_INPUT_FADER).front());
    // Opens an undo step, changes a memory record, then fails partway as a cut-short archive
    // would.
    fader->onPaste = [this](CArchive&) {
        unit->BeginUndoStep(5, ET_INPUT_FADER, 0, FALSE);
        Store().MemoryRecord(0, 27).value ^= 0x00FF0000;
        throw CArchiveException(CArchiveException::endOfFile, "cut short");
    };
    const WholeUnit before = WholeOf(*unit);
    const int steps = doc.undo.GetStepCount();
    // LoadElementData must catch the exception, restore the record and close the undo step without
    // adding one.
    EXPECT_FALSE(unit->LoadElementData(5, ET_INPUT_FADER, 0, good));
    const WholeUnit after = WholeOf(*unit);
    EXPECT_TRUE(SameRecords(before.memories, after.memories));
    EXPECT_FALSE(doc.undo.IsOpen());
    EXPECT_EQ(doc.undo.GetStepCount(), steps);

    // Undo still records the next edit.
    fader->onPaste = nullptr;
    // A fresh step opens and closes normally, showing the failed paste left undo usable.
    CUndoHistory* history = unit->BeginUndoStep(5, ET_INPUT_FADER, 0, FALSE);
    unit->EndUndoStep(history);
    EXPECT_FALSE(doc.undo.IsOpen());
    unit->ResetManagers(-1);
}

TEST_F(Clipboard0853Test, AnOperatorsUnitPasteKeepsTheTargetsSecuritySettings)
{
    // Source and target get different values in the same range, so the result shows which unit
    // each value came from.
    for (int r = L::kSysAdminPassword; r <= L::kSysStoreLevels; ++r) {
        Sys(r).value = 0x1000u + static_cast<DWORD>(r);
        target->GetDataMan().SystemRecord(r).value = 0x2000u + static_cast<DWORD>(r);
    }
    EXPECT_EQ(unit->CopyUnit(FALSE, nullptr), 1);
    // Operator goes first: the target still holds its own 0x2000 + r values, so keeping them is
    // visible. An administrator paste afterwards replaces them with the source's 0x1000 + r.
    for (const int level : {IUnitDocument::kOperator, IUnitDocument::kAdministrator}) {
        doc.userLevel = level;
        ASSERT_TRUE(target->PasteUnit(nullptr));
        const DWORD base = level == IUnitDocument::kAdministrator ? 0x1000u : 0x2000u;
        for (int r = L::kSysAdminPassword; r <= L::kSysStoreLevels; ++r)
            EXPECT_EQ(target->GetDataMan().SystemRecord(r).value, base + static_cast<DWORD>(r)) << "level " << level << " record " << r;
    }
}
