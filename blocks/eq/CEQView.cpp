/*
 * Builds the equaliser editor: a row of buttons for the current band, a point bar, the response
 * graph, and a band table that takes the graph's place in table mode. The current band is the
 * graph's selection, or the band at m_currentRow in table mode. Notifications, clicks and menu
 * commands end by rewriting the table and the band buttons from the manager, since both hold only
 * texts. Edits go through the band, which then invalidates its owners so that graphs redraw.
 * m_refreshing keeps the view's own moves of the table's current cell from being read back as the
 * user's choice.
 */
#include "CEQView.h"

#include "EditorForm.h"
#include "CCurveSet.h"
#include "CEQBandTable.h"
#include "CEQCtrl.h"
#include "CEQMan.h"
#include "CFormLetters.h"
#include "CFormTabOrder.h"
#include "KeepPlace.h"
#include "CEQPointBar.h"
#include "CGraphPoint.h"
#include "CNotifySpinButton.h"
#include "CScaleDlg.h"
#include "EQFilterType.h"
#include "ElementType.h"
#include "QTables.h"
#include "UndoGates.h"
#include "UserMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <QVBoxLayout>

namespace {

QString Text(const std::string& text)
{
    // fromStdString reads the manager's texts as UTF-8.
    return QString::fromStdString(text);
}


}  // namespace

CEQView::CEQView(QWidget* parent) : CGraphEditorView(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName("EQForm");
    ApplyEditorColours(this, form);
    BuildControls(form);
    setWidget(form);
    // Graph and table are handed to the base view before any manager is wired to the bar and the
    // table.
    SetGraphAndTable(m_graph, m_table);
    // With no manager at construction, the point bar and the table stay without one.
    if (CEQMan* manager = GraphManager()) {
        m_pointBar->SetCurveSet(manager->GetCurveSet(-1));
        m_table->SetManager(manager);
    }
}

CEQView::~CEQView() = default;

