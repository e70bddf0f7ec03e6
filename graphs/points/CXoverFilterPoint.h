#pragma once
// A band edge of a crossover way: two filter sections whose classes, Q and frequency factors
// follow the edge's crossover type. Bound to the first of its four band records, which are always
// written together. It rides on its own way's curve and moves in frequency only, keeping three
// significant digits.
#include "CGraphPoint.h"

// Command ids of the crossover menus: type 34953 + type, Q 34902 + index (shared with the 12 dB
// Q menu of the equaliser), polarity 34966 normal / 34967 inverse.
enum XoverMenuCommand {
    ID_XOVER_TYPE_FIRST = 34953,
    ID_XOVER_TYPE_LAST = 34965,
    ID_XOVER_NORMAL = 34966,
    ID_XOVER_INVERSE = 34967
};

class CXoverFilterPoint : public CGraphPoint {
public:
    using CGraphPoint::CGraphPoint;

    int GetSectionCount() const override { return 2; }
    // The stored type, kept inside the type table: a damaged word reads as the nearest type.
    int GetType(int memory) const override;
    double GetFrequency(int memory) const override;
    double GetGain(int) const override { return 0.0; }
    // which 0: the Q index, else the Q2 index; both kept inside the Q table.
    int GetQIndex(int which, int memory) const override;
    double GetQ(int section, int memory) const override;
    double GetSectionFactor(int section, int memory) const override;
    int IsOn(int) const override { return 0; }
    BOOL HasFrequency(int) const override { return TRUE; }
    BOOL HasGain(int) const override { return FALSE; }
    BOOL HasQ(int memory) const override;
    BOOL HasQ2(int which, int memory) const override;
    double GetMinFrequency(int) const override { return 20.0; }
    double GetMaxFrequency(int) const override { return 20000.0; }
    double GetMinGain(int) const override { return -150.0; }
    double GetMaxGain(int) const override { return 150.0; }
    int GetMinQIndex(int) const override { return 0; }
    int GetMaxQIndex(int) const override { return 50; }
    // An edge counts as set when its type is not Through.
    BOOL IsActive(int memory) const override { return GetType(memory) != 0; }
    std::string GetTypeName(int memory) const override;
    // Type, frequency, Q and Q2 cells of widths[0..3].
    void PrintRow(CPageWriter* writer, int index, const int widths[6], int memory) override;

    // --- editing: each changed value is one undo step (code 44) and goes out at once -------------
    // Any type of the table: the type menu greys what the edge's slope flag does not offer, but a
    // stored type is shown and computed as it is.
    BOOL WriteType(int type) override;
    BOOL SetFrequencyAndGain(double hz, double dB) override;
    BOOL SetFrequency(double hz) override;
    BOOL SetGain(double) override { return FALSE; }
    BOOL WriteFrequency(double hz) override;
    BOOL WriteGain(double) override { return FALSE; }
    int SetQIndex(int index) override;
    void WriteQIndex(int index) override;
    // The clamped index, also when it was stored already.
    int SetQ2Index(int index);
    void WriteQ2Index(int index);
    BOOL SetOn(BOOL) override { return FALSE; }
    void WriteOn(int) override {}
    BOOL GainUp() override { return FALSE; }
    BOOL GainDown() override { return FALSE; }
    BOOL GetFineFrequency() const override { return TRUE; }
    double SnapFrequency(double hz, BOOL fine) const override;
    int GetDragAxes() const override { return 1; }
    // The highest type the edge's slope flag allows: 5 for flag 1, 12 otherwise.
    int GetMaxType() const;

    // --- graph ----------------------------------------------------------------------------------
    // On the way's own curve: x from the frequency, y from the curve's amplitude there.
    const PlotRect* UpdateHitRects(CGraphFrame* graph) override;
    // 1 the point, 2 its Q handle, 3 its Q2 handle.
    int HitTest(const PlotPoint& at) const override;
    void MoveTo(int x, int y, CGraphFrame* graph) override;
    void MoveGainTo(int, CGraphFrame*) override {}
    int GetIconIndex() const override;
    void Draw(QPainter* painter, CGraphFrame* graph, COLORREF colour) override;
    const PlotRect& GetQ2HandleRect() const { return m_q2HandleRect; }

    // --- menus ------------------------------------------------------------------------------------
    // The thirteen types; the 18 and 24 dB ones greyed where the slope flag allows 12 dB only.
    BOOL FillTypeMenu(QMenu* menu) override;
    // Only for the variable-Q types; context 0 edits Q, 1 Q2.
    BOOL FillQMenu(QMenu* menu, BOOL bandwidth, int context) override;
    int GetMenuContext() const override { return m_menuContext; }
    void SetMenuContext(int context) override { m_menuContext = context; }

protected:
    // The section classes of the edge's column of the type table.
    virtual BOOL IsHighPass() const = 0;
    int GetCoefClass(int section, int memory) const override;
    // The slope flag of this edge in its output's head record (0, 1 or 2).
    int GetSlopeFlag() const;
    void RecordEdgeUndo();
    void WriteRun(DWORD w0, DWORD w1, DWORD w2);

    PlotRect m_q2HandleRect;
    int m_menuContext = 0;
};
