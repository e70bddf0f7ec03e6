// Every editor opens from the flow diagram in the program's own window, at a laptop's screen
// (1366 x 768) and a desk's (1920 x 1080), in English and in Japanese, in the editor bars at
// their own size: every control of a page lies within the page's scroll bars' reach and no text
// is cut by its control, runs into a neighbour or past the edge of its panel; the tabs name the
// blocks as the diagram does, in both languages. A picture of each editor is left under the
// build folder (editor-pictures/) for people to look at.
#include "RunningAppFixture.h"
#include "DesktopLanguage.h"
#include "EveryEditorUnit.h"
#include "LabelInk.h"
#include "SharedUIFont.h"
#include "TextFit.h"
#include "WindowPictures.h"
#include "BlockViews.h"
#include "CAutomixMan.h"
#include "CBlockManagerFactory.h"
#include "CBlockView.h"
#include "CCompMan.h"
#include "CDelayFormView.h"
#include "CDev0853.h"
#include "CFlow0853.h"
#include "CFlowView.h"
#include "CGainMan.h"
#include "CGraphValueDlg.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CResponseViewBase.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"
#include "CTabViewBar.h"
#include "CTrimMan.h"
#include "CXoverCurveSet.h"
#include "CXoverMan.h"
#include "CXoverTableList.h"
#include "CXoverView.h"
#include "CommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

// The window a maximised program gets: the screen less a panel and the window's title bar.
struct Screen
{
    const char* name;
    QSize window;
};
const Screen kLaptop{"laptop", QSize(1366, 768 - 64)};
const Screen kDesk{"desk", QSize(1920, 1080 - 64)};

// The display-kind commands of a response page: one graph of amplitude, two of phase and group delay.
constexpr int kAmplitudeAlone = 32890;
constexpr int kPhaseAndGroupDelay = 32895;

// A block of the flow diagram whose click opens an editor kind, with the tabs of its pages:
// the names of its managers and pages, the same in both languages (a module card's page
// carries the card's model name).
struct EditorKind
{
    const char* name;
    std::function<RECT(const CFlow0853&)> block;
    QStringList tabs;
};

const EditorKind kEditorKinds[] = {
    {"trim", [](const CFlow0853& e) { return e.GetInputBlockRect(0, 0); }, {"Trim"}},
    {"input-eq", [](const CFlow0853& e) { return e.GetInputBlockRect(0, 1); }, {"HPF/PEQ"}},
    {"input-comp", [](const CFlow0853& e) { return e.GetInputBlockRect(0, 2); }, {"Comp/Leveler", "Comp All", "Leveler All"}},
    {"automix", [](const CFlow0853& e) { return e.GetInputBlockRect(0, 3); }, {"GATE", "Gate All", "NOM", "Ducker"}},
    {"input-fader", [](const CFlow0853& e) { return e.GetInputBlockRect(0, 4); }, {"Fader", "GrTrim"}},
    {"matrix", [](const CFlow0853& e) { return e.GetMatrixRect(); }, {"Matrix"}},
    {"output-fader", [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 0); }, {"Fader", "GrTrim"}},
    {"xover", [](const CFlow0853& e) { return e.GetOutputBlockRect(4, 1); }, {"Xover", "Driver Alignment"}},
    {"output-filter", [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 2); }, {"Filter"}},
    {"output-comp", [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 3); }, {"Comp", "Comp All"}},
    {"delay", [](const CFlow0853& e) { return e.GetOutputBlockRect(0, 4); }, {"Delay"}},
    {"echo", [](const CFlow0853& e) { return e.GetEffectRect(); }, {"Effect/Echo"}},
    {"fbs", [](const CFlow0853& e) { return e.GetFbsRect(); }, {"FBS"}},
    {"card-2ch", [](const CFlow0853& e) { return e.GetSlotRect(0); }, {}},
    {"card-line-select", [](const CFlow0853& e) { return e.GetSlotRect(1); }, {}},
    {"card-digital", [](const CFlow0853& e) { return e.GetSlotRect(2); }, {}},
    {"card-line-select-digital", [](const CFlow0853& e) { return e.GetSlotRect(3); }, {}},
};

QStringList TabTexts(const QTabWidget* tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// What of a page the user cannot reach or read: a control lies outside what the page's scroll
// bars reach, or a text is cut, runs into a neighbour or past the edge of its panel.
QStringList FitProblems(QWidget* page)
{
    QStringList problems;
    auto* area = qobject_cast<QScrollArea*>(page);
    if (area == nullptr || area->widget() == nullptr)
        return problems;
    // The scroll bars reach the whole form.
    QWidget* form = area->widget();
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(area))
            continue;
        // What lies inside a table or a list scrolls with it.
        bool nested = false;
        for (QWidget* up = control->parentWidget(); up && up != area->widget(); up = up->parentWidget())
            nested = nested || qobject_cast<QAbstractScrollArea*>(up) != nullptr;
        if (nested)
            continue;
        const QRect where(control->mapTo(form, QPoint(0, 0)), control->size());
        if (!form->rect().contains(where))
            problems << TextFit::Name(control) + QStringLiteral(" lies beyond the page's scroll bars");
        // A text or a button that ends at the form's right edge reads as cut: some air after it.
        constexpr int kAir = 3;
        const QRect ink = TextFit::InkRect(control);
        const int end = !ink.isEmpty() ? control->mapTo(form, ink.topRight()).x() + 1
                        : qobject_cast<QPushButton*>(control) ? where.right() + 1
                                                               : 0;
        if (end + kAir > form->width())
            problems << TextFit::Name(control) + QStringLiteral(" ends %1 pixels from the form's right edge").arg(form->width() - end);
    }
    return problems + TextFit::Problems(area->widget());
}

