// Every open editor page follows the document through the program's own frame: the actions of
// the Edit menu, a recalled memory and data from the unit reach every page, and no page
// outlives the block manager it edits.
#include "EditorFrameFixture.h"

#include "CAutomixStripView.h"
#include "CCGView2.h"
#include "CCommLink.h"
#include "CCompMan.h"
#include "CCrosspointGrid.h"
#include "CCurveSet.h"
#include "CDelayView.h"
#include "CDynGraphWnd.h"
#include "CDynTableView.h"
#include "CEQBandTable.h"
#include "CEQCtrl.h"
#include "CEQTabView.h"
#include "CEchoView.h"
#include "CFBSTabView.h"
#include "CFBSView.h"
#include "CFaderGrpView.h"
#include "CGainMan.h"
#include "CGainView.h"
#include "CGateGraphWnd.h"
#include "CGraphPoint.h"
#include "CLineSelectBox.h"
#include "CMatrixView.h"
#include "CMod2ch167View.h"
#include "CMod2chView.h"
#include "CMod4ch245View.h"
#include "CMod4chView.h"
#include "CNamesDlg.h"
#include "CNotifyDragSpin.h"
#include "CNotifySpinButton.h"
#include "CQtClipboard.h"
#include "CResponseGraph.h"
#include "CResponseGraphWnd.h"
#include "CResponseTabView.h"
#include "CShortDelayView.h"
#include "CTotalRespMan.h"
#include "CTotalRespTabView.h"
#include "CTrimView.h"
#include "CXoverTabView.h"
#include "CommandIds.h"
#include "ElementType.h"
#include "FakeClock.h"
#include "IMemoryPrompts.h"
#include "Layout0853.h"
#include "OnlineTestSupport.h"
#include "UserMessages.h"
#include "WidgetEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using L = Layout0853;

// The user at the keyboard answers every memory question with OK.
class AnsweringOk final : public IMemoryPrompts
{
public:
    QMessageBox::StandardButton Ask(const QString&, QMessageBox::StandardButtons buttons, QMessageBox::Icon) override
    {
        return (buttons & QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes;
    }
};

void DoubleClick(QWidget* target, QPoint at)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void Press(QWidget* target, QPoint at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

template <class TSpin>
void SpinOnce(TSpin* spin, int delta)
{
    emit spin->deltaPos(delta);
    emit spin->released();
}

// What a page shows in words: every visible text, check state and enabled state of its
// controls, and every cell of its tables, in the order the page made them.
QString PageText(QWidget* page)
{
    QStringList parts;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    parts << (table->item(row, column) ? table->item(row, column)->text() : QString());
            continue;
        }
        if (!widget->isVisibleTo(page))
            continue;
        const QString state = widget->isEnabled() ? QString() : QStringLiteral("(greyed)");
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            parts << button->text() + (button->isChecked() ? QStringLiteral("[x]") : QString()) + state;
        else if (auto* label = qobject_cast<QLabel*>(widget))
            parts << label->text();
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            parts << list->currentText() + state;
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            parts << box->title();
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            parts << edit->text();
    }
    return parts.join(QLatin1Char('|'));
}

// A picture's fingerprint, for the values a page shows only by drawing them.
QString Picture(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return QStringLiteral("%1x%2:%3").arg(image.width()).arg(image.height()).arg(qHash(bytes));
}

// What a response graph draws, whatever room the bar gives it: each curve's level at a few
// frequencies.
QString Curves(CResponseGraphWnd* window)
{
    QStringList levels;
    for (CCurveSet* curve : window->GetGraph()->GetCurves()) {
        if (!curve || !curve->IsShown() || !curve->GetEngine())
            continue;
        for (double hz : {50.0, 1000.0, 12000.0})
            levels << QString::number(curve->GetEngine()->GetMagnitudeAt(hz), 'f', 3);
    }
    return levels.join(QLatin1Char(' '));
}

enum class Action { Undo, Redo, Paste, Clear, Cut, Recall, Receive };

const char* NameOf(Action action)
{
    switch (action) {
    case Action::Undo: return "Undo";
    case Action::Redo: return "Redo";
    case Action::Paste: return "Paste";
    case Action::Clear: return "Clear";
    case Action::Cut: return "Cut";
    case Action::Recall: return "Recall";
    case Action::Receive: return "Receive";
    }
    return "";
}

class EditorsFollow;
using Step = std::function<void(EditorsFollow&)>;

// One kind of editor page: the block the user clicks in the flow diagram, the page that
// shows the block, a user's edit, and the part of the page that shows values by drawing.
struct EditorKind
{
    std::string name;
    int channel = 0;
    int type = 0;
    std::function<QWidget*(EditorsFollow&)> find{};
    Step edit{};
    std::function<QString(QWidget*)> drawn{}; // empty: the page's words tell everything
    Step prepare{};                           // once the editor is open
    std::vector<Action> without{};            // actions that do not reach what the page shows
};

