#pragma once
#include "CDataMan.h"
#include "CObject.h"
#include "COwningObList.h"
#include "CParamGroup.h"
#include "IUnitDocument.h"
#include "Layout0853.h"

#include <cstdint>
#include <string>
#include <vector>

class CArchive;
class CDeviceArray;
class CUndoHistory;
class CWndMan;
class IClipboardData;
struct RECT;

// The base of a unit in a document. It embeds the unit's parameter store, owns the unit's
// block managers, knows its document and the document's unit array, keeps the connection
// state and offers what the document, the views and the managers call on "the unit": the
// file hooks, memory commands, names, channel counts, crossfade times and the undo bracket.
// Every virtual operation has a neutral behaviour here; the concrete unit overrides them.
class CDeviceMan : public CObject
{
    DECLARE_SERIAL(CDeviceMan)
public:
    static constexpr int kMaxInputs = 12;
    static constexpr int kMaxOutputs = 8;
    static constexpr int kNameLength = 20;

    CDeviceMan();
    ~CDeviceMan() override;
    CDeviceMan(const CDeviceMan&) = delete;
    CDeviceMan& operator=(const CDeviceMan&) = delete;

    CDataMan& GetDataMan() { return m_store; }
    const CDataMan& GetDataMan() const { return m_store; }
    COwningObList& GetManagers() { return m_managers; }

    IUnitDocument* GetDocument() const { return m_document; }
    void SetDocument(IUnitDocument* document) { m_document = document; }
    CDeviceArray* GetDeviceArray() const { return m_array; }
    void SetDeviceArray(CDeviceArray* array) { m_array = array; }
    int GetOnlineState() const { return m_onlineState; }

    // The store's base section of the document file. A unit whose configuration names more
    // channels than the unit has fails to load.
    void Serialize(CArchive& ar) override;

    // --- virtual operations, neutral here -------------------------------------------------
    // The store's extension section; loading then recalls the current memory.
    virtual void SerializeUnitData(CArchive& ar, DWORD version);
    virtual CObject* CreateUnitWnd() { return nullptr; }
    virtual CObject* CreateFlowWnd() { return nullptr; }
    // Managers go only through these: the views of a manager are released (closed) before
    // any manager is freed (CWndMan::ReleaseViews).
    virtual void RemoveManager(CWndMan* manager);
    virtual void ResetManagers(int memory);
    virtual BOOL GetGroupRange(int group, int* min, int* max);
    virtual void SetGroupRange(int group, int min, int max);
    virtual CWndMan* OpenElementEditor(int index, int type, int page);
    // 0 off line, 1 on line, -3 while the unit's data is compared after connecting;
    // only values above 0 count as on line.
    virtual BOOL IsOnline() const { return m_onlineState > 0; }
    virtual void SetOnlineState(int state) { m_onlineState = state; }
    virtual DWORD GetFileVersion() const { return CDataMan::kDataVersion3; }
    virtual BOOL CanEditParameter(int record);
    virtual void SetPageStart(int) {}
    virtual int GetPageStart() const { return 0; }
    virtual int GetPageCount() const { return 0; }
    // The whole unit to the clipboard (or a drag), and back from it (data null = clipboard).
    virtual int CopyUnit(BOOL, const RECT*) { return 0; }
    virtual BOOL PasteUnit(const IClipboardData*) { return FALSE; }
    virtual CUndoHistory* BeginUndoStep(int index, int type, int kind, BOOL wholeUnit);
    virtual void EndUndoStep(CUndoHistory* history);
    virtual int ReplayUndoRecords(CArchive& saved, CArchive& redo, const std::vector<int>& records);
    virtual std::string GetModelName() const { return {}; }
    virtual std::string GetInputTypeText(int) const { return {}; }
    virtual std::string GetOutputTypeText(int) const { return {}; }
    virtual int GetUserLevel() const { return 0; }
    virtual BOOL CanChangeConfiguration() { return FALSE; }
    virtual BOOL CanChangeXoverCombination() { return FALSE; }
    virtual BOOL CanChangeLinkAndGroups() { return FALSE; }
    virtual BOOL CanChangeNames() { return FALSE; }
    virtual BOOL CanStoreMemory(int) { return FALSE; }
    virtual int GetMatrixPoint(int, int, int) { return 0; }
    virtual BOOL HasSeveralInputs(int, int) { return FALSE; }
    virtual int GetMatrixColumn(int, int) { return 0; }
    virtual int GetSpecialRowInputs(int, int) { return 0; }
    // The line (1-4) that the line-select card of the input's slot has selected in the shown
    // memory; 0 when the slot holds no line-select card or all lines are mixed.
    virtual int GetLineSelect(int input) const;
    // Hooks the store calls after a group follow and after a sibling sync; empty here.
    virtual void OnLinkedParameterChanged(int type, int group, int index);
    virtual void OnParameterChanged(int type, int item);

