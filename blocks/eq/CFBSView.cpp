/*
 * Shows the feedback suppressor's filters, read from its manager, on a graph or in a read-only
 * table, and edits only the control word: the DYNAMIC mode check and the AUTO:DYNAMIC split. The
 * two Clear buttons follow the online state that OnMessage receives, and Start also needs a split
 * other than 0. StartAutoRun shows a CFBSRunDlg, sends the start, waits inside the dialog's event
 * loop and sends the stop only if that wait was cancelled. Unit data and value-change messages
 * redraw the filters or the control word.
 */
#include "CFBSView.h"

#include "EditorForm.h"
#include "CCurveSet.h"
#include "CDeviceMan.h"
#include "CDropList.h"
#include "CEQCtrl.h"
#include "CFormLetters.h"
#include "CFormTabOrder.h"
#include "CFBSMan.h"
#include "CFBSRunDlg.h"
#include "CGraphPoint.h"
#include "CInPlaceEditTable.h"
#include "CScaleDlg.h"
#include "IUnitDocument.h"
#include "UserMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The split list: entry i reads i : 12-i under the "AUTO : DYNAMIC" label, and the combo index
// itself is what SetSplit receives and GetSplit returns.
const char* const kSplitTexts[] = {"  0 : 12", "  1 : 11", "  2 : 10", "  3 : 9", "  4 : 8 ",
                                   "  5 : 7",  "  6 : 6",  "  7 : 5",  "  8 : 4", "  9 : 3"};

}  // namespace

// Null while the page has no manager, so every use below checks it first.
CFBSMan* CFBSView::Fbs() const { return GetManagerAs<CFBSMan>(); }

CFBSView::CFBSView(QWidget* parent) : CGraphEditorView(parent)
{
    auto* form = new QWidget(this);
    ApplyEditorColours(this, form);
    auto* layout = new QVBoxLayout(form);
    auto* grid = new QGridLayout;
    m_dynamic = new QCheckBox(tr("Off"), form);
    m_dynamic->setObjectName("2602");
    m_dynamic->setStyleSheet(QStringLiteral("color: white;"));
    m_start = new QPushButton(tr("Start"), form);
    // The object names are the same numbers the controls get in the tab order set further down.
    m_start->setObjectName("1256");
    m_split = new CDropList(form);
    m_split->setObjectName("2603");
    for (const char* text : kSplitTexts)
        m_split->addItem(QString::fromLatin1(text));
    m_clearDynamic = new QPushButton(tr("Clear"), form);
    m_clearDynamic->setObjectName("1257");
    m_clearAuto = new QPushButton(tr("Clear"), form);
    m_clearAuto->setObjectName("1259");
    m_scale = new QPushButton(tr("&Scale..."), form);
    m_scale->setObjectName("1255");
    CFormLetters::Give(m_scale, this);
    const QString labels[] = {tr("DYNAMIC Mode"), tr("AUTO Start"), tr("AUTO : DYNAMIC"), tr("Clear DYNAMIC"),
                              tr("Clear AUTO")};
    QWidget* controls[] = {m_dynamic, m_start, m_split, m_clearDynamic, m_clearAuto};
    // Labels go in row 0 and their controls in row 1 below them; the table switch and Scale follow
    // in columns 5 and 6.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(labels[i], form), 0, i);
        grid->addWidget(controls[i], 1, i);
    }
    grid->addWidget(MakeTableButton(form), 1, 5);
    grid->addWidget(m_scale, 1, 6);
    layout->addLayout(grid);
    m_graph = new CEQCtrl(form);
    m_graph->setObjectName("1235");
    m_graph->setMinimumSize(480, 180);
    layout->addWidget(m_graph, 1);
    // The band table's list, read-only: the unit sets the filters.
    m_table = new CInPlaceEditTable(5, {}, form);
    m_table->setObjectName("1263");
    m_table->setMinimumSize(480, 180);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The graph shows first; SetGraphAndTable hands both to the base class, which switches between
    // them.
    m_table->hide();
    layout->addWidget(m_table, 1);
    CFormTabOrder::Set(form, {{2602, m_dynamic},
                              {1256, m_start},
                              {2603, m_split},
                              {1257, m_clearDynamic},
                              {1259, m_clearAuto},
                              {2418, GetTableButton()},
                              {1255, m_scale},
                              {1235, m_graph},
                              {1263, m_table}});
    setWidget(form);
    // All three stay disabled until SetOnline, called from OnInitialUpdate or an online message,
    // enables them.
    m_start->setEnabled(false);
    m_clearDynamic->setEnabled(false);
    m_clearAuto->setEnabled(false);
    SetGraphAndTable(m_graph, m_table);

    // The click has already toggled the box, so a refused edit re-reads the stored mode through
    // ShowControlWord to put the box and its text back.
    connect(m_dynamic, &QCheckBox::clicked, this, [this](bool checked) {
        if (Fbs() && Fbs()->CanEditControl()) {
            m_dynamic->setText(checked ? tr("On") : tr("Off"));
            Fbs()->SetDynamicMode(checked ? 1 : 0);
        } else {
            ShowControlWord();
        }
    });
    // A refused choice is undone the same way; an accepted one can turn Start on or off, since
    // split 0 disables it.
    connect(m_split, &QComboBox::activated, this, [this](int index) {
        if (Fbs() && Fbs()->CanEditControl()) {
            Fbs()->SetSplit(index);
            UpdateStart();
        } else {
            ShowControlWord();
        }
    });
    // Neither Clear checks CanEditControl; the buttons are only enabled while online.
    connect(m_clearDynamic, &QPushButton::clicked, this, [this] {
        if (Fbs())
            Fbs()->SendCommand(CFBSMan::CMD_CLEAR_DYNAMIC);
    });
    connect(m_clearAuto, &QPushButton::clicked, this, [this] {
        if (Fbs())
            Fbs()->SendCommand(CFBSMan::CMD_CLEAR_AUTO);
    });
    connect(m_start, &QPushButton::clicked, this, [this] { StartAutoRun(); });
    connect(m_scale, &QPushButton::clicked, this, [this] {
        if (CFBSMan* fbs = Fbs())
            CScaleDlg::Open(fbs, this);
    });
}

