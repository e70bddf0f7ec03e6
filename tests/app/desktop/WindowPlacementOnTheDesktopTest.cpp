// The program's questions and dialogs where a user meets them: on a desktop with a window
// manager, on a machine whose every core is busy, the first opening of a fresh run of the program
// included. Each window stands centred over the main window, framed by the window manager (its
// title bar on the screen), at its full size, with its whole title.
//
// A fresh run is this test program started again as a child (FreshRun.OpensItsWindows) on an X
// desktop of its own: the program on line with the paced simulated unit, its main window
// maximised as the program shows it, and the user's hand on the X server's keyboard and pointer.
// The parent keeps every core busy, runs the children side by side and counts what they saw.
#include "DesktopLineFixture.h"
#include "CGainView.h"
#include "CMainMenu.h"
#include "CWholeTitleFilter.h"
#include "ElementType.h"
#include "QtTestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// What a child is asked to do, through its environment.
constexpr char kFreshRun[] = "Q5_FRESH_RUN";                  // the set of windows to open
constexpr char kFreshRunLanguage[] = "Q5_FRESH_RUN_LANGUAGE"; // "ja" or "en"
constexpr char kFreshRunFirst[] = "Q5_FRESH_RUN_FIRST";       // which of the set opens first

// The user's hand: a queue of steps, each tried every few milliseconds until it is done, driven
// from the event loop whichever loop runs it (the program's, or a modal window's).
class UserHand : public QObject
{
public:
    using Step = std::function<bool()>;

    UserHand()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Advance(); });
        m_timer.start();
    }

    void Then(Step step) { m_steps.push_back(std::move(step)); }
    bool Idle() const { return m_steps.empty(); }
    void Clear() { m_steps.clear(); }

private:
    void Advance()
    {
        if (m_busy || m_steps.empty())
            return;
        m_busy = true;
        if (m_steps.front()())
            m_steps.pop_front();
        m_busy = false;
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    bool m_busy = false;
};

// A window of the program up on the screen: visible, exposed, and of the class named.
QWidget* ShownWindow(const char* className)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits(className) && window->isVisible() && window->windowHandle() &&
            window->windowHandle()->isExposed())
            return window;
    return nullptr;
}

// The menus that lead to an action from the menu bar: the bar's title, each submenu's item, and
// the action itself; empty when no menu of the bar holds it.
bool FindInMenu(const QList<QAction*>& actions, QAction* wanted, std::vector<QAction*>& path)
{
    for (QAction* action : actions) {
        path.push_back(action);
        if (action == wanted || (action->menu() && FindInMenu(action->menu()->actions(), wanted, path)))
            return true;
        path.pop_back();
    }
    return false;
}

std::vector<QAction*> MenuPath(QMenuBar* bar, QAction* action)
{
    std::vector<QAction*> path;
    FindInMenu(bar->actions(), action, path);
    return path;
}

// The letter after "&" in a menu text, as an X key symbol.
unsigned long AccessKey(const QString& text)
{
    const int amp = text.indexOf(QLatin1Char('&'));
    if (amp < 0 || amp + 1 >= text.size())
        return 0;
    const QChar letter = text.at(amp + 1).toLower();
    if (letter >= QLatin1Char('a') && letter <= QLatin1Char('z'))
        return XK_a + static_cast<unsigned long>(letter.unicode() - u'a');
    if (letter >= QLatin1Char('0') && letter <= QLatin1Char('9'))
        return XK_0 + static_cast<unsigned long>(letter.unicode() - u'0');
    return 0;
}

// How a window was opened, and which.
struct Opening
{
    std::string name;        // "RecallQuestion/MemoryMenu"
    const char* windowClass; // the window that comes up
};

class FreshRun : public DesktopLineTest
{
protected:
    // A run opens a dozen windows on a busy machine.
    FreshRun() : DesktopLineTest(std::chrono::seconds(300)) {}

