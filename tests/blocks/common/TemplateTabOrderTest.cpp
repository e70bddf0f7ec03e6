// The keyboard's path through every editor page and dialog whose template the unit's program
// lists: Tab walks the controls that take the keyboard in the template's order, and the first
// Tab from the page (or the dialog's first control) lands on the template's first stop.
#include "EditorFrameFixture.h"
#include "CEchoView.h"
#include "CFormTabOrder.h"
#include "ElementType.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class TemplateTabOrderTest;

// A page or dialog, how it is opened, and the template ids of its stops in the template's order.
struct TemplateOrder
{
    std::string name;
    // Opens the page or dialog and returns the widget the walk starts from (the page, which
    // takes the keyboard as a click on its tab gives it; a dialog itself): the first Tab from
    // there lands on the first stop.
    std::function<QWidget*(TemplateTabOrderTest&)> open;
    std::vector<int> stops;
};

class TemplateTabOrderTest : public EditorFrameTest
{
public:
    template <class Page>
    QWidget* OpenPage(int channel, ElementType type, int page = 0)
    {
        return Open<Page>(channel, type, page);
    }

    // The template ids of the controls the keyboard reaches, Tab after Tab from the start, until
    // it leaves the form or comes back to where it began; what each control is, in path.
    static std::vector<int> Walk(QWidget* start, std::size_t most, std::string* path)
    {
        start->setFocus(Qt::OtherFocusReason);
        Settle();
        std::vector<int> ids;
        QWidget* first = nullptr;
        for (std::size_t i = 0; i < most + 1; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Settle();
            QWidget* now = QApplication::focusWidget();
            if (!now || now == first || !(start == now || start->isAncestorOf(now)))
                break;
            if (!first)
                first = now;
            ids.push_back(CFormTabOrder::IdOf(now));
            *path += std::string(" ") + now->metaObject()->className();
            if (auto* button = qobject_cast<QAbstractButton*>(now))
                *path += " \"" + button->text().toStdString() + "\"";
        }
        return ids;
    }
};

// The level, dynamics and routing editors and their value dialogs.
std::vector<TemplateOrder> LevelEditors()
{
    return {
        {"Echo", [](TemplateTabOrderTest& t) { return t.OpenPage<CEchoTabView>(0, ET_ECHO); },
         {1238, 2594, 2593, 2592, 2591, 2652, 2589, 1269, 1271, 1270, 1272, 1273, 1274}},
    };
}

// The equaliser, crossover, feedback-suppressor and response editors, their scale and value
// dialogs.
std::vector<TemplateOrder> GraphEditors()
{
    return {};
}

// The program's dialogs, property pages and bars.
std::vector<TemplateOrder> DialogsAndBars()
{
    return {};
}

std::vector<TemplateOrder> Templates()
{
    std::vector<TemplateOrder> all;
    for (auto section : {LevelEditors, GraphEditors, DialogsAndBars})
        for (TemplateOrder& form : section())
            all.push_back(std::move(form));
    return all;
}

} // namespace

TEST_F(TemplateTabOrderTest, TabWalksEveryTemplateInItsOrder)
{
    ShowActive(QSize(1366, 704));
    for (const TemplateOrder& form : Templates()) {
        SCOPED_TRACE(form.name);
        QWidget* start = form.open(*this);
        ASSERT_NE(start, nullptr);
        std::string path;
        EXPECT_EQ(Walk(start, form.stops.size(), &path), form.stops) << "the keyboard's path:" << path;
    }
}