// What of a page the user would have to scroll to: a scroll bar shows, or a control is cut by
// the page's edge.
QStringList ScrollingNeeded(QScrollArea* page)
{
    QStringList problems;
    if (page->verticalScrollBar()->isVisible())
        problems << QStringLiteral("a vertical scroll bar shows");
    if (page->horizontalScrollBar()->isVisible())
        problems << QStringLiteral("a horizontal scroll bar shows");
    QWidget* port = page->viewport();
    for (QWidget* control : page->widget()->findChildren<QWidget*>()) {
        if (control->isVisibleTo(page) && !port->rect().contains(QRect(control->mapTo(port, QPoint(0, 0)), control->size())))
            problems << TextFit::Name(control) + QStringLiteral(" is cut by the page's edge");
    }
    return problems;
}

// The same, and a text cut by its control.
QStringList ScrollProblems(QScrollArea* page)
{
    return ScrollingNeeded(page) + TextFit::Problems(page->widget());
}

// Where a page shows its own ground, clear of every control: the bottom right corner of what it
// shows, in the page's coordinates (none where a control covers it).
std::optional<QPoint> OpenGround(QScrollArea* page)
{
    QWidget* port = page->viewport();
    const QPoint corner = port->mapTo(page, QPoint(port->width() - 2, port->height() - 2));
    for (QWidget* control : page->widget()->findChildren<QWidget*>()) {
        if (control->isVisibleTo(page) && QRect(control->mapTo(page, QPoint(0, 0)), control->size()).contains(corner))
            return std::nullopt;
    }
    return corner;
}

// The texts a page shows: its labels, frames, buttons and lists, save the buttons that open a
// dialog ("..."), which speak the dialog's language.
QStringList PageTexts(QWidget* page)
{
    QStringList texts;
    for (QWidget* control : page->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(page))
            continue;
        if (auto* label = qobject_cast<QLabel*>(control))
            texts << label->text();
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            texts << frame->title();
        else if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().endsWith(QStringLiteral("...")))
            texts << button->text();
        else if (auto* list = qobject_cast<QComboBox*>(control))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
    }
    // Values ("0.0", "-Inf.", "-\u221e") are no words.
    texts.removeIf([](const QString& text) {
        const QString value = text.trimmed();
        return value.isEmpty() || value[0].isDigit() || value[0] == QLatin1Char('-') || value[0] == QLatin1Char('+');
    });
    texts.sort();
    return texts;
}

class EditorsOnScreenTest : public RunningAppTest
{
protected:
    static void SetUpTestSuite() { RegisterBlockViews(); }

    // Each test starts the program itself, in the language it looks at.
    void SetUp() override { CleanProfileTest::SetUp(); }

    // A fresh start of the program in the language and window given, with a unit that has a
    // card of every kind in slots 1-4 and outputs 5-6 combined as a 2-way crossover.
    void Start(bool japanese, QSize window)
    {
        m_language = std::make_unique<DesktopLanguage>(japanese);
        StartApp();
        if (HasFatalFailure())
            return;
        m_frame->setWindowState(Qt::WindowNoState);
        m_frame->setGeometry(QRect(QPoint(0, 0), window));
        CMiraDoc* document = m_app->Document();
        document->CreateUnit(1, TRUE);
        m_unit = dynamic_cast<CDev0853*>(document->GetUnit());
        ASSERT_NE(m_unit, nullptr);
        GiveEveryEditorKind(*m_frame, *m_unit);
        m_flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
        m_flow->OnInitialUpdate();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        Exit();
        QLocale::setDefault(m_savedLocale);
        CleanProfileTest::TearDown();
    }

    void Exit()
    {
        ExitApp();
        m_language.reset();
    }

    const CFlow0853& Diagram() const { return *static_cast<CFlow0853*>(m_flow->GetElement(0)); }
    // The diagram's panes with the scroll bars under and beside them.
    const QWidget* DiagramWithItsBars() const { return m_frame->SubFrame()->GetSplitter(); }

