#pragma once
// One editable element of a curve: an equaliser band here, a crossover edge, a gain or a
// feedback-suppressor filter in the derived classes. It reads its values from its records in the
// unit's parameter store, owns the coefficient objects of its response and keeps every curve that
// contains it (its owners) in step: divide out, recompute, multiply in.
#include "CEQCoef.h"
#include "COwningPtrArray.h"
#include "PlotGeometry.h"
#include "WinTypes.h"

#include <memory>
#include <string>
#include <vector>

class CCurveSet;
class CDataMan;
class CEQMan;
class CGraphFrame;
class CPageWriter;
class QAction;
class QMenu;
class QPainter;
class QString;
class QWidget;
struct ParamRecord;

using COLORREF = DWORD;

// Command ids of the band menus: type 34784 + type, Q 34806 + index (wide table) or 34902 +
// index (12 dB table), off 32960 / on 32961.
enum EQMenuCommand {
    ID_EQ_TYPE_FIRST = 34784,
    ID_EQ_TYPE_LAST = 34794,
    ID_EQ_Q_FIRST = 34806,
    ID_EQ_Q_LAST = 34901,
    ID_EQ_Q12_FIRST = 34902,
    ID_EQ_Q12_LAST = 34952,
    ID_EQ_OFF = 32960,
    ID_EQ_ON = 32961
};

// The part of a point a press catches (HitTest); a plot drags the point by the part caught.
enum PointHit : int {
    GP_HIT_NONE = 0,
    GP_HIT_POINT = 1,
    GP_HIT_Q = 2,  // the Q handle
    GP_HIT_Q2 = 3, // a crossover edge's second Q handle
};

class CGraphPoint {
public:
    explicit CGraphPoint(CCurveSet* curve);
    virtual ~CGraphPoint();
    CGraphPoint(const CGraphPoint&) = delete;
    CGraphPoint& operator=(const CGraphPoint&) = delete;

    // --- binding and coefficients ---------------------------------------------------------------
    virtual void Bind(int record, CDataMan* store, int reserved, BOOL update, int memory);
    // Rebuilds the coefficients from memory, computes them and has every owner recalculate.
    virtual void Refresh(int memory);
    virtual void DetachFromOtherOwners();
    // Divides out of every owner, recomputes (rebuilds the objects when rebuild is set or a type
    // changed) from the shown memory and multiplies in again.
    virtual void UpdateCoefficients(BOOL rebuild);
    // New coefficient objects for memory, with their parameters set but not computed.
    virtual void RebuildCoefficients(int memory);
    virtual int GetSectionCount() const { return 1; }
    // The coefficient kind of a section: an EQFilterType here; derived points use their own
    // keys and create the objects themselves.
    virtual int GetCoefClass(int section, int memory) const;
    virtual std::unique_ptr<CEQCoef> CreateCoef(int coefClass) const;

    // --- values (memory -1 = the shown memory) ----------------------------------------------------
    virtual int GetType(int memory) const;
    virtual double GetFrequency(int memory) const;
    virtual double GetGain(int memory) const;
    virtual int GetQIndex(int which, int memory) const;
    virtual double GetQ(int which, int memory) const;
    virtual double GetSectionFactor(int section, int memory) const;
    virtual int IsOn(int memory) const;
    virtual BOOL IsBlockOn(int memory) const;
    virtual BOOL IsInverted(int memory) const;
    virtual BOOL HasFrequency(int memory) const;
    virtual BOOL HasGain(int memory) const;
    virtual BOOL HasQ(int memory) const;
    virtual BOOL HasQ2(int which, int memory) const;
    virtual double GetMinFrequency(int type) const;
    virtual double GetMaxFrequency(int type) const;
    virtual double GetMinGain(int type) const;
    virtual double GetMaxGain(int type) const;
    virtual int GetMinQIndex(int type) const;
    virtual int GetMaxQIndex(int type) const;
    // Not at its defaults in memory: the bands with a gain count only when it is not 0 dB.
    virtual BOOL IsActive(int memory) const;
    virtual BOOL IsLinked() const;
    virtual BOOL IsCrossPoint() const { return FALSE; }
    virtual BOOL CanEdit() const;

    // --- editing (each write goes to the shown memory, is sent at once and reaches the stereo
    // partner; the setters record one undo step) --------------------------------------------------
    virtual int SetType(int type);
    virtual BOOL WriteType(int type);
    // Clamps to the type's limits and snaps to the grid unless the fine option is on; FALSE and
    // nothing recorded when the values to write are the stored ones.
    virtual BOOL SetFrequencyAndGain(double hz, double dB);
    virtual BOOL SetFrequency(double hz);
    virtual BOOL SetGain(double dB);
    virtual BOOL WriteFrequency(double hz);
    virtual BOOL WriteGain(double dB);
    // -1 when the clamped index is the current one.
    virtual int SetQIndex(int index);
    virtual void WriteQIndex(int index);
    virtual BOOL SetOn(BOOL on);
    virtual void WriteOn(int on);
    // Raw writes for derived points: the first record's value word and its block-on bit, or the
    // second record's value word; sent at once, no undo; the coefficients are rebuilt.
    virtual BOOL SetRecordValue(DWORD value, BOOL on);
    virtual BOOL SetSecondRecordValue(DWORD value);
    virtual void SetBlockOn(BOOL on);
    virtual BOOL FrequencyUp();
    virtual BOOL FrequencyDown();
    virtual BOOL GainUp();
    virtual BOOL GainDown();
    virtual BOOL QUp();
    virtual BOOL QDown();
    // The value dialogs; parent owns them while they run.
    virtual BOOL EditFrequency(QWidget* parent);
    virtual BOOL EditGain(QWidget* parent);
    virtual BOOL GetFineFrequency() const;
    virtual double GetGainStep() const;
    virtual double SnapFrequency(double hz, BOOL fine) const;
    // A frequency as a three-digit mantissa of 0.1 Hz units with a decimal exponent in bits
    // 10-11 (the unit's compact form); kept for the derived points.
    virtual int EncodeFrequency(double hz) const;
    // Bit 1: the frequency may be dragged, bit 2: the gain.
    virtual int GetDragAxes() const;
    virtual BOOL UsesWideQTable() const;
    virtual BOOL CanMove() const;

