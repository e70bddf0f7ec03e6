// The keyboard's path through every editor page and dialog whose template the unit's program
// lists: Tab walks the controls that take the keyboard in the template's order, and the first
// Tab from the page (or the dialog's first control) lands on the template's first stop.
#include "EditorFrameFixture.h"
#include "CEchoView.h"
#include "CFormTabOrder.h"
#include "ElementType.h"
// The graph editors and their dialogs.
#include "CCalibrationDlg.h"
#include "CEQTabView.h"
#include "CFBSRunDlg.h"
#include "CFBSTabView.h"
#include "CFrequencySettingDlg.h"
#include "CGainSettingDlg.h"
#include "CGraphPoint.h"
#include "EQFilterType.h"
#include "CResponseMan.h"
#include "CResponseTabView.h"
#include "CScaleDlg.h"
#include "CTotalRespTabView.h"
#include "CXoverGainPoint.h"
#include "CXoverGraphPlot.h"
#include "CXoverMan.h"
#include "CXoverTabView.h"
#include "CXoverTableList.h"
#include "EveryEditorUnit.h"

#include <QAbstractButton>
#include <QCheckBox>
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

    // A graph editor's page in the main window, which takes the keyboard back from the dialog of
    // an earlier row.
    template <class Page>
    Page* OpenGraphPage(int channel, ElementType type)
    {
        QApplication::setActiveWindow(m_frame);
        Settle();
        return Open<Page>(channel, type);
    }

    // The crossover of outputs 5 and 6 (a unit with every editor kind), its editor open, and the
    // "Response View" bar shown with its pages.
    CXoverTabView* OpenCrossover()
    {
        if (!m_frame->GetResponseBar()->IsVisible())
            Command(ID_VIEW_RESPONSE);
        GiveEveryEditorKind(*m_frame, *m_unit);
        return OpenGraphPage<CXoverTabView>(4, ET_XOVER_FIRST + 4);
    }

    // A page of the "Response View" bar brought to the front of its bar.
    template <class Page>
    Page* ShowResponsePage()
    {
        auto* page = FindPage<Page>();
        if (page)
            m_frame->GetResponseBar()->GetContainer()->setCurrentWidget(page);
        Settle();
        return page;
    }

    // A dialog of a page, shown without blocking for the walk.
    template <class Dialog>
    static QWidget* ShowDialog(Dialog* dialog)
    {
        if (!dialog)
            return nullptr;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        Settle();
        return dialog;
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
    using T = TemplateTabOrderTest;
    // The band controls, the switches, the graph, then the spins; the hidden block-on button and
    // the band table (hidden in graph mode) are passed over.
    const std::vector<int> eq = {1234, 1237, 1238, 1239, 1241, 2418, 1260, 1255, 1235, 1243, 1269};
    // The first band made a peaking band: every band control is enabled.
    const auto eqPage = [](T& t) -> CEQTabView* {
        CEQTabView* page = t.OpenGraphPage<CEQTabView>(0, ET_OUTPUT_FILTER);
        if (page)
            page->OnCommand(ID_EQ_TYPE_FIRST + EQ_PEQ);
        return page;
    };
    return {
        {"EQ", eqPage, eq},
        {"Frequency Setting",
         [eqPage](T& t) { return T::ShowDialog(new CFrequencySettingDlg(eqPage(t))); }, {2446, 1, 2}},
        {"Gain Setting", [eqPage](T& t) { return T::ShowDialog(new CGainSettingDlg(eqPage(t))); }, {2447, 1, 2}},
        {"Scale",
         [eqPage](T& t) -> QWidget* {
             CEQTabView* page = eqPage(t);
             return page ? T::ShowDialog(new CScaleDlg(page->GetEQMan(), page)) : nullptr;
         },
         {2432, 2433, 2434, 2435, 2436, 2437, 2438, 2439, 2440, 2441, 1, 2}},
        // Offline: Start and the two Clear buttons are disabled and passed over.
        {"FBS", [](T& t) { return t.OpenGraphPage<CFBSTabView>(0, ET_FBS); }, {2602, 2603, 2418, 1255, 1235}},
        {"FBS run",
         [](T& t) { return T::ShowDialog(new CFBSRunDlg([] { return 1; }, t.OpenGraphPage<CFBSTabView>(0, ET_FBS))); },
         {1}},
        // A band edge selected: the type, frequency and Q controls.
        {"Crossover", [](T& t) { return t.OpenCrossover(); }, {1235, 1234, 1237, 1243, 1239, 2418, 1260, 1255}},
        // The table with the gain row current: the gain and polarity controls.
        {"Crossover table, gain",
         [](T& t) -> QWidget* {
             CXoverTabView* page = t.OpenCrossover();
             if (!page)
                 return nullptr;
             page->GetTableButton()->setChecked(true);
             page->GetTable()->setCurrentCell(2, 0);
             return dynamic_cast<CXoverGainPoint*>(page->GetCurrentPoint()) ? page : nullptr;
         },
         {1263, 1238, 1269, 1261, 2418, 1260, 1255}},
        {"Response",
         [](T& t) -> QWidget* { return t.OpenCrossover() ? t.ShowResponsePage<CResponseTabView>() : nullptr; },
         // Rows 1 and 2 of the two-way group and the combined row: Show, On, then the colours.
         {1257, 1256, 2189, 2175, 2176, 2179, 2180, 2181, 2610, 2611, 2614}},
        {"Calibration",
         [](T& t) -> QWidget* {
             auto* page = t.OpenCrossover() ? t.ShowResponsePage<CResponseTabView>() : nullptr;
             return page ? T::ShowDialog(new CCalibrationDlg(page->GetManagerAs<CResponseMan>(), page)) : nullptr;
         },
         {2442, 2443, 2444, 2445, 1, 2}},
        {"Response Scale",
         [](T& t) -> QWidget* {
             auto* page = t.OpenCrossover() ? t.ShowResponsePage<CResponseTabView>() : nullptr;
             return page ? T::ShowDialog(new CResponseScaleDlg(page->GetManagerAs<CEQMan>(), page)) : nullptr;
         },
         {2432, 2433, 2434, 2435, 2436, 2437, 2438, 2439, 2440, 2441, 2442, 2445, 2443, 2446, 2444, 2447, 1, 2}},
        {"Output Response",
         [](T& t) -> QWidget* { return t.OpenCrossover() ? t.ShowResponsePage<CTotalRespTabView>() : nullptr; },
         {1257, 1256, 2600, 2601, 2602, 2603, 2604, 2605, 2606, 2607, 2610, 2611, 2612, 2613, 2614, 2615, 2616, 2617}},
    };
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
