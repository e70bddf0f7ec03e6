/*
 * The crossover editor. Above the graph (CXoverGraphCtrl) or the table is a row of controls for
 * the current point, and only one of graph and table shows at a time. GetTablePoints lists the
 * points: up to three per curve set of the manager, in order. Table rows index that list. In table
 * mode m_currentRow picks the current point; otherwise the plot's selection does. Buttons,
 * dialogs, menus, typed cells and graph notifications change a point, and then AfterEdit,
 * RefreshTable and RefreshAll redraw. m_refreshing makes the table's current-cell signal ignore
 * the view's own changes.
 */
#include "CXoverView.h"

#include "EditorForm.h"
#include "CCurveSet.h"
#include "CFormLetters.h"
#include "CFormTabOrder.h"
#include "CFrequencySettingDlg.h"
#include "CGainSettingDlg.h"
#include "CGraphPoint.h"
#include "CNotifySpinButton.h"
#include "CScaleDlg.h"
#include "CXoverCurveSet.h"
#include "CXoverFilterPoint.h"
#include "CXoverGainPoint.h"
#include "CXoverGraphCtrl.h"
#include "CXoverGraphPlot.h"
#include "CXoverMan.h"
#include "CXoverTableList.h"
#include "FrequencyGrid.h"
#include "KeepPlace.h"
#include "UndoGates.h"
#include "XoverTypeTable.h"
#include "UserMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The value is formatted with a printf format. For example, "%5.1f" of 3.0 gives "  3.0", padded
// to five characters.
QString Number(const char* format, double value)
{
    return QString::asprintf(format, value);
}


}  // namespace

CXoverView::CXoverView(QWidget* parent) : CGraphEditorView(parent)
{
    auto* form = new QWidget(this);
    form->setObjectName("XoverForm");
    ApplyEditorColours(this, form);
    BuildControls(form);
    setWidget(form);
    // SetGraphAndTable comes after BuildControls, which creates m_graph and m_table.
    SetGraphAndTable(m_graph, m_table);
}

CXoverView::~CXoverView() = default;

CXoverMan* CXoverView::GetXoverMan() const
{
    return GetManagerAs<CXoverMan>();
}

