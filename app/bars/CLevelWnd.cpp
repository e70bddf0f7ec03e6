/*
 * Draws one unit's level-monitor panel with a QPainter: meters for up to 12 inputs and 8 outputs,
 * compressor and gate lamps under them, four rows of NOM and ducker group lamps, and a cooling-fan
 * picture. Draw paints the whole face and then every reading. The per-reading Draw methods compare
 * the unit's value with the last value drawn, held in the cache fields, and paint only on a
 * change. Each paint adds its panel rectangle, moved by the panel's origin, to m_painted, and the
 * view collects that area through TakePaintedRegion. ResetCache forces every reading to be drawn
 * again.
 */
#include "CLevelWnd.h"
#include "CDev0853.h"
#include "SharedUIFont.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

IMPLEMENT_DYNCREATE(CLevelWnd, CUnitWnd)

namespace {

// Segments run top to bottom, and segment k covers the range from the floor above it (kTop for the
// first) down to its own floor. So the first spans 3 dB, from 20 to 17, while the one at -30 spans
// 10 dB.
constexpr double kSegmentFloors[CLevelWnd::kSegments] = {17, 15, 12, 9, 6, 3, 0, -3, -6, -9, -12, -15, -20, -30, -40};
// Readings are drawn only within this range; Clamp pins them to it.
constexpr double kTop = 20.0;
constexpr double kBottom = -40.0;
// What a cache holds before anything was drawn: differs from every reading.
constexpr double kNotDrawn = std::numeric_limits<double>::quiet_NaN();
// One label per segment, drawn beside it from the top down.
const char* const kScaleMarks[CLevelWnd::kSegments] = {"PEAK", "15dB", "12", "9", "6", "3", "0", "-3",
                                                       "-6", "-9", "-12", "-15", "-20", "-30", "-40"};
// A ducker-priority word that lights no lamp: a count of 8 in every group.
constexpr DWORD kNoDucking = 0x08080808;
const QColor kPanelFace(214, 211, 204);
const QColor kSilver(192, 192, 192);

QFont PanelFont(int pixels)
{
    QFont font = GetSharedUIFont();
    font.setPixelSize(pixels);
    return font;
}

// A number of the NOM and ducker rows, under its lamp: its ink keeps inside the lamp's column,
// narrowed where the face draws it wider, so that the next number's column stays clear and "9",
// "10", "11" and "12" read apart.
void DrawRowNumber(QPainter* painter, int x, int y, int number)
{
    constexpr int kLampWidth = 7;
    // Half a pixel of smoothing either side of the ink stays in the column too.
    constexpr qreal kRoom = kLampWidth - 1;
    const QString text = QString::number(number);
    const QFontMetricsF metrics(painter->font());
    const QRectF ink = metrics.tightBoundingRect(text);
    // An ink width of 9 gives a squeeze of 6/9, so the number is drawn 6 pixels wide and centred.
    // Unsqueezed numbers snap to a whole pixel so they stay sharp.
    const qreal squeeze = ink.width() > kRoom ? kRoom / ink.width() : 1.0;
    qreal left = x + (kLampWidth - ink.width() * squeeze) / 2 - ink.left() * squeeze;
    if (squeeze == 1.0)
        left = std::round(left);
    painter->save();
    // y is the top of the text, and the ascent moves the origin down to its baseline.
    painter->translate(left, y + QFontMetrics(painter->font()).ascent());
    painter->scale(squeeze, 1.0);
    painter->drawText(QPointF(0, 0), text);
    painter->restore();
}

double Clamp(double db)
{
    // Comparisons with NaN are false, so a reading that is not a number reads as the bottom.
    if (!(db >= kBottom)) // below the scale or not a number
        return kBottom;
    return std::min(db, kTop);
}

} // namespace

CLevelWnd::CLevelWnd()
{
    // Each segment's height over its dB span. The 3 dB top segment gets more pixels per dB than
    // the 10 dB segment at -30.
    for (int k = 0; k < kSegments; ++k) {
        const double ceiling = k == 0 ? kTop : kSegmentFloors[k - 1];
        m_pixelsPerDb[k] = kSegmentHeight / (ceiling - kSegmentFloors[k]);
    }
    ResetCache();
}

CLevelWnd::~CLevelWnd() = default;

