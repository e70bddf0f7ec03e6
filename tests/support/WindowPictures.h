#pragma once
// Pictures of windows: as the screen shows them, for tests that check what the user sees, and
// left under the build folder for people to look at.
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QString>
#include <QWidget>

// The picture of the widget's window as the screen shows it now, read without asking anything
// to paint: on the offscreen platform the window's backing store, under an X server the
// window's pixels on the screen. widget->grab() would paint the widget afresh and show what a
// paint would show, also where the screen never got that paint.
inline QImage ShownPicture(const QWidget* widget)
{
    const QWidget* window = widget->window();
    QScreen* screen = window->screen();
    if (!screen)
        return QImage();
    return screen->grabWindow(window->winId()).toImage();
}

// The part of the shown picture where area (in the widget's own coordinates, its whole rectangle
// when empty) lies, in the widget's own pixels.
inline QImage ShownPicture(const QWidget* widget, QRect area)
{
    if (area.isEmpty())
        area = widget->rect();
    const QImage window = ShownPicture(widget);
    const qreal ratio = window.devicePixelRatio();
    const QRect inWindow(widget->mapTo(widget->window(), area.topLeft()), area.size());
    QImage part = window.copy(QRect((QPointF(inWindow.topLeft()) * ratio).toPoint(), (QSizeF(inWindow.size()) * ratio).toSize()));
    if (ratio != 1.0)
        part = part.scaled(area.size());
    part.setDevicePixelRatio(1.0);
    return part;
}

// The colour the screen shows at a point of the widget (its own coordinates).
inline QColor ShownColour(const QWidget* widget, const QPoint& at)
{
    const QImage picture = ShownPicture(widget, QRect(at, QSize(1, 1)));
    return picture.isNull() ? QColor() : picture.pixelColor(0, 0);
}

// Saves a picture of the window as folder/name.png beside the test program; a name may say
// anything, the file's name keeps only letters, digits and dashes of it.
inline void LeavePicture(QWidget* window, const QString& folder, const QString& name)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + folder;
    QDir().mkpath(path);
    QString file = name;
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]+")), QStringLiteral("-"));
    window->grab().save(path + QLatin1Char('/') + file + QStringLiteral(".png"));
}
