#pragma once
// Label drawer of the frequency axis: the labelled ticks ("20", "500", "1k", "20k") under the plot.
#include "CGraphScale.h"
#include "FrequencyTick.h"

class CFrequencyScale {
public:
    // Rebuilds the ticks; an inverted or non-positive range is refused (FALSE).
    BOOL SetRange(double minHz, double maxHz);
    void SetRect(const PlotRect& rect);
    const PlotRect* GetRect() const { return &m_rect; }
    void Draw(QPainter* painter) const;

    const std::vector<FrequencyTick>& GetTicks() const { return m_ticks; }
    std::vector<ScaleLabel> Labels() const;
    static QString LabelText(double hz);

private:
    PlotRect m_rect;
    double m_minHz = 20.0;
    double m_maxHz = 20000.0;
    std::vector<FrequencyTick> m_ticks;
};
