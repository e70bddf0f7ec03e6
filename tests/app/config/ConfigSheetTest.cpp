/*
 * Tests the unit configuration wizard (CConfigSheet) page by page. The unit page picks module
 * codes or a unit template, the combination page groups the eight outputs into crossover groups
 * through a radio grid, and the slope page sets each output's filter slopes. The tests check the
 * wizard buttons each state offers and what Finish leaves in the sheet's public fields. They also
 * check refusals while changes are protected, and that the diagram pictures line up with the rows
 * of controls in English and Japanese. Each sheet must be given its counts, combination and
 * unlinked flags before it is shown, as Open does.
 */
#include "AppFixture.h"
#include "CDev0853.h"
#include "CMiraDoc.h"
#include "CXoverDiagramWnd.h"
#include "ConfigTestSupport.h"
#include "DesktopLanguage.h"
#include "WindowPictures.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <array>

namespace {

using Comb = std::array<int, 8>;

// Copies the page's eight combination entries into a std::array, so that a whole combination can
// be compared and printed by one expectation.
Comb CombinationOf(const CCombPage& page)
{
    Comb c{};
    std::copy(page.m_combination, page.m_combination + 8, c.begin());
    return c;
}

class ConfigSheetTest : public CleanProfileTest
{
protected:
    // A sheet shown on the given start page (-1: a new unit).
    void Open(int start, const Comb& combination = {}, const Comb& unlinked = {1, 1, 1, 1, 1, 1, 1, 1})
    {
        // A negative start leaves the start page alone; the sheet then opens on the unit page,
        // from which Next reaches the combination page.
        if (start >= 0)
            sheet.SetStartPage(start);
        sheet.SetChannelCounts(12, 8);
        // Each entry is the size of the output's group, and 0 marks an output in no group. For
        // example, {2, 2, 0, ...} is a 2-way group on outputs 1-2.
        sheet.SetCombination(combination.data(), true);
        // A 0 here marks a linked output; a group may not cover it (see
        // GroupsStopAtTheLastOutputAndAtLinkedPairs).
        sheet.SetOutputUnlinkedFlags(unlinked.data());
        sheet.show();
    }
    // Row is the output and column the choice: 0 none, 1 single, 2 to 4 an n-way group starting at
    // that row.
    bool Enabled(int row, int column) const { return sheet.CombPage()->Radio(row, column)->isEnabled(); }

    CConfigSheet sheet;
};

TEST_F(ConfigSheetTest, ChangingTheConfigurationNeedsAChangedSlot)
{
    sheet.SetReconfigure(true);
    // Nine codes: eight output slots and a ninth slot. Slot 7 holds code 5, which the list shows
    // as the Q-384.
    const int codes[9] = {3, 7, 7, 7, 7, 7, 5, 7, 7};
    sheet.SetModuleCodes(codes);
    Open(0);
    CUnitPage& page = *sheet.UnitPage();
    EXPECT_FALSE(page.TemplateRadio()->isEnabled());
    EXPECT_EQ(page.ModuleList(6)->currentText(), QStringLiteral("Q-384"));
    // Reconfiguring with nothing changed offers only a disabled Finish.
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kDisabledFinish);
    EXPECT_FALSE(sheet.FinishButton()->isEnabled());
    ChooseModule(page, 0, 1);
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kNext);
    // Choosing slot 1's original code 3 again disables the buttons once more, so the sheet
    // compares against the codes it was given rather than noting that a list was touched.
    ChooseModule(page, 0, 3);
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kDisabledFinish);
    ChooseModule(page, 1, 9);
    sheet.Next();
    EXPECT_EQ(sheet.ActivePage(), static_cast<CWizardPage*>(sheet.CombPage()));
    // Slot 7 was handed code 5 but comes back as 4, although its list was never changed.
    EXPECT_EQ(sheet.m_moduleCodes[6], 4) << "the older code of the Q-384 is handed on as its own";
    EXPECT_EQ(sheet.m_moduleCodes[1], 9);
}

