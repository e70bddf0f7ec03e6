/*
 * Tests the editor pages of the input and line cards by driving their widgets and checking both
 * what the page shows and what the card's manager stores. SetUp fills the slots and builds the
 * parameter layout, and Card fetches a slot's manager and makes that slot its current channel.
 * Each test opens a page through the fixture's Open, then clicks, chooses, wheels or sends
 * messages. It checks the widgets, the manager's getters and the fixture's undo step count. Inputs
 * are numbered across the unit, two per slot as the tests use them: slot 4 holds inputs 8 and 9,
 * slot 2 holds 4 and 5, slot 3 holds 6 and 7.
 */
#include "BlockViewFixture.h"
#include "BlockViews.h"
#include "CCrosspointGrid.h"
#include "CLineSelectBox.h"
#include "CMod2ch167Man.h"
#include "CMod2ch167View.h"
#include "CMod2chMan.h"
#include "CMod2chView.h"
#include "CMod4ch245View.h"
#include "CMod4chMan.h"
#include "CMod4chView.h"
#include "CMatrixMan.h"
#include "CViewRegistry.h"
#include "JapaneseTexts.h"
#include "UserMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include <functional>

namespace {

using L = Layout0853;

class CardViewsTest : public BlockViewTest
{
protected:
    // Gives each of the nine slots a module code and only then builds the parameter layout, so
    // that the layout is made for these cards; every test below picks its card by the slot number
    // laid out here.
    void SetUp() override
    {
        BlockViewTest::SetUp();
        const int codes[9] = {1, 3, 9, 10, 1, 0, 0, 0, 0};
        unit->SetSlotModules(codes);
        unit->InitParameterLayout();
    }

    // Takes the first manager of the requested type among the slot's managers; when the slot holds
    // none, the result is null and no channel is set, which the tests that assert non-null rely
    // on.
    template <typename Manager>
    Manager* Card(int slot)
    {
        auto* manager = FirstManager<Manager>(unit->GetModuleManList(slot, -1));
        if (manager)
            manager->SetCurrentChannel(slot);
        return manager;
    }

    // Input numbers are unit-wide, not per card, so the first input of the card in slot 4 is
    // renamed with 8.
    void Rename(int input, const char* name) { unit->SetNameString(Layout0853::SysInputName(input), name); }

    // Setting the index from code does not emit QComboBox::activated, which is the signal a user's
    // choice raises, so it is emitted by hand to reach the page's handler.
    static void ChoosePad(CMod2chView* view, int k, int index)
    {
        view->PadList(k)->setCurrentIndex(index);
        emit view->PadList(k)->activated(index);
    }
};

} // namespace

TEST_F(CardViewsTest, TheCardsAndTheEchoOpenByThePageNamesTheirManagersAskFor)
{
    RegisterBlockViews();
    for (const char* name : {"CMod2ch167TabView", "CMod2chTabView", "CMod4chTabView", "CMod4ch245TabView", "CEchoTabView"})
        EXPECT_TRUE(CViewRegistry::IsRegistered(name)) << name;
    // The same manager class answers with a different view name in slot 3 than in slot 1, so the
    // page follows the card fitted in the slot rather than the manager type.
    EXPECT_EQ(Card<CMod2chMan>(0)->GetViewClass(), "CMod2chTabView");
    EXPECT_EQ(Card<CMod4chMan>(3)->GetViewClass(), "CMod4ch245TabView");
}