void CXoverView::BuildControls(QWidget* form)
{
    auto* layout = new QVBoxLayout(form);
    auto* row = new QHBoxLayout;
    // Each control's object name is the number of its tab stop below.
    const auto label = [form](const QString& text, const char* name) {
        auto* l = new QLabel(text, form);
        l->setObjectName(name);
        return l;
    };
    const auto button = [form](const QString& text, const char* name) {
        auto* b = new QPushButton(text, form);
        b->setObjectName(name);
        return b;
    };
    // The form's labels and its "&Table" read the same in both languages; its "&Scale..." and
    // "&Response Viewer" are translated.
    m_type = button(QStringLiteral("PEQ"), "1234");
    // Wide enough for every edge type and the cross-point's name: the row stands still whichever
    // is selected.
    QStringList types{QStringLiteral("Cross-Point")};
    for (int type = 0; type < kXoverTypeCount; ++type)
        types << QString::fromLatin1(GetXoverTypeEntry(type).name);
    // The type button is wide enough for the widest type name or "Cross-Point", and at least 150
    // pixels.
    KeepWidthForTexts(m_type, types);
    m_type->setMinimumWidth(std::max(150, m_type->minimumWidth()));
    m_frequencyLabel = label(QStringLiteral("Freq. (Hz)"), "1246");
    m_frequency = button(QStringLiteral("1000"), "1237");
    // Step 0 moves the frequency and step 1 moves the gain; both end in SpinReleased.
    m_frequencySpin = MakeStepSpin(form, "1243", [this](bool up) { Spin(0, up); }, [this] { SpinReleased(); });
    m_gainLabel = label(QStringLiteral("Gain (dB)"), "1247");
    m_gain = button(QStringLiteral("0.0"), "1238");
    m_gainSpin = MakeStepSpin(form, "1269", [this](bool up) { Spin(1, up); }, [this] { SpinReleased(); });
    m_qLabel = label(QStringLiteral("Q"), "1248");
    m_q = button(QStringLiteral("4.318"), "1239");
    m_q2Label = label(QStringLiteral("Q2"), "1249");
    m_q2 = button(QStringLiteral("4.318"), "1240");
    m_polarityLabel = label(QStringLiteral("Polarity"), "1250");
    // A push-like check button: pressed while the way is inverted.
    m_polarity = button(tr("Normal"), "1261");
    m_polarity->setCheckable(true);
    KeepWidthForTexts(m_polarity, {tr("Normal"), tr("Inverse")});
    m_scale = button(tr("&Scale..."), "1255");
    CFormLetters::Give(m_scale, this);
    // The form shows either a band edge's controls (type, frequency, Q, Q2) or a gain's (gain,
    // polarity), and the two sets share their places: the gain's label, button and spin stand
    // where the frequency's do, the polarity's where the Q's do. Each control keeps its place
    // and its room while it, or any other, is hidden.
    auto* cells = new QGridLayout;
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setVerticalSpacing(0);
    const std::vector<std::vector<QWidget*>> places = {
        {m_type},  {m_frequencyLabel, m_gainLabel}, {m_frequency, m_gain}, {m_frequencySpin, m_gainSpin},
        {m_qLabel, m_polarityLabel}, {m_q, m_polarity}, {m_q2Label}, {m_q2}};
    int column = 0;
    // The widgets of one inner list share a grid column. For example, the frequency label and the
    // gain label both stand in column 1.
    for (const auto& place : places) {
        for (QWidget* w : place) {
            KeepPlaceWhenHidden(w);
            cells->addWidget(w, 0, column, Qt::AlignLeft);
        }
        ++column;
    }
    row->addLayout(cells);
    row->addStretch();
    row->addWidget(m_scale);
    row->addWidget(MakeTableButton(form));
    row->addWidget(MakeResponseButton(form));
    layout->addLayout(row);

    m_graph = new CXoverGraphCtrl(form);
    m_graph->setObjectName("1235");
    m_graph->setMinimumSize(480, 180);
    layout->addWidget(m_graph, 1);
    m_table = new CXoverTableList(form);
    m_table->setObjectName("1263");
    m_table->setMinimumSize(480, 180);
    // The graph shows first and the table starts hidden.
    m_table->hide();
    layout->addWidget(m_table, 1);
    CFormTabOrder::Set(form, {{1235, m_graph},
                              {1263, m_table},
                              {1234, m_type},
                              {1237, m_frequency},
                              {1243, m_frequencySpin},
                              {1239, m_q},
                              {1240, m_q2},
                              {1238, m_gain},
                              {1269, m_gainSpin},
                              {1261, m_polarity},
                              {1246, m_frequencyLabel},
                              {1247, m_gainLabel},
                              {1248, m_qLabel},
                              {1250, m_polarityLabel},
                              {1249, m_q2Label},
                              {2418, GetTableButton()},
                              {1260, GetResponseButton()},
                              {1255, m_scale}});

    connect(m_graph, &CEQCtrl::notify, this, &CXoverView::OnGraphNotify);
    // A button's menu opens at the button's lower-left corner.
    const auto corner = [](QWidget* w) { return MenuPointAtCorner(w, w->rect()); };
    connect(m_type, &QPushButton::clicked, this, [this, corner] { ShowMenu(MENU_TYPE, corner(m_type)); });
    connect(m_q, &QPushButton::clicked, this, [this, corner] { ShowMenu(MENU_Q, corner(m_q)); });
    connect(m_q2, &QPushButton::clicked, this, [this, corner] { ShowMenu(MENU_Q2, corner(m_q2)); });
    connect(m_frequency, &QPushButton::clicked, this, &CXoverView::OnFrequencyButton);
    connect(m_gain, &QPushButton::clicked, this, &CXoverView::OnGainButton);
    connect(m_polarity, &QPushButton::clicked, this, &CXoverView::OnPolarityButton);
    connect(m_scale, &QPushButton::clicked, this, &CXoverView::OnScaleButton);
    connect(m_table, &QTableWidget::cellClicked, this, &CXoverView::OnTableCellClicked);
    // Only the new row of currentCellChanged is used.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { OnTableCurrentChanged(row); });
    // The table's callbacks send typed editing back to this view.
    m_table->canEdit = [this] { return CanEditBlock(); };
    m_table->beginEdit = [this](int row, int column, QString* text) { return BeginCellEdit(row, column, text); };
    m_table->endEdit = [this](int row, int column, const QString& text) { EndCellEdit(row, column, text); };
}