TEST_F(ConfigSheetTest, CreatingFromATemplateNeedsAnExistingFile)
{
    Open(0);
    CUnitPage& page = *sheet.UnitPage();
    ASSERT_TRUE(page.TemplateRadio()->isEnabled());
    page.TemplateRadio()->click();
    EXPECT_EQ(page.TemplateButton()->text(), QStringLiteral("Click Here"));
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kDisabledFinish);
    EXPECT_FALSE(page.ModuleList(0)->isEnabled());
    // A template path naming no file keeps Finish disabled.
    page.SetTemplatePath(TempPath(QStringLiteral("missing.q5c")));
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kDisabledFinish);
    // The file is left empty: at this stage the sheet only checks that it exists, and reading it
    // is the document's job (see DocConfigTest).
    QFile file(TempPath(QStringLiteral("Stage Left with a rather long title.q5c")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    page.SetTemplatePath(file.fileName());
    // A template route finishes straight from the unit page, so Finish is offered instead of Next.
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kFinish);
    EXPECT_TRUE(page.TemplateButton()->text().startsWith(QStringLiteral("Stage")));
    sheet.Finish();
    EXPECT_EQ(sheet.result(), CConfigSheet::kIdWizFinish);
    EXPECT_EQ(sheet.m_templatePath, file.fileName());
    // The unit id comes out as 1 even though this test never calls SetUnitId.
    EXPECT_EQ(sheet.m_unitId, 1);
}

TEST_F(ConfigSheetTest, ANewUnitWithAllSlotsBlankStoresCodeSeven)
{
    sheet.SetUnitId(1);
    Open(-1);
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kNext);
    sheet.Next();
    // With every output at None, Finish is offered at once, because the slope page has nothing to
    // set.
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kFinish | CConfigSheet::kBack) << "every output None";
    sheet.Finish();
    // Covers every stored code, the ninth slot's included.
    for (int code : sheet.m_moduleCodes)
        EXPECT_EQ(code, 7);
}

// Enter presses the wizard's default button: Finish while it is enabled, else Next, else
// Back, else Cancel.
TEST_F(ConfigSheetTest, EnterPressesTheWizardsDefaultButton)
{
    sheet.SetUnitId(1);
    Open(-1);
    ASSERT_EQ(sheet.WizardButtons(), CConfigSheet::kNext);
    QTest::keyClick(sheet.UnitPage()->NameEdit(), Qt::Key_Return);
    ASSERT_EQ(sheet.ActivePage(), static_cast<CWizardPage*>(sheet.CombPage())) << "Next";
    ASSERT_EQ(sheet.WizardButtons(), CConfigSheet::kFinish | CConfigSheet::kBack);
    // The key goes to the page itself, so Enter works wherever the focus is.
    QTest::keyClick(sheet.CombPage(), Qt::Key_Return);
    EXPECT_EQ(sheet.result(), CConfigSheet::kIdWizFinish) << "Finish";

    // A reconfiguring sheet with no change has no enabled Finish, Next or Back, so Enter falls
    // through to Cancel, which hides the sheet and rejects it.
    CConfigSheet unchanged;
    unchanged.SetReconfigure(true);
    unchanged.SetStartPage(0);
    unchanged.show();
    ASSERT_EQ(unchanged.WizardButtons(), CConfigSheet::kDisabledFinish);
    QTest::keyClick(unchanged.UnitPage()->NameEdit(), Qt::Key_Return);
    EXPECT_FALSE(unchanged.isVisible()) << "Cancel";
    EXPECT_EQ(unchanged.result(), QDialog::Rejected);
}

struct Choice
{
    // Clicks as (row, column) pairs, applied in order.
    std::vector<std::pair<int, int>> clicks;
    Comb expected;
};

class CombChoices : public ConfigSheetTest, public ::testing::WithParamInterface<Choice>
{
};

