// The parts of the flow diagram: names, connections, blocks and their labels, the cards of the
// slots, the rows of the inputs and outputs, the matrix and the lamps.
#include "CFlow0853.h"

#include "CDev0853.h"
#include "CDrawingFingerprint.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "Layout0853.h"
#include "RectToQt.h"
#include "SharedUIFont.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

using L = Layout0853;

bool IsPairCard(int code) { return code == 4 || code == 5 || code == 11 || code == 12; }

// The room every name leaves free at the right of its box.
constexpr int kNameMargin = 12;
// An input's terminal, where its connector starts; an input's name ends this far before it, as
// an output's name starts after its own.
constexpr int kInputTerminalLeft = 44;
constexpr int kTerminalSize = 6;
constexpr int kNameGap = 4;

// The small pictures of the diagram, drawn with the painter: block frames, cards, lamps and the
// text labels.
const QColor kBlockColour(255, 236, 112);
const QColor kProtectedColour(192, 192, 192);
const QColor kCardColour(214, 226, 240);

QFont LabelFont()
{
    QFont font = GetSharedUIFont();
    font.setPixelSize(10);
    return font;
}

void DrawLabel(QPainter& painter, int x, int y, int width, int height, const QString& text)
{
    CDrawingFingerprint::DrawText(painter, QRect(x, y, width, height), Qt::AlignCenter, text);
}

// A label centred on a narrow block, in the label font made smaller where the text would reach
// the block's frame: a pixel of the block's colour stays on either side of it.
void DrawLabelInBlock(QPainter& painter, const RECT& block, const QString& text)
{
    constexpr int kFrameAndGap = 2;
    constexpr int kSmallestLabelPixels = 7;
    const int width = block.right - block.left;
    QFont font = LabelFont();
    while (font.pixelSize() > kSmallestLabelPixels && QFontMetrics(font).horizontalAdvance(text) > width - 2 * kFrameAndGap)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    DrawLabel(painter, block.left, block.top, width, 15, text);
    painter.setFont(LabelFont());
}

// The selection's translucent highlight over an opaque colour, worked out once by the raster
// engine itself so that a solid fill gives the very pixels of the translucent one.
QColor Highlighted(const QColor& under)
{
    QColor highlight = QApplication::palette().color(QPalette::Highlight);
    highlight.setAlpha(128);
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(under);
    QPainter blend(&pixel);
    blend.fillRect(pixel.rect(), highlight);
    blend.end();
    return pixel.pixelColor(0, 0);
}

// The outline and fill of a framed area, highlighted when selected.
struct FrameColours
{
    QColor outline;
    QColor fill;
};

FrameColours Framed(const QColor& fill, bool selected)
{
    if (!selected)
        return {Qt::black, fill};
    return {Highlighted(Qt::black), Highlighted(fill)};
}

QColor LampColour(int state)
{
    switch (state) {
    case 1: return QColor(0, 200, 0);
    case 2: return QColor(255, 150, 0);
    case 3: return QColor(230, 0, 0);
    default: return QColor(150, 150, 150);
    }
}

} // namespace

const QString& CFlow0853::FitNameOnce(const QString& name, int room)
{
    // Names seldom change: each is cut once for its room and the names' font of the moment.
    if (!(m_fittedBase == m_nameFont)) {
        m_fitted.clear();
        m_fittedBase = m_nameFont;
    }
    const QString key = QString::number(room) + QLatin1Char(':') + name;
    auto found = m_fitted.find(key);
    if (found == m_fitted.end())
        found = m_fitted.insert(key, FitTextToWidth(QFontMetrics(m_nameFont), room, name));
    return found.value();
}