void CLevelWnd::ResetCache()
{
    // Not 0.0 dB: a meter at exactly 0.0 dB must be drawn too.
    std::fill(std::begin(m_inputLevel), std::end(m_inputLevel), kNotDrawn);
    std::fill(std::begin(m_outputLevel), std::end(m_outputLevel), kNotDrawn);
    // The lamp caches start at -1, a value no lamp state takes here, so the first pass draws every
    // lamp.
    std::fill(std::begin(m_inputComp), std::end(m_inputComp), -1);
    std::fill(std::begin(m_outputComp), std::end(m_outputComp), -1);
    std::fill(std::begin(m_inputGate), std::end(m_inputGate), -1);
    m_nom = m_ducker = m_fan = -1;
}

double CLevelWnd::SegmentFloor(int k)
{
    return kSegmentFloors[k];
}

// The PEAK segment is red, the segments from 15 down to 0 dB orange, and all below 0 green.
QColor CLevelWnd::SegmentColour(int k)
{
    if (kSegmentFloors[k] >= 17)
        return QColor(255, 0, 0);
    if (kSegmentFloors[k] >= 0)
        return QColor(255, 128, 0);
    return QColor(0, 255, 0);
}

QRect CLevelWnd::GetMeterRect(int section, int n)
{
    // Meters stand 13 pixels apart, with 3 more after every pair: n = 0, 1, 2 and 3 start at 5,
    // 18, 34 and 47.
    const int left = 5 + 13 * n + 3 * (n / 2);
    return QRect(left, section == 0 ? kInputSection : kOutputSection, kMeterWidth, kMeterHeight);
}

QPoint CLevelWnd::Origin() const
{
    RECT r;
    GetRect(&r);
    return QPoint(r.left, r.top);
}

QRect CLevelWnd::HeaderLampRect() const
{
    // This rectangle is in the view's coordinates, as the view's update call needs.
    return QRect(Origin() + QPoint(153, 2), QSize(38, 10));
}

void CLevelWnd::Touch(const QRect& panelRect)
{
    // Touched areas are kept in view coordinates, ready for the view to repaint.
    m_painted += panelRect.translated(Origin());
}

QRegion CLevelWnd::TakePaintedRegion()
{
    QRegion painted = m_painted;
    m_painted = QRegion();
    return painted;
}

void CLevelWnd::Counts(int* inputs, int* outputs) const
{
    *inputs = *outputs = 0;
    // With no unit the counts stay 0, so Draw paints the face and labels but no meters.
    if (!m_unit)
        return;
    m_unit->GetChannelCounts(inputs, outputs);
    *inputs = std::clamp(*inputs, 0, 12);
    *outputs = std::clamp(*outputs, 0, 8);
}

void CLevelWnd::BeginPanel(QPainter* painter) const
{
    painter->translate(Origin());
}

void CLevelWnd::DrawLamp(QPainter* painter, int x, int y, int lamp)
{
    static const QColor colours[] = {kSilver, QColor(0, 220, 0), QColor(255, 230, 0), QColor(0, 230, 230)};
    const QRect box(x, y, 7, 7);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // The face is filled first so a new lamp's smoothed edge blends with the face, not with the
    // lamp drawn before.
    painter->fillRect(box, kPanelFace);
    if (lamp == LAMP_HIDDEN) {
        painter->fillRect(box, kSilver);
    } else {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(Qt::black, 1));
        // Every lamp value other than LAMP_HIDDEN takes its colour from its value clamped to 0 to
        // 3.
        painter->setBrush(colours[std::clamp(lamp, 0, 3)]);
        // The half-pixel inset keeps the 1-pixel pen inside the 7-pixel box.
        painter->drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    painter->restore();
    Touch(box);
}

void CLevelWnd::DrawMeter(QPainter* painter, int section, int n, double db)
{
    const QRect meter = GetMeterRect(section, n);
    double v = Clamp(db);
    bool lit = false;
    // The walk goes top down. The first segment the reading reaches gets h = (v - floor) *
    // pixelsPerDb, capped at 8. v then drops to that floor, so each lower segment fills from its
    // own span. At 1.5 dB the segments from PEAK to 3 stay dark, the 0 dB segment lights in part,
    // and all below it light.
    for (int k = 0; k < kSegments; ++k) {
        const int segmentTop = meter.top() + 8 * k;
        if (v > kSegmentFloors[k]) {
            const int h = std::min(8, static_cast<int>((v - kSegmentFloors[k]) * m_pixelsPerDb[k]));
            if (!lit) {
                // Black above the lit part clears what a higher earlier reading left there.
                painter->fillRect(QRect(meter.left(), meter.top(), meter.width(), segmentTop + 8 - h - meter.top()), Qt::black);
                lit = true;
            }
            painter->fillRect(QRect(meter.left(), segmentTop + 8 - h, meter.width(), h), SegmentColour(k));
            v = kSegmentFloors[k];
        }
    }
    // A reading at the bottom lights nothing and leaves the meter black.
    if (!lit)
        painter->fillRect(meter, Qt::black);
    Touch(meter);
}