CXoverGraphPlot* CXoverView::GetPlot() const
{
    return m_graph->GetXoverPlot();
}

// With no point, every Has* test in RefreshAll is false, so all the point controls are hidden.
void CXoverView::ForgetManager()
{
    m_table->setRowCount(0);
    m_currentRow = -1;
    RefreshAll(nullptr);
}

void CXoverView::OnInitialUpdate()
{
    m_table->setHorizontalHeaderLabels(
        {tr("Channel"), tr("Type"), tr("Freq. (Hz)"), tr("Q"), tr("Q2"), tr("Gain (dB)"), tr("Polarity")});
    // The headers from frequency onward are right-aligned, like their cells.
    for (int c = CXoverTableList::COL_FREQUENCY; c < CXoverTableList::COL_COUNT; ++c)
        m_table->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table is filled before its columns are sized, so resizeColumnToContents measures real
    // texts.
    RefreshTable();
    // The columns keep their own widths, widened where our font needs more for the texts.
    const int widths[CXoverTableList::COL_COUNT] = {100, 108, 60, 40, 40, 60, 52};
    for (int c = 0; c < CXoverTableList::COL_COUNT; ++c) {
        m_table->resizeColumnToContents(c);
        // A column takes the larger of its set width and its contents. Column 2 needs 72 pixels
        // and gets 72, but if it needed only 50 it would keep 60.
        m_table->setColumnWidth(c, std::max(widths[c], m_table->columnWidth(c)));
    }
    CGraphPoint* point = GetCurrentPoint();
    RefreshAll(point);
    SelectRow(point);
    FollowResponseBar();
}

std::vector<CGraphPoint*> CXoverView::GetTablePoints() const
{
    std::vector<CGraphPoint*> points;
    CXoverMan* xover = GetXoverMan();
    if (!xover)
        return points;
    for (CCurveSet* curve : xover->GetCurveSets().Elements()) {
        // Null curve sets and missing points are skipped, so a curve set can add fewer than three
        // rows.
        for (int position = 0; curve && position < 3; ++position)
            if (CGraphPoint* point = curve->GetPoint(position))
                points.push_back(point);
    }
    return points;
}

CGraphPoint* CXoverView::GetCurrentPoint()
{
    if (!GetXoverMan())
        return nullptr;
    if (IsTableMode()) {
        const std::vector<CGraphPoint*> points = GetTablePoints();
        // A row outside the list gives no point.
        return (m_currentRow >= 0 && m_currentRow < static_cast<int>(points.size())) ? points[m_currentRow] : nullptr;
    }
    return GetPlot() ? GetPlot()->GetSelectedPoint() : nullptr;
}

bool CXoverView::CanEditBlock() const
{
    const std::vector<CGraphPoint*> points = GetTablePoints();
    // The first point decides for the whole block. Without a plot or without points, nothing is
    // editable.
    return GetPlot() && !points.empty() && points.front()->CanEdit();
}

void CXoverView::RefreshAll(CGraphPoint* p)
{
    // A cross-point marker shows its name and the frequency of its crossing.
    const bool hasFrequency = p && p->HasFrequency(-1);
    const bool hasGain = p && p->HasGain(-1);
    const bool hasQ = p && p->HasQ(-1);
    // Q2 is asked for with the index 1, while the Q button reads GetQ(0, -1).
    const bool hasQ2 = p && p->HasQ2(1, -1);
    m_type->setVisible(hasFrequency);
    if (hasFrequency)
        m_type->setText(Text(p->GetTypeName(-1)));
    for (QWidget* w : std::initializer_list<QWidget*>{m_frequency, m_frequencyLabel, m_frequencySpin})
        w->setVisible(hasFrequency);
    if (hasFrequency)
        m_frequency->setText(Text(FormatFrequency(p->GetFrequency(-1), FALSE)));
    for (QWidget* w : std::initializer_list<QWidget*>{m_gain, m_gainLabel, m_gainSpin})
        w->setVisible(hasGain);
    // The gain is shown with one decimal, and Q and Q2 with three.
    if (hasGain)
        m_gain->setText(Number("%5.1f", p->GetGain(-1)));
    m_polarity->setVisible(hasGain);
    m_polarityLabel->setVisible(hasGain);
    if (hasGain) {
        const bool inverted = p->IsInverted(-1) != 0;
        m_polarity->setChecked(inverted);
        m_polarity->setText(inverted ? tr("Inverse") : tr("Normal"));
    }
    m_q->setVisible(hasQ);
    m_qLabel->setVisible(hasQ);
    if (hasQ)
        m_q->setText(Number("%5.3f", p->GetQ(0, -1)));
    m_q2->setVisible(hasQ2);
    m_q2Label->setVisible(hasQ2);
    if (hasQ2)
        m_q2->setText(Number("%5.3f", p->GetQ(1, -1)));
}

