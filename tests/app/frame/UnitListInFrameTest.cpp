// The unit bar's "Unit List" in the program's own window, brought up by its tab: grey wherever
// no cell is, its empty box reading "Unit 1" in both languages; Tab leaves the keyboard in the
// list; a click beside a scroll bar's handle moves a tenth of the list; a new or opened document
// shows the list (and the diagram) from the top, and the handle stands at the top only while the
// list does.
#include "RunningAppFixture.h"
#include "CMainFrame.h"
#include "CFlowView.h"
#include "CMainMenu.h"
#include "CMiraSplitterWnd.h"
#include "CMiraSubFrame.h"
#include "CommandIds.h"
#include "CMiraDoc.h"
#include "CUnitView.h"
#include "ScreenSettings.h"
#include "ScrollBarParts.h"
#include "SharedUIFont.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

class UnitListInFrame : public RunningOnScreenTest
{
protected:
    void SetUp() override
    {
        RunningOnScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        QApplication::setActiveWindow(m_frame);
        m_list = m_frame->UnitBar()->findChild<CUnitView*>();
        ASSERT_NE(m_list, nullptr);
        // View > Unit View brings the bar up; its tab the list.
        m_frame->OnIdleUpdateCmdUI();
        QAction* command = m_frame->Menu().Action(ID_VIEW_UNIT);
        ASSERT_NE(command, nullptr);
        command->trigger();
        QApplication::processEvents();
        ASSERT_NO_FATAL_FAILURE(ClickListTab());
    }

    // The list's tab, clicked as the user brings the page up.
    void ClickListTab()
    {
        QTabWidget* tabs = nullptr;
        for (QWidget* up = m_list->parentWidget(); up && !tabs; up = up->parentWidget())
            tabs = qobject_cast<QTabWidget*>(up);
        ASSERT_NE(tabs, nullptr);
        const int index = tabs->indexOf(m_list);
        ASSERT_GE(index, 0);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        QApplication::processEvents();
        ASSERT_TRUE(m_list->isVisible());
    }

    // The inside of the empty box's top, as the list shows it now, and as it reads whole: the one
    // text "Unit 1" on white.
    std::pair<QImage, QImage> TopOfTheBox() const
    {
        const QRect cell = m_list->GetCell(0);
        const int strip = QFontMetrics(GetSharedUIFont()).height() + 4;
        QImage expected(cell.width() - 2, strip, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(GetSharedUIFont());
        painter.setPen(Qt::black);
        painter.drawText(1, 1 + painter.fontMetrics().ascent(), QStringLiteral("Unit 1"));
        painter.end();
        const QImage picture = m_list->viewport()->grab().toImage();
        return {picture.copy(QRect(cell.topLeft() + QPoint(1, 1), expected.size())).convertToFormat(QImage::Format_RGB32), expected};
    }

    // A click on the list's track below its handle.
    void PageDown() const
    {
        QScrollBar* bar = m_list->verticalScrollBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
    }

    // One notch of the wheel over the list, up or down.
    void Wheel(bool up) const
    {
        QWidget* port = m_list->viewport();
        const QPointF at = port->rect().center();
        QWheelEvent notch(at, port->mapToGlobal(at), QPoint(), QPoint(0, up ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(port, &notch);
    }

    CUnitView* m_list = nullptr;
};

} // namespace

TEST_P(UnitListInFrame, TheEmptyListIsGreyAroundABoxReadingUnitOne)
{
    ASSERT_FALSE(m_doc->HasUnit());
    QWidget* port = m_list->viewport();
    const QImage picture = port->grab().toImage();
    const QColor grey(128, 128, 128);
    const QRect cell = m_list->GetCell(0);
    // The margin above and left of the cell, and what the window shows beside and below it.
    std::vector<QPoint> around{QPoint(2, 2), QPoint(cell.center().x(), 2), QPoint(2, cell.center().y())};
    if (port->width() > cell.right() + 3)
        around.emplace_back(port->width() - 2, cell.center().y());
    if (port->height() > cell.bottom() + 3)
        around.emplace_back(cell.center().x(), port->height() - 2);
    for (const QPoint& at : around)
        EXPECT_EQ(picture.pixelColor(at), grey) << "at " << at.x() << ", " << at.y();

    // The top of the box's inside: the one text "Unit 1" on white, as the English list shows it.
    ASSERT_LT(cell.top() + 1 + QFontMetrics(GetSharedUIFont()).height() + 4, port->height());
    const auto [inside, expected] = TopOfTheBox();
    EXPECT_EQ(inside, expected) << "the empty box reads \"Unit 1\"";
}

TEST_P(UnitListInFrame, TabLeavesTheKeyboardInTheList)
{
    m_list->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), m_list);
    for (const auto& [key, modifiers] : {std::pair(Qt::Key_Tab, Qt::NoModifier), std::pair(Qt::Key_Backtab, Qt::ShiftModifier)}) {
        QTest::keyClick(m_list, key, modifiers);
        EXPECT_EQ(QApplication::focusWidget(), m_list) << "key " << key;
    }
}

