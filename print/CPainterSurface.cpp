#include "CPainterSurface.h"

#include "SharedUIFont.h"


#include <algorithm>
#include <utility>

#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr double kTenthsPerInch = 254.0;

QColor ToQColor(PrintColor color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

} // namespace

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
    QFont font = GetSharedUIFont();
    font.setPixelSize(std::max(1, static_cast<int>(height * m_scaleY + 0.5)));
    font.setWeight(static_cast<QFont::Weight>(weight));
    m_painter->setFont(font);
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
    m_painter->drawText(box, flags, QString::fromStdString(text));
    SetPenColor(lines);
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
