#include "CXoverDiagramWnd.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr int kBand = 255;
constexpr int kStep = (kBand - 15) / 9;
constexpr int kIconX = 20;

// An output's cell: its icons are 14 pixels high, its line runs through their middle.
constexpr int kHalfCell = 7;

// The group's picture from the cell at (x, y) down to the cell whose bottom is at bottom, 30
// pixels wide: a bracket at its right, where the slope icons (27 pixels wide) leave room,
// opening towards them.
void DrawGroup(QPainter& painter, int x, int y, int bottom)
{
    painter.setPen(QPen(Qt::red, 2));
    painter.drawLine(x + 25, y + 2, x + 28, y + 2);
    painter.drawLine(x + 28, y + 2, x + 28, bottom - 2);
    painter.drawLine(x + 28, bottom - 2, x + 25, bottom - 2);
}

// 5 high-pass, 6 low-pass, 7 band: the response's shape in a 27 x 14 box at (x, y). The pen is
// two pixels wide, one either side of the shape's line: the line keeps a pixel from the box's
// left and right edges.
void DrawSlope(QPainter& painter, int x, int y, int kind)
{
    QPainterPath path;
    x += 1;
    const int w = 24, top = y + 2, bottom = y + 12;
    switch (kind) {
    case 5:
        path.moveTo(x, bottom);
        path.lineTo(x + 8, top);
        path.lineTo(x + w, top);
        break;
    case 6:
        path.moveTo(x, top);
        path.lineTo(x + w - 8, top);
        path.lineTo(x + w, bottom);
        break;
    default:
        path.moveTo(x, bottom);
        path.lineTo(x + 7, top);
        path.lineTo(x + w - 7, top);
        path.lineTo(x + w, bottom);
        break;
    }
    painter.setPen(QPen(QColor(0, 0, 160), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace

CXoverDiagramWnd::CXoverDiagramWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("XoverDiagram"));
    setFixedSize(60, kBand);
}

void CXoverDiagramWnd::FollowRow(int i, QWidget* row)
{
    m_rows.at(static_cast<std::size_t>(i)) = row;
    row->installEventFilter(this);
    // As tall as the page lets it be: its rows may reach further down than 255 pixels.
    setMinimumHeight(kBand);
    setMaximumHeight(QWIDGETSIZE_MAX);
}

bool CXoverDiagramWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        update();
    return QWidget::eventFilter(watched, event);
}

int CXoverDiagramWnd::RowMiddle(int i) const
{
    if (const QWidget* row = m_rows[static_cast<std::size_t>(i)])
        return mapFrom(window(), row->mapTo(window(), QPoint(0, row->height() / 2))).y();
    const int y0 = (height() - kBand) / 2;
    const int top = y0 + ((kBand - 15) % 9) / 2;
    return top + kHalfCell + kStep * i;
}

void CXoverDiagramWnd::ToDrawn(const int combination[8], int count, int drawn[8])
{
    for (int a = 0; a < 8; ++a)
        drawn[a] = 0;
    for (int a = 0; a < count && a < 8;) {
        const int n = combination[a];
        drawn[a] = n;
        a += n >= 2 ? n : 1;
    }
}

void CXoverDiagramWnd::SetCombination(const int drawn[8])
{
    std::copy(drawn, drawn + 8, m_drawn);
    update();
}

void CXoverDiagramWnd::SetSlopes(const int hpf12[8], const int lpf12[8], const int hpf24[8], const int lpf24[8])
{
    std::copy(hpf12, hpf12 + 8, m_hpf12);
    std::copy(lpf12, lpf12 + 8, m_lpf12);
    std::copy(hpf24, hpf24 + 8, m_hpf24);
    std::copy(lpf24, lpf24 + 8, m_lpf24);
    update();
}

void CXoverDiagramWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int rows = std::min(m_outputCount, 8);
    if (rows <= 0)
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::Base));
    // The panel runs from 10 pixels above the first row's line to 12 below the last one's; its
    // pixels end one before its right and bottom coordinates.
    const int panelTop = std::max(0, RowMiddle(0) - 10);
    painter.drawRect(0, panelTop, width() - 1, RowMiddle(rows - 1) + 12 - panelTop - 1);
    for (int i = 0; i < rows; ++i)
        painter.drawLine(0, RowMiddle(i), width(), RowMiddle(i));
    for (int i = 0; i < rows; ++i)
        if (m_drawn[i] > 0) {
            const int last = i + std::min(m_drawn[i], rows - i) - 1;
            DrawGroup(painter, kIconX, RowMiddle(i) - kHalfCell, RowMiddle(last) + kHalfCell);
        }
    for (int i = 0; i < rows; ++i) {
        const int d = (m_hpf12[i] || m_hpf24[i] ? 1 : 0) + (m_lpf12[i] || m_lpf24[i] ? 2 : 0);
        if (d > 0)
            DrawSlope(painter, kIconX, RowMiddle(i) - kHalfCell, d + 4);
    }
}
