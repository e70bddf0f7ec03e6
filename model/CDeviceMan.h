#pragma once
#include "CDataMan.h"
#include "IUnitDocument.h"

// The base of a unit in a document. It embeds the unit's parameter store and keeps what the
// store asks of its unit: the document to mark modified, the connection state and the change
// hooks. The concrete unit derives from it and adds its blocks, managers and memory commands.
class CDeviceMan
{
public:
    CDeviceMan();
    virtual ~CDeviceMan();
    CDeviceMan(const CDeviceMan&) = delete;
    CDeviceMan& operator=(const CDeviceMan&) = delete;

    CDataMan& GetDataMan() { return m_store; }
    const CDataMan& GetDataMan() const { return m_store; }

    IUnitDocument* GetDocument() const { return m_document; }
    void SetDocument(IUnitDocument* document) { m_document = document; }

    // 0 off line, 1 on line, -3 while the unit's data is compared after connecting;
    // only values above 0 count as on line.
    virtual BOOL IsOnline() const { return m_onlineState > 0; }
    virtual void SetOnlineState(int state) { m_onlineState = state; }
    int GetOnlineState() const { return m_onlineState; }

    // The line (1-4) that the line-select card of the input's slot has selected in the shown
    // memory; 0 when the slot holds no line-select card or all lines are mixed.
    virtual int GetLineSelect(int input) const;

    // Hooks the store calls after a group follow and after a sibling sync; empty here.
    virtual void OnLinkedParameterChanged(int type, int group, int index);
    virtual void OnParameterChanged(int type, int item);

private:
    CDataMan m_store;
    IUnitDocument* m_document = nullptr;
    int m_onlineState = 0;
};