    // A click on the block, as the user makes it; the bars settle before the test looks.
    void Click(const RECT& block)
    {
        const QPoint at((block.left + block.right) / 2, (block.top + block.bottom) / 2 - m_flow->verticalScrollBar()->value());
        QWidget* port = m_flow->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, at, port->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, port->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port, &release);
        Settle();
    }

    // The bars fit after the block's pages and response views are in, and a page's scroll bars
    // follow its size one pass later.
    static void Settle()
    {
        for (int pass = 0; pass < 3; ++pass)
            QApplication::processEvents();
    }

    // Drags the separator between the diagram and the editor bars (up for a negative dy).
    void DragSeparatorBy(int dy)
    {
        CMiraSubFrame* frame = m_frame->SubFrame();
        DragSeparator(QPoint(frame->width() / 2, frame->centralWidget()->geometry().bottom() + 3), QPoint(0, dy));
    }

    // Drags the separator of the sub-frame at at (a point of the sub-frame) by by.
    void DragSeparator(const QPoint& at, const QPoint& by)
    {
        CMiraSubFrame* frame = m_frame->SubFrame();
        const QPoint to = at + by;
        QMouseEvent press(QEvent::MouseButtonPress, at, frame->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &press);
        QMouseEvent move(QEvent::MouseMove, to, frame->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
        Settle();
        QMouseEvent release(QEvent::MouseButtonRelease, to, frame->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &release);
        Settle();
    }

    // Types a delay beyond the longest into the time dialog of column i; the editor takes the longest.
    static void SetLongestDelay(CDelayFormView* view, int i)
    {
        view->ColumnAt(i).time->click();
        auto* dialog = qobject_cast<CGraphValueDlg*>(view->OpenDialog());
        ASSERT_NE(dialog, nullptr);
        dialog->GetEdit()->setText(QStringLiteral("1000"));
        dialog->accept();
    }

    // Every page of the bars that show, each brought to the front in turn; with unscrolled, none
    // needs a scroll bar either.
    void ExpectPagesWhole(const QString& what, bool unscrolled = false)
    {
        for (CTabViewBar* bar : {m_frame->GetContentsBar(), m_frame->GetResponseBar()}) {
            if (!bar->isVisible())
                continue;
            EXPECT_TRUE(m_frame->rect().contains(QRect(bar->mapTo(m_frame, QPoint(0, 0)), bar->size())))
                << what.toStdString() << ": the bar lies outside the window";
            CMiraTabViewContainer* tabs = bar->GetContainer();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Settle();
                QStringList problems = FitProblems(tabs->widget(i));
                if (auto* page = qobject_cast<QScrollArea*>(tabs->widget(i)); page && unscrolled)
                    problems += ScrollingNeeded(page);
                EXPECT_TRUE(problems.isEmpty()) << what.toStdString() << ", page " << tabs->tabText(i).toStdString() << ":\n  "
                                                << problems.join(QStringLiteral("\n  ")).toStdString();
            }
        }
    }

    // The response graphs of every response page print their labels apart, whatever their size.
    void ExpectResponseLabelsApart(const QString& what)
    {
        const QFontMetrics metrics(GetSharedUIFont());
        const int digits = metrics.tightBoundingRect(QStringLiteral("0123456789")).height();
        CMiraTabViewContainer* tabs = m_frame->GetResponseBar()->GetContainer();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            Settle();
            auto* graph = tabs->widget(i)->findChild<QWidget*>(QStringLiteral("1235"));
            ASSERT_NE(graph, nullptr);
            const QImage picture = graph->grab().toImage();
            // The plot runs from 30 to the width less 16, from 8 to the height less 16.
            const auto values = LabelInk::Runs(picture, QRect(0, 0, 29, picture.height()), Qt::Vertical);
            EXPECT_GE(values.size(), 2u) << what.toStdString();
            for (const auto& [top, bottom] : values)
                EXPECT_LE(bottom - top + 1, digits + 1)
                    << what.toStdString() << ", " << tabs->tabText(i).toStdString() << ": labels over one another at y " << top;
        }
    }

    static void SavePicture(QWidget* window, const QString& name) { LeavePicture(window, QStringLiteral("editor-pictures"), name); }

    CTabViewBar* Contents() const { return m_frame->GetContentsBar(); }

    QLocale m_savedLocale;
    std::unique_ptr<DesktopLanguage> m_language;
    std::unique_ptr<CBlockManagerFactory> m_factory = std::make_unique<CBlockManagerFactory>();
    CDev0853* m_unit = nullptr;
    CFlowView* m_flow = nullptr;
};

struct Setting
{
    bool japanese;
    Screen screen;
};

void PrintTo(const Setting& setting, std::ostream* out)
{
    *out << (setting.japanese ? "Japanese, " : "English, ") << setting.screen.name;
}

class EveryEditor : public EditorsOnScreenTest, public ::testing::WithParamInterface<Setting>
{
};

} // namespace

TEST_P(EveryEditor, OpensFromTheDiagramWithEveryControlWithinReach)
{
    const Setting setting = GetParam();
    Start(setting.japanese, setting.screen.window);
    const QString where = QString::fromLatin1(setting.japanese ? "ja-" : "en-") + QString::fromLatin1(setting.screen.name);
    for (const EditorKind& kind : kEditorKinds) {
        const QString what = where + QLatin1Char('-') + QString::fromLatin1(kind.name);
        Click(kind.block(Diagram()));
        ASSERT_GT(Contents()->GetContainer()->count(), 0) << what.toStdString();
        EXPECT_FALSE(m_frame->GetResponseBar()->isVisible()) << "the response views wait for the user's wish";
        SavePicture(m_frame, what);
        ExpectPagesWhole(what, true);
        if (!kind.tabs.isEmpty()) {
            EXPECT_EQ(TabTexts(Contents()->GetContainer()), kind.tabs) << what.toStdString();
        }
    }
}