void CEQView::BuildControls(QWidget* form)
{
    // Close margins: the page stands beside the response views and below the diagram.
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    const auto label = [form](const QString& text) {
        auto* l = new QLabel(text, form);
        return l;
    };
    // The form reads the same in both languages but for its "&Options" and "&Response Viewer".
    m_type = new QPushButton(QStringLiteral("PEQ"), form);
    m_type->setObjectName("1234");
    m_frequency = new QPushButton(QStringLiteral("1000"), form);
    m_frequency->setObjectName("1237");
    m_gain = new QPushButton(QStringLiteral("0.0"), form);
    m_gain->setObjectName("1238");
    m_q = new QPushButton(QStringLiteral("4.318"), form);
    m_q->setObjectName("1239");
    m_onOff = new QCheckBox(QStringLiteral("Off"), form);
    m_onOff->setObjectName("1241");
    m_blockOn = new QCheckBox(QStringLiteral("Off"), form);
    m_blockOn->setObjectName("1242");
    // The block switch is hidden, but it stays wired and in the tab order.
    m_blockOn->hide();
    m_options = new QPushButton(tr("&Options"), form);
    m_options->setObjectName("1255");
    CFormLetters::Give(m_options, this);

    row->addWidget(m_type);
    row->addWidget(label(QStringLiteral("Freq. (Hz)")));
    row->addWidget(m_frequency);
    // The spins step value 0 (the frequency) and value 1 (the gain) of the current band; a release
    // calls SpinReleased.
    m_frequencySpin = MakeStepSpin(form, "1243", [this](bool up) { SpinFrom(m_frequency, m_frequencySpin, 0, up); },
                                   [this] { SpinReleased(); });
    row->addWidget(m_frequencySpin);
    row->addWidget(label(QStringLiteral("Gain (dB)")));
    row->addWidget(m_gain);
    m_gainSpin = MakeStepSpin(form, "1269", [this](bool up) { SpinFrom(m_gain, m_gainSpin, 1, up); }, [this] { SpinReleased(); });
    row->addWidget(m_gainSpin);
    row->addWidget(label(QStringLiteral("Q")));
    row->addWidget(m_q);
    row->addWidget(m_onOff);
    row->addStretch();
    row->addWidget(m_options);
    row->addWidget(MakeTableButton(form));
    row->addWidget(MakeResponseButton(form));
    m_onOff->setStyleSheet(QStringLiteral("color: white;"));
    layout->addLayout(row);
    // The band's type and on/off state change their texts; the buttons keep their widths, so
    // that the row stands still whichever band is selected.
    QStringList types{QStringLiteral("-----")};
    // Every type name from EQ_THROUGH to EQ_GAIN, plus the placeholder shown for no band, sets the
    // type button's kept width.
    for (int type = EQ_THROUGH; type <= EQ_GAIN; ++type)
        types << QString::fromLatin1(EQFilterTypeName(type));
    KeepWidthForTexts(m_type, types);
    KeepWidthForTexts(m_onOff, {QStringLiteral("On"), QStringLiteral("Off"), QStringLiteral("HPF On"),
                                QStringLiteral("HPF Off"), QStringLiteral("PEQ On"), QStringLiteral("PEQ Off"),
                                QStringLiteral("-----")});

    m_pointBar = new CEQPointBar(form);
    m_pointBar->setObjectName("1253");
    m_pointBar->setFixedHeight(20);
    // Hidden with the graph while the table is shown, the bar keeps its room: the table takes
    // the graph's place, not the bar's.
    KeepPlaceWhenHidden(m_pointBar);
    layout->addWidget(m_pointBar);
    m_graph = new CEQCtrl(form);
    m_graph->setObjectName("1235");
    // Graph and table share a minimum size and a stretch factor, so whichever is shown takes the
    // same room; the table starts hidden.
    m_graph->setMinimumSize(480, 180);
    layout->addWidget(m_graph, 1);
    m_table = new CEQBandTable(form);
    m_table->setObjectName("1263");
    m_table->setMinimumSize(480, 180);
    m_table->hide();
    layout->addWidget(m_table, 1);
    CFormTabOrder::Set(form, {{1234, m_type},
                              {1237, m_frequency},
                              {1238, m_gain},
                              {1239, m_q},
                              {1241, m_onOff},
                              {1242, m_blockOn},
                              {2418, GetTableButton()},
                              {1260, GetResponseButton()},
                              {1255, m_options},
                              {1253, m_pointBar},
                              {1235, m_graph},
                              {1243, m_frequencySpin},
                              {1269, m_gainSpin},
                              {1263, m_table}});

    connect(m_graph, &CEQCtrl::notify, this, &CEQView::OnGraphNotify);
    connect(m_graph, &CEQCtrl::typeMenuRequested, this, [this](CGraphPoint* point, const QPoint& at) {
        // A type menu asked for from the graph first selects its band, when the band has a curve
        // and the graph has a plot, so that the menu is that band's.
        if (point && point->GetCurve() && m_graph->GetPlot())
            m_graph->GetPlot()->SelectIfShown(point);
        ShowMenu(0, at);
    });
    connect(m_pointBar, &CEQPointBar::pointClicked, this, &CEQView::OnPointBarClicked);
    connect(m_pointBar, &CEQPointBar::typeMenuRequested, this, [this](CGraphPoint*, const QPoint& at) { ShowMenu(0, at); });
    const auto below = [](QWidget* w) { return MenuPointBelow(w, w->rect()); };
    // Menu numbers used throughout are 0 for type, 1 for Q, 2 for on/off and 3 for options.
    connect(m_type, &QPushButton::clicked, this, [this, below] { ShowMenu(0, below(m_type)); });
    connect(m_q, &QPushButton::clicked, this, [this, below] { ShowMenu(1, below(m_q)); });
    connect(m_options, &QPushButton::clicked, this, [this, below] { ShowMenu(3, below(m_options)); });
    connect(m_frequency, &QPushButton::clicked, this, &CEQView::OnFrequencyButton);
    connect(m_gain, &QPushButton::clicked, this, &CEQView::OnGainButton);
    connect(m_onOff, &QCheckBox::clicked, this, &CEQView::OnOnOffButton);
    connect(m_blockOn, &QCheckBox::clicked, this, [this] {
        CGraphPoint* point = GetCurrentPoint();
        // The block is toggled only through an editable current band. The buttons are refreshed
        // either way, so a refused click shows the manager's state again.
        if (CEQMan* manager = GraphManager(); point && point->CanEdit() && manager) {
            manager->SetBlockOn(manager->IsBlockOn() ? FALSE : TRUE);
            RefreshTable();
        }
        UpdateBandControls(GetCurrentPoint());
    });
    connect(m_table, &QTableWidget::cellClicked, this, &CEQView::OnTableCellClicked);
    // Only the new row is passed on; the column and the previous cell are ignored.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { OnTableCurrentChanged(row); });
    // The table asks the view for a cell's starting text and hands the typed text back; all
    // reading and writing of bands stays in the view.
    m_table->beginEdit = [this](int row, int column, QString* text) { return BeginCellEdit(row, column, text); };
    m_table->endEdit = [this](int row, int column, const QString& text) { EndCellEdit(row, column, text); };
}