void CXoverView::RefreshTable()
{
    // The flag makes OnTableCurrentChanged ignore the signals that setRowCount and the cell
    // changes may send.
    m_refreshing = true;
    const std::vector<CGraphPoint*> points = GetTablePoints();
    m_table->setRowCount(static_cast<int>(points.size()));
    for (int row = 0; row < static_cast<int>(points.size()); ++row) {
        const CGraphPoint* p = points[row];
        // The channel is shown counting from 1, and as 0 for a point with no curve.
        const int output = p->GetCurve() ? p->GetCurve()->GetChannel() + 1 : 0;
        // A gain point reads "Gain". An edge reads "HPF" when it is its curve's high-pass point,
        // and "LPF" otherwise.
        const QString kind = dynamic_cast<const CXoverGainPoint*>(p) ? tr("Channel %1 - Gain")
                             : p == p->GetCurve()->GetHighPassPoint(-1) ? tr("Channel %1 - HPF")
                                                                        : tr("Channel %1 - LPF");
        const QString texts[CXoverTableList::COL_COUNT] = {
            kind.arg(output),          Text(p->GetTypeText(-1)), Text(p->GetFrequencyText(-1)),
            Text(p->GetQText(-1)),     Text(p->GetQ2Text(-1)),   Text(p->GetGainText(-1)),
            Text(p->GetPolarityText(-1))};
        for (int c = 0; c < CXoverTableList::COL_COUNT; ++c) {
            QTableWidgetItem* cell = m_table->item(row, c);
            // Cells are created once and reused on later rewrites.
            if (!cell) {
                cell = new QTableWidgetItem;
                m_table->setItem(row, c, cell);
            }
            cell->setText(texts[c]);
            // The channel and type columns are left-aligned; the values are right-aligned.
            cell->setTextAlignment(c <= CXoverTableList::COL_TYPE ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                                 : (Qt::AlignRight | Qt::AlignVCenter));
        }
    }
    m_refreshing = false;
    if (m_table->isVisible())
        m_table->viewport()->update();
}

void CXoverView::SelectRow(CGraphPoint* point)
{
    const std::vector<CGraphPoint*> points = GetTablePoints();
    // A point that is not in the list leaves the current row as it was.
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (points[i] == point) {
            // The flag keeps OnTableCurrentChanged from acting on the view's own setCurrentCell.
            m_refreshing = true;
            m_currentRow = i;
            m_table->setCurrentCell(i, 0);
            m_refreshing = false;
            return;
        }
    }
}

void CXoverView::Reload()
{
    // Every point reads its values again, and then the plot, the table and the controls are
    // redrawn in that order.
    for (CGraphPoint* p : GetTablePoints())
        p->Refresh(-1);
    if (CXoverGraphPlot* plot = GetPlot())
        plot->Invalidate(TRUE);
    RefreshTable();
    RefreshAll(GetCurrentPoint());
}

bool CXoverView::CanEditPoint(CGraphPoint* point) const
{
    // A cross-point is never edited from a menu or a command, even in an editable block.
    return point && !point->IsCrossPoint() && CanEditBlock();
}

// --- notifications ----------------------------------------------------------------------------------

void CXoverView::OnGraphNotify(int code, CGraphPoint* point)
{
    // A change of selection only moves the table row and the controls. Every other code also
    // rewrites the table.
    if (code == GN_SELCHANGED) {
        m_graph->update();
        SelectRow(point);
        RefreshAll(point);
        return;
    }
    RefreshTable();
    RefreshAll(GetCurrentPoint());
}

