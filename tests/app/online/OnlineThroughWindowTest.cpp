// On-line work as a user does it from the main window: the settings dialogs, the Communication
// menu, the status window answered, against the simulated unit at the far end of a loopback
// TCP connection and of a pseudo-terminal paced at the line speed. Real time, every wait
// bounded by a condition.
#include "../link/HardTimeout.h"
#include "AccessKeys.h"
#include "AppFixture.h"
#include "CCommErrorDlg.h"
#include "CCommLink.h"
#include "CCommSettingsDlg.h"
#include "CCommStandbyDlg.h"
#include "CCommStatusDlg.h"
#include "CCrossfadeDlg.h"
#include "CDisconnectingDlg.h"
#include "CDev0853.h"
#include "CPercentBar.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
#include "CMemoryListBox.h"
#include "CMemoryNamesDlg.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CNamesDlg.h"
#include "CProtectDlg.h"
#include "CSecuritySettingsDlg.h"
#include "CVersionDlg.h"
#include "CommandIds.h"
#include "DesktopLanguage.h"
#include "OnlineTestSupport.h"
#include "UnitSimCommandLine.h"
#include "UnitSimConsole.h"
#include "UnitSimResponder.h"
#include "UnitSimulator.h"
#include "UserMessages.h"

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <set>

using namespace std::chrono_literals;

namespace {

constexpr int kWaitMs = 30000;
const QString kSettings = QStringLiteral("Settings");

// The user at the keyboard: answers the modal dialogs in the order the test expects them and
// the status window whenever it asks, from a timer that runs inside every wait loop.
class Operator
{
public:
    Operator()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Act(); });
        m_timer.start();
    }

    // The next modal dialog of class D is filled in by fill (which closes it).
    template <class D>
    void Expect(std::function<void(D&)> fill)
    {
        m_modal.push_back([fill](QWidget* widget) {
            auto* dialog = qobject_cast<D*>(widget);
            if (!dialog)
                return false;
            fill(*dialog);
            return true;
        });
    }

    // 0 takes the status window's proposal; 1 PC >> Unit, 2 Unit >> PC for the whole unit.
    int direction = 0;
    int statusWindows = 0;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Yes;
    int statusFailures = 0;
    // What the status window showed when the user closed it: the unit row's status and the bar.
    QString closingStatus;
    QString closingBar;
    std::vector<QString> messages;
    // Looks at the status window each time it waits for the user's OK.
    std::function<void(CCommStatusDlg&)> lookAtStatus;
    // Leaves "&Complete" offered for this many looks before pressing it.
    int looksBeforeComplete = 0;
    bool ExpectationsMet() const { return m_modal.empty(); }

private:
    void Act()
    {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                // The answer the test chose, else OK, as a user who means to go on.
                messages.push_back(box->text());
                QAbstractButton* answer = box->button(boxAnswer);
                if (!answer)
                    answer = box->button(QMessageBox::Ok);
                if (answer)
                    answer->click();
                else
                    box->accept();
                return;
            }
            if (!m_modal.empty() && m_modal.front()(modal))
                m_modal.pop_front();
            return;
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            for (auto* status : widget->findChildren<CCommStatusDlg*>()) {
                if (status->isVisible())
                    AnswerStatus(*status);
            }
        }
    }

    void AnswerStatus(CCommStatusDlg& status)
    {
        if (m_seen != &status) {
            m_seen = &status;
            ++statusWindows;
            m_completeLooks = 0;
        }
        QPushButton* ok = status.OkButton();
        if (!status.Tree()->isEnabled() && status.CancelButton()->isEnabled()) {
            // A message in place of the list: nothing to choose, the user reads it and gives up.
            ++statusFailures;
            if (lookAtStatus)
                lookAtStatus(status);
            for (auto* label : status.findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty())
                    messages.push_back(label->text());
            messages.push_back(status.RowText(-1, 1));
            status.CancelButton()->click();
            return;
        }
        if (!ok->isVisible() || !ok->isEnabled())
            return;
        if (lookAtStatus)
            lookAtStatus(status);
        if (ok->text() == CCommStatusDlg::tr("&Complete")) {
            closingStatus = status.RowText(-1, 1);
            closingBar = status.Bar()->isVisible() ? status.Bar()->Text() : QString();
            if (m_completeLooks++ < looksBeforeComplete)
                return;
        }
        if (direction != 0 && ok->text() == CCommStatusDlg::tr("&Update")) {
            QTreeWidget* tree = status.Tree();
            ASSERT_GT(tree->topLevelItemCount(), 0);
            tree->setCurrentItem(tree->topLevelItem(0));
            const QString text = direction == 1 ? CCommStatusDlg::tr("&PC >> Unit") : CCommStatusDlg::tr("&Unit >> PC");
            for (auto* radio : status.findChildren<QRadioButton*>())
                if (radio->text() == text)
                    radio->click();
        }
        ok->click();
    }

    QTimer m_timer;
    std::deque<std::function<bool(QWidget*)>> m_modal;
    const void* m_seen = nullptr;
    int m_completeLooks = 0;
};

// Counts the paint events of the main window and of every widget in it, and notes the count
// when the engine's standby or error window first comes up (before their own event processing
// paints what was waiting).
class MainWindowPaints : public QObject
{
public:
    explicit MainWindowPaints(QWidget* window) : m_window(window) { QCoreApplication::instance()->installEventFilter(this); }
    ~MainWindowPaints() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;
    int whenLinkWindowShown = -1;
    // From now on, until a link window shows.
    int Arm()
    {
        whenLinkWindowShown = -1;
        return count;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->window() == m_window)
                ++count;
        }
        const bool linkWindow = qobject_cast<CCommErrorDlg*>(watched) || qobject_cast<CCommStandbyDlg*>(watched);
        if (event->type() == QEvent::Show && linkWindow && whenLinkWindowShown < 0)
            whenLinkWindowShown = count;
        return false;
    }

private:
    QWidget* m_window;
};

class OnlineThroughWindow : public CleanProfileTest, public ::testing::WithParamInterface<SimLine>
{
protected:
    HardTimeout hardTimeout{240s, "on-line work through the window"};
    std::unique_ptr<UnitSimulator> sim;
    std::unique_ptr<CMiraApp> app;
    CMainFrame* frame = nullptr;
    CMiraDoc* doc = nullptr;
    std::unique_ptr<Operator> user;

    void SetUp() override
    {
        CleanProfileTest::SetUp();
        sim = StartSimulator();
        ASSERT_TRUE(sim);
        app = std::make_unique<CMiraApp>();
        app->SetSplashEnabled(false);
        app->SetMessageSink([this](const QString& text) { user->messages.push_back(text); });
        ASSERT_TRUE(app->InitInstance(StartArguments()));
        frame = app->MainFrame();
        doc = app->Document();
        // No real serial port of this machine is ever tried: the search knows none.
        doc->SetSerialPortLister([] { return std::vector<std::string>{}; });
        user = std::make_unique<Operator>();
    }

    // The command line the program is started with.
    virtual QStringList StartArguments() { return {}; }

    // The simulated unit the program talks to, started before the program; null when it
    // cannot start.
    virtual std::unique_ptr<UnitSimulator> StartSimulator()
    {
        auto started = std::make_unique<UnitSimulator>(std::make_unique<UnitSimResponder>(CUnitSim::Options{}));
        return started->Start(UnitSimulator::Options{}) ? std::move(started) : nullptr;
    }

    void TearDown() override
    {
        if (app)
            app->ExitInstance();
        user.reset();
        app.reset();
        sim.reset();
        CleanProfileTest::TearDown();
    }