TEST_P(EveryEditor, OpensWithTheResponseViewsWithoutScrolling)
{
    const Setting setting = GetParam();
    Start(setting.japanese, setting.screen.window);
    m_frame->OnCommand(ID_VIEW_RESPONSE);
    const QString where = QString::fromLatin1(setting.japanese ? "ja-" : "en-") + QString::fromLatin1(setting.screen.name);
    for (const EditorKind& kind : kEditorKinds) {
        const QString what = where + QLatin1Char('-') + QString::fromLatin1(kind.name) + QStringLiteral("-with-response");
        Click(kind.block(Diagram()));
        ASSERT_TRUE(m_frame->GetResponseBar()->isVisible()) << what.toStdString() << ": the user asked for the response views";
        SavePicture(m_frame, what);
        ExpectPagesWhole(what, true);
        ExpectResponseLabelsApart(what);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryEditor,
                         ::testing::Values(Setting{false, kLaptop}, Setting{false, kDesk}, Setting{true, kLaptop},
                                           Setting{true, kDesk}),
                         [](const ::testing::TestParamInfo<Setting>& info) {
                             return std::string(info.param.japanese ? "Japanese" : "English") + "_" + info.param.screen.name;
                         });

TEST_F(EditorsOnScreenTest, ResponseViewsOpenBesideTheDiagramAtADesk)
{
    for (const bool japanese : {false, true}) {
        Start(japanese, kDesk.window);
        const QString where = QString::fromLatin1(japanese ? "ja-" : "en-") + QString::fromLatin1(kDesk.name);
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        const std::pair<const char*, RECT> blocks[] = {
            {"output-response", Diagram().GetOutputBlockRect(0, 0)},
            {"xover-response", Diagram().GetOutputBlockRect(4, 1)},
            {"input-eq-response", Diagram().GetInputBlockRect(0, 1)},
        };
        for (const auto& [name, block] : blocks) {
            const QString what = where + QLatin1Char('-') + QString::fromLatin1(name);
            Click(block);
            CTabViewBar* response = m_frame->GetResponseBar();
            ASSERT_TRUE(response->isVisible()) << what.toStdString() << ": the user asked for the response views";
            EXPECT_GT(response->geometry().left(), m_flow->geometry().right()) << what.toStdString() << ": beside the diagram";
            EXPECT_EQ(response->height(), DiagramWithItsBars()->height()) << what.toStdString() << ": as tall as it is";
            EXPECT_GE(m_flow->viewport()->width(), CFlow0853::kWidth) << what.toStdString() << ": in the room it does not need";
            SavePicture(m_frame, what);
            ExpectPagesWhole(what);
        }
        Exit();
    }
}

TEST_F(EditorsOnScreenTest, TheEditorBarsOpenAtTheirOwnHeightWhateverTheBlock)
{
    for (const Screen& screen : {kDesk, kLaptop}) {
        SCOPED_TRACE(screen.name);
        Start(false, screen.window);
        const int first = Contents()->height();
        EXPECT_GE(first, CMiraSubFrame::kBarHeight) << "the bar shows before any block opens";
        const int diagram = m_flow->height();
        for (const RECT& block : {Diagram().GetOutputBlockRect(0, 4), Diagram().GetInputBlockRect(0, 1),
                                  Diagram().GetInputBlockRect(0, 3)}) { // a form, a graph, a strip
            Click(block);
            EXPECT_EQ(Contents()->height(), first);
            EXPECT_EQ(m_flow->height(), diagram) << "the diagram keeps the rest";
        }
        Exit();
    }
}

TEST_F(EditorsOnScreenTest, TheBarKeepsTheHeightTheUserGivesItUntilTheProgramEnds)
{
    Start(false, kLaptop.window);
    const int first = Contents()->height();
    Click(Diagram().GetInputBlockRect(0, 0)); // Trim
    DragSeparatorBy(-80);
    const int users = Contents()->height();
    EXPECT_EQ(users, first + 80);
    for (const RECT& block : {Diagram().GetOutputBlockRect(0, 4), Diagram().GetInputBlockRect(0, 1)}) {
        Click(block); // Delay, which needs less; HPF/PEQ, a graph
        EXPECT_EQ(Contents()->height(), users);
    }
    DragSeparatorBy(120);
    EXPECT_EQ(Contents()->height(), users - 120) << "smaller than a page needs: the page scrolls";
    Click(Diagram().GetInputBlockRect(0, 3));
    EXPECT_EQ(Contents()->height(), users - 120);

    // The next start docks the bar at its own height again.
    m_app->Document()->SetModifiedFlag(FALSE);
    ASSERT_TRUE(m_frame->close());
    Exit();
    Start(false, kLaptop.window);
    Click(Diagram().GetInputBlockRect(0, 0));
    EXPECT_EQ(Contents()->height(), first);
}

TEST_F(EditorsOnScreenTest, OnALaptopTheResponseViewsStandBesideTheDiagramAndLeaveTheEditorsTheirRoom)
{
    Start(false, kLaptop.window);
    const int first = Contents()->height();
    const QSize diagram = m_flow->size();
    CTabViewBar* response = m_frame->GetResponseBar();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first shown" : "shown again");
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        Click(Diagram().GetOutputBlockRect(4, 1)); // the crossover, the widest pages with their responses
        ASSERT_TRUE(response->isVisible());
        EXPECT_LE(response->geometry().bottom(), Contents()->geometry().top()) << "above the editors";
        EXPECT_GT(response->geometry().left(), m_flow->geometry().right()) << "beside the diagram";
        EXPECT_EQ(response->height(), DiagramWithItsBars()->height()) << "as tall as the diagram";
        EXPECT_EQ(Contents()->width(), m_frame->SubFrame()->width());
        EXPECT_EQ(Contents()->height(), first);
        // Without them, the editors and the diagram have their room again.
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        Settle();
        ASSERT_FALSE(response->isVisible());
        EXPECT_EQ(Contents()->height(), first);
        EXPECT_EQ(m_flow->size(), diagram);
    }
}

