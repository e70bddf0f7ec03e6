#pragma once
#include "CDeviceMan.h"
#include "PasteResult.h"
#include "ElementType.h"
#include "Layout0853.h"
#include "ParamRecord.h"
#include "WinTypes.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

class CWndMan;
class CArchive;
class CCurveSet;
class CGraphPoint;
class CUndoHistory;
class IClipboardData;
struct CFileFailure;
struct RECT;
class IUnitBlocks;
class IUnitInfo;

using CWndManList = std::list<CWndMan*>;

// The concrete Q-530 unit: twelve inputs, eight outputs, six input slots and a fixed chain
// per channel. The store knows records and flags; this class knows what they mean.
class CDev0853 : public CDeviceMan
{
    DECLARE_SERIAL(CDev0853)

public:
    CDev0853();
    ~CDev0853() override;

    // ---- layout, names, file representation
    void InitParameterLayout();
    void InitNames();
    // The name a new unit gives memory m (0-15), "Memory 1" to "Memory 16" in every language.
    static std::string NewMemoryName(int memory);
    // What a new unit holds (the program's Create New Unit, a unit fresh from the factory):
    // twelve inputs and eight outputs, no module cards, no crossover groups, the default
    // names, unit ID 1, every memory a copy of the edit data stamped with stamp, Memory 1
    // current and nothing waiting to be sent.
    void InitAsNewUnit(DWORD stamp);
    // The document's link settings, kept with the unit: connect mode, port index (COM
    // number - 1), speed index and answer time-out in seconds.
    void CopyCommSettings(int connectMode, int portIndex, int speedIndex, int timeoutSeconds);
    // The default unit: no name, every channel, no module card, the default parameters and no
    // crossover. FinishNewUnit completes it.
    void InitDefaultUnit();
    // What every new unit ends with: the default names, unit ID 1, every memory a copy of the
    // edit data stamped stamp, nothing waiting to be sent to a unit and Memory 1 current.
    void FinishNewUnit(DWORD stamp);
    std::string GetModelName() const override { return "Q-530"; }
    static std::string GetElementTypeName(int type) { return ::GetElementTypeName(type); }
    void Serialize(CArchive& ar) override;
    void SerializeUnitData(CArchive& ar, DWORD version) override;
    // Channel counts as the arrays of this unit can hold them: whatever a file, template,
    // clipboard or the unit put into the count fields, never more than 12 inputs / 8 outputs.
    int GetInputCount() const;
    int GetOutputCount() const;

    // ---- I/O configuration and module slots
    DWORD SetIoTypes(const int analogIn[12], const int analogOut[8]);
    BOOL IsInputAnalog(int input) const;
    BOOL IsOutputAnalog(int output) const;
    std::string GetInputTypeText(int input) const override;
    std::string GetOutputTypeText(int output) const override;
    void SetSlotModules(const int codes[9]);
    void GetSlotModules(int out[8]) const;
    int GetSlot9Module() const;
    int GetSlotModule(int slot) const; // slot 0-7 (slots 1-8)
    std::string GetModuleName(int slot) const;
    static std::string GetModuleModelName(int code);
    void ResetModuleCardWords(int slot);
    void SetSlotMixAll(int slot);
    void SetSlotLineSelect(int slot);
    int GetLineSelect(int input) const override;
    int GetInputModuleStatus(int input) const;
    std::string GetCrossfadeText(int m) const;
    // The document's configuration change of the module slots: resets the card words of
    // every slot whose module changed. Returns TRUE when any word was written.
    BOOL ApplyModuleChange(const int oldCodes[9], const int newCodes[9], DWORD now);