// The editors in the program's frame, on a unit with one card of each kind in slots 1-4 and
// outputs 1 and 2 combined into a two-way crossover.
class EditorsFollow : public EditorFrameTest
{
public:
    // A page of the block's editor; the edit happens on it.
    template <class Page>
    static std::function<QWidget*(EditorsFollow&)> Find()
    {
        return [](EditorsFollow& test) -> QWidget* { return test.FindPage<Page>(); };
    }
    template <class Page>
    static Step On(void (*act)(Page&))
    {
        return [act](EditorsFollow& test) {
            Page* page = test.FindPage<Page>();
            ASSERT_NE(page, nullptr);
            act(*page);
        };
    }
    // A part of fixed size that draws values: its picture.
    template <class Page>
    static std::function<QString(QWidget*)> Drawn(QWidget* (*part)(Page&))
    {
        return [part](QWidget* page) { return Picture(part(*dynamic_cast<Page*>(page))); };
    }
    // A response graph: its curves.
    template <class Page>
    static std::function<QString(QWidget*)> Traced(CResponseGraphWnd* (*graph)(Page&))
    {
        return [graph](QWidget* page) { return Curves(graph(*dynamic_cast<Page*>(page))); };
    }

protected:
    void SetUp() override
    {
        EditorFrameTest::SetUp();
        m_doc->SetMemoryPrompts(&m_ok);
        const int cards[9] = {1, 3, 9, 10, 0, 0, 0, 0, 0};
        const int ways[8] = {2, 0, -1, -1, -1, -1, -1, -1};
        const int slopes[8] = {1, 1, 0, 0, 0, 0, 0, 0};
        const int none[8] = {};
        m_unit->ResetManagers(-1);
        m_unit->SetSlotModules(cards);
        m_unit->InitParameterLayout();
        m_unit->ApplyXoverCombination(ways, slopes, slopes, none, none, nullptr);
        RouteInput1ToOutput5();
        // Every memory holds this layout with its default values.
        m_unit->GetDataMan().StoreAllMemories(CDeviceMan::CurrentTimeStamp());
        emit m_doc->viewsUpdated(UM_UNITRECONFIGURED, m_unit);
        // The response views open beside the editors.
        if (m_frame->GetResponseBar()->isHidden())
            Command(ID_VIEW_RESPONSE);
    }

    void TearDown() override
    {
        m_doc->SetMemoryPrompts(nullptr);
        EditorFrameTest::TearDown();
    }

    // Input 1 feeds output 5 directly (the Output Response has a path to show), and nothing
    // comes from the microphone bus.
    void RouteInput1ToOutput5()
    {
        CDataMan& store = m_unit->GetDataMan();
        for (int row = 0; row <= L::kMicBusRow; ++row)
            store.MemoryRecord(-1, L::MatrixRoute(row)).value &= ~(0xFFu << 16);
        store.MemoryRecord(-1, L::MatrixRoute(0)).value |= 1u << (16 + 4);
    }

    // Communication > Bulk Transmission to the simulated unit: the unit holds what the
    // program holds, and the program is on line.
    void GoOnLine()
    {
        PrepareLine();
        Command(ID_COMM_BULK_SEND);
        ASSERT_TRUE(m_doc->IsOnline());
        Settle();
    }

    // The simulated unit at the end of the line, with the cards of this unit.
    void PrepareLine()
    {
        m_clock.SetAutoAdvance(1);
        m_sim.SetValue(905 + 88, 0x03000000);
        m_sim.SetSlotCodes({1, 3, 9, 10, 7, 7, 7, 7, 7}); // the cards of this unit, blank slots
        m_doc->GetLink().SetPort(std::make_unique<RestartingSimPort>(m_sim, &m_clock));
        m_doc->SetSerialPortLister([] { return std::vector<std::string>{"COM1"}; });
        m_doc->SetOnlinePrompts(&m_prompts);
        m_doc->SetLinkPrompts(&m_linkPrompts);
    }

    // Changes made on the unit's front panel: the unit changes the records and the program,
    // polling, reads their blocks back.
    void ReceiveFromUnit(const std::vector<std::pair<int, DWORD>>& changes)
    {
        for (const auto& [record, value] : changes) {
            int idx[4] = {};
            m_sim.FrontPanelChange(m_sim.Table().Row(m_sim.Table().FindBlockRow(record, idx)).command, record, value);
        }
        const int shown = m_prompts.reflectingShown;
        for (int pass = 0; pass < 20000 && m_prompts.reflectingShown == shown; ++pass) {
            m_doc->OnIdle();
            QApplication::processEvents();
        }
        ASSERT_GT(m_prompts.reflectingShown, shown) << "the change never came back";
        Settle();
    }