void CXoverView::OnTableCurrentChanged(int row)
{
    // A negative row comes when the table is emptied.
    if (m_refreshing || row < 0)
        return;
    m_currentRow = row;
    CGraphPoint* point = GetCurrentPoint();
    // In graph mode GetCurrentPoint reads the plot's selection, so the point is taken straight
    // from the clicked row.
    if (!IsTableMode()) {
        const std::vector<CGraphPoint*> points = GetTablePoints();
        point = row < static_cast<int>(points.size()) ? points[row] : nullptr;
    }
    if (point && GetPlot())
        GetPlot()->SelectIfShown(point);
    RefreshAll(point);
}

void CXoverView::OnTableCellClicked(int row, int column)
{
    // The clicked row becomes current first, so the menu acts on that row's point.
    OnTableCurrentChanged(row);
    CGraphPoint* point = GetCurrentPoint();
    int kind = -1;
    switch (column) {
    case CXoverTableList::COL_TYPE: kind = point ? MENU_TYPE : -1; break;
    case CXoverTableList::COL_Q: kind = point && point->HasQ(-1) ? MENU_Q : -1; break;
    case CXoverTableList::COL_Q2: kind = point && point->HasQ(-1) ? MENU_Q2 : -1; break;
    case CXoverTableList::COL_POLARITY: kind = point && point->HasGain(-1) ? MENU_POLARITY : -1; break;
    default: break;
    }
    if (kind < 0)
        return;
    QTableWidgetItem* cell = m_table->item(row, column);
    // Without a cell the menu is placed from an empty rectangle.
    const QRect rect = cell ? m_table->visualItemRect(cell) : QRect();
    ShowMenu(kind, MenuPointAtCorner(m_table->viewport(), rect));
}

bool CXoverView::BeginCellEdit(int row, int column, QString* text)
{
    m_currentRow = row;
    const std::vector<CGraphPoint*> points = GetTablePoints();
    const CGraphPoint* point = row >= 0 && row < static_cast<int>(points.size()) ? points[row] : nullptr;
    // 0 is the frequency and 1 the gain. Any other column opens no editor.
    const int what = column == CXoverTableList::COL_FREQUENCY ? 0 : column == CXoverTableList::COL_GAIN ? 1 : -1;
    return what >= 0 && ValueText(point, what, text);
}

void CXoverView::EndCellEdit(int row, int column, const QString& text)
{
    const std::vector<CGraphPoint*> points = GetTablePoints();
    CGraphPoint* point = row >= 0 && row < static_cast<int>(points.size()) ? points[row] : nullptr;
    // A cancel arrives with column -1 and changes nothing, but the table and the controls are
    // still redrawn.
    if (point && CanEditBlock() && column >= 0) {
        if (column == CXoverTableList::COL_FREQUENCY)
            point->SetFrequency(TypedValue(text, point->GetFrequency(-1)));
        else if (column == CXoverTableList::COL_GAIN)
            point->SetGain(TypedValue(text, point->GetGain(-1)));
        point->InvalidateOwners();
    }
    // The table is rewritten after the edit has closed.
    QTimer::singleShot(0, this, [this] {
        RefreshTable();
        RefreshAll(GetCurrentPoint());
    });
    AfterEdit(point);
}

void CXoverView::AfterEdit(CGraphPoint* point)
{
    // The plot is redrawn first, then the point's owners are invalidated, and then the table and
    // the controls are rewritten.
    if (CXoverGraphPlot* plot = GetPlot())
        plot->Invalidate(TRUE);
    if (point)
        point->InvalidateOwners();
    RefreshTable();
    RefreshAll(GetCurrentPoint());
}

// --- buttons and menus ------------------------------------------------------------------------------

void CXoverView::OnFrequencyButton()
{
    CGraphPoint* point = GetCurrentPoint();
    if (!point || !point->HasFrequency(-1) || point->IsCrossPoint() || !CanEditBlock())
        return;
    auto* dialog = new CFrequencySettingDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog opens on the snapped current frequency.
    dialog->value = point->SnapFrequency(point->GetFrequency(-1), TRUE);
    // The point is used only if it is still among the table points and the block is still
    // editable.
    connect(dialog, &QDialog::accepted, this, [this, dialog, point] {
        // The point may have gone with its manager while the dialog was up.
        const std::vector<CGraphPoint*> points = GetTablePoints();
        if (std::find(points.begin(), points.end(), point) == points.end() || !CanEditBlock())
            return;
        point->SetFrequency(dialog->value);
        AfterEdit(point);
    });
    // open() does not block; the change happens only in the accepted handler.
    dialog->open();
}