    // The user picks the command from the menu or the toolbar: a disabled one does nothing.
    bool Trigger(int id)
    {
        frame->OnIdleUpdateCmdUI();
        QAction* action = frame->Menu().Action(id);
        if (!action || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    }

    void WithUnit(const std::function<void(CUnitSim&)>& f)
    {
        sim->WithResponder([&](IUnitResponder& r) { f(static_cast<UnitSimResponder&>(r).Unit()); });
    }

    DWORD OnUnit(int param, int memory = 0)
    {
        DWORD value = 0;
        WithUnit([&](CUnitSim& unit) { value = unit.Value(param, memory); });
        return value;
    }

    std::string Difference()
    {
        std::string result;
        WithUnit([&](CUnitSim& unit) {
            result = FirstDifference(doc->GetUnit()->GetDataMan(), unit, LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST));
        });
        return result;
    }

    bool UnitLetGo()
    {
        return sim->WaitForResponder(
            [](IUnitResponder& r) { return !static_cast<UnitSimResponder&>(r).Unit().IsLinked(); }, kWaitMs);
    }

    void FillUnit(DWORD seed)
    {
        WithUnit([&](CUnitSim& unit) { unit.FillWithPattern(seed, 70000 + seed * 100); });
    }

    // The line settings as the user enters them: TCP/IP in its own dialog, the pseudo-terminal
    // as a further port in "Comm Settings", chosen by hand.
    void EnterLineSettings()
    {
        if (GetParam() == SimLine::Tcp) {
            const int port = sim->TcpPort();
            user->Expect<CTcpIpSettingsDlg>([port](CTcpIpSettingsDlg& dialog) {
                dialog.TcpButton()->click();
                const char* fields[] = {"127", "0", "0", "1"};
                for (int i = 0; i < 4; ++i)
                    dialog.AddressEdit(i)->setText(QString::fromLatin1(fields[i]));
                dialog.PortEdit()->setText(QString::number(port));
                dialog.accept();
            });
            ASSERT_TRUE(Trigger(ID_COMM_TCPIP_SETTINGS));
            EXPECT_EQ(app->Profile().GetProfileInt(kSettings, QStringLiteral("Use Stream Socket"), 0), 1);
            EXPECT_EQ(app->Profile().GetProfileInt(kSettings, QStringLiteral("Socket IP Address"), 0), 0x7F000001);
        } else {
            const QString path = QString::fromStdString(sim->SerialPath());
            user->Expect<CCommSettingsDlg>([path](CCommSettingsDlg& dialog) {
                dialog.ManualButton()->click();
                dialog.ExtraPortsEdit()->setText(path);
                dialog.PortBox()->setCurrentIndex(200); // COM201, the first further port
                dialog.SpeedBox()->setCurrentIndex(0);
                dialog.accept();
            });
            ASSERT_TRUE(Trigger(ID_COMM_SETTINGS));
            EXPECT_EQ(doc->GetCommConnectMode(), 1);
            EXPECT_EQ(doc->GetCommPort(), 200);
        }
        EXPECT_TRUE(user->ExpectationsMet());
    }
};

// Started as scripts/start.sh --simulator starts it: with the simulated unit's TCP address.
class StartedWithAUnitAddress : public OnlineThroughWindow
{
protected:
    QStringList StartArguments() override
    {
        return {QStringLiteral("--connect=127.0.0.1:%1").arg(sim->TcpPort())};
    }
};

// The same, on a Japanese desktop.
class StartedWithAUnitAddressInJapanese : public StartedWithAUnitAddress
{
protected:
    void SetUp() override
    {
        m_language = std::make_unique<DesktopLanguage>(true);
        StartedWithAUnitAddress::SetUp();
    }

    void TearDown() override
    {
        StartedWithAUnitAddress::TearDown();
        m_language.reset();
    }

    std::unique_ptr<DesktopLanguage> m_language;
};

bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// What of the status window a user could not read: a text cut by its column, a column beyond
// the window, a word left in English.
QStringList StatusWindowFaults(CCommStatusDlg& status)
{
    QStringList faults;
    QTreeWidget* tree = status.Tree();
    QStyle* style = tree->style();
    const int textMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1);
    const int headerMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, tree->header());
    if (tree->horizontalScrollBar()->maximum() > 0)
        faults << QStringLiteral("the columns are wider than the window");
    for (int c = 0; c < tree->columnCount(); ++c) {
        const QString title = tree->headerItem()->text(c);
        if (tree->header()->fontMetrics().horizontalAdvance(title) + headerMargins > tree->header()->sectionSize(c))
            faults << QStringLiteral("the title \"%1\" is cut").arg(title);
    }
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* unit = tree->topLevelItem(i);
        rows.push_back(unit);
        for (int j = 0; j < unit->childCount(); ++j)
            rows.push_back(unit->child(j));
    }
    const QFontMetrics metrics(tree->font());
    for (QTreeWidgetItem* row : rows) {
        for (int c = 0; c < tree->columnCount(); ++c) {
            const QString text = row->text(c);
            // A row folded away under its unit shows nothing to cut.
            const bool shown = !row->parent() || row->parent()->isExpanded();
            const int room = tree->visualRect(tree->indexFromItem(row, c)).width();
            if (shown && metrics.horizontalAdvance(text) + textMargins > room)
                faults << QStringLiteral("\"%1\" is cut to %2 pixels").arg(text).arg(room);
            // The unit row names the unit; dates and "---------" need no words.
            const bool words = c == 1 || c == 2 || (c == 0 && row->parent());
            if (words && text != QStringLiteral("---------") && IsAscii(text))
                faults << QStringLiteral("\"%1\" is English").arg(text);
        }
    }
    // Each access key reaches one control.
    return faults + AccessKeys::WindowProblems(&status);
}

// Both started as scripts/start.sh --simulator starts them: the simulator with the options the
// script gives it, the program with the simulator's TCP address.
class StartedByTheStartScript : public StartedWithAUnitAddress
{
protected:
    std::unique_ptr<UnitSimulator> StartSimulator() override
    {
        const char* arguments[] = {"q530-unitsim", "--tcp-port", "0", "--no-serial"};
        UnitSimCommandLine commandLine;
        if (commandLine.Parse(4, arguments) != UnitSimCommandLine::RUN)
            return nullptr;
        auto started = std::make_unique<UnitSimulator>(commandLine.MakeResponder());
        return started->Start(commandLine.lines) ? std::move(started) : nullptr;
    }
};

// The first record of the memory parameters whose travelling bytes differ between two stores,
// in the edit data and every memory; empty when none does.
std::string TravellingDifference(const CDataMan& a, const CDataMan& b)
{
    const LinkBlockTable& table = LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST);
    for (int r = 0; r < table.RowCount(); ++r) {
        const LinkBlockEntry& e = table.Row(r);
        if (e.first >= CDataMan::kSystemLinkBase || e.ParamCount() <= 0)
            continue;
        for (int p = e.first; p < e.first + e.ParamCount(); ++p)
            for (int memory = 0; memory < CDataMan::kMemoryImages; ++memory) {
                const DWORD diff = a.MemoryRecord(memory, p).value ^ b.MemoryRecord(memory, p).value;
                for (int byte = 0; byte < 4; ++byte)
                    if (e.Travels((p - e.first) % e.perItem, byte) && ((diff >> (24 - 8 * byte)) & 0xFF))
                        return "memory " + std::to_string(memory) + " param " + std::to_string(p);
            }
    }
    return {};
}

float FloatOf(DWORD word)
{
    float value = 0;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

} // namespace

TEST_F(StartedWithAUnitAddressInJapanese, TheStatusWindowSpeaksJapaneseAndShowsItsTextsWhole)
{
    std::set<QString> statuses;
    QStringList faults;
    user->lookAtStatus = [&](CCommStatusDlg& status) {
        // The unit's row chosen, as the user chooses it: its direction buttons show beside Update.
        if (status.Tree()->topLevelItemCount() > 0)
            status.Tree()->setCurrentItem(status.Tree()->topLevelItem(0));
        for (const QString& fault : StatusWindowFaults(status))
            if (!faults.contains(fault))
                faults << fault;
        QTreeWidget* tree = status.Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            statuses.insert(tree->topLevelItem(i)->text(1));
            for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                statuses.insert(tree->topLevelItem(i)->child(j)->text(1));
        }
        // The unit goes by one name in every window.
        EXPECT_EQ(status.RowText(-1, 0), QString::fromUtf8("名称なし"));
    };
    // Bulk receiving at start, then Connect after the unit's setup changed behind the PC's back.
    FillUnit(5);
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
    FillUnit(9);
    user->direction = 2;
    ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_EQ(user->statusWindows, 2);

    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    for (const char* word : {"完了!", "相違"})
        EXPECT_TRUE(statuses.count(QString::fromUtf8(word))) << word;
}

