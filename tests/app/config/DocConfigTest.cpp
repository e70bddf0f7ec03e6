/*
 * Tests the document's unit commands (creating a unit, reconfiguring it, changing its crossover
 * combination, switching analog and digital) with the configuration sheet driven by
 * ScriptedSheetHost. Each test puts a script into host.script; the command shows the sheet through
 * RunSheet, the script plays the user, and RunSheet returns Finish or Cancel. Errors are collected
 * in host.errors. After the command, the tests read the unit's slots, groups, slopes and memory
 * words through Unit() and Store() to see what was applied, what was reset and what was left
 * alone.
 */
#include "AppFixture.h"
#include "CCommLink.h"
#include "CDev0853.h"
#include "CMiraDoc.h"
#include "ConfigTestSupport.h"
#include "FakeClock.h"
#include "Layout0853.h"
#include "OnlineTestSupport.h"
#include "UserMessages.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

using L = Layout0853;

class DocConfig : public CleanProfileTest
{
protected:
    void SetUp() override
    {
        CleanProfileTest::SetUp();
        // The profile is made before the document, which is built on a reference to it.
        profile = std::make_unique<CProfile>();
        doc = std::make_unique<CMiraDoc>(*profile);
        doc->OnNewDocument();
        // From here on the document runs every sheet through the scripted host instead of a user.
        doc->SetConfigSheetHost(&host);
    }

    void TearDown() override
    {
        // The document is destroyed before the profile it refers to.
        doc.reset();
        profile.reset();
        CleanProfileTest::TearDown();
    }

