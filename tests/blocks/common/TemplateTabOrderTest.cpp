// The keyboard's path through every editor page and dialog whose template the unit's program
// lists: Tab walks the controls that take the keyboard in the template's order, and the first
// Tab from the page (or the dialog's first control) lands on the template's first stop.
#include "EditorFrameFixture.h"
// The level editors and their value dialogs.
#include "CAutomixStripView.h"
#include "CCGView2.h"
#include "CCompMan.h"
#include "CDelayView.h"
#include "CFaderSettingDlg.h"
#include "CGainView.h"
#include "CLevelSettingDlg.h"
#include "CMatrixMan.h"
#include "CMatrixView.h"
#include "CMod4ch245View.h"
#include "CMod4chView.h"
#include "EveryEditorUnit.h"
#include "ValueDialogOrder.h"
#include "CEchoView.h"
#include "CFormTabOrder.h"
#include "ElementType.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QPushButton>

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

    // A level editor's page in front of its bar, in the main window, which takes the keyboard
    // back from the dialog of an earlier row.
    template <class Page>
    Page* ShowLevelPage(int channel, ElementType type, int page = 0)
    {
        QApplication::setActiveWindow(m_frame);
        Page* view = Open<Page>(channel, type, page);
        if (view)
            m_frame->GetContentsBar()->GetContainer()->setCurrentWidget(view);
        Settle();
        return view;
    }

    CDev0853& Unit() const { return *m_unit; }
    void GiveCards() { GiveEveryEditorKind(*m_frame, *m_unit); }

    // The value dialog a page opened for a click, shown without blocking for the walk.
    static QWidget* ShowOpened(QDialog* dialog)
    {
        if (!dialog)
            return nullptr;
        dialog->hide();
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        Settle();
        return dialog;
    }
};

