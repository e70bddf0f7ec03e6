// The flow view fills the client area, the unit bar holds the unit tree and the unit list, and
// they follow the document through the main window's commands.
#include "RunningAppFixture.h"
#include "CConfigSheet.h"
#include "CCmdUI.h"
#include "CDeviceTreeView.h"
#include "CFlowView.h"
#include "CFlowWnd.h"
#include "CMainFrame.h"
#include "CMiraApp.h"
#include "CMiraDoc.h"
#include "CMiraSubFrame.h"
#include "CUnitView.h"
#include "C3DTabViewBar.h"
#include "CMainMenu.h"
#include "DesktopLanguage.h"
#include "ElementType.h"
#include "MenuItems.h"
#include "CommandIds.h"
#include "security/ModalDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDockWidget>
#include <QImage>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class LayoutViewsInFrameTest : public RunningAppTest
{
protected:
    void SetUp() override
    {
        RunningAppTest::SetUp();
        if (HasFatalFailure())
            return;
        m_flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
        m_tree = m_frame->UnitBar()->findChild<CDeviceTreeView*>();
        m_list = m_frame->UnitBar()->findChild<CUnitView*>();
    }

    int TreeUnits() const { return m_tree->GetRootItem() ? m_tree->GetRootItem()->childCount() : -1; }

    CFlowView* m_flow = nullptr;
    // The default unit, without the configuration sheet.
    void CreateDefaultUnit()
    {
        m_app->Document()->CreateUnit(1, TRUE);
        m_frame->OnIdleUpdateCmdUI();
    }

    CDeviceTreeView* m_tree = nullptr;
    CUnitView* m_list = nullptr;
};

// The ways a user meets a document without a unit, each through the main window's commands.
struct EmptyDocumentRoad
{
    const char* name;
    std::function<void(CMiraApp&)> walk;
};

void TriggerCommand(CMiraApp& app, int id)
{
    app.MainFrame()->OnIdleUpdateCmdUI();
    QAction* action = app.MainFrame()->Menu().Action(id);
    ASSERT_TRUE(action && action->isEnabled()) << id;
    action->trigger();
}

const EmptyDocumentRoad kEmptyDocumentRoads[] = {
    {"at start", [](CMiraApp&) {}},
    {"after File > New",
     [](CMiraApp& app) {
         app.Document()->CreateUnit(1, TRUE);
         app.Document()->SetModifiedFlag(FALSE);
         TriggerCommand(app, ID_FILE_NEW);
     }},
    {"after the unit is deleted",
     [](CMiraApp& app) {
         app.Document()->CreateUnit(1, TRUE);
         app.Document()->DeleteUnit(); // as a failed reception deletes it
     }},
};

// Where the white of a picture lies; empty when nothing is white.
QRect WhiteInk(const QImage& picture)
{
    QRect ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) == Qt::white)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST_F(LayoutViewsInFrameTest, TheEmptyDocumentShowsItsHintWhiteOnGreyAndAClickThereConfiguresTheUnit)
{
    ExitApp();
    for (const bool japanese : {false, true}) {
        const DesktopLanguage language(japanese);
        StartApp();
        ASSERT_FALSE(HasFatalFailure());
        m_frame->resize(1024, 700);
        m_frame->show();
        QApplication::processEvents();
        for (const EmptyDocumentRoad& road : kEmptyDocumentRoads) {
            SCOPED_TRACE(std::string(japanese ? "Japanese, " : "English, ") + road.name);
            road.walk(*m_app);
            ASSERT_FALSE(m_doc->HasUnit());
            auto* flow = qobject_cast<CFlowView*>(m_frame->SubFrame()->GetSplitter()->GetPane(0));
            ASSERT_NE(flow, nullptr);
            QWidget* port = flow->viewport();
            const QImage picture = port->grab().toImage();
            EXPECT_EQ(picture.pixelColor(2, 2), QColor(128, 128, 128)) << "the background is grey";
            const QRect ink = WhiteInk(picture);
            ASSERT_FALSE(ink.isEmpty()) << "the hint is drawn white";
            EXPECT_NEAR(ink.center().x(), port->width() / 2, 3) << "centred across";
            EXPECT_NEAR(ink.center().y(), port->height() / 2, port->width() * 48 / 1024 / 2) << "centred down";
            const int height = port->width() * 48 / 1024;
            EXPECT_GE(ink.height(), height / 2) << "the hint's height follows the width";
            EXPECT_LE(ink.height(), height * 3 / 2);
            EXPECT_GT(ink.width(), port->width() / 4);

            // The click on the hint opens the configuration sheet; cancelled, it leaves no unit.
            bool sheetOpened = false;
            QTimer::singleShot(0, [&sheetOpened] {
                if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
                    sheetOpened = true;
                    sheet->reject();
                }
            });
            const QPoint at = ink.center();
            QMouseEvent press(QEvent::MouseButtonPress, at, port->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(port, &press);
            EXPECT_TRUE(sheetOpened);
            EXPECT_FALSE(m_doc->HasUnit());
        }
        ExitApp();
    }
}