// The unit's cards changed behind the PC's back: Connect stops at Error-Module and lists every
// slot with the PC's and the unit's module, in the user's language and whole.
TEST_F(StartedWithAUnitAddressInJapanese, AModuleMismatchListsEverySlotOnBothSides)
{
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
    auto* unit = dynamic_cast<CDev0853*>(doc->GetUnit());
    ASSERT_NE(unit, nullptr);
    std::array<BYTE, 9> cards{};
    for (int slot = 0; slot < 9; ++slot)
        cards[static_cast<size_t>(slot)] = static_cast<BYTE>(unit->GetSlotModule(slot));
    const BYTE pcSlot2 = cards[1];
    cards[1] = pcSlot2 == 1 ? 2 : 1; // another card in slot 2
    WithUnit([&](CUnitSim& sim) { sim.SetSlotCodes(cards); });

    QStringList faults;
    QStringList headers;
    std::vector<std::array<QString, 5>> slotRows;
    QString unitStatus;
    user->lookAtStatus = [&](CCommStatusDlg& status) {
        faults << StatusWindowFaults(status);
        QTreeWidget* tree = status.Tree();
        headers = {tree->headerItem()->text(3), tree->headerItem()->text(4)};
        unitStatus = status.RowText(-1, 1);
        slotRows.clear();
        QTreeWidgetItem* unitRow = tree->topLevelItem(0);
        for (int i = 0; i < unitRow->childCount(); ++i) {
            std::array<QString, 5> row;
            for (int c = 0; c < 5; ++c)
                row[static_cast<size_t>(c)] = unitRow->child(i)->text(c);
            slotRows.push_back(row);
        }
    };
    Trigger(ID_COMM_CONNECT);
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_EQ(user->statusFailures, 1);

    EXPECT_EQ(unitStatus, QString::fromUtf8("エラー-モジュール"));
    EXPECT_EQ(headers, QStringList({QString::fromUtf8("スロット - PC"), QString::fromUtf8("スロット - ユニット")}));
    ASSERT_EQ(slotRows.size(), 9u);
    for (int slot = 0; slot < 9; ++slot) {
        SCOPED_TRACE(slot + 1);
        const auto& row = slotRows[static_cast<size_t>(slot)];
        EXPECT_EQ(row[0], QString::fromUtf8("スロット %1").arg(slot + 1));
        EXPECT_EQ(row[1], QStringLiteral("---------"));
        EXPECT_EQ(row[2], QStringLiteral("---------"));
        const int pcCode = slot == 1 ? pcSlot2 : cards[static_cast<size_t>(slot)];
        EXPECT_EQ(row[3].toStdString(), CDev0853::GetModuleModelName(pcCode));
        EXPECT_EQ(row[4].toStdString(), CDev0853::GetModuleModelName(cards[static_cast<size_t>(slot)]));
    }
    EXPECT_NE(slotRows[1][3], slotRows[1][4]);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartedByTheStartScript, ShowsANewUnitAndTheMemoryRecalledOnLineAfterAReconnect)
{
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(doc->HasUnit());
    auto* unit = dynamic_cast<CDev0853*>(doc->GetUnit());
    ASSERT_NE(unit, nullptr);
    CDataMan& store = unit->GetDataMan();

    // What the program's Create New Unit makes of a unit, received from the simulator.
    auto fresh = std::make_unique<CDev0853>();
    fresh->InitAsNewUnit(CDeviceMan::CurrentTimeStamp());
    EXPECT_EQ(TravellingDifference(store, fresh->GetDataMan()), "");
    for (int input = 0; input < CDeviceMan::kMaxInputs; ++input)
        EXPECT_GT(FloatOf(store.MemoryRecord(0, Layout0853::Hpf(input)).value), 0.0f) << "HPF of input " << input + 1;
    bool routed = false;
    for (int row = 0; row < Layout0853::kMatrixRows; ++row)
        routed = routed || store.MemoryRecord(0, Layout0853::MatrixRoute(row)).value != 0;
    EXPECT_TRUE(routed) << "the matrix routes something";
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(CDev0853::GetModuleModelName(unit->GetSlotModule(slot)),
                  CDev0853::GetModuleModelName(fresh->GetSlotModule(slot)))
            << "slot " << slot + 1;
    EXPECT_EQ(CDev0853::GetModuleModelName(unit->GetSlot9Module()),
              CDev0853::GetModuleModelName(fresh->GetSlot9Module()));
    EXPECT_EQ(doc->GetCurrentMemory(), 1);

    // Memory 2 recalled on line, the line closed and opened again: the unit is still on it.
    ASSERT_TRUE(Trigger(ID_MEMORY_CHANGE1 + 1));
    EXPECT_EQ(doc->GetCurrentMemory(), 2);
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_TRUE(UnitLetGo());
    ASSERT_TRUE(Trigger(ID_COMM_BULK_RECEIVE));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_EQ(doc->GetCurrentMemory(), 2);
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(frame->Menu().Action(ID_MEMORY_CHANGE1 + 1)->isChecked());
    EXPECT_FALSE(frame->Menu().Action(ID_MEMORY_CHANGE1)->isChecked());
    EXPECT_EQ(Difference(), "") << "the unit's setup received";
}

TEST_F(StartedWithAUnitAddress, ComesUpOnLineAndLeavesTheSavedSettingsAlone)
{
    FillUnit(5);
    // The program goes on line once its event loop runs.
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(doc->HasUnit());
    EXPECT_EQ(Difference(), "") << "the unit's setup received";
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
    for (const char* key : {"Use Stream Socket", "Socket IP Address", "Socket Port Number"})
        EXPECT_FALSE(app->Profile().Contains(kSettings, QString::fromLatin1(key))) << key;
    // The user's own TCP/IP settings end the address given for the run: with TCP/IP off and
    // no serial port, Connect finds no unit.
    user->Expect<CTcpIpSettingsDlg>([](CTcpIpSettingsDlg& dialog) { dialog.accept(); });
    ASSERT_TRUE(Trigger(ID_COMM_TCPIP_SETTINGS));
    user->boxAnswer = QMessageBox::Cancel;
    ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
    EXPECT_FALSE(doc->IsOnline());
}

