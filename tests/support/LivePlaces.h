#pragma once
// Places of the main window where the unit's live state shows (a lamp, a meter's bar), read
// from the window's picture as the screen shows it, with no paint asked for.
#include "WindowPictures.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

struct LivePlace
{
    std::string name;
    QRect area; // in the window's coordinates
    // Whether the area's part of the picture shows the place lit.
    std::function<bool(const QImage&)> lit;
};

// A red lamp lit, as the automix pages' gate lamps are.
inline bool RedLit(const QColor& c)
{
    return c.red() > 200 && c.green() < 100 && c.blue() < 100;
}

// A meter's bar or a level lamp lit: green, yellow, orange or red, where one at rest is black,
// grey or white.
inline bool ColourLit(const QColor& c)
{
    return std::max({c.red(), c.green(), c.blue()}) > 180 && std::min({c.red(), c.green(), c.blue()}) < 100;
}

// The place of one pixel of a widget, lit as the colour there says.
inline LivePlace PixelPlace(std::string name, const QWidget* widget, const QPoint& at, std::function<bool(const QColor&)> lit)
{
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    return {std::move(name), QRect(inWindow, QSize(1, 1)), [lit](const QImage& shown) { return lit(shown.pixelColor(0, 0)); }};
}

// The names of the places that the window's picture shows lit now, or, with lit false, those it
// shows unlit; empty when there are none.
inline std::string PlacesShown(const QWidget* window, const std::vector<LivePlace>& places, bool lit)
{
    const QImage picture = ShownPicture(window, window->rect());
    std::string names;
    for (const LivePlace& place : places) {
        if (place.lit(picture.copy(place.area)) == lit)
            names += (names.empty() ? "" : ", ") + place.name;
    }
    return names;
}