TEST_P(UnitListInFrame, AClickBesideTheHandleMovesATenthOfTheList)
{
    QScrollBar* bar = m_list->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
    EXPECT_EQ(bar->value(), 4655 / 10);
    QTest::mouseClick(bar, Qt::LeftButton, {}, ScrollBarPart(bar, QStyle::SC_ScrollBarAddPage).center());
    EXPECT_EQ(bar->value(), 2 * (4655 / 10));
}

// A user who left the list (and the diagram) scrolled down starts a new document, or opens one:
// the list shows its box whole from the top, and the diagram's panes start at its top.
TEST_P(UnitListInFrame, ANewOrOpenedDocumentIsShownFromTheTop)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString saved = folder.filePath(QStringLiteral("saved.q5t"));
    ASSERT_NE(m_doc->CreateUnit(1, TRUE), nullptr);
    ASSERT_EQ(m_doc->OnSaveDocument(saved), CMiraDoc::FileResult::Ok);
    CMiraSplitterWnd* splitter = m_frame->SubFrame()->GetSplitter();
    ASSERT_TRUE(splitter->SplitRowAt(100)) << "panes lower than the diagram";
    QApplication::processEvents();

    const std::pair<const char*, std::function<void()>> roads[] = {
        {"File > New", [this] { m_frame->OnCommand(ID_FILE_NEW); }},
        {"File > Open", [this, &saved] { ASSERT_NE(m_app->OpenDocumentFile(saved), nullptr); }},
    };
    for (const auto& [road, take] : roads) {
        for (int page = 0; page < 3; ++page)
            PageDown();
        ASSERT_GT(m_list->verticalScrollBar()->value(), 0);
        for (int row = 0; row < splitter->GetRowCount(); ++row) {
            auto* pane = qobject_cast<CFlowView*>(splitter->GetPane(row));
            ASSERT_NE(pane, nullptr);
            pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
        }
        ASSERT_GT(qobject_cast<CFlowView*>(splitter->GetPane(0))->verticalScrollBar()->value(), 0) << "the upper pane scrolled";
        m_doc->SetModifiedFlag(FALSE);
        take();
        QApplication::processEvents();
        EXPECT_EQ(m_list->verticalScrollBar()->value(), 0) << road;
        EXPECT_EQ(m_list->horizontalScrollBar()->value(), 0) << road;
        for (int row = 0; row < splitter->GetRowCount(); ++row) {
            auto* pane = qobject_cast<CFlowView*>(splitter->GetPane(row));
            EXPECT_EQ(pane->verticalScrollBar()->value(), 0) << road << ", pane " << row;
            EXPECT_EQ(pane->horizontalScrollBar()->value(), 0) << road << ", pane " << row;
        }
        if (!m_doc->HasUnit()) {
            const auto [inside, expected] = TopOfTheBox();
            EXPECT_EQ(inside, expected) << road << ": the box reads \"Unit 1\" whole";
        }
    }
}

// Scrolled down by clicks beside the handle and back up by the wheel, whose notches do not divide
// the clicks' pages, the list stops a little short of its top: its handle then stands off the
// top, and only the notch that brings the list to its top brings the handle there.
TEST_P(UnitListInFrame, TheHandleIsAtTheTopOnlyWithTheListAtItsTop)
{
    QScrollBar* bar = m_list->verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    const QImage atTop = bar->grab().toImage();
    for (int page = 0; page < 3; ++page)
        PageDown();
    const int notch = 3 * bar->singleStep();
    while (bar->value() >= notch)
        Wheel(true);
    const int shortOfTop = bar->value();
    ASSERT_GT(shortOfTop, 0) << "the pages and the notches do not meet";
    EXPECT_NE(TopOfTheBox().first, TopOfTheBox().second) << "the box's top is cut";
    EXPECT_NE(bar->grab().toImage(), atTop) << "the handle stands off the top while the list is " << shortOfTop << " pixels short of it";

    // One pixel of the track stands for several of the list: as the style lays a bar out, the
    // handle of a list one pixel short of its top would still stand at the top.
    bar->setValue(0);
    const QRect handleAtTop = ScrollBarPart(bar, QStyle::SC_ScrollBarSlider);
    bar->setValue(1);
    ASSERT_EQ(ScrollBarPart(bar, QStyle::SC_ScrollBarSlider), handleAtTop);
    EXPECT_NE(bar->grab().toImage(), atTop) << "one pixel short of the top";
    bar->setValue(shortOfTop);
    Wheel(true);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->grab().toImage(), atTop);
    const auto [inside, expected] = TopOfTheBox();
    EXPECT_EQ(inside, expected) << "the box whole";
}

INSTANTIATE_TEST_SUITE_P(Screens, UnitListInFrame, ::testing::ValuesIn(kEnglishLaptopJapaneseDesk), ScreenSettingName);