void CLevelWnd::DrawBackgrounds(QPainter* painter)
{
    // The lamp rows (352 to 404) fall within the third band and the fan box within the fourth.
    const QRect sections[4] = {QRect(0, 0, 210, 168), QRect(0, 170, 210, 158), QRect(0, 330, 210, 95), QRect(0, 427, 210, 58)};
    for (const QRect& section : sections) {
        painter->fillRect(section, kPanelFace);
        painter->setPen(Qt::white);
        // White top and left edges with grey bottom and right edges give each band a raised look.
        painter->drawLine(section.topLeft(), section.topRight());
        painter->drawLine(section.topLeft(), section.bottomLeft());
        painter->setPen(QColor(128, 128, 128));
        painter->drawLine(section.bottomLeft(), section.bottomRight());
        painter->drawLine(section.topRight(), section.bottomRight());
    }
}

void CLevelWnd::DrawMeterFrame(QPainter* painter, int section, int n)
{
    const QRect meter = GetMeterRect(section, n);
    painter->fillRect(meter, Qt::black);
    const int bottom = meter.top() + kMeterHeight;
    if (section == 0) {
        const bool leveler = m_unit && m_unit->GetCompLevelerType(n) != 0;
        // An input whose compressor is a leveler shows no compressor lamp.
        DrawLamp(painter, meter.left() + 1, bottom + 2, leveler ? LAMP_HIDDEN : LAMP_OFF);
        DrawLamp(painter, meter.left() + 1, bottom + 12, LAMP_OFF);
    } else {
        DrawLamp(painter, meter.left() + 1, bottom + 2, LAMP_OFF);
    }
    painter->setFont(PanelFont(8));
    painter->setPen(Qt::black);
    // Input numbers sit below both lamps and output numbers below their one lamp.
    painter->drawText(QRect(meter.left() - 2, bottom + (section == 0 ? 22 : 12), 13, 10), Qt::AlignHCenter | Qt::AlignTop,
                      QString::number(n + 1));
}

int CLevelWnd::PanelTextBaseline()
{
    // "INPUT" stands 13 pixels above its meters.
    constexpr int kBand = kInputSection - 2 - 1;
    // Large fonts are held to the band so the text stays above the input meters.
    return std::min(QFontMetrics(GetSharedUIFont()).ascent(), kBand);
}

void CLevelWnd::DrawLabels(QPainter* painter)
{
    int inputs, outputs;
    Counts(&inputs, &outputs);
    painter->setPen(Qt::black);
    painter->setFont(PanelFont(7));
    for (int section = 0; section < 2; ++section) {
        const int c = section == 0 ? inputs : outputs;
        // The scale stands just right of the last meter: with 12 inputs it starts at 3 + 156 + 18
        // = 177.
        const int x = 3 + 13 * c + 3 * (c / 2);
        const int top = section == 0 ? kInputSection : kOutputSection;
        for (int k = 0; k < kSegments; ++k)
            painter->drawText(QRect(x, top + 8 * k - 1, 28, 9), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(kScaleMarks[k]));
    }
    painter->setFont(GetSharedUIFont());
    const int baseline = PanelTextBaseline();
    for (const PanelText& t : kPanelTexts)
        painter->drawText(QPoint(t.x, t.y + baseline), QString::fromLatin1(t.text));
    painter->setFont(PanelFont(8));
    static const PanelText legends[] = {{176, 137, "Comp"}, {176, 147, "Gate"}, {118, 307, "Comp"}};
    for (const PanelText& t : legends)
        painter->drawText(QRect(t.x, t.y, 30, 10), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(t.text));
    painter->setFont(PanelFont(7));
    // NOM columns are numbered 1 to 12 from the left; ducker columns 8 down to 1.
    for (int i = 0; i < 12; ++i)
        DrawRowNumber(painter, 15 + 8 * i, 408, i + 1);
    for (int k = 0; k < 8; ++k)
        DrawRowNumber(painter, 120 + 8 * k, 408, 8 - k);
}