    // Returns null when the document has no unit, so tests ASSERT on creation before using it.
    CDev0853* Unit() const { return dynamic_cast<CDev0853*>(doc->GetUnit()); }
    // A unit template file that cannot be read: its head only.
    QString BrokenUnitTemplate() const
    {
        const QString path = TempPath(QStringLiteral("broken.q5c"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Writes only a 12-byte header; the QFile closes when it leaves scope at return.
        file.write("Q530TmpC\0\0\3\0", 12);
        return path;
    }
    CDataMan& Store() const { return Unit()->GetDataMan(); }

    // Serialises the whole document, so two calls can show whether anything changed.
    QByteArray DocumentBytes() const
    {
        QByteArray bytes;
        EXPECT_EQ(doc->SaveToBytes(bytes), CMiraDoc::FileResult::Ok);
        return bytes;
    }

    std::unique_ptr<CProfile> profile;
    std::unique_ptr<CMiraDoc> doc;
    ScriptedSheetHost host;
};

TEST_F(DocConfig, NewUnitFromTheSheet)
{
    host.script = [](CConfigSheet& sheet) {
        CUnitPage& page = *sheet.UnitPage();
        page.NameEdit()->setText(QStringLiteral("Hall A"));
        ChooseModule(page, 0, 1);
        // Slot 5 gets code 12 while slots 2-4 stay untouched.
        ChooseModule(page, 4, 12); // Q-397DN
        ChooseModule(page, 6, 4);
        ChooseModule(page, 8, 13);
        sheet.Next();
        // Row 0, column 4: a 4-way group on outputs 1-4.
        sheet.CombPage()->OnChoice(0, 4); // outputs 1-4: 4-way
        sheet.CombPage()->OnChoice(5, 1); // output 6: Single
        sheet.Next();
        sheet.Finish();
    };
    // Every untouched slot must come out as 7, the blank code.
    ASSERT_NE(doc->CreateUnit(0, FALSE), nullptr);
    ASSERT_NE(Unit(), nullptr);
    EXPECT_EQ(Unit()->GetUnitName(), "Hall A");
    int inputs = 0, outputs = 0;
    Unit()->GetChannelCounts(&inputs, &outputs);
    EXPECT_EQ(inputs, 12);
    EXPECT_EQ(outputs, 8);
    const int expected[8] = {1, 7, 7, 7, 12, 7, 4, 7};
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(Unit()->GetSlotModule(s), expected[s]) << "slot " << s + 1;
    // The ninth list, index 8, feeds the separate ninth slot.
    EXPECT_EQ(Unit()->GetSlot9Module(), 13);
    for (int j = 0; j < 8; ++j)
        EXPECT_TRUE(Unit()->IsOutputAnalog(j));
    EXPECT_EQ(Unit()->GetXoverGroupSize(0), 4);
    // A Single counts as combined; output 5, in no group, does not.
    EXPECT_TRUE(Unit()->IsXoverCombined(5));
    EXPECT_FALSE(Unit()->IsXoverCombined(4));
    // Default slopes of a 4-way group: LPF, band, band, HPF.
    int hpf12[8], lpf12[8], hpf24[8], lpf24[8];
    Unit()->GetXoverFlagArrays(hpf12, lpf12, hpf24, lpf24);
    // Output 6 is a Single and gets only a low-pass; outputs 7-8 get nothing.
    const int wantHpf[8] = {0, 1, 1, 1, 0, 0, 0, 0}, wantLpf[8] = {1, 1, 1, 0, 0, 1, 0, 0};
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(hpf12[j], wantHpf[j]) << j;
        EXPECT_EQ(lpf12[j], wantLpf[j]) << j;
    }
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocConfig, CancelledSheetCreatesNothing)
{
    // A rejected sheet's result is not Finish, so RunSheet returns Cancel.
    host.script = [](CConfigSheet& sheet) { sheet.reject(); };
    EXPECT_EQ(doc->CreateUnit(1, FALSE), nullptr);
    EXPECT_FALSE(doc->HasUnit());
}

TEST_F(DocConfig, UnreadableUnitTemplateCreatesNoUnit)
{
    const QString path = BrokenUnitTemplate();
    host.script = [&](CConfigSheet& sheet) {
        sheet.UnitPage()->TemplateRadio()->click();
        sheet.UnitPage()->SetTemplatePath(path);
        sheet.Finish();
    };
    EXPECT_EQ(doc->CreateUnit(1, FALSE), nullptr);
    EXPECT_FALSE(doc->HasUnit());
    // Exactly one error is reported for the unreadable template.
    ASSERT_EQ(host.errors.size(), 1u);
}

// The sheet's unit is built under the wait cursor: the cursor is up when the views hear of the
// new unit and gone when the document is done, also when the unit template cannot be read and
// that is reported.
TEST_F(DocConfig, TheUnitIsBuiltUnderTheWaitCursor)
{
    const auto shape = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // With no override cursor, returns the arrow shape.
        return cursor ? cursor->shape() : Qt::ArrowCursor;
    };
    std::vector<Qt::CursorShape> whenAdded;
    const QMetaObject::Connection heard =
        QObject::connect(doc.get(), &CMiraDoc::viewsUpdated, [&](int hint, void*) {
            if (hint == UM_UNITADDED)
                whenAdded.push_back(shape());
        });
    host.script = [](CConfigSheet& sheet) {
        sheet.Next();
        sheet.Next();
        sheet.Finish();
    };
    ASSERT_NE(doc->CreateUnit(1, FALSE), nullptr);
    // Exactly one notice is seen, and it comes under the wait cursor.
    EXPECT_EQ(whenAdded, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QObject::disconnect(heard);

    // A fresh document drops the unit, so CreateUnit can build one again.
    doc->OnNewDocument();
    const QString path = BrokenUnitTemplate();
    host.script = [&](CConfigSheet& sheet) {
        sheet.UnitPage()->TemplateRadio()->click();
        sheet.UnitPage()->SetTemplatePath(path);
        sheet.Finish();
    };
    std::vector<Qt::CursorShape> whenReported;
    host.onError = [&] { whenReported.push_back(shape()); };
    EXPECT_EQ(doc->CreateUnit(1, FALSE), nullptr);
    // The error is shown after the wait cursor has already been removed.
    EXPECT_EQ(whenReported, std::vector<Qt::CursorShape>{Qt::ArrowCursor});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// What replacing the module of a slot does to its words and to the memory stamps.
struct SlotChange
{
    // The slot to change and its code before and after.
    int slot, before, after;
    // Which effects are expected: card word cleared, line word set to the mix value, line word set
    // to the line select value, and memory stamps changed.
    bool cardReset, mixAll, lineSelect, stamped;
};

class DocSlotChange : public DocConfig, public ::testing::WithParamInterface<SlotChange>
{
};

TEST_P(DocSlotChange, ReconfigurationResetsWhatTheNewCardNeeds)
{
    const SlotChange c = GetParam();
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    // Every slot is blank except the one under test.
    int codes[9] = {7, 7, 7, 7, 7, 7, 7, 7, 7};
    codes[c.slot] = c.before;
    Unit()->SetSlotModules(codes);
    // The slot's card and line words; the card word uses index 2 times the slot.
    const int card = L::CardWord1(2 * c.slot), line = L::SlotLineWord(c.slot);
    // Writes both words into every memory, so a reset shows up as a changed value.
    Store().SetParamAllMemories(card, 0x12340000, 0);
    Store().SetParamAllMemories(line, 0x00F00000, 0);
    // Stamps of memories 1-16 are preset to 100, so any restamping is visible.
    for (int m = 1; m <= 16; ++m)
        Store().SystemRecord(8 + m).value = 100;

    host.script = [&](CConfigSheet& sheet) {
        ChooseModule(*sheet.UnitPage(), c.slot, c.after);
        sheet.Next();
        sheet.Finish(); // no crossover: the combination page ends the sheet
    };
    ASSERT_TRUE(doc->ChangeUnitConfiguration(1));
    EXPECT_EQ(Unit()->GetSlotModule(c.slot), c.after);
    EXPECT_EQ(Store().MemoryRecord(3, card).value == 0, c.cardReset);
    // When both apply, the line select value wins, as in the fifth row of the table.
    EXPECT_EQ(Store().MemoryRecord(0, line).value, c.lineSelect ? 0x01010000u : c.mixAll ? 0x000F0000u : 0x00F00000u);
    // Only memory 16's stamp is checked.
    EXPECT_EQ(Store().SystemRecord(8 + 16).value != 100, c.stamped);
}

INSTANTIATE_TEST_SUITE_P(Table, DocSlotChange,
                         ::testing::Values(SlotChange{0, 1, 9, true, false, false, true},    // two-channel card out
                                           SlotChange{1, 2, 7, true, false, false, true},    // to Blank
                                           SlotChange{2, 3, 1, false, true, false, true},    // line select out
                                           SlotChange{3, 10, 3, false, true, false, true},   // digital line select out
                                           SlotChange{4, 7, 10, false, false, true, true},   // line select 1 in
                                           SlotChange{5, 3, 10, false, true, true, true},    // mix, then line 1
                                           SlotChange{0, 9, 1, false, false, false, false})); // nothing to reset

TEST_F(DocConfig, NewControlModuleGetsContactDefaults)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    // A preset contact word must be replaced, not kept, when the module changes.
    Store().SystemRecord(L::SysContactIn(1)).value = 0x05000000;
    host.script = [](CConfigSheet& sheet) {
        // Index 8 is the ninth slot.
        ChooseModule(*sheet.UnitPage(), 8, 6);
        sheet.Next();
        sheet.Finish();
    };
    ASSERT_TRUE(doc->ChangeUnitConfiguration(1));
    EXPECT_EQ(Unit()->GetContactWord(TRUE, 1), 0x01010000u);
}

TEST_F(DocConfig, UnreadableTemplateLeavesTheUnitAsItWas)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    Unit()->SetNameString(Layout0853::kSysUnitName, "Before");
    const QByteArray before = DocumentBytes();
    const QString path = TempPath(QStringLiteral("other.q5c"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Q530TmpX and not a unit template");
    file.close();
    host.script = [&](CConfigSheet& sheet) {
        sheet.UnitPage()->NameEdit()->setText(QStringLiteral("After"));
        // The radio is closed in this command; a template can still arrive (flow view, scripts).
        sheet.UnitPage()->TemplateRadio()->setEnabled(true);
        sheet.UnitPage()->TemplateRadio()->click();
        sheet.UnitPage()->SetTemplatePath(path);
        sheet.Finish();
    };
    EXPECT_FALSE(doc->ChangeUnitConfiguration(1));
    ASSERT_TRUE(doc->HasUnit());
    // The whole document stays unchanged, the new name included.
    EXPECT_EQ(DocumentBytes(), before);
    EXPECT_EQ(host.errors.size(), 1u);
}

TEST_F(DocConfig, CombinationChangeKeepsTheSlopesOfUnchangedOutputs)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    // Outputs 1-3 a 3-way group whose first output has a 24 dB low-pass.
    const int sizes[8] = {3, 3, 3, 0, 0, 0, 0, 0};
    // Output 1 has a 24 dB low-pass and no 12 dB one, which differs from the defaults.
    const int hpf12[8] = {0, 1, 1}, lpf12[8] = {0, 1, 0}, hpf24[8] = {}, lpf24[8] = {1};
    const std::string none[8];
    Unit()->ApplyXoverCombination(sizes, hpf12, lpf12, hpf24, lpf24, none);

    host.script = [](CConfigSheet& sheet) {
        // This command starts the sheet on the combination page.
        EXPECT_EQ(sheet.ActivePage(), static_cast<CWizardPage*>(sheet.CombPage()));
        sheet.CombPage()->OnChoice(4, 2); // outputs 5-6: a new 2-way group
        sheet.Next();
        CFilterPage& slopes = *sheet.FilterPage();
        // Output 1's combination did not change, so its 24 dB low-pass is kept instead of being
        // reset to the default.
        EXPECT_TRUE(slopes.SlopeBox(0, CFilterPage::kLpf24)->isChecked());
        EXPECT_FALSE(slopes.SlopeBox(0, CFilterPage::kLpf12)->isChecked());
        EXPECT_TRUE(slopes.SlopeBox(4, CFilterPage::kLpf12)->isChecked());
        sheet.Finish();
    };
    ASSERT_TRUE(doc->ChangeXoverCombination(1));
    int h12[8], l12[8], h24[8], l24[8];
    Unit()->GetXoverFlagArrays(h12, l12, h24, l24);
    EXPECT_EQ(l24[0], 1);
    EXPECT_EQ(l12[0], 0);
    EXPECT_EQ(Unit()->GetXoverGroupSize(4), 2);
    EXPECT_EQ(l12[4], 1);
    EXPECT_EQ(h12[5], 1);
    // The change marks the data as edited.
    EXPECT_TRUE(Store().IsEdited());
}

TEST_F(DocConfig, AnalogDigitalChangeCopiesTheEditDataIntoEveryMemory)
{
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    // Stamps are preset to 100 so that each memory's restamping is visible.
    for (int m = 1; m <= 16; ++m)
        Store().SystemRecord(8 + m).value = 100;
    // Word 27 of memory 0, the edit data, is what must reach memories 1-16.
    Store().MemoryRecord(0, 27).value = 0x12345600;
    host.script = [](CConfigSheet& sheet) {
        // The template radio is enabled in this command.
        EXPECT_TRUE(sheet.UnitPage()->TemplateRadio()->isEnabled());
        sheet.UnitPage()->NameEdit()->setText(QStringLiteral("Renamed"));
        ChooseModule(*sheet.UnitPage(), 0, 9);
        sheet.Next();
        sheet.Finish();
    };
    ASSERT_TRUE(doc->ChangeAnalogDigital(1));
    EXPECT_EQ(Unit()->GetUnitName(), "Renamed");
    EXPECT_EQ(Unit()->GetSlotModule(0), 9);
    for (int m = 1; m <= 16; ++m) {
        EXPECT_NE(Store().SystemRecord(8 + m).value, 100u) << m;
        EXPECT_EQ(Store().MemoryRecord(m, 27).value, 0x12345600u) << m;
    }
}

TEST_F(DocConfig, OperationsOnAnEmptySlotDoNothing)
{
    // With no unit, each command returns false before any sheet is shown.
    EXPECT_FALSE(doc->ChangeUnitConfiguration(1));
    EXPECT_FALSE(doc->ChangeXoverCombination(1));
    EXPECT_FALSE(doc->ChangeAnalogDigital(1));
    EXPECT_EQ(host.runs, 0);
}

// A new document holds code 0 in its empty slots, the unit reports 7: both are "Blank".
TEST_F(DocConfig, EmptySlotsMatchTheUnitsBlankSlots)
{
    FakeClock clock{100000};
    clock.SetAutoAdvance(1);
    CUnitSim sim;
    // Preloads one value in the simulated unit before connecting.
    sim.SetValue(905 + 88, 0x03000000);
    auto port = std::make_unique<RestartingSimPort>(sim, &clock);
    doc->GetLink().SetPort(std::move(port));
    // Offers one serial port so that Connect has something to open.
    doc->SetSerialPortLister([] { return std::vector<std::string>{"COM1"}; });
    ScriptedOnlinePrompts prompts;
    ScriptedLinkPrompts linkPrompts;
    doc->SetOnlinePrompts(&prompts);
    doc->SetLinkPrompts(&linkPrompts);
    ASSERT_NE(doc->CreateUnit(1, TRUE), nullptr);
    // The new document holds 0 in an empty slot, while the unit reports 7.
    ASSERT_EQ(Unit()->GetSlotModule(0), 0);
    // Connecting succeeds and goes online despite the 0 against 7 difference.
    EXPECT_EQ(doc->Connect(2), 1);
    EXPECT_TRUE(doc->IsOnline());
    doc->Disconnect(TRUE);
    // The prompts are locals that die before the document does, so they are detached from it
    // first.
    doc->SetOnlinePrompts(nullptr);
    doc->SetLinkPrompts(nullptr);
}

} // namespace
