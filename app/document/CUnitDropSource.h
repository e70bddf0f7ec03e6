#pragma once
#include <QPoint>
#include <Qt>

class QDrag;
class QMimeData;
class QWidget;

// Drags unit or block data out of the flow diagram and the unit list. A drag starts only when
// the mouse has moved far enough with the button held, never because the button was held long.
class CUnitDropSource
{
public:
    // TRUE once a press at pressPos followed by a move to currentPos should start a drag.
    static bool ShouldStartDrag(const QPoint& pressPos, const QPoint& currentPos);

    // Runs the drag (the data's ownership passes to it); the no-entry cursor where nothing
    // can be dropped, the desktop's cursors everywhere else.
    static Qt::DropAction DoDragDrop(QWidget* source, QMimeData* data, Qt::DropActions allowed);

protected:
    static void SetNoEntryCursor(QDrag& drag);
};

// Drags equaliser points from the point bar: as above, with the program's own copy cursor.
class CPointDropSource : public CUnitDropSource
{
public:
    static Qt::DropAction DoDragDrop(QWidget* source, QMimeData* data, Qt::DropActions allowed);
};