TEST_P(CombChoices, GroupsFormAndDissolve)
{
    Open(1);
    for (const auto& [row, column] : GetParam().clicks) {
        // Each click must hit an enabled radio; a disabled one would mean the table asks for a
        // choice the user cannot make.
        ASSERT_TRUE(Enabled(row, column)) << row << "," << column;
        sheet.CombPage()->OnChoice(row, column);
    }
    EXPECT_EQ(CombinationOf(*sheet.CombPage()), GetParam().expected);
    // The radios must show the same state as m_combination: on each row, the radio at the expected
    // size is checked.
    for (int r = 0; r < 8; ++r)
        EXPECT_TRUE(sheet.CombPage()->Radio(r, GetParam().expected[static_cast<std::size_t>(r)])->isChecked());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CombChoices,
    ::testing::Values(Choice{{{4, 4}}, {0, 0, 0, 0, 4, 4, 4, 4}},
                      Choice{{{0, 2}, {2, 2}, {0, 3}}, {3, 3, 3, 0, 0, 0, 0, 0}},
                      Choice{{{0, 4}, {0, 1}}, {1, 0, 0, 0, 0, 0, 0, 0}},
                      Choice{{{1, 1}, {0, 3}}, {3, 3, 3, 0, 0, 0, 0, 0}}));

TEST_F(ConfigSheetTest, GroupsStopAtTheLastOutputAndAtLinkedPairs)
{
    // Outputs 5 and 6 are linked, so no group may include them.
    Open(1, {}, {1, 1, 1, 1, 0, 0, 1, 1});
    // A 4-way on output 6 would need outputs 6-9.
    EXPECT_FALSE(Enabled(5, 4)) << "4-way on output 6 runs past the last output";
    EXPECT_FALSE(Enabled(7, 2));
    for (int c = 0; c < 5; ++c) {
        EXPECT_FALSE(Enabled(4, c));
        EXPECT_FALSE(Enabled(5, c));
    }
    // Each row may start a group only as far as output 4, the last one before the linked pair. Row
    // 3 allows up to Single, row 2 up to a 2-way, row 1 up to a 3-way.
    const bool row3[5] = {true, true, false, false, false}, row2[5] = {true, true, true, false, false},
               row1[5] = {true, true, true, true, false};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(Enabled(3, c), row3[c]) << c;
        EXPECT_EQ(Enabled(2, c), row2[c]) << c;
        EXPECT_EQ(Enabled(1, c), row1[c]) << c;
    }
    // A 3-way on output 1 makes outputs 2-3 members of the group.
    sheet.CombPage()->OnChoice(0, 3);
    for (int c = 0; c < 5; ++c)
        EXPECT_FALSE(Enabled(1, c)) << "only the first row of a group can be changed";
}

TEST_F(ConfigSheetTest, ProtectedCombinationRefusesEveryChange)
{
    sheet.SetXoverChangeAllowed(false);
    Open(1, {2, 2, 0, 0, 0, 0, 0, 0});
    QString shown;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The zero timer fires inside the message box's own modal loop, which starts during click().
    // It records the box and accepts it so that click() can return.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->accept();
        }
    });
    sheet.CombPage()->Radio(0, 4)->click();
    EXPECT_EQ(shown, QStringLiteral("Now crossover combination change is protected."));
    EXPECT_EQ(title.toStdString(), QCoreApplication::applicationName().toStdString()) << "a message box of the program's";
    EXPECT_EQ(icon, QMessageBox::Warning) << "as the program's other messages";
    // The refused click leaves both the stored combination and the checked radio as they were.
    EXPECT_EQ(CombinationOf(*sheet.CombPage()), (Comb{2, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(sheet.CombPage()->Radio(0, 2)->isChecked());
}

// On the slope page a refused click is taken back before the refusal is shown: while the message
// is up, the box shows what the unit keeps.
TEST_F(ConfigSheetTest, ProtectedSlopesShowTheKeptStateUnderTheRefusal)
{
    sheet.SetXoverChangeAllowed(false);
    Open(2, {2, 2, 0, 0, 0, 0, 0, 0});
    CFilterPage& page = *sheet.FilterPage();
    // Each case names a box whose click is refused, and the checked state the unit keeps for it.
    const struct
    {
        const char* what;
        QCheckBox* box;
        bool kept;
    } cases[] = {
        {"LPF 12 dB of the first output", page.SlopeBox(0, CFilterPage::kLpf12), true},
        {"HPF 24 dB of the second output", page.SlopeBox(1, CFilterPage::kHpf24), false},
        {"the group's template", page.TemplateBox(0), false},
    };
    for (const auto& c : cases) {
        // The starting value is the opposite of the kept state, so the expectation fails if the
        // timer never finds a message box.
        bool shownUnderMessage = !c.kept;
        bool messageShown = false;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messageShown = true;
                // The box is read while the message is still open, which shows whether the click
                // was already taken back.
                shownUnderMessage = c.box->isChecked();
                box->accept();
            }
        });
        c.box->click();
        EXPECT_TRUE(messageShown) << c.what;
        EXPECT_EQ(shownUnderMessage, c.kept) << c.what;
        EXPECT_EQ(c.box->isChecked(), c.kept) << c.what;
    }
}

