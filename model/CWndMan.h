#pragma once
#include "CObject.h"
#include "CParamGroup.h"
#include "IEditorFrame.h"
#include "ParamRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CPageWriter;
class CDataMan;
class CDeviceMan;
class CUndoHistory;
class IBlockInfo;
class IBlockView;

// The base of every block manager: the link to its unit's parameter store, the views open
// on its block, the opening of its editor pages, undo brackets and the application of
// records for paste, reset and link changes. Views talk only to their manager.
class CWndMan : public CObject
{
    DECLARE_DYNAMIC(CWndMan)
public:
    explicit CWndMan(CDataMan* store);
    ~CWndMan() override;
    CWndMan(const CWndMan&) = delete;
    CWndMan& operator=(const CWndMan&) = delete;

    CDataMan* GetDataMan() const { return m_store; }
    CDeviceMan* GetUnit() const;

    // The views enter and leave the list themselves; the manager never destroys a view.
    void AddView(IBlockView* view);
    void RemoveView(IBlockView* view);
    const std::vector<IBlockView*>& GetViews() const { return m_views; }
    // The manager is about to go: every handle to it turns null and every open view is told
    // (OnManagerDestroyed), before anything of the manager is freed. The unit calls it before
    // it deletes managers; the destructor calls it for any other end. Runs once.
    void ReleaseViews();
    // What a handle (CWndManRef) watches: expired once the views were released.
    std::weak_ptr<const void> GetLifeToken() const { return m_life; }

    const std::string& GetViewClass() const { return m_viewClass; }
    const std::string& GetName() const { return m_name; }
    int GetTabIndex() const { return m_tabIndex; }
    int GetActivateFlag() const { return m_activate; }
    // The unit titles the manager and places its page when it opens the block's editor.
    void SetName(std::string name) { m_name = std::move(name); }
    void SetTabIndex(int index) { m_tabIndex = index; }
    void SetActivateFlag(int activate) { m_activate = activate; }

    // --- virtual operations ---------------------------------------------------------------
    // Asks the tab bar for the block's page; 0 when a view is already open.
    virtual BOOL CreateTabPages(ITabBar* host);
    virtual void SetElementGroup(int index, int type, int group, BOOL linked);
    virtual int GetCurrentChannel() const { return m_currentChannel; }
    virtual void SetCurrentChannel(int channel);
    virtual void GetGroupRange(int group, int* min, int* max);
    virtual void SetGroupRange(int group, int min, int max);
    virtual void RecordUndo(int index, int type, int record, int code, int ignored);
    // Writes a replayed step's entries back; the base restores nothing.
    virtual BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records);
    // The block's part of a settings print-out, through the page writer; the base prints
    // nothing and counts no used channel (a block with none is left out of the print-out).
    virtual void PrintTitle(CPageWriter*) {}
    virtual void PrintSubHeader(CPageWriter*, int) {}
    virtual void PrintHeader(CPageWriter*) {}
    virtual void PrintSubRow(CPageWriter*, int, int, int) {}
    virtual void PrintRow(CPageWriter*, int, int) {}
    virtual int PrintRows(CPageWriter*, int) { return 0; }
    virtual int CountUsedChannels(int) { return 0; }
    virtual BOOL ApplyValues(int index, int type, const CParamGroup* group, int kind);
    virtual BOOL ApplyRecord(int index, int type, const ParamRecord* rec, int kind);
    virtual void OnGroupChanged(int index, int oldGroup, BOOL oldLinked, int newGroup);
    virtual void StoreRecord(int index, int record, const ParamRecord* rec, int kind);
    virtual void WriteValues(int index, int record, const CParamGroup* group, int kind);
    virtual void OnRecordChanged(int index, int record, const ParamRecord* rec, int kind);
    virtual BOOL ResetElement(int index, int type);
    virtual BOOL PasteElement(int index, int type, CArchive& ar, int kind);
    virtual void RefreshGroup(int index, int type);
    // Brings the manager's response nodes up to the records; runs whenever the views are told
    // that something changed, so the response curves follow every edit path.
    virtual void RefreshNodes() {}

    // --- to the views and the unit --------------------------------------------------------
    std::intptr_t SendToViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    void SendToDocViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    CUndoHistory* BeginUndoStep(int index, int type, int kind, BOOL wholeUnit);
    void EndUndoStep(CUndoHistory* history);
    void RecordChange(CUndoHistory* history, int record, int code);
    void WriteChangeRecords(CArchive& ar, int record, int code);
    void ReadChangeRecord(CArchive& ar, int* record, int* code, ParamRecord* out);
    void ReadChangeValues(CArchive& ar, int* record, int* code, CParamGroup* group);
    int ReadChangeRecords(CArchive& ar, int* record, int* code, ParamRecord* out, CParamGroup* group);
    std::string GetInputName(int input) const;
    std::string GetOutputName(int output) const;
    // The manager's automation part for plug-ins.
    IBlockInfo* GetBlockInfo();

protected:
    // Set by the derived class: the view class of its page, by name.
    void SetViewClass(std::string viewClass) { m_viewClass = std::move(viewClass); }
    // The record index of item 0 of block (type, index) in the shown memory, or -1.
    int GetFirstRecordIndex(int index, int type) const;

private:
    std::vector<IBlockView*> m_views;
    std::shared_ptr<const void> m_life = std::make_shared<int>(0);
    CDataMan* m_store;
    std::string m_viewClass;
    std::string m_name;
    int m_tabIndex = 0;
    int m_activate = 1;
    int m_currentChannel = 0;
    std::unique_ptr<IBlockInfo> m_blockInfo;
};

// A handle to a block manager that knows when the manager is gone: Get answers null from the
// moment the manager released its views. Views and their widgets hold their manager only this
// way, so nothing they do after a reset, a deleted unit, File > New or Open reaches freed memory.
template <class TManager = CWndMan>
class CWndManRef
{
public:
    CWndManRef() = default;
    CWndManRef(TManager* manager) : m_manager(manager), m_life(manager ? manager->GetLifeToken() : std::weak_ptr<const void>()) {}

    TManager* Get() const { return m_life.expired() ? nullptr : m_manager; }
    TManager* operator->() const { return Get(); }
    operator TManager*() const { return Get(); }

private:
    TManager* m_manager = nullptr;
    std::weak_ptr<const void> m_life;
};

// The manager whose UM_ADDTAB is being handled, so that the view being created finds it;
// null at all other times.
extern CWndMan* g_pCurrentWndMan;
