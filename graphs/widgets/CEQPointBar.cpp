#include "CEQPointBar.h"

#include "CCurveSet.h"
#include "CGraphPoint.h"
#include "EQFilterType.h"
#include "EQIcons.h"
#include "EQPointDragData.h"
#include "IClipboard.h"
#include "SharedUIFont.h"
#include "WinGeometry.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

CEQPointBar::CEQPointBar(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(20);
}

void CEQPointBar::SetCurveSet(CCurveSet* curve)
{
    m_curve = curve;
    m_dragPoint = nullptr;
    update();
}

CGraphPoint* CEQPointBar::PointAt(int x, int y) const
{
    if (!m_curve || y < IconRow() || y >= IconRow() + 18 || x < kFirstIconX)
        return nullptr;
    const int i = IconIndex(x);
    return i < m_curve->GetPointCount() ? m_curve->GetPoint(i) : nullptr;
}

void CEQPointBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(QRect(kFirstIconX, 0, width() - kFirstIconX, height()), palette().brush(QPalette::Window));
    if (!m_curve)
        return;
    PlotPoint at{kFirstIconX, IconRow()};
    for (int i = 0; i < m_curve->GetPointCount(); ++i)
        if (CGraphPoint* point = m_curve->GetPoint(i))
            at = point->DrawIcon(&painter, at.x, at.y);
    if (m_showHint) {
        // The text is measured from the box's top left corner on the icon row, as a window
        // measures a line: the box becomes as wide and as high as the text, and is framed there.
        // A face whose line is taller than the room below the icon row (a Japanese desktop's)
        // raises the box by the difference, so that its frame shows whole. It is drawn as a
        // window's paint draws with nothing chosen: a black frame round white, black text over
        // it, not in the page's colours.
        const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
        // One text in both languages, as the editor's labels beside it.
        const QString text = QStringLiteral(" Drag and drop to the window below. ");
        painter.setFont(GetSharedUIFont());
        const QFontMetrics metrics(painter.font());
        const QPoint at(kFirstIconX + kEQIconWidth * m_curve->GetPointCount() + 8,
                        std::max(0, std::min(IconRow(), height() - metrics.height())));
        const QRect measured(at, QSize(metrics.horizontalAdvance(text), metrics.height()));
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(measured.adjusted(0, 0, -1, -1));
        painter.drawText(measured, flags, text);
    }
}

int CEQPointBar::IconIndex(int x)
{
    return (x - kFirstIconX) / kEQIconWidth;
}

QRect CEQPointBar::IconRect(int index) const
{
    return QRect(kFirstIconX + kEQIconWidth * index, IconRow(), kEQIconWidth, 18);
}

void CEQPointBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    EndDrag();
    const QPoint p = event->position().toPoint();
    CGraphPoint* point = PointAt(p.x(), p.y());
    if (!point)
        return;
    emit pointClicked(point);
    update();
    if (point->GetType(-1) != EQ_THROUGH)
        return;
    // A band not in use is offered for a drag, with the hint beside the icons while it lasts.
    m_dragPoint = point;
    m_dragStart = IconRect(IconIndex(p.x()));
    m_showHint = true;
    repaint();
}

void CEQPointBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragPoint || !(event->buttons() & Qt::LeftButton) || m_dragStart.contains(event->position().toPoint()))
        return;
    StartDrag();
}

void CEQPointBar::mouseReleaseEvent(QMouseEvent* event)
{
    EndDrag();
    QWidget::mouseReleaseEvent(event);
}

void CEQPointBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // It selects no band and offers none for a drag.
    event->accept();
}

void CEQPointBar::StartDrag()
{
    EQPointDragData data;
    data.parent = parentWidget();
    data.point = m_dragPoint;
    const QRect screen(mapToGlobal(m_dragStart.topLeft()), m_dragStart.size());
    const RECT start{screen.left(), screen.top(), screen.right() + 1, screen.bottom() + 1};
    m_dragPoint = nullptr;
    if (IClipboard* clipboard = GetClipboard())
        clipboard->DragCopy(kEQPointFormat, data.ToBytes(), &start);
    EndDrag();
}

void CEQPointBar::EndDrag()
{
    m_dragPoint = nullptr;
    if (m_showHint) {
        m_showHint = false;
        update();
    }
}

bool CEQPointBar::event(QEvent* event)
{
    // A window that comes up while the button is held (a message, a menu) takes its release:
    // the offer and its hint end here instead.
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        EndDrag();
    return QWidget::event(event);
}

void CEQPointBar::contextMenuEvent(QContextMenuEvent* event)
{
    EndDrag();
    // The keyboard's menu key names no point on the bar, and so no band.
    if (event->reason() == QContextMenuEvent::Keyboard)
        return;
    const int x = event->pos().x();
    CGraphPoint* point = PointAt(x, event->pos().y());
    if (!point)
        return;
    emit pointClicked(point);
    update();
    const int left = IconRect(IconIndex(x)).left();
    // 19 pixels below the icon row, and one lower still, where every band menu's top goes.
    emit typeMenuRequested(point, mapToGlobal(QPoint(left, IconRow() + 19 + 1)));
}