    // The records of the edit data whose change travels to and from the unit, with their
    // values now.
    std::vector<std::pair<int, DWORD>> Changes(const std::vector<ParamRecord>& before) const
    {
        std::vector<std::pair<int, DWORD>> changes;
        const ParamRecord* now = m_unit->GetDataMan().GetMemoryImage(0);
        for (int r = 0; r < static_cast<int>(before.size()); ++r) {
            int idx[4] = {};
            const int row = m_sim.Table().FindBlockRow(r, idx);
            const DWORD changed = now[r].value ^ before[static_cast<std::size_t>(r)].value;
            if (row < 0 || changed == 0)
                continue;
            const LinkBlockEntry& block = m_sim.Table().Row(row);
            for (int b = 0; b < 4; ++b)
                if (block.Travels((r - block.first) % block.perItem, b) && ((changed >> (24 - 8 * b)) & 0xFF)) {
                    changes.emplace_back(r, now[r].value);
                    break;
                }
        }
        return changes;
    }

    std::vector<ParamRecord> EditData() const
    {
        const ParamRecord* image = m_unit->GetDataMan().GetMemoryImage(0);
        return std::vector<ParamRecord>(image, image + 905);
    }

    static std::string Shown(const EditorKind& kind, QWidget* page)
    {
        QString shown = PageText(page);
        if (kind.drawn)
            shown += QLatin1Char('|') + kind.drawn(page);
        return shown.toStdString();
    }

    AnsweringOk m_ok;
    CQtClipboard m_clipboard; // as the program's main installs it
    FakeClock m_clock{100000};
    CUnitSim m_sim;
    ScriptedOnlinePrompts m_prompts;
    ScriptedLinkPrompts m_linkPrompts;
};

QWidget* MatrixGrid(CMatrixTabView& page) { return page.Grid(); }
QWidget* CompGraph(CCGTabView2& page) { return page.Graph(); }
QWidget* GateGraph(CAutomixTabView& page) { return page.Graph(); }
QWidget* Lines(CMod4chTabView& page) { return page.LineBox(); }
QWidget* DigitalLines(CMod4ch245TabView& page) { return page.LineBox(); }
CResponseGraphWnd* XoverCurves(CResponseTabView& page) { return page.GetGraphWnd(0); }
CResponseGraphWnd* OutputCurves(CTotalRespTabView& page) { return page.GetGraphWnd(0); }

using F = CAutomixMan::Field;
using E = EditorsFollow;