void CFlow0853::DrawNames(QPainter& p)
{
    p.setPen(Qt::black);
    p.setFont(m_nameFont);
    // Each name is cut with "..." to its box less a margin, an input's also short of its
    // terminal, and drawn from the box's left, on the baseline the edit gives it when renaming:
    // a line of Japanese runs no lower than Latin.
    const int baseline = CInplaceEdit::ThinBorderBaseline(m_nameFont);
    auto draw = [&](const RECT& box, const std::string& name, int right) {
        const int room = std::min<int>(box.right - kNameMargin, right) - box.left;
        CDrawingFingerprint::DrawText(p, QPoint(box.left, box.top + baseline), FitNameOnce(CShiftJisText::ToUnicode(name), room));
    };
    draw(m_unitName, m_unit->GetUnitName(), kWidth);
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    for (int i = 0; i < inputs; ++i)
        draw(m_inputNames[i], m_unit->GetInputName(i), kInputTerminalLeft - kNameGap);
    for (int j = 0; j < outputs; ++j)
        draw(m_outputNames[j], m_unit->GetOutputName(j), kWidth);
}

void CFlow0853::DrawConnections(QPainter& p)
{
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    const int t = m_top;
    for (int i = 0; i < inputs; ++i) {
        const int y = t + 31 + 25 * i;
        p.drawEllipse(ToOutlineRect(RECT{kInputTerminalLeft, y - 3, kInputTerminalLeft + kTerminalSize, y + 3}));
        DrawLineUpTo(p, 50, y, 375, y);
    }
    for (int j = 0; j < outputs; ++j) {
        const int y = t + 31 + 25 * j;
        p.drawEllipse(ToOutlineRect(RECT{707, y - 3, 713, y + 3}));
        DrawLineUpTo(p, 443, y, 707, y);
    }
    DrawLineUpTo(p, 443, t + 256, 581, t + 256);
    DrawLineUpTo(p, 581, t + 256, 581, t + 329);
    DrawLineUpTo(p, 581, t + 329, 440, t + 329);
}

void CFlow0853::DrawBlock(QPainter& p, const RECT& rect, bool doubleHeight, bool protectedBlock, bool blended)
{
    const QRect area(rect.left, rect.top, rect.right - rect.left, doubleHeight ? 41 : 15);
    const FrameColours colours = Framed(protectedBlock ? kProtectedColour : kBlockColour, blended);
    p.setPen(QPen(colours.outline, 0));
    p.setBrush(colours.fill);
    p.drawRect(area.adjusted(0, 0, -1, -1));
}

void CFlow0853::DrawLamp(QPainter& p, const RECT& rect, int state)
{
    const QRect area(rect.left, rect.top, 15, 15);
    p.fillRect(area, Qt::white);
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(LampColour(state));
    p.drawEllipse(area.adjusted(2, 2, -3, -3));
}

void CFlow0853::DrawSlotCards(QPainter& p, BOOL showSelection)
{
    int codes[8] = {};
    m_unit->GetSlotModules(codes);
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    auto isProtected = [this](int record) { return m_unit->GetParamProtectLevel(record) > 0; };
    for (int k = 0; k < 6; ++k) {
        if (IsEmpty(m_slots[k]))
            continue;
        const int code = codes[k];
        int image = 0;
        bool chosenByCode = true;
        if (code == 7 || ((k == 4 || k == 5) && IsPairCard(code))) {
            image = 1;
            chosenByCode = false;
        } else if (code == 1) {
            image = isProtected(L::CardWord1(2 * k)) ? 1 : 0;
        } else if (code == 3) {
            image = isProtected(L::SlotLineWord(k)) ? 1 : 0;
        } else if (code == 9 || code == 10) {
            const bool status = m_unit->GetInputModuleStatus(2 * k) > 0 || m_unit->GetInputModuleStatus(2 * k + 1) > 0;
            image = status ? 2 : 0;
            if (code == 10 && isProtected(L::SlotLineWord(k)))
                image += 1;
        }
        const QRect area = ToQRect(m_slots[k]);
        const bool blended = chosenByCode && code != 2 && showSelection && m_channel == k && m_part == PART_SLOT;
        const FrameColours card = Framed((image & 1) ? kProtectedColour : kCardColour, blended);
        p.setPen(QPen(card.outline, 0));
        p.setBrush(card.fill);
        p.drawRect(area.adjusted(0, 0, -1, -1));
        if (image >= 2) {
            p.setBrush(Framed(QColor(230, 0, 0), blended).fill);
            p.drawEllipse(QRect(area.right() - 9, area.top() + 3, 6, 6));
        }
    }
    for (int k = 6; k < 8; ++k) {
        const bool greyed = codes[k] == 7 && !IsPairCard(codes[k - 2]);
        p.setPen(QPen(Qt::black, 0));
        p.setBrush(greyed ? kProtectedColour : kCardColour);
        p.drawRect(QRect(m_slots[k].left, m_slots[k].top, 50, 89).adjusted(0, 0, -1, -1));
    }
}