    // --- graph --------------------------------------------------------------------------------
    virtual const PlotRect* UpdateHitRects(CGraphFrame* graph);
    // The part of the point at `at`: a PointHit.
    virtual int HitTest(const PlotPoint& at) const;
    virtual void MoveTo(int x, int y, CGraphFrame* graph);
    virtual void MoveFrequencyTo(int x, CGraphFrame* graph);
    virtual void MoveGainTo(int y, CGraphFrame* graph);
    virtual BOOL IsSelectable() const { return TRUE; }
    virtual void SetSelected(BOOL selected, QWidget* graphWindow, BOOL quiet);
    virtual int GetIconIndex() const;
    virtual void Draw(QPainter* painter, CGraphFrame* graph, COLORREF colour);
    virtual void DrawExtra(QPainter*, CGraphFrame*, COLORREF) {}
    // The dotted marker drawn by XOR: twice leaves the picture as it was.
    virtual void DrawXor(QPainter* painter);
    // The icon at (x + 1, y); returns the place of the next icon.
    virtual PlotPoint DrawIcon(QPainter* painter, int x, int y);
    virtual COLORREF GetCurveColour() const;
    const PlotRect& GetHitRect() const { return m_hitRect; }
    const PlotRect& GetQHandleRect() const { return m_qHandleRect; }

    // --- menus: filled with actions whose data is the command id, the current choice checked;
    // FALSE (nothing added) when the point may not be edited or has no such menu -------------
    virtual BOOL FillTypeMenu(QMenu* menu);
    virtual BOOL FillOnOffMenu(QMenu* menu);
    virtual BOOL FillQMenu(QMenu* menu, BOOL bandwidth, int context);
    virtual int GetMenuContext() const { return 0; }
    virtual void SetMenuContext(int) {}
    // Carries out a menu command on the point; FALSE when it changed nothing.
    BOOL OnMenuCommand(int id);
    // The octave-band text of a wide-table Q index ("4" ... "1/48").
    static const char* GetBandwidthText(int index);

    // --- texts and print ------------------------------------------------------------------------
    virtual std::string GetTypeName(int memory) const;
    virtual std::string GetTypeText(int memory) const;
    virtual std::string GetFrequencyText(int memory) const;
    virtual std::string GetGainText(int memory) const;
    virtual std::string GetQText(int memory) const;
    virtual std::string GetQ2Text(int memory) const;
    virtual std::string GetOnText(int memory) const;
    virtual std::string GetPolarityText(int memory) const;
    // One band row: number, type, frequency, gain, Q and on/off cells of the given widths.
    virtual void PrintRow(CPageWriter* writer, int index, const int widths[6], int memory);
    virtual void PrintSummary(CPageWriter*, int) {}

    // --- owners ---------------------------------------------------------------------------------
    void AddOwner(CCurveSet* owner);
    void RemoveOwner(CCurveSet* owner);
    void RecalcOwners();
    void AddToOwners();
    void RemoveFromOwners();
    virtual void InvalidateOwners();
    const std::vector<CCurveSet*>& GetOwners() const { return m_owners; }

    CCurveSet* GetCurve() const { return m_curve; }
    int GetRecord() const { return m_record; }
    CDataMan* GetStore() const { return m_store; }
    BOOL IsSelected() const { return m_selected; }
    const COwningPtrArray<CEQCoef>& GetCoefficients() const { return m_coefficients; }

    static constexpr int kNoRecord = -1;

protected:
    // A checkable command of a point's menu, its id in the action's data.
    static QAction* AddCommand(QMenu* menu, const QString& text, int id, bool checked);
    // The mark of a point that is not selected: the dot in its curve's colour, inside a ring
    // or a square drawn in black around it, or alone.
    enum class Outline { None, Ring, Square };
    void DrawMark(QPainter* painter, COLORREF colour, Outline outline) const;
    // Starts a band row of the first columns cells: its rules above and below, and its number.
    static void BeginPrintRow(CPageWriter* writer, int index, const int widths[6], int columns);
    // The equaliser manager of the point's curve, or null.
    CEQMan* GetEQMan() const;
    // The block type the manager reports (2 for the input HPF/PEQ block), 0 without one.
    int GetBlockType() const;
    // The point is the high-pass of an input's HPF/PEQ block.
    BOOL IsInputHighPass() const;
    const ParamRecord* Record(int offset, int memory) const;
    DWORD Word(int offset, int memory) const;
    // The manager records the band for undo (code 40).
    void RecordBandUndo();
    // Writes count value words from record r on (the others kept), sends them now and copies
    // the channel to its stereo partner.
    void WriteWords(int count, DWORD w0, DWORD w1, DWORD w2);
    void CopyToPartner();
    // Step 3 of UpdateCoefficients: the parameters of every object from the shown memory.
    void SetCoefficientParams(int memory);

    COwningPtrArray<CEQCoef> m_coefficients;
    std::vector<int> m_coefClasses;
    CCurveSet* m_curve;
    std::vector<CCurveSet*> m_owners;
    BOOL m_selected = FALSE;
    PlotRect m_hitRect;
    PlotRect m_qHandleRect;
    int m_record = kNoRecord;
    CDataMan* m_store = nullptr;
};