// Beside the diagram the response views keep the width the user gives them, and the editors
// the height, whatever opens or closes and when the window grows.
TEST_F(EditorsOnScreenTest, TheResponseViewsKeepTheWidthAndTheEditorsTheHeightTheUserGivesThem)
{
    for (const Screen& screen : {kLaptop, kDesk}) {
        SCOPED_TRACE(screen.name);
        Start(true, screen.window);
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        Click(Diagram().GetOutputBlockRect(4, 1));
        CTabViewBar* response = m_frame->GetResponseBar();
        const QRect given = response->geometry();
        ASSERT_GT(given.left(), m_flow->geometry().right()) << "beside the diagram";
        DragSeparator(QPoint(given.left() - 3, given.center().y()), QPoint(-100, 0));
        const int width = response->width();
        ASSERT_EQ(width, given.width() + 100);
        const int before = Contents()->height();
        DragSeparatorBy(-40);
        const int height = Contents()->height();
        ASSERT_EQ(height, before + 40);
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        Settle();
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        Click(Diagram().GetOutputBlockRect(0, 0)); // the output fader, with the output response
        ASSERT_TRUE(response->isVisible());
        EXPECT_EQ(response->width(), width);
        EXPECT_EQ(Contents()->height(), height);
        EXPECT_GT(response->geometry().left(), m_flow->geometry().right()) << "where the user had it";
        m_frame->resize(m_frame->size() + QSize(200, 0));
        Settle();
        EXPECT_EQ(response->width(), width) << "the window grew";
        Exit();
    }
}

// On every screen from a laptop's up the response views show a single graph at least as tall as
// on the laptop (200 pixels or more) and both graphs of a dual display without scrolling, each at
// least half that, in the room the diagram does not need, with the editors whole and the
// diagram's twelve input rows in sight. The windows fill their screens, as the program maximises
// itself where no window manager does, or leave a panel's room; in that smaller laptop window
// the diagram shows most of its rows.
TEST_F(EditorsOnScreenTest, TheResponseViewsShowReadableGraphsWithTheEditorsAndTheDiagram)
{
    const Screen laptop{"laptop-whole", QSize(1366, 768)};
    const Screen screens[] = {laptop, kLaptop, {"wide", QSize(1600, 900)}, kDesk, {"desk-whole", QSize(1920, 1080)}};
    for (const bool japanese : {false, true}) {
        std::map<QString, int> onTheLaptop; // single graph's plot height by page
        for (const Screen& screen : screens) {
            Start(japanese, screen.window);
            const QString where = QString::fromLatin1(japanese ? "ja-" : "en-") + QString::fromLatin1(screen.name);
            const bool panelLeft = screen.window == kLaptop.window;
            const bool laptopUp = !panelLeft;
            const bool larger = laptopUp && screen.window != laptop.window;
            m_frame->OnCommand(ID_VIEW_RESPONSE);
            Click(Diagram().GetOutputBlockRect(4, 1)); // the crossover: the output and the crossover responses
            CTabViewBar* response = m_frame->GetResponseBar();
            ASSERT_TRUE(response->isVisible()) << where.toStdString();
            // The input rows of the diagram that show; its scroll bars reach the rest.
            const int port = m_flow->viewport()->height();
            int rows = 0;
            for (int input = 0; input < CDeviceMan::kMaxInputs; ++input)
                rows += Diagram().GetInputBlockRect(input, 0).bottom <= port ? 1 : 0;
            EXPECT_GE(rows, laptopUp ? CDeviceMan::kMaxInputs : 9) << where.toStdString() << ": the diagram shows " << rows << " input rows";
            ExpectPagesWhole(where + QStringLiteral("-response"), true);
            CMiraTabViewContainer* tabs = response->GetContainer();
            ASSERT_EQ(tabs->count(), 2) << where.toStdString();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                auto* view = dynamic_cast<CResponseViewBase*>(tabs->widget(i));
                ASSERT_NE(view, nullptr);
                const QString what = where + QLatin1Char('-') + tabs->tabText(i);
                view->OnDisplayCommand(kAmplitudeAlone);
                Settle();
                const int single = view->GetGraphWnd(0)->GetGraph()->GetPlotRect().Height();
                if (screen.window == laptop.window)
                    onTheLaptop[tabs->tabText(i)] = single;
                const int least = onTheLaptop[tabs->tabText(i)];
                EXPECT_GE(single, laptopUp ? std::max(200, least) : 120) << what.toStdString() << ", single graph";
                view->OnDisplayCommand(kPhaseAndGroupDelay);
                Settle();
                SavePicture(m_frame, (what + QStringLiteral("-dual")).toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
                auto* page = qobject_cast<QScrollArea*>(view);
                ASSERT_NE(page, nullptr);
                const QStringList problems = ScrollingNeeded(page);
                EXPECT_TRUE(problems.isEmpty()) << what.toStdString() << ", dual:\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
                for (int graph = 0; graph < 2; ++graph) {
                    CResponseGraphWnd* window = view->GetGraphWnd(graph);
                    ASSERT_TRUE(window->isVisibleTo(view)) << what.toStdString();
                    EXPECT_GE(window->GetGraph()->GetPlotRect().Height(), larger ? least / 2 : laptopUp ? 100 : 50)
                        << what.toStdString() << ", dual graph " << graph;
                }
                view->OnDisplayCommand(kAmplitudeAlone);
            }
            ExpectResponseLabelsApart(where);
            Exit();
        }
    }
}