void CFlow0853::DrawInputRows(QPainter& p, BOOL showSelection)
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    for (int i = 0; i < inputs; ++i) {
        DrawLamp(p, m_inputLamps[i], m_drawingPicture ? 0 : m_unit->GetInputLevelState(i));
        const bool linked = m_unit->IsPairLinked(i, ET_TRIM);
        if (linked && (i % 2) == 1)
            continue;
        for (int column = 0; column < 5; ++column) {
            const int type = CDev0853::GetInputColumnType(column);
            const bool prot = m_unit->GetElementProtectLevel(i, type) > 0;
            const bool blended = showSelection && m_channel == i && m_part == column;
            DrawBlock(p, m_inputBlocks[i][column], linked, prot, blended);
        }
        const int group = m_unit->GetGateMode(i);
        if (group >= 0 && group <= 3) {
            const RECT& gate = m_inputBlocks[i][3];
            p.setPen(Qt::black);
            QFont font = LabelFont();
            font.setPixelSize(8);
            font.setBold(true);
            p.setFont(font);
            DrawLabel(p, gate.right - 12, gate.top - 9, 7, 8, QString(QChar('A' + group)));
        }
    }
}

void CFlow0853::DrawOutputRows(QPainter& p, BOOL showSelection)
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    for (int j = 0; j < outputs; ++j) {
        const int size = m_unit->GetXoverGroupSize(j);
        if (size >= 2 && j + size - 1 < outputs && !IsEmpty(m_outputBlocks[j][1])) {
            const RECT& first = m_outputBlocks[j][1];
            const RECT& last = m_outputBlocks[j + size - 1][1];
            p.setPen(QPen(Qt::black, 0, Qt::DotLine));
            p.setBrush(Qt::white);
            p.drawRect(ToOutlineRect(RECT{first.left - 3, first.top - 2, last.right + 3, last.bottom + 2}));
        }
        DrawLamp(p, m_outputLamps[j], m_drawingPicture ? 0 : m_unit->GetOutputLevelState(j));
        const bool linked = m_unit->IsPairLinked(j, ET_OUTPUT_FADER);
        if (linked && (j % 2) == 1)
            continue;
        for (int column = 0; column < 5; ++column) {
            const RECT& rect = m_outputBlocks[j][column];
            if (IsEmpty(rect))
                continue;
            int channel = j;
            int type = 0;
            switch (column) {
            case 0: type = ET_OUTPUT_FADER; break;
            case 1:
                channel = m_unit->GetXoverGroupHead(j);
                type = m_unit->GetOutputColumnType(channel, 1);
                if (type == ET_XOVER_FIRST)
                    type = ET_XOVER_FIRST + channel;
                break;
            case 2: type = ET_OUTPUT_FILTER; break;
            case 3: type = ET_OUTPUT_COMP; break;
            default: type = ET_DELAY; break;
            }
            const bool prot = m_unit->GetElementProtectLevel(channel, type) > 0;
            const bool blended = showSelection && m_channel == j && m_part == PART_OUTPUT_FIRST + column;
            DrawBlock(p, rect, linked, prot, blended);
        }
    }
    const bool effectBlend = showSelection && m_channel == -1 && m_part == PART_EFFECT;
    const bool fbsBlend = showSelection && m_channel == -1 && m_part == PART_FBS;
    DrawBlock(p, m_effect, false, m_unit->GetParamProtectLevel(L::kEcho) > 0, effectBlend);
    DrawBlock(p, m_fbs, false, m_unit->GetParamProtectLevel(L::kFbsControl) > 0, fbsBlend);
    // The front-panel lock lamp and its label.
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(m_unit->GetPanelLockState() ? QColor(230, 0, 0) : QColor(150, 150, 150));
    // In its 15-pixel cell at (620, 300) as the level lamps are in theirs.
    p.drawEllipse(ToOutlineRect(RECT{622, m_top + 302, 633, m_top + 313}));
    p.setFont(LabelFont());
    p.setPen(Qt::black);
    DrawLabel(p, 640, m_top + 300, 27, 15, QStringLiteral("LOCK"));
}