void CLevelWnd::Draw(QPainter* painter)
{
    painter->save();
    BeginPanel(painter);
    // Everything is painted afresh, so every reading is drawn again below.
    ResetCache();
    DrawBackgrounds(painter);
    int inputs, outputs;
    Counts(&inputs, &outputs);
    for (int i = 0; i < inputs; ++i)
        DrawMeterFrame(painter, 0, i);
    for (int j = 0; j < outputs; ++j)
        DrawMeterFrame(painter, 1, j);
    DrawLabels(painter);
    // The reading methods each move to the panel's origin themselves, so the transform is restored
    // before they run.
    painter->restore();
    // What the frames' lamps touched is dropped here; the whole panel is touched at the end.
    m_painted = QRegion();
    DrawLevels(painter);
    DrawChannelLamps(painter);
    DrawInputLamps(painter);
    DrawNomStatus(painter);
    DrawDuckerPriority(painter);
    DrawCoolingFan(painter);
    Touch(QRect(0, 0, kWidth, kHeight));
}

void CLevelWnd::DrawLevels(QPainter* painter)
{
    if (!m_unit)
        return;
    int inputs, outputs;
    Counts(&inputs, &outputs);
    painter->save();
    BeginPanel(painter);
    for (int i = 0; i < inputs; ++i) {
        // The comparison uses the clamped value, so two readings beyond the scale that clamp alike
        // are not redrawn.
        const double v = Clamp(m_unit->GetInputLevelDb(i));
        if (v != m_inputLevel[i]) {
            DrawMeter(painter, 0, i, v);
            m_inputLevel[i] = v;
        }
    }
    for (int j = 0; j < outputs; ++j) {
        const double v = Clamp(m_unit->GetOutputLevelDb(j));
        if (v != m_outputLevel[j]) {
            DrawMeter(painter, 1, j, v);
            m_outputLevel[j] = v;
        }
    }
    painter->restore();
}

void CLevelWnd::DrawDemoLevels(QPainter* painter, double db)
{
    int inputs, outputs;
    Counts(&inputs, &outputs);
    const double v = Clamp(db);
    painter->save();
    BeginPanel(painter);
    for (int i = 0; i < inputs; ++i)
        if (v != m_inputLevel[i]) {
            DrawMeter(painter, 0, i, v);
            m_inputLevel[i] = v;
        }
    for (int j = 0; j < outputs; ++j)
        if (v != m_outputLevel[j]) {
            DrawMeter(painter, 1, j, v);
            m_outputLevel[j] = v;
        }
    painter->restore();
}

void CLevelWnd::DrawChannelLamps(QPainter* painter)
{
    if (!m_unit)
        return;
    int inputs, outputs;
    Counts(&inputs, &outputs);
    painter->save();
    BeginPanel(painter);
    for (int i = 0; i < inputs; ++i) {
        const int on = m_unit->IsChannelLampOn(FALSE, i) ? 1 : 0;
        const bool leveler = m_unit->GetCompLevelerType(i) != 0;
        // A leveler input caches -2, apart from 0, 1 and -1, so a switch between leveler and
        // compressor redraws the lamp.
        const int state = leveler ? -2 : on;
        if (state != m_inputComp[i]) {
            m_inputComp[i] = state;
            const QRect meter = GetMeterRect(0, i);
            DrawLamp(painter, meter.left() + 1, meter.top() + kMeterHeight + 2, leveler ? LAMP_HIDDEN : on ? LAMP_YELLOW : LAMP_OFF);
        }
    }
    for (int j = 0; j < outputs; ++j) {
        const int on = m_unit->IsChannelLampOn(TRUE, j) ? 1 : 0;
        if (on != m_outputComp[j]) {
            m_outputComp[j] = on;
            const QRect meter = GetMeterRect(1, j);
            DrawLamp(painter, meter.left() + 1, meter.top() + kMeterHeight + 2, on ? LAMP_YELLOW : LAMP_OFF);
        }
    }
    painter->restore();
}

void CLevelWnd::DrawInputLamps(QPainter* painter)
{
    if (!m_unit)
        return;
    int inputs, outputs;
    Counts(&inputs, &outputs);
    painter->save();
    BeginPanel(painter);
    for (int i = 0; i < inputs; ++i) {
        const int state = m_unit->GetInputLampState(i);
        if (state != m_inputGate[i]) {
            m_inputGate[i] = state;
            const QRect meter = GetMeterRect(0, i);
            // Only state 1 lights the gate lamp; every other state shows it off.
            DrawLamp(painter, meter.left() + 1, meter.top() + kMeterHeight + 12, state == 1 ? LAMP_CYAN : LAMP_OFF);
        }
    }
    painter->restore();
}

