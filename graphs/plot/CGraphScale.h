#pragma once
// Label drawer of a graph's value axis: a label per step, drawn right-aligned to the left of the
// plot. The base draws nothing; the gain, phase and delay scales give the format and colour.
#include "PlotGeometry.h"
#include "WinTypes.h"

#include <QColor>
#include <QString>
#include <Qt>
#include <vector>

class QFontMetrics;
class QPainter;

struct ScaleLabel {
    QString text;
    int x = 0;  // anchor: right edge for value labels, left edge for frequency labels
    int y = 0;  // top of the text
};

// The labels that stand clear of every label kept before them, in the order given: stacked
// labels (along Qt::Vertical) keep a blank pixel row between their digits, labels in a line
// (Qt::Horizontal) a blank as wide as a space. A graph too small for all its labels shows every
// second, third ... of them instead of printing them over one another. A label given again where
// it stands is kept too.
std::vector<ScaleLabel> LabelsApart(const std::vector<ScaleLabel>& labels, const QFontMetrics& metrics,
                                    Qt::Orientation along);

class CGraphScale {
public:
    CGraphScale(double minimum, double maximum, double step);
    virtual ~CGraphScale() = default;

    virtual void Draw(QPainter* painter);

    // A bound that is no finite number and a step that is not positive are refused (FALSE), so
    // the label loops always end.
    BOOL SetRange(double minimum, double maximum);
    BOOL SetStep(double step);
    void SetRect(const PlotRect& rect) { m_rect = rect; }
    const PlotRect* GetRect() const { return &m_rect; }
    double GetMinimum() const { return m_minimum; }
    double GetMaximum() const { return m_maximum; }
    double GetStep() const { return m_step; }

    // The labels this scale draws with the given printf format (one double).
    std::vector<ScaleLabel> Labels(const char* format) const;

protected:
    // Draws Labels(format) in colour, or in the painter's current pen colour when colour is null.
    void DrawLabels(QPainter* painter, const char* format, const QColor* colour) const;

    PlotRect m_rect;
    double m_minimum;
    double m_maximum;
    double m_step;
};
