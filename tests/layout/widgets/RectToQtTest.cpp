// A line of the diagrams ends one pixel before its end point, whichever way it runs: it covers
// the pixels of the whole line but the last one.
#include "RectToQt.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

QImage Drawn(const std::function<void(QPainter&)>& draw)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    draw(painter);
    return image;
}

} // namespace

TEST(RectToQt, ALineUpToItsEndLeavesOnlyTheEndPixelOut)
{
    struct Case { const char* way; QPoint from; QPoint to; };
    const Case cases[] = {
        {"right", {2, 5}, {20, 5}},       {"left", {20, 5}, {2, 5}},
        {"down", {5, 2}, {5, 20}},        {"up", {5, 20}, {5, 2}},
        {"shallow down right", {2, 3}, {21, 9}}, {"steep up left", {19, 21}, {14, 1}},
        {"diagonal", {3, 3}, {18, 18}},   {"shallow up right", {1, 20}, {22, 12}},
    };
    for (const Case& c : cases) {
        QImage whole = Drawn([&](QPainter& p) { p.drawLine(c.from, c.to); });
        whole.setPixelColor(c.to, Qt::white);
        const QImage upTo = Drawn([&](QPainter& p) { DrawLineUpTo(p, c.from.x(), c.from.y(), c.to.x(), c.to.y()); });
        EXPECT_EQ(upTo, whole) << c.way;
    }
    const QImage none = Drawn([](QPainter& p) { DrawLineUpTo(p, 7, 7, 7, 7); });
    EXPECT_EQ(none.pixelColor(7, 7), QColor(Qt::white)) << "a line that goes nowhere";
}