TEST_F(LayoutViewsInFrameTest, ClickOnTheEmptyFlowViewCreatesTheUnitEverywhere)
{
    ASSERT_NE(m_flow, nullptr);
    ASSERT_NE(m_tree, nullptr);
    ASSERT_NE(m_list, nullptr);
    EXPECT_EQ(m_flow->GetElement(0), nullptr);
    // The click opens the configuration sheet: every slot Blank, no crossover.
    QTimer::singleShot(0, [] {
        if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
            sheet->Next();
            sheet->Finish();
        }
    });
    const QPoint at(50, 50);
    QMouseEvent press(QEvent::MouseButtonPress, at, m_flow->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(m_flow->viewport(), &press);
    ASSERT_TRUE(m_app->Document()->HasUnit());
    EXPECT_NE(m_flow->GetSelectedElement(), nullptr);
    EXPECT_EQ(TreeUnits(), 1);
    EXPECT_NE(m_list->GetElement(0), nullptr);
}

// A double click of the left button on the unit list's empty slot configures a unit there;
// the other buttons' double clicks open nothing.
TEST_F(LayoutViewsInFrameTest, OnlyTheLeftButtonsDoubleClickOnTheEmptySlotConfiguresAUnit)
{
    ASSERT_NE(m_list, nullptr);
    ASSERT_EQ(m_list->GetElement(0), nullptr);
    m_frame->show();
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        SCOPED_TRACE(button);
        bool sheetOpened = false;
        QTimer::singleShot(0, [&sheetOpened] {
            if (auto* sheet = qobject_cast<CConfigSheet*>(QApplication::activeModalWidget())) {
                sheetOpened = true;
                sheet->reject();
            }
        });
        const QPoint at = m_list->GetCell(0).center();
        QMouseEvent dblClick(QEvent::MouseButtonDblClick, at, m_list->viewport()->mapToGlobal(at), button, button,
                             Qt::NoModifier);
        QApplication::sendEvent(m_list->viewport(), &dblClick);
        QApplication::processEvents();
        EXPECT_EQ(sheetOpened, button == Qt::LeftButton);
        EXPECT_FALSE(m_doc->HasUnit());
    }
}

// The window opens with the keyboard in the diagram: the arrows walk it without a click.
TEST_F(LayoutViewsInFrameTest, TheWindowOpensWithTheKeyboardInTheDiagram)
{
    CreateDefaultUnit();
    m_frame->show();
    QApplication::setActiveWindow(m_frame);
    ASSERT_EQ(QApplication::focusWidget(), m_flow);
    CFlowWnd* element = m_flow->GetSelectedElement();
    ASSERT_NE(element, nullptr);
    int channel = -1, part = -1;
    element->GetSelection(&channel, &part);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    int movedChannel = -1, movedPart = -1;
    element->GetSelection(&movedChannel, &movedPart);
    EXPECT_NE(std::pair(movedChannel, movedPart), std::pair(channel, part)) << "the arrow walked the diagram";
}