void CFlow0853::DrawCardLabels(QPainter& p)
{
    int codes[8] = {};
    m_unit->GetSlotModules(codes);
    p.setPen(Qt::black);
    auto slotAndModel = [&](int slot, int code, int x, int y) {
        QFont font = LabelFont();
        font.setPixelSize(9);
        p.setFont(font);
        DrawLabel(p, x, y, 29, 13, QStringLiteral("Slot%1").arg(slot + 1));
        // The model's picture (42 x 30) stands 5 pixels right of the slot's, its name below
        // the slot's label.
        const std::string model = (code >= 0 && code <= 14) ? CDev0853::GetModuleModelName(code) : std::string("Blank");
        DrawLabel(p, x + 5, y + 13, 42, 30 - 13, QString::fromStdString(model.empty() ? std::string("Blank") : model));
    };
    for (int k = 0; k < 8; ++k) {
        if (IsEmpty(m_slots[k]))
            continue;
        const int c = codes[k];
        const int x = m_slots[k].left;
        const int y = m_slots[k].top;
        if (c == 1 || c == 2 || c == 3 || c == 9 || c == 10) {
            slotAndModel(k, c, x, y);
        } else if (IsPairCard(c) && k <= 5) {
            slotAndModel(k, 0, x, y);
            if (k + 2 < 8 && !IsEmpty(m_slots[k + 2]))
                slotAndModel(k, c, m_slots[k + 2].left, m_slots[k + 2].top);
        } else if (k >= 6 && IsPairCard(codes[k - 2])) {
            if (IsPairCard(c))
                slotAndModel(k - 2, codes[k - 2], x, y);
            if (IsPairCard(c) || c == 7)
                slotAndModel(k, c, x, y + 50);
        } else {
            const bool own = c == 7 || (k >= 6 && IsPairCard(c));
            slotAndModel(k, own ? c : 0, x, y);
        }
    }
}

