/*
 * Checks that selecting a CUnitWnd repaints exactly its rectangle, both in a plain widget and,
 * moved by the scroll offset, in a scrolled view, and only when the selection changes. It also
 * checks that a CUnitWndArray destroys only the elements placed in it. The recorder widgets add up
 * every region they are asked to paint. Flush clears them after showing so each test sees only the
 * repaints that it causes itself.
 */
#include "CUnitWnd.h"
#include "CUnitWndArray.h"

#include <QApplication>
#include <QPaintEvent>
#include <QAbstractScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// Records the areas it is asked to repaint.
class PaintRecorder : public QWidget
{
public:
    // Grows with every paint event until a test clears it.
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override { painted += event->region(); }
};

// A scrolling view records what its viewport is asked to repaint.
class ScrollRecorder : public QAbstractScrollArea
{
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override { painted += event->region(); }
};

template <class TRecorder>
void Flush(TRecorder& recorder)
{
    // Lets the paints that show() queued run first, so clearing afterwards leaves none of them
    // counted.
    QApplication::processEvents();
    recorder.painted = QRegion();
}

// Adds one to the shared counter when destroyed, so the test can count deletions.
class CountedElement : public CUnitWnd
{
public:
    explicit CountedElement(int* deaths) : m_deaths(deaths) {}
    ~CountedElement() override { ++*m_deaths; }

private:
    int* m_deaths;
};

TEST(UnitWnd, SelectingRepaintsTheElementOnceAndOnlyOnChange)
{
    PaintRecorder view;
    view.resize(300, 200);
    view.show();
    Flush(view);

    CUnitWnd element;
    // The rectangle runs from (10, 20) to (110, 70), so the expected repaint is 100 x 50 at (10,
    // 20).
    element.SetRect(10, 20, 110, 70);
    EXPECT_FALSE(element.IsSelected());

    element.SetSelected(TRUE, &view);
    QApplication::processEvents();
    EXPECT_TRUE(element.IsSelected());
    EXPECT_EQ(view.painted.boundingRect(), QRect(10, 20, 100, 50));

    // Selecting an element that is already selected must leave this empty.
    view.painted = QRegion();
    element.SetSelected(TRUE, &view);
    QApplication::processEvents();
    EXPECT_TRUE(view.painted.isEmpty());
}

TEST(UnitWnd, ScrolledViewRepaintsTheVisiblePlaceOfTheElement)
{
    ScrollRecorder area;
    area.resize(300, 200);
    area.horizontalScrollBar()->setRange(0, 700);
    area.verticalScrollBar()->setRange(0, 800);
    area.show();
    area.horizontalScrollBar()->setValue(30);
    area.verticalScrollBar()->setValue(40);
    Flush(area);

    CUnitWnd element;
    element.SetRect(50, 60, 150, 110);
    element.SetSelected(TRUE, &area);
    QApplication::processEvents();
    // The element at (50, 60)–(150, 110), scrolled by (30, 40), shows at (20, 20), still 100 x 50.
    EXPECT_EQ(area.painted.boundingRect(), QRect(20, 20, 100, 50));
}

TEST(UnitWnd, ArrayDeletesOnlyTheElementsItHolds)
{
    int deaths = 0;
    {
        CUnitWndArray array;
        array.SetSize(3);
        array.SetAt(0, new CountedElement(&deaths));
        // Slot 1 stays null, so only two elements can be destroyed.
        array.SetAt(2, new CountedElement(&deaths));
        EXPECT_EQ(array.GetAt(1), nullptr);
        EXPECT_NE(array.GetAt(2), nullptr);
    }
    EXPECT_EQ(deaths, 2);
}

} // namespace
