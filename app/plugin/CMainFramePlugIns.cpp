/*
 * Gives the frame a plug-in host built from the document active when the frame makes it, clears
 * the menu placeholders and sends every plug-in command id to the base frame.
 */
#include "CMainFramePlugIns.h"

#include "CCmdUI.h"
#include "CMainFrame.h"
#include "CMainMenu.h"

CMainFramePlugIns::CMainFramePlugIns(CMainFrame& frame) : m_host(frame.GetActiveDocument(), &frame) {}

int CMainFramePlugIns::GetRequiredCategories(std::vector<std::string>* categories)
{
    categories->assign(1, IPlugInHost::kInterfaceId);
    return 1;
}

void CMainFrame::AttachPlugInHost()
{
    m_plugIns = std::make_shared<CMainFramePlugIns>(*this);
    std::vector<QMenu*> menus;
    for (int i = 0; i < m_menu->TopLevelMenuCount(); ++i)
        menus.push_back(m_menu->TopLevelMenu(i));
    m_plugIns->InitPlugInMenus(menus);
    // Each id gets a handler and an enabler; with an empty plug-in list, Find answers null, so the
    // commands do nothing and stay disabled.
    for (int id = CPlugInBaseFrame::kFirstPlugInCommand; id <= CPlugInBaseFrame::kLastPlugInCommand; ++id) {
        AddCommand(
            id, [this, id] { m_plugIns->OnPlugInCommand(id); },
            [this, id](CCmdUI& state) { state.Enable(m_plugIns->IsPlugInCommandEnabled(id)); });
    }
}

CPlugInBaseFrame* CMainFrame::PlugIns() const
{
    return m_plugIns.get();
}
