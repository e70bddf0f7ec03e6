/*
 * Qt and GoogleTest tests of the updater's dialogs, run offscreen with settings redirected to a
 * temporary folder. Most tests use DialogBench: a CUnitPeer behind a CFakeLine on a FakeClock,
 * with an engine and dialog built on them, so one click on Update runs a whole transfer.
 * Zero-delay timers queued before the click run while the update is in progress, which lets tests
 * inspect or press the dialog mid-update. Further tests cover default ports and speeds, tab order,
 * the Comm Settings dialog, the percent bar, status texts, text fitting in two languages, port
 * enumeration and translations.
 */
#include "CCommSetDlg.h"
#include "CPercentBar.h"
#include "CQflashDlg.h"
#include "CQflashTabOrder.h"
#include "CUploadEngine.h"
#include "DesktopLanguage.h"
#include "QflashIds.h"
#include "QflashText.h"
#include "SerialPorts.h"
#include "TextFit.h"
#include "UpdaterTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

// Three settings profiles: the updater's own, the shared defaults, and the control program's. All
// three are cleared before each test and each case.
QSettings OwnProfile() { return QSettings(QStringLiteral("Marivo Corporation"), QStringLiteral("Qflash")); }
QSettings SharedDefaults() { return QSettings(QStringLiteral("Marivo Corporation"), QStringLiteral("Sylvane 2000")); }
QSettings ControlProgramProfile() { return QSettings(QStringLiteral("Marivo Corporation"), QStringLiteral("Q530 Control Software")); }

class QflashDialog : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // An environment that already names a platform is respected.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance()) {
            // QApplication keeps references to argc and argv, so they are static; it is created
            // only once per process.
            static int argc = 1;
            static char name[] = "updater_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        // Settings go to a folder of the test's own, never to the user's.
        static QTemporaryDir settingsDir;
        // Both native and INI user-scope settings are redirected, so no format reaches the real
        // profile.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    }

    void SetUp() override
    {
        OwnProfile().clear();
        SharedDefaults().clear();
        ControlProgramProfile().clear();
    }
};

// The dialog with an engine on an in-memory line to a test unit.
struct DialogBench
{
    // Members are built in declaration order: line needs peer and clock, engine needs line and
    // images, and dlg needs engine. The 5123-byte image fills 40 blocks and 3 bytes of a 41st.
    DialogBench()
        : line(peer, clock)
        , engine(line, images)
        , dlg(engine)
    {
        StoreImage(images, MakeTestImage(40 * 128 + 3));
        dlg.SetPort(QStringLiteral("ttyTEST0"), 0);
        dlg.show();
    }

    FakeClock clock{1000};
    CUnitPeer peer;
    CFakeLine line;
    CMemoryImages images;
    CUploadEngine engine;
    CQflashDlg dlg;
};

} // namespace

TEST_F(QflashDialog, StartsOffscreenReadyToUpdate)
{
    // With nothing stored, the dialog falls back to ttyS0 and speed index 0, and hides the
    // progress bar and step line until an update runs.
    FakeClock clock;
    CMemoryImages images;
    CUnitPeer peer;
    CFakeLine line(peer, clock);
    CUploadEngine engine(line, images);
    CQflashDlg dlg(engine);
    dlg.show();
    ASSERT_TRUE(dlg.isVisible());

    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Q-530 Firmware Update"));
    EXPECT_EQ(dlg.GetPortName(), "ttyS0");
    EXPECT_EQ(dlg.GetSpeedIndex(), 0);
    EXPECT_EQ(dlg.StatusLine()->text(), QStringLiteral("Push the \"Update\" button,then updating starts."));
    EXPECT_EQ(dlg.FirmwareVersion()->text(), QStringLiteral("Ver. 3.00"));
    EXPECT_EQ(dlg.UpdateButton()->text(), QStringLiteral("&Update"));
    EXPECT_TRUE(dlg.IsFirmwareEnabled());
    EXPECT_FALSE(dlg.IsLoaderEnabled());
    EXPECT_FALSE(dlg.ProgressBar()->isVisible());
    EXPECT_FALSE(dlg.StepLine()->isVisible());
    EXPECT_FALSE(dlg.grab().toImage().isNull());
}