void CEQView::ForgetManager()
{
    // Detaches the bar and the table and empties the table's rows, so that no row points at a band
    // of the manager left behind.
    m_pointBar->SetCurveSet(nullptr);
    m_table->SetManager(nullptr);
    m_table->setRowCount(0);
    UpdateBandControls(nullptr);
}

std::intptr_t CEQView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // A change of a stereo link or group changes no band shown here; what changes bands comes as
    // changed values or groups.
    if (message == UM_LINKCHANGED)
        return 0;
    return CGraphEditorView::OnMessage(message, wParam, lParam);
}

void CEQView::OnInitialUpdate()
{
    m_table->setHorizontalHeaderLabels({tr("Type"), tr("Freq. (Hz)"), tr("Gain (dB)"), tr("Q"), tr("On/Off")});
    // The type column is 140 pixels wide and each other column is 80.
    m_table->setColumnWidth(0, 140);
    for (int c = 1; c < CEQBandTable::COL_COUNT; ++c)
        m_table->setColumnWidth(c, 80);
    RefreshTable();
    if (CGraphPoint* point = GetCurrentPoint()) {
        UpdateBandControls(point);
        SelectRow(point);
    } else {
        UpdateBandControls(nullptr);
    }
    FollowResponseBar();
}

CGraphPoint* CEQView::GetCurrentPoint()
{
    CEQMan* manager = GraphManager();
    if (!manager)
        return nullptr;
    // In table mode the current band is the one at m_currentRow; otherwise it is the graph's
    // selected band, or null when there is no plot.
    if (IsTableMode())
        return manager->GetPointAt(m_currentRow);
    return m_graph->GetPlot() ? m_graph->GetPlot()->GetSelectedPoint() : nullptr;
}

