#include "CPainterSurface.h"

#include "FontOfHeight.h"
#include "SharedUIFont.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace {

constexpr double kTenthsPerInch = 254.0;

QColor ToQColor(PrintColor color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Texts drawn from a kept layout: one line with no space at either end (spaces there and line
// breaks are left to QPainter::drawText, which treats them its own way).
bool IsPlainLine(const QString& text)
{
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph;
    });
}

} // namespace

struct CPainterSurface::LaidOutText
{
    QTextLayout layout;
    qreal width = 0;   // of the text itself
    qreal height = 0;  // of its line
    qreal advance = 0; // where the pen ends
};

CPainterSurface::~CPainterSurface() = default;

CPainterSurface::CPainterSurface(QPainter* painter, int physicalOffsetX, int physicalOffsetY)
    : m_painter(painter), m_offsetX(physicalOffsetX), m_offsetY(physicalOffsetY)
{
    const QPaintDevice* device = painter->device();
    m_scaleX = device->logicalDpiX() / kTenthsPerInch;
    m_scaleY = device->logicalDpiY() / kTenthsPerInch;
}

int CPainterSurface::GetPrintableWidth() const
{
    return static_cast<int>(m_painter->device()->width() / m_scaleX);
}

int CPainterSurface::GetPrintableHeight() const
{
    return static_cast<int>(m_painter->device()->height() / m_scaleY);
}

double CPainterSurface::ToDeviceX(int x) const
{
    return x * m_scaleX;
}

double CPainterSurface::ToDeviceY(int y) const
{
    return -y * m_scaleY; // logical y points up
}

void CPainterSurface::SelectFont(int height, int weight)
{
    if (!m_saved) {
        m_savedFont = m_painter->font();
        m_savedPen = m_painter->pen();
        m_saved = true;
    }
    if (height != m_fontHeight || weight != m_fontWeight) {
        QFont font = GetSharedUIFont();
        font.setWeight(static_cast<QFont::Weight>(weight));
        int pixels = static_cast<int>(std::lround(height * m_scaleY));
        if (pixels == 0) // keeps its sign however small
            pixels = height < 0 ? -1 : 1;
        m_font = FontOfHeight(font, pixels, m_painter->device());
        m_fontHeight = height;
        m_fontWeight = weight;
    }
    m_painter->setFont(m_font);
}

void CPainterSurface::SelectPen(int width)
{
    if (!m_saved) {
        m_savedFont = m_painter->font();
        m_savedPen = m_painter->pen();
        m_saved = true;
    }
    QPen pen(ToQColor(m_textColor));
    pen.setWidthF(std::max(1.0, width * m_scaleX));
    m_painter->setPen(pen);
}

void CPainterSurface::RestoreSelections()
{
    // A writer is done with its page: a line of the next one is drawn whatever this one held.
    ForgetDrawnLines();
    if (!m_saved)
        return;
    m_painter->setFont(m_savedFont);
    m_painter->setPen(m_savedPen);
    m_saved = false;
}

PrintColor CPainterSurface::SetTextColor(PrintColor color)
{
    const PrintColor previous = m_textColor;
    m_textColor = color;
    return previous;
}

bool CPainterSurface::IsDrawnAlready(int x1, int y1, int x2, int y2)
{
    std::array<int, 4> line{x1, y1, x2, y2};
    if (std::make_pair(x2, y2) < std::make_pair(x1, y1))
        line = {x2, y2, x1, y1};
    return !m_drawnLines.insert(line).second;
}

// Changing the pen costs the painter's engine a change of state: only when the colour differs.
void CPainterSurface::SetPenColor(const QColor& color)
{
    if (m_painter->pen().color() == color)
        return;
    QPen pen = m_painter->pen();
    pen.setColor(color);
    m_painter->setPen(pen);
}

void CPainterSurface::DrawLine(int x1, int y1, int x2, int y2)
{
    if (IsDrawnAlready(x1, y1, x2, y2))
        return;
    SetPenColor(Qt::black);
    m_painter->drawLine(QPointF(ToDeviceX(x1), ToDeviceY(y1)), QPointF(ToDeviceX(x2), ToDeviceY(y2)));
}