TEST_F(ConfigSheetTest, SlopesStartFromTheDefaultsOfTheirPlace)
{
    Open(1);
    // A 3-way group on outputs 1-3 before the slope page is built.
    sheet.CombPage()->OnChoice(0, 3);
    sheet.Next();
    CFilterPage& page = *sheet.FilterPage();
    // Default slopes for the 3-way, by output: the first has only a low-pass, the middle both
    // sides, and the last only a high-pass.
    const int hpf[3] = {0, 1, 1}, lpf[3] = {1, 1, 0};
    for (int o = 0; o < 3; ++o) {
        EXPECT_EQ(page.SlopeBox(o, CFilterPage::kHpf12)->isChecked(), hpf[o] == 1) << o;
        EXPECT_EQ(page.SlopeBox(o, CFilterPage::kLpf12)->isChecked(), lpf[o] == 1) << o;
    }
    // Output 4 is in no group, so its slope boxes are disabled.
    EXPECT_FALSE(page.SlopeBox(3, CFilterPage::kLpf12)->isEnabled());

    // One click moves a side between 12 and 24 dB; the last filter of an output stays.
    page.SlopeBox(1, CFilterPage::kHpf24)->click();
    EXPECT_TRUE(page.SlopeBox(1, CFilterPage::kHpf24)->isChecked());
    EXPECT_FALSE(page.SlopeBox(1, CFilterPage::kHpf12)->isChecked());
    page.SlopeBox(0, CFilterPage::kLpf12)->click();
    EXPECT_TRUE(page.SlopeBox(0, CFilterPage::kLpf12)->isChecked());

    // Finish copies the page's boxes into the sheet's per-output flag arrays.
    sheet.Finish();
    EXPECT_EQ(sheet.m_hpf24[1], 1);
    EXPECT_EQ(sheet.m_hpf12[1], 0);
    EXPECT_EQ(sheet.m_lpf12[0], 1);
}

TEST_F(ConfigSheetTest, GoingBackResetsOnlyTheOutputsWhoseCombinationChanged)
{
    Open(-1);
    // Open(-1) starts on the unit page, so the first Next reaches the combination page.
    sheet.Next();
    sheet.CombPage()->OnChoice(0, 2);
    sheet.Next();
    sheet.FilterPage()->SlopeBox(0, CFilterPage::kLpf24)->click();
    sheet.Back();
    EXPECT_EQ(sheet.ActivePage(), static_cast<CWizardPage*>(sheet.CombPage()));
    EXPECT_TRUE(sheet.CombPage()->Radio(0, 2)->isChecked()) << "the page keeps its choices";
    // Only output 5 changes, so output 1 must keep the 24 dB low-pass set earlier, and output 5
    // gets the Single default.
    sheet.CombPage()->OnChoice(4, 1);
    sheet.Next();
    EXPECT_TRUE(sheet.FilterPage()->SlopeBox(0, CFilterPage::kLpf24)->isChecked());
    EXPECT_TRUE(sheet.FilterPage()->SlopeBox(4, CFilterPage::kLpf12)->isChecked());
    sheet.Finish();
    EXPECT_EQ(sheet.m_lpf24[0], 1);
    EXPECT_EQ(sheet.m_combination[4], 1);
}