    void SetUp() override
    {
        if (!std::getenv(kFreshRun))
            GTEST_SKIP() << "run as a child of WindowPlacementOnTheDesktop";
        // The configuration sheet is opened and closed here through the server, as a user does.
        qApp->setProperty(kAnswersSheetsItself, true);
        m_clock.start();
        DesktopLineTest::SetUp();
        std::printf("set up in %lld ms\n", static_cast<long long>(m_clock.elapsed()));
    }

    bool Japanese() const override
    {
        const char* language = std::getenv(kFreshRunLanguage);
        return language && std::string(language) == "ja";
    }

    // As the program shows it: maximised (the desktop fixture then makes it active).
    void ShowMainWindow() override
    {
        ASSERT_TRUE(m_frame->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame));
    }

    // The whole path of menus to the command, by the pointer: a click on the menu bar's title,
    // the pointer moved onto each submenu's item and clicked, then onto the command, clicked.
    void ByMouse(int command)
    {
        const std::vector<QAction*> path = MenuPath(m_frame->menuBar(), m_frame->Menu().Action(command));
        QWidget* holder = m_frame->menuBar();
        for (QAction* action : path) {
            m_hand.Then([holder, action] {
                auto* menu = qobject_cast<QMenu*>(holder);
                if (menu && (!menu->isVisible() || !menu->windowHandle() || !menu->windowHandle()->isExposed()))
                    return false;
                const QRect place = menu ? menu->actionGeometry(action) : static_cast<QMenuBar*>(holder)->actionGeometry(action);
                Desktop().MoveTo(holder->mapToGlobal(place.center()));
                Desktop().Button(1, true);
                Desktop().Button(1, false);
                return true;
            });
            if (action->menu())
                holder = action->menu();
        }
    }

    // The same path by the keyboard: Alt with the menu bar's letter, then each menu's letter.
    void ByKeys(int command)
    {
        const std::vector<QAction*> path = MenuPath(m_frame->menuBar(), m_frame->Menu().Action(command));
        QMenu* waitFor = nullptr;
        bool first = true;
        for (QAction* action : path) {
            const unsigned long key = AccessKey(action->text());
            ASSERT_NE(key, 0u) << action->text().toStdString();
            m_hand.Then([waitFor, key, first] {
                if (waitFor && (!waitFor->isVisible() || !waitFor->windowHandle()->isExposed()))
                    return false;
                if (first)
                    Desktop().Key(XK_Alt_L, true);
                Type(key);
                if (first)
                    Desktop().Key(XK_Alt_L, false);
                return true;
            });
            waitFor = action->menu();
            first = false;
        }
    }

    void ClickOn(const std::function<QWidget*()>& find)
    {
        m_hand.Then([find] {
            QWidget* target = find();
            if (!target || !target->isVisible() || !target->isEnabled())
                return false;
            Click(target);
            return true;
        });
    }

    // The print area sheet that comes first, taken as it stands with Return.
    void TakeThePrintArea()
    {
        m_hand.Then([] {
            QWidget* sheet = ShownWindow("CPrintSheet");
            if (!sheet || QApplication::activeWindow() != sheet || Desktop().KeyboardWindow() != sheet->winId())
                return false;
            Type(XK_Return);
            return true;
        });
    }

    static void Type(unsigned long keySym)
    {
        Desktop().Key(keySym, true);
        Desktop().Key(keySym, false);
    }

    // Waits for the window, lets it settle, judges where it stands and closes it with Escape.
    // Returns what was wrong, empty when nothing was.
    std::string Judge(const Opening& opening)
    {
        QPointer<QWidget> window;
        XDesktop::Placement last;
        int steady = 0;
        std::string verdict = "never came up";
        QElapsedTimer since;
        since.start();
        QElapsedTimer look;
        bool judged = false;
        bool noticed = false;
        m_hand.Then([&] {
            window = ShownWindow(opening.windowClass);
            if (!window)
                return since.elapsed() > 20000;
            since.start();
            return true;
        });
        m_hand.Then([&] {
            if (!window)
                return true;
            // Framed by the window manager, then unchanged over ten looks 50 ms apart: what the
            // user sees once the window manager and the program are done with the window.
            if (look.isValid() && look.elapsed() < 50)
                return false;
            look.start();
            const XDesktop::Placement now = Desktop().PlacementOf(window->winId());
            const bool framed = now.viewable && now.reparented && now.hasFrameExtents;
            steady = framed && now.client == last.client && now.frameExtents == last.frameExtents ? steady + 1 : 0;
            last = now;
            if (steady < 10 && since.elapsed() < 15000)
                return false;
            if (m_lateNotice && !noticed) {
                // The window hears, late, of the size it was made with at the screen's corner,
                // as a busy program hears the window system; once the program has taken that in,
                // it hears where the window really stands.
                Desktop().SendConfigureNotice(window->winId(), QRect(0, 0, 100, 30));
                const QRect real = now.client;
                RunUntil([&window, real] { return !window || window->geometry() != real; }, 2000);
                if (window)
                    Desktop().SendConfigureNotice(window->winId(), real);
                noticed = true;
                steady = 0;
                since.start();
                return false;
            }
            verdict = Verdict(*window, now);
            judged = true;
            Type(XK_Escape);
            since.start();
            return true;
        });
        m_hand.Then([&] {
            if (window && window->isVisible() && since.elapsed() < 5000)
                return false;
            if (window && window->isVisible())
                QMetaObject::invokeMethod(window, "reject");
            return true;
        });
        RunUntil([this] { return m_hand.Idle(); }, 60000);
        m_hand.Clear();
        // Whatever is still up (a menu left open by a route that went wrong, a question the
        // window asked on its way out) goes too, so that the next opening starts clean.
        RunUntil(
            [] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
                else if (QWidget* modal = QApplication::activeModalWidget())
                    QMetaObject::invokeMethod(modal, "reject");
                return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
            },
            10000);
        if (!judged && window)
            verdict = "did not settle";
        return verdict;
    }

    std::string Verdict(QWidget& window, const XDesktop::Placement& placed)
    {
        std::string wrong;
        auto note = [&wrong](const std::string& what) { wrong += (wrong.empty() ? "" : "; ") + what; };
        if (!placed.reparented || !placed.hasFrameExtents || placed.frameExtents.top() <= 0)
            note("not framed by the window manager");
        const QRect frame = placed.Frame();
        const QRect screen(QPoint(0, 0), Desktop().ScreenSize());
        if (!screen.contains(frame))
            note("frame " + Text(frame) + " off the screen");
        const XDesktop::Placement main = Desktop().PlacementOf(m_frame->winId());
        const QPoint off = placed.client.center() - main.client.center();
        if (std::abs(off.x()) > 16 || std::abs(off.y()) > 48)
            note("not centred over the main window " + Text(main.client));
        if (placed.client.size() != window.size())
            note("on the screen " + Text(placed.client.size()) + ", the program thinks " + Text(window.size()));
        const QSize least = window.minimumSizeHint();
        if (least.isValid() && (placed.client.width() < least.width() || placed.client.height() < least.height()))
            note("smaller than its layout's " + Text(least));
        if (placed.client.width() < CWholeTitleFilter::TitleWidth(&window))
            note("narrower than its title's " + std::to_string(CWholeTitleFilter::TitleWidth(&window)));
        return wrong.empty() ? std::string() : wrong + " (at " + Text(placed.client) + ")";
    }

    static std::string Text(const QRect& r)
    {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + Text(r.size());
    }
    static std::string Text(const QSize& s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

    // The edit data edited, as every editor's setter edits it.
    void EditSomething()
    {
        CDataMan& store = m_doc->GetUnit()->GetDataMan();
        const int record = 27;
        store.SetParam(record, store.MemoryRecord(0, record).value + 1, PRF_SEND, FALSE);
        store.FlushPending();
        Settle();
    }

    // Opens each window in turn, the one named by kFreshRunFirst first, and reports each.
    void OpenEach(std::vector<std::pair<Opening, std::function<void()>>> openings)
    {
        const char* first = std::getenv(kFreshRunFirst);
        const std::size_t start = first ? static_cast<std::size_t>(std::atoi(first)) % openings.size() : 0;
        std::rotate(openings.begin(), openings.begin() + static_cast<std::ptrdiff_t>(start), openings.end());
        for (std::size_t i = 0; i < openings.size(); ++i) {
            const auto& [opening, route] = openings[i];
            // The user starts once the main window has the keyboard again, as the program and the
            // server both see it.
            RunUntil([this] { return QApplication::activeWindow() == m_frame && Desktop().KeyboardWindow() == m_frame->winId(); },
                     10000);
            std::printf("at %lld ms: %s\n", static_cast<long long>(m_clock.elapsed()), opening.name.c_str());
            route();
            const std::string wrong = Judge(opening);
            // One line each, read by the parent.
            std::printf("OPENING %s %s %s%s%s\n", wrong.empty() ? "placed" : "misplaced", opening.name.c_str(),
                        i == 0 ? "first" : "later", wrong.empty() ? "" : ": ", wrong.c_str());
            std::fflush(stdout);
            EXPECT_EQ(wrong, "") << opening.name;
        }
    }

    QWidget* MemoryBarButton() const
    {
        return m_frame->MemoryBar() ? m_frame->MemoryBar()->findChild<QPushButton*>(QStringLiteral("MemoryChange")) : nullptr;
    }

    UserHand m_hand;
    QElapsedTimer m_clock;
    // Each window, once settled, is told late of an early size and place (SendConfigureNotice).
    bool m_lateNotice = false;
};

