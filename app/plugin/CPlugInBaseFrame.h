#pragma once
#include "IPlugIn.h"
#include "IPlugInHost.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMenu;

// The frame's readiness to host plug-ins: each would own a command in 60000-60099, a place
// in a top-level menu and a prompt of its own. No plug-in is ever loaded in this program, so
// the list stays empty: what the host does is take the "PlugIn" placeholders out of the menus
// and answer the plug-in commands with nothing.
class CPlugInBaseFrame
{
public:
    static constexpr int kFirstPlugInCommand = 60000;
    static constexpr int kLastPlugInCommand = 60099;
    static constexpr int kPlugInToolBar = 59999;
    static constexpr int kPlaceholderCommand = 32976;
    // The category a plug-in class implements.
    static constexpr const char* kPlugInCategory = "{6C1E4A52-93D7-4B0E-A8F1-0530A11E0002}";

    struct PlugInEntry
    {
        std::array<std::uint8_t, 16> classId{};
        std::unique_ptr<IPlugIn> plugIn;
    };

    CPlugInBaseFrame() = default;
    virtual ~CPlugInBaseFrame() = default;
    CPlugInBaseFrame(const CPlugInBaseFrame&) = delete;
    CPlugInBaseFrame& operator=(const CPlugInBaseFrame&) = delete;

    virtual int InitPlugIns() { return 16; }
    virtual IPlugInHost* GetHostInterface() = 0;
    // The categories a plug-in class must be registered for.
    virtual int GetRequiredCategories(std::vector<std::string>* categories) = 0;

    // At the frame's creation: removes every placeholder item (and the separator above it)
    // from the menus no plug-in claims.
    void InitPlugInMenus(const std::vector<QMenu*>& menus);
    bool IsMenuClaimed(int position) const;
    std::size_t GetPlugInCount() const { return m_plugIns.size(); }
    // The prompt of a plug-in command: empty for a command without a plug-in.
    std::string GetMessageString(int id) const;
    bool IsPlugInCommand(int id) const { return id >= kFirstPlugInCommand && id <= kLastPlugInCommand; }
    // Runs a plug-in's command; false when no plug-in owns it.
    bool OnPlugInCommand(int id);
    bool IsPlugInCommandEnabled(int id);

private:
    IPlugIn* Find(int id) const;

    std::vector<PlugInEntry> m_plugIns;
};
