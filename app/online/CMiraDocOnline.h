#pragma once
#include "CLinkJob.h"
#include "CMiraDoc.h"
#include "CSilentLinkPrompts.h"
#include "CStoreSnapshot.h"
#include "IOnlinePrompts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What the document keeps for its connections besides the link engine (which the contents
// hold): the windows it shows and the state of the connection run in progress.
struct CMiraDoc::Online
{
    CSilentOnlinePrompts silentPrompts;
    CSilentLinkPrompts silentLinkPrompts;
    IOnlinePrompts* prompts = &silentPrompts;
    std::function<std::vector<std::string>()> listPorts;

    bool scanShown = false;
    // The last change list the engine delivered, kept until the main frame reflects it.
    std::vector<BYTE> changeList;

    // Connection run.
    BOOL unitCreatedForReceive = FALSE;
    int transferActiveShadow = 0;
    BOOL memoriesTransferred = FALSE;
    // The names and options go to the unit in this run. Another transfer's system send may take
    // their records along before the send meant for them; their row is brought up to date all
    // the same.
    BOOL namesToUnit = FALSE;
    BOOL editDataRead = FALSE;
    DWORD unitRecord739 = 0;
    std::unique_ptr<CStoreSnapshot> backup;

    // Jobs open on the link (CLinkJob).
    int linkJobs = 0;

};
