// The flow diagram of a Q-530: its layout, its painting (from a kept picture where it can) and
// the redraws of its parts; the parts themselves are drawn in CFlow0853Draw.cpp.
#include "CFlow0853.h"

#include "CDev0853.h"
#include "CDrawingFingerprint.h"
#include "CInplaceEdit.h"
#include "Layout0853.h"
#include "RectToQt.h"
#include "SharedUIFont.h"

#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNCREATE(CFlow0853, CFlowWnd)

namespace {

using L = Layout0853;

RECT Rect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }
// The inputs' names start a little left of the unit's name: each has the 33 pixels of its box
// less the margin and still ends clear of its terminal.
constexpr int kInputNameLeft = 7;
constexpr int kInputNameRight = 60;
int RowTop(int row) { return 24 + 25 * row; }
// Where a row's connector line runs, below the row's top.
constexpr int kConnectorDrop = 7;

// The tallest a name box may grow, keeping a clear band between the boxes of neighbouring rows.
constexpr int kTallestNameBox = 20;
constexpr int kSmallestNamePixels = 8;

// The names' font: the desktop's, at its own size, or smaller where a line of it within the
// edit's border would be taller than a name box may grow.
QFont FittedNameFont(QFont font)
{
    int pixels = QFontInfo(font).pixelSize();
    font.setPixelSize(pixels);
    while (pixels > kSmallestNamePixels && CInplaceEdit::ThinBorderHeight(font) > kTallestNameBox)
        font.setPixelSize(--pixels);
    return font;
}

// A name box: one line of the names' font within a one-pixel border (the edit's while a name is
// edited), set so that the ink of a name, Japanese or Latin, centres on the connector's line.
RECT NameBox(int left, int right, int connector, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(QStringLiteral("\u65E5In"));
    const int inkMiddle = CInplaceEdit::ThinBorderBaseline(font) + (ink.top() + ink.bottom()) / 2;
    const int top = connector - inkMiddle;
    return RECT{left, top, right, top + CInplaceEdit::ThinBorderHeight(font)};
}

// Whether a painter's pixels can come from a cached picture: a raster device at a whole number
// of pixels per unit, moved by whole units. A printer or any other scale is drawn directly.
bool CanUsePicture(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !painter.device())
        return false;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QTransform& world = painter.worldTransform();
    return ratio >= 1 && ratio == static_cast<int>(ratio) && world.type() <= QTransform::TxTranslate &&
           world.dx() == static_cast<int>(world.dx()) && world.dy() == static_cast<int>(world.dy());
}

QImage::Format PictureFormat(QPainter& painter)
{
    // The format of the pixels drawn into, so that texts are smoothed the same way.
    QPaintDevice* device = painter.paintEngine()->paintDevice();
    if (device && device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<QImage*>(device)->format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
            return format;
    }
    return QImage::Format_RGB32;
}

} // namespace

CFlow0853::CFlow0853() = default;

// The shared in-place edit goes with any diagram element.
CFlow0853::~CFlow0853() { DropInplaceEdit(); }

void CFlow0853::GetDrawCounts(int* inputs, int* outputs) const
{
    int in = L::kMaxInputs;
    int out = L::kMaxOutputs;
    if (m_unit)
        m_unit->GetChannelCounts(&in, &out);
    // The matrix spacing divides by the input count - 1: never fewer than 2 inputs.
    *inputs = std::clamp(in, 2, static_cast<int>(L::kMaxInputs));
    *outputs = std::clamp(out, 1, static_cast<int>(L::kMaxOutputs));
}

