#pragma once
#include "WinTypes.h"

#include <functional>

class CCommLink;
class CDataMan;

// One job on the link: a transfer, a store, a recall, a read-back, a whole connection run. A
// job sets the link's transfer mode and scope and the store's transfer memory as it needs them;
// this puts them back when the job ends, however it ends (a failure or a lost link half-way
// included). A job inside another gives back what it found. The outermost job leaves what every
// edit after it needs: send mode, both scopes, and the edit data as the transfer memory, with
// no memory operation and without the memory-transfer flag. Otherwise a job that narrowed the
// scope to the system records would leave every later edit marked and never sent.
class CLinkJob
{
public:
    // store gives the unit's parameter store when the job ends (null without a unit): a
    // reception may make the unit or drop it meanwhile. depth counts the jobs open on the link.
    CLinkJob(CCommLink& link, std::function<CDataMan*()> store, int& depth);
    ~CLinkJob();
    CLinkJob(const CLinkJob&) = delete;
    CLinkJob& operator=(const CLinkJob&) = delete;

    // The link and the store as every edit on line needs them.
    static void LeaveForEdits(CCommLink& link, CDataMan* store);

private:
    CCommLink& m_link;
    std::function<CDataMan*()> m_store;
    int& m_depth;
    int m_mode;
    int m_scope;
    bool m_hadStore = false;
    DWORD m_transferMemory = 0;
    BYTE m_operation = 0;
    BOOL m_memoryFlag = FALSE;
};
