/*
 * Checks the plug-in host interface that the frame hands out. Its answers are read from the
 * document, its single unit and that unit's system records. A host built with no document answers
 * 0 to every call and leaves its text untouched, while still setting the unit count to 0 and the
 * unit to null. The plug-in frame stays dormant when no plug-in is loaded. Each test runs on the
 * program that PrintFixture starts, through m_frame and m_doc.
 */
#include "PrintFixture.h"

#include "CDeviceMan.h"
#include "CMainMenu.h"
#include "CPlugInBaseFrame.h"
#include "CPlugInHost.h"
#include "CommandIds.h"
#include "Layout0853.h"

#include <QAction>
#include <QMenu>

namespace {

class PlugInHostTest : public PrintFixture
{
};

TEST_F(PlugInHostTest, AnswersFromTheDocumentAndItsUnit)
{
    // The unit is made through the frame's own command, as the menu makes it, so the document's
    // unit list holds exactly one entry for the count and index checks below.
    m_frame->OnCommand(ID_UNIT_CREATE);
    CDeviceMan* unit = m_doc->GetUnit();
    ASSERT_NE(unit, nullptr);
    // Two-bit fields at shifts 0, 2 and 4, with 6 left at zero; the expectations below read 3 as
    // High, 2 as Mid and 0 as Off.
    unit->GetDataMan().SystemRecord(Layout0853::kSysProtection).value = (1u << 0) | (3u << 2) | (2u << 4);
    // Store levels take two bits per memory, counted from zero: index 15 sits at shift 30, so the
    // value 2 there reads Mid from GetStoreLevel(15).
    unit->GetDataMan().SystemRecord(Layout0853::kSysStoreLevels).value = 2u << 30;
    IPlugInHost* host = m_frame->PlugIns()->GetHostInterface();
    std::string text;
    long count = -1;
    CDeviceMan* answer = nullptr;
    void* window = nullptr;
    EXPECT_EQ(host->GetDocumentTitle(&text), 0);
    EXPECT_EQ(text, "Untitled");
    EXPECT_EQ(host->GetUnitCount(&count), 0);
    EXPECT_EQ(count, 1);
    host->GetUnit(0, &answer);
    EXPECT_EQ(answer, unit);
    // An index past the last unit writes null rather than leaving the previous answer in place.
    host->GetUnit(1, &answer);
    EXPECT_EQ(answer, nullptr);
    host->GetMainWindow(&window);
    EXPECT_EQ(window, static_cast<void*>(m_frame));
    // Text is preset so that the empty result proves GetFileTime wrote it.
    text = "x";
    host->GetFileTime(&text);
    EXPECT_EQ(text, "") << "a document never saved has no file time";
    host->GetUserLevelState(&text);
    EXPECT_EQ(text, "Disabled");
    host->GetConfigurationLevel(&text);
    EXPECT_EQ(text, "Low");
    host->GetXoverLevel(&text);
    EXPECT_EQ(text, "High");
    host->GetStereoLinkLevel(&text);
    EXPECT_EQ(text, "Mid");
    host->GetNamingLevel(&text);
    EXPECT_EQ(text, "Off");
    host->GetStoreLevel(15, &text);
    EXPECT_EQ(text, "Mid");
}

TEST_F(PlugInHostTest, WithoutADocumentEveryAnswerIsOkAndLeavesItsValue)
{
    CPlugInHost host(nullptr, nullptr);
    std::string text = "kept";
    long count = -1;
    // A non-null dummy pointer, so the null expected after GetUnit shows the host wrote it.
    CDeviceMan* unit = reinterpret_cast<CDeviceMan*>(&count);
    EXPECT_EQ(host.GetDocumentTitle(&text), 0);
    EXPECT_EQ(host.GetFileTime(&text), 0);
    EXPECT_EQ(host.GetUserLevelState(&text), 0);
    EXPECT_EQ(host.GetXoverLevel(&text), 0);
    EXPECT_EQ(host.GetStoreLevel(3, &text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(host.GetUnitCount(&count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(host.GetUnit(0, &unit), 0);
    EXPECT_EQ(unit, nullptr);
}

TEST_F(PlugInHostTest, StaysDormant)
{
    CPlugInBaseFrame* plugIns = m_frame->PlugIns();
    // The values pinned here describe the frame with no plug-ins loaded.
    EXPECT_EQ(plugIns->InitPlugIns(), 16);
    EXPECT_EQ(plugIns->GetPlugInCount(), 0u);
    std::vector<std::string> categories;
    EXPECT_EQ(plugIns->GetRequiredCategories(&categories), 1);
    EXPECT_EQ(categories, std::vector<std::string>{IPlugInHost::kInterfaceId});
    EXPECT_EQ(plugIns->GetMessageString(60005), "");
    EXPECT_FALSE(plugIns->IsPlugInCommandEnabled(60000));
    m_frame->OnCommand(60000); // nothing owns it: nothing happens

    // A placeholder and the separator above it go from a menu no plug-in claims.
    QMenu menu;
    QAction* keep = menu.addAction(QStringLiteral("Keep"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("PlugIn"))->setData(CPlugInBaseFrame::kPlaceholderCommand);
    // The separator directly above the placeholder goes with it; the action before them stays.
    plugIns->InitPlugInMenus({&menu});
    EXPECT_EQ(menu.actions(), QList<QAction*>{keep});
}

} // namespace