TEST_F(FreshRun, OpensItsWindows)
{
    const std::string set = std::getenv(kFreshRun);
    const char* question = "QMessageBox";
    if (set == "question") {
        EditSomething();
        ASSERT_TRUE(m_doc->IsBufferEdited());
        OpenEach({
            {{"RecallQuestion/MemoryMenu", question}, [this] { ByMouse(ID_MEMORY_CHANGE1); }},
            {{"RecallQuestion/MemoryBar", question}, [this] { ClickOn([this] { return MemoryBarButton(); }); }},
            {{"RecallQuestion/Keys", question}, [this] { ByKeys(ID_MEMORY_CHANGE1); }},
            {{"CommSetting/Menu", "CCommSettingsDlg"}, [this] { ByMouse(ID_COMM_SETTINGS); }},
        });
        return;
    }
    if (set == "latenotice") {
        EditSomething();
        m_lateNotice = true;
        OpenEach({
            {{"CommSetting/Menu", "CCommSettingsDlg"}, [this] { ByMouse(ID_COMM_SETTINGS); }},
            {{"RecallQuestion/MemoryMenu", question}, [this] { ByMouse(ID_MEMORY_CHANGE1); }},
            {{"PrintArea/Keys", "CPrintSheet"}, [this] { ByKeys(ID_FILE_PRINT); }},
        });
        return;
    }
    if (set == "offline") {
        // The windows the program opens off line only.
        Command(ID_COMM_DISCONNECT);
        ASSERT_TRUE(RunUntil([this] { return !m_doc->IsOnline() && !QApplication::activeModalWidget(); }, 20000));
        OpenEach({
            {{"UnitConfiguration/Menu", "CConfigSheet"}, [this] { ByMouse(ID_UNIT_CHANGE_CONFIGURATION); }},
            {{"XoverCombination/Menu", "CConfigSheet"}, [this] { ByMouse(ID_XOVER_COMBINATION); }},
            {{"PrintPreview/Menu", "CMiraPtrView"},
             [this] {
                 ByMouse(ID_FILE_PRINT_PREVIEW);
                 TakeThePrintArea();
             }},
            {{"PrintToPdf/Menu", "QFileDialog"},
             [this] {
                 ByMouse(ID_FILE_PRINT_PDF);
                 TakeThePrintArea();
             }},
            {{"PrintSetup/Menu", "QPageSetupDialog"}, [this] { ByMouse(ID_FILE_PRINT_SETUP); }},
            {{"Print/Keys", "QPrintDialog"},
             [this] {
                 ByKeys(ID_FILE_PRINT);
                 TakeThePrintArea();
             }},
        });
        return;
    }
    ASSERT_EQ(set, "others");
    EditSomething();
    ASSERT_TRUE(m_unit->OpenElementEditor(0, ET_INPUT_FADER, 0));
    Settle();
    OpenEach({
        {{"StoreQuestion/MemoryMenu", question}, [this] { ByMouse(ID_MEMORY_STORE1 + 1); }},
        {{"PrintArea/Keys", "CPrintSheet"}, [this] { ByKeys(ID_FILE_PRINT); }},
        {{"PageSettings/Menu", "CPageSettingsDlg"}, [this] { ByMouse(ID_PAGE_SETTINGS); }},
        {{"FaderValue/Click", "CValueDlg"},
         [this] {
             ClickOn([this]() -> QWidget* {
                 QTabWidget* tabs = m_frame->GetContentsBar()->GetContainer();
                 auto* view = dynamic_cast<CGainView*>(tabs->currentWidget());
                 return view ? view->GetColumn(0).value : nullptr;
             });
         }},
        {{"UnitNames/Menu", "CNamesDlg"}, [this] { ByMouse(ID_UNIT_NAMES); }},
        {{"Protect/Menu", "CProtectDlg"}, [this] { ByMouse(ID_UNIT_PROTECT); }},
        {{"Version/Keys", "CVersionDlg"}, [this] { ByKeys(ID_UNIT_VERSION); }},
        {{"MemoryNames/Keys", "CMemoryNamesDlg"}, [this] { ByKeys(ID_MEMORY_NAMES); }},
        {{"Crossfade/Menu", "CCrossfadeDlg"}, [this] { ByMouse(ID_MEMORY_CROSSFADE); }},
        {{"Security/Menu", "CSecuritySettingsDlg"}, [this] { ByMouse(ID_SECURITY_SETTINGS); }},
        {{"TcpIp/Menu", "CTcpIpSettingsDlg"}, [this] { ByMouse(ID_COMM_TCPIP_SETTINGS); }},
        {{"About/Keys", "CAboutDlg"}, [this] { ByKeys(ID_APP_ABOUT); }},
    });
}