// The lines between the slope page's rows are hidden inside a group, and the rows stay where
// they are: one pitch from the first output to the last, whatever the groups.
TEST_F(ConfigSheetTest, SlopeRowsStandAtOnePitchWhateverTheGroups)
{
    Open(2, {2, 2, 0, 0, 3, 3, 3, 1});
    // Lets the layout run so that the mapped positions are final.
    QApplication::processEvents();
    CFilterPage& page = *sheet.FilterPage();
    // The y of a row's LPF 12 box, in the page's coordinates.
    auto top = [&](int row) { return page.SlopeBox(row, CFilterPage::kLpf12)->mapTo(&page, QPoint()).y(); };
    // The pitch is taken from the first two rows and then required between every neighbouring
    // pair, across group boundaries and ungrouped rows alike.
    const int pitch = top(1) - top(0);
    for (int row = 1; row < 8; ++row)
        EXPECT_EQ(top(row) - top(row - 1), pitch) << "Output" << row + 1;
}

TEST_F(ConfigSheetTest, TemplateCheckKeepsTheGroupInStep)
{
    Open(2, {3, 3, 3, 0, 0, 0, 0, 0});
    CFilterPage& page = *sheet.FilterPage();
    // Only a group's first output has a usable template box.
    EXPECT_FALSE(page.TemplateBox(1)->isEnabled());
    // One click on the leader sets the template flag on all three members and locks their slope
    // boxes.
    page.TemplateBox(0)->click();
    for (int o = 0; o < 3; ++o) {
        EXPECT_TRUE(page.m_template[o]) << o;
        EXPECT_FALSE(page.SlopeBox(o, CFilterPage::kLpf12)->isEnabled()) << o;
    }
    EXPECT_EQ(page.TemplateButton(0)->text(), QStringLiteral("Click Here"));
    // No template file has been chosen yet, so Finish stays disabled.
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kDisabledFinish);
    page.TemplateBox(0)->click();
    for (int o = 0; o < 3; ++o)
        EXPECT_FALSE(page.m_template[o]) << o;
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kFinish);
}

TEST_F(ConfigSheetTest, CrossoverTemplateOfTheGroupsSizeGivesItsSlopes)
{
    // A 2-way template whose second output has a 24 dB high-pass.
    CProfile profile;
    CMiraDoc doc(profile);
    doc.OnNewDocument();
    // A real unit supplies a crossover template file with known slopes.
    CDev0853* unit = doc.CreateUnit(1, TRUE);
    ASSERT_NE(unit, nullptr);
    // Outputs 1-2 form a 2-way; output 1 has a 12 dB low-pass and output 2 a 24 dB high-pass.
    const int sizes[8] = {2, 2}, hpf12[8] = {}, lpf12[8] = {1}, hpf24[8] = {0, 1}, lpf24[8] = {};
    const std::string none[8];
    unit->ApplyXoverCombination(sizes, hpf12, lpf12, hpf24, lpf24, none);
    const QString path = TempPath(QStringLiteral("two.q5x"));
    ASSERT_TRUE(unit->WriteXoverTemplate(path.toStdString(), "kw", "", 21));

    // A 3-way on outputs 1-3 and a 2-way on outputs 4-5.
    Open(2, {3, 3, 3, 2, 2, 0, 0, 0});
    CFilterPage& page = *sheet.FilterPage();
    page.TemplateBox(0)->click();
    page.SetTemplatePath(0, path);
    // The template's group size must match the group it is given to.
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kDisabledFinish) << "a 2-way template for a 3-way group";
    // Unchecking the 3-way's template clears its refusal before the 2-way's leader is tried.
    page.TemplateBox(0)->click();
    page.TemplateBox(3)->click();
    page.SetTemplatePath(3, path);
    EXPECT_EQ(sheet.WizardButtons(), CConfigSheet::kFinish);
    EXPECT_EQ(page.TemplateButton(3)->text(), QStringLiteral("two.q5x")) << "the file's name as the desktop shows it";
    EXPECT_EQ(page.TemplateButton(4)->text(), QStringLiteral("two.q5x"));
    // The member's slopes are taken from the template's second output.
    EXPECT_TRUE(page.SlopeBox(4, CFilterPage::kHpf24)->isChecked());
    sheet.Finish();
    // Only the group's first output records the path.
    EXPECT_EQ(sheet.m_xoverTemplates[3], path);
    EXPECT_TRUE(sheet.m_xoverTemplates[0].isEmpty());
}

