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
        {"Level Setting",
         [](T& t) -> QWidget* {
             CMatrixTabView* page = t.ShowLevelPage<CMatrixTabView>(0, ET_MATRIX);
             if (!page)
                 return nullptr;
             auto* dialog = new CLevelSettingDlg(page);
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

} // namespace

#include "CAboutDlg.h"
#include "CAdminLogonDlg.h"
#include "CAdminPasswordDlg.h"
#include "CCommErrorDlg.h"
#include "CCommSettingsDlg.h"
#include "CCommStandbyDlg.h"
#include "CCommStatusDlg.h"
#include "CContactInDlg.h"
#include "CContactOutDlg.h"
#include "CCrossfadeDlg.h"
#include "CMemoryNamesDlg.h"
#include "CMemorySelectView.h"
#include "CMemoryTabViewBar.h"
#include "CMuteAllView.h"
#include "CMuteAllViewBar.h"
#include "CNamesDlg.h"
#include "CPageSettingsDlg.h"
#include "CPrintSheet.h"
#include "CProfile.h"
#include "CProtectDlg.h"
#include "CPrtPage.h"
#include "CScanPortDlg.h"
#include "CSecuritySettingsDlg.h"
#include "CStoreRestrictionDlg.h"
#include "CUnitTmplBrowseDlg.h"
#include "CVersionDlg.h"
#include "CWizardPage.h"
#include "CXoverTmplBrowseDlg.h"

#include <QDockWidget>
#include <QRadioButton>

#include <numeric>

namespace {

// A stop that the list of the dialog's template leaves out: the buttons where it lists only the
// fields, a field of this program's own.
constexpr int kUnlisted = -1;

// Every output a single crossover.
constexpr int kSingles[8] = {1, 1, 1, 1, 1, 1, 1, 1};

CMiraApp& App() { return *CMiraApp::Instance(); }

// A dialog shown (not run) over the main window and made the active window, as the walk
// starts from the dialog itself; the main window takes it away when the test ends.
QWidget* Shown(QDialog* dialog)
{
    dialog->show();
    QApplication::setActiveWindow(dialog);
    return dialog;
}

// A form inside the main window: its bar shown, the main window active again.
QWidget* InMainWindow(QWidget* form, QDockWidget* bar)
{
    bar->show();
    QApplication::setActiveWindow(App().MainFrame());
    return form;
}

// The configuration sheet on the page it starts on, shown; the walk starts from the page.
QWidget* SheetPage(int start, const int combination[8])
{
    auto* sheet = new CConfigSheet(App().MainFrame());
    if (combination)
        sheet->SetCombination(combination, true);
    sheet->SetStartPage(start);
    Shown(sheet);
    return sheet->ActivePage();
}

std::vector<int> Ids(int first, int count)
{
    std::vector<int> ids(static_cast<std::size_t>(count));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const std::vector<int>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The program's dialogs, property pages and bars.
std::vector<TemplateOrder> DialogsAndBars()
{
    QWidget* frame = App().MainFrame();
    return {
        // The fields in their order, AUTO before MANUAL (one stop), then the further ports
        // field of this program's own and the buttons; MANUAL keeps port and speed usable.
        {"Comm Settings",
         [frame](TemplateTabOrderTest&) {
             CommSettingsValues values;
             values.connectMode = 1;
             return Shown(new CCommSettingsDlg(values, App().Profile(), frame));
         },
         {2982, 2978, 2979, 2980, 2977, kUnlisted, kUnlisted, kUnlisted}},
        {"TCP/IP Settings",
         [frame](TemplateTabOrderTest&) {
             auto* dialog = new CTcpIpSettingsDlg(App().Profile(), frame);
             dialog->TcpButton()->setChecked(true);
             return Shown(dialog);
         },
         {2477, 2479, 2480, 2481, 2482, 2475, 1, 2}},
        // Update shown, as once every item has a direction; the direction radios are hidden.
        {"Communication Status",
         [frame](TemplateTabOrderTest&) {
             auto* dialog = new CCommStatusDlg({}, QStringLiteral("Unit1"), &App().Profile(), frame);
             dialog->ShowOk();
             return Shown(dialog);
         },
         {1, 2, 2191, 2210}},
        {"Scanning CommPort", [frame](TemplateTabOrderTest&) { return Shown(new CScanPortDlg(frame)); }, {1}},
        {"Communication standby", [frame](TemplateTabOrderTest&) { return Shown(new CCommStandbyDlg(frame)); }, {2}},
        {"Communication Error", [frame](TemplateTabOrderTest&) { return Shown(new CCommErrorDlg(frame)); }, {1, 2}},
        {"Administrator Logon",
         [frame](TemplateTabOrderTest&) { return Shown(new CAdminLogonDlg({}, frame)); },
         {1100, 1, 2}},
        {"Password for Administrator",
         [frame](TemplateTabOrderTest&) { return Shown(new CAdminPasswordDlg(frame)); },
         {1100, 1101, 1, 2}},
        // With a password and memories of differing levels, both buttons show.
        {"Security Settings",
         [frame](TemplateTabOrderTest&) {
             CSecuritySettingsDlg::Values values;
             values.password.bytes[0] = 1;
             values.storeLevels[3] = 1;
             return Shown(new CSecuritySettingsDlg(values, false, 1, frame));
         },
         {2210, 2473, 1191, 1192, 1195, 1193, 1194, 2474, 1, 2}},
        {"Restriction of store",
         [frame](TemplateTabOrderTest&) { return Shown(new CStoreRestrictionDlg({}, false, frame)); },
         Joined({Ids(1190, 16), {1, 2}})},
        // The current memory edited: Change (as Trash) and Store are offered.
        {"Memory View",
         [](TemplateTabOrderTest&) {
             CMainFrame* main = App().MainFrame();
             main->MemoryTabBar()->SetEdited(true);
             return InMainWindow(main->MemoryTabBar()->View(), main->MemoryBar());
         },
         {2420, 2631, 2416}},
        // "Selected": the memories' boxes are usable.
        {"Select Printing Area",
         [frame](TemplateTabOrderTest&) {
             auto* sheet = new CPrintSheet(frame);
             sheet->Page()->SelectedButton()->setChecked(true);
             Shown(sheet);
             return static_cast<QWidget*>(sheet->Page());
         },
         Joined({{1042}, Ids(2400, 16), {2417}})},
        {"Page Settings",
         [frame](TemplateTabOrderTest&) { return Shown(new CPageSettingsDlg(App(), frame)); },
         {2425, 2426, 2427, 1, 2}},
        {"About", [frame](TemplateTabOrderTest&) { return Shown(new CAboutDlg(frame)); }, {1}},
        {"Mute All",
         [](TemplateTabOrderTest&) {
             CMainFrame* main = App().MainFrame();
             return InMainWindow(static_cast<CMuteAllViewBar*>(main->MuteAllBar())->View(), main->MuteAllBar());
         },
         {2210}},
        // Create New: the template's button waits for Create from Template.
        {"Unit Configuration", [](TemplateTabOrderTest&) { return SheetPage(0, nullptr); },
         Joined({{1000, 1002}, Ids(2962, 9)})},
        {"X-over Combination", [](TemplateTabOrderTest&) { return SheetPage(1, nullptr); },
         {1140, 1145, 1150, 1155, 1160, 1165, 1170, 1175}},
        // Every output a single crossover: its boxes are usable, its template's button is not.
        {"X-over Slope", [](TemplateTabOrderTest&) { return SheetPage(2, kSingles); },
         Joined({Ids(1030, 8), Ids(1020, 8), Ids(1010, 8), Ids(1042, 8), Ids(3001, 8)})},
        // Nothing selected yet: OK and Delete wait for a file; one of the view buttons is a stop.
        {"Create from Template (crossover)",
         [frame](TemplateTabOrderTest&) { return Shown(new CXoverTmplBrowseDlg(&App(), frame)); },
         {2493, 1263, 2210, 2, 1100, 33013}},
        {"Create from Template (unit)",
         [frame](TemplateTabOrderTest&) { return Shown(new CUnitTmplBrowseDlg(&App(), frame)); },
         {2493, 1263, 2, 1100, 33013}},
        {"Crossfade time settings",
         [frame](TemplateTabOrderTest&) { return Shown(new CCrossfadeDlg(frame)); },
         Joined({Ids(1100, 17), Ids(6012, 17), {1, 2}})},
        // Three pages of pins; pin 1 recalls a memory, so its row shows the memory's button.
        {"Contact Input settings",
         [frame](TemplateTabOrderTest&) {
             auto* dialog = new CContactInDlg(frame);
             dialog->pageCount = 3;
             dialog->words[0] = 1u << 24;
             return Shown(dialog);
         },
         Joined({{2330, 2360}, Ids(2331, 7), {2989, 1, 2}})},
        {"Contact Output settings",
         [frame](TemplateTabOrderTest&) {
             auto* dialog = new CContactOutDlg(frame);
             dialog->pageCount = 3;
             dialog->words[0] = 2u << 24;
             return Shown(dialog);
         },
         Joined({{2330, 2360}, Ids(2331, 7), {2989, 1, 2}})},
        {"Names", [frame](TemplateTabOrderTest&) { return Shown(new CNamesDlg(frame)); },
         Joined({{2196}, Ids(2640, 12), Ids(2350, 8), {1, 2}})},
        {"Name Memories", [frame](TemplateTabOrderTest&) { return Shown(new CMemoryNamesDlg(frame)); },
         Joined({Ids(1100, 16), {1, 2}})},
        {"Q-530 Version", [frame](TemplateTabOrderTest&) { return Shown(new CVersionDlg(frame)); }, {1}},
        // The key groups, then UNLOCK before LOCK (one stop), "All keys" and the buttons.
        {"Protect", [frame](TemplateTabOrderTest&) { return Shown(new CProtectDlg(frame)); },
         Joined({Ids(10000, 9), {2580, 2219, 1, 2}})},
    };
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
