#pragma once
// The output gain and polarity of a crossover way (record 454 + j): one pure gain. On the graph
// it sits at the centre of its way's band, at the height of its gain, and moves in gain only.
#include "CGraphPoint.h"

class CXoverGainPoint : public CGraphPoint {
public:
    using CGraphPoint::CGraphPoint;

    int GetType(int) const override;
    double GetFrequency(int) const override { return 1000.0; }
    double GetGain(int memory) const override;
    BOOL IsInverted(int memory) const override;
    int IsOn(int) const override { return 1; }
    double GetMinGain(int) const override { return -15.0; }
    double GetMaxGain(int) const override { return 15.0; }
    void UpdateCoefficients(BOOL rebuild) override;
    void RebuildCoefficients(int memory) override;
    BOOL IsActive(int memory) const override { return GetGain(memory) != 0.0; }
    std::string GetGainText(int memory) const override;
    // The gain and polarity cells of a way's print row.
    void PrintSummary(CPageWriter* writer, int memory) override;

    // --- editing: one undo step (code 45) per change, sent at once --------------------------------
    // Clamped to -15.0 .. +15.0 dB in tenths; FALSE when the tenths are stored already.
    BOOL SetGain(double dB) override;
    BOOL SetFrequencyAndGain(double hz, double dB) override;
    BOOL SetFrequency(double) override { return FALSE; }
    BOOL WriteGain(double dB) override;
    // inverse 0 normal, 1 inverted; TRUE also when it was stored already.
    BOOL SetPolarity(int inverse);
    BOOL FrequencyUp() override { return FALSE; }
    BOOL FrequencyDown() override { return FALSE; }
    BOOL GainUp() override;
    BOOL GainDown() override;
    BOOL SetOn(BOOL) override { return FALSE; }
    double GetGainStep() const override { return 0.1; }
    int GetDragAxes() const override { return 2; }

    // --- graph --------------------------------------------------------------------------------
    const PlotRect* UpdateHitRects(CGraphFrame* graph) override;
    void MoveTo(int x, int y, CGraphFrame* graph) override;
    void MoveFrequencyTo(int, CGraphFrame*) override {}
    int GetIconIndex() const override;
    void Draw(QPainter* painter, CGraphFrame* graph, COLORREF colour) override;
    // The polarity menu.
    BOOL FillTypeMenu(QMenu* menu) override;

private:
    void SetGainOf(int memory);
    void WriteValue(DWORD value);
};