int CFlow0853::Layout(int top)
{
    m_top = top;
    SetRect(Rect(0, top, kWidth, top + kHeight));
    m_nameFont = FittedNameFont(GetSharedUIFont());
    // The unit's name keeps its place above the first input's name, moved up as far as that grew.
    const int nameHeight = CInplaceEdit::ThinBorderHeight(m_nameFont);
    const int firstInputNameTop = NameBox(kInputNameLeft, kInputNameRight, top + RowTop(0) + kConnectorDrop, m_nameFont).top;
    const int unitNameBottom = std::clamp(firstInputNameTop, top + nameHeight, top + 25);
    m_unitName = Rect(10, unitNameBottom - nameHeight, 110, unitNameBottom);
    m_matrix = Rect(375, top + 10, 441, top + 338);
    m_effect = Rect(446, top + 249, 496, top + 264);
    m_fbs = Rect(501, top + 249, 551, top + 264);
    for (RECT& r : m_inputNames)
        r = RECT{};
    for (RECT& r : m_outputNames)
        r = RECT{};
    for (RECT& r : m_inputLamps)
        r = RECT{};
    for (RECT& r : m_outputLamps)
        r = RECT{};
    for (RECT& r : m_slots)
        r = RECT{};
    for (auto& row : m_inputBlocks)
        for (RECT& r : row)
            r = RECT{};
    for (auto& row : m_outputBlocks)
        for (RECT& r : row)
            r = RECT{};

    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    for (int i = 0; i < inputs; ++i) {
        const int y = top + RowTop(i);
        const bool linked = m_unit && m_unit->IsPairLinked(i, ET_TRIM);
        const int h = (linked && (i % 2) == 0) ? 40 : 15;
        m_inputNames[i] = NameBox(kInputNameLeft, kInputNameRight, y + kConnectorDrop, m_nameFont);
        if (i % 2 == 0)
            m_slots[i / 2] = Rect(55, y, 105, y + 41);
        m_inputBlocks[i][0] = Rect(110, y, 140, y + h);
        m_inputBlocks[i][1] = Rect(145, y, 195, y + h);
        m_inputBlocks[i][2] = Rect(200, y, 250, y + h);
        m_inputLamps[i] = Rect(255, y, 270, y + 15);
        m_inputBlocks[i][3] = Rect(275, y, 325, y + h);
        m_inputBlocks[i][4] = Rect(330, y, 370, y + h);
    }
    for (int j = 0; j < outputs; ++j) {
        const int y = top + RowTop(j);
        const bool linked = m_unit && m_unit->IsPairLinked(j, ET_OUTPUT_FADER);
        const int h = (linked && (j % 2) == 0) ? 40 : 15;
        const bool combined = m_unit && m_unit->IsXoverCombined(j);
        m_outputBlocks[j][0] = Rect(446, y, 486, y + h);
        m_outputBlocks[j][1] = combined ? Rect(491, y, 521, y + h) : RECT{};
        m_outputBlocks[j][2] = combined ? Rect(526, y, 556, y + h) : Rect(491, y, 556, y + h);
        m_outputBlocks[j][3] = Rect(561, y, 591, y + h);
        m_outputBlocks[j][4] = Rect(596, y, 626, y + h);
        m_outputLamps[j] = Rect(631, y, 647, y + 15);
        m_outputNames[j] = NameBox(717, 762, y + kConnectorDrop, m_nameFont);
    }
    m_slots[6] = Rect(652, top + RowTop(0) + 2, 702, top + RowTop(0) + 90);
    m_slots[7] = Rect(652, top + RowTop(4) + 2, 702, top + RowTop(4) + 90);
    return top + kHeight;
}

void CFlow0853::Draw(QPainter* painter, BOOL showSelection)
{
    if (!painter)
        return;
    if (!CanUsePicture(*painter)) {
        DrawDiagram(*painter, showSelection);
        return;
    }
    // The diagram is written down cheaply first; its pixels are drawn again only when that
    // record differs from the one they were drawn from. The level lamps change often on line:
    // they go on top of the picture each time.
    CDrawingFingerprint fingerprint;
    {
        QPainter recorder(&fingerprint);
        recorder.setRenderHints(painter->renderHints());
        m_drawingPicture = true;
        DrawDiagram(recorder, showSelection);
        m_drawingPicture = false;
    }
    RECT element;
    GetRect(&element);
    const QRect area = ToQRect(element);
    const int ratio = static_cast<int>(painter->device()->devicePixelRatioF());
    const QImage::Format format = PictureFormat(*painter);
    if (m_picture.size() != area.size() * ratio || m_picture.format() != format || m_picture.devicePixelRatio() != ratio ||
        fingerprint.Record() != m_pictureRecord) {
        m_picture = QImage(area.size() * ratio, format);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::white);
        QPainter cache(&m_picture);
        cache.setRenderHints(painter->renderHints());
        cache.translate(-area.topLeft());
        m_drawingPicture = true;
        DrawDiagram(cache, showSelection);
        m_drawingPicture = false;
        m_pictureRecord = fingerprint.Record();
    }
    painter->drawImage(area.topLeft(), m_picture);
    if (m_unit)
        DrawLamps(*painter);
}

