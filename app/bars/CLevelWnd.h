#pragma once
#include "CUnitWnd.h"

#include <QRect>
#include <QRegion>

class CDev0853;
class QPainter;

// One unit's panel in the level monitor: 12 input and 8 output meters with their "Comp" and
// "Gate" lamps, the NOM and ducker-priority lamps of the automix groups A-D and the cooling
// fan. Meters show the latest reading only (no peak hold, no decay). Each Draw... operation
// redraws only what differs from what the panel drew last, and collects the area it painted
// so that the view repaints that and nothing else.
class CLevelWnd : public CUnitWnd
{
    DECLARE_DYNCREATE(CLevelWnd)

public:
    static constexpr int kWidth = 210;
    static constexpr int kHeight = 485;
    static constexpr int kInputSection = 15;
    static constexpr int kOutputSection = 185;
    static constexpr int kMeterWidth = 9;
    static constexpr int kMeterHeight = 120;
    static constexpr int kSegments = 15;
    static constexpr double kSegmentHeight = 8.0;
    // The panel's own texts, in the shared interface font, from their top-left corners.
    struct PanelText
    {
        int x, y;
        const char* text;
    };
    static constexpr PanelText kPanelTexts[] = {{3, 2, "INPUT"},         {3, 172, "OUTPUT"},     {15, 333, "NOM Status"},
                                                {120, 333, "Ducker Priority"}, {10, 432, "Cooling Fan"}, {3, 350, "A"},
                                                {3, 365, "B"},             {3, 380, "C"},          {3, 395, "D"}};
    // Where a panel text's baseline stands below its corner: a face that stands taller than the
    // panel leaves room for (a Japanese desktop's) is lifted, so that the meters under "INPUT"
    // and "OUTPUT" do not paint over it.
    static int PanelTextBaseline();
    // Lamp pictures.
    enum Lamp { LAMP_OFF = 0, LAMP_GREEN = 1, LAMP_YELLOW = 2, LAMP_CYAN = 3, LAMP_HIDDEN = 4 };

    CLevelWnd();
    ~CLevelWnd() override;

    void Draw(QPainter* painter) override;
    void DrawLevels(QPainter* painter) override;

    void SetDevice(CDev0853* unit) { m_unit = unit; }
    CDev0853* GetDevice() const { return m_unit; }
    void DrawChannelLamps(QPainter* painter);
    void DrawInputLamps(QPainter* painter);
    void DrawCoolingFan(QPainter* painter);
    void DrawNomStatus(QPainter* painter);
    void DrawDuckerPriority(QPainter* painter);
    // The demonstration: every meter whose picture differs shows db.
    void DrawDemoLevels(QPainter* painter, double db);
    // The box of the unit's header lamp, in the view's logical coordinates.
    QRect HeaderLampRect() const;
    void ClickAt(int, int) {}

    // Forget what was drawn: the next Draw... operation draws everything.
    void ResetCache();

    // A meter's rectangle within the panel (section 0 inputs, 1 outputs).
    static QRect GetMeterRect(int section, int n);
    // Draws a meter at db into a painter whose origin is the panel's corner.
    void DrawMeter(QPainter* painter, int section, int n, double db);
    // Lower bound of segment k in dB, its colour when lit, its pixels per dB.
    static double SegmentFloor(int k);
    static QColor SegmentColour(int k);
    double PixelsPerDb(int k) const { return m_pixelsPerDb[k]; }

    // What the Draw... operations painted since the last call, in the view's logical
    // coordinates; the view repaints exactly that.
    QRegion TakePaintedRegion();

private:
    // The panel's corner in the view.
    QPoint Origin() const;
    void BeginPanel(QPainter* painter) const;
    void DrawLamp(QPainter* painter, int x, int y, int lamp);
    void DrawBackgrounds(QPainter* painter);
    void DrawMeterFrame(QPainter* painter, int section, int n);
    void DrawLabels(QPainter* painter);
    void DrawGroupLamps(QPainter* painter, DWORD word, bool ducker);
    void DrawLampWord(QPainter* painter, DWORD word, int* drawn, bool ducker);
    void Touch(const QRect& panelRect);
    void Counts(int* inputs, int* outputs) const;
    bool IsConnected() const;

    CDev0853* m_unit = nullptr;
    double m_inputLevel[12];
    double m_outputLevel[8];
    int m_inputComp[12];
    int m_outputComp[8];
    int m_inputGate[12];
    int m_nom = -1;
    int m_ducker = -1;
    int m_fan = -1;
    double m_pixelsPerDb[kSegments];
    QRegion m_painted;
};