void CEQView::UpdateBandControls(CGraphPoint* p)
{
    const QString none = QStringLiteral("-----");
    m_type->setText(p ? Text(p->GetTypeName(-1)) : none);
    m_type->setEnabled(p != nullptr);
    UpdateFrequencyButton(p);
    UpdateGainButton(p);
    const bool hasQ = p && p->HasQ(-1);
    // In octave-band display, a band using the wide Q table shows its Q as a bandwidth text looked
    // up by Q index. A notch band at index 0 is shown at kNotchFirstQIndex instead.
    if (hasQ && CEQMan::GetQDisplayMode() == 1 && p->UsesWideQTable())
    {
        int index = p->GetQIndex(0, -1);
        if (p->GetType(-1) == EQ_NOTCH && index == 0)
            index = kNotchFirstQIndex;
        m_q->setText(QString::fromLatin1(CGraphPoint::GetBandwidthText(index)));
    }
    else
        m_q->setText(hasQ ? Text(p->GetQText(-1)) : none);
    m_q->setEnabled(hasQ);
    // A band of type 0, like no band at all, shows no on/off state.
    const bool typed = p && p->GetType(-1) != 0;
    m_onOff->setChecked(typed && p->IsOn(-1));
    m_onOff->setText(typed ? Text(p->GetOnText(-1)) : none);
    m_onOff->setEnabled(typed);
    CEQMan* manager = GraphManager();
    // The block switch follows the manager whichever band is current, and is usable only when
    // there is a band.
    m_blockOn->setChecked(manager && manager->IsBlockOn());
    m_blockOn->setEnabled(p != nullptr);
}

void CEQView::UpdateFrequencyButton(CGraphPoint* p)
{
    const bool hasFrequency = p && p->HasFrequency(-1);
    m_frequency->setText(hasFrequency ? Text(p->GetFrequencyText(-1)) : QStringLiteral("-----"));
    m_frequency->setEnabled(hasFrequency);
}

void CEQView::UpdateGainButton(CGraphPoint* p)
{
    const bool hasGain = p && p->HasGain(-1);
    m_gain->setText(hasGain ? Text(p->GetGainText(-1)) : QStringLiteral("-----"));
    m_gain->setEnabled(hasGain);
}

void CEQView::RefreshTable()
{
    CEQMan* manager = GraphManager();
    if (!manager)
        return;
    // Resizing the rows can move the current cell, so m_refreshing makes OnTableCurrentChanged
    // ignore that signal and leave the current band alone.
    m_refreshing = true;
    const int count = manager->GetPointCount();
    m_table->setRowCount(count);
    for (int i = 0; i < count; ++i) {
        const CGraphPoint* p = manager->GetPointAt(i);
        // A missing band leaves its row's cells as they were.
        if (!p)
            continue;
        const std::string texts[CEQBandTable::COL_COUNT] = {p->GetTypeText(-1), p->GetFrequencyText(-1),
                                                            p->GetGainText(-1), p->GetQText(-1), p->GetOnText(-1)};
        for (int c = 0; c < CEQBandTable::COL_COUNT; ++c) {
            QTableWidgetItem* cell = m_table->item(i, c);
            // Cells are created the first time a row is filled and reused afterwards.
            if (!cell) {
                cell = new QTableWidgetItem;
                m_table->setItem(i, c, cell);
            }
            cell->setText(Text(texts[c]));
        }
    }
    m_refreshing = false;
    // Only a shown table is repainted, but a hidden one is refilled all the same.
    if (m_table->isVisible())
        m_table->viewport()->update();
}

void CEQView::SelectRow(CGraphPoint* point)
{
    CEQMan* manager = GraphManager();
    if (!manager || !point)
        return;
    // The band is searched for by pointer among the manager's bands; a band not found leaves the
    // row and selection as they were.
    for (int i = 0; i < manager->GetPointCount(); ++i) {
        if (manager->GetPointAt(i) == point) {
            // Without m_refreshing, setCurrentCell's signal would run OnTableCurrentChanged and
            // select the band in the graph again.
            m_refreshing = true;
            m_currentRow = i;
            m_table->setCurrentCell(i, 0);
            m_refreshing = false;
            return;
        }
    }
}

