// One QApplication for every test of a Qt test program, on the offscreen platform and
// with Qt's test paths, so that no test touches the user's own settings. Each program keeps
// its settings files in a folder of its own: test programs run side by side, and one must
// not remove or rewrite the settings another is using.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!std::getenv("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        m_settings = new QTemporaryDir;
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_settings->path());
        static int argc = 1;
        static char name[] = "q5_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }

    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
        delete m_settings;
        m_settings = nullptr;
    }

private:
    QApplication* m_app = nullptr;
    QTemporaryDir* m_settings = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