void CXoverView::OnGainButton()
{
    CGraphPoint* point = GetCurrentPoint();
    if (!point || !point->HasGain(-1) || !CanEditBlock())
        return;
    auto* dialog = new CGainSettingDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->value = point->GetGain(-1);
    connect(dialog, &QDialog::accepted, this, [this, dialog, point] {
        const std::vector<CGraphPoint*> points = GetTablePoints();
        if (std::find(points.begin(), points.end(), point) == points.end() || !CanEditBlock())
            return;
        point->SetGain(dialog->value);
        AfterEdit(point);
    });
    dialog->open();
}

void CXoverView::OnPolarityButton()
{
    // Only gain points have a polarity; for any other point the cast gives null.
    auto* gain = dynamic_cast<CXoverGainPoint*>(GetCurrentPoint());
    if (gain && CanEditBlock()) {
        // The button's new checked state is stored as 1 for inverted and 0 for normal.
        gain->SetPolarity(m_polarity->isChecked() ? 1 : 0);
        AfterEdit(gain);
        return;
    }
    // Not allowed: the button shows the stored state again.
    RefreshAll(GetCurrentPoint());
}

void CXoverView::OnScaleButton()
{
    CXoverMan* xover = GetXoverMan();
    if (!xover)
        return;
    CScaleDlg::Open(xover, this);
}

bool CXoverView::ShowMenu(int kind, const QPoint& globalPos)
{
    CGraphPoint* point = GetCurrentPoint();
    // Only one menu opens at a time, and never for a cross-point or a block that cannot be edited.
    if (GetOpenMenu() || !CanEditPoint(point))
        return false;
    auto* menu = new QMenu(this);
    bool filled = false;
    auto* edge = dynamic_cast<CXoverFilterPoint*>(point);
    auto* gain = dynamic_cast<CXoverGainPoint*>(point);
    // An edge gets its type menu or its Q menu, with 1 chosen for Q2. A gain point gets its type
    // menu for a polarity click and for a type click alike.
    if (kind == MENU_TYPE && edge)
        filled = edge->FillTypeMenu(menu);
    else if ((kind == MENU_Q || kind == MENU_Q2) && edge)
        filled = edge->FillQMenu(menu, FALSE, kind == MENU_Q2 ? 1 : 0);
    else if ((kind == MENU_POLARITY || kind == MENU_TYPE) && gain)
        filled = gain->FillTypeMenu(menu);
    // A menu left empty is deleted and never shown.
    if (!filled) {
        delete menu;
        return false;
    }
    return PopUp(menu, globalPos);
}

void CXoverView::OnCommand(int id)
{
    CGraphPoint* point = GetCurrentPoint();
    if (!CanEditPoint(point))
        return;
    auto* edge = dynamic_cast<CXoverFilterPoint*>(point);
    auto* gain = dynamic_cast<CXoverGainPoint*>(point);
    if (edge && id >= ID_XOVER_TYPE_FIRST && id <= ID_XOVER_TYPE_LAST) {
        edge->SetType(id - ID_XOVER_TYPE_FIRST);
    } else if (edge && id >= ID_EQ_Q12_FIRST && id <= ID_EQ_Q12_LAST) {
        // A context of 1 sends the index to Q2, matching the 1 that ShowMenu passes when it fills
        // the Q2 menu.
        if (edge->GetMenuContext() == 1)
            edge->SetQ2Index(id - ID_EQ_Q12_FIRST);
        else
            edge->SetQIndex(id - ID_EQ_Q12_FIRST);
    } else if (gain && (id == ID_XOVER_NORMAL || id == ID_XOVER_INVERSE)) {
        // The polarity is the id's offset from ID_XOVER_NORMAL, 0 for normal.
        gain->SetPolarity(id - ID_XOVER_NORMAL);
    } else {
        // Any other id returns here without a redraw.
        return;
    }
    AfterEdit(point);
}