// A memory sent to the unit in Connect shows, when the update is complete, the stamp the unit
// now holds, as a memory received does; a memory the unit held without a stamp shows none until
// it is received and stamped on both sides.
TEST_F(StartedWithAUnitAddress, MemoriesUpdatedEitherWayShowTheUnitsNewDate)
{
    constexpr int kDatePc = 3;
    constexpr int kDateUnit = 4;
    FillUnit(5); // memories with stamps of their own
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
    CDataMan& store = doc->GetUnit()->GetDataMan();
    const auto stampOnUnit = [this](int memory) {
        return OnUnit(CDataMan::kSystemLinkBase + CDataMan::kSysStampFirst + memory);
    };
    const DWORD unitStamp3 = stampOnUnit(3);
    const DWORD unitStamp5 = stampOnUnit(5);
    ASSERT_GT(unitStamp5, 3600u);
    // Memory 3 newer on the PC, memory 5 newer on the unit.
    store.SystemRecord(CDataMan::kSysStampFirst + 3).value = unitStamp3 + 3600;
    store.SystemRecord(CDataMan::kSysStampFirst + 5).value = unitStamp5 - 3600;
    // Memory 7 without a stamp on the unit: received, it gets the time of reception on both sides.
    WithUnit([](CUnitSim& unit) { unit.SetValue(CDataMan::kSystemLinkBase + CDataMan::kSysStampFirst + 7, 0xFFFFFFFF); });
    QString pc3, unit3, pc5, unit5, pc7, unit7, unit7Compared;
    user->lookAtStatus = [&](CCommStatusDlg& status) {
        if (status.OkButton()->text() != CCommStatusDlg::tr("&Complete")) {
            unit7Compared = status.RowText(7, kDateUnit);
            return;
        }
        pc7 = status.RowText(7, kDatePc);
        unit7 = status.RowText(7, kDateUnit);
        pc3 = status.RowText(3, kDatePc);
        unit3 = status.RowText(3, kDateUnit);
        pc5 = status.RowText(5, kDatePc);
        unit5 = status.RowText(5, kDateUnit);
    };
    user->direction = 0; // the proposal of each row: memory 3 PC >> Unit, memory 5 Unit >> PC
    ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_EQ(stampOnUnit(3), unitStamp3 + 3600);
    const QString sent = CCommStatusDlg::StampText(unitStamp3 + 3600, false);
    EXPECT_EQ(pc3, sent);
    EXPECT_EQ(unit3, sent) << "memory 3 went to the unit";
    const QString received = CCommStatusDlg::StampText(unitStamp5, false);
    EXPECT_EQ(pc5, received);
    EXPECT_EQ(unit5, received) << "memory 5 came from the unit";
    EXPECT_EQ(unit7Compared, QStringLiteral("---------")) << "no stamp on the unit";
    const DWORD stamped = stampOnUnit(7);
    EXPECT_NE(stamped, 0xFFFFFFFFu);
    EXPECT_EQ(store.SystemRecord(CDataMan::kSysStampFirst + 7).value, stamped);
    EXPECT_EQ(pc7, CCommStatusDlg::StampText(stamped, true));
    EXPECT_EQ(unit7, pc7) << "memory 7 stamped on both sides";
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
}

// One Update that sends the names and options to the unit and takes a memory from it: when it is
// complete, every row that was transferred reads "Complete!", the names' row too, whose records
// may already have gone out with the reception's first send.
TEST_F(StartedWithAUnitAddress, EveryRowTransferredInAMixedUpdateReadsComplete)
{
    constexpr int kStatus = 1;
    constexpr int kMemory = 5;
    FillUnit(5);
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
    CDataMan& store = doc->GetUnit()->GetDataMan();
    // The names and options changed on the PC (PC >> Unit); memory 5 newer on the unit (Unit >> PC).
    const int crossfade = Layout0853::SysCrossfade(0);
    store.SystemRecord(crossfade).value ^= 0x05000000;
    const DWORD unitStamp = OnUnit(CDataMan::kSystemLinkBase + CDataMan::kSysStampFirst + kMemory);
    store.SystemRecord(CDataMan::kSysStampFirst + kMemory).value = unitStamp - 3600;

    QString namesCompared, memoryCompared, namesDone, memoryDone, unitDone;
    user->lookAtStatus = [&](CCommStatusDlg& status) {
        if (status.OkButton()->text() == CCommStatusDlg::tr("&Update")) {
            namesCompared = status.RowText(0, kStatus);
            memoryCompared = status.RowText(kMemory, kStatus);
            return;
        }
        namesDone = status.RowText(0, kStatus);
        memoryDone = status.RowText(kMemory, kStatus);
        unitDone = status.RowText(-1, kStatus);
    };
    user->direction = 0; // each row's proposal: the names PC >> Unit, memory 5 Unit >> PC
    ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    const QString different = CCommStatusDlg::StatusText(2);
    const QString complete = CCommStatusDlg::StatusText(8);
    EXPECT_EQ(namesCompared, different);
    EXPECT_EQ(memoryCompared, different);
    EXPECT_EQ(memoryDone, complete);
    EXPECT_EQ(namesDone, complete) << "the names went to the unit";
    EXPECT_EQ(unitDone, complete);
    EXPECT_EQ(OnUnit(CDataMan::kSystemLinkBase + crossfade), store.SystemRecord(crossfade).value);
    EXPECT_EQ(Difference(), "");
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
}

