#include "AppFixture.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CRecentFileList.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFileInfo>

namespace {

class SettingsTest : public CleanProfileTest
{
};

TEST_F(SettingsTest, RightMarginIsAlwaysTwelveMillimetres)
{
    CMiraApp app;
    EXPECT_EQ(app.GetMargin(0), 12);
    app.SetMargin(0, 20);
    app.SetMargin(3, 15);
    app.SetMargin(2, 30);
    EXPECT_EQ(app.GetMargin(0), 20);
    EXPECT_EQ(app.GetMargin(3), 15);
    EXPECT_EQ(app.GetMargin(2), 12);
    EXPECT_EQ(app.GetMargin(7), 12);
    EXPECT_EQ(app.Profile().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Left Margin"), 0), 20);
}

TEST_F(SettingsTest, TemplateFoldersSurviveARestartEachOnItsOwn)
{
    const QString units = TempPath(QStringLiteral("units/"));
    const QString xovers = TempPath(QStringLiteral("xovers/"));
    {
        CMiraApp app;
        app.ExchangeDirectorySettings(TRUE);
        app.SetTemplateDir(units);
        app.SetXoverTemplateDir(xovers);
        app.SetImportDir(TempPath(QStringLiteral("measured/")));
    }
    CMiraApp restarted;
    restarted.ExchangeDirectorySettings(TRUE);
    EXPECT_EQ(restarted.GetTemplateDir(), units);
    EXPECT_EQ(restarted.GetXoverTemplateDir(), xovers);
    EXPECT_EQ(restarted.GetImportDir(), TempPath(QStringLiteral("measured/")));
}

TEST_F(SettingsTest, FirstStartGivesFoldersAndCreatesTheTemplateFolder)
{
    CMiraApp app;
    app.ExchangeDirectorySettings(TRUE);
    EXPECT_TRUE(QFileInfo(app.GetTemplateDir()).isDir()) << app.GetTemplateDir().toStdString();
    EXPECT_EQ(app.GetXoverTemplateDir(), app.GetTemplateDir());
    EXPECT_FALSE(app.GetCurrentDir().isEmpty());
    // No import folder yet: the getter answers the working folder.
    EXPECT_EQ(app.GetImportDir(), QDir::currentPath());
}

TEST(RecentFileList, NewestFirstWithoutDoublesAndAtMostEight)
{
    CRecentFileList list;
    for (int i = 1; i <= 10; ++i)
        list.Add(QStringLiteral("/shows/show%1.q5t").arg(i));
    ASSERT_EQ(list.Count(), 8);
    EXPECT_EQ(list.Path(0), QStringLiteral("/shows/show10.q5t"));
    EXPECT_EQ(list.Path(7), QStringLiteral("/shows/show3.q5t"));
    list.Add(QStringLiteral("/shows/./show5.q5t"));
    EXPECT_EQ(list.Count(), 8);
    EXPECT_EQ(list.Path(0), QStringLiteral("/shows/show5.q5t"));
    EXPECT_EQ(list.Path(1), QStringLiteral("/shows/show10.q5t"));
    list.Remove(0);
    EXPECT_EQ(list.Path(0), QStringLiteral("/shows/show10.q5t"));
}

TEST(RecentFileList, MenuTextNumbersTheEntryAndKeepsAmpersandsLiteral)
{
    CRecentFileList list;
    list.Add(QStringLiteral("/data/Rock & Roll.q5t"));
    EXPECT_EQ(list.MenuText(0), QStringLiteral("&1 /data/Rock && Roll.q5t"));
    EXPECT_TRUE(list.MenuText(1).isEmpty());
}

TEST_F(SettingsTest, RecentFilesAreKeptInTheProfile)
{
    {
        CProfile profile;
        CRecentFileList list;
        list.Add(QStringLiteral("/a/one.q5t"));
        list.Add(QStringLiteral("/a/two.q5t"));
        list.WriteList(profile);
    }
    CProfile profile;
    CRecentFileList list;
    list.ReadList(profile);
    EXPECT_EQ(list.Paths(), (QStringList{QStringLiteral("/a/two.q5t"), QStringLiteral("/a/one.q5t")}));
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Recent File List"), QStringLiteral("File1")),
              QStringLiteral("/a/two.q5t"));
}

struct CommCase
{
    CommSettingsValues in;
    CommSettingsValues out;
    bool inRange;
};

void PrintTo(const CommCase& c, std::ostream* out)
{
    *out << c.in.connectMode << ',' << c.in.portIndex << ',' << c.in.speedIndex << ',' << c.in.timeout;
}

class CommSettingsTable : public ::testing::TestWithParam<CommCase>
{
};

TEST_P(CommSettingsTable, OutOfRangeValuesFallBackToTheirDefaults)
{
    CommSettingsValues values = GetParam().in;
    EXPECT_EQ(values.Sanitise(), GetParam().inRange);
    EXPECT_EQ(values.connectMode, GetParam().out.connectMode);
    EXPECT_EQ(values.portIndex, GetParam().out.portIndex);
    EXPECT_EQ(values.speedIndex, GetParam().out.speedIndex);
    EXPECT_EQ(values.timeout, GetParam().out.timeout);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommSettingsTable,
    ::testing::Values(
        CommCase{{1, 255, 3, 60}, {1, 255, 3, 60}, true},
        CommCase{{0, 0, 0, 0}, {0, 0, 0, 0}, true},
        CommCase{{2, 3, 1, 5}, {0, 3, 1, 5}, false},
        CommCase{{1, 256, 1, 5}, {1, 0, 1, 5}, false},
        CommCase{{1, -1, 4, 5}, {1, 0, 0, 5}, false},
        CommCase{{1, 2, 1, 61}, {1, 2, 1, 1}, false},
        CommCase{{-7, 70000, -2, -1}, {0, 0, 0, 1}, false}));

} // namespace

#include "CLinkProfileSettings.h"
#include "LinkSettings.h"
#include "UiHelpers.h"

#include <QFile>

namespace {

TEST_F(SettingsTest, LinkSettingsAndSerialPortsComeFromTheProfile)
{
    CProfile profile;
    const QString device = TempPath(QStringLiteral("ttySIM0"));
    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    profile.WriteProfileString(QStringLiteral("Settings"), QString::fromLatin1(ExtraSerialPortsKey), device);
    profile.WriteProfileInt(QStringLiteral("Settings"), QString::fromLatin1(SocketPortNumberKey), 5000);
    const CLinkProfileSettings settings(profile);
    EXPECT_EQ(GetSocketPortNumber(&settings), 5000);
    EXPECT_EQ(GetUseStreamSocket(&settings), 0);

    QStringList ports{QStringLiteral("kept")};
    const int count = GetSerialPortNames(ports, &settings);
    EXPECT_EQ(count, ports.size());
    EXPECT_EQ(ports.first(), QStringLiteral("kept")) << "the list is appended to";
    EXPECT_TRUE(ports.contains(QStringLiteral("COM201")));
}

} // namespace
