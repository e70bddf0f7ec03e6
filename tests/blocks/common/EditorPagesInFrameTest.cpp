/*
 * Tests, run in the program's own frame through the EditorFrameTest fixture, that block editors
 * open on the right page and stay in step with the unit. Each test changes the unit held in
 * m_unit, opens an editor with Open, ClickBlock or OpenElementEditor, and then inspects the pages
 * in the tab container of the frame's contents bar. Tests that change the slot cards call
 * ResetManagers, SetSlotModules and InitParameterLayout in that order before they open a card's
 * editor. Other tests check that undo replays reach the open editor, that clicks on nothing keep
 * the selection, that long names are cut, where keyboard focus goes, and how group box frames are
 * drawn.
 */
#include "EditorFrameFixture.h"
#include "C3DTabViewBar.h"
#include "CBlockManagerFactory.h"
#include "CDelayView.h"
#include "CDev0853.h"
#include "CCmdUI.h"
#include "CEchoView.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CMatrixView.h"
#include "CCrosspointGrid.h"
#include "CMod2ch167View.h"
#include "CMod2chView.h"
#include "CMod4ch245View.h"
#include "CMod4chView.h"
#include "CNotifyDragSpin.h"
#include "CShortDelayView.h"
#include "CTabViewBar.h"
#include "CTrimView.h"
#include "CUndoHistory.h"
#include "CUnitView.h"
#include "CommandIds.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "UndoGates.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// The delay, driver alignment, echo and module card editors in the program's own frame.
using EditorPagesInFrameTest = EditorFrameTest;

} // namespace

TEST_F(EditorPagesInFrameTest, ADelayDragIsUndoneThroughTheOpenEditor)
{
    auto* view = Open<CDelayTabView>(3, ET_DELAY);
    ASSERT_NE(view, nullptr);
    // The column at index 3 matches the editor index opened above, so the spin drives the block
    // being edited.
    CNotifyDragSpin* spin = view->ColumnAt(3).spin;
    // Two +1 steps move the shown time to 2.000, so each step here adds 1.000 to the time.
    emit spin->deltaPos(+1);
    emit spin->deltaPos(+1);
    // The release ends the drag, and the single Undo below takes back both steps, so the whole
    // drag makes one undo step.
    emit spin->released();
    EXPECT_EQ(view->ColumnAt(3).time->text(), QStringLiteral("  2.000"));
    Undo();
    EXPECT_EQ(view->ColumnAt(3).time->text(), QStringLiteral("  0.000")) << "the replay tells the open editor";
    // Recording is back on after the replay, so later edits are recorded again.
    EXPECT_TRUE(g_bRecordUndo);
}

TEST_F(EditorPagesInFrameTest, TheCrossoverOpensDriverAlignmentAsItsSecondPage)
{
    const int sizes[8] = {2, 0, -1, -1, -1, -1, -1, -1};
    const int none[8] = {};
    const int slopes[8] = {1, 1, 0, 0, 0, 0, 0, 0};
    // The crossover combination is set before the editor opens so that the crossover block at
    // index 0 exists and has a second page.
    m_unit->ApplyXoverCombination(sizes, slopes, slopes, none, none, nullptr);
    // Page 1, not 0, is the driver alignment page, which is a CShortDelayTabView.
    auto* view = Open<CShortDelayTabView>(0, ET_XOVER_FIRST, 1);
    ASSERT_NE(view, nullptr);
    view->ColumnAt(1).onOff->click();
    EXPECT_TRUE(view->ColumnAt(1).onOff->isChecked());
    // The view pointer is not used after this because the replay reopens the editor, so the page
    // is fetched again below.
    Undo();
    // The replay opens the crossover's editor on this page again.
    view = Open<CShortDelayTabView>(0, ET_XOVER_FIRST, 1);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->ColumnAt(1).onOff->isChecked());
}