// A memory stored on the unit's front panel while the program is off line holds no stamp there:
// the next Connect shows it "Different" with no date on the unit's side and proposes taking it
// from the unit; received, it is stamped alike on both sides, and the panel's store is not taken
// over a second time once on line.
TEST_F(StartedWithAUnitAddress, AMemoryStoredOnTheUnitsPanelIsDifferentOnTheNextConnect)
{
    constexpr int kStatus = 1;
    constexpr int kDirection = 2;
    constexpr int kDateUnit = 4;
    FillUnit(5); // every memory its own, with a stamp of its own
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
    WithUnit([](CUnitSim& unit) { EXPECT_EQ(UnitSimConsole::Execute(unit, "store 3"), "stored Memory 3 on the unit"); });
    ASSERT_NE(Difference(), "") << "the unit's Memory 3 is not the PC's any more";

    QString status3, direction3, unitDate3;
    user->lookAtStatus = [&](CCommStatusDlg& status) {
        if (status.OkButton()->text() != CCommStatusDlg::tr("&Update"))
            return;
        status3 = status.RowText(3, kStatus);
        direction3 = status.RowText(3, kDirection);
        unitDate3 = status.RowText(3, kDateUnit);
    };
    ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_EQ(status3, CCommStatusDlg::StatusText(2)) << "Different";
    EXPECT_EQ(direction3, CCommStatusDlg::DirectionText(2)) << "Unit >> PC";
    EXPECT_EQ(unitDate3, QStringLiteral("---------")) << "no stamp on the unit";

    // Two polls of the change list later, nothing was taken over again.
    int polls = 0;
    WithUnit([&](CUnitSim& unit) { polls = unit.CountRequests(0xF0); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            int now = 0;
            WithUnit([&](CUnitSim& unit) { now = unit.CountRequests(0xF0); });
            return now >= polls + 2;
        },
        kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(Difference(), "") << "Memory 3 received, and stamped alike on both sides";
    EXPECT_NE(doc->GetUnit()->GetDataMan().SystemRecord(CDataMan::kSysStampFirst + 3).value, CDataMan::kNoStamp);
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
}

// A memory stored on the unit's front panel while the program is on line: the program follows
// (that memory current), while the unit holds the memory without a stamp. The next Connect finds
// that one memory newer on the unit and nothing else different, so its one vote is the unit's
// direction, Unit >> PC: the unit's rows stay folded under it, the unit's row is the one chosen,
// with its "All Memories" buttons, and of its rows only that memory's reads "Different". Update
// takes that memory alone. The same whether the memory stored was the current one or another.
// Disconnected before the program took the store over, the current memory numbers differ too and
// vote the other way: the unit gets no direction and its rows unfold.
TEST_F(StartedWithAUnitAddressInJapanese, AMemoryStoredOnThePanelOnLineIsAllTheNextConnectOffers)
{
    constexpr int kStatus = 1;
    constexpr int kDirection = 2;
    constexpr int kDateUnit = 4;
    constexpr int kStored = 5;
    constexpr int kItems = Layout0853::kMemories + 3; // names, the memories, edit data, current memory
    constexpr int kCurrentMemoryItem = kItems - 1;
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    const auto onPanel = [this](const std::string& command) {
        WithUnit([&](CUnitSim& unit) { UnitSimConsole::Execute(unit, command); });
    };
    const auto followed = [this](int memory) {
        return QTest::qWaitFor(
            [&] { return doc->GetCurrentMemory() == memory && doc->GetRemoteChangeState() == 0; }, kWaitMs);
    };
    const auto stamps = [this](int memory) {
        const DWORD pc = doc->GetUnit()->GetDataMan().SystemRecord(CDataMan::kSysStampFirst + memory).value;
        return std::make_pair(pc, OnUnit(CDataMan::kSystemLinkBase + CDataMan::kSysStampFirst + memory));
    };

    struct Case
    {
        const char* what;
        int currentBefore;
        bool takenOver; // the program followed the store before the Disconnect
    };
    for (const Case& c : {Case{"another memory current", 1, true}, Case{"the same memory current", kStored, true},
                          Case{"disconnected before the program followed", 1, false}}) {
        SCOPED_TRACE(c.what);
        if (doc->GetCurrentMemory() != c.currentBefore) {
            onPanel("recall " + std::to_string(c.currentBefore));
            ASSERT_TRUE(followed(c.currentBefore));
        }
        onPanel("store " + std::to_string(kStored));
        ASSERT_EQ(stamps(kStored).second, CDataMan::kNoStamp);
        if (c.takenOver)
            ASSERT_TRUE(followed(kStored)) << "on Memory " << doc->GetCurrentMemory();
        ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
        EXPECT_TRUE(UnitLetGo());
        EXPECT_EQ(doc->GetCurrentMemory(), c.takenOver ? kStored : c.currentBefore);

        QString unitStatus, unitDirection, title;
        bool folded = false;
        bool unitChosen = false;
        bool toPc = false;
        std::vector<QString> statuses, directions;
        QString storedUnitDate, storedDone;
        std::size_t opsBeforeUpdate = 0;
        user->direction = 0; // the proposal, as offered
        user->lookAtStatus = [&](CCommStatusDlg& status) {
            if (status.OkButton()->text() != CCommStatusDlg::tr("&Update")) {
                storedDone = status.RowText(kStored, kStatus);
                return;
            }
            QTreeWidget* tree = status.Tree();
            QTreeWidgetItem* unitRow = tree->topLevelItem(0);
            unitStatus = status.RowText(-1, kStatus);
            unitDirection = status.RowText(-1, kDirection);
            folded = unitRow && !unitRow->isExpanded();
            unitChosen = unitRow && tree->currentItem() == unitRow;
            for (auto* group : status.findChildren<QGroupBox*>())
                if (group->isVisible())
                    title = group->title();
            for (auto* radio : status.findChildren<QRadioButton*>())
                if (radio->text() == CCommStatusDlg::tr("&Unit >> PC"))
                    toPc = radio->isVisible() && radio->isChecked();
            statuses.clear();
            directions.clear();
            for (int item = 0; item < kItems; ++item) {
                statuses.push_back(status.RowText(item, kStatus));
                directions.push_back(status.RowText(item, kDirection));
            }
            storedUnitDate = status.RowText(kStored, kDateUnit);
            WithUnit([&](CUnitSim& unit) { opsBeforeUpdate = unit.MemoryOperations().size(); });
        };
        ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
        ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());

        EXPECT_EQ(unitStatus, CCommStatusDlg::StatusText(2)) << "Different";
        EXPECT_EQ(folded, c.takenOver);
        EXPECT_EQ(unitChosen, c.takenOver);
        if (c.takenOver) {
            EXPECT_EQ(unitDirection, CCommStatusDlg::DirectionText(2)) << "Unit >> PC";
            EXPECT_EQ(title, CCommStatusDlg::tr(" %1 - All Memories ").arg(QString::fromUtf8("名称なし")));
            EXPECT_TRUE(toPc);
        } else {
            EXPECT_EQ(unitDirection, CCommStatusDlg::DirectionText(0)) << "no direction for the whole unit";
        }
        ASSERT_EQ(statuses.size(), static_cast<std::size_t>(kItems));
        for (int item = 0; item < kItems; ++item) {
            // The memory stored comes from the unit; a current memory that differs goes to it.
            const int direction = item == kStored ? 2 : item == kCurrentMemoryItem && !c.takenOver ? 1 : 0;
            const std::string row = CCommStatusDlg::ItemText(item).toStdString();
            EXPECT_EQ(statuses[static_cast<std::size_t>(item)], CCommStatusDlg::StatusText(direction ? 2 : 1)) << row;
            EXPECT_EQ(directions[static_cast<std::size_t>(item)], CCommStatusDlg::DirectionText(direction)) << row;
        }
        EXPECT_EQ(storedUnitDate, QStringLiteral("---------")) << "no stamp on the unit";

        // Only the stored memory was selected on the unit and read.
        std::set<int> selected;
        WithUnit([&](CUnitSim& unit) {
            const auto& ops = unit.MemoryOperations();
            for (std::size_t i = opsBeforeUpdate; i < ops.size(); ++i)
                if (ops[i][0] == 0 && ops[i][1] < Layout0853::kMemories)
                    selected.insert(ops[i][1] + 1);
        });
        EXPECT_EQ(selected, std::set<int>{kStored});
        EXPECT_EQ(storedDone, CCommStatusDlg::StatusText(8)) << "Complete!";
        EXPECT_EQ(doc->GetCurrentMemory(), c.takenOver ? kStored : c.currentBefore);
        const auto [pc, unit] = stamps(kStored);
        EXPECT_NE(unit, CDataMan::kNoStamp);
        EXPECT_EQ(pc, unit) << "stamped alike on both sides";
        EXPECT_EQ(Difference(), "");
    }
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
}

// The Communication menu follows the link as soon as it changes, whoever changes it, without
// waiting for a heartbeat.
TEST_F(StartedWithAUnitAddress, CommunicationMenuFollowsTheLinkAtOnce)
{
    app->StopHeartbeat();
    auto enabled = [this](int id) {
        QCoreApplication::processEvents();
        return frame->Menu().Action(id)->isEnabled();
    };
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_TRUE(enabled(ID_COMM_DISCONNECT));
    EXPECT_FALSE(enabled(ID_COMM_CONNECT));
    // Closing the document's link (as File > New and quitting do).
    ASSERT_TRUE(doc->Disconnect(TRUE));
    EXPECT_TRUE(UnitLetGo());
    EXPECT_FALSE(enabled(ID_COMM_DISCONNECT));
    EXPECT_TRUE(enabled(ID_COMM_CONNECT));
    EXPECT_TRUE(enabled(ID_COMM_BULK_RECEIVE));
    // A document that connects by itself.
    doc->SetAutoConnection(TRUE);
    doc->AutoConnect();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_TRUE(enabled(ID_COMM_DISCONNECT));
    EXPECT_FALSE(enabled(ID_COMM_CONNECT));
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
}

namespace {

enum class RunFailure { Cancel, LineLost };

const char* NameOf(RunFailure failure) { return failure == RunFailure::Cancel ? "Cancel" : "line lost"; }

// Connection runs that fail part-way, while one row of the status window is being updated: the
// user cancels in the status window, or the line drops and the user gives up in the error window.
class FailingRunThroughWindow : public StartedWithAUnitAddress
{
protected:
    bool failed = false;
    // The main window took input while the failed run's "Now disconnecting..." was up.
    bool enabledWhileDisconnecting = false;

    // The next run fails as soon as row item (a memory, 17 the edit data) shows "Update...".
    void FailWhileUpdating(int item, RunFailure failure)
    {
        FailWhen(failure, [item](CCommStatusDlg& status) {
            return status.RowText(item, 1) == CCommStatusDlg::tr("Update...");
        });
    }

    // The next run fails as soon as its status window shows what now looks for.
    void FailWhen(RunFailure failure, std::function<bool(CCommStatusDlg&)> now)
    {
        failed = false;
        enabledWhileDisconnecting = false;
        if (failure == RunFailure::LineLost)
            user->Expect<CCommErrorDlg>([](CCommErrorDlg& dialog) { dialog.reject(); });
        QObject::disconnect(&m_watch, nullptr, nullptr, nullptr);
        QObject::connect(&m_watch, &QTimer::timeout, [this, failure, now] {
            for (auto* disconnecting : frame->findChildren<CDisconnectingDlg*>())
                enabledWhileDisconnecting = enabledWhileDisconnecting || (disconnecting->isVisible() && frame->isEnabled());
            for (auto* status : frame->findChildren<CCommStatusDlg*>()) {
                if (failed || !status->isVisible() || !now(*status))
                    continue;
                failed = true;
                if (failure == RunFailure::Cancel)
                    status->CancelButton()->click();
                else
                    sim->Drop(SimLine::Tcp);
            }
        });
        m_watch.start(5);
    }

    // The start's Bulk receiving brought the unit's setup on line; the user disconnects.
    void DisconnectAfterTheStartsReception()
    {
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());
    }