    // --- editor bars, views ---------------------------------------------------------------
    void ClearContentsBar();
    void ClearResponseBar(BOOL hide);
    void SendToViews(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    // --- configuration and names ----------------------------------------------------------
    void GetChannelCounts(int* inputs, int* outputs) const;
    void SetChannelCounts(int inputs, int outputs);
    std::string GetNameString(int firstRecord) const;
    void SetNameString(int firstRecord, const std::string& name);
    std::string GetUnitName() const { return GetNameString(Layout0853::kSysUnitName); }
    std::string GetInputName(int input) const { return GetNameString(Layout0853::SysInputName(input)); }
    std::string GetOutputName(int output) const { return GetNameString(Layout0853::SysOutputName(output)); }
    std::string GetMemoryName(int memory) const { return GetNameString(Layout0853::SysMemoryName(memory)); }
    void UpdateNameStamp();
    void SetCrossfadeTime(int memory, const int* tenths);
    int GetCrossfadeTime(int memory) const;
    // Sends the marked system records, the names stamp left aside.
    void SendPendingSystemRecords();
    // Sends the marked system records, then the names stamp, then the trigger that asks the
    // unit for the memories' attributes.
    void SendMemoryAttributes();

    // --- memory commands --------------------------------------------------------------------
    void RecallMemory(int memory);
    void StoreMemory(int memory, DWORD stamp);
    void SetCurrentMemory(int memory);

    // --- change-record stream and undo bracket --------------------------------------------
    // Undo kind of an undo code: it selects the editor page a replay opens.
    static int UndoKindOfCode(int code);
    void WriteChangeRecords(CArchive& ar, int record, int code);
    void ReadChangeRecord(CArchive& ar, int* record, int* code, ParamRecord* out);
    void ReadChangeValues(CArchive& ar, int* record, int* code, CParamGroup* group);
    // 0 for a single record (in out), else the run length with the values in group.
    int ReadChangeRecords(CArchive& ar, int* record, int* code, ParamRecord* out, CParamGroup* group);
    void RecordChange(CWndMan* manager, CUndoHistory* history, int record, int code);
    void RecordUndo(CWndMan* manager, int index, int type, int record, int code, BOOL wholeUnit);

    // One entry of a change-record stream.
    struct ChangeEntry
    {
        int record = -1;
        int code = 0;
        ParamRecord head;
        CParamGroup group;
        int runLength = 0; // 0: a single record
    };
    // Reads a replayed step's entries for the listed records, in list order; entries that
    // name no record are passed over.
    static std::vector<ChangeEntry> ReadStepEntries(CArchive& saved, const std::vector<int>& records);
    // Writes one entry's saved contents back into the shown memory (g_bReplaying must be set).
    void RestoreChangeEntry(const ChangeEntry& entry);

    // Set around the paste of a whole unit, which must not recall a memory while it loads.
    static BOOL IsPastingWholeUnit() { return s_pastingWholeUnit; }
    static void SetPastingWholeUnit(BOOL pasting) { s_pastingWholeUnit = pasting; }

    // The current time in seconds for the stamps (C time scale).
    static DWORD CurrentTimeStamp();

protected:
    // The document's undo bracket that the concrete unit's BeginUndoStep opens: null while
    // undo is gated or without a document or history; a new step empties the redo history.
    CUndoHistory* BeginDocumentUndoStep(int index, int type, int kind, BOOL wholeUnit);
    // Throws CArchiveException (badIndex) when the loaded configuration is impossible.
    void CheckLoadedConfiguration() const;

    // Tells the views of every edit-data manager that their manager goes (a reset, the unit's end).
    void ReleaseManagerViews();

private:
    static int ReadChangeEntry(CArchive& ar, int* code, ParamRecord* head, CParamGroup* group);

    static BOOL s_pastingWholeUnit;

    CDataMan m_store;
    COwningObList m_managers;
    IUnitDocument* m_document = nullptr;
    CDeviceArray* m_array = nullptr;
    int m_onlineState = 0;
};