TEST_F(EditorPagesInFrameTest, TheEchoAndAModuleCardOpenTheirPages)
{
    EXPECT_NE(Open<CEchoTabView>(0, ET_ECHO), nullptr);
    // Only slot index 1 gets a card (code 1); every other slot stays empty.
    const int codes[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    m_unit->ResetManagers(-1);
    m_unit->SetSlotModules(codes);
    m_unit->InitParameterLayout();
    auto* card = Open<CMod2chTabView>(1, ET_MODULE);
    ASSERT_NE(card, nullptr);
    // Slot() reports the slot index the editor was opened with.
    EXPECT_EQ(card->Slot(), 1) << "the card of the slot opened";
    EXPECT_EQ(card->InputOf(1), 3);
}

// A click in the flow view that hits no block (a blank slot, an output card, empty space in the
// diagram) keeps the selected block with its editor open, and the Edit menu goes on serving it;
// a card with an editor (module codes 1, 3, 9 and 10) is selected and opens its own.
TEST_F(EditorPagesInFrameTest, AClickOnNoBlockKeepsTheSelectedBlockAndItsEditor)
{
    const int codes[9] = {1, 3, 9, 10, 0, 0, 0, 0, 0};
    m_unit->ResetManagers(-1);
    m_unit->SetSlotModules(codes);
    m_unit->InitParameterLayout();
    auto* element = dynamic_cast<CFlow0853*>(Flow()->GetElement(0));
    ASSERT_NE(element, nullptr);
    // Returns the diagram's current selection as a (channel, part) pair so it can be compared
    // directly with std::make_pair.
    auto selection = [element] {
        int channel = 0, part = 0;
        element->GetSelection(&channel, &part);
        return std::make_pair(channel, part);
    };
    // Integer division, so a rect from 10 to 21 has its centre at 15.
    auto centre = [](const RECT& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();

    ClickBlock(0, ET_TRIM);
    auto* trim = FindPage<CTrimTabView>();
    ASSERT_NE(trim, nullptr);
    // Trim of In 1 is selection (0, 0).
    ASSERT_EQ(selection(), std::make_pair(0, 0));

    RECT diagram;
    element->GetRect(&diagram);
    const QPoint empty(diagram.left + 700, diagram.top + 330);
    int hitChannel = 0, hitPart = 0;
    // The offset point is hit-tested first, so the test does not depend on assuming the diagram is
    // blank there.
    element->HitTest(empty.x(), empty.y(), &hitChannel, &hitPart);
    ASSERT_EQ(std::make_pair(hitChannel, hitPart), std::make_pair(-1, -1)) << "a point on nothing";
    const struct
    {
        const char* what;
        QPoint at;
    } misses[] = {
        {"the blank slot 5", centre(element->GetSlotRect(4))},
        {"the output card of slot 7", centre(element->GetSlotRect(6))},
        {"empty space in the diagram", empty},
    };
    for (const auto& miss : misses) {
        SCOPED_TRACE(miss.what);
        ClickDiagram(miss.at);
        // Settle lets any queued page changes run before the selection and tabs are checked.
        Settle();
        EXPECT_EQ(selection(), std::make_pair(0, 0)) << "Trim of In 1 stays selected";
        EXPECT_EQ(FindPage<CTrimTabView>(), trim) << "its editor stays open";
        // Still one tab, so a miss neither opens nor stacks another editor.
        EXPECT_EQ(tabs->count(), 1);
        // The menu's enabled states are refreshed only here, so Copy is checked against the
        // selection as it stands after the click.
        m_frame->OnIdleUpdateCmdUI();
        EXPECT_TRUE(m_frame->Menu().Action(ID_EDIT_COPY)->isEnabled()) << "Edit > Copy copies the Trim";
    }

    const struct
    {
        int slot;
        std::function<bool()> editorOpen;
    } cards[] = {
        {0, [this] { return FindPage<CMod2chTabView>() != nullptr; }},
        {1, [this] { return FindPage<CMod4chTabView>() != nullptr; }},
        {2, [this] { return FindPage<CMod2ch167TabView>() != nullptr; }},
        {3, [this] { return FindPage<CMod4ch245TabView>() != nullptr; }},
    };
    for (const auto& card : cards) {
        // The trace names the module code, not the slot.
        SCOPED_TRACE(codes[card.slot]);
        ClickDiagram(centre(element->GetSlotRect(card.slot)));
        Settle();
        // A card is selected as part 13 of the channel equal to its slot, for example slot 2 gives
        // (2, 13).
        EXPECT_EQ(selection(), std::make_pair(card.slot, 13));
        EXPECT_TRUE(card.editorOpen()) << "the card's editor";
        // Opening the card's editor replaces the Trim page.
        EXPECT_EQ(FindPage<CTrimTabView>(), nullptr);
    }
}

// A channel's name too long for its frame ends in "...", on every editor that shows one, as the
// flow diagram cuts names.
TEST_F(EditorPagesInFrameTest, NamesTooLongForTheirFramesEndInThreeDots)
{
    const int codes[9] = {1, 9, 0, 0, 0, 0, 0, 0, 0};
    m_unit->ResetManagers(-1);
    m_unit->SetSlotModules(codes);
    m_unit->InitParameterLayout();
    // Twenty wide 'W' characters are longer than any frame on these pages, and the leading 'W'
    // lets the loop below find the name titles.
    const std::string name(20, 'W');
    // All 12 input names and all 8 output names are set, so whatever channel a page shows carries
    // a long name.
    for (int i = 0; i < 12; ++i)
        m_unit->SetNameString(Layout0853::SysInputName(i), name);
    for (int j = 0; j < 8; ++j)
        m_unit->SetNameString(Layout0853::SysOutputName(j), name);
    const struct
    {
        const char* what;
        int index, type, page;
    } editors[] = {
        {"input faders", 0, ET_INPUT_FADER, 0}, {"group trims", 0, ET_INPUT_FADER, 1},
        {"output faders", 0, ET_OUTPUT_FADER, 0}, {"trim", 0, ET_TRIM, 0},
        {"Comp/Leveler", 0, ET_INPUT_COMP, 0}, {"Comp All", 0, ET_INPUT_COMP, 1},
        {"output Comp All", 0, ET_OUTPUT_COMP, 1}, {"automix", 0, ET_GATE, 0},
        {"Gate All", 0, ET_GATE, 1}, {"NOM", 0, ET_GATE, 2},
        {"Ducker", 0, ET_GATE, 3}, {"delay", 0, ET_DELAY, 0},
        {"mic/line card", 0, ET_MODULE, 0}, {"digital card", 1, ET_MODULE, 0},
    };
    QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
    for (const auto& editor : editors) {
        SCOPED_TRACE(editor.what);
        ASSERT_TRUE(m_unit->OpenElementEditor(editor.index, editor.type, editor.page));
        QWidget* page = tabs->currentWidget();
        ASSERT_NE(page, nullptr);
        int named = 0;
        for (const QGroupBox* box : page->findChildren<QGroupBox*>()) {
            const QString title = box->title();
            // Only titles made from the long names are checked; other group boxes keep their own
            // captions.
            if (!title.startsWith(QLatin1Char('W')))
                continue;
            ++named;
            EXPECT_TRUE(title.endsWith(QStringLiteral("..."))) << title.toStdString();
            // The cut must use three ASCII dots, not the single ellipsis character U+2026.
            EXPECT_FALSE(title.contains(QChar(0x2026))) << title.toStdString();
        }
        EXPECT_GT(named, 0) << "the page shows the names";
    }
    auto* matrix = Open<CMatrixTabView>(0, ET_MATRIX);
    ASSERT_NE(matrix, nullptr);
    // Column 0 and row 11 are checked, and row 11 is the twelfth and last input name set above.
    for (const QString& heading : {matrix->Grid()->ColumnCaption(0), matrix->Grid()->RowCaption(11)}) {
        EXPECT_TRUE(heading.startsWith(QLatin1Char('W')) && heading.endsWith(QStringLiteral("..."))) << heading.toStdString();
        // The cut caption fits in 64 pixels of the grid's own font.
        EXPECT_LE(QFontMetrics(matrix->Grid()->font()).horizontalAdvance(heading), 64);
    }
}

// Whenever the unit opens a block's editors (as the diagram, the unit list and the memory bar ask
// it to), their first page takes the keyboard, here from the unit list the user clicked, and
// whatever page of the editors before was the active one.
TEST_F(EditorPagesInFrameTest, OpeningABlocksEditorsGivesTheKeyboardToTheFirstPage)
{
    m_frame->resize(1366, 768);
    // The frame is shown and made active so the application tracks a focus widget at all.
    m_frame->show();
    QApplication::setActiveWindow(m_frame);
    Command(ID_VIEW_UNIT);
    auto* bar = qobject_cast<C3DTabViewBar*>(m_frame->UnitBar());
    ASSERT_NE(bar, nullptr);
    bar->GetContainer()->setCurrentIndex(1); // "Unit List"
    auto* list = bar->findChild<CUnitView*>();
    ASSERT_NE(list, nullptr);
    Settle();
    QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
    for (const ElementType type : {ET_TRIM, ET_INPUT_COMP, ET_GATE}) {
        SCOPED_TRACE(type);
        // Clicking the list's first cell gives the list the keyboard, as the assertion confirms,
        // before each opening.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetCell(0).center());
        ASSERT_TRUE(list->hasFocus());
        // Moving to the last page shows that opening the editors brings page 0 to the front rather
        // than keeping the page that was current.
        tabs->setCurrentIndex(tabs->count() - 1); // the user looked at the last page
        ASSERT_TRUE(m_unit->OpenElementEditor(0, type, 0));
        Settle();
        ASSERT_GT(tabs->count(), 0);
        EXPECT_EQ(tabs->currentIndex(), 0);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The focus may sit on a child control of the first page rather than on the page widget
        // itself.
        EXPECT_TRUE(focus == tabs->widget(0) || tabs->widget(0)->isAncestorOf(focus))
            << "the keyboard is in " << focus->metaObject()->className();
    }
}

// The editors' group boxes are framed as a dialog's: an etched frame of the desktop's shadow
// with its highlight inside, standing out on the slate, the top line running through the
// middle of the white caption.
TEST_F(EditorPagesInFrameTest, GroupBoxesShowAnEtchedFrameThroughTheirCaption)
{
    auto* view = Open<CDelayTabView>(3, ET_DELAY);
    ASSERT_NE(view, nullptr);
    // Pending layout and paint events run before the grab, so the picture shows the laid-out page.
    QApplication::processEvents();
    const QImage page = view->grab().toImage();
    std::vector<QGroupBox*> boxes;
    // Only shown, captioned boxes are checked, since the scan below looks for a caption crossing
    // the top line.
    for (QGroupBox* box : view->findChildren<QGroupBox*>())
        if (box->isVisible() && !box->title().isEmpty())
            boxes.push_back(box);
    ASSERT_GE(boxes.size(), 2u) << "the increments and a column";
    for (QGroupBox* box : boxes) {
        SCOPED_TRACE(box->title().toStdString());
        const QRgb shadow = box->palette().color(QPalette::Dark).rgb();
        const QRgb highlight = box->palette().color(QPalette::Light).rgb();
        // The shadow must differ from the slate ground; otherwise the scan could stop on bare
        // ground.
        ASSERT_NE(shadow, qRgb(47, 79, 79));
        const QRect frame(box->mapTo(view, QPoint(0, 0)), box->size());
        int top = -1;
        // The scan runs down a column 4 pixels in from the box's right edge, clear of the caption,
        // and stops at the first shadow pixel in the box's upper half.
        for (int y = frame.top(); y < frame.center().y() && top < 0; ++y)
            if (page.pixel(frame.right() - 4, y) == shadow)
                top = y;
        ASSERT_GE(top, 0) << "the top line";
        // The caption's white ink (smoothed at its edges) stands above the line and, in the same
        // columns, below it.
        const int captionFoot = frame.top() + QFontMetrics(box->font()).height() + 2;
        // A grey level above 180 counts as caption ink, which includes the smoothed edge pixels.
        const auto white = [&](int x, int y) { return qGray(page.pixel(x, y)) > 180; };
        int above = 0, below = 0, inkRight = -1;
        // For each column with ink above the top line, the loop counts ink from 2 rows below the
        // line down to captionFoot; inkRight ends as the last such column.
        for (int x = frame.left() + 2; x < frame.right() - 2; ++x) {
            bool inked = false;
            for (int y = frame.top(); y < top; ++y)
                inked = inked || white(x, y);
            if (!inked)
                continue;
            ++above;
            inkRight = x;
            for (int y = top + 2; y <= captionFoot; ++y)
                below += white(x, y) ? 1 : 0;
        }
        EXPECT_GT(above, 0) << "caption ink above the top line";
        EXPECT_GT(below, 0) << "caption ink below the top line";
        // An etched line: the highlight lies one pixel under the shadow.
        EXPECT_EQ(page.pixel(frame.right() - 4, top + 1), highlight);
        int resumes = inkRight + 1;
        // The line must resume within 11 pixels right of the caption's last ink.
        while (resumes < inkRight + 12 && page.pixel(resumes, top) != shadow)
            ++resumes;
        EXPECT_EQ(page.pixel(resumes, top), shadow) << "on after the caption";
        const int middle = (top + frame.bottom()) / 2;
        // At the sides and bottom the shadow is on the inner pixel and the highlight on the outer
        // one, except on the left, where the shadow is outermost.
        EXPECT_EQ(page.pixel(frame.left(), middle), shadow) << "left";
        EXPECT_EQ(page.pixel(frame.left() + 1, middle), highlight) << "left";
        EXPECT_EQ(page.pixel(frame.right() - 1, middle), shadow) << "right";
        EXPECT_EQ(page.pixel(frame.right(), middle), highlight) << "right";
        EXPECT_EQ(page.pixel(frame.center().x(), frame.bottom() - 1), shadow) << "bottom";
        EXPECT_EQ(page.pixel(frame.center().x(), frame.bottom()), highlight) << "bottom";
    }
}