TEST_F(QflashDialog, DefaultPortAndSpeedFollowTheSettingsInOrder)
{
    struct Case
    {
        const char* name;
        QVariant sharedPort, sharedSpeed, ownPort;
        std::string port;
        int speed;
    };
    const QString overlong(256, QLatin1Char('p'));
    // Expected rules: the own port beats the shared one. The speed comes only from the shared
    // defaults and only together with a shared port. Indexes -1 and 9 fall back to 0. An empty own
    // port is ignored, but an empty shared port is taken. A 256-character name drops both values.
    const Case cases[] = {
        {"nothing stored", {}, {}, {}, "ttyS0", 0},
        {"shared port and speed", "ttyUSB0", 2, {}, "ttyUSB0", 2},
        {"no search succeeded yet", "ttyUSB0", -1, {}, "ttyUSB0", 0},
        {"speed outside the table", "ttyUSB0", 9, {}, "ttyUSB0", 0},
        {"a speed without a port is not read", {}, 3, {}, "ttyS0", 0},
        {"own port wins, speed still shared", "ttyUSB0", 1, "ttyACM0", "ttyACM0", 1},
        {"own port alone", {}, {}, "ttyACM0", "ttyACM0", 0},
        {"empty own port is ignored", "ttyUSB1", 3, "", "ttyUSB1", 3},
        {"a port name is taken as it stands", "Socket", 2, {}, "Socket", 2},
        {"an empty one too", "", 2, {}, "", 2},
        {"a name too long for the key is not read", overlong, 2, {}, "ttyS0", 0},
    };
    for (const Case& c : cases) {
        OwnProfile().clear();
        SharedDefaults().clear();
        ControlProgramProfile().clear();
        {
            // The control program's own profile is not where the defaults come from.
            QSettings control = ControlProgramProfile();
            // Values written to the control program's profile must never appear in the results.
            control.setValue("Settings/StdCommPort", "ttyUSB7");
            control.setValue("Settings/StdCommSpeed", 3);
            QSettings shared = SharedDefaults();
            if (c.sharedPort.isValid())
                shared.setValue("Settings/StdCommPort", c.sharedPort);
            if (c.sharedSpeed.isValid())
                shared.setValue("Settings/StdCommSpeed", c.sharedSpeed);
            QSettings own = OwnProfile();
            if (c.ownPort.isValid())
                own.setValue("Settings/CommPort", c.ownPort);
        }
        DialogBench bench;
        // A fresh dialog reads the settings just written; the bench's dialog only had its port set
        // in code.
        CQflashDlg dlg(bench.engine);
        EXPECT_EQ(dlg.GetPortName(), c.port) << c.name;
        EXPECT_EQ(dlg.GetSpeedIndex(), c.speed) << c.name;
    }
}