TEST_F(CardViewsTest, PadDecidesWhetherPhantomPowerCanBeSwitchedAndOneUndoPutsItBack)
{
    Rename(8, "Vocal");
    Rename(9, "A very long input name");
    CMod2chMan* mic = Card<CMod2chMan>(4);
    ASSERT_NE(mic, nullptr);
    auto* view = Open<CMod2chTabView>(mic);
    EXPECT_EQ(view->InputBox(0)->title(), QStringLiteral("Vocal"));
    // A name longer than the group box can show is cut and ends in an ellipsis.
    EXPECT_TRUE(view->InputBox(1)->title().endsWith(QStringLiteral("..."))) << "cut to the box";

    // PAD index 3 allows phantom power, while index 0 disables the button below.
    ChoosePad(view, 0, 3); // MIC -50dB
    EXPECT_EQ(mic->GetPad(8, -1), 3);
    EXPECT_TRUE(view->PhantomButton(0)->isEnabled());
    const int before = UndoSteps();
    view->PhantomButton(0)->click();
    EXPECT_EQ(mic->GetPhantom(8, -1), 1);
    EXPECT_TRUE(view->PhantomButton(0)->isChecked());
    EXPECT_EQ(view->PhantomButton(0)->text(), QStringLiteral("On"));
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_EQ(mic->GetPhantom(9, -1), 0) << "the other input is not linked";

    ChoosePad(view, 0, 0); // LINE +4dB
    EXPECT_FALSE(view->PhantomButton(0)->isEnabled());
    // The last undo step is the PAD change to index 0, not the phantom click, so undo brings the
    // PAD back to 3 and with it the enabled button.
    Undo();
    // The page re-reads the manager only when told that values changed, so without this message
    // the list would still show index 0.
    view->SendMessage(UM_VALUESCHANGED, 0, 0);
    EXPECT_EQ(mic->GetPad(8, -1), 3);
    EXPECT_EQ(view->PadList(0)->currentIndex(), 3);
    EXPECT_TRUE(view->PhantomButton(0)->isEnabled());
}

TEST_F(CardViewsTest, InJapanesePhantomPowerSaysOnAndOff)
{
    // The Japanese texts stay active for the scope of this object, and the phantom button still
    // reads On and Off.
    JapaneseTexts japanese;
    CMod2chMan* mic = Card<CMod2chMan>(0);
    ASSERT_NE(mic, nullptr);
    // PAD 2 on input 0 lets phantom power be shown as on; input 1 keeps its default and reads Off.
    mic->SetPad(0, 2);
    mic->SetPhantomPower(0, 0); // the view showed Off: now On
    auto* view = Open<CMod2chTabView>(mic);
    EXPECT_EQ(view->PhantomButton(0)->text(), QStringLiteral("On"));
    EXPECT_EQ(view->PhantomButton(1)->text(), QStringLiteral("Off"));
}

TEST_F(CardViewsTest, AProtectedCardKeepsItsButtonsAndListsAsStored)
{
    CMod2chMan* mic = Card<CMod2chMan>(0);
    auto* view = Open<CMod2chTabView>(mic);
    // The PAD is chosen before protection, so 2 is the stored value that the refused change below
    // must fall back to.
    ChoosePad(view, 1, 2);
    Protect(0, ET_MODULE);
    const bool shown = view->PhantomButton(1)->isChecked();
    view->PhantomButton(1)->click();
    // A refused click must not leave the checkable button toggled; the page restores the stored
    // state.
    EXPECT_EQ(view->PhantomButton(1)->isChecked(), shown);
    EXPECT_EQ(mic->GetPhantom(1, -1), 0);
    ChoosePad(view, 1, 0);
    EXPECT_EQ(view->PadList(1)->currentIndex(), 2) << "a refused change shows the stored setting";
    EXPECT_EQ(mic->GetPad(1, -1), 2);
}

TEST_F(CardViewsTest, ALinkedPairShowsThePartnerFollowing)
{
    // The link parameter of the first input pair is written straight to the store, so that input 1
    // follows every change made to input 0.
    Store().SetParam(L::InputPairLink(0), 0x01000000u, PRF_SEND, FALSE);
    CMod2chMan* mic = Card<CMod2chMan>(0);
    auto* view = Open<CMod2chTabView>(mic);
    ChoosePad(view, 0, 2);
    EXPECT_EQ(mic->GetPad(1, -1), 2);
    EXPECT_EQ(view->PadList(1)->currentIndex(), 2);
    EXPECT_TRUE(view->PhantomButton(1)->isEnabled());
}

