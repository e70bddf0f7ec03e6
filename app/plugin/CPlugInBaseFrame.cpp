/*
 * Finds a plug-in by its command's offset into the list and hands it the host interface to run or
 * to check its command; menu setup removes placeholder items found by their command data.
 */
#include "CPlugInBaseFrame.h"

#include <QAction>
#include <QMenu>

void CPlugInBaseFrame::InitPlugInMenus(const std::vector<QMenu*>& menus)
{
    InitPlugIns();
    for (int position = 0; position < static_cast<int>(menus.size()); ++position) {
        QMenu* menu = menus[static_cast<std::size_t>(position)];
        if (!menu)
            continue;
        const QList<QAction*> actions = menu->actions();
        for (int i = 0; i < actions.size(); ++i) {
            if (actions[i]->data().toInt() != kPlaceholderCommand)
                continue;
            // In a menu no plug-in claims, the item just before the placeholder (its separator)
            // goes as well; the placeholder itself is removed in every menu, and the action list
            // was copied first, so removals do not shift the indices.
            if (!IsMenuClaimed(position) && i > 0)
                menu->removeAction(actions[i - 1]);
            menu->removeAction(actions[i]);
        }
    }
}

bool CPlugInBaseFrame::IsMenuClaimed(int position) const
{
    for (const PlugInEntry& entry : m_plugIns) {
        // Positions are compared as short, so only their low 16 bits count.
        if (static_cast<short>(entry.plugIn->GetMenuPosition()) == static_cast<short>(position))
            return true;
    }
    return false;
}

IPlugIn* CPlugInBaseFrame::Find(int id) const
{
    // Command 60000 maps to entry 0 and 60001 to entry 1; an id past the list's end gives null.
    const int index = id - kFirstPlugInCommand;
    if (!IsPlugInCommand(id) || index >= static_cast<int>(m_plugIns.size()))
        return nullptr;
    return m_plugIns[static_cast<std::size_t>(index)].plugIn.get();
}

std::string CPlugInBaseFrame::GetMessageString(int id) const
{
    // A plug-in's prompt would come from its own resources; there is none to read.
    (void)Find(id);
    return {};
}

bool CPlugInBaseFrame::OnPlugInCommand(int id)
{
    IPlugIn* plugIn = Find(id);
    if (!plugIn)
        return false;
    plugIn->Execute(GetHostInterface());
    return true;
}

bool CPlugInBaseFrame::IsPlugInCommandEnabled(int id)
{
    IPlugIn* plugIn = Find(id);
    return plugIn && plugIn->IsCommandEnabled(GetHostInterface());
}
