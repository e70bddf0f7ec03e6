#pragma once
#include <QScrollBar>

class QAbstractScrollArea;

// A view's scroll bar whose handle touches an end of its track only while the view is scrolled
// right to that end. On a long view one pixel of the track stands for many of the view, and a
// view left a few pixels short of its top (scrolled back by a step that does not divide where
// it stood) would show its handle at the top all the same: here the handle stands a pixel off.
class CViewScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit CViewScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Gives the view bars of this kind, in place of its own; before anything connects to them.
    static void Install(QAbstractScrollArea* view);

protected:
    void initStyleOption(QStyleOptionSlider* option) const override;
};
