#pragma once
#include "WinTypes.h"

// What the link engine needs of the document that owns it.
class ILinkHost
{
public:
    virtual ~ILinkHost() = default;

    // The engine gave the unit up (three missed answers or Disconnect in the standby window).
    virtual void OnLinkLost() = 0;
    // 0 normal, 1 front-panel changes wait to be taken over, 2 forced idle pass.
    virtual int GetRemoteChangeState() = 0;
    virtual void SetRemoteChangeState(int state) = 0;
    // Posts message (wParam 0, lParam 0) to every view of the document.
    virtual void PostToViews(int message) = 0;
    // Posts the front-panel change list (block identifiers ended by 0xFF) to the main frame.
    virtual void PostRemoteChanges(const BYTE* list) = 0;
};
