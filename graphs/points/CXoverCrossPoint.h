#pragma once
// A marker where the amplitude curves of two ways of a crossover cross. It is bound to no
// record: the crossover graph places it and, while it is dragged, moves the two edges it joins.
// A frequency of -1 means that the curves do not cross; the marker then cannot be hit.
#include "CGraphPoint.h"

class CXoverCrossPoint : public CGraphPoint {
public:
    CXoverCrossPoint() : CGraphPoint(nullptr) {}

    BOOL SetFrequencyAndGain(double hz, double value) override;
    double GetFrequency(int) const override { return m_frequency; }
    double GetGain(int) const override { return m_value; }
    BOOL HasFrequency(int) const override { return TRUE; }
    BOOL HasGain(int) const override { return FALSE; }
    BOOL HasQ(int) const override { return FALSE; }
    BOOL IsCrossPoint() const override { return TRUE; }
    std::string GetTypeName(int) const override { return "Cross-Point"; }
    BOOL FrequencyUp() override { return FALSE; }
    BOOL FrequencyDown() override { return FALSE; }
    BOOL GainUp() override { return FALSE; }
    BOOL GainDown() override { return FALSE; }
    BOOL QUp() override { return FALSE; }
    BOOL QDown() override { return FALSE; }
    BOOL SetOn(BOOL) override { return FALSE; }
    BOOL EditFrequency(QWidget*) override { return FALSE; }
    BOOL EditGain(QWidget*) override { return FALSE; }
    void UpdateCoefficients(BOOL) override {}
    void RebuildCoefficients(int) override {}
    BOOL FillTypeMenu(QMenu*) override { return FALSE; }
    BOOL FillQMenu(QMenu*, BOOL, int) override { return FALSE; }

    const PlotRect* UpdateHitRects(CGraphFrame* graph) override;
    int HitTest(const PlotPoint& at) const override;
    void MoveTo(int, int, CGraphFrame*) override {}
    void Draw(QPainter*, CGraphFrame*, COLORREF) override {}
    void DrawXor(QPainter*) override {}

private:
    double m_frequency = -1.0;
    double m_value = -1.0;
};
