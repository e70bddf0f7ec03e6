// The unit bar's "Unit List" in the program's own window, brought up by its tab: grey wherever
// no cell is, its empty box reading "Unit 1" in both languages; Tab leaves the keyboard in the
// list; a click beside a scroll bar's handle moves a tenth of the list.
#include "RunningAppFixture.h"
#include "CMainFrame.h"
#include "CMainMenu.h"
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
#include <QTest>

#include <gtest/gtest.h>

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
    const int strip = QFontMetrics(GetSharedUIFont()).height() + 4;
    ASSERT_LT(cell.top() + 1 + strip, port->height());
    QImage expected(cell.width() - 2, strip, QImage::Format_RGB32);
    expected.fill(Qt::white);
    QPainter painter(&expected);
    painter.setFont(GetSharedUIFont());
    painter.setPen(Qt::black);
    painter.drawText(1, 1 + painter.fontMetrics().ascent(), QStringLiteral("Unit 1"));
    painter.end();
    const QImage inside = picture.copy(QRect(cell.topLeft() + QPoint(1, 1), expected.size())).convertToFormat(QImage::Format_RGB32);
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

INSTANTIATE_TEST_SUITE_P(Screens, UnitListInFrame, ::testing::ValuesIn(kEnglishLaptopJapaneseDesk), ScreenSettingName);