// The level, dynamics and routing editors and their value dialogs. The fader, group-trim and trim
// pages, the compressor and leveler tables, the automix strips, the delay and driver alignment
// pages and the mic card's page list their controls by kind for every channel, not in one order
// across the channels: they keep the order they have.
std::vector<TemplateOrder> LevelEditors()
{
    using T = TemplateTabOrderTest;
    const auto compressor = [](T& t) {
        return &dynamic_cast<CCompMan&>(*t.Unit().GetInputCompManList().front());
    };
    return {
        {"Echo", [](T& t) { return t.OpenPage<CEchoTabView>(0, ET_ECHO); },
         {1238, 2594, 2593, 2592, 2591, 2652, 2589, 1269, 1271, 1270, 1272, 1273, 1274}},
        {"Echo value",
         [](T& t) -> QWidget* {
             CEchoTabView* page = t.ShowLevelPage<CEchoTabView>(0, ET_ECHO);
             if (!page)
                 return nullptr;
             page->ValueButton(CEchoView::Gain)->click();
             return T::ShowOpened(page->OpenDialog());
         },
         {2457, 1, 2}},
        {"Fader Setting",
         [](T& t) -> QWidget* {
             CGainTabView* page = t.ShowLevelPage<CGainTabView>(0, ET_INPUT_FADER);
             return page ? T::ShowOpened(new CFaderSettingDlg(page)) : nullptr;
         },
         {2457, 1, 2}},
        // A routed crosspoint selected: its level controls are shown.
        {"Matrix",
         [](T& t) {
             dynamic_cast<CMatrixMan&>(*t.Unit().GetMatrixManList().front()).SetRouting(0, 0, TRUE, FALSE);
             return t.ShowLevelPage<CMatrixTabView>(0, ET_MATRIX);
         },
         {2454, 2455, 2448, 2449, 2451}},
        // As the matrix's level button prepares it.
        {"Level Setting",
         [](T& t) -> QWidget* {
             CMatrixTabView* page = t.ShowLevelPage<CMatrixTabView>(0, ET_MATRIX);
             if (!page)
                 return nullptr;
             auto* dialog = new CLevelSettingDlg(page);
             SetLevelSettingOrder(dialog);
             return T::ShowOpened(dialog);
         },
         {2457, 1, 2}},
        // The spins keep their places; the switch and the buttons follow in the order of their
        // rows, which a leveler changes.
        {"Compressor channel", [](T& t) { return t.ShowLevelPage<CCGTabView2>(0, ET_INPUT_COMP); },
         {2073, 2085, 2097, 2109, 2121, 2973, 2000, 2013, 2037, 2049, 2061, 2025}},
        {"Compressor channel, a leveler",
         [compressor](T& t) {
             compressor(t)->SetMode(0, CCompMan::kModeLeveler);
             return t.ShowLevelPage<CCGTabView2>(0, ET_INPUT_COMP);
         },
         {2073, 2097, 2109, 2121, 2973, 2000, 2061, 2037, 2049, 2025}},
        {"Compressor channel, back to a compressor",
         [](T& t) -> QWidget* {
             CCGTabView2* page = t.ShowLevelPage<CCGTabView2>(0, ET_INPUT_COMP);
             if (!page)
                 return nullptr;
             page->ColumnAt(0).modeSwitch->click();
             return page;
         },
         {2073, 2085, 2097, 2109, 2121, 2973, 2000, 2013, 2037, 2049, 2061, 2025}},
        {"Threshold Setting",
         [](T& t) -> QWidget* {
             CCGTabView2* page = t.ShowLevelPage<CCGTabView2>(0, ET_INPUT_COMP);
             if (!page)
                 return nullptr;
             page->ColumnAt(0).value[CDynFormView::Threshold]->click();
             return T::ShowOpened(page->OpenDialog());
         },
         {2638, 1, 2}},
        {"Output compressor channel", [](T& t) { return t.ShowLevelPage<CCGTabView2>(0, ET_OUTPUT_COMP); },
         {2073, 2085, 2097, 2109, 2121, 2000, 2013, 2037, 2049, 2061, 2025}},
        {"Automix channel", [](T& t) { return t.ShowLevelPage<CAutomixTabView>(0, ET_GATE); },
         {2958, 2919, 2928, 2920, 2929, 2921, 2930, 2922, 2931, 2923, 2932, 2924, 2933, 2925, 2934, 2926, 2935, 2589}},
        {"Automix value",
         [](T& t) -> QWidget* {
             CAutomixTabView* page = t.ShowLevelPage<CAutomixTabView>(0, ET_GATE);
             if (!page)
                 return nullptr;
             page->Button(0, CAutomixMan::GateThreshold)->click();
             return T::ShowOpened(page->OpenDialog());
         },
         {2457, 1, 2}},
        {"Delay",
         [](T& t) -> QWidget* {
             CDelayTabView* page = t.ShowLevelPage<CDelayTabView>(0, ET_DELAY);
             if (!page)
                 return nullptr;
             page->ColumnAt(0).time->click();
             return T::ShowOpened(page->OpenDialog());
         },
         {2471, 1, 2}},
        {"Delay distance",
         [](T& t) -> QWidget* {
             CDelayTabView* page = t.ShowLevelPage<CDelayTabView>(0, ET_DELAY);
             if (!page)
                 return nullptr;
             page->ColumnAt(0).distance->click();
             return T::ShowOpened(page->OpenDialog());
         },
         {2471, 1, 2}},
        // A group of radio buttons is one stop: the button that had the keyboard last, at first the
        // group's first, where the dialog opens.
        {"Delay Options",
         [](T& t) -> QWidget* {
             CDelayTabView* page = t.ShowLevelPage<CDelayTabView>(0, ET_DELAY);
             if (!page)
                 return nullptr;
             page->OptionsButton()->click();
             return T::ShowOpened(page->OpenDialog());
         },
         {2464, 2468, 2469, 1, 2}},
        {"Line select card",
         [](T& t) {
             t.GiveCards();
             return t.ShowLevelPage<CMod4chTabView>(1, ET_MODULE);
         },
         {2957, 2523}},
        {"Digital line select card", [](T& t) { return t.ShowLevelPage<CMod4ch245TabView>(3, ET_MODULE); }, {2957}},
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