TEST_F(EditorsOnScreenTest, BesideTheResponseViewsTheEditorsKeepTheWidthTheUserGivesThem)
{
    Start(true, kDesk.window);
    m_frame->OnCommand(ID_VIEW_RESPONSE);
    // The user has put the response views beside the editors, left of them.
    CMiraSubFrame* frame = m_frame->SubFrame();
    frame->addDockWidget(Qt::BottomDockWidgetArea, m_frame->GetResponseBar());
    frame->splitDockWidget(m_frame->GetResponseBar(), Contents(), Qt::Horizontal);
    Click(Diagram().GetInputBlockRect(0, 0)); // Trim, narrower than the row's half
    const QRect editors = Contents()->geometry();
    ASSERT_GT(editors.left(), m_frame->GetResponseBar()->geometry().right()) << "beside the response views";
    DragSeparator(QPoint(editors.left() - 3, editors.center().y()), QPoint(200, 0));
    const int users = Contents()->width();
    ASSERT_EQ(users, editors.width() - 200);
    Click(Diagram().GetInputBlockRect(0, 1)); // HPF/PEQ, wider than that
    EXPECT_EQ(Contents()->width(), users) << "smaller than the page needs: the page scrolls";
}

TEST_F(EditorsOnScreenTest, TheDelayEditorsShowTheirLongestDelaysWhole)
{
    for (const bool japanese : {false, true}) {
        Start(japanese, kLaptop.window);
        for (const RECT& block : {Diagram().GetOutputBlockRect(0, 4), Diagram().GetOutputBlockRect(4, 1)}) {
            Click(block);
            CMiraTabViewContainer* tabs = Contents()->GetContainer();
            auto* view = dynamic_cast<CDelayFormView*>(tabs->widget(tabs->count() - 1));
            ASSERT_NE(view, nullptr);
            tabs->setCurrentWidget(view);
            for (int i = 0; i < view->ColumnCount(); ++i) {
                if (view->ColumnAt(i).time->isVisibleTo(view))
                    SetLongestDelay(view, i);
            }
            Settle();
            const QStringList problems = FitProblems(view);
            EXPECT_TRUE(problems.isEmpty()) << (japanese ? "Japanese, " : "English, ") << tabs->tabText(tabs->indexOf(view)).toStdString()
                                            << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
        }
        Exit();
    }
}

TEST_F(EditorsOnScreenTest, TheChannelStripsShowTheirWidestValuesWhole)
{
    for (const bool japanese : {false, true}) {
        Start(japanese, kLaptop.window);
        const struct
        {
            RECT block;
            std::function<void(CWndMan*, int)> setWidest; // through the manager, as the editor sets them
        } editors[] = {
            {Diagram().GetInputBlockRect(0, 0),
             [](CWndMan* manager, int c) { dynamic_cast<CTrimMan&>(*manager).SetLevel(c, CTrimMan::kMinLevel + 1); }},
            {Diagram().GetInputBlockRect(0, 4),
             [](CWndMan* manager, int c) {
                 auto& fader = dynamic_cast<CGainMan&>(*manager);
                 fader.SetLevel(c, CGainMan::kMinLevel + 1);
                 fader.SetGroupTrim(c, CGainMan::kMinTrim + 1);
             }},
            {Diagram().GetInputBlockRect(0, 2),
             [](CWndMan* manager, int c) {
                 auto& dynamics = dynamic_cast<CCompMan&>(*manager);
                 dynamics.SetMode(c, c % 2); // compressors and levelers
                 dynamics.SetRelease(c, 99); // the longest
             }},
            {Diagram().GetInputBlockRect(0, 3),
             [](CWndMan* manager, int c) {
                 auto& automix = dynamic_cast<CAutomixMan&>(*manager);
                 automix.SetLevelRelease(c, 99);
                 automix.SetGateRelease(c, 99);
                 automix.SetDuckerRelease(c, 99);
             }},
        };
        for (const auto& editor : editors) {
            Click(editor.block);
            CMiraTabViewContainer* tabs = Contents()->GetContainer();
            CWndMan* manager = dynamic_cast<CBlockView&>(*tabs->widget(0)).GetManager();
            ASSERT_NE(manager, nullptr);
            for (int c = 0; c < CDeviceMan::kMaxInputs; ++c)
                editor.setWidest(manager, c);
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Settle();
                const QStringList problems = FitProblems(tabs->widget(i));
                EXPECT_TRUE(problems.isEmpty()) << tabs->tabText(i).toStdString() << ":\n  "
                                                << problems.join(QStringLiteral("\n  ")).toStdString();
            }
        }
        Exit();
    }
}