// A press on a block shows it selected before the press's handling ends, with the editors it
// opened, not on the event loop's next turn.
TEST_F(LayoutViewsInFrameTest, APressedBlockShowsItsSelectionAtOnce)
{
    CreateDefaultUnit();
    m_frame->show();
    QApplication::processEvents();
    CFlowWnd* element = m_flow->GetElement(0);
    ASSERT_NE(element, nullptr);
    const POINT corner = element->GetBlockPoint(4, ET_INPUT_COMP);
    const QPoint at(corner.x + 3, corner.y + 3);

    QRegion painted;
    struct Recorder : QObject
    {
        QRegion* painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                *painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } recorder;
    recorder.painted = &painted;
    m_flow->viewport()->installEventFilter(&recorder);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(m_flow->viewport()->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_flow->viewport(), &press);
    m_flow->viewport()->removeEventFilter(&recorder);

    int channel = -1, part = -1;
    element->GetSelection(&channel, &part);
    ASSERT_EQ(std::pair(channel, part), std::pair(4, 2));
    RECT selected{};
    element->GetSelectionRect(&selected);
    EXPECT_TRUE(painted.contains(QRect(selected.left, selected.top, selected.right - selected.left, selected.bottom - selected.top)));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(m_flow->viewport()->mapToGlobal(at)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_flow->viewport(), &release);
}

TEST_F(LayoutViewsInFrameTest, FileNewAndDeleteLeaveNoUnitInTheTree)
{
    CreateDefaultUnit();
    ASSERT_EQ(TreeUnits(), 1);
    m_app->Document()->SetModifiedFlag(FALSE);
    m_frame->OnCommand(ID_FILE_NEW);
    EXPECT_EQ(TreeUnits(), 0) << "File > New";
    EXPECT_EQ(m_flow->GetElement(0), nullptr);
    EXPECT_EQ(m_list->GetElement(0), nullptr);

    CreateDefaultUnit();
    ASSERT_EQ(TreeUnits(), 1);
    // As a failed reception deletes it.
    m_app->Document()->DeleteUnit();
    EXPECT_FALSE(m_app->Document()->HasUnit());
    EXPECT_EQ(TreeUnits(), 0) << "unit deleted";
    EXPECT_EQ(m_flow->GetElement(0), nullptr);
}

TEST_F(LayoutViewsInFrameTest, FlowViewAnswersTheEditCommandsFirst)
{
    CreateDefaultUnit();
    CCmdUI undo(ID_EDIT_UNDO);
    m_frame->GetCommandState(undo);
    EXPECT_TRUE(undo.IsHandled());
    EXPECT_FALSE(undo.IsEnabled()) << "nothing to undo yet";
}

TEST_F(LayoutViewsInFrameTest, MonitoringNeedsAUnitOnTheLink)
{
    CCmdUI without(ID_UNIT_MONITOR1);
    m_frame->GetCommandState(without);
    EXPECT_FALSE(without.IsEnabled());
    EXPECT_EQ(without.GetCheck(), 0);
    CreateDefaultUnit();
    CCmdUI offline(ID_UNIT_MONITOR1);
    m_frame->GetCommandState(offline);
    EXPECT_FALSE(offline.IsEnabled()) << "no unit answers on a closed link";
}

namespace {

class UnitListMenusTest : public LayoutViewsInFrameTest
{
protected:
    // A right click on the unit list's first cell; the items of the menu it opens.
    QStringList RightClickCell()
    {
        auto items = std::make_shared<QStringList>();
        WhenActive<QMenu>(&QApplication::activePopupWidget, [items](QMenu* menu) {
            *items = MenuItems(menu, true);
            menu->close();
        });
        const QPoint at = m_list->GetCell(0).center();
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, m_list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(m_list->viewport(), &click);
        return *items;
    }