void CFlow0853::DrawLamps(QPainter& p)
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    for (int i = 0; i < inputs; ++i)
        DrawLamp(p, m_inputLamps[i], m_unit->GetInputLevelState(i));
    for (int j = 0; j < outputs; ++j)
        DrawLamp(p, m_outputLamps[j], m_unit->GetOutputLevelState(j));
}

void CFlow0853::DrawDiagram(QPainter& p, BOOL showSelection)
{
    p.save();
    RECT element;
    GetRect(&element);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    p.drawRect(ToQRect(element).adjusted(0, 0, -1, -1));
    if (m_unit) {
        DrawNames(p);
        DrawConnections(p);
        DrawSlotCards(p, showSelection);
        DrawInputRows(p, showSelection);
        DrawOutputRows(p, showSelection);
        DrawCardLabels(p);
        DrawBlockLabels(p);
        DrawMatrix(p);
    }
    p.restore();
}

// ---- partial redraws

void CFlow0853::Invalidate(const RECT& rect)
{
    QWidget* host = GetHostView();
    if (!host || IsEmpty(rect))
        return;
    QRect area = ToQRect(rect);
    if (auto* scrolled = qobject_cast<QAbstractScrollArea*>(host)) {
        area.translate(-scrolled->horizontalScrollBar()->value(), -scrolled->verticalScrollBar()->value());
        scrolled->viewport()->update(area);
    } else {
        host->update(area);
    }
}

void CFlow0853::InvalidateSelection()
{
    if (m_part < 0)
        return;
    RECT r = PartRect(m_channel, m_part);
    if (IsEmpty(r))
        return;
    r.left -= 2;
    r.top -= 11;
    r.right += 10;
    // A double-height picture reaches one pixel below its rectangle.
    r.bottom += 1;
    Invalidate(r);
}

void CFlow0853::InvalidateMatrix() { Invalidate(m_matrix); }

void CFlow0853::InvalidateAutomixGroup(int input)
{
    if (input < 0 || input >= L::kMaxInputs)
        return;
    RECT r = m_inputBlocks[input][3];
    r.left += 38;
    r.right += 38;
    r.top -= 9;
    r.bottom -= 9;
    Invalidate(r);
}

void CFlow0853::InvalidateCompLabel(int input)
{
    if (input >= 0 && input < L::kMaxInputs)
        Invalidate(m_inputBlocks[input][2]);
}

void CFlow0853::InvalidateDelayColumn(int /*output*/)
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    Invalidate(Rect(m_outputBlocks[0][4].left, m_outputBlocks[0][4].top, m_outputBlocks[0][4].right,
                    m_outputBlocks[outputs - 1][4].bottom));
}

void CFlow0853::InvalidateNames()
{
    Invalidate(m_unitName);
    for (const RECT& r : m_inputNames)
        Invalidate(r);
    for (const RECT& r : m_outputNames)
        Invalidate(r);
}

void CFlow0853::UpdateLevelLamps(QPainter* painter)
{
    if (!m_unit)
        return;
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    for (int i = 0; i < inputs; ++i) {
        const int state = m_unit->GetInputLevelState(i);
        if (state == m_inputLampCache[i])
            continue;
        m_inputLampCache[i] = state;
        if (painter)
            DrawLamp(*painter, m_inputLamps[i], state);
        else
            Invalidate(m_inputLamps[i]);
    }
    for (int j = 0; j < outputs; ++j) {
        const int state = m_unit->GetOutputLevelState(j);
        if (state == m_outputLampCache[j])
            continue;
        m_outputLampCache[j] = state;
        if (painter)
            DrawLamp(*painter, m_outputLamps[j], state);
        else
            Invalidate(m_outputLamps[j]);
    }
}

void CFlow0853::UpdateModuleStatus(QPainter* /*painter*/)
{
    if (!m_unit)
        return;
    int codes[8] = {};
    m_unit->GetSlotModules(codes);
    for (int k = 0; k < 6; ++k) {
        if (codes[k] != 9 && codes[k] != 10)
            continue;
        const int a = m_unit->GetInputModuleStatus(2 * k);
        const int b = m_unit->GetInputModuleStatus(2 * k + 1);
        if (a == m_moduleStatusCache[2 * k] && b == m_moduleStatusCache[2 * k + 1])
            continue;
        m_moduleStatusCache[2 * k] = a;
        m_moduleStatusCache[2 * k + 1] = b;
        Invalidate(m_slots[k]);
    }
}
