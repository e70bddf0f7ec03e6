#pragma once
// The drawing object behind every response graph window: the plot rectangle inside its host, the
// logarithmic frequency axis and the value axis with their grids and labels, and a stack of clip
// rectangles. It maps frequencies and values to pixels, draws the empty graph, and offers the
// hooks that the interactive plots override.
#include "CFrequencyScale.h"
#include "CGainScale.h"
#include "FrequencyTick.h"
#include "PlotGeometry.h"
#include "WinTypes.h"

#include <QColor>
#include <memory>
#include <vector>

class CGraphPoint;
class QPainter;
class QWidget;

class CGraphFrame {
public:
    // Bits of DrawCursorLines' lines argument.
    enum { CURSOR_VERTICAL = 1, CURSOR_HORIZONTAL = 2 };

    CGraphFrame();
    virtual ~CGraphFrame();
    CGraphFrame(const CGraphFrame&) = delete;
    CGraphFrame& operator=(const CGraphFrame&) = delete;

    virtual BOOL Invalidate(BOOL recalc);
    virtual BOOL HitTest(const PlotPoint& point) const;
    virtual void Layout(QWidget* host, const PlotRect& plot);
    virtual void Draw(QPainter* painter);
    virtual void DrawCursorLines(QPainter* painter, double hz, double value, int lines);
    virtual PlotPoint* GetPointPos(PlotPoint* out, int mode, double value);
    // Each bound is clamped against the other one as it stands; the caller keeps their order.
    // Values that are no finite number are refused (FALSE).
    virtual BOOL SetFrequencyRange(double minHz, double maxHz);
    virtual BOOL SetValueRange(double bottom, double top, double step);
    // A step that is not positive is refused (FALSE).
    virtual BOOL SetValueStep(double step);
    // which: 0 raises the minimum, 1 lowers it, 2 raises the maximum, 3 lowers it.
    virtual BOOL StepFrequencyRange(int which);
    // which: 0 raises the top, 1 lowers it, 2 raises the bottom, 3 lowers it.
    virtual BOOL StepValueRange(int which, int kind);
    // which: 0 a larger step, 1 a smaller one.
    virtual BOOL StepValueStep(int which, int kind);
    virtual BOOL OnSetCursor(QWidget* window, int hitTest);
    virtual int OnTimer(int id);
    // 2 tells the parent that the selection changed.
    virtual int OnLButtonDown(unsigned flags, int x, int y);
    virtual int OnLButtonUp(unsigned flags, int x, int y);
    virtual int OnMouseMove(unsigned flags, int x, int y);
    virtual BOOL ShowPointMenu(int x, int y);
    virtual int GetDisplayKind() const;
    virtual void SetDisplayKind(int kind);
    virtual BOOL HasMeasuredResponse() const;
    virtual double GetResponseAmplitude() const;
    virtual void SetResponseAmplitude(double dB);
    virtual double GetResponseDelay() const;
    virtual void SetResponseDelay(double samples);
    virtual void OnPointAdded(CGraphPoint* point);
    virtual void OnPointRemoved(CGraphPoint* point);
    virtual void LoadScale();
    virtual void Refresh();
    virtual BOOL ImportResponse(int which);
    virtual int GetGraphIndex() const;
    virtual void SetGraphIndex(int index);
    virtual void SetSelectionMode(BOOL on);
    virtual void DrawValueGrid(QPainter* painter);
    virtual void DrawFrequencyGrid(QPainter* painter);
    virtual void DrawGrid(QPainter* painter);

    // push: rect (or the plot when null) becomes the clip; pop: back to the previous one, or to
    // the host's whole client area when the stack is empty.
    void SelectClip(QPainter* painter, BOOL push, const PlotRect* rect);
    // mode -1 maps with the frame's own ranges; any other mode asks GetPointPos.
    PlotPoint* MoveToValue(PlotPoint* out, QPainter* painter, double hz, double value, int mode);
    PlotPoint* LineToValue(PlotPoint* out, QPainter* painter, double hz, double value, int mode);

    // The pixel of (hz, value) with the frame's ranges and plot.
    PlotPoint ValueToPixel(double hz, double value) const;
    void PixelToValue(int x, int y, double* hz, double* value) const;

    QWidget* GetHost() const { return hostWindow; }
    const PlotRect& GetPlotRect() const { return plotRect; }
    double GetMinFrequency() const { return minFrequency; }
    double GetMaxFrequency() const { return maxFrequency; }
    double GetValueBottom() const { return valueBottom; }
    double GetValueTop() const { return valueTop; }
    double GetValueStep() const { return valueStep; }
    BOOL GetSelectionMode() const { return selectionMode; }
    const std::vector<FrequencyTick>& GetTicks() const { return ticks; }
    const CFrequencyScale& GetFrequencyScale() const { return frequencyScale; }
    CGraphScale* GetValueScale() const { return valueScale; }
    // Switches the value labels to another scale (the frame owns it); null returns to the
    // frame's own gain scale. The new scale takes the frame's value range and step.
    void SetValueScale(std::unique_ptr<CGraphScale> scale);
    int GetClipDepth() const { return static_cast<int>(clipStack.size()); }

    QColor backgroundColour{255, 255, 248};
    QColor gridColour{128, 128, 128};

protected:
    QWidget* hostWindow = nullptr;
    PlotRect plotRect;
    double minFrequency = 20.0;
    double maxFrequency = 20000.0;
    double valueBottom = -18.0;
    double valueTop = 18.0;
    double valueStep = 3.0;
    std::vector<FrequencyTick> ticks;
    BOOL selectionMode = FALSE;
    CFrequencyScale frequencyScale;
    CGainScale gainScale;
    std::unique_ptr<CGraphScale> ownedScale;
    CGraphScale* valueScale = &gainScale;
    std::vector<PlotRect> clipStack;
    int graphIndex = 0;
    PlotPoint penPosition;
};