void CFlow0853::DrawBlockLabels(QPainter& p)
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    p.setPen(Qt::black);
    p.setFont(LabelFont());
    for (int i = 0; i < inputs; ++i) {
        if (m_unit->IsPairLinked(i, ET_TRIM) && (i % 2) == 1)
            continue;
        const RECT* b = m_inputBlocks[i];
        DrawLabel(p, b[0].left, b[0].top, 27, 15, QStringLiteral("Trim"));
        DrawLabel(p, b[1].left, b[1].top, 50, 15, QStringLiteral("HPF/PEQ"));
        DrawLabel(p, b[2].left, b[2].top, 50, 15, m_unit->GetCompLevelerType(i) ? QStringLiteral("Leveler") : QStringLiteral("Comp"));
        DrawLabel(p, b[3].left, b[3].top, 50, 15, QStringLiteral("Automix"));
        DrawLabel(p, b[4].left - 5, b[4].top, 50, 15, QStringLiteral("Fader"));
    }
    for (int j = 0; j < outputs; ++j) {
        if (m_unit->IsPairLinked(j, ET_OUTPUT_FADER) && (j % 2) == 1)
            continue;
        const RECT* b = m_outputBlocks[j];
        DrawLabel(p, b[0].left - 5, b[0].top, 50, 15, QStringLiteral("Fader"));
        // The slope shape: high-pass, low-pass or band-pass. A way without either filter (a
        // template or a document can give one) keeps the band-pass shape: the picture the flags
        // would pick there is the "Comp" label, which would call the crossover a compressor.
        if (const int flags = m_unit->GetXoverFlags(j); !IsEmpty(b[1])) {
            const QRect shape(b[1].left + 4, b[1].top + 3, 19, 9);
            p.setPen(QPen(Qt::black, 0));
            QPolygon curve;
            if (flags == 1)
                curve << shape.bottomLeft() << QPoint(shape.left() + 8, shape.top()) << shape.topRight();
            else if (flags == 2)
                curve << shape.topLeft() << QPoint(shape.right() - 8, shape.top()) << shape.bottomRight();
            else
                curve << shape.bottomLeft() << QPoint(shape.left() + 6, shape.top()) << QPoint(shape.right() - 6, shape.top())
                      << shape.bottomRight();
            p.drawPolyline(curve);
        }
        DrawLabelInBlock(p, b[2], QStringLiteral("Filter"));
        DrawLabelInBlock(p, b[3], QStringLiteral("Comp"));
        DrawLabelInBlock(p, b[4], QStringLiteral("Delay"));
    }
    DrawLabel(p, m_effect.left, m_effect.top, 50, 15, QStringLiteral("Effect"));
    DrawLabel(p, m_fbs.left, m_fbs.top, 50, 15, QStringLiteral("FBS"));
}

void CFlow0853::DrawMatrix(QPainter& p)
{
    int inputs = 0;
    int outputs = 0;
    GetDrawCounts(&inputs, &outputs);
    const bool prot = m_unit->GetParamProtectLevel(L::MatrixRoute(0)) > 0;
    const QRect area(m_matrix.left, m_matrix.top, 66, 329);
    // The matrix shows its selection in every pane, whether or not the pane is active.
    const FrameColours colours = Framed(prot ? kProtectedColour : kBlockColour, m_channel == -1 && m_part == PART_MATRIX);
    p.setPen(QPen(colours.outline, 0));
    p.setBrush(colours.fill);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::black);
    const int width = m_matrix.right - m_matrix.left;
    const int d = m_matrix.left + 10 + ((width - 10) % (inputs - 1)) / 2;
    auto x = [d](int c) { return d + 6 * c; };
    for (int c = 0; c < outputs; ++c)
        DrawLineUpTo(p, x(c) - 4, m_matrix.top + 12, x(c) - 4, m_matrix.bottom - 3);
    DrawLineUpTo(p, x(outputs), m_matrix.top + 12, x(outputs), m_matrix.bottom - 15);
    const int shown = -1;
    for (int r = 0; r <= inputs; ++r) {
        // The last row and column drawn are the mic bus's, whatever the unit's counts: the
        // matrix's row 12 and column 8.
        const bool micBus = r == inputs;
        const int row = micBus ? L::kMicBusRow : r;
        for (int c = 0; c <= outputs; ++c) {
            const int column = c == outputs ? L::kMicBusColumn : c;
            if (!m_unit->GetMatrixPoint(row, column, shown))
                continue;
            if (c < outputs) {
                if (m_unit->IsLinkedCrosspoint(row, column))
                    continue;
                const int top = micBus ? m_top + 327 : m_inputLamps[r].top + 5;
                p.drawEllipse(ToOutlineRect(RECT{x(c) - 6, top, x(c) - 1, top + 5}));
            } else if (!micBus) {
                const int top = m_inputLamps[r].top + 5;
                p.drawEllipse(ToOutlineRect(RECT{x(c) - 2, top, x(c) + 3, top + 5}));
            }
        }
    }
    for (int r = 0; r < inputs; ++r)
        DrawLineUpTo(p, m_matrix.left, m_inputLamps[r].top + 7, m_matrix.right, m_inputLamps[r].top + 7);
    DrawLineUpTo(p, m_matrix.left, m_top + 329, m_matrix.right, m_top + 329);
}