void CEQView::Reload()
{
    CEQMan* manager = GraphManager();
    if (!manager)
        return;
    // Every band of every curve set is refreshed, but only the first curve set's graphs are
    // invalidated afterwards.
    for (CCurveSet* curve : manager->GetCurveSets().Elements()) {
        if (!curve)
            continue;
        for (int i = 0; i < curve->GetPointCount(); ++i)
            if (CGraphPoint* p = curve->GetPoint(i))
                p->Refresh(-1);
    }
    if (CCurveSet* curve = manager->GetCurveSet(0))
        curve->InvalidateGraphs();
    RefreshTable();
    if (m_graph->GetPlot())
        m_graph->GetPlot()->Invalidate(TRUE);
    UpdateBandControls(GetCurrentPoint());
}

// --- notifications ----------------------------------------------------------------------------------

void CEQView::OnGraphNotify(int code, CGraphPoint* point)
{
    // A selection change alters no values, so the graph is repainted and the table row and buttons
    // follow the selected band.
    if (code == GN_SELCHANGED) {
        m_graph->update();
        SelectRow(point);
        UpdateBandControls(point);
        return;
    }
    // Any other code is taken as a change of values: the table is rewritten, and the buttons show
    // the notified band or, failing that, the current one.
    RefreshTable();
    UpdateBandControls(point ? point : GetCurrentPoint());
}

void CEQView::OnPointBarClicked(CGraphPoint* point)
{
    // A click on the point bar selects the band in the graph, when it is shown there, and in the
    // table.
    if (m_graph->GetPlot())
        m_graph->GetPlot()->SelectIfShown(point);
    SelectRow(point);
    UpdateBandControls(point);
}

void CEQView::OnTableCurrentChanged(int row)
{
    CEQMan* manager = GraphManager();
    // The signal is ignored while the view moves the current cell itself, and for row -1, which a
    // table with no current cell reports.
    if (m_refreshing || row < 0 || !manager)
        return;
    m_currentRow = row;
    CGraphPoint* point = manager->GetPointAt(row);
    if (point && m_graph->GetPlot())
        m_graph->GetPlot()->SelectIfShown(point);
    UpdateBandControls(point);
}

void CEQView::OnTableCellClicked(int row, int column)
{
    OnTableCurrentChanged(row);
    // Type, Q and on/off cells open their menus; frequency and gain cells map to -1 because they
    // are typed in place.
    const int which = column == CEQBandTable::COL_TYPE ? 0
                    : column == CEQBandTable::COL_Q    ? 1
                    : column == CEQBandTable::COL_ONOFF ? 2
                                                        : -1;
    if (which < 0)
        return;
    CGraphPoint* point = GetCurrentPoint();
    // A band without Q opens no Q menu.
    if (which == 1 && (!point || !point->HasQ(-1)))
        return;
    QTableWidgetItem* cell = m_table->item(row, column);
    // A row without a cell gives an empty rectangle for placing the menu.
    const QRect rect = cell ? m_table->visualItemRect(cell) : QRect();
    ShowMenu(which, MenuPointBelow(m_table->viewport(), rect));
}

bool CEQView::BeginCellEdit(int row, int column, QString* text)
{
    m_currentRow = row;
    CEQMan* manager = GraphManager();
    const CGraphPoint* point = manager ? manager->GetPointAt(row) : nullptr;
    // Only the frequency (0) and gain (1) columns can be edited; other columns return false, and
    // ValueText decides for these two.
    const int what = column == CEQBandTable::COL_FREQUENCY ? 0 : column == CEQBandTable::COL_GAIN ? 1 : -1;
    return what >= 0 && ValueText(point, what, text);
}