const std::vector<EditorKind>& Kinds()
{
    static const std::vector<EditorKind> kinds = {
        {"InputPeq", 0, ET_INPUT_EQ, E::Find<CEQTabView>(),
         E::On<CEQTabView>([](CEQTabView& p) { p.Spin(0, true); p.SpinReleased(); })},
        {"OutputEq", 4, ET_OUTPUT_FILTER, E::Find<CEQTabView>(),
         E::On<CEQTabView>([](CEQTabView& p) { p.OnCommand(ID_EQ_TYPE_FIRST + 1); })},
        {"Fbs", 0, ET_FBS, E::Find<CFBSTabView>(), E::On<CFBSTabView>([](CFBSTabView& p) { p.GetDynamicButton()->click(); })},
        {"Crossover", 0, ET_XOVER_FIRST, E::Find<CXoverTabView>(),
         E::On<CXoverTabView>([](CXoverTabView& p) { p.Spin(0, true); p.SpinReleased(); })},
        {"DriverAlignment", 0, ET_XOVER_FIRST, E::Find<CShortDelayTabView>(),
         E::On<CShortDelayTabView>([](CShortDelayTabView& p) { p.ColumnAt(1).onOff->click(); })},
        {"CrossoverResponse", 0, ET_XOVER_FIRST, E::Find<CResponseTabView>(),
         E::On<CXoverTabView>([](CXoverTabView& p) { p.Spin(0, true); p.SpinReleased(); }),
         E::Traced<CResponseTabView>(XoverCurves)},
        {"OutputResponse", 0, ET_MATRIX, E::Find<CTotalRespTabView>(),
         E::On<CMatrixTabView>([](CMatrixTabView& p) { SpinOnce(p.Spin(), -3); }), E::Traced<CTotalRespTabView>(OutputCurves),
         E::On<CMatrixTabView>([](CMatrixTabView& p) { Press(p.Grid(), p.Grid()->GetCellRect(4, 0).center()); })},
        {"Fader", 0, ET_INPUT_FADER, E::Find<CGainTabView>(),
         E::On<CGainTabView>([](CGainTabView& p) { SpinOnce(p.GetColumn(0).spin, +1); })},
        {"GroupTrim", 0, ET_INPUT_FADER, E::Find<CFaderGrpTabView>(),
         E::On<CFaderGrpTabView>([](CFaderGrpTabView& p) { SpinOnce(p.GetColumn(0).spin, +1); }), {},
         E::On<CFaderGrpTabView>([](CFaderGrpTabView& p) { p.Manager()->ToggleGroup(1, ET_INPUT_FADER, 0); }),
         // The group trim belongs to the fader group, not to the block's values.
         {Action::Paste, Action::Clear, Action::Cut}},
        {"Trim", 0, ET_TRIM, E::Find<CTrimTabView>(), E::On<CTrimTabView>([](CTrimTabView& p) { SpinOnce(p.GetColumn(0).spin, +1); })},
        {"Matrix", 0, ET_MATRIX, E::Find<CMatrixTabView>(),
         E::On<CMatrixTabView>([](CMatrixTabView& p) { DoubleClick(p.Grid(), p.Grid()->GetCellRect(0, 0).center()); }),
         E::Drawn<CMatrixTabView>(MatrixGrid)},
        {"Compressor", 0, ET_INPUT_COMP, E::Find<CCGTabView>(),
         E::On<CCGTabView>([](CCGTabView& p) { SpinOnce(p.ColumnAt(0).spin[CDynFormView::Threshold], -1); })},
        {"CompressorChannel", 0, ET_INPUT_COMP, E::Find<CCGTabView2>(),
         E::On<CCGTabView2>([](CCGTabView2& p) { SpinOnce(p.ColumnAt(0).spin[CDynFormView::Gain], +1); }),
         E::Drawn<CCGTabView2>(CompGraph)},
        {"Leveler", 0, ET_INPUT_COMP, E::Find<CLVTabView>(),
         E::On<CLVTabView>([](CLVTabView& p) { SpinOnce(p.ColumnAt(0).spin[CDynFormView::Threshold], -1); }), {},
         E::On<CLVTabView>([](CLVTabView& p) { p.Manager()->SetMode(0, CCompMan::kModeLeveler); })},
        {"OutputCompressor", 0, ET_OUTPUT_COMP, E::Find<CCGTabView>(),
         E::On<CCGTabView>([](CCGTabView& p) { SpinOnce(p.ColumnAt(0).spin[CDynFormView::Threshold], -1); })},
        {"Automix", 0, ET_GATE, E::Find<CAutomixTabView>(),
         E::On<CAutomixTabView>([](CAutomixTabView& p) { SpinOnce(p.Spin(0, F::GateThreshold), -1); }),
         E::Drawn<CAutomixTabView>(GateGraph)},
        {"Gate", 0, ET_GATE, E::Find<CAutomixAllTabView>(),
         E::On<CAutomixAllTabView>([](CAutomixAllTabView& p) { SpinOnce(p.Spin(0, F::GateThreshold), -1); })},
        {"Ducker", 0, ET_GATE, E::Find<CAutomixDucTabView>(),
         E::On<CAutomixDucTabView>([](CAutomixDucTabView& p) { p.Button(0, F::DuckerOn)->click(); })},
        {"Nom", 0, ET_GATE, E::Find<CAutomixNOMTabView>(),
         E::On<CAutomixNOMTabView>([](CAutomixNOMTabView& p) { p.Button(0, F::NomOn)->click(); })},
        {"Delay", 4, ET_DELAY, E::Find<CDelayTabView>(), E::On<CDelayTabView>([](CDelayTabView& p) { SpinOnce(p.ColumnAt(4).spin, +1); })},
        {"Echo", 0, ET_ECHO, E::Find<CEchoTabView>(),
         E::On<CEchoTabView>([](CEchoTabView& p) { SpinOnce(p.Spin(CEchoView::Gain), +1); })},
        {"MicLineCard", 0, ET_MODULE, E::Find<CMod2chTabView>(), E::On<CMod2chTabView>([](CMod2chTabView& p) {
             p.PadList(0)->setCurrentIndex(1);
             emit p.PadList(0)->activated(1);
         })},
        {"LineSelectCard", 1, ET_MODULE, E::Find<CMod4chTabView>(),
         E::On<CMod4chTabView>([](CMod4chTabView& p) { DoubleClick(p.LineBox(), p.LineBox()->BoxRect(1).center()); }),
         E::Drawn<CMod4chTabView>(Lines)},
        {"DigitalLineSelectCard", 3, ET_MODULE, E::Find<CMod4ch245TabView>(),
         E::On<CMod4ch245TabView>([](CMod4ch245TabView& p) { DoubleClick(p.LineBox(), p.LineBox()->BoxRect(2).center()); }),
         E::Drawn<CMod4ch245TabView>(DigitalLines)},
    };
    return kinds;
}

