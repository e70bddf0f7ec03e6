#include "CPainterSurface.h"

#include "SharedUIFont.h"


#include <algorithm>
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

void CPainterSurface::DrawLine(int x1, int y1, int x2, int y2)
{
    QPen pen = m_painter->pen();
    pen.setColor(Qt::black);
    m_painter->setPen(pen);
    m_painter->drawLine(QPointF(ToDeviceX(x1), ToDeviceY(y1)), QPointF(ToDeviceX(x2), ToDeviceY(y2)));
}

void CPainterSurface::DrawText(const std::string& text, const PrintRect& rect, unsigned format)
{
    int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    if (format & PDT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & PDT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    const QRectF box(QPointF(ToDeviceX(rect.left), ToDeviceY(rect.top)),
                     QPointF(ToDeviceX(rect.right), ToDeviceY(rect.bottom)));
    QPen pen = m_painter->pen();
    const QPen lines = pen;
    pen.setColor(ToQColor(m_textColor));
    m_painter->setPen(pen);
    // Qt draws '&' as it stands unless asked for mnemonics, as the page needs.
    m_painter->drawText(box, flags, QString::fromStdString(text));
    m_painter->setPen(lines);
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
    if (!rect) {
        m_painter->setClipping(false);
        return;
    }
    m_painter->setClipRect(QRectF(QPointF(ToDeviceX(rect->left), ToDeviceY(rect->top)),
                                  QPointF(ToDeviceX(rect->right), ToDeviceY(rect->bottom))));
}