void CEQView::EndCellEdit(int row, int column, const QString& text)
{
    CEQMan* manager = GraphManager();
    CGraphPoint* point = manager ? manager->GetPointAt(row) : nullptr;
    if (point && point->CanEdit() && column >= 0) {
        if (column == CEQBandTable::COL_FREQUENCY) {
            // A typed frequency keeps its three digits.
            const BOOL fine = CEQMan::GetFineFrequency();
            CEQMan::SetFineFrequency(TRUE);
            point->SetFrequency(TypedValue(text, point->GetFrequency(-1)));
            CEQMan::SetFineFrequency(fine);
        } else if (column == CEQBandTable::COL_GAIN) {
            point->SetGain(TypedValue(text, point->GetGain(-1)));
        }
        // The band's owners are invalidated so that its graphs redraw with the typed value.
        point->InvalidateOwners();
    }
    // The table is rewritten after the edit has closed.
    QTimer::singleShot(0, this, [this] {
        RefreshTable();
        UpdateBandControls(GetCurrentPoint());
    });
    // The table and buttons are also rewritten now, so the typed value shows before the deferred
    // pass runs.
    RefreshTable();
    UpdateBandControls(GetCurrentPoint());
}

// --- buttons and menus ------------------------------------------------------------------------------

// After a value dialog the graph and the table follow the band as well as its button: neither
// would be drawn again otherwise, and they would show the band where it was.
void CEQView::OnFrequencyButton()
{
    CGraphPoint* point = GetCurrentPoint();
    if (!point)
        return;
    // EditFrequency runs a dialog during which this view may be deleted; the guard reads null in
    // that case.
    const QPointer<CEQView> self(this);
    const BOOL changed = point->EditFrequency(this);
    if (!StillShows(self))
        return;
    // Written just now, the band is there; the buttons show the band current now.
    if (changed)
        point->InvalidateOwners();
    RefreshTable();
    UpdateFrequencyButton(GetCurrentPoint());
}

void CEQView::OnGainButton()
{
    CGraphPoint* point = GetCurrentPoint();
    if (!point)
        return;
    const QPointer<CEQView> self(this);
    // As with frequency, a dialog runs first, followed by a check that the view and its manager
    // remain.
    const BOOL changed = point->EditGain(this);
    if (!StillShows(self))
        return;
    if (changed)
        point->InvalidateOwners();
    RefreshTable();
    UpdateGainButton(GetCurrentPoint());
}

bool CEQView::StillShows(const QPointer<CEQView>& self)
{
    // A memory recalled on the unit's front panel while a band's dialog was open is taken over
    // at once: the editor, or its manager and bands, may have gone meanwhile.
    return self && self->GraphManager();
}

void CEQView::OnOnOffButton()
{
    CGraphPoint* point = GetCurrentPoint();
    if (point && point->CanEdit()) {
        // Each click flips the band's state, and switching a band either way also switches the
        // whole block on.
        point->SetOn(point->IsOn(-1) ? FALSE : TRUE);
        if (CEQMan* manager = GraphManager())
            manager->SetBlockOn(TRUE);
        point->InvalidateOwners();
        RefreshTable();
    }
    // The buttons refresh even when nothing changed, so the check box shows the band's state again
    // after a refused click.
    UpdateBandControls(point);
}

void CEQView::SpinFrom(QPushButton* button, CNotifySpinButton* spin, int what, bool up)
{
    // The value's button takes the focus, as a press of its spin does; a spin stepped from the
    // keyboard keeps it, for the key's release to end the press there.
    if (CanEditPoint(GetCurrentPoint()) && !spin->IsKeyPress())
        button->setFocus();
    // The step itself is done by the base view, by value number: 0 for frequency, 1 for gain.
    Spin(what, up);
}

void CEQView::AfterSpin(CGraphPoint* point)
{
    // After a spin step has changed the band, its graphs, the table and the buttons follow it.
    point->InvalidateOwners();
    RefreshTable();
    UpdateBandControls(point);
}

void CEQView::ShowTable(bool table)
{
    CGraphEditorView::ShowTable(table);
    // The point bar is hidden together with the graph, and its kept place leaves the layout
    // unchanged.
    m_pointBar->setVisible(!table);
}

