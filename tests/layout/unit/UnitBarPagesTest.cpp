// The unit bar's pages: the unit tree and the unit list follow the document and the selection
// made in any view, and pass the user's own choice on.
#include "CDeviceTreeTabView.h"
#include "CFlowView.h"
#include "CFlowWnd.h"
#include "CUnit0853.h"
#include "CUnitTabView.h"
#include "FlowTestSupport.h"
#include "Layout0853.h"
#include "UserMessages.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

class UnitBarPagesTest : public ::testing::Test
{
protected:
    CDeviceMan* AddUnit()
    {
        doc.CreateUnit();
        doc.UpdateAllViews(nullptr, UM_UNITADDED, doc.unit.get());
        return doc.unit.get();
    }

    void DeleteUnit()
    {
        doc.UpdateAllViews(nullptr, UM_UNITDELETED, doc.unit.get());
        doc.RemoveUnit();
    }

    CBlockManagerFactory factory;
    RecordingEditorFrame frame;
    FakeLayoutDocument doc;
};

TEST_F(UnitBarPagesTest, TreeListsTheUnitByNameAndId)
{
    CDeviceTreeTabView tree(&doc);
    ASSERT_NE(tree.GetRootItem(), nullptr);
    EXPECT_EQ(tree.GetRootItem()->text(0), QStringLiteral("Hall.q5t"));
    EXPECT_TRUE(tree.GetRootItem()->font(0).bold());
    CDeviceMan* unit = AddUnit();
    ASSERT_EQ(tree.GetRootItem()->childCount(), 1);
    EXPECT_EQ(tree.GetRootItem()->child(0)->text(0), QStringLiteral("No Name")) << "a unit without a name";
    EXPECT_EQ(tree.currentItem(), tree.GetRootItem()->child(0));

    unit->SetNameString(Layout0853::kSysUnitName, "Hall");
    tree.OnViewMessage(UM_NAMECHANGED, 3, 1);
    EXPECT_EQ(tree.GetRootItem()->child(0)->text(0), QStringLiteral("No Name")) << "a channel name changes nothing";
    tree.OnViewMessage(UM_NAMECHANGED, 20, 1);
    EXPECT_EQ(tree.GetRootItem()->child(0)->text(0), QStringLiteral("Hall(ID=1)"));

    doc.title = QStringLiteral("Stage.q5t");
    tree.OnUpdate(nullptr, UM_DOCSAVED, nullptr);
    EXPECT_EQ(tree.GetRootItem()->text(0), QStringLiteral("Stage.q5t"));
}

TEST_F(UnitBarPagesTest, TreeForgetsTheUnitWhenDeletedOrTheDocumentIsEmptied)
{
    CDeviceTreeTabView tree(&doc);
    AddUnit();
    DeleteUnit();
    EXPECT_EQ(tree.GetRootItem()->childCount(), 0);
    EXPECT_TRUE(tree.GetRootItem()->font(0).bold()) << "the root stays";

    AddUnit();
    // File > New: the document is emptied without a unit hint.
    doc.RemoveUnit();
    doc.SendToViews(UM_CONTENTSDELETED, 0, 0);
    EXPECT_EQ(tree.GetRootItem()->childCount(), 0);
}

TEST_F(UnitBarPagesTest, ChoosingTheUnitInTheTreeSelectsItElsewhere)
{
    AddUnit();
    auto tree = std::make_unique<CDeviceTreeTabView>(&doc);
    tree->show();
    QApplication::setActiveWindow(tree.get());
    tree->setFocus();
    ASSERT_TRUE(tree->hasFocus());
    tree->setCurrentItem(tree->GetRootItem());
    doc.hints.clear();
    tree->setCurrentItem(tree->GetRootItem()->child(0));
    EXPECT_EQ(doc.hints, std::vector<int>{UM_UNITSELECTED});
    // A selection that arrives as a hint sends nothing back.
    tree->clearFocus();
    tree->setCurrentItem(tree->GetRootItem());
    doc.hints.clear();
    tree->OnUpdate(nullptr, UM_UNITSELECTED, doc.unit.get());
    EXPECT_EQ(tree->currentItem(), tree->GetRootItem()->child(0));
    EXPECT_TRUE(doc.hints.empty());
}

