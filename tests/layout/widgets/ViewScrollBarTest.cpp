// A view's scroll bar keeps its handle off an end of the track unless the view is at that end,
// however many pixels of the view a pixel of the track stands for.
#include "CViewScrollBar.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

QImage At(QScrollBar& bar, int value)
{
    bar.setValue(value);
    return bar.grab().toImage();
}

// A bar 150 pixels long over a view of 4150: one pixel of the track stands for some thirty.
void SetUpLong(QScrollBar& bar)
{
    bar.resize(bar.orientation() == Qt::Vertical ? QSize(16, 150) : QSize(150, 16));
    bar.setRange(0, 4000);
    bar.setPageStep(150);
}

} // namespace

TEST(ViewScrollBar, TheHandleLeavesAnEndWithTheViewAndOnlyThen)
{
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        CViewScrollBar bar(orientation);
        QScrollBar plain(orientation);
        SetUpLong(bar);
        SetUpLong(plain);
        ASSERT_EQ(At(plain, 1), At(plain, 0)) << "a bar as the style draws it shows a view one pixel short of its top at the top";
        EXPECT_NE(At(bar, 1), At(bar, 0)) << orientation;
        EXPECT_NE(At(bar, 3999), At(bar, 4000)) << orientation;
        // At the ends, and between them, the handle stands where any bar shows it.
        for (const int value : {0, 2000, 4000})
            EXPECT_EQ(At(bar, value), At(plain, value)) << orientation << " at " << value;
    }
}