bool CEQView::ShowMenu(int which, const QPoint& globalPos)
{
    // Only one menu is open at a time; a second request returns false.
    if (GetOpenMenu())
        return false;
    CGraphPoint* point = GetCurrentPoint();
    // Every button menu, the options one too, is the current band's: none without an editable band.
    if (!point || !point->CanEdit())
        return false;
    auto* menu = new QMenu(this);
    bool filled = false;
    if (which == 3) {
        // Options actions carry their command id as data.
        const auto add = [](QMenu* m, const QString& text, int id, bool checkable, bool checked) {
            QAction* action = m->addAction(text);
            action->setData(id);
            action->setCheckable(checkable);
            action->setChecked(checked);
        };
        add(menu, tr("Scale..."), ID_SCALE, false, false);
        // The Q-display choice is offered only for bands that use the wide Q table.
        if (point && point->UsesWideQTable()) {
            QMenu* q = menu->addMenu(tr("&Q-Display "));
            add(q, tr("&Value"), ID_Q_VALUE, true, CEQMan::GetQDisplayMode() == 0);
            add(q, tr("&Octave Band"), ID_Q_OCTAVE, true, CEQMan::GetQDisplayMode() == 1);
        }
        QMenu* fine = menu->addMenu(tr("Fine &Resolution "));
        add(fine, tr("&Frequency"), ID_FINE_FREQUENCY, true, CEQMan::GetFineFrequency());
        add(fine, tr("&Gain"), ID_FINE_GAIN, true, CEQMan::GetFineGain());
        filled = true;
    } else {
        if (which == 0)
            filled = (!GraphManager() || GraphManager()->GetElementType() != ET_INPUT_EQ) && point->FillTypeMenu(menu);
        else if (which == 1)
            filled = point->FillQMenu(menu, CEQMan::GetQDisplayMode() == 1, 0) && !menu->isEmpty();
        else
            filled = point->FillOnOffMenu(menu);
    }
    if (!filled) {
        // An unfilled menu is deleted here; otherwise it would stay a child of the view until the
        // view itself goes.
        delete menu;
        return false;
    }
    return PopUp(menu, globalPos);
}

void CEQView::OnCommand(int id)
{
    switch (id) {
    case ID_Q_VALUE:
    case ID_Q_OCTAVE: {
        // The display mode changes the Q texts of the table and the buttons, so both are rewritten
        // only on a real change.
        const int mode = id == ID_Q_OCTAVE ? 1 : 0;
        if (mode != CEQMan::GetQDisplayMode()) {
            CEQMan::SetQDisplayMode(mode);
            RefreshTable();
            UpdateBandControls(GetCurrentPoint());
        }
        return;
    }
    // The fine-resolution commands flip a shared setting and redraw nothing.
    case ID_FINE_FREQUENCY: CEQMan::SetFineFrequency(CEQMan::GetFineFrequency() ? FALSE : TRUE); return;
    case ID_FINE_GAIN: CEQMan::SetFineGain(CEQMan::GetFineGain() ? FALSE : TRUE); return;
    case ID_SCALE:
        // The scale dialog needs a manager; without one the command does nothing.
        if (CEQMan* manager = GraphManager())
            CScaleDlg::Open(manager, this);
        return;
    default: break;
    }
    // The band commands below need an editable current band.
    CGraphPoint* point = GetCurrentPoint();
    if (!point || !point->CanEdit())
        return;
    if (id >= ID_EQ_TYPE_FIRST && id <= ID_EQ_TYPE_LAST && m_graph->GetPlot()) {
        // Type commands are numbered from ID_EQ_TYPE_FIRST, and the offset is the type:
        // ID_EQ_TYPE_FIRST + 2 sets type 2. Hit areas are recomputed, and the graph and bar
        // repainted, after the change.
        point->SetType(id - ID_EQ_TYPE_FIRST);
        m_graph->GetPlot()->UpdateHitRects();
        m_graph->update();
        m_pointBar->update();
    } else if (!point->OnMenuCommand(id)) {
        return;
    }
    point->InvalidateOwners();
    RefreshTable();
    UpdateBandControls(point);
}
