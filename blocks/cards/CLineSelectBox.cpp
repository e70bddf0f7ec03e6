/*
 * Draws the four line boxes of a line-select card from the attached manager and turns mouse input
 * into focus moves and line changes. Attach stores the manager and puts the focus on box 0.
 * paintEvent asks the manager, box by box, whether each line is on for its current channel. A
 * press only moves the dotted focus frame; a double click on an editable channel calls ClickLine
 * and emits linesChanged. Without a manager nothing is painted and presses select no box.
 */
#include "CLineSelectBox.h"

#include "CLevelIcons.h"
#include "CMod4chMan.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kBoxFill(255, 255, 224);
} // namespace

CLineSelectBox::CLineSelectBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Box k spans (0, 10+18k) to (63, 28+18k) inclusive, so 64 by 19 pixels, and each box shares
    // its bottom row with the top row of the next one; box 3 ends on row 82, the last row of the
    // 83-pixel sizeHint.
    for (int k = 0; k < kLines; ++k)
        m_boxes[static_cast<std::size_t>(k)] = QRect(QPoint(0, 10 + 18 * k), QPoint(63, 28 + 18 * k));
}

void CLineSelectBox::Attach(CMod4chMan* manager)
{
    m_manager = manager;
    m_focused = 0;
    update();
}

int CLineSelectBox::BoxAt(const QPoint& point) const
{
    // The lowest index wins, so a row shared by two boxes belongs to the upper one.
    for (int k = 0; k < kLines; ++k) {
        if (m_boxes[static_cast<std::size_t>(k)].contains(point))
            return k;
    }
    return -1;
}

void CLineSelectBox::paintEvent(QPaintEvent*)
{
    // Without a manager not even the background is filled.
    if (!m_manager)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int slot = m_manager->GetCurrentChannel();
    for (int k = 0; k < kLines; ++k) {
        const QRect box = m_boxes[static_cast<std::size_t>(k)];
        painter.setPen(Qt::black);
        painter.setBrush(kBoxFill);
        // A stroked rectangle reaches one pixel past its last column and row.
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        if (m_manager->IsLineOn(slot, k, -1)) {
            // The icon's top-left corner is the box centre less half the icon size, so the icon is
            // centred.
            const int half = CLevelIcons::kSize / 2;
            CLevelIcons::Draw(painter, box.center() - QPoint(half, half), CLevelIcons::kFullLevel);
        }
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // The inset keeps the dotted frame inside the box's own black border, which also reaches
        // one pixel past its last column and row.
        painter.drawRect(m_boxes[static_cast<std::size_t>(m_focused)].adjusted(1, 1, -2, -2));
    }
}

void CLineSelectBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The focus is taken on any left press, even one outside every box; m_focused then stays as it
    // was.
    setFocus(Qt::MouseFocusReason);
    const int k = m_manager ? BoxAt(event->position().toPoint()) : -1;
    if (k < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_focused = k;
    update();
}

void CLineSelectBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of a double click has already moved the focus; this handler only changes the
    // line.
    const int k = m_manager && event->button() == Qt::LeftButton ? BoxAt(event->position().toPoint()) : -1;
    // On a channel that cannot be edited nothing changes and no signal is sent.
    if (k < 0 || !m_manager->CanEdit(m_manager->GetCurrentChannel()))
        return;
    m_manager->ClickLine(m_manager->GetCurrentChannel(), k);
    update();
    emit linesChanged();
}

void CLineSelectBox::focusInEvent(QFocusEvent* event)
{
    // Repainting adds or removes the dotted focus frame.
    QWidget::focusInEvent(event);
    update();
}

void CLineSelectBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}