    std::string MemoryDifference(int memory)
    {
        std::string result;
        WithUnit([&](CUnitSim& unit) {
            result = FirstDifference(doc->GetUnit()->GetDataMan(), unit, LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST),
                                     true, [](int) { return true; }, memory);
        });
        return result;
    }

    std::vector<DWORD> UnitEditData()
    {
        std::vector<DWORD> values;
        WithUnit([&](CUnitSim& unit) {
            for (int p = 0; p < CDataMan::kMemoryRecords; ++p)
                values.push_back(unit.Value(p, 0));
        });
        return values;
    }

private:
    QTimer m_watch;
};

} // namespace

// Connect takes memory 3 from the unit and fails while memory 5 goes out to it. The PC keeps the
// memory it received and counts as modified; after a Cancel the unit has its own edit data and
// memory back and hears that the transfer is over.
TEST_F(FailingRunThroughWindow, ConnectFailingAfterAReceptionKeepsWhatArrived)
{
    ASSERT_NO_FATAL_FAILURE(DisconnectAfterTheStartsReception());
    CDataMan& store = doc->GetUnit()->GetDataMan();
    const QString path = TempPath(QStringLiteral("show.q5t"));
    DWORD seed = 0x40;
    for (const RunFailure failure : {RunFailure::Cancel, RunFailure::LineLost}) {
        SCOPED_TRACE(NameOf(failure));
        ++seed;
        ASSERT_TRUE(app->SaveDocumentAs(path));
        ASSERT_FALSE(doc->IsModified());
        // Memory 3 newer on the unit, memory 5 newer on the PC, each with a value of its own.
        const DWORD stamp3 = store.SystemRecord(CDataMan::kSysStampFirst + 3).value + 3600;
        WithUnit([&](CUnitSim& unit) {
            unit.SetValue(5, 0x11220000 + (seed << 8), 3);
            unit.SetValue(CDataMan::kSystemLinkBase + CDataMan::kSysStampFirst + 3, stamp3);
        });
        store.MemoryRecord(5, 5).value = 0x33440000 + (seed << 8);
        store.SystemRecord(CDataMan::kSysStampFirst + 5).value += 3600;
        const DWORD pcMemory5 = store.MemoryRecord(5, 5).value;
        ASSERT_NE(MemoryDifference(3), "");
        const std::vector<DWORD> unitEditData = UnitEditData();
        int unitMemory = 0;
        WithUnit([&](CUnitSim& unit) { unitMemory = unit.CurrentMemory(); });

        FailWhileUpdating(5, failure);
        user->direction = 0; // each row's proposal: memory 3 Unit >> PC, memory 5 PC >> Unit
        ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
        EXPECT_TRUE(failed);
        EXPECT_TRUE(user->ExpectationsMet());
        EXPECT_FALSE(doc->IsOnline());
        EXPECT_EQ(MemoryDifference(3), "") << "memory 3 as received";
        EXPECT_EQ(store.SystemRecord(CDataMan::kSysStampFirst + 3).value, stamp3);
        EXPECT_EQ(store.MemoryRecord(5, 5).value, pcMemory5) << "memory 5 as the PC held it";
        const ParamRecord& transfer = store.SystemRecord(CDataMan::kSysTransferMemory);
        EXPECT_EQ(store.GetTransferMemory(), 0) << "edits go to the edit data again";
        EXPECT_EQ(transfer.attr, 0);
        EXPECT_EQ(transfer.word1 & 1U, 0u) << "without the memory-transfer flag";
        EXPECT_TRUE(doc->IsModified());
        EXPECT_FALSE(enabledWhileDisconnecting);
        EXPECT_TRUE(frame->isEnabled());
        if (failure == RunFailure::Cancel) {
            EXPECT_TRUE(UnitLetGo());
            EXPECT_TRUE(UnitEditData() == unitEditData) << "the unit's own edit data back";
            int memoryNow = 0;
            WithUnit([&](CUnitSim& unit) { memoryNow = unit.CurrentMemory(); });
            EXPECT_EQ(memoryNow, unitMemory);
            EXPECT_EQ(OnUnit(CDataMan::kSystemLinkBase + Layout0853::kSysTransferActive), 0u) << "transfer over";
        }
    }
}

// Bulk receiving into an empty document fails while the unit's edit data goes back to it: the
// document keeps the unit made for it, with everything the unit held, and counts as modified.
TEST_F(FailingRunThroughWindow, BulkReceivingIntoAnEmptyDocumentFailingAtTheEndKeepsWhatArrived)
{
    CUnitSim before;
    auto fill = [&](DWORD seed) {
        FillUnit(seed);
        WithUnit([&](CUnitSim& unit) { before = unit; });
    };
    auto expectKept = [&] {
        EXPECT_TRUE(failed);
        EXPECT_TRUE(user->ExpectationsMet());
        EXPECT_FALSE(doc->IsOnline());
        ASSERT_TRUE(doc->HasUnit());
        // Receiving recalled each memory into the unit's edit data: held as it was before.
        EXPECT_EQ(FirstDifference(doc->GetUnit()->GetDataMan(), before, LinkBlockTable::Get(LinkBlockTable::VARIANT_NEWEST)),
                  "");
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(frame->isEnabled());
    };
    // The start's own Bulk receiving, the line lost.
    fill(5);
    FailWhileUpdating(17, RunFailure::LineLost);
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE(NameOf(RunFailure::LineLost));
        expectKept();
    }
    // From the menu into a new document, cancelled: the unit has its own edit data back.
    user->boxAnswer = QMessageBox::No;
    ASSERT_TRUE(Trigger(ID_FILE_NEW));
    ASSERT_FALSE(doc->HasUnit());
    fill(6);
    FailWhileUpdating(17, RunFailure::Cancel);
    ASSERT_TRUE(Trigger(ID_COMM_BULK_RECEIVE));
    {
        SCOPED_TRACE(NameOf(RunFailure::Cancel));
        expectKept();
        EXPECT_TRUE(UnitLetGo());
        EXPECT_EQ(Difference(), "");
    }
}

// The line drops while the status window offers "&Complete" after the unit's memory settings
// came in: the document goes off line holding them, and the memory bar shows them.
TEST_F(FailingRunThroughWindow, LineLostAsTheRunCompletesShowsWhatArrived)
{
    ASSERT_NO_FATAL_FAILURE(DisconnectAfterTheStartsReception());
    auto* memoryBar = qobject_cast<CMemoryListBox*>(frame->MemoryList());
    ASSERT_NE(memoryBar, nullptr);
    const int unitsCrossfade = doc->GetCrossfadeTime(2);
    doc->SetCrossfadeTime(2, unitsCrossfade + 15);
    frame->SendMessage(UM_MEMORYCHANGED);
    ASSERT_EQ(memoryBar->Crossfade(2), unitsCrossfade + 15);

    user->direction = 2; // the unit's memory settings to the PC
    user->looksBeforeComplete = 1000000;
    FailWhen(RunFailure::LineLost, [](CCommStatusDlg& status) {
        return status.OkButton()->isVisible() && status.OkButton()->text() == CCommStatusDlg::tr("&Complete");
    });
    ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
    EXPECT_TRUE(failed);
    EXPECT_TRUE(user->ExpectationsMet());
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_EQ(doc->GetCrossfadeTime(2), unitsCrossfade);
    EXPECT_EQ(memoryBar->Crossfade(2), unitsCrossfade);
}

namespace {

// On line from the start, the user gives one command after another. After each, the user edits
// (the trim of In 6) and stores into the current memory from the Memory menu.
class EditsAfterEachOnlineCommand : public FailingRunThroughWindow
{
protected:
    static constexpr int kRecord = 27;

    bool OnLineAgain()
    {
        return QTest::qWaitFor([this] { return doc->IsOnline() && doc->GetPollingFlag(); }, kWaitMs);
    }

    int Polls()
    {
        int polls = 0;
        WithUnit([&](CUnitSim& unit) { polls = unit.CountRequests(0xF0); });
        return polls;
    }