// The crossover's table shows its headings and its widest texts whole in both languages: the
// widths its columns were drawn with are too narrow for the interface font.
TEST_F(EditorsOnScreenTest, TheCrossoverTableShowsItsHeadingsAndTextsWhole)
{
    for (const bool japanese : {false, true}) {
        Start(japanese, kLaptop.window);
        Click(Diagram().GetOutputBlockRect(4, 1));
        CMiraTabViewContainer* tabs = Contents()->GetContainer();
        auto* view = dynamic_cast<CXoverView*>(tabs->widget(0));
        ASSERT_NE(view, nullptr);
        // The widest types the ways' slopes allow, the second with its Q.
        CXoverMan* xover = view->GetXoverMan();
        ASSERT_NE(xover, nullptr);
        xover->GetWay(0)->GetLowPassPoint(-1)->SetType(4);  // "12 dB LinkwitzRiley"
        xover->GetWay(1)->GetHighPassPoint(-1)->SetType(5); // "12 dB Variable-Q"
        view->GetTableButton()->setChecked(true);
        Settle();
        CXoverTableList* table = view->GetTable();
        ASSERT_TRUE(table->isVisible());
        const QStringList problems = TextFit::HeaderProblems(view) + TextFit::CellProblems(view);
        EXPECT_TRUE(problems.isEmpty()) << (japanese ? "Japanese" : "English") << ":\n  "
                                        << problems.join(QStringLiteral("\n  ")).toStdString();
        Exit();
    }
}

TEST_F(EditorsOnScreenTest, TheResponseViewsShowTheirGraphsAndColumnsWithoutScrolling)
{
    for (const Screen& screen : {kLaptop, kDesk}) {
        for (const bool japanese : {false, true}) {
            Start(japanese, screen.window);
            const QString where = QString::fromLatin1(japanese ? "ja-" : "en-") + QString::fromLatin1(screen.name);
            m_frame->OnCommand(ID_VIEW_RESPONSE);
            Click(Diagram().GetOutputBlockRect(4, 1)); // the crossover: the output and the crossover responses
            CMiraTabViewContainer* tabs = m_frame->GetResponseBar()->GetContainer();
            ASSERT_EQ(tabs->count(), 2) << where.toStdString();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Settle();
                const QString what = where + QLatin1Char('-') + tabs->tabText(i);
                SavePicture(m_frame, what.toLower().replace(QLatin1Char(' '), QLatin1Char('-')));
                auto* page = qobject_cast<QScrollArea*>(tabs->widget(i));
                ASSERT_NE(page, nullptr);
                const QStringList problems = ScrollProblems(page);
                EXPECT_TRUE(problems.isEmpty()) << what.toStdString() << ":\n  " << problems.join(QStringLiteral("\n  ")).toStdString();
                // The graph takes the page below the controls, down to its bottom; the graphs of a
                // dual display share it in halves that meet.
                auto* view = dynamic_cast<CResponseViewBase*>(page);
                ASSERT_NE(view, nullptr);
                const auto bottom = [&](const QWidget* graph) { return graph->mapTo(page->viewport(), QPoint(0, graph->height())).y(); };
                view->OnDisplayCommand(kAmplitudeAlone);
                Settle();
                EXPECT_EQ(bottom(view->GetGraphWnd(0)), page->viewport()->height()) << what.toStdString() << ", single graph";
                view->OnDisplayCommand(kPhaseAndGroupDelay);
                Settle();
                const CResponseGraphWnd* upper = view->GetGraphWnd(0);
                const CResponseGraphWnd* lower = view->GetGraphWnd(1);
                EXPECT_EQ(lower->mapTo(page->viewport(), QPoint(0, 0)).y(), bottom(upper)) << what.toStdString() << ", dual";
                EXPECT_EQ(bottom(lower), page->viewport()->height()) << what.toStdString() << ", dual";
                EXPECT_LE(std::abs(upper->height() - lower->height()), 1) << what.toStdString() << ", dual";
            }
            Exit();
        }
    }
}