// --- the parent: fresh runs side by side on a busy machine ---------------------------------

struct RunSet
{
    const char* name;
    const char* windows; // kFreshRun's value
    int runs;
    int openingsPerRun;
};

struct Desk
{
    bool japanese;
    QSize screen;
};

struct PlacementCase
{
    RunSet set;
    Desk desk;
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.set.name << (c.desk.japanese ? " Japanese " : " English ") << c.desk.screen.width();
}

class WindowPlacementOnTheDesktop : public testing::TestWithParam<PlacementCase>
{
};

// How many fresh runs go at once: each has its X server, window manager and program.
int RunsAtOnce()
{
    return std::max(1, QThread::idealThreadCount() / 2);
}

TEST_P(WindowPlacementOnTheDesktop, EveryOpeningOfFreshRunsStandsCentredFramedAndWhole)
{
    PlacementCase c = GetParam();
    // More runs than CI makes, to measure a rate: Q5_FRESH_RUNS=N.
    if (const char* runs = std::getenv("Q5_FRESH_RUNS"))
        c.set.runs = std::max(1, std::atoi(runs));
    const CpuLoad load;
    struct Child
    {
        std::unique_ptr<QProcess> process;
        int run;
    };
    std::vector<Child> running;
    std::map<std::string, std::pair<int, int>> byOpening; // misplaced, of
    int misplaced = 0;
    int openings = 0;
    int firstMisplaced = 0;
    std::vector<std::string> reports;
    int next = 0;
    auto start = [&](int run) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kFreshRun), QString::fromLatin1(c.set.windows));
        environment.insert(QString::fromLatin1(kFreshRunLanguage), c.desk.japanese ? QStringLiteral("ja") : QStringLiteral("en"));
        environment.insert(QString::fromLatin1(kFreshRunFirst), QString::number(run));
        environment.insert(QStringLiteral("Q5_DESKTOP_SCREEN"),
                           QStringLiteral("%1x%2").arg(c.desk.screen.width()).arg(c.desk.screen.height()));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=FreshRun.OpensItsWindows"), QStringLiteral("--gtest_brief=1")});
        running.push_back({std::move(process), run});
    };
    int failedRuns = 0;
    while (next < c.set.runs || !running.empty()) {
        while (next < c.set.runs && static_cast<int>(running.size()) < RunsAtOnce())
            start(next++);
        Child& child = running.front();
        if (!child.process->waitForFinished(300000))
            child.process->kill();
        child.process->waitForFinished(10000);
        const QString output = QString::fromLocal8Bit(child.process->readAllStandardOutput());
        int seen = 0;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            static const QRegularExpression report(QStringLiteral("^OPENING (\\S+) (\\S+) (\\S+)(.*)$"));
            const QRegularExpressionMatch m = report.match(line);
            if (!m.hasMatch())
                continue;
            ++seen;
            ++openings;
            const bool wrong = m.captured(1) == QStringLiteral("misplaced");
            auto& tally = byOpening[m.captured(2).toStdString()];
            ++tally.second;
            if (wrong) {
                ++misplaced;
                ++tally.first;
                if (m.captured(3) == QStringLiteral("first"))
                    ++firstMisplaced;
                reports.push_back("run " + std::to_string(child.run) + ": " + m.captured(2).toStdString() +
                                  m.captured(4).toStdString());
            }
        }
        if (child.process->exitStatus() != QProcess::NormalExit || seen != c.set.openingsPerRun) {
            ++failedRuns;
            reports.push_back("run " + std::to_string(child.run) + " ended after " + std::to_string(seen) +
                              " openings:\n" + output.right(3000).toStdString() +
                              QString::fromLocal8Bit(child.process->readAllStandardError()).right(3000).toStdString());
        }
        running.erase(running.begin());
    }
    std::string summary = std::to_string(misplaced) + " of " + std::to_string(openings) + " openings out of place in " +
                          std::to_string(c.set.runs) + " fresh runs (the first opening of a run: " +
                          std::to_string(firstMisplaced) + " of " + std::to_string(c.set.runs) + ")";
    for (const auto& [name, tally] : byOpening)
        summary += "\n  " + name + ": " + std::to_string(tally.first) + " of " + std::to_string(tally.second);
    std::printf("%s\n", summary.c_str());
    for (const std::string& report : reports)
        std::printf("  %s\n", report.c_str());
    EXPECT_EQ(misplaced, 0) << summary;
    EXPECT_EQ(failedRuns, 0);
}