    // An edit as every editor's setter makes it: the store's writer marks the record, and the
    // flush sends what is marked.
    void Edit(DWORD value)
    {
        CDataMan& store = doc->GetUnit()->GetDataMan();
        store.SetParam(kRecord, value, PRF_SEND, FALSE);
        store.FlushPending();
    }

    // The unit's value of the record once the unit has been polled again after the edit.
    DWORD OnTheUnitAfterTheNextPoll()
    {
        const int polls = Polls();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Polls() > polls; }, kWaitMs)) << "no poll";
        return OnUnit(kRecord);
    }

    // Communication > Disconnect: the unit is let go.
    void DisconnectFromTheMenu()
    {
        ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
        ASSERT_FALSE(doc->IsOnline());
        EXPECT_TRUE(UnitLetGo());
    }

    void ConnectFromTheMenu(int command)
    {
        ASSERT_TRUE(Trigger(command));
        ASSERT_TRUE(OnLineAgain()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    }

    // A bulk reception of a unit whose setup changed, ended while Memory 3 comes in (the
    // transfer memory at 3, with the memory-transfer flag), then Connect sending the PC's setup.
    void FailedReceptionThenConnect(RunFailure failure, DWORD seed)
    {
        ASSERT_NO_FATAL_FAILURE(DisconnectFromTheMenu());
        FillUnit(seed);
        FailWhileUpdating(3, failure);
        ASSERT_TRUE(Trigger(ID_COMM_BULK_RECEIVE));
        EXPECT_TRUE(failed);
        EXPECT_TRUE(user->ExpectationsMet());
        ASSERT_FALSE(doc->IsOnline());
        if (failure == RunFailure::Cancel) {
            EXPECT_TRUE(UnitLetGo()); // a dropped line has no goodbye
        }
        user->direction = 1;
        ASSERT_NO_FATAL_FAILURE(ConnectFromTheMenu(ID_COMM_CONNECT));
        user->direction = 0;
    }

    // The first line edit of a dialog takes text, and the dialog is closed with OK.
    template <class D>
    void AnswerWithText(const QString& text)
    {
        user->Expect<D>([text](D& dialog) {
            const auto edits = dialog.template findChildren<QLineEdit*>();
            if (!edits.isEmpty())
                edits.front()->setText(text);
            dialog.accept();
        });
    }
};

} // namespace

// Whatever the user did on line before, an edit after it reaches the unit by the next poll, and
// a store after it stores on the unit what the PC shows.
TEST_F(EditsAfterEachOnlineCommand, AnEditReachesTheUnitWithinAPollAndAStoreStoresWhatThePcShows)
{
    QCoreApplication::processEvents();
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    struct Command
    {
        const char* name;
        std::function<void()> give;
    };
    const std::vector<Command> commands = {
        {"Comm Setting, OK with nothing changed",
         [&] {
             user->Expect<CCommSettingsDlg>([](CCommSettingsDlg& dialog) { dialog.accept(); });
             ASSERT_TRUE(Trigger(ID_COMM_SETTINGS));
         }},
        {"Comm Setting, a new time-out",
         [&] {
             user->Expect<CCommSettingsDlg>([](CCommSettingsDlg& dialog) {
                 dialog.TimeoutEdit()->setText(QStringLiteral("2"));
                 dialog.accept();
             });
             ASSERT_TRUE(Trigger(ID_COMM_SETTINGS));
         }},
        {"Store into another memory", [&] { ASSERT_TRUE(Trigger(ID_MEMORY_STORE1 + 5)); }},
        {"Recall", [&] { ASSERT_TRUE(Trigger(ID_MEMORY_CHANGE1 + 2)); }},
        {"Power-on memory", [&] { ASSERT_TRUE(Trigger(ID_MEMORY_POWERON1 + 4)); }},
        {"Unit names",
         [&] {
             AnswerWithText<CNamesDlg>(QStringLiteral("Stage left"));
             ASSERT_TRUE(Trigger(ID_UNIT_NAMES));
         }},
        {"Memory names",
         [&] {
             AnswerWithText<CMemoryNamesDlg>(QStringLiteral("Matinee"));
             ASSERT_TRUE(Trigger(ID_MEMORY_NAMES));
         }},
        {"Crossfade times",
         [&] {
             AnswerWithText<CCrossfadeDlg>(QStringLiteral("2.5"));
             ASSERT_TRUE(Trigger(ID_MEMORY_CROSSFADE));
         }},
        {"Protect settings",
         [&] {
             user->Expect<CProtectDlg>([](CProtectDlg& dialog) {
                 const auto boxes = dialog.findChildren<QCheckBox*>();
                 if (!boxes.isEmpty())
                     boxes.front()->click();
                 dialog.accept();
             });
             ASSERT_TRUE(Trigger(ID_UNIT_PROTECT));
         }},
        {"Security settings",
         [&] {
             user->Expect<CSecuritySettingsDlg>([](CSecuritySettingsDlg& dialog) { dialog.accept(); });
             ASSERT_TRUE(Trigger(ID_SECURITY_SETTINGS));
         }},
        {"Firmware version",
         [&] {
             user->Expect<CVersionDlg>([](CVersionDlg& dialog) { dialog.accept(); });
             ASSERT_TRUE(Trigger(ID_UNIT_VERSION));
         }},
        {"Monitoring of unit 1", [&] { frame->OnCommand(ID_UNIT_MONITOR1); }},
        {"Feedback suppressor status read (its AUTO run's question)", [&] { doc->ReadFbsStatus(); }},
        {"A change on the unit's panel read back",
         [&] {
             WithUnit([](CUnitSim& unit) { UnitSimConsole::Execute(unit, "set 27 0x0ABCDE00"); });
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] { return doc->GetUnit()->GetDataMan().MemoryRecord(0, 27).value >> 8 == 0x0ABCDEu; }, kWaitMs));
         }},
        {"A recall on the unit's panel read back",
         [&] {
             WithUnit([](CUnitSim& unit) { UnitSimConsole::Execute(unit, "recall 4"); });
             ASSERT_TRUE(QTest::qWaitFor([&] { return doc->GetCurrentMemory() == 4; }, kWaitMs));
         }},
        {"Disconnect, then Connect",
         [&] {
             ASSERT_NO_FATAL_FAILURE(DisconnectFromTheMenu());
             ASSERT_NO_FATAL_FAILURE(ConnectFromTheMenu(ID_COMM_CONNECT));
         }},
        {"Bulk transmission",
         [&] {
             ASSERT_NO_FATAL_FAILURE(DisconnectFromTheMenu());
             ASSERT_NO_FATAL_FAILURE(ConnectFromTheMenu(ID_COMM_BULK_SEND));
         }},
        {"Bulk receiving",
         [&] {
             ASSERT_NO_FATAL_FAILURE(DisconnectFromTheMenu());
             ASSERT_NO_FATAL_FAILURE(ConnectFromTheMenu(ID_COMM_BULK_RECEIVE));
         }},
        {"The line lost on line, Retry",
         [&] {
             user->Expect<CCommErrorDlg>([](CCommErrorDlg& dialog) { dialog.RetryButton()->click(); });
             sim->Drop(SimLine::Tcp);
             ASSERT_TRUE(QTest::qWaitFor([&] { return user->ExpectationsMet(); }, kWaitMs)) << "no error window";
             ASSERT_TRUE(OnLineAgain());
         }},
        {"Bulk receiving cancelled half-way, then Connect",
         [&] { ASSERT_NO_FATAL_FAILURE(FailedReceptionThenConnect(RunFailure::Cancel, 21)); }},
        {"Bulk receiving losing the line half-way, then Connect",
         [&] { ASSERT_NO_FATAL_FAILURE(FailedReceptionThenConnect(RunFailure::LineLost, 22)); }},
    };
    DWORD trim = 0x00100000; // another value after each command
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        command.give();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(doc->IsOnline());
        trim += 0x100;
        Edit(trim);
        const DWORD edited = doc->GetUnit()->GetDataMan().MemoryRecord(0, kRecord).value;
        ASSERT_EQ(edited, trim);
        EXPECT_EQ(OnTheUnitAfterTheNextPoll() >> 8, edited >> 8) << "the edit on the unit";
        const int memory = doc->GetCurrentMemory();
        ASSERT_TRUE(Trigger(ID_MEMORY_STORE1 + memory - 1));
        EXPECT_EQ(OnUnit(kRecord, memory) >> 8, edited >> 8) << "the edit stored on the unit";
        EXPECT_EQ(MemoryDifference(memory), "") << "the unit's memory is the PC's";
        EXPECT_EQ(Difference(), "");
    }
}