// Every page kind, the digital input card (which only shows what the unit reports) too.
const std::vector<EditorKind>& AllPages()
{
    static const std::vector<EditorKind> pages = [] {
        std::vector<EditorKind> all = Kinds();
        all.push_back({"DigitalInputCard", 2, ET_MODULE, E::Find<CMod2ch167TabView>(), {}});
        return all;
    }();
    return pages;
}

class EditorFollowsTheDocument : public EditorsFollow, public ::testing::WithParamInterface<std::tuple<int, Action>>
{
protected:
    const EditorKind& Kind() const { return Kinds()[static_cast<std::size_t>(std::get<0>(GetParam()))]; }
    Action What() const { return std::get<1>(GetParam()); }

    void OpenEditor()
    {
        ClickBlock(Kind().channel, Kind().type);
        Settle();
    }

    // Up to the moment before the action: the edit, and what the action needs besides.
    void Arrange()
    {
        const EditorKind& kind = Kind();
        Kind().edit(*this);
        switch (What()) {
        case Action::Redo: Command(ID_EDIT_UNDO); break;
        case Action::Paste:
            Command(ID_EDIT_COPY);
            Command(ID_EDIT_UNDO);
            break;
        default: break;
        }
        (void)kind;
    }

    void Act()
    {
        switch (What()) {
        case Action::Undo: Command(ID_EDIT_UNDO); break;
        case Action::Redo: Command(ID_EDIT_REDO); break;
        case Action::Paste: Command(ID_EDIT_PASTE); break;
        case Action::Clear: Command(ID_EDIT_CLEAR); break;
        case Action::Cut: Command(ID_EDIT_CUT); break;
        case Action::Recall: m_frame->SendMessage(UM_RECALLMEMORY, 1); break;
        case Action::Receive: ReceiveFromUnit(m_received); break;
        }
        Settle();
    }

    std::vector<std::pair<int, DWORD>> m_received;
};

} // namespace

TEST_P(EditorFollowsTheDocument, TheOpenPageShowsWhatTheStoreHolds)
{
    const EditorKind& kind = Kind();
    if (std::find(kind.without.begin(), kind.without.end(), What()) != kind.without.end())
        GTEST_SKIP() << "the action leaves what this page shows";
    if (What() == Action::Receive)
        GoOnLine();
    OpenEditor();
    if (kind.prepare)
        kind.prepare(*this);
    QPointer<QWidget> page = kind.find(*this);
    ASSERT_FALSE(page.isNull()) << "the editor opened";

    if (What() == Action::Receive) {
        // The unit will send what this edit writes; the program starts from the value before.
        const std::vector<ParamRecord> before = EditData();
        kind.edit(*this);
        m_received = Changes(before);
        ASSERT_FALSE(m_received.empty()) << "the edit changed a record that travels";
        Command(ID_EDIT_UNDO);
    } else {
        Arrange();
    }
    Settle();
    ASSERT_FALSE(page.isNull());
    const std::string before = Shown(kind, page);

    Act();
    if (What() == Action::Recall)
        page = kind.find(*this); // the flow view opens the block's editor again on the recalled memory
    ASSERT_FALSE(page.isNull()) << "the page is open after the action";
    const std::string followed = Shown(kind, page);
    EXPECT_NE(followed, before) << "the action changed what the page shows";

    // What a page opened now, on managers made afresh from the store, shows.
    m_unit->ResetManagers(-1);
    Settle();
    OpenEditor();
    QWidget* fresh = kind.find(*this);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(followed, Shown(kind, fresh));
}

INSTANTIATE_TEST_SUITE_P(
    EveryEditorAndAction, EditorFollowsTheDocument,
    ::testing::Combine(::testing::Range(0, static_cast<int>(Kinds().size())),
                       ::testing::Values(Action::Undo, Action::Redo, Action::Paste, Action::Clear, Action::Cut,
                                         Action::Recall, Action::Receive)),
    [](const ::testing::TestParamInfo<std::tuple<int, Action>>& info) {
        return Kinds()[static_cast<std::size_t>(std::get<0>(info.param))].name + "_" + NameOf(std::get<1>(info.param));
    });

using EditorsFollowTheDocumentTest = EditorsFollow;

TEST_F(EditorsFollowTheDocumentTest, ARoutingSwitchedOffInTheMatrixDropsTheOutputResponsePath)
{
    ClickBlock(0, ET_MATRIX);
    auto* matrix = FindPage<CMatrixTabView>();
    auto* response = FindPage<CTotalRespTabView>();
    ASSERT_NE(matrix, nullptr);
    ASSERT_NE(response, nullptr) << "the Output Response opens beside the matrix";
    auto* total = response->GetManagerAs<CTotalRespMan>();
    ASSERT_NE(total, nullptr);
    // Input 3 routed to output 5 in the matrix and chosen as output 5's source.
    CCrosspointGrid* grid = matrix->Grid();
    const QPoint crosspoint = grid->GetCellRect(4, 2).center();
    DoubleClick(grid, crosspoint);
    response->OnSourceCommand(4, CTotalRespView::ID_SOURCE_INPUT + 2);
    ASSERT_NE(total->GetPath(4), nullptr);
    ASSERT_EQ(response->GetSourceButton(4)->text(), QStringLiteral("Input 3"));

    DoubleClick(grid, crosspoint);
    EXPECT_EQ(total->GetPath(4), nullptr) << "the path through the removed crosspoint is dropped";
    EXPECT_EQ(response->GetSourceButton(4)->text(), QStringLiteral("Off"));
}

