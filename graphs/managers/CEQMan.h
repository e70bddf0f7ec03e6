#pragma once
// The block manager of the equaliser-like blocks: an input's HPF/PEQ block (type 2) and an
// output's filter bank (type 8, or 9 for the first part of a two-part bank); through its
// subclasses also the companion PEQ, the crossover, the feedback suppressor and the response
// managers. It binds its block's records to a curve set whose points are the bands, records and
// replays undo for them, copies band edits to the stereo partner and prints the block.
#include "COwningPtrArray.h"
#include "CDeviceMan.h"
#include "CWndMan.h"
#include "IEQBlockInfo.h"
#include "ScaleSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCurveSet;
class CGraphFrame;
class CGraphPoint;
class CPageWriter;

// The chains the unit hands to the response managers: curve sets in signal order; null entries
// stand for blocks that do not exist and are passed over.
using CCurveSetList = std::vector<CCurveSet*>;

class CEQMan : public CWndMan {
    DECLARE_DYNAMIC(CEQMan)
public:
    // Undo codes of the equaliser records.
    enum { UNDO_VALUES = 0, UNDO_LINK = 1, UNDO_MODE = 2, UNDO_BAND = 40, UNDO_MOVE = 43, UNDO_WORDS = 47 };

    // The unit's scale settings of a block's graph; installed by whoever builds units. Without
    // one each manager keeps a record of its own with the defaults.
    using ScaleSettingsSource = std::function<ScaleSettings*(CDeviceMan* unit, int block, int subKey)>;
    static void SetScaleSettingsSource(ScaleSettingsSource source);

    // memory: the memory the manager shows (-1 or 0 the edit data); the base only keeps it.
    CEQMan(CDataMan* store, int memory);
    ~CEQMan() override;

    // --- operations of the equaliser family, in the order the editors use them ------------------
    // Binds the block's band records; renumbers a damaged block (and the partner's) once.
    virtual BOOL Configure(int block, int type, int memory);
    virtual CCurveSet* CreateCurveSet();
    virtual BOOL BindCurveSet(int block, int type, int memory);
    virtual int GetPointCount() const;
    // Bands of curve set 0 that differ from their defaults in memory.
    virtual int CountActivePoints(int memory) const;
    virtual CGraphPoint* GetPointAt(int index) const;
    virtual CGraphPoint* GetPoint(int index) const { return GetPointAt(index); }
    virtual CGraphPoint* FindPoint(int record) const { return FindPointByRecord(record); }
    virtual CGraphPoint* FindPointByRecord(int record) const;
    virtual CCurveSet* GetChannelCurveSet(int channel) const { return GetCurveSet(channel); }
    // Element channel, or for -1 the first one that exists; null when there is none.
    virtual CCurveSet* GetCurveSet(int channel) const;
    virtual COwningPtrArray<CCurveSet>& GetCurveSets() { return m_curveSets; }
    // The curve set of the current channel, or the block's own when it keeps one for all.
    CCurveSet* GetCurrentCurveSet() const;
    virtual BOOL IsBlockOn() const;
    virtual void RenumberRecords();
    virtual BOOL IsXoverBandRecord(int record) const;
    virtual void SetPartner(CEQMan* partner) { m_partner = partner; }
    virtual BOOL CanMoveToPartner() const;
    virtual BOOL CanMove() const;
    virtual int GetBlock() const { return m_block; }
    virtual int GetElementType() const { return m_type; }
    virtual int GetDisplayKind(int graph) const;
    virtual void SetDisplayOption(int kind, int graph);
    virtual BOOL IsDualDisplay() const { return s_dualDisplay; }
    virtual void SetDualDisplay(BOOL dual) { s_dualDisplay = dual; }
    virtual std::string GetTitle() const;
    // Recomputes every point of the current curve set (the block's on bit is the point's).
    virtual void SetBlockOn(BOOL on);
    // Moves a band into the partner block in one undo step; FALSE without a partner.
    virtual BOOL MovePointToPartner(CGraphPoint* point);
    virtual CGraphPoint* AdoptRecord(int record);
    virtual BOOL RemovePoint(CGraphPoint* point);

