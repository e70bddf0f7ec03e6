/*
 * Runs drags of the program's mime data with custom cursors, each drawn once into a function-local
 * static pixmap. CUnitDropSource::DoDragDrop gives the data to a new QDrag parented to the source
 * widget and sets the no-entry cursor for the ignore action. CPointDropSource::DoDragDrop does the
 * same and adds the point copy cursor for the copy action. Both wait in exec until the drop ends
 * and return the action taken.
 */
#include "CUnitDropSource.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

namespace {

QPixmap NoEntryCursor()
{
    // The lambda runs only on the first call; each later call returns the same stored picture.
    static const QPixmap picture = [] {
        QPixmap pixmap(24, 24);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(200, 30, 30), 3));
        painter.drawEllipse(QRectF(3, 3, 18, 18));
        painter.drawLine(QPointF(6.5, 17.5), QPointF(17.5, 6.5));
        return pixmap;
    }();
    return picture;
}

QPixmap PointCopyCursor()
{
    // An arrow with a small point and a plus: equaliser points are copied where they land.
    static const QPixmap picture = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(1, 1);
        arrow.lineTo(1, 17);
        arrow.lineTo(5, 13);
        arrow.lineTo(8, 20);
        arrow.lineTo(11, 19);
        arrow.lineTo(8, 12);
        arrow.lineTo(13, 12);
        arrow.closeSubpath();
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::black);
        painter.drawPath(arrow);
        painter.setBrush(QColor(30, 110, 220));
        painter.drawEllipse(QRectF(16, 16, 8, 8));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QPointF(26, 22), QPointF(26, 30));
        painter.drawLine(QPointF(22, 26), QPointF(30, 26));
        return pixmap;
    }();
    return picture;
}

} // namespace

void CUnitDropSource::SetNoEntryCursor(QDrag& drag)
{
    drag.setDragCursor(NoEntryCursor(), Qt::IgnoreAction);
}

Qt::DropAction CUnitDropSource::DoDragDrop(QWidget* source, QMimeData* data, Qt::DropActions allowed)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    SetNoEntryCursor(*drag);
    return drag->exec(allowed);
}

Qt::DropAction CPointDropSource::DoDragDrop(QWidget* source, QMimeData* data, Qt::DropActions allowed)
{
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    SetNoEntryCursor(*drag);
    // The no-entry cursor is already set for ignored positions; this adds the copy picture for the
    // copy action only.
    drag->setDragCursor(PointCopyCursor(), Qt::CopyAction);
    return drag->exec(allowed);
}