// The tree has lines from its root to the units and a button beside the root, and it marks the
// chosen unit only while it has the keyboard (another view's choice is kept, not shown).
TEST_F(UnitBarPagesTest, TheTreeDrawsItsLinesAndMarksItsChoiceOnlyWithTheKeyboard)
{
    AddUnit();
    auto tree = std::make_unique<CDeviceTreeTabView>(&doc);
    tree->resize(220, 160);
    tree->show();
    QApplication::setActiveWindow(tree.get());
    QApplication::processEvents();
    QTreeWidgetItem* unit = tree->GetRootItem()->child(0);
    ASSERT_EQ(tree->currentItem(), unit);
    const QRect root = tree->visualItemRect(tree->GetRootItem());
    const QRect item = tree->visualItemRect(unit);
    const int indent = tree->indentation();
    const QColor line = tree->palette().color(QPalette::Dark);
    const auto inkAcross = [&](const QImage& picture, int left, int right, int y) {
        int dots = 0;
        for (int x = left; x < right; ++x)
            dots += picture.pixel(x, y) == line.rgb() ? 1 : 0;
        return dots;
    };
    const auto inkDown = [&](const QImage& picture, int x, int top, int bottom) {
        int dots = 0;
        for (int y = top; y < bottom; ++y)
            dots += picture.pixel(x, y) == line.rgb() ? 1 : 0;
        return dots;
    };
    const auto background = [&](const QImage& picture) { return picture.pixel(item.right() - 2, item.center().y()); };

    tree->clearFocus();
    QApplication::processEvents();
    QImage picture = tree->viewport()->grab().toImage();
    const int unitLine = item.left() - indent + indent / 2;
    EXPECT_GE(inkAcross(picture, unitLine, item.left() - 2, item.center().y()), 3) << "a line across to the unit";
    EXPECT_GE(inkDown(picture, unitLine, item.top(), item.center().y()), 2) << "a line down from the root";
    const QPoint button(root.left() - indent + indent / 2, root.center().y());
    EXPECT_EQ(picture.pixel(button + QPoint(-4, 0)), tree->palette().color(QPalette::Mid).rgb()) << "the root's button";
    EXPECT_EQ(picture.pixel(button), tree->palette().color(QPalette::Text).rgb()) << "its minus";
    EXPECT_EQ(background(picture), tree->palette().color(QPalette::Base).rgb()) << "no mark without the keyboard";

    tree->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(tree->hasFocus());
    picture = tree->viewport()->grab().toImage();
    EXPECT_NE(background(picture), tree->palette().color(QPalette::Base).rgb()) << "the choice marked with the keyboard";
}

TEST_F(UnitBarPagesTest, UnitListShowsAnEmptySlotAndTheUnitsPicture)
{
    CUnitTabView list(&doc);
    list.resize(200, 400);
    EXPECT_EQ(list.GetCell(0), QRect(5, 5, 170, 150));
    EXPECT_EQ(list.GetElement(0), nullptr);
    AddUnit();
    auto* element = dynamic_cast<CUnit0853*>(list.GetElement(0));
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->IsSelected()) << "a new unit is the selected one";
    EXPECT_EQ(list.GetCurrentSlot(), 0);
    // The worked example: matrix (55, 25, 105, 140), inputs at 38 + 8k, outputs at 30 + 15j,
    // columns at 63 + 3i.
    const RECT matrix = element->GetMatrixRect();
    EXPECT_EQ(std::vector<int>({matrix.left, matrix.top, matrix.right, matrix.bottom}), std::vector<int>({55, 25, 105, 140}));
    EXPECT_EQ(element->InputY(3, 12), 38 + 24);
    EXPECT_EQ(element->OutputY(2, 8), 60);
    EXPECT_EQ(element->ColumnX(4, 12), 75);

    QImage image(180, 160, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    element->Draw(&painter);
    painter.end();
    EXPECT_EQ(QColor(image.pixel(80, 30)), QColor(Qt::black)) << "output 0's row line crosses the matrix";
    EXPECT_EQ(QColor(image.pixel(140, 30)), QColor(Qt::black)) << "and leaves it to the right";

    DeleteUnit();
    EXPECT_EQ(list.GetElement(0), nullptr);
    EXPECT_EQ(list.GetCurrentSlot(), -1);
}