    // ---- crossover combination
    int GetXoverGroupSize(int output, int memory = -1) const;
    BOOL IsXoverCombined(int output, int memory = -1) const;
    int GetXoverGroupHead(int output, int memory = -1) const;
    int GetXoverFlags(int output) const;
    void GetXoverFlagArrays(int A[8], int B[8], int C[8], int D[8]) const;
    BOOL IsXoverCombinationUnchanged(int output, const int sizes[8]) const;
    BOOL AreXoverSlopesUnchanged(int output, const int sizes[8], const int A[8], const int B[8],
                                 const int C[8], const int D[8]) const;
    void ResetXoverRecords(int output);
    // The default high-pass and low-pass edges (Hz) of way of a new group of ways (1-4).
    static void GetXoverDefaultEdges(int ways, int way, float* highPass, float* lowPass);
    void ApplyXoverGroup(int head, const int sizes[8], const int A[8], const int B[8],
                         const int C[8], const int D[8]);
    void ApplyXoverCombination(const int sizes[8], const int A[8], const int B[8], const int C[8],
                               const int D[8], const std::string templatePaths[8],
                               CFileFailure* templateError = nullptr);

    // ---- stereo pairs, fader groups, element link groups, matrix queries
    static int GetPairPartner(int channel);
    static int GetPairLinkRecord(int channel, int type);
    BOOL IsPairLinked(int channel, int type) const;
    BOOL IsChannelUnlinked(int channel, int type) const;
    BOOL CanLinkPair(int channel, int type) const;
    void LinkPair(int channel, int type);
    void UnlinkPair(int channel, int type);
    BOOL IsLinkedCrosspoint(int input, int output) const;
    int GetFaderGroupCount(int channel, int type) const;
    BOOL IsInFaderGroup(int channel, int other, int type) const;
    void MergePairFaderGroups(int channel, int type);
    void SplitPairFaderGroups(int channel, int type);
    void CopyPairParams(int channel, int type);
    int GetElementGroup(int index, int type, int memory = -1) const;
    int GetFreeGroupNumber() const;
    int GetGroupLinkFlag(int group, int memory = -1) const;
    void SetElementGroup(int index, int type, int group, BOOL linked);
    std::string GetElementGroupText(int index, int type, int memory = -1) const;
    int GetMatrixPoint(int row, int output, int memory) override { return MatrixPoint(row, output, memory); }
    BOOL HasSeveralInputs(int output, int memory) override;
    int GetMatrixColumn(int output, int memory) override;
    int GetSpecialRowInputs(int output, int memory) override;
    int MatrixPoint(int row, int output, int memory) const;

    // ---- protection levels and permissions
    BOOL CanEditParameter(int record) override { return IsParameterEditable(record); }
    BOOL IsParameterEditable(int record) const;
    int GetUserLevel() const override;
    BOOL CanChangeConfiguration() override;
    BOOL CanChangeXoverCombination() override;
    BOOL CanChangeLinkAndGroups() override;
    BOOL CanChangeNames() override;
    BOOL CanStoreMemory(int memory) override;
    int GetParamProtectLevel(int record, int memory = -1) const;
    int GetElementProtectLevel(int index, int type, int memory = -1) const;
    int SetElementProtectLevel(int index, int type, int level);