TEST_F(ConfigSheetTest, DiagramDrawsAGroupBracketAndSlopeIcons)
{
    CXoverDiagramWnd diagram;
    // 60 by 255 pixels: the column ranges and the frame row checked below are measured in this
    // size.
    diagram.resize(60, 255);
    // Only the first entry carries the group size here.
    const int drawn[8] = {2, 0, 0, 0, 0, 0, 0, 0};
    const int hpf[8] = {0, 1}, lpf[8] = {1}, none[8] = {};
    diagram.SetOutputCount(8);
    diagram.SetCombination(drawn);
    diagram.SetSlopes(hpf, lpf, none, none);
    QImage image(diagram.size(), QImage::Format_RGB32);
    diagram.render(&image);
    // Counts pixels of exactly one colour in the box [left, right) by [top, bottom).
    auto count = [&](QRgb colour, int top, int bottom, int left = 0, int right = 60) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(qRgb(255, 0, 0), 0, 60), 0) << "bracket of the 2-way group";
    // The bracket stays in the top 60 rows, where the first two outputs are drawn.
    EXPECT_EQ(count(qRgb(255, 0, 0), 60, 255), 0);
    EXPECT_EQ(count(qRgb(255, 0, 0), 0, 255, 0, 20) + count(qRgb(255, 0, 0), 0, 255, 50, 60), 0)
        << "the group's picture is 30 pixels wide at x 20";
    EXPECT_GT(count(qRgb(0, 0, 160), 0, 60), 0) << "slope icons";
    // The icons start at x 20 like the bracket but end at x 47, so the icon range is narrower than
    // the bracket's 20 to 50.
    EXPECT_EQ(count(qRgb(0, 0, 160), 0, 255, 0, 20) + count(qRgb(0, 0, 160), 0, 255, 47, 60), 0)
        << "each slope icon is 27 pixels wide at x 20";
    // The panel of eight rows reaches down to, not including, row 26 x 7 + 22.
    const QRgb frame = diagram.palette().color(QPalette::WindowText).rgb();
    // 26 times 7 plus 21 is 203, the last frame row; row 204 lies outside the panel.
    EXPECT_EQ(image.pixel(30, 26 * 7 + 21), frame);
    EXPECT_NE(image.pixel(30, 26 * 7 + 22), frame);
}