TEST_F(EditorsFollowTheDocumentTest, TheOneChannelCompressorMovesItsResponseNodeWithItsGain)
{
    ClickBlock(2, ET_INPUT_COMP);
    auto* page = FindPage<CCGTabView2>();
    ASSERT_NE(page, nullptr);
    auto* comp = page->GetManagerAs<CCompMan>();
    ASSERT_EQ(comp->GetCurrentChannel(), 2);
    const auto b0 = [comp] { return comp->GetCurveSet(2)->GetPoint(0)->GetCoefficients().GetAt(0)->b0; };
    EXPECT_NEAR(b0(), 1.0, 1e-3);
    SpinOnce(page->ColumnAt(0).spin[CDynFormView::Gain], +1);
    ASSERT_EQ(comp->GetGain(2, -1), 1);
    EXPECT_NEAR(b0(), 1.122, 1e-3) << "the node of the channel follows the gain at once";
}





namespace {

// What takes the unit's block managers away while an editor is open.
enum class ManagersGo { FailedConnection, DeleteUnit, FileNew, FileOpen };

const char* NameOf(ManagersGo event)
{
    switch (event) {
    case ManagersGo::FailedConnection: return "FailedConnection";
    case ManagersGo::DeleteUnit: return "DeleteUnit";
    case ManagersGo::FileNew: return "FileNew";
    case ManagersGo::FileOpen: return "FileOpen";
    }
    return "";
}

// Answers the next modal question as the user would, once it is up.
void AnswerNextQuestion(QMessageBox::StandardButton button)
{
    QTimer::singleShot(0, [button] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(button)->click();
    });
}

// Each of a list of things open in the editors (pages, dialogs), with each event that takes
// their managers away.
class ManagersGoAway : public EditorsFollow, public ::testing::WithParamInterface<std::tuple<int, ManagersGo>>
{
protected:
    std::size_t Which() const { return static_cast<std::size_t>(std::get<0>(GetParam())); }
    ManagersGo Event() const { return std::get<1>(GetParam()); }

    // Before the editor opens: what the event needs.
    void PrepareForEvent()
    {
        switch (Event()) {
        case ManagersGo::FailedConnection: PrepareLine(); break;
        case ManagersGo::FileOpen:
            // A document on disk, the first of the recent files.
            ASSERT_TRUE(m_folder.isValid());
            m_file = m_folder.filePath(QStringLiteral("editors.q5t"));
            ASSERT_TRUE(m_app->SaveDocumentAs(m_file));
            m_doc->SetModifiedFlag(TRUE);
            break;
        default: break;
        }
    }

    void TakeManagersAway()
    {
        switch (Event()) {
        case ManagersGo::FailedConnection: {
            // Communication > Bulk Receiving; the unit stops answering halfway and the user
            // gives up: the document takes its backup back and drops every manager.
            bool dropped = false;
            m_linkPrompts.status.onRowState = [this, &dropped](int, int state) {
                if (state == 7 && !dropped) {
                    dropped = true;
                    m_sim.InjectFault(CUnitSim::FAULT_DROP_ANSWER, 3);
                }
            };
            Command(ID_COMM_BULK_RECEIVE);
            ASSERT_TRUE(dropped);
            ASSERT_FALSE(m_doc->IsOnline());
            break;
        }
        case ManagersGo::DeleteUnit:
            // As a failed reception deletes it.
            m_doc->DeleteUnit();
            ASSERT_FALSE(m_doc->HasUnit());
            break;
        case ManagersGo::FileNew:
            AnswerNextQuestion(QMessageBox::No);
            Command(ID_FILE_NEW);
            ASSERT_FALSE(m_doc->HasUnit());
            break;
        case ManagersGo::FileOpen:
            AnswerNextQuestion(QMessageBox::No);
            Command(ID_FILE_MRU_FILE1);
            ASSERT_EQ(m_doc->GetPathName(), QFileInfo(m_file).absoluteFilePath());
            break;
        }
    }

    QTemporaryDir m_folder;
    QString m_file;
};

