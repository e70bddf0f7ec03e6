#include "CTransferGraphWnd.h"
#include "SharedUIFont.h"

#include "CTransferCurve.h"
#include "UndoGates.h"

#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

const QColor kPlotBackground(255, 255, 240);
const QColor kGridColour(128, 128, 128);

QColor MeterColour(TransferPlot::MeterColour colour)
{
    switch (colour) {
    case TransferPlot::MeterColour::Red: return QColor(255, 0, 0);
    case TransferPlot::MeterColour::Orange: return QColor(255, 128, 0);
    case TransferPlot::MeterColour::Green: return QColor(0, 255, 0);
    default: return Qt::black;
    }
}

// The font, narrowed at its size where the text runs wider than width pixels.
QFont NarrowedToFit(const QFont& font, const QString& text, int width)
{
    // Narrower than half the face's width, digits run into each other.
    constexpr int kNarrowest = 50;
    const int natural = QFontMetrics(font).horizontalAdvance(text);
    if (natural <= width)
        return font;
    QFont narrowed = font;
    const int stretch = font.stretch() > 0 ? font.stretch() : 100;
    for (int s = std::max(kNarrowest, stretch * width / std::max(1, natural)); ; --s) {
        narrowed.setStretch(s);
        if (s <= kNarrowest || QFontMetrics(narrowed).horizontalAdvance(text) <= width)
            return narrowed;
    }
}

} // namespace

CTransferGraphWnd::CTransferGraphWnd(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CTransferGraphWnd::~CTransferGraphWnd()
{
    // A window closed in the middle of a drag must not leave undo recording off.
    if (m_dragging)
        g_bRecordUndo = TRUE;
    if (CTransferCurve* curve = ShownCurve())
        curve->DetachGraph(this);
}

QRect CTransferGraphWnd::ToQRect(const PixelRect& r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

QRect CTransferGraphWnd::HandleRing(const PixelRect& r, int penWidth)
{
    // A stroke reaches half its width outside the ellipse, and one pixel more past its right
    // and bottom ends.
    const int inset = penWidth / 2;
    return QRect(r.left + inset, r.top + inset, r.Width() - penWidth, r.Height() - penWidth);
}

void CTransferGraphWnd::ShowCurve(CWndMan* manager, CTransferCurve* curve)
{
    if (CTransferCurve* shown = ShownCurve(); shown && shown != curve)
        shown->DetachGraph(this);
    m_manager = manager;
    m_curve = curve;
    if (curve) {
        curve->AttachGraph(this);
        curve->Update();
    }
}

void CTransferGraphWnd::UpdateCurve()
{
    if (CTransferCurve* curve = ShownCurve())
        curve->Update();
}

void CTransferGraphWnd::resizeEvent(QResizeEvent*)
{
    m_plot.Layout({0, 0, width(), height()});
    UpdateCurve();
}

void CTransferGraphWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    DrawScales(painter);
    const PixelRect& plot = m_plot.Plot();
    painter.setPen(Qt::black);
    painter.setBrush(kPlotBackground);
    // A stroked rectangle reaches one pixel past its last column and row; the window's lines
    // stop short of their end points.
    painter.drawRect(ToQRect(plot).adjusted(0, 0, -1, -1));
    painter.setPen(kGridColour);
    painter.drawLine(plot.left + 1, plot.bottom, plot.right - 1, plot.bottom);
    painter.drawLine(plot.right, plot.top, plot.right, plot.bottom - 1);
    DrawGrid(painter);
    DrawMeters(painter);
    DrawCurve(painter);
    if (m_dragging) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        DrawDragFeedback(painter);
        painter.restore();
    }
}

void CTransferGraphWnd::DrawScales(QPainter& painter) const
{
    painter.setPen(palette().color(QPalette::WindowText));
    const PixelRect below = m_plot.HorizontalLabels();
    const PixelRect left = m_plot.VerticalLabels();
    for (double v : TransferPlot::GridValues()) {
        const QString text = QString::asprintf("%2.0f", v);
        const int x = m_plot.Px(v);
        painter.setFont(GetSharedUIFont());
        painter.drawText(QRect(x - 20, below.top + 1, 40, 16), Qt::AlignHCenter | Qt::AlignTop, text);
        // The labels on the left end 5 pixels before the plot, which the window's edge leaves
        // 15 pixels: where the face runs wider than the interface face ("-70"), the label is
        // narrowed until its minus sign shows.
        const int roomLeft = std::max(0, left.left);
        const int roomWidth = left.right - 1 - roomLeft;
        painter.setFont(NarrowedToFit(GetSharedUIFont(), text, roomWidth));
        const int y = m_plot.Py(v);
        painter.drawText(QRect(roomLeft, y - 20, roomWidth, 40), Qt::AlignRight | Qt::AlignVCenter, text);
    }
}