    // The items of the menu that ask opens (none when it opens none).
    static QStringList MenuOpenedBy(const std::function<void()>& ask)
    {
        auto opened = std::make_shared<QStringList>();
        WhenActive<QMenu>(&QApplication::activePopupWidget, [opened](QMenu* menu) {
            *opened = MenuItems(menu, true);
            menu->close();
        });
        ask();
        return *opened;
    }

    // What the desktop sends for the menu key: a keyboard menu request to the window, which
    // hands it to the widget with the keyboard.
    void PressTheMenuKey()
    {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QApplication::sendEvent(m_frame->windowHandle(), &key);
    }

    bool GiveTheKeyboardTo(QWidget* widget)
    {
        QApplication::setActiveWindow(m_frame);
        widget->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget() == widget;
    }
};

// The unit's menu takes every state from the main window's routing: "Slope..." is offered
// whether or not an output is combined, as in the Unit menu.
TEST_F(UnitListMenusTest, TheUnitsMenuOffersTheSlopesWithoutACombination)
{
    CreateDefaultUnit();
    QStringList items = RightClickCell();
    EXPECT_TRUE(items.contains(QStringLiteral("  32922 &Slope..."))) << items.join(QLatin1Char('\n')).toStdString();
    // Nothing carries "Delete this Unit" out: the menu shows it greyed.
    EXPECT_TRUE(items.contains(QStringLiteral("32826 &Delete this Unit (off)"))) << items.join(QLatin1Char('\n')).toStdString();
    items.replaceInStrings(QStringLiteral(" (off)"), QString());
    const QStringList expected{
        QStringLiteral("32957 C&opy this Unit to the Clipboard"),
        QStringLiteral("-"),
        QStringLiteral("32826 &Delete this Unit"),
        QStringLiteral("-"),
        QStringLiteral("32827 Change Unit Configu&ration..."),
        QStringLiteral("0 Change &X-over"),
        QStringLiteral("  32921 &Combination..."),
        QStringLiteral("  32922 &Slope..."),
        QStringLiteral("-"),
        QStringLiteral("32829 &Set Names..."),
        QStringLiteral("32838 External &Control..."),
        QStringLiteral("-"),
        QStringLiteral("32828 Save as a Unit &Template..."),
    };
    EXPECT_EQ(items, expected);
}

// In Japanese the empty slot's menu also lists the list's three view kinds, which nothing
// carries out, so they are greyed.
// The keyboard's menu key opens no menu in the unit list, even where the list's middle, the
// point the desktop gives the key, falls inside the unit's cell; a right click there opens it.
TEST_F(UnitListMenusTest, TheMenuKeyOpensNoMenuInTheUnitList)
{
    CreateDefaultUnit();
    auto* bar = qobject_cast<C3DTabViewBar*>(m_frame->UnitBar());
    ASSERT_NE(bar, nullptr);
    bar->GetContainer()->setCurrentWidget(bar->GetContainer()->widget(1));
    m_list->setFixedSize(200, 240); // the list's middle lies in the cell (5, 5, 175, 155)
    const auto giveTheListTheKeyboard = [this] {
        QApplication::setActiveWindow(m_frame);
        m_list->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return QApplication::focusWidget() == m_list;
    };
    ASSERT_TRUE(giveTheListTheKeyboard());
    const QPoint middle = m_list->viewport()->mapFrom(m_list, m_list->rect().center());
    ASSERT_TRUE(m_list->GetCell(0).contains(middle));
    const auto menuOn = [](const std::function<void()>& ask) {
        auto opened = std::make_shared<QStringList>();
        WhenActive<QMenu>(&QApplication::activePopupWidget, [opened](QMenu* menu) {
            *opened = MenuItems(menu, true);
            menu->close();
        });
        ask();
        return *opened;
    };
    const QStringList clicked = menuOn([&] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, middle, m_list->viewport()->mapToGlobal(middle));
        QApplication::sendEvent(m_list->viewport(), &click);
    });
    EXPECT_FALSE(clicked.isEmpty()) << "a right click there opens the unit's menu";
    ASSERT_TRUE(giveTheListTheKeyboard());
    // What the desktop sends for the key: a keyboard menu request to the window, which hands
    // it to the widget with the keyboard.
    const QStringList keyed = menuOn([&] {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QApplication::sendEvent(m_frame->windowHandle(), &key);
    });
    EXPECT_TRUE(keyed.isEmpty()) << keyed.join(QLatin1Char('\n')).toStdString();
}

