#pragma once
#include <Qt>

class QDrag;
class QMimeData;
class QWidget;

// Drags unit or block data out of the flow diagram and the unit list. The view that offers the
// data starts the drag once the pointer has left the pressed block or cell with the button held,
// never because the button was held long.
class CUnitDropSource
{
public:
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