void CTransferGraphWnd::DrawGrid(QPainter& painter) const
{
    const PixelRect& plot = m_plot.Plot();
    painter.setPen(kGridColour);
    for (double v : TransferPlot::GridValues()) {
        painter.drawLine(m_plot.Px(v), plot.top, m_plot.Px(v), plot.bottom);
        painter.drawLine(plot.left, m_plot.Py(v), plot.right, m_plot.Py(v));
    }
    // The 0 dB lines are three pixels wide.
    for (int d : {-1, 1}) {
        painter.drawLine(m_plot.Px(0) + d, plot.top, m_plot.Px(0) + d, plot.bottom);
        painter.drawLine(plot.left, m_plot.Py(0) + d, plot.right, m_plot.Py(0) + d);
    }
}

void CTransferGraphWnd::DrawMeterBar(QPainter& painter, double dB, int x, double floor) const
{
    for (const TransferPlot::BarPart& part : m_plot.MeterBar(dB, floor))
        painter.fillRect(QRect(x, part.top, 9, part.bottom - part.top), MeterColour(part.colour));
}

void CTransferGraphWnd::DrawMark(QPainter& painter, int lineX, int y, int secondX, int tipX, int baseX) const
{
    // Across a bar, nine pixels wide (the window's lines stop short of their end points).
    painter.setPen(Qt::white);
    painter.drawLine(lineX, y, lineX + 8, y);
    if (secondX != 0)
        painter.drawLine(secondX, y, secondX + 8, y);
    // The marks are drawn as on a fresh window DC, whose brush is white.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    const QPoint triangle[3] = {{tipX, y}, {baseX, y - 5}, {baseX, y + 5}};
    painter.drawPolygon(triangle, 3);
}

void CTransferGraphWnd::DrawLabel(QPainter& painter, int x, int y, const QString& text) const
{
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(QRect(x, y, 64, 32), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
}

void CTransferGraphWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || CHeldRelease::AnyAsking())
        return;
    const QPoint at = event->position().toPoint();
    const PixelRect& plot = m_plot.Plot();
    if (!PixelRect{plot.left, plot.top, plot.right + 10, plot.bottom}.Contains(at.x(), at.y()))
        return;
    m_handle = BeginDrag(at.x(), at.y());
    m_dragging = m_handle >= 0;
    m_pointerShift = QPoint();
    if (!m_dragging)
        return;
    if (!IsOnHandle(m_handle, at.x(), at.y()))
        BringPointerToHandle(at);
    // The handle shows it is held from the press on, not from the first move.
    update();
}

void CTransferGraphWnd::BringPointerToHandle(const QPoint& pressed)
{
    const PixelPoint centre = HandleCentre(m_handle);
    const QPoint target(centre.x, centre.y);
    QCursor::setPos(mapToGlobal(target));
    if (QCursor::pos() != mapToGlobal(target))
        m_pointerShift = target - pressed;
}

void CTransferGraphWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // No button held: the release went to another window, and the drag is over.
    if (!(event->buttons() & Qt::LeftButton)) {
        EndDrag();
        return;
    }
    // A step is being answered (the link waits for the unit): the next move takes the handle on.
    if (CHeldRelease::AnyAsking())
        return;
    const QPoint at = event->position().toPoint() + m_pointerShift;
    const int handle = m_handle;
    // The first step that writes opens the drag's undo step; the rest join it. A drag that
    // ended while the step was answered (a window over the graph) opens the gate once the
    // step is done.
    const bool alive = m_release.Ask([self = QPointer<QWidget>(this)] { return !self.isNull(); },
                                     [&] {
                                         if (DragTo(handle, at.x(), at.y()) && m_dragging)
                                             g_bRecordUndo = FALSE;
                                     },
                                     [this] { EndHeldDrag(); });
    if (!alive)
        return;
    update();
    emit dragStep(handle);
}

void CTransferGraphWnd::mouseReleaseEvent(QMouseEvent* event)
{
    // The left button holds the handle; another button's release does not let it go.
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void CTransferGraphWnd::keyPressEvent(QKeyEvent* event)
{
    // Esc ends the drag and keeps what was reached.
    if (event->key() == Qt::Key_Escape && m_dragging)
        EndDrag();
    else
        QWidget::keyPressEvent(event);
}

void CTransferGraphWnd::focusOutEvent(QFocusEvent* event)
{
    // Another window or a menu coming up takes the mouse, and the release with it. The keyboard
    // moving on inside the window leaves the handle to the button that holds it.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        EndDrag();
    QWidget::focusOutEvent(event);
}

void CTransferGraphWnd::hideEvent(QHideEvent*)
{
    EndDrag();
}

bool CTransferGraphWnd::event(QEvent* event)
{
    // A modal window takes the mouse, and the release with it.
    if (event->type() == QEvent::WindowBlocked)
        EndDrag();
    return QWidget::event(event);
}

void CTransferGraphWnd::changeEvent(QEvent* event)
{
    // Disabled (the main window is while the link's standby window is up), it hears no release.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        EndDrag();
    QWidget::changeEvent(event);
}

void CTransferGraphWnd::EndDrag()
{
    m_release.Release([this] { EndHeldDrag(); });
}

void CTransferGraphWnd::EndHeldDrag()
{
    if (!m_dragging)
        return;
    g_bRecordUndo = TRUE;
    m_dragging = false;
    m_handle = -1;
    m_pointerShift = QPoint();
    update();
}