// The crossover pages in the user's language and face: each output's row of the picture (its
// line and its icons) lies on the row of controls it stands for. A picture of each page is left
// under the build folder (wizard-pictures/) for people to look at.
class XoverPicturesOnTheirRows : public CleanProfileTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The sheet is made in the language of the test, on the combination page.
    void SetUp() override
    {
        // The base fixture runs first, so the sheet is built on a clean profile.
        CleanProfileTest::SetUp();
        const bool japanese = GetParam();
        m_language = std::make_unique<DesktopLanguage>(japanese);
        // The translator is installed only if the Japanese catalogue loads, and before the sheet
        // is created, so the sheet's texts are built in that language.
        if (japanese && m_translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("q530"), QStringLiteral("_"),
                                          QStringLiteral(":/i18n")))
            QCoreApplication::installTranslator(&m_translator);
        m_sheet = std::make_unique<CConfigSheet>();
        m_sheet->SetStartPage(1);
        m_sheet->SetChannelCounts(12, 8);
        // Mixes a 2-way, a gap, a 3-way and a single, so the lines must hold across group edges
        // and ungrouped outputs.
        const int combination[8] = {2, 2, 0, 3, 3, 3, 1, 0};
        const int unlinked[8] = {1, 1, 1, 1, 1, 1, 1, 1};
        m_sheet->SetCombination(combination, true);
        m_sheet->SetOutputUnlinkedFlags(unlinked);
        m_sheet->show();
        // Lets the layout settle before any picture or position is read.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // Teardown runs in reverse order: the sheet goes while the translator and language it was
        // built with still exist.
        m_sheet.reset();
        QCoreApplication::removeTranslator(&m_translator);
        m_language.reset();
        CleanProfileTest::TearDown();
    }

    // The rows of the picture as it is drawn: the y of each line that runs across the picture
    // in its frame's colour, inside the frame.
    static std::vector<int> PictureRows(CXoverDiagramWnd* diagram)
    {
        QImage image(diagram->size(), QImage::Format_RGB32);
        diagram->render(&image);
        const QRgb line = diagram->palette().color(QPalette::WindowText).rgb();
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            bool across = true;
            // Only x 1 to 18 are scanned, so the icons and bracket at x 20 and beyond cannot break
            // a line, and x 0 is skipped.
            for (int x = 1; x < 19 && across; ++x) // left of the icons
                across = image.pixel(x, y) == line;
            if (across)
                rows.push_back(y);
        }
        // The first and the last are the frame's own edges.
        if (rows.size() >= 2) {
            rows.erase(rows.begin());
            rows.pop_back();
        }
        return rows;
    }

    // Each picture row against the middle of its row of controls (the row's label), in the
    // picture's pixels.
    void ExpectOnTheirRows(CWizardPage* page, CXoverDiagramWnd* diagram, const QString& name)
    {
        // The picture is saved before the checks, so it is kept even when they fail.
        LeavePicture(m_sheet.get(), QStringLiteral("wizard-pictures"), name);
        const std::vector<int> rows = PictureRows(diagram);
        ASSERT_EQ(rows.size(), 8u) << name.toStdString() << ": a line per output";
        for (int r = 0; r < 8; ++r) {
            // The label text is translated in the page's own context, so the search works in
            // either language.
            const QString text = QCoreApplication::translate(page->metaObject()->className(), "Output%1").arg(r + 1);
            QLabel* label = nullptr;
            // If several labels match, the last one found is used.
            for (QLabel* candidate : page->findChildren<QLabel*>())
                if (candidate->text() == text)
                    label = candidate;
            ASSERT_NE(label, nullptr) << text.toStdString();
            // The label's middle, measured from the diagram's top, in the same pixels as
            // PictureRows.
            const int middle = label->mapTo(page, QPoint(0, label->height() / 2)).y() - diagram->mapTo(page, QPoint(0, 0)).y();
            // Allows 2 pixels between a line and its label's middle.
            EXPECT_NEAR(rows[static_cast<std::size_t>(r)], middle, 2) << name.toStdString() << ", " << text.toStdString();
        }
    }

    std::unique_ptr<DesktopLanguage> m_language;
    QTranslator m_translator;
    std::unique_ptr<CConfigSheet> m_sheet;
};

TEST_P(XoverPicturesOnTheirRows, OnTheCombinationAndTheSlopePages)
{
    const QString language = GetParam() ? QStringLiteral("ja") : QStringLiteral("en");
    ExpectOnTheirRows(m_sheet->CombPage(), m_sheet->CombPage()->Diagram(), language + QStringLiteral("-combination"));
    m_sheet->Next();
    // The slope page is laid out before its picture is read.
    QApplication::processEvents();
    ExpectOnTheirRows(m_sheet->FilterPage(), m_sheet->FilterPage()->Diagram(), language + QStringLiteral("-slope"));
}

// Names each instance after its language rather than a number.
INSTANTIATE_TEST_SUITE_P(Languages, XoverPicturesOnTheirRows, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Japanese" : "English"); });

TEST(ConfigTranslations, JapaneseTextsOfTheSheetAndTheBrowsers)
{
    QTranslator translator;
    // Fails at once if the catalogue is missing from the resources, rather than comparing against
    // untranslated texts.
    ASSERT_TRUE(translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("q530"), QStringLiteral("_"),
                                QStringLiteral(":/i18n")));
    EXPECT_EQ(translator.translate("CUnitPage", "Unit Configuration"), QString::fromUtf8("ユニットの入出力"));
    EXPECT_EQ(translator.translate("CConfigSheet", "Now crossover combination change is protected."),
              QString::fromUtf8("現在、クロスオーバ・コンビネーションの変更は制限されています。"));
    EXPECT_EQ(translator.translate("CTmplFileListCtrl", "Keyword"), QString::fromUtf8("キーワード"));
}

} // namespace
