#pragma once
#include "CCommLink.h"
#include "CMiraDoc.h"
#include "CProfileLinkSettings.h"
#include "CSilentLinkPrompts.h"
#include "CStoreSnapshot.h"
#include "IOnlinePrompts.h"
#include "ILinkHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the document keeps for its link: the engine with its transport, the windows it shows,
// and the state of the connection run in progress.
struct CMiraDoc::Online final : ILinkHost
{
    Online(CMiraDoc& owner, CProfile& profile);

    CMiraDoc& doc;
    CProfileLinkSettings settings;
    CCommLink link;
    CSilentOnlinePrompts silentPrompts;
    CSilentLinkPrompts silentLinkPrompts;
    IOnlinePrompts* prompts = &silentPrompts;
    std::function<std::vector<std::string>()> listPorts;

    bool scanShown = false;
    // The engine gave the unit up while the document was on line; the idle pass acts on the
    // user's answer to the error prompt.
    bool lossPending = false;
    // The last change list the engine delivered, kept until the main frame reflects it.
    std::vector<BYTE> changeList;

    // Connection run.
    BOOL unitCreatedForReceive = FALSE;
    int transferActiveShadow = 0;
    BOOL memoriesTransferred = FALSE;
    BOOL editDataRead = FALSE;
    DWORD unitRecord739 = 0;
    std::unique_ptr<CStoreSnapshot> backup;

    // ILinkHost
    void OnLinkLost() override;
    int GetRemoteChangeState() override { return doc.GetRemoteChangeState(); }
    void SetRemoteChangeState(int state) override { doc.SetRemoteChangeState(state); }
    void PostToViews(int message) override;
    void PostRemoteChanges(const BYTE* list) override;
};