// The recall question and Comm Setting in many fresh runs; every other window in a few.
constexpr RunSet kQuestion{"RecallQuestionAndCommSetting", "question", 10, 4};
constexpr RunSet kOthers{"EveryOtherWindow", "others", 3, 12};
constexpr RunSet kOffLine{"EveryOffLineWindow", "offline", 3, 6};
constexpr RunSet kLateNotice{"LateNoticeOfAnEarlySize", "latenotice", 2, 3};
const Desk kJapaneseDesk{true, QSize(1920, 1080)};
const Desk kEnglishLaptop{false, QSize(1366, 768)};

INSTANTIATE_TEST_SUITE_P(, WindowPlacementOnTheDesktop,
                         testing::Values(PlacementCase{kQuestion, kJapaneseDesk}, PlacementCase{kQuestion, kEnglishLaptop},
                                         PlacementCase{kOthers, kJapaneseDesk}, PlacementCase{kOthers, kEnglishLaptop},
                                         PlacementCase{kOffLine, kJapaneseDesk}, PlacementCase{kOffLine, kEnglishLaptop},
                                         PlacementCase{kLateNotice, kJapaneseDesk}, PlacementCase{kLateNotice, kEnglishLaptop}),
                         [](const testing::TestParamInfo<PlacementCase>& info) {
                             return std::string(info.param.set.name) + (info.param.desk.japanese ? "Japanese" : "English") +
                                    std::to_string(info.param.desk.screen.width());
                         });

} // namespace