    // ---- levels, lamps, external control, flow rows
    double GetLevelDb(BOOL output, int channel) const;
    double GetInputLevelDb(int i) const { return GetLevelDb(FALSE, i); }
    double GetOutputLevelDb(int j) const { return GetLevelDb(TRUE, j); }
    int GetInputLevelState(int i) const;
    int GetOutputLevelState(int j) const;
    BOOL IsChannelLampOn(BOOL output, int channel) const;
    int GetInputLampState(int i) const;
    int GetCoolingFanState() const;
    DWORD GetNomStatus() const;
    DWORD GetDuckerPriority() const;
    int GetPanelLockState() const;
    // Firmware version words of the unit's DSP and CPU, as the version dialog shows them.
    DWORD GetDspVersion() const { return SysValue(Layout0853::kSysDspVersion); }
    DWORD GetCpuVersion() const { return SysValue(Layout0853::kSysCpuVersion); }
    DWORD GetContactWord(BOOL input, int pin) const;
    std::string GetContactFunctionText(BOOL input, int pin) const;
    std::string GetContactParamText(BOOL input, int pin) const;
    std::string GetContactModeText(BOOL input, int pin) const;
    std::string GetContactTargetText(BOOL input, int pin) const;
    std::string GetContactChannelText(BOOL input, int pin) const;
    void InitContactDefaults();
    // What the option dialogs hand back: the unit writes and sends only what changed.
    BOOL ApplyContactWords(BOOL input, const DWORD words[32]);
    BOOL ApplyPanelLock(DWORD word);
    static int GetInputColumnType(int column);
    int GetOutputColumnType(int row, int column, int memory = -1) const;
    BOOL GetInputRowLayout(int channel, int request, int* width, int* height, int memory = -1) const;
    BOOL GetOutputRowLayout(int channel, int request, int* width, int* height, int memory = -1) const;
    int GetGateMode(int input, int memory = -1) const;
    int GetCompLevelerType(int input, int memory = -1) const;
    BOOL HasInputFader(int input, int memory = -1) const;
    BOOL HasMatchingDelayRecords(int output, int memory = -1) const;
    BOOL IsOutputFilterEmpty(int output, int memory = -1) const;
    int GetInputEqType(int, int = -1) const { return 2; }
    int GetInputEqVariant(int, int = -1) const { return 1; }
    BOOL UsesPeqManager(int, int = -1) const { return TRUE; }
    BOOL ToggleOutputSwitch(int output);
    static int GetOutputSwitchRecord(int output);
    std::string GetResponseFileName(int j) const;
    void SetResponseFileName(int j, const std::string& path);
    double GetResponseAmplitude(int j) const;
    void SetResponseAmplitude(int j, double db);
    double GetResponseDelay(int j) const;
    void SetResponseDelay(int j, double samples);

    // ---- undo bracket and group ranges
    CUndoHistory* BeginUndoStep(int index, int type, int kind, BOOL wholeUnit) override;
    BOOL GetGroupRange(int group, int* min, int* max) override;
    void SetGroupRange(int group, int min, int max) override;

    // ---- block manager lists. The factories fill them; the unit owns what they hold.
    enum ManagerListKind {
        MLK_TRIM, MLK_INPUT_FADER, MLK_INPUT_COMP, MLK_GATE, MLK_MATRIX, MLK_OUTPUT_FADER,
        MLK_OUTPUT_COMP, MLK_DELAY, MLK_ECHO, MLK_FBS, MLK_MODULE, MLK_INPUT_EQ, MLK_INPUT_PEQ,
        MLK_OUTPUT_FILTER, MLK_OUTPUT_FILTER_B, MLK_XOVER, MLK_XOVER_RESPONSE, MLK_TOTAL_RESPONSE,
        MLK_COUNT
    };
    // The list itself, as it stands (no manager is created).
    CWndManList& GetList(ManagerListKind kind, int channel, int memory);
    // The edit-data list of element (index, type), its manager created when needed.
    CWndManList& GetManagerList(int index, int type);
    // Places a new manager in its list; an edit-data manager also joins the owning list.
    void AdoptManager(ManagerListKind kind, int channel, int memory, CWndMan* manager);
    void DestroyManagerList(ManagerListKind kind, int channel, int memory);
    void ResetManagers(int memory) override;

    // The factories: each getter returns its list, first creating the block's manager when
    // the list is empty (memory -1 or 0 = edit data, 1-16 = that memory).
    CWndManList& GetTrimManList(int memory);
    CWndManList& GetInputFaderManList(int memory);
    CWndManList& GetInputCompManList();
    CWndManList& GetGateManList(int memory);
    CWndManList& GetMatrixManList();
    CWndManList& GetOutputFaderManList(int memory);
    CWndManList& GetOutputCompManList();
    CWndManList& GetDelayManList(int memory);
    CWndManList& GetEchoManList(int memory);
    CWndManList& GetFbsManList(int memory);
    CWndManList& GetModuleManList(int slot, int memory);
    CWndManList& GetInputEqManList(int input, int memory);
    CWndManList& GetInputPeqManList(int input, int memory);
    CWndManList& GetOutputFilterManList(int output, int memory);
    CWndManList& GetXoverManList(int output, int memory);
    CWndManList& GetXoverResponseManList(int head);
    CWndManList& GetTotalRespManList();
    CWndMan* GetShortDelayMan(int output, int memory);
    // The type-8 part of a two-part output filter (edit data only); null when there is none.
    CWndMan* GetSecondFilterMan(int output, int memory);