TEST_P(OnlineThroughWindow, ReceiveConnectEditAndDisconnectFromTheMenu)
{
    EnterLineSettings();
    EXPECT_FALSE(frame->Menu().Action(ID_COMM_CONNECT)->isEnabled()) << "nothing to connect without a unit";

    // Bulk receiving makes the document's unit from the unit's setup.
    FillUnit(7);
    ASSERT_TRUE(Trigger(ID_COMM_BULK_RECEIVE));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    ASSERT_TRUE(doc->HasUnit());
    EXPECT_EQ(Difference(), "");
    EXPECT_EQ(user->closingStatus.toStdString(), "Complete!");
    EXPECT_EQ(user->closingBar.toStdString(), "100%");
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_FALSE(frame->Menu().Action(ID_COMM_CONNECT)->isEnabled());
    EXPECT_FALSE(frame->Menu().Action(ID_COMM_BULK_RECEIVE)->isEnabled());
    EXPECT_TRUE(frame->Menu().Action(ID_COMM_DISCONNECT)->isEnabled());
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_TRUE(UnitLetGo());

    // The unit's setup changes behind the PC's back; Connect, with the user sending the PC's
    // setup in the status window: both sides hold the same records afterwards.
    FillUnit(9);
    user->direction = 1;
    ASSERT_TRUE(Trigger(ID_COMM_CONNECT));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_EQ(user->statusWindows, 2);
    EXPECT_EQ(user->statusFailures, 0);
    EXPECT_EQ(Difference(), "");
    EXPECT_EQ(user->closingStatus.toStdString(), "Complete!");
    EXPECT_EQ(user->closingBar.toStdString(), "100%");

    // On line, an edit goes out at once, and so do the communication settings.
    CDataMan& store = doc->GetUnit()->GetDataMan();
    store.SetParam(27, 0x00C0FE00, PRF_SEND, FALSE);
    ASSERT_TRUE(store.FlushPending());
    EXPECT_EQ(OnUnit(27) >> 8, 0x00C0FEu);
    user->Expect<CCommSettingsDlg>([](CCommSettingsDlg& dialog) {
        dialog.TimeoutEdit()->setText(QStringLiteral("3"));
        dialog.accept();
    });
    ASSERT_TRUE(Trigger(ID_COMM_SETTINGS));
    EXPECT_EQ(OnUnit(905 + 259), 3u);
    EXPECT_EQ(doc->GetCommTimeout(TRUE), 3);
    EXPECT_EQ(doc->GetLink().GetAnswerTimeout(), 3000);

    // Disconnecting asks what becomes of the edit: the user keeps it in the current memory,
    // on both sides.
    user->messages.clear();
    user->boxAnswer = QMessageBox::Yes;
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    ASSERT_FALSE(user->messages.empty());
    EXPECT_TRUE(user->messages.front().startsWith(QStringLiteral("Data has been edited.")));
    EXPECT_FALSE(doc->IsOnline());
    EXPECT_TRUE(UnitLetGo());

    // A document that asks for it connects as soon as it is opened.
    ASSERT_TRUE(Trigger(ID_COMM_AUTO_CONNECTION));
    EXPECT_TRUE(doc->GetAutoConnection());
    const QString path = TempPath(QStringLiteral("auto.q5t"));
    ASSERT_TRUE(app->SaveDocumentAs(path));
    ASSERT_TRUE(Trigger(ID_FILE_NEW));
    EXPECT_FALSE(doc->HasUnit());
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_EQ(Difference(), "");
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());

    // Bulk transmission puts the whole setup of the PC onto the unit, whatever it held.
    FillUnit(11);
    ASSERT_TRUE(Trigger(ID_COMM_BULK_SEND));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    EXPECT_EQ(Difference(), "");
    ASSERT_TRUE(Trigger(ID_COMM_DISCONNECT));
    EXPECT_TRUE(UnitLetGo());

    // File > New: no unit, no automatic connection, the default link settings.
    ASSERT_TRUE(Trigger(ID_FILE_NEW));
    EXPECT_FALSE(doc->GetAutoConnection());
    EXPECT_EQ(doc->GetCommTimeout(TRUE), 1);
    EXPECT_TRUE(user->ExpectationsMet());
}

// The unit falls silent while the engine waits for its answer, once in an edit on line (no
// window of the link's own is up) and once in Bulk transmission (the status window is up):
// the main window, all of it invalidated as the unit falls silent, goes on painting until the
// error window asks, and while it asks.
TEST_P(OnlineThroughWindow, MainWindowPaintsWhileTheLinkWaitsForASilentUnit)
{
    EnterLineSettings();
    FillUnit(13);
    ASSERT_TRUE(Trigger(ID_COMM_BULK_RECEIVE));
    ASSERT_TRUE(doc->IsOnline()) << (user->messages.empty() ? "" : user->messages.back().toStdString());
    MainWindowPaints paints(frame);
    int silentSince = -1;
    int whileWaiting = -1;
    int whileAsking = -1;
    auto silence = [&] {
        silentSince = paints.Arm();
        frame->update();
        WithUnit([](CUnitSim& unit) { unit.InjectFault(CUnitSim::FAULT_SILENCE); });
    };
    // The user looks at the error window a while before answering Cancel.
    auto answerCancel = [&] {
        user->Expect<CCommErrorDlg>([&](CCommErrorDlg& dialog) {
            whileWaiting = paints.whenLinkWindowShown - silentSince;
            const int asked = paints.count;
            frame->update();
            QTimer::singleShot(150, &dialog, [&dialog, &whileAsking, &paints, asked] {
                whileAsking = paints.count - asked;
                dialog.reject();
            });
        });
    };

    // An edit sent on line.
    answerCancel();
    silence();
    CDataMan& store = doc->GetUnit()->GetDataMan();
    store.SetParam(27, 0x00BEEF00, PRF_SEND, FALSE);
    EXPECT_FALSE(store.FlushPending());
    EXPECT_TRUE(user->ExpectationsMet());
    EXPECT_GE(whileWaiting, 2) << "edit on line";
    EXPECT_GE(whileAsking, 1) << "edit on line";
    ASSERT_FALSE(doc->IsOnline());
    // The user switches the unit off and on again.
    WithUnit([](CUnitSim& unit) {
        unit.InjectFault(CUnitSim::FAULT_NONE);
        unit.Restart();
    });

    // Bulk transmission to a unit whose setup differs in every record, the unit falling silent
    // once the transfer runs.
    FillUnit(17);
    whileWaiting = whileAsking = -1;
    answerCancel();
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (auto* status : frame->findChildren<CCommStatusDlg*>()) {
            if (silentSince < 0 && status->isVisible() && status->Bar()->isVisible())
                silence();
        }
    });
    silentSince = -1;
    watch.start();
    EXPECT_TRUE(Trigger(ID_COMM_BULK_SEND));
    watch.stop();

    EXPECT_TRUE(user->ExpectationsMet());
    EXPECT_GE(silentSince, 0);
    EXPECT_GE(whileWaiting, 2) << "bulk transmission";
    EXPECT_GE(whileAsking, 1) << "bulk transmission";
    EXPECT_FALSE(doc->IsOnline());
}

INSTANTIATE_TEST_SUITE_P(Lines, OnlineThroughWindow, ::testing::Values(SimLine::Tcp, SimLine::Serial),
                         [](const ::testing::TestParamInfo<SimLine>& info) {
                             return std::string(info.param == SimLine::Serial ? "Serial" : "Tcp");
                         });
