/*
 * Tests settings kept in the profile on a clean profile from CleanProfileTest: print margins, the
 * folders, the recent file list, the link settings, the serial ports, and the clamping of numbers
 * read back from the settings file. A restart is acted out by ending one CMiraApp in an inner
 * block and making a new one, which then sees only what reached the profile.
 * CommSettingsValues::Sanitise is checked through a parameterised table, and the air temperature
 * through a decimal-comma locale that holds while its object lives.
 */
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

// Index 0 is stored under the entry "Left Margin", as the last check reads back. Index 2 still
// answers 12 after SetMargin(2, 30), and so does index 7, which was never set.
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

TEST_F(SettingsTest, BothTemplateFoldersRestartAsTheCrossoverFolder)
{
    const QString units = TempPath(QStringLiteral("units/"));
    const QString xovers = TempPath(QStringLiteral("xovers/"));
    {
        // Ending this app with the block makes sure the values below are read back from the
        // profile, not held in memory.
        CMiraApp app;
        app.ExchangeDirectorySettings(TRUE);
        app.SetTemplateDir(units);
        app.SetXoverTemplateDir(xovers);
        app.SetImportDir(TempPath(QStringLiteral("measured/")));
    }
    CMiraApp restarted;
    restarted.ExchangeDirectorySettings(TRUE);
    // The two share one stored value, which the crossover folder writes last.
    EXPECT_EQ(restarted.GetTemplateDir(), xovers);
    EXPECT_EQ(restarted.GetXoverTemplateDir(), xovers);
    EXPECT_EQ(restarted.GetImportDir(), TempPath(QStringLiteral("measured/")));
}

// The profile is empty here, so every folder comes from the defaults, and the template folder must
// exist on disk afterwards.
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

// Adding show1 to show10 keeps only show10 down to show3. The path "./show5" counts as show5,
// which is already listed, so it moves to the front and the count stays 8. Removing entry 0 brings
// show10 back to the front.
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

// The "&" in the name is doubled so the menu shows it rather than taking it as a shortcut key.
// Index 1 is past the single entry, so its text is empty.
TEST(RecentFileList, MenuTextNumbersTheEntryAndKeepsAmpersandsLiteral)
{
    CRecentFileList list;
    list.Add(QStringLiteral("/data/Rock & Roll.q5t"));
    EXPECT_EQ(list.MenuText(0), QStringLiteral("&1 /data/Rock && Roll.q5t"));
    EXPECT_TRUE(list.MenuText(1).isEmpty());
}

// File1 holds the newest entry, and the list read back keeps the newest first.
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

// in is the value given to Sanitise, out is what it must become, and inRange is what Sanitise must
// answer.
struct CommCase
{
    CommSettingsValues in;
    CommSettingsValues out;
    bool inRange;
};

// Lets gtest show a failing case by its input fields instead of raw bytes.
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

// The rows give the ranges: connectMode 0 to 1, portIndex 0 to 255, speedIndex 0 to 3 and timeout
// 0 to 60. A field outside its range falls back to its own default: 0, 0, 0, or 1 for timeout. For
// example, {1, -1, 4, 5} becomes {1, 0, 0, 5}, and any one bad field makes the answer false.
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

#include "CAdminPassword.h"
#include "CLinkProfileSettings.h"
#include "DecimalCommaLocale.h"
#include "DelayUnits.h"
#include "IBlockProfile.h"
#include "LinkSettings.h"
#include "UiHelpers.h"

#include <functional>

#include <QFile>

namespace {

// The device file is created first so that the extra serial port named in the profile exists on
// disk.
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
    // The stream socket entry was never written, so the reader answers 0.
    EXPECT_EQ(GetUseStreamSocket(&settings), 0);

    QStringList ports{QStringLiteral("kept")};
    // The returned count must equal the size of the whole list, including the entry that was
    // already there.
    const int count = GetSerialPortNames(ports, &settings);
    EXPECT_EQ(count, ports.size());
    EXPECT_EQ(ports.first(), QStringLiteral("kept")) << "the list is appended to";
    EXPECT_TRUE(ports.contains(QStringLiteral("COM201")));
}