TEST_F(CardViewsTest, RenamingAnInputOfAnotherSlotChangesNoCaption)
{
    CMod2ch167Man* status = Card<CMod2ch167Man>(2);
    auto* view = Open<CMod2ch167TabView>(status);
    const QString shown = view->InputBox(1)->title();
    Rename(7, "Elsewhere");
    // The status card in slot 2 shows inputs 4 and 5, so a name change for input 7 must leave its
    // captions alone.
    view->SendMessage(UM_NAMECHANGED, 7, 0);
    EXPECT_EQ(view->InputBox(1)->title(), shown);
    Rename(5, "Here");
    view->SendMessage(UM_NAMECHANGED, 5, 0);
    EXPECT_EQ(view->InputBox(1)->title(), QStringLiteral("Here"));
}

TEST_F(CardViewsTest, AnUnlockedInputShowsRedWhileOnLineAndDashesOnWhiteAfterwards)
{
    CMod2ch167Man* status = Card<CMod2ch167Man>(2);
    auto* view = Open<CMod2ch167TabView>(status);
    Sys(L::SysModuleStatus(4)).value = 0x01030000; // Unlock, 48k
    Sys(L::SysModuleStatus(5)).value = 0x00820000; // Lock, pre-emphasis, 44.1k
    // Status words are shown only while the document is connected; the second half of the test
    // switches this off and expects dashes instead.
    doc.connected = TRUE;
    view->SendMessage(UM_MODULESTATUSRECEIVED, 0, 0);
    EXPECT_EQ(view->StatusStatic(0)->text(), QStringLiteral("Unlock"));
    EXPECT_EQ(view->FsStatic(0)->text(), QStringLiteral("48k"));
    EXPECT_EQ(view->EmphasisStatic(1)->text(), QStringLiteral("Detect"));
    EXPECT_EQ(view->FsStatic(1)->text(), QStringLiteral("44.1k"));
    // Red marks an unlocked input; a locked one keeps a white background.
    EXPECT_EQ(view->StatusStatic(0)->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(view->StatusStatic(1)->palette().color(QPalette::Window), QColor(Qt::white));

    doc.connected = FALSE;
    view->SendMessage(UM_MODULESTATUSRECEIVED, 0, 0);
    EXPECT_EQ(view->StatusStatic(0)->text(), QStringLiteral("---------"));
    EXPECT_EQ(view->StatusStatic(0)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(view->StatusStatic(0)->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(CardViewsTest, AClickMovesTheFocusADoubleClickChoosesTheLine)
{
    CMod4chMan* select = Card<CMod4chMan>(1);
    auto* view = Open<CMod4chTabView>(select);
    CLineSelectBox* box = view->LineBox();
    ASSERT_EQ(box->Manager(), select);
    view->ModeList()->setCurrentIndex(CMod4chMan::kModeSelect);
    emit view->ModeList()->activated(CMod4chMan::kModeSelect);
    EXPECT_EQ(select->GetMode(1, -1), CMod4chMan::kModeSelect);
    EXPECT_TRUE(select->IsLineOn(1, 0, -1));

    const int before = UndoSteps();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->BoxRect(2).center());
    EXPECT_EQ(box->FocusedBox(), 2);
    EXPECT_FALSE(select->IsLineOn(1, 2, -1));
    EXPECT_EQ(UndoSteps(), before) << "a single click only moves the focus";
    QTest::mouseDClick(box, Qt::LeftButton, {}, box->BoxRect(2).center());
    EXPECT_TRUE(select->IsLineOn(1, 2, -1));
    EXPECT_FALSE(select->IsLineOn(1, 0, -1)) << "SELECT keeps one line";
    EXPECT_EQ(UndoSteps(), before + 1);

    // The fill colour 255,255,224 is the empty box background; any other pixel within six pixels
    // left or right of box 2's centre means its icon is drawn, while box 0, now off, shows bare
    // fill at its centre.
    QImage image(box->size(), QImage::Format_RGB32);
    box->render(&image);
    const QPoint centre = box->BoxRect(2).center();
    bool marked = false;
    for (int dx = -6; dx <= 6; ++dx)
        marked = marked || image.pixelColor(centre.x() + dx, centre.y()) != QColor(255, 255, 224);
    EXPECT_TRUE(marked) << "the line in use shows its icon";
    EXPECT_EQ(image.pixelColor(box->BoxRect(0).center()), QColor(255, 255, 224));

    Undo();
    EXPECT_TRUE(select->IsLineOn(1, 0, -1));
    EXPECT_FALSE(select->IsLineOn(1, 2, -1));
}

TEST_F(CardViewsTest, MixAllSwitchesLinesAndAProtectedCardRefusesBoth)
{
    CMod4chMan* select = Card<CMod4chMan>(1);
    auto* view = Open<CMod4chTabView>(select);
    view->ModeList()->setCurrentIndex(CMod4chMan::kModeMixAll);
    emit view->ModeList()->activated(CMod4chMan::kModeMixAll);
    ASSERT_EQ(select->GetMode(1, -1), CMod4chMan::kModeMixAll);
    CLineSelectBox* box = view->LineBox();
    const BOOL wasOn = select->IsLineOn(1, 3, -1);
    QTest::mouseDClick(box, Qt::LeftButton, {}, box->BoxRect(3).center());
    EXPECT_NE(select->IsLineOn(1, 3, -1), wasOn);

    Protect(1, ET_MODULE);
    QTest::mouseDClick(box, Qt::LeftButton, {}, box->BoxRect(3).center());
    EXPECT_NE(select->IsLineOn(1, 3, -1), wasOn);
    view->ModeList()->setCurrentIndex(CMod4chMan::kModeSelect);
    emit view->ModeList()->activated(CMod4chMan::kModeSelect);
    EXPECT_EQ(select->GetMode(1, -1), CMod4chMan::kModeMixAll);
    // The refused mode change must also put the list back to the stored mode.
    EXPECT_EQ(view->ModeList()->currentIndex(), CMod4chMan::kModeMixAll);
}

// Around the line box R: the mode list and its caption start 10 pixels right of R's right edge,
// "Line Select" stands over R as wide as R (wider only where the face needs it for the text).
TEST_F(CardViewsTest, TheLineBoxesNeighboursStandWhereThePagePutsThem)
{
    auto* view = Open<CMod4chTabView>(Card<CMod4chMan>(1));
    const QRect box = view->LineBox()->geometry();
    // Computed as x plus width, one pixel past QRect::right(), which Qt defines as left plus width
    // minus one; a box at x 20 and 100 wide gives 120, so the mode list is expected at x 130.
    const int right = box.x() + box.width();
    EXPECT_EQ(view->ModeList()->pos(), QPoint(right + 10, box.top() + 10));
    // Finds a label on the page by its exact text and yields null when none matches, so the
    // assertions can report a missing label.
    const auto label = [view](const char* text) {
        for (QLabel* found : view->widget()->findChildren<QLabel*>())
            if (found->text() == QLatin1String(text))
                return found;
        return static_cast<QLabel*>(nullptr);
    };
    ASSERT_NE(label("Mode Select"), nullptr);
    EXPECT_EQ(label("Mode Select")->pos(), QPoint(right + 10, box.top() - 15));
    QLabel* lineSelect = label("Line Select");
    ASSERT_NE(lineSelect, nullptr);
    EXPECT_EQ(lineSelect->pos(), QPoint(box.left() + 3, box.top() - 15));
    EXPECT_EQ(lineSelect->width(), std::max(box.width(), lineSelect->fontMetrics().horizontalAdvance(lineSelect->text())));
}

TEST_F(CardViewsTest, TheDigitalLineCardHidesItsModeAndShowsItsStatus)
{
    CMod4chMan* digital = Card<CMod4chMan>(3);
    auto* view = Open<CMod4ch245TabView>(digital);
    EXPECT_TRUE(view->ModeList()->isHidden());
    EXPECT_EQ(view->ModeList()->currentIndex(), CMod4chMan::kModeSelect);
    CLineSelectBox* box = view->LineBox();
    QTest::mouseDClick(box, Qt::LeftButton, {}, box->BoxRect(1).center());
    EXPECT_TRUE(digital->IsLineOn(3, 1, -1));
    EXPECT_FALSE(digital->IsLineOn(3, 0, -1));
    doc.connected = TRUE;
    // Status parameter 7 is the second input of the slot-3 card, so it shows in the second status
    // field.
    Sys(L::SysModuleStatus(7)).value = 0x02010000;
    view->SendMessage(UM_MODULESTATUSRECEIVED, 0, 0);
    EXPECT_EQ(view->StatusStatic(1)->text(), QStringLiteral("Non Audio"));
    EXPECT_EQ(view->FsStatic(1)->text(), QStringLiteral("32k"));
}

// A line in use shows the level icon of the matrix at 0 dB; the focus frame lies one pixel
// inside the box that has the focus.
TEST_F(CardViewsTest, ALineInUseShowsTheMatrixIconOfFullLevelAndTheFocusFrameHugsItsBox)
{
    auto* view = Open<CMod4chTabView>(Card<CMod4chMan>(1)); // MIX ALL, every line in use
    CLineSelectBox* box = view->LineBox();
    // The box draws its focus frame only while it has the keyboard, which needs an active window.
    QApplication::setActiveWindow(view);
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    QImage lines(box->size(), QImage::Format_RGB32);
    box->render(&lines);

    // A new unit routes every input to the MIC bus at 0 dB.
    CCrosspointGrid grid;
    grid.SetManager(FirstManager<CMatrixMan>(unit->GetMatrixManList()));
    QImage cells(grid.size(), QImage::Format_RGB32);
    grid.render(&cells);
    const QPoint cell = grid.GetCellRect(8, 0).center();
    // The grid cell's 15 by 15 patch starts one row nearer its centre than the box patch, so the
    // two line up pixel for pixel when compared.
    const QImage fullLevel = cells.copy(cell.x() - 7, cell.y() - 6, 15, 15);
    for (int k = 0; k < CLineSelectBox::kLines; ++k) {
        const QPoint centre = box->BoxRect(k).center();
        EXPECT_EQ(lines.copy(centre.x() - 7, centre.y() - 7, 15, 15), fullLevel) << "line " << k + 1;
    }

    // Each box is framed on all four sides, the focus frame one pixel inside it.
    const QColor fill(255, 255, 224);
    const QRect focused = box->BoxRect(box->FocusedBox());
    const QRect last = box->BoxRect(CLineSelectBox::kLines - 1);
    // The focused box's right edge and the last box's bottom edge must be drawn in black, so each
    // box is closed on all four sides.
    EXPECT_EQ(lines.pixelColor(focused.right(), focused.center().y()), QColor(Qt::black));
    EXPECT_EQ(lines.pixelColor(last.left() + 5, last.bottom()), QColor(Qt::black));
    bool top = false, right = false, beyond = false;
    // Row top+1 and column right-1 must hold frame pixels, while row top+2 and column right-2 must
    // be plain fill, so the frame is one pixel wide and lies directly inside the border.
    for (int i = 2; i < 12; ++i) {
        top = top || lines.pixelColor(focused.left() + i, focused.top() + 1) != fill;
        right = right || lines.pixelColor(focused.right() - 1, focused.top() + i) != fill;
        beyond = beyond || lines.pixelColor(focused.left() + i, focused.top() + 2) != fill ||
                 lines.pixelColor(focused.right() - 2, focused.top() + i) != fill;
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(right);
    EXPECT_FALSE(beyond);
}

// The right button neither moves the focus nor chooses a line.
TEST_F(CardViewsTest, TheRightButtonLeavesTheLinesAsTheyAre)
{
    CMod4chMan* card = Card<CMod4chMan>(1); // MIX ALL, every line in use
    CLineSelectBox* box = Open<CMod4chTabView>(card)->LineBox();
    QTest::mouseDClick(box, Qt::RightButton, {}, box->BoxRect(2).center());
    // The button comes up again: QTest's double click alone leaves it held for later tests.
    QTest::mouseRelease(box, Qt::RightButton, {}, box->BoxRect(2).center());
    EXPECT_TRUE(card->IsLineOn(1, 2, -1));
    // Opening with every line in use leaves the focus on the first box, and a right-button double
    // click must not move it.
    EXPECT_EQ(box->FocusedBox(), 0);
}

namespace {

// A wheel step over a widget as the window delivers it: spontaneous, so that a control taking
// the keyboard on the wheel takes it first.
void WheelOver(QWidget* widget, int delta)
{
    // A delta of 120 is one wheel notch, sent vertically from a point five pixels inside the
    // widget.
    QWheelEvent event(QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The PAD lists and the mode list: a wheel turned over a closed list that does not have the
// keyboard changes nothing on the page or the unit; clicked or reached with Tab, the list takes
// it and the step goes to the unit.
TEST_F(CardViewsTest, AClosedListTakesTheWheelOnlyWithTheKeyboard)
{
    CMod2chMan* mic = Card<CMod2chMan>(4);
    CMod4chMan* lines = Card<CMod4chMan>(1);
    ASSERT_NE(mic, nullptr);
    ASSERT_NE(lines, nullptr);
    auto* pads = Open<CMod2chTabView>(mic);
    auto* modes = Open<CMod4chTabView>(lines);
    // Both PAD lists start at index 1 rather than 0.
    ChoosePad(pads, 0, 1);
    ChoosePad(pads, 1, 1);
    // One case per list: a name for failure messages, the list widget, and a getter that reads the
    // value the unit stores for it.
    struct List
    {
        const char* name;
        QComboBox* list;
        std::function<int()> stored;
    };
    const List cases[] = {
        {"first PAD", pads->PadList(0), [&] { return mic->GetPad(8, -1); }},
        {"second PAD", pads->PadList(1), [&] { return mic->GetPad(9, -1); }},
        {"mode", modes->ModeList(), [&] { return lines->GetMode(1, -1); }},
    };
    for (const List& c : cases) {
        QWidget* page = c.list->window();
        // The page must be the active window with the keyboard on itself, not on the list, before
        // the first wheel step.
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page)) << c.name;
        page->setFocus();
        const int shown = c.list->currentIndex();
        const int stored = c.stored();
        const int before = UndoSteps();
        // The step always points to an existing neighbour: from index 0 a negative delta moves
        // down to index 1, and from index 1 a positive delta moves up to index 0.
        WheelOver(c.list, shown == 0 ? -120 : 120);
        EXPECT_FALSE(c.list->hasFocus()) << c.name << ": the wheel does not give the list the keyboard";
        EXPECT_EQ(c.list->currentIndex(), shown) << c.name;
        EXPECT_EQ(c.stored(), stored) << c.name << ": nothing went to the unit";
        EXPECT_EQ(UndoSteps(), before) << c.name;

        // Focus given with the reason a mouse click gives, as clicking the list would.
        c.list->setFocus(Qt::MouseFocusReason);
        WheelOver(c.list, shown == 0 ? -120 : 120);
        EXPECT_NE(c.list->currentIndex(), shown) << c.name << ": with the keyboard the wheel steps the list";
        // For these lists the shown index equals the stored value, so after the step the two must
        // agree.
        EXPECT_EQ(c.stored(), c.list->currentIndex()) << c.name;
    }
}