    // --- overrides of the block manager base ------------------------------------------------------
    void SetElementGroup(int index, int type, int group, BOOL linked) override;
    void RecordUndo(int index, int type, int record, int code, int wholeUnit) override;
    BOOL ReplayChanges(CArchive& saved, CArchive& redo, const std::vector<int>& records) override;
    void PrintTitle(CPageWriter* writer) override;
    void PrintHeader(CPageWriter* writer) override;
    int PrintRows(CPageWriter* writer, int memory) override;
    BOOL ResetElement(int index, int type) override;
    void RefreshGroup(int group, int type) override;
    BOOL PasteElement(int index, int type, CArchive& ar, int kind) override;

    // --- stereo partner -------------------------------------------------------------------------
    // Copies the channel's band words to its stereo partner when the pair is linked.
    int CopyToStereoPartner(int channel);
    BOOL IsStereoLinked(int channel) const;
    static int GetStereoPartner(int channel);

    // A crossover edge record of an output whose head word leaves that edge unused.
    BOOL IsXoverEdgeUnset(int record) const;

    // The block's own interface for plug-ins.
    IEQBlockInfo* GetEQBlockInfo();

    // --- scale of the block's graphs (kind -1: the display kind of graph 0) --------------------
    double GetFreqLow() const;
    double GetFreqHigh() const;
    double GetScaleTop(int kind) const;
    double GetScaleBottom(int kind) const;
    double GetScaleStep(int kind) const;
    void SetFreqLow(double hz);
    void SetFreqHigh(double hz);
    void SetScaleTop(double value, int kind);
    void SetScaleBottom(double value, int kind);
    void SetScaleStep(double value, int kind);
    void SaveScale();
    void RestoreScale();

    CEQMan* GetPartner() const { return m_partner; }
    int GetMemory() const { return m_memory; }
    ScaleSettings* GetScaleSettings() const { return m_scale; }
    void AddGraph(CGraphFrame* graph);
    void RemoveGraph(CGraphFrame* graph);
    const std::vector<CGraphFrame*>& GetGraphList() const { return m_graphs; }

    // --- statics shared by the family and the application-wide editing options ------------------
    static void ResetStatics();
    static int GetDisplayOption(int graph);
    static CEQMan* GetCurrentEQMan() { return s_current; }
    static void SetCurrentEQMan(CEQMan* manager) { s_current = manager; }
    static int GetQDisplayMode() { return s_qDisplayMode; }
    static void SetQDisplayMode(int mode) { s_qDisplayMode = mode; }
    static BOOL GetFineFrequency() { return s_fineFrequency; }
    static void SetFineFrequency(BOOL fine) { s_fineFrequency = fine; }
    static BOOL GetFineGain() { return s_fineGain; }
    static void SetFineGain(BOOL fine) { s_fineGain = fine; }

protected:
    // The unit's scale settings for (block, subKey), or the manager's own record.
    ScaleSettings* LookupScaleSettings(int block, int subKey);
    // Unit number - 1 for UM_BLOCKRESTORED.
    std::uintptr_t UnitIndex() const;
    // Writes the saved values of one replayed entry back; the base's codes.
    virtual void RestoreEntry(const CDeviceMan::ChangeEntry& entry);
    // The changes of an undo step that name the listed records, oldest first; the opposite
    // step gets what each of their records holds now, before anything is written back.
    std::vector<CDeviceMan::ChangeEntry> TakeStepEntries(CArchive& saved, CArchive& redo,
                                                         const std::vector<int>& records);
    // The channel of an input HPF/PEQ or output filter record, or -1.
    static int ChannelOfRecord(int record);
    void MarkDocumentModified();
    int ScaleKind(int kind) const;
    void ReloadScale();

    COwningPtrArray<CCurveSet> m_curveSets;
    CEQMan* m_partner = nullptr;
    int m_block = 0;
    int m_type = 0;
    int m_memory = 0;
    ScaleSettings* m_scale = nullptr;
    std::unique_ptr<ScaleSettings> m_ownScale;
    std::vector<CGraphFrame*> m_graphs;
    double m_savedScale[ScaleSettings::kValueCount] = {};

private:
    static ScaleSettingsSource s_scaleSource;
    static BOOL s_dualDisplay;
    static int s_displayOptions[2];
    static CEQMan* s_current;
    static int s_qDisplayMode;
    static BOOL s_fineFrequency;
    static BOOL s_fineGain;

    std::unique_ptr<IEQBlockInfo> m_eqInfo;
};
