#pragma once
#include "CPlugInBaseFrame.h"
#include "CPlugInHost.h"

class CMainFrame;

// The main frame's side of the plug-in host: its host interface is the program's answers
// from the frame's document, and the one category it asks of a plug-in is that interface.
class CMainFramePlugIns : public CPlugInBaseFrame
{
public:
    explicit CMainFramePlugIns(CMainFrame& frame);

    IPlugInHost* GetHostInterface() override { return &m_host; }
    int GetRequiredCategories(std::vector<std::string>* categories) override;

private:
    CPlugInHost m_host;
};
