#include "ViewModePicture.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

const QColor kFile(40, 88, 176);   // a file's picture
const QColor kName(64, 64, 64);    // the line of a file's name
const QColor kHeader(150, 150, 150); // the column titles of the details

// Each picture on a grid of 16 x 15 cells, one pixel each at the plain size.
void DrawLargeIcons(QPainter& painter)
{
    for (const int top : {0, 8})
        for (const int left : {1, 9}) {
            painter.fillRect(left + 1, top, 4, 4, kFile);
            painter.fillRect(left, top + 5, 6, 1, kName);
        }
}

void DrawList(QPainter& painter)
{
    for (const int top : {0, 4, 8, 12})
        for (const int left : {0, 9}) {
            painter.fillRect(left, top, 3, 3, kFile);
            painter.fillRect(left + 4, top + 1, 3, 1, kName);
        }
}

void DrawDetails(QPainter& painter)
{
    painter.fillRect(0, 0, 16, 2, kHeader);
    for (const int top : {4, 8, 12}) {
        painter.fillRect(0, top, 3, 3, kFile);
        painter.fillRect(4, top + 1, 5, 1, kName);
        painter.fillRect(11, top + 1, 5, 1, kName);
    }
}

QPixmap Draw(int mode, int scale)
{
    QPixmap picture(kViewModePictureSize * scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    if (mode == 0)
        DrawLargeIcons(painter);
    else if (mode == 1)
        DrawList(painter);
    else
        DrawDetails(painter);
    return picture;
}

} // namespace

QIcon ViewModePicture(int mode)
{
    if (mode < 0 || mode > 2)
        return {};
    QIcon icon;
    // The plain size, and a sharp one for a screen of two device pixels to the pixel.
    for (const int scale : {1, 2})
        icon.addPixmap(Draw(mode, scale));
    return icon;
}