// Empties the table and drops the online state, which disables Start and both Clear buttons.
void CFBSView::ForgetManager()
{
    m_table->setRowCount(0);
    SetOnline(false);
}

// Online only when the manager, its unit and the unit's document all exist and the document
// reports online.
bool CFBSView::IsOnline() const
{
    CDeviceMan* unit = Fbs() ? Fbs()->GetUnit() : nullptr;
    IUnitDocument* document = unit ? unit->GetDocument() : nullptr;
    return document && document->IsOnline();
}

// SetOnline comes last: UpdateStart inside ShowControlWord reads m_online, which the final call
// brings up to date.
void CFBSView::OnInitialUpdate()
{
    // The form's own headings, the same in both languages.
    m_table->setColumnCount(5);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Filter"), QStringLiteral("Mode"), QStringLiteral("Gain(dB)"),
                                        QStringLiteral("Freq.(Hz)"), QStringLiteral("Q")});
    m_table->setColumnWidth(0, 40);
    for (int c = 1; c < 5; ++c)
        m_table->setColumnWidth(c, 80);
    FillTable();
    ShowControlWord();
    SetOnline(IsOnline());
}

// Sizes the table to the manager's point count, reusing existing cells and creating missing ones;
// a null point leaves its row as it was. Column 0 numbers the filters from 1.
void CFBSView::FillTable()
{
    if (!Fbs())
        return;
    const int count = Fbs()->GetPointCount();
    m_table->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        const CGraphPoint* p = Fbs()->GetPointAt(i);
        if (!p)
            continue;
        const QString texts[5] = {QString::number(i + 1), QString::fromStdString(p->GetTypeText(-1)),
                                  QString::fromStdString(p->GetGainText(-1)),
                                  QString::fromStdString(p->GetFrequencyText(-1)),
                                  QString::fromStdString(p->GetQText(-1))};
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem* cell = m_table->item(i, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                m_table->setItem(i, c, cell);
            }
            cell->setText(texts[c]);
        }
    }
}