    void DestroyTrimManList(int memory) { DestroyManagerList(MLK_TRIM, 0, memory); }
    void DestroyInputFaderManList(int memory) { DestroyManagerList(MLK_INPUT_FADER, 0, memory); }
    void DestroyGateManList(int memory) { DestroyManagerList(MLK_GATE, 0, memory); }
    void DestroyOutputFaderManList(int memory) { DestroyManagerList(MLK_OUTPUT_FADER, 0, memory); }
    void DestroyDelayManList(int memory) { DestroyManagerList(MLK_DELAY, 0, memory); }
    void DestroyEchoManList(int memory) { DestroyManagerList(MLK_ECHO, 0, memory); }
    void DestroyFbsManList(int memory) { DestroyManagerList(MLK_FBS, 0, memory); }
    void DestroyModuleManList(int slot, int memory) { DestroyManagerList(MLK_MODULE, slot, memory); }
    void DestroyInputPeqManList(int input, int memory) { DestroyManagerList(MLK_INPUT_PEQ, input, memory); }
    void DestroyInputEqManList(int input, int memory) { DestroyManagerList(MLK_INPUT_EQ, input, memory); }
    void DestroyOutputFilterManList(int output, int memory) { DestroyManagerList(MLK_OUTPUT_FILTER, output, memory); }
    void DestroyOutputFilterManListB(int output, int memory) { DestroyManagerList(MLK_OUTPUT_FILTER_B, output, memory); }
    void DestroyXoverManList(int output, int memory) { DestroyManagerList(MLK_XOVER, output, memory); }
    void DestroyXoverResponseManList(int head) { DestroyManagerList(MLK_XOVER_RESPONSE, head, 0); }
    void DestroyTotalRespManList() { DestroyManagerList(MLK_TOTAL_RESPONSE, 0, 0); }

    // ---- editor opening
    CWndMan* OpenElementEditor(int index, int type, int page) override;
    // 0 pages built, 1 pages already open (channel switched), -1 no "Contents View" bar.
    int OpenEditorPages(CWndManList& list, int channel, int page);
    void ShowOutputResponse(CWndManList& total, BOOL visible);
    void ShowXoverResponse(CWndManList& total, CWndManList& xover, BOOL visible);
    // A graph point an equaliser-family manager has just made for element (index, type)
    // joins the response chains.
    void AttachResponseItem(int index, int type, CGraphPoint* point);
    BOOL ResetElement(int index, int type);

    // ---- unit and crossover templates. Errors come back as a text for the user.
    static constexpr DWORD kUnitTemplateVersion = 0x30000;
    static constexpr DWORD kXoverTemplateVersion = 0x10000;
    BOOL WriteUnitTemplate(const std::string& path, const std::string& keyword,
                           const std::string& comment, CFileFailure* error = nullptr);
    BOOL LoadUnitTemplate(const std::string& path, CFileFailure* error = nullptr);
    BOOL WriteXoverTemplate(const std::string& path, const std::string& keyword,
                            const std::string& comment, int type, CFileFailure* error = nullptr);
    BOOL LoadXoverTemplate(int head, const std::string& path, CFileFailure* error = nullptr);

    // ---- block and unit clipboard (data null = the clipboard)
    int CopyElement(int index, int type, const RECT* dragStart, BOOL drag);
    BOOL PasteElementData(int index, int type, int kind, const IClipboardData* data);
    BOOL LoadElementData(int index, int type, int kind, const std::vector<BYTE>& bytes);
    BOOL CanPasteFromClipboard(int index, int type, int kind, const IClipboardData* data);
    // What a paste into block (index, type) would meet: Done when it may go ahead, else why not.
    PasteResult CheckPasteFromClipboard(int index, int type, int kind, const IClipboardData* data);
    // The check, then the paste: Done, or why nothing was pasted.
    PasteResult PasteChecked(int index, int type, int kind, const IClipboardData* data);
    BOOL CheckElementData(int index, int type, int kind, const std::vector<BYTE>& bytes);
    BOOL CanPasteElement(int index, int type);
    int CopyUnit(BOOL drag, const RECT* dragStart) override;
    BOOL PasteUnit(const IClipboardData* data) override;
    // The whole unit as the clipboard carries it, and its reading (a damaged stream changes
    // nothing and throws CArchiveException).
    std::vector<BYTE> WriteUnitData();
    void ReadUnitData(const std::vector<BYTE>& bytes);