using DiagramMenusTest = UnitListMenusTest;

// The menu key names no point in the diagram either. With a unit it opens nothing, even where
// the diagram's middle falls on the selected block, whose menu a right click there opens;
// without one, the empty diagram's menu opens where it always has.
TEST_F(DiagramMenusTest, TheMenuKeyOpensOnlyTheEmptyDiagramsMenu)
{
    ASSERT_NE(m_flow, nullptr);
    ASSERT_TRUE(GiveTheKeyboardTo(m_flow));
    EXPECT_EQ(MenuOpenedBy([this] { PressTheMenuKey(); }), QStringList{QStringLiteral("32825 &Create New Unit...")});

    CreateDefaultUnit();
    m_flow->horizontalScrollBar()->setValue(0);
    m_flow->verticalScrollBar()->setValue(0);
    const QPoint middle = m_flow->viewport()->mapFrom(m_flow, m_flow->rect().center());
    ASSERT_NE(m_flow->ElementAt(middle), nullptr) << "the middle lies in the diagram";
    QTest::mouseClick(m_flow->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    const QStringList clicked = MenuOpenedBy([&] {
        QContextMenuEvent click(QContextMenuEvent::Mouse, middle, m_flow->viewport()->mapToGlobal(middle));
        QApplication::sendEvent(m_flow->viewport(), &click);
    });
    EXPECT_FALSE(clicked.isEmpty()) << "a right click there opens a menu";
    ASSERT_TRUE(GiveTheKeyboardTo(m_flow));
    const QStringList keyed = MenuOpenedBy([this] { PressTheMenuKey(); });
    EXPECT_TRUE(keyed.isEmpty()) << keyed.join(QLatin1Char('\n')).toStdString();
}

TEST_F(UnitListMenusTest, TheEmptySlotsJapaneseMenuListsTheViewKindsGreyed)
{
    ExitApp();
    const DesktopLanguage language(true);
    StartApp();
    ASSERT_FALSE(HasFatalFailure());
    m_list = m_frame->UnitBar()->findChild<CUnitView*>();
    ASSERT_NE(m_list, nullptr);
    const QStringList items = RightClickCell();
    ASSERT_GE(items.size(), 8);
    EXPECT_EQ(items[0], QString::fromUtf8("32825 ユニットの新規作成(&N)..."));
    EXPECT_EQ(items[1].section(QLatin1Char(' '), 0, 1), QString::fromUtf8("32958 ユニットの貼り付け(&P)"));
    EXPECT_EQ(items[2], QString::fromUtf8("33013 アイコンビュー (off)"));
    EXPECT_EQ(items[3], QString::fromUtf8("33014 リストビュー (off)"));
    EXPECT_EQ(items[4], QString::fromUtf8("33015 レポートビュー (off)"));
    EXPECT_TRUE(items[5].startsWith(QString::fromUtf8("32925 アナログ<-->デジタル変更(&A) "))) << items[5].toStdString();
    EXPECT_EQ(items[6], QStringLiteral("-"));
    EXPECT_TRUE(items[7].startsWith(QString::fromUtf8("0 モニタリングする(&M)")));
    EXPECT_EQ(items.last().section(QLatin1Char(' '), 0, 1), QString::fromUtf8("32982 TC&P/IPによる通信..."));
    ExitApp();
}

} // namespace