void CFBSView::ShowControlWord()
{
    if (!Fbs())
        return;
    const bool on = Fbs()->GetDynamicMode(-1) != 0;
    m_dynamic->setChecked(on);
    m_dynamic->setText(on ? tr("On") : tr("Off"));
    const int split = Fbs()->GetSplit(-1);
    // A split outside the list's entries shows no selection (-1) rather than a wrong one.
    m_split->setCurrentIndex(split >= 0 && split < m_split->count() ? split : -1);
    UpdateStart();
}

void CFBSView::UpdateStart()
{
    // For example split 0, the "0 : 12" entry, keeps Start disabled even while online.
    m_start->setEnabled(m_online && Fbs() && Fbs()->GetSplit(-1) != 0);
}

void CFBSView::SetOnline(bool online)
{
    m_online = online;
    UpdateStart();
    m_clearDynamic->setEnabled(online);
    m_clearAuto->setEnabled(online);
}

QWidget* CFBSView::MainWindow()
{
    // The outermost window: the main window also when the page's bar floats beside it.
    QWidget* window = this;
    // Climbs parent by parent until the top-level widget.
    while (QWidget* parent = window->parentWidget())
        window = parent;
    return window;
}

bool CFBSView::StartAutoRun()
{
    // Only the page's own run can reach Start while its window is up (the main window is
    // disabled): a second run inside the wait of the first would free the window it waits on.
    if (m_running || !Fbs())
        return false;
    m_running = true;
    CDeviceMan* unit = Fbs()->GetUnit();
    IUnitDocument* document = unit ? unit->GetDocument() : nullptr;
    QPointer<CFBSView> self(this);
    QPointer<CFBSRunDlg> run = new CFBSRunDlg(
        [self, document] { return self && self->Fbs() && document ? document->ReadFbsStatus() : 0; }, MainWindow());
    // The user sees the run before the program waits for the unit's answer to its start.
    run->ShowOverMainWindow();
    Fbs()->SendCommand(CFBSMan::CMD_START_AUTO);
    // A dialog already destroyed with its main window counts as finished.
    const bool finished = run ? run->WaitForTheUnit() : true;
    // The wait handles events: the manager, or the page, may have gone meanwhile.
    if (!finished && self && self->Fbs())
        self->Fbs()->SendCommand(CFBSMan::CMD_STOP_AUTO);
    // Deleting the dialog re-enables the main window in its destructor; if the dialog is already
    // gone, data() is null and the delete does nothing.
    delete run.data();
    // The page itself may have been destroyed during the wait, so its member is touched only if it
    // still exists.
    if (self)
        m_running = false;
    return true;
}

void CFBSView::Reload()
{
    // Each point re-reads its values and marks its owners for redraw, then curve set 0's graphs
    // and the plot are invalidated, and the table is filled last.
    CFBSMan* fbs = Fbs();
    if (!fbs)
        return;
    for (int i = 0; i < fbs->GetPointCount(); ++i)
        if (CGraphPoint* p = fbs->GetPointAt(i)) {
            p->Refresh(-1);
            p->InvalidateOwners();
        }
    if (CCurveSet* curve = fbs->GetCurveSet(0))
        curve->InvalidateGraphs();
    if (m_graph->GetPlot())
        m_graph->GetPlot()->Invalidate(TRUE);
    FillTable();
}

std::intptr_t CFBSView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    switch (message) {
    // Online state only switches the Start and Clear buttons; the filters stay shown either way.
    case UM_ONLINE: SetOnline(true); return 0;
    case UM_OFFLINE: SetOnline(false); return 0;
    case UM_FBSDATARECEIVED: Reload(); return 0;
    // The control word is what changes by undo, paste or recall; the filters come from the unit.
    case UM_VALUESCHANGED: ShowControlWord(); return 0;
    default: return CGraphEditorView::OnMessage(message, wParam, lParam);
    }
}