TEST_F(EditorsOnScreenTest, TheMemoryListShowsItsRowsWithoutScrollingSideways)
{
    for (const Screen& screen : {kLaptop, kDesk}) {
        for (const bool japanese : {false, true}) {
            Start(japanese, screen.window);
            const std::string what = std::string(japanese ? "Japanese, " : "English, ") + screen.name;
            const QListWidget* list = m_frame->MemoryList();
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << what;
            // The longest names end with an ellipsis where the list is narrow.
            for (int memory = 0; memory < 16; ++memory)
                m_app->Document()->SetMemoryName(memory, QStringLiteral("WWWWWWWWWWWWWWWWWWWW"));
            m_frame->RefreshMemoryBar();
            Settle();
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << what << ", with the longest names";
            Exit();
        }
    }
}

TEST_F(EditorsOnScreenTest, TheResponseViewsNameTheOutputsInTheLanguageOfTheirNeighbours)
{
    for (const bool japanese : {false, true}) {
        Start(japanese, kDesk.window);
        const std::string what = japanese ? "Japanese" : "English";
        // A new unit's outputs keep the unit's own names in both languages, which the output
        // response's rows stand for until they show them.
        const auto output = [](int n) { return QStringLiteral("Out %1").arg(n); };
        m_frame->OnCommand(ID_VIEW_RESPONSE);
        Click(Diagram().GetOutputBlockRect(4, 1)); // outputs 5-6, a 2-way crossover
        CMiraTabViewContainer* tabs = m_frame->GetResponseBar()->GetContainer();
        ASSERT_EQ(tabs->count(), 2) << what;
        int looked = 0;
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            if (auto* combined = page->findChild<QGroupBox*>(QStringLiteral("1124"))) {
                // The crossover's rows: the outputs' names beside "Combined" in the user's language.
                EXPECT_EQ(page->findChild<QGroupBox*>(QStringLiteral("1120"))->title(), output(5)) << what;
                EXPECT_EQ(page->findChild<QGroupBox*>(QStringLiteral("1121"))->title(), output(6)) << what;
                EXPECT_EQ(combined->title(), japanese ? QStringLiteral("合成") : QStringLiteral("Combined")) << what;
                ++looked;
            } else {
                for (int row = 0; row < 8; ++row) {
                    auto* label = page->findChild<QLabel*>(QString::number(2456 + row));
                    ASSERT_NE(label, nullptr);
                    EXPECT_EQ(label->text(), output(row + 1)) << what << ", the output response's row " << row;
                }
                ++looked;
            }
        }
        EXPECT_EQ(looked, 2);
        Exit();
    }
}

// Every editor page stands on its slate ground, around its form too: a module card's small form
// in the full width of the "Contents View" is no slate island in the window's grey.
TEST_F(EditorsOnScreenTest, EveryEditorPageIsSlateBeyondItsForm)
{
    const QColor slate(47, 79, 79);
    for (const Screen& screen : {kLaptop, kDesk}) {
        Start(false, screen.window);
        int beyondForms = 0;
        for (const EditorKind& kind : kEditorKinds) {
            Click(kind.block(Diagram()));
            CMiraTabViewContainer* tabs = Contents()->GetContainer();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Settle();
                const std::string what = std::string(screen.name) + ", " + kind.name + ", " + tabs->tabText(i).toStdString();
                auto* page = qobject_cast<QScrollArea*>(tabs->widget(i));
                ASSERT_NE(page, nullptr) << what;
                const std::optional<QPoint> ground = OpenGround(page);
                if (!ground)
                    continue;
                const QWidget* form = page->widget();
                beyondForms += QRect(form->mapTo(page, QPoint(0, 0)), form->size()).contains(*ground) ? 0 : 1;
                const QImage picture = page->grab().toImage();
                EXPECT_EQ(picture.pixelColor(*ground).name().toStdString(), slate.name().toStdString())
                    << what << ", at " << ground->x() << "," << ground->y();
            }
        }
        EXPECT_GT(beyondForms, 0) << screen.name << ": a page larger than its form";
        Exit();
    }
}

// The fader, delay, automix and module card pages read as their On/Off buttons, their "GrTrim"
// and their "PAD" list in both languages: a Japanese user sees the very texts an English user sees.
TEST_F(EditorsOnScreenTest, TheFaderDelayAutomixAndCardPagesReadAsTheirOnOffButtons)
{
    const char* const kinds[] = {"input-fader", "output-fader", "automix", "delay", "card-2ch", "card-line-select",
                                 "card-digital", "card-line-select-digital"};
    std::map<std::string, QStringList> english;
    for (const bool japanese : {false, true}) {
        Start(japanese, kDesk.window);
        for (const EditorKind& kind : kEditorKinds) {
            if (std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return qstrcmp(k, kind.name) == 0; }) == std::end(kinds))
                continue;
            Click(kind.block(Diagram()));
            CMiraTabViewContainer* tabs = Contents()->GetContainer();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                Settle();
                const std::string what = std::string(kind.name) + ", " + tabs->tabText(i).toStdString();
                const QStringList texts = PageTexts(tabs->widget(i));
                if (!japanese)
                    english[what] = texts;
                else
                    EXPECT_EQ(texts.join(QLatin1Char('|')).toStdString(), english[what].join(QLatin1Char('|')).toStdString())
                        << what << " in Japanese";
            }
        }
        Exit();
    }
    EXPECT_EQ(english.size(), 13u) << "Fader, GrTrim of inputs and outputs; GATE, Gate All, NOM, Ducker; Delay; four cards";
}