// The parameters of such a test: every one of the list with every event, named after both.
template <class List>
auto EveryOneAndEveryEvent(const List& list)
{
    return ::testing::Combine(::testing::Range(0, static_cast<int>(list.size())),
                              ::testing::Values(ManagersGo::FailedConnection, ManagersGo::DeleteUnit,
                                                ManagersGo::FileNew, ManagersGo::FileOpen));
}

template <class List>
auto NamedAfterOneAndEvent(const List& list)
{
    return [&list](const ::testing::TestParamInfo<std::tuple<int, ManagersGo>>& info) {
        return list[static_cast<std::size_t>(std::get<0>(info.param))].name + "_" + NameOf(std::get<1>(info.param));
    };
}

class PageOutlivesNoManager : public ManagersGoAway
{
protected:
    const EditorKind& Page() const { return AllPages()[Which()]; }
};

} // namespace

TEST_P(PageOutlivesNoManager, APageWhoseManagerWentReadsNothingFreed)
{
    PrepareForEvent();
    ClickBlock(Page().channel, Page().type);
    Settle();
    QPointer<QWidget> page = Page().find(*this);
    ASSERT_FALSE(page.isNull());
    std::vector<QPointer<QWidget>> parts;
    for (QWidget* part : page->findChildren<QWidget*>())
        parts.emplace_back(part);

    TakeManagersAway();
    EXPECT_TRUE(page.isNull() || page->isHidden()) << "the page left its bar with its manager";
    // Whatever of the page is still there is painted and clicked before it goes.
    for (const QPointer<QWidget>& part : parts) {
        if (part.isNull())
            continue;
        part->grab();
        const QPoint middle = part->rect().center();
        Press(part, middle);
        if (!part.isNull())
            DoubleClick(part, middle);
    }
    Settle();
    EXPECT_TRUE(page.isNull()) << "the page is deleted";
}

INSTANTIATE_TEST_SUITE_P(EveryPageKind, PageOutlivesNoManager, EveryOneAndEveryEvent(AllPages()),
                         NamedAfterOneAndEvent(AllPages()));

namespace {

const EditorKind& PageNamed(const std::string& name)
{
    for (const EditorKind& page : AllPages())
        if (page.name == name)
            return page;
    throw std::invalid_argument(name);
}

// What the unit reports while on line, and where an open page shows it.
struct Reading
{
    std::string page;
    std::vector<std::pair<int, DWORD>> unitValues; // link parameter, value
    std::function<QString(QWidget*)> shown;
    QString expected;
};

template <class Page>
std::function<QString(QWidget*)> Showing(QString (*probe)(Page&))
{
    return [probe](QWidget* page) { return probe(*dynamic_cast<Page*>(page)); };
}

const std::vector<Reading>& Readings()
{
    constexpr int kSystem = 905;
    static const std::vector<Reading> readings = {
        // Card status: input 5 unlocked at 48 kHz; input 8 non-audio at 32 kHz.
        {"DigitalInputCard", {{kSystem + L::SysModuleStatus(4), 0x01030000}},
         Showing<CMod2ch167TabView>([](CMod2ch167TabView& p) { return p.StatusStatic(0)->text() + p.FsStatic(0)->text(); }),
         QStringLiteral("Unlock48k")},
        {"DigitalLineSelectCard", {{kSystem + L::SysModuleStatus(7), 0x02010000}},
         Showing<CMod4ch245TabView>([](CMod4ch245TabView& p) { return p.StatusStatic(1)->text() + p.FsStatic(1)->text(); }),
         QStringLiteral("Non Audio32k")},
        // The gate lamp of input 1.
        {"Gate", {{kSystem + 55, 0x01000000}},
         Showing<CAutomixAllTabView>([](CAutomixAllTabView& p) { return QString::number(p.LampState(0)); }), QStringLiteral("1")},
        // The suppressor's second filter, set dynamically at 400 Hz.
        {"Fbs", {{L::FbsFilter(1), std::bit_cast<DWORD>(400.0f)}, {L::FbsFilter(1) + 3, 2u << 24}},
         Showing<CFBSTabView>([](CFBSTabView& p) { return p.GetTable()->item(1, 1)->text() + p.GetTable()->item(1, 3)->text(); }),
         QStringLiteral("Dynamic 400")},
    };
    return readings;
}

class PageShowsTheUnit : public EditorsFollow, public ::testing::WithParamInterface<int>
{
protected:
    const Reading& What() const { return Readings()[static_cast<std::size_t>(GetParam())]; }
};

} // namespace

TEST_P(PageShowsTheUnit, WhileOnLine)
{
    const Reading& reading = What();
    const EditorKind& kind = PageNamed(reading.page);
    GoOnLine();
    ClickBlock(kind.channel, kind.type);
    Settle();
    QPointer<QWidget> page = kind.find(*this);
    ASSERT_FALSE(page.isNull());
    ASSERT_NE(reading.shown(page), reading.expected);
    for (const auto& [parameter, value] : reading.unitValues)
        m_sim.SetValue(parameter, value);
    // The link polls the unit on every idle pass; the page follows what it hears.
    for (int pass = 0; pass < 20000 && !page.isNull() && reading.shown(page) != reading.expected; ++pass) {
        m_doc->OnIdle();
        QApplication::processEvents();
    }
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(reading.shown(page), reading.expected);
}

