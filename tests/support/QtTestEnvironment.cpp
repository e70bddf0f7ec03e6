// One QApplication for every test of a Qt test program, on the offscreen platform and
// with Qt's test paths, so that no test touches the user's own settings. Each program keeps
// its settings files in a folder of its own: test programs run side by side, and one must
// not remove or rewrite the settings another is using.
#include "QtTestEnvironment.h"

#include <QApplication>
#include <QEvent>
#include <QMessageLogContext>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A configuration sheet that opens modally where the test has queued nothing to answer it
// would wait for a user for ever: it fails the test at once instead. (A test that only needs
// a unit creates the default one with CMiraDoc::CreateUnit(1, TRUE).)
class UnansweredSheetGuard : public QObject
{
public:
    explicit UnansweredSheetGuard(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && object->isWidgetType() && object->inherits("CConfigSheet") &&
            !qApp->property(kAnswersSheetsItself).toBool()) {
            QPointer<QWidget> sheet(static_cast<QWidget*>(object));
            // Runs after the answers the test queued before the command.
            QTimer::singleShot(0, this, [sheet] {
                if (sheet && sheet->isVisible() && QApplication::activeModalWidget() == sheet) {
                    ADD_FAILURE() << "a configuration sheet opened that the test does not answer";
                    QMetaObject::invokeMethod(sheet, "reject");
                }
            });
        }
        return false;
    }
};

// The offscreen platform says, each time a window is shown, which window-manager requests it
// cannot carry out. Hundreds of those lines would bury a failing test's report in the log.
QtMessageHandler g_nextHandler = nullptr;

void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    g_nextHandler(type, context, message);
}

class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!std::getenv("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        g_nextHandler = qInstallMessageHandler(DropPlatformNotices);
        QStandardPaths::setTestModeEnabled(true);
        m_settings = new QTemporaryDir;
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_settings->path());
        static int argc = 1;
        static char name[] = "q5_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        m_app->installEventFilter(new UnansweredSheetGuard(m_app));
    }

    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
        delete m_settings;
        m_settings = nullptr;
        qInstallMessageHandler(g_nextHandler);
    }

private:
    QApplication* m_app = nullptr;
    QTemporaryDir* m_settings = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