    // ---- automation
    IUnitInfo* GetUnitInfo();
    IUnitBlocks* GetUnitBlocks();

    // The unit's graph scale settings: kept here for the graph classes, which the model does
    // not know; they create them on first use and they live as long as the unit.
    const std::shared_ptr<void>& GetGraphSettings() const { return m_graphSettings; }
    void SetGraphSettings(std::shared_ptr<void> settings) { m_graphSettings = std::move(settings); }

private:
    CDataMan& Store() { return GetDataMan(); }
    const CDataMan& Store() const { return GetDataMan(); }
    // Store access: every read of a record goes through these.
    const ParamRecord& MemRec(int index, int memory = -1) const;
    DWORD MemValue(int index, int memory = -1) const { return MemRec(index, memory).value; }
    ParamRecord& SysRec(int index);
    const ParamRecord& SysRec(int index) const;
    DWORD SysValue(int index) const { return SysRec(index).value; }
    int ShownMemory() const;

    // Document facts; all neutral without a document.
    bool IsDocConnected() const;
    bool IsBlockedOffline() const; // connected while this unit is not on line
    int DocShownMemory() const;
    void NotifyViews(unsigned msg, long wParam, long lParam);

    // Recorded writes: every change of a whole-unit operation is saved for undo first.
    void RecordWhole(int index, int record);
    void WriteRecorded(int index, int record, DWORD value);
    void WriteWordsRecorded(int index, int record, int count, const DWORD* values);
    void WriteFlushed(int record, DWORD value);
    void FlushAllPending(int scope);

    int CardRecordForSlot(int slot) const;
    int ElementItem0Record(int index, int type) const;
    int GroupMaskRecord(int channel, int type) const;
    int GroupLevelRecord(int channel, int type) const;
    int GroupTrimRecord(int channel, int type) const;
    DWORD GroupMask(int channel, int type) const;
    void FoldGroupTrim(int channel, int type);
    void CopyWordsRecorded(int channel, int dst, int src, int count);
    void CopyBlockLevelRecorded(int c, int p, int type);
    void LinkMatrixPairs(int channel);
    void UnlinkMatrixPairs(int channel);
    int ContactFunction(BOOL input, int pin) const;
    void SendOptionRecords();

    // Construction, configuration (a failed one deletes the manager) and title.
    CWndMan* MakeManager(int cls, int memory, int arg, int a, int b, const std::string& title,
                         bool configure = true);
    CWndManList& Obtain(ManagerListKind kind, int channel, int memory, int cls, int arg, int a,
                        int b, const std::string& title, bool configure = true);
    CCurveSet* FirstCurveSet(CWndManList& list, int channel);
    void CopyUnitDataFrom(const CDev0853& source, bool withExtension);
    void ApplyUnitTemplate(CDataMan& converted);

    using ListKey = std::tuple<int, int, int>;
    std::map<ListKey, CWndManList> m_managerLists;
    std::string m_responseFile[Layout0853::kMaxOutputs];
    double m_responseAmplitude[Layout0853::kMaxOutputs] = {};
    double m_responseDelay[Layout0853::kMaxOutputs] = {};
    std::function<BOOL(CDev0853&, int, const std::string&)> m_xoverTemplateReader;
    std::shared_ptr<void> m_graphSettings;
    std::unique_ptr<IUnitBlocks> m_unitBlocks;
    std::unique_ptr<IUnitInfo> m_unitInfo;

public:
    // Reads a crossover template into the combination at head in place of LoadXoverTemplate
    // (tests use it to watch the calls).
    void SetXoverTemplateReader(std::function<BOOL(CDev0853&, int, const std::string&)> reader)
    {
        m_xoverTemplateReader = std::move(reader);
    }
};