// A number edited by hand in the settings file reaches the program within the range of the
// dialog that sets it, at each end.
TEST_F(SettingsTest, NumbersFromTheSettingsStayWithinTheirDialogsRanges)
{
    CMiraApp app;
    CProfile& profile = app.Profile();
    const CLinkProfileSettings link(profile);
    using Read = std::function<double()>;
    const Read leftMargin = [&] { return app.GetMargin(0); };
    const Read topMargin = [&] { return app.GetMargin(1); };
    const Read delayUnit = [] { return DelayUnits::GetDelayUnit(); };
    const Read temperature = [] { return DelayUnits::GetTemperature(); };
    const Read port = [&] { return GetSocketPortNumber(&link); };
    const Read timeout = [&] { return CommSettingsValues::FromProfile(profile).timeout; };
    const Read rounds = [&] { return CAdminPassword::IterationsSetting(profile); };
    const Read importType = [] { return GetBlockProfile()->GetInt("Settings", "Last Selected Import-Type", 1); };
    struct Case
    {
        const char* entry;
        int stored;
        // Each case holds a reference to one of the readers above, which outlive the table.
        const Read& read;
        double expected;
    };
    // Each row is an entry, the value written by hand, and what the reader must give. Left Margin
    // is kept within -9999 to 9999, the socket port within 256 to 65535, and Password-Iterations
    // within 100000 to 10000000. Delay-Temperature is stored in ten-thousandths, so -2731501 is
    // -273.1501 and reads as -273.15. Last Selected Import-Type is kept within 1 to 4.
    const Case cases[] = {
        {"Left Margin", 0, leftMargin, 0},
        {"Left Margin", -1, leftMargin, -1},
        {"Left Margin", -10000, leftMargin, -9999},
        {"Left Margin", 9999, leftMargin, 9999},
        {"Left Margin", 300000000, leftMargin, 9999},
        {"Top Margin", 300000000, topMargin, 9999},
        {"Delay-Unit", 2, delayUnit, 2},
        {"Delay-Unit", 2147483647, delayUnit, 2},
        {"Delay-Unit", -2147483647 - 1, delayUnit, 0},
        {"Delay-Temperature", -2731501, temperature, -273.15},
        {"Delay-Temperature", 3000000, temperature, 300.0},
        {"Socket Port Number", 255, port, 256},
        {"Socket Port Number", 256, port, 256},
        {"Socket Port Number", 65535, port, 65535},
        {"Socket Port Number", 65536, port, 65535},
        {"StdCommTimeout", 60, timeout, 60},
        {"StdCommTimeout", 61, timeout, 60},
        {"StdCommTimeout", -1, timeout, 0},
        {"Password-Iterations", 0, rounds, 100000},
        {"Password-Iterations", 99999, rounds, 100000},
        {"Password-Iterations", 10000001, rounds, 10000000},
        {"Last Selected Import-Type", 0, importType, 1},
        {"Last Selected Import-Type", 5, importType, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.stored));
        // Every row writes into the app's own profile and reads back at once, so a later row
        // overwrites an earlier one for the same entry.
        profile.WriteProfileInt(QStringLiteral("Settings"), QString::fromLatin1(c.entry), c.stored);
        EXPECT_DOUBLE_EQ(c.read(), c.expected);
    }
}

// The air temperature goes into the settings file with a point on a decimal-comma desktop, and a
// file written on any desktop reads back the same there.
TEST_F(SettingsTest, TheAirTemperatureRoundTripsWithAPointOnADecimalCommaDesktop)
{
    CMiraApp app;
    CProfile& profile = app.Profile();
    const DecimalCommaLocale comma;
    // Without the comma locale this test would prove nothing, so it stops here.
    ASSERT_TRUE(comma.Active()) << "no decimal-comma locale could be made (Debian package \"locales\")";
    DelayUnits::SaveTemperature(21.5, 1);
    // The value is stored with a point even though the desktop uses a comma.
    EXPECT_EQ(profile.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Delay-Temperature2")),
              QStringLiteral("21.500000"));
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), 21.5);
    // A value written by hand with a point must read back the same under the comma locale.
    profile.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Delay-Temperature2"), QStringLiteral("18.250000"));
    EXPECT_DOUBLE_EQ(DelayUnits::GetTemperature(), 18.25);
}

} // namespace