TEST_F(QflashDialog, UpdateRunsInsideTheClickAndReturnsToIdle)
{
    DialogBench bench;
    bool busyLook = false;
    bool waitCursor = false;
    // The zero-delay timer runs during the click's update, so it sees the busy state: Abort text,
    // disabled Exit and Comm Settings, and the wait cursor.
    QTimer::singleShot(0, &bench.dlg, [&] {
        busyLook = bench.dlg.UpdateButton()->text() == QStringLiteral("&Abort") && !bench.dlg.ExitButton()->isEnabled()
                   && !bench.dlg.CommSettingsButton()->isEnabled() && bench.dlg.IsRunning();
        waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    bench.dlg.UpdateButton()->click();

    EXPECT_TRUE(busyLook);
    EXPECT_TRUE(waitCursor) << "the wait cursor shows while the update runs";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(bench.dlg.StatusLine()->text(), QStringLiteral("Complete!"));
    EXPECT_EQ(bench.dlg.StepLine()->text(), QStringLiteral("complete"));
    EXPECT_EQ(bench.dlg.UpdateButton()->text(), QStringLiteral("&Update"));
    EXPECT_TRUE(bench.dlg.UpdateButton()->isEnabled());
    EXPECT_TRUE(bench.dlg.ExitButton()->isEnabled());
    EXPECT_TRUE(bench.dlg.CommSettingsButton()->isEnabled());
    EXPECT_FALSE(bench.dlg.ProgressBar()->isVisible());
    // The bar ends at the image's byte count, 5123, not at the 5248 bytes of whole blocks.
    EXPECT_EQ(bench.dlg.ProgressBar()->GetPos(), 40u * 128 + 3);
    EXPECT_FALSE(bench.dlg.IsRunning());
    // The port is stored only after a successful update; the abort test checks it stays unstored.
    EXPECT_EQ(OwnProfile().value("Settings/CommPort").toString(), QStringLiteral("ttyTEST0"));
}

// The window opens with the keyboard on Update, the first button, which Enter then presses; Tab
// walks the buttons in their order and takes the default along; after an update the keyboard
// is back on Update.
TEST_F(QflashDialog, TheKeyboardStartsOnUpdateAndComesBackToItAfterAnUpdate)
{
    DialogBench bench;
    // Activating the window and processing events is needed before the focus can be checked.
    bench.dlg.activateWindow();
    QApplication::processEvents();
    QPushButton* update = bench.dlg.UpdateButton();
    EXPECT_EQ(QApplication::focusWidget(), update);
    EXPECT_TRUE(update->isDefault());

    // The default button follows the focus from Exit, to Comm Settings, and back to Update.
    QPushButton* const order[] = {bench.dlg.ExitButton(), bench.dlg.CommSettingsButton(), update};
    for (QPushButton* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << qPrintable(next->text());
        EXPECT_TRUE(next->isDefault()) << qPrintable(next->text());
    }

    // With the focus moved to Exit, the update is clicked to check that it brings the keyboard
    // back to Update.
    QTest::keyClick(update, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), bench.dlg.ExitButton());
    update->click();
    EXPECT_EQ(bench.dlg.StatusLine()->text(), QStringLiteral("Complete!"));
    EXPECT_EQ(QApplication::focusWidget(), update);
    EXPECT_TRUE(update->isDefault());
}

// Tab walks each dialog's stops in the order of its template, from the dialog itself round to
// its first stop again.
TEST_F(QflashDialog, TabWalksEachDialogInItsTemplatesOrder)
{
    DialogBench bench;
    CCommSetDlg settings({QStringLiteral("ttyS0"), QStringLiteral("ttyUSB0")});
    struct Row
    {
        const char* name;
        QWidget* dialog;
        std::vector<int> stops;
    };
    const Row rows[] = {
        {"Q-530 Firmware Update", &bench.dlg, {1000, 2, 1003}},
        {"Comm Settings", &settings, {1004, 1005, 1, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.dialog->show();
        QApplication::setActiveWindow(row.dialog);
        row.dialog->setFocus();
        std::vector<int> ids;
        QWidget* first = nullptr;
        // Up to stops.size() + 1 Tab presses are made. The extra press detects the return to the
        // first stop, and a missing or repeated stop ends the walk.
        for (std::size_t i = 0; i <= row.stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == first)
                break;
            if (!first)
                first = now;
            ids.push_back(CQflashTabOrder::IdOf(now));
        }
        EXPECT_EQ(ids, row.stops);
    }
}

TEST_F(QflashDialog, AbortStopsTheUpdateAndTheWindowStaysMeanwhile)
{
    DialogBench bench;
    bool stayedOpen = false, abortDisabled = false;
    // While the update runs, close and reject are ignored. The second click presses Abort, after
    // which the button stays disabled until the engine has stopped.
    QTimer::singleShot(0, &bench.dlg, [&] {
        bench.dlg.close();
        bench.dlg.reject();
        stayedOpen = bench.dlg.isVisible();
        bench.dlg.UpdateButton()->click();
        abortDisabled = !bench.dlg.UpdateButton()->isEnabled();
    });
    bench.dlg.UpdateButton()->click();

    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(abortDisabled);
    EXPECT_EQ(bench.dlg.StatusLine()->text(), QStringLiteral("Update has been aborted."));
    EXPECT_TRUE(bench.dlg.UpdateButton()->isEnabled());
    EXPECT_EQ(bench.dlg.UpdateButton()->text(), QStringLiteral("&Update"));
    EXPECT_FALSE(OwnProfile().contains("Settings/CommPort"));
    EXPECT_FALSE(bench.line.IsOpen());
    // Idle again: the window closes as usual.
    bench.dlg.close();
    EXPECT_FALSE(bench.dlg.isVisible());
}

TEST_F(QflashDialog, OnceAbortIsPressedTheWindowMayCloseAndTheEngineStillStops)
{
    DialogBench bench;
    bool closedWhileStopping = false;
    // Once Abort is pressed, close is honoured at once and the dialog ends Rejected, while the
    // engine still finishes stopping.
    QTimer::singleShot(0, &bench.dlg, [&] {
        bench.dlg.UpdateButton()->click(); // Abort
        bench.dlg.close();
        closedWhileStopping = !bench.dlg.isVisible();
    });
    bench.dlg.UpdateButton()->click();

    EXPECT_TRUE(closedWhileStopping);
    EXPECT_EQ(bench.dlg.result(), QDialog::Rejected);
    EXPECT_EQ(bench.dlg.StatusLine()->text(), QStringLiteral("Update has been aborted."));
    EXPECT_FALSE(bench.line.IsOpen());
}

TEST_F(QflashDialog, FailureShowsItsStatusInTheDialog)
{
    DialogBench bench;
    // Block 2 is NAKed ten times, so the update ends with Bad Reply and the updater's cancel
    // sequence on the line.
    bench.peer = CUnitPeer([] { PeerOptions o; o.nakBlock[2] = 10; return o; }());
    bench.dlg.UpdateButton()->click();
    EXPECT_EQ(bench.dlg.StatusLine()->text(), QStringLiteral("Bad Reply"));
    EXPECT_TRUE(bench.peer.LineEndsWithCancel());
    EXPECT_FALSE(bench.dlg.ProgressBar()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QflashDialog, CommSettingsSelectsByPrefixAndKeepsAnUnknownPort)
{
    const QStringList ports = {"ttyS0", "ttyUSB0", "ttyUSB1", "/tmp/qflash-pty"};
    struct Case { QString current; int selected; QString afterOk; };
    // Expected matching: a case-insensitive prefix selects the first fitting port. An unknown name
    // selects nothing and OK keeps it. An empty name selects entry 0.
    const Case cases[] = {
        {"ttyUSB1", 2, "ttyUSB1"},
        {"ttyusb", 1, "ttyUSB0"},   // case-insensitive prefix: the first that fits
        {"/tmp/qflash", 3, "/tmp/qflash-pty"},
        {"ttyQ7", -1, "ttyQ7"},     // not in the list: nothing selected, OK keeps it
        {"", 0, "ttyS0"},          // every entry begins with an empty name
    };
    for (const Case& c : cases) {
        CCommSetDlg settings(ports);
        // The fields are set before OnInitDialog, which reads them to fill the lists.
        settings.m_portName = c.current;
        settings.m_speedIndex = 1;
        settings.OnInitDialog();
        EXPECT_EQ(settings.PortList()->currentIndex(), c.selected) << c.current.toStdString();
        EXPECT_EQ(settings.SpeedList()->count(), 4);
        EXPECT_EQ(settings.SpeedList()->currentText(), QStringLiteral("38400"));
        settings.accept();
        EXPECT_EQ(settings.m_portName, c.afterOk) << c.current.toStdString();
        EXPECT_EQ(settings.m_speedIndex, 1);
    }
}

TEST_F(QflashDialog, CommSettingsOkChangesThePortAndCancelDoesNot)
{
    DialogBench bench;
    // The lister replaces real port enumeration for the Comm Settings dialog.
    bench.dlg.SetPortLister([] { return QStringList{"ttyS0", "ttyUSB0"}; });
    for (bool ok : {false, true}) {
        // The timer runs once the modal Comm Settings dialog is open, so activeModalWidget finds
        // it. The first pass cancels and the second accepts.
        QTimer::singleShot(0, &bench.dlg, [&] {
            auto* settings = qobject_cast<CCommSetDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(settings, nullptr);
            settings->PortList()->setCurrentIndex(1);
            settings->SpeedList()->setCurrentIndex(3);
            ok ? settings->accept() : settings->reject();
        });
        bench.dlg.CommSettingsButton()->click();
        EXPECT_EQ(bench.dlg.GetPortName(), ok ? "ttyUSB0" : "ttyTEST0");
        EXPECT_EQ(bench.dlg.GetSpeedIndex(), ok ? 3 : 0);
    }
    EXPECT_FALSE(OwnProfile().contains("Settings/CommPort")) << "nothing is stored by the settings dialog";
}

TEST_F(QflashDialog, PercentBarShowsTheShareDoneAndInvertsIt)
{
    CPercentBar bar;
    EXPECT_EQ(bar.Text(), QStringLiteral("0%"));
    // 50 of 200 shows 25%; 500 is clamped to 200 and shows 100%.
    bar.SetRange(200);
    bar.SetPos(50);
    EXPECT_EQ(bar.Text(), QStringLiteral("25%"));
    bar.SetPos(500);
    EXPECT_EQ(bar.GetPos(), 200u);
    EXPECT_EQ(bar.Text(), QStringLiteral("100%"));

    bar.resize(200, 20);
    bar.SetPos(100);
    const QImage picture = bar.grab().toImage();
    // The window-text colour, and the window colour (the ground of a text field).
    const QColor ink = bar.palette().color(QPalette::WindowText);
    const QColor paper = bar.palette().color(QPalette::Base);
    // Base must differ from Window, or the right-hand pixel check could not tell the ground
    // colours apart.
    ASSERT_NE(paper, bar.palette().color(QPalette::Window));
    // At position 100 of 200, the left half is drawn in ink and the right half on the text-field
    // ground.
    EXPECT_EQ(picture.pixelColor(2, 2), ink);
    EXPECT_EQ(picture.pixelColor(picture.width() - 3, 2), paper);
}

TEST_F(QflashDialog, EveryStatusHasItsText)
{
    const std::pair<int, const char*> texts[] = {
        {IDS_COMPLETE, "Complete!"},
        {IDS_CONNECTING, "Now connecting..."},
        {IDS_CHECKING, "Now checking the program..."},
        {IDS_ERASING, "Now erasing flash memory..."},
        {IDS_WRITING, "Write to flash memory..."},
        {IDS_UPDATING_FIRMWARE, "Now updating the Firmware..."},
        {IDS_BAD_REPLY, "Bad Reply"},
        {IDS_NO_REPLY, "No Reply"},
        {IDS_ABORTED, "Update has been aborted."},
        {IDS_LOADER_VERSION, "Ver. 1.00"},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(QflashText(id), QString::fromLatin1(text)) << id;
    // An unknown id gives an empty text.
    EXPECT_TRUE(QflashText(9999).isEmpty());
}

// The updater's windows show every text whole, in English and in Japanese with the face a
// Japanese desktop gives: the main dialog with each status it shows and its progress bar, and
// the Comm Settings dialog with a long device path among its ports.
class QflashTextsFit : public QflashDialog, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        QflashDialog::SetUp();
        // For the Japanese case, the updater's translations are loaded from resources and Qt's own
        // from its translations folder, both for the default locale.
        m_desktop = std::make_unique<DesktopLanguage>(GetParam());
        if (GetParam()) {
            ASSERT_TRUE(m_texts.load(QLocale(), QStringLiteral("qflash"), QStringLiteral("_"), QStringLiteral(":/i18n")));
            ASSERT_TRUE(m_qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
            QCoreApplication::installTranslator(&m_texts);
            QCoreApplication::installTranslator(&m_qtTexts);
        }
    }

    void TearDown() override
    {
        // Translators are removed before the desktop language is reset.
        QCoreApplication::removeTranslator(&m_qtTexts);
        QCoreApplication::removeTranslator(&m_texts);
        m_desktop.reset();
    }

    static void ExpectWhole(const QString& what, QDialog& dialog)
    {
        // Pending events are processed so layouts are applied before TextFit checks them.
        QApplication::processEvents();
        const QStringList problems = TextFit::Problems(&dialog);
        EXPECT_TRUE(problems.isEmpty()) << (what + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))).toStdString();
    }

    std::unique_ptr<DesktopLanguage> m_desktop;
    QTranslator m_texts;
    QTranslator m_qtTexts;
};

// The window opens at 203 x 97 dialog units of its font in either language, the status text
// whole within it.
TEST_P(QflashTextsFit, TheWindowOpensAtItsTemplatesSize)
{
    DialogBench bench;
    QApplication::processEvents();
    const QFontMetrics metrics = bench.dlg.fontMetrics();
    // One horizontal dialog unit is a quarter of the average letter width, and one vertical unit
    // is an eighth of the font height. The width tolerance is 203 × 0.5 / 4 + 1, about 26 pixels.
    const double unitX = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52.0 / 4;
    const double unitY = metrics.height() / 8.0;
    EXPECT_NEAR(bench.dlg.width(), 203 * unitX, 203 * 0.5 / 4 + 1);
    EXPECT_NEAR(bench.dlg.height(), 97 * unitY, 1);
    ExpectWhole(QStringLiteral("at its size"), bench.dlg);
}

TEST_P(QflashTextsFit, EveryWindowShowsItsTextsWhole)
{
    DialogBench bench;
    ExpectWhole(QStringLiteral("at start"), bench.dlg);
    // Starting a progress run shows the bar, whose height must fit one line of its text.
    bench.dlg.StartProgress(100);
    bench.dlg.SetProgress(37);
    QApplication::processEvents();
    EXPECT_GE(bench.dlg.ProgressBar()->height(), bench.dlg.ProgressBar()->fontMetrics().height()) << "the bar's percentage is cut";
    for (const int status : {IDS_CONNECTING, IDS_UPDATING_FIRMWARE, IDS_ERASING, IDS_WRITING, IDS_CHECKING, IDS_COMPLETE,
                             IDS_BAD_REPLY, IDS_NO_REPLY, IDS_ABORTED}) {
        bench.dlg.SetStatus(status);
        ExpectWhole(QflashText(status), bench.dlg);
    }

    // A long device path tests that the port list keeps its entries whole.
    CCommSetDlg settings({QStringLiteral("ttyS0"), QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")},
                         &bench.dlg);
    settings.show();
    ExpectWhole(settings.windowTitle(), settings);
}

INSTANTIATE_TEST_SUITE_P(Languages, QflashTextsFit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return std::string(info.param ? "Japanese" : "English"); });

TEST(SerialPortList, RealPortsInAStableOrderThenTheExtraPaths)
{
    namespace fs = std::filesystem;
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // Builds a tree of port folders: device adds a device folder, and type writes a type file.
    auto addPort = [&](const char* name, bool device, const char* type = nullptr) {
        fs::create_directories(root / name);
        if (device)
            fs::create_directories(root / name / "device");
        if (type)
            std::ofstream(root / name / "type") << type << "\n";
    };
    addPort("ttyS0", true, "4");
    addPort("ttyS1", true, "0");   // a legacy entry without a UART
    addPort("ttyS10", true, "4");
    addPort("ttyS2", true, "4");
    addPort("ttyUSB1", true);
    addPort("ttyUSB0", false);     // no device behind it
    addPort("ttyACM0", true);
    addPort("tty0", true);         // virtual console
    addPort("ttyUSBx", true);
    addPort("console", true);

    const std::vector<std::string> ports = EnumSerialPorts(root.string(), {"/dev/pts/7", "ttyS2", "", "/dev/pts/7"});
    // Expected: entries without a device folder, with type 0, or with names such as tty0, ttyUSBx
    // and console are left out. ttyS ports are sorted by number, so S10 follows S2, and USB and
    // ACM ports come after them. The extra paths follow, with empty and repeated ones dropped,
    // including ttyS2, which is already listed.
    EXPECT_EQ(ports, (std::vector<std::string>{"ttyS0", "ttyS2", "ttyS10", "ttyUSB1", "ttyACM0", "/dev/pts/7"}));
    // A missing root still yields the extra paths.
    EXPECT_EQ(EnumSerialPorts((root / "missing").string(), {"/dev/pts/1"}), std::vector<std::string>{"/dev/pts/1"});
}

namespace {

TEST(QflashTranslation, JapaneseTextsAreBuiltIn)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qflash"), QStringLiteral("_"),
                                QStringLiteral(":/i18n")));
    EXPECT_EQ(translator.translate("Qflash", "No Reply"), QString::fromUtf8("応答がありません"));
    EXPECT_EQ(translator.translate("CQflashDlg", "Q-530 Firmware Update"), QString::fromUtf8("Q-530 ファームウェア更新ユーティリティ"));
    EXPECT_EQ(translator.translate("CCommSetDlg", "Speed"), QString::fromUtf8("通信速度"));

    // The updater's status texts, as the dialog shows them, follow the installed translator.
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(QflashText(IDS_COMPLETE), QString::fromUtf8("完了しました!"));
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(QflashText(IDS_COMPLETE), QStringLiteral("Complete!"));
}

TEST(QflashTranslation, QtsOwnJapaneseTextsAreInstalled)
{
    // The standard buttons of the dialogs; installed with the other packages.
    QTranslator translator;
    // Qt's own translation file must be found in its translations folder.
    EXPECT_TRUE(translator.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

} // namespace