// The selected unit's cell is framed three pixels thick on every side, all of it inside the
// cell (5, 5) - (175, 155): the grey of the view beside it stays.
TEST_F(UnitBarPagesTest, TheSelectedUnitsFrameKeepsInsideItsCell)
{
    CUnitTabView list(&doc);
    AddUnit();
    CUnitWnd* element = list.GetElement(0);
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->IsSelected());
    QImage image(180, 160, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    element->Draw(&painter);
    painter.end();
    // Across a row and down a column clear of the picture inside: grey, three black pixels,
    // white inside, three black pixels, grey.
    const auto across = [&](int from, int to, bool down) {
        std::string pixels;
        for (int i = from; i <= to; ++i) {
            const QColor c = down ? image.pixelColor(165, i) : image.pixelColor(i, 80);
            pixels += c == QColor(Qt::black) ? '#' : c == QColor(Qt::white) ? '.' : c == QColor(Qt::gray) ? '-' : '?';
        }
        return pixels;
    };
    EXPECT_EQ(across(4, 9, false) + across(170, 175, false), "-###....###-");
    EXPECT_EQ(across(4, 9, true) + across(150, 155, true), "-###....###-");
}

// A routed crosspoint is a dot 6 pixels wide, and the matrix's lines stay inside its frame
// (55, 25) - (105, 140).
TEST_F(UnitBarPagesTest, CrosspointDotsAndLinesStayInTheMatrix)
{
    CUnitTabView list(&doc);
    AddUnit();
    auto* element = dynamic_cast<CUnit0853*>(list.GetElement(0));
    ASSERT_NE(element, nullptr);
    for (int row = 0; row < 13; ++row)
        doc.unit->GetDataMan().MemoryRecord(0, Layout0853::MatrixRoute(row)).value &= 0x0000FFFFu;
    doc.unit->GetDataMan().MemoryRecord(0, Layout0853::MatrixRoute(0)).value |= 1u << 16; // input 1 to output 1
    QImage image(180, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    element->Draw(&painter);
    painter.end();
    // Input 0's column runs at x 63 (the next ones 3 pixels apart), output 0's row at y 30: the
    // dot spans rows 27-32 beside its column.
    int top = 999, bottom = -1;
    for (int y = 26; y < 40; ++y) {
        for (int x : {61, 62, 64, 65}) {
            if (y != 30 && QColor(image.pixel(x, y)) != QColor(Qt::white)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_EQ(top, 27);
    EXPECT_EQ(bottom, 32);
    EXPECT_EQ(QColor(image.pixel(63, 139)), QColor(Qt::black)) << "the frame's bottom row";
    EXPECT_EQ(QColor(image.pixel(63, 140)), QColor(Qt::white)) << "no column line below it";
    EXPECT_EQ(QColor(image.pixel(104, 50)), QColor(Qt::black)) << "the frame's right column";
    EXPECT_EQ(QColor(image.pixel(105, 50)), QColor(Qt::white)) << "the frame ends there";
}

// "D" marks a digital channel with its text's top left corner 5 pixels above the channel's line.
TEST_F(UnitBarPagesTest, DigitalMarksHangFromFivePixelsAboveTheirLines)
{
    CUnitTabView list(&doc);
    AddUnit();
    auto* element = dynamic_cast<CUnit0853*>(list.GetElement(0));
    ASSERT_NE(element, nullptr);
    doc.unit->GetDataMan().SystemRecord(Layout0853::kSysIoConfig).value |= DWORD{1} << (8 + 2); // input 3
    QImage image(180, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    element->Draw(&painter);
    const int ascent = painter.fontMetrics().ascent();
    painter.end();
    // The mark stands left of the input's connection dot, between x 20 and 29, near its line.
    const int y = element->InputY(2, 12);
    int top = -1;
    int bottom = -1;
    for (int row = y - 20; row < y + 20; ++row) {
        for (int x = 20; x < 29; ++x) {
            if (qGray(image.pixel(x, row)) < 128) {
                top = top < 0 ? row : top;
                bottom = row;
            }
        }
    }
    ASSERT_GE(top, 0) << "no mark";
    EXPECT_GE(top, y - 5) << "the text's top is the highest it reaches";
    EXPECT_NEAR(bottom, y - 5 + ascent - 1, 1) << "the letter stands on the text's baseline";
}

// A press on the unit offers it for dragging; the drag begins only once the pointer leaves the
// unit's cell with the button held.
TEST_F(UnitBarPagesTest, TheUnitIsDraggedOnceThePointerLeavesItsCell)
{
    RecordingClipboard clipboard;
    CUnitTabView list(&doc);
    list.resize(200, 400);
    AddUnit();
    QWidget* port = list.viewport();
    auto send = [port](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, port->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    };
    const QRect cell = list.GetCell(0).translated(-list.horizontalScrollBar()->value(), -list.verticalScrollBar()->value());
    const QString unitData = QString::fromLatin1(kUnitDataFormat);
    send(QEvent::MouseButtonPress, cell.topLeft() + QPoint(10, 10), Qt::LeftButton);
    send(QEvent::MouseMove, cell.bottomRight() - QPoint(3, 3), Qt::LeftButton);
    EXPECT_FALSE(clipboard.data.hasFormat(unitData)) << "far from the press, still inside the cell";
    send(QEvent::MouseMove, cell.bottomRight() + QPoint(0, 4), Qt::LeftButton);
    EXPECT_TRUE(clipboard.data.hasFormat(unitData)) << "out of the cell: the drag begins";
    send(QEvent::MouseButtonRelease, cell.bottomRight() + QPoint(0, 4), Qt::NoButton);
}

// The arrows choose among the units (the document has one) and leave the list where it is.
TEST_F(UnitBarPagesTest, ArrowKeysSelectButNeverScrollTheList)
{
    CUnitTabView list(&doc);
    list.resize(200, 120);
    AddUnit();
    ASSERT_EQ(list.GetCurrentSlot(), 0);
    ASSERT_GT(list.verticalScrollBar()->maximum(), 0);
    for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Right}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&list, &press);
    }
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    EXPECT_EQ(list.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(list.GetElement(0)->IsSelected());
}

TEST_F(UnitBarPagesTest, FlowViewAndUnitListFollowEachOther)
{
    AddUnit();
    CFlowView flow(&doc);
    CUnitTabView list(&doc);
    CDeviceTreeTabView tree(&doc);
    ASSERT_NE(flow.GetSelectedElement(), nullptr) << "the flow view selects the unit it shows";
    EXPECT_TRUE(list.GetElement(0)->IsSelected());
    EXPECT_EQ(tree.currentItem(), tree.GetRootItem()->child(0));
    // The list announces a click on its unit; the flow view selects its element.
    flow.GetSelectedElement()->SetSelected(FALSE);
    list.GetElement(0)->SetSelected(FALSE, &list);
    const QPoint at(50, 50);
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    EXPECT_NE(flow.GetSelectedElement(), nullptr);
    EXPECT_TRUE(list.GetElement(0)->IsSelected());
}

TEST_F(UnitBarPagesTest, UnitListMessages)
{
    CUnitTabView list(&doc);
    EXPECT_EQ(list.OnViewMessage(UM_NAMECHANGED, 4, 1), 0);
    EXPECT_EQ(list.OnViewMessage(UM_NAMECHANGED, static_cast<std::uintptr_t>(-1), 1), -1) << "no unit in slot 1";
    AddUnit();
    EXPECT_EQ(list.OnViewMessage(UM_NAMECHANGED, static_cast<std::uintptr_t>(-1), 1), 0);
    EXPECT_EQ(list.OnViewMessage(UM_MEMORYCHANGED, static_cast<std::uintptr_t>(-1), 0), -1);
    list.OnViewMessage(UM_CONTENTSDELETED, 0, 0);
    EXPECT_EQ(list.GetElement(0), nullptr);
}

// Going on line paints the list at once, not when the event loop next gets round to it.
TEST_F(UnitBarPagesTest, UnitListRepaintsAtOnceWhenTheDocumentGoesOnLine)
{
    AddUnit();
    CUnitTabView list(&doc);
    list.resize(200, 400);
    list.show();
    QApplication::processEvents();
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    list.viewport()->installEventFilter(&counter);
    EXPECT_EQ(list.OnViewMessage(UM_ONLINE, 0, 0), 0);
    EXPECT_EQ(counter.paints, 1) << "painted before the message returned";
}

} // namespace