INSTANTIATE_TEST_SUITE_P(EveryReading, PageShowsTheUnit, ::testing::Range(0, static_cast<int>(Readings().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return Readings()[static_cast<std::size_t>(info.param)].page;
                         });

TEST_F(EditorsFollowTheDocumentTest, NamesGivenInTheNamesDialogShowInTheOpenEditor)
{
    ClickBlock(0, ET_INPUT_FADER);
    auto* page = FindPage<CGainTabView>();
    ASSERT_NE(page, nullptr);
    QTimer::singleShot(0, [] {
        if (auto* names = qobject_cast<CNamesDlg*>(QApplication::activeModalWidget())) {
            names->InputEdit(0)->setText(QStringLiteral("Vocal"));
            names->accept();
        }
    });
    Command(ID_UNIT_NAMES);
    EXPECT_EQ(page->GetColumn(0).box->title(), QStringLiteral("Vocal"));
}

TEST_F(EditorsFollowTheDocumentTest, TheResponseViewerSwitchFollowsTheBar)
{
    ClickBlock(4, ET_OUTPUT_FILTER);
    auto* page = FindPage<CEQTabView>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->GetResponseButton()->isChecked());
    Command(ID_VIEW_RESPONSE);
    EXPECT_FALSE(page->GetResponseButton()->isChecked()) << "the bar was hidden from the View menu";
    Command(ID_VIEW_RESPONSE);
    EXPECT_TRUE(page->GetResponseButton()->isChecked());
}

namespace {

// A dialog that a page opens on its manager, as the user opens it.
struct PageDialog
{
    std::string name;
    std::string page;
    Step open;
};

const std::vector<PageDialog>& PageDialogs()
{
    static const std::vector<PageDialog> dialogs = {
        {"EqScale", "OutputEq", E::On<CEQTabView>([](CEQTabView& p) { p.OnCommand(CEQView::ID_SCALE); })},
        {"FbsScale", "Fbs", E::On<CFBSTabView>([](CFBSTabView& p) { p.GetScaleButton()->click(); })},
        {"CrossoverScale", "Crossover", E::On<CXoverTabView>([](CXoverTabView& p) { p.GetScaleButton()->click(); })},
        {"ResponseScale", "CrossoverResponse",
         E::On<CResponseTabView>([](CResponseTabView& p) { p.GetScaleButton()->click(); })},
        {"OutputResponseScale", "OutputResponse",
         E::On<CTotalRespTabView>([](CTotalRespTabView& p) { p.GetScaleButton()->click(); })},
        // What the Adjust button opens once a measurement is loaded.
        {"Calibration", "CrossoverResponse", E::On<CResponseTabView>([](CResponseTabView& p) { p.OpenCalibration(); })},
    };
    return dialogs;
}

class DialogOutlivesNoManager : public ManagersGoAway
{
protected:
    const PageDialog& Dialog() const { return PageDialogs()[Which()]; }
};

} // namespace

TEST_P(DialogOutlivesNoManager, ADialogWhoseManagerWentTouchesNothingFreedAndCloses)
{
    PrepareForEvent();
    const EditorKind& kind = PageNamed(Dialog().page);
    ClickBlock(kind.channel, kind.type);
    Settle();
    QPointer<QWidget> page = kind.find(*this);
    ASSERT_FALSE(page.isNull());
    Dialog().open(*this);
    QList<QDialog*> open = page->findChildren<QDialog*>();
    open.removeIf([](QDialog* d) { return !d->isVisible(); });
    ASSERT_EQ(open.size(), 1);
    QPointer<QDialog> dialog = open.front();

    TakeManagersAway();
    // The user, not yet aware, steps every value and cancels.
    if (!dialog.isNull()) {
        for (CNotifySpinButton* spin : dialog->findChildren<CNotifySpinButton*>()) {
            const QPoint upper(spin->width() / 2, 2);
            SendMouse(spin, QEvent::MouseButtonPress, upper);
            SendMouse(spin, QEvent::MouseButtonRelease, upper);
        }
    }
    if (!dialog.isNull())
        dialog->reject();
    Settle();
    EXPECT_TRUE(dialog.isNull()) << "the dialog went with its page";
}

INSTANTIATE_TEST_SUITE_P(EveryPageDialog, DialogOutlivesNoManager, EveryOneAndEveryEvent(PageDialogs()),
                         NamedAfterOneAndEvent(PageDialogs()));