void CPainterSurface::DrawText(const std::string& text, const PrintRect& rect, unsigned format)
{
    if (text.empty())
        return;
    int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    if (format & PDT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & PDT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    const QRectF box(QPointF(ToDeviceX(rect.left), ToDeviceY(rect.top)),
                     QPointF(ToDeviceX(rect.right), ToDeviceY(rect.bottom)));
    const QColor lines = m_painter->pen().color();
    SetPenColor(ToQColor(m_textColor));
    // Qt draws '&' as it stands unless asked for mnemonics, as the page needs.
    const QString string = QString::fromStdString(text);
    if (const LaidOutText* laidOut = LaidOut(string))
        DrawLaidOut(*laidOut, box, flags);
    else
        m_painter->drawText(box, flags, string);
    SetPenColor(lines);
}

const CPainterSurface::LaidOutText* CPainterSurface::LaidOut(const QString& text)
{
    if (!IsPlainLine(text))
        return nullptr;
    const QFont& font = m_painter->font();
    auto& texts = m_laidOut[{font.pixelSize(), font.weight()}];
    auto [it, added] = texts.try_emplace(text);
    if (!added)
        return it->second.get();
    // As QPainter::drawText lays out one line: in the painter's font for its device and in
    // its direction, on a line too long to wrap.
    auto laidOut = std::make_unique<LaidOutText>();
    QTextLayout& layout = laidOut->layout;
    layout.setText(text);
    layout.setFont(QFont(font, m_painter->device()));
    QTextOption option;
    option.setTextDirection(m_painter->layoutDirection());
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    laidOut->width = line.naturalTextWidth();
    laidOut->height = line.ascent() + line.descent(); // QTextLine::height() is rounded up
    laidOut->advance = line.horizontalAdvance();
    it->second = std::move(laidOut);
    return it->second.get();
}

void CPainterSurface::DrawLaidOut(const LaidOutText& text, const QRectF& box, int flags)
{
    const qreal top = box.y() + (box.height() - text.height) / 2;
    const auto offset = [&](qreal width) {
        if (flags & Qt::AlignRight)
            return box.width() - width;
        if (flags & Qt::AlignHCenter)
            return (box.width() - width) / 2;
        return qreal(0);
    };
    // A text wider or taller than its box is cut at the box, as drawText cuts it.
    const bool clip = !box.contains(QRectF(box.x() + offset(text.width), top, text.width, text.height));
    if (clip) {
        m_painter->save();
        m_painter->setClipRect(box, Qt::IntersectClip);
    }
    text.layout.lineAt(0).draw(m_painter, QPointF(box.x() + offset(text.advance), top));
    if (clip)
        m_painter->restore();
}

// Closed figures are filled, as on a printer page, whose brush starts white.
void CPainterSurface::DrawRectangle(const PrintRect& rect)
{
    DrawFilled(rect, kPrintWhite, false);
}

void CPainterSurface::DrawEllipse(const PrintRect& rect)
{
    DrawFilled(rect, kPrintWhite, true);
}

void CPainterSurface::FillRectangle(const PrintRect& rect, PrintColor color)
{
    DrawFilled(rect, color, false);
}

void CPainterSurface::DrawFilled(const PrintRect& rect, PrintColor color, bool ellipse)
{
    ForgetDrawnLines(); // the figure may cover them
    const QBrush previous = m_painter->brush();
    m_painter->setBrush(ToQColor(color));
    const QRectF box(QPointF(ToDeviceX(rect.left), ToDeviceY(rect.top)), QPointF(ToDeviceX(rect.right), ToDeviceY(rect.bottom)));
    if (ellipse)
        m_painter->drawEllipse(box);
    else
        m_painter->drawRect(box);
    m_painter->setBrush(previous);
}

void CPainterSurface::SetClip(const PrintRect* rect)
{
    ForgetDrawnLines();
    if (!rect) {
        m_painter->setClipping(false);
        return;
    }
    m_painter->setClipRect(QRectF(QPointF(ToDeviceX(rect->left), ToDeviceY(rect->top)),
                                  QPointF(ToDeviceX(rect->right), ToDeviceY(rect->bottom))));
}