void CLevelWnd::DrawGroupLamps(QPainter* painter, DWORD word, bool ducker)
{
    static const int rows[4] = {352, 367, 382, 397};
    for (int g = 0; g < 4; ++g) {
        // Group g reads one byte from the top down: g = 0 uses bits 24 to 31. A NOM count of 3
        // lights columns 1 to 3. A ducker count of 5 lights the columns numbered 8, 7 and 6, those
        // above the count.
        const int c = static_cast<int>((word >> (24 - 8 * g)) & 0xFF);
        if (!ducker) {
            for (int i = 0; i < 12; ++i)
                DrawLamp(painter, 15 + 8 * i, rows[g], i < c ? LAMP_GREEN : LAMP_OFF);
        } else {
            for (int k = 0; k < 8; ++k)
                DrawLamp(painter, 120 + 8 * k, rows[g], c < 8 - k ? LAMP_GREEN : LAMP_OFF);
        }
    }
}

void CLevelWnd::DrawNomStatus(QPainter* painter)
{
    if (m_unit)
        DrawLampWord(painter, m_unit->GetNomStatus(), &m_nom, false);
}

void CLevelWnd::DrawDuckerPriority(QPainter* painter)
{
    // Off line every lamp is silver: the word of no reading would light the ducker lamps.
    if (m_unit)
        DrawLampWord(painter, IsConnected() ? m_unit->GetDuckerPriority() : kNoDucking, &m_ducker, true);
}

bool CLevelWnd::IsConnected() const
{
    const IUnitDocument* document = m_unit ? m_unit->GetDocument() : nullptr;
    // Without a unit or a document the panel counts as off line.
    return document && document->IsConnected();
}

// The group lamps of a status word, drawn only when the word differs from the last one drawn.
void CLevelWnd::DrawLampWord(QPainter* painter, DWORD word, int* drawn, bool ducker)
{
    // -1 marks a word not yet drawn, so a word that casts to -1 is drawn every time.
    if (static_cast<int>(word) == *drawn && *drawn != -1)
        return;
    *drawn = static_cast<int>(word);
    painter->save();
    BeginPanel(painter);
    DrawGroupLamps(painter, word, ducker);
    painter->restore();
}

void CLevelWnd::DrawCoolingFan(QPainter* painter)
{
    if (!m_unit)
        return;
    const int state = m_unit->GetCoolingFanState();
    // The cache is updated even for a state with no picture, so such a state leaves the last
    // picture standing.
    if (state == m_fan)
        return;
    m_fan = state;
    if (state != 0 && state != 1)
        return; // no picture for it
    painter->save();
    BeginPanel(painter);
    // Below the "Cooling Fan" line, which it would otherwise paint over: the panel's face fills
    // the box before each picture.
    const int top = std::max(446, 432 + QFontMetrics(GetSharedUIFont()).height());
    const QRect box(40, top, 100, 482 - top);
    painter->fillRect(box, kPanelFace);
    painter->setRenderHint(QPainter::Antialiasing);
    // The hub sits 18 pixels in from the box's left; the half pixel centres it on a pixel row.
    const QPointF hub(box.left() + 18, box.center().y() + 0.5);
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(QColor(90, 90, 90));
    for (int blade = 0; blade < 4; ++blade) {
        painter->save();
        painter->translate(hub);
        // Four blades stand 90 degrees apart, starting at 20 degrees.
        painter->rotate(blade * 90 + 20);
        painter->drawEllipse(QRectF(2, -4, 12, 8));
        painter->restore();
    }
    painter->setBrush(Qt::black);
    painter->drawEllipse(hub, 3, 3);
    // State 1 draws a red cross over the fan and a red WARNING; state 0 draws a green RUNNING.
    if (state == 1) {
        painter->setPen(QPen(QColor(220, 0, 0), 3));
        painter->drawLine(hub + QPointF(-14, -14), hub + QPointF(14, 14));
        painter->drawLine(hub + QPointF(-14, 14), hub + QPointF(14, -14));
    }
    painter->setPen(state == 1 ? QColor(220, 0, 0) : QColor(0, 120, 0));
    painter->setFont(PanelFont(11));
    painter->drawText(QRect(box.left() + 38, box.top(), 62, box.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      state == 1 ? QStringLiteral("WARNING") : QStringLiteral("RUNNING"));
    painter->restore();
    Touch(box);
}
