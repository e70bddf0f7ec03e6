/*
 * Hosts the matrix editor's form: a crosspoint grid plus one fader, value button and spin for the
 * selected crosspoint. The grid's click signals drive the level controls. Each level edit writes
 * through the grid to the CMatrixMan, refreshes the nodes and closes the undo gate, and each
 * release opens it again. Nothing is set up until OnInitialUpdate finds a manager, and OnMessage
 * ignores everything until then. Manager messages resync the numeric mode, the level and the
 * controls' visibility.
 */
#include "CMatrixView.h"
#include "CCrosspointGrid.h"
#include "CFaderCtrl.h"
#include "CFormTabOrder.h"
#include "CLevelSettingDlg.h"
#include "CMatrixMan.h"
#include "CNotifySpinButton.h"
#include "LevelViewSupport.h"
#include "UserMessages.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

using namespace LevelViews;

// m_form has no parent until setWidget hands it to the view below.
CMatrixView::CMatrixView(QWidget* parent)
    : CBlockView(parent), m_form(new QWidget), m_grid(new CCrosspointGrid(m_form)), m_fader(new CFaderCtrl(m_form)),
      m_levelButton(new QPushButton(m_form)), m_spin(new CNotifySpinButton(m_form)),
      m_label(new QLabel(tr("Level (dB)"), m_form)), m_numeric(new QPushButton(tr("Numerical"), m_form))
{
    setWidgetResizable(false);
    m_form->setObjectName(QStringLiteral("MatrixForm"));
    PaintFace(this, m_form);
    setWidget(m_form);
    m_fader->SetRange(CMatrixMan::kMinLevel, CMatrixMan::kMaxLevel, 10);
    m_fader->setAccessibleName(tr("Crosspoint level"));
    m_levelButton->setAccessibleName(tr("Crosspoint level"));
    m_spin->setAccessibleName(tr("Crosspoint level"));
    m_numeric->setCheckable(true);
    connect(m_grid, &CCrosspointGrid::cellClicked, this, &CMatrixView::OnCellSelected);
    // OnCellSelected runs first, so the level controls appear or vanish with the new routing
    // before other views are told.
    connect(m_grid, &CCrosspointGrid::cellDoubleClicked, this, [this] {
        OnCellSelected();
        RefreshNodes();
        // The routing changed: the flow diagram and the Output Response view follow it.
        if (CMatrixMan* manager = Manager())
            manager->SendToDocViews(UM_PARAMETERSCHANGED, 0, 0);
    });
    connect(m_fader, &CFaderCtrl::positionChanging, this, &CMatrixView::OnFaderChanging);
    // Each fader change closes the undo gate in OnFaderChanging, and letting go opens it again;
    // the spin works the same way.
    connect(m_fader, &CFaderCtrl::released, this, [] { OpenUndoGate(); });
    connect(m_spin, &CNotifySpinButton::deltaPos, this, &CMatrixView::OnSpin);
    connect(m_spin, &CNotifySpinButton::released, this, [] { OpenUndoGate(); });
    connect(m_levelButton, &QPushButton::clicked, this, &CMatrixView::OnLevelButton);
    connect(m_numeric, &QPushButton::clicked, this, &CMatrixView::OnNumeric);
    CFormTabOrder::Set(m_form, {{2454, m_grid}, {2455, m_fader}, {2448, m_levelButton}, {2449, m_spin}, {2453, m_label}, {2451, m_numeric}});
}

CMatrixView::~CMatrixView() = default;

CMatrixMan* CMatrixView::Manager() const
{
    return dynamic_cast<CMatrixMan*>(GetManager());
}

void CMatrixView::OnInitialUpdate()
{
    // Built once. Without a manager it stays unbuilt, so a later call can try again.
    if (m_built)
        return;
    CMatrixMan* manager = Manager();
    if (!manager)
        return;
    m_built = true;
    // The grid needs the manager before Layout, because its size comes from the manager's input
    // and output counts.
    m_grid->SetManager(manager);
    m_numeric->setChecked(manager->GetNumericDisplay());
    m_grid->SetNumeric(manager->GetNumericDisplay());
    Layout();
    RefreshLevelControls();
    // The forced update applies the visibility even when it equals the initial false.
    UpdateLevelControls(true);
}

void CMatrixView::Layout()
{
    m_grid->move(0, 0);
    // The grid area's right and bottom edges, past its last pixels.
    const QRect area = m_grid->GetCellRect(-1, -1);
    // For 9 columns and 13 rows, the area runs from (64, 16) to (639, 223), so right is 640 and
    // bottom is 224, and the fader goes at (645, 51).
    const int right = area.x() + area.width();
    const int bottom = area.y() + area.height();
    m_fader->setGeometry(right + 5, bottom - 173, 48, 126);
    m_levelButton->setGeometry(right + 5, bottom - 45, 36, 20);
    m_spin->setGeometry(right + 41, bottom - 45, 12, 20);
    m_numeric->setGeometry(right + 5, bottom - 20, 72, 20);
    m_label->adjustSize();
    m_label->move(right + 58, bottom - 41);
    // The form is at least 760 by 240. With the numbers above, 640 + 80 = 720 and 224 + 4 = 228,
    // so both minimums win.
    m_form->setFixedSize(std::max(760, right + 80), std::max(240, bottom + 4));
}

void CMatrixView::ShowLevelText(int dB)
{
    // Levels below −69 read "-Inf.", and positive levels are shown as 0; "%2d" pads a single
    // digit, so 0 reads " 0".
    m_levelButton->setText(dB < -69 ? tr("-Inf.") : QString::asprintf("%2d", std::min(dB, 0)));
}

void CMatrixView::SetSelectedLevel(int dB)
{
    // Clamped to the manager's range before the fader or the grid sees it.
    dB = std::clamp(dB, CMatrixMan::kMinLevel, CMatrixMan::kMaxLevel);
    // The text follows only when the fader's SetPos returns true, but the grid is written either
    // way.
    if (m_fader->SetPos(dB, FALSE))
        ShowLevelText(dB);
    m_grid->SetSelectedLevel(dB);
}

void CMatrixView::RefreshLevelControls()
{
    const int dB = m_grid->GetSelectedLevel();
    ShowLevelText(dB);
    m_fader->SetPos(dB, FALSE);
    m_grid->update();
}

void CMatrixView::UpdateLevelControls(bool force)
{
    const bool routed = m_grid->IsSelectedRouted();
    // Without force, an unchanged routing leaves the controls alone.
    if (!force && routed == m_levelShown)
        return;
    m_levelShown = routed;
    for (QWidget* control : {static_cast<QWidget*>(m_fader), static_cast<QWidget*>(m_label),
                             static_cast<QWidget*>(m_spin), static_cast<QWidget*>(m_levelButton)})
        control->setVisible(routed);
}

void CMatrixView::OnCellSelected()
{
    UpdateLevelControls(false);
    // An unrouted crosspoint keeps the old fader and text, since they are hidden.
    if (m_grid->IsSelectedRouted()) {
        const int dB = m_grid->GetSelectedLevel();
        m_fader->SetPos(dB, FALSE);
        ShowLevelText(dB);
    }
}

void CMatrixView::RefreshNodes()
{
    // Every column's node reads its records; one refresh brings the block's partners along.
    if (CMatrixMan* manager = Manager())
        manager->RefreshNodes();
}

void CMatrixView::OnFaderChanging(int position)
{
    CMatrixMan* manager = Manager();
    // Without edit rights the fader snaps back to the stored level.
    if (!manager || !manager->CanEditMatrix()) {
        m_fader->SetPos(m_grid->GetSelectedLevel(), FALSE);
        return;
    }
    SetSelectedLevel(position);
    RefreshNodes();
    CloseUndoGate();
}

void CMatrixView::OnSpin(int delta)
{
    CMatrixMan* manager = Manager();
    if (!manager || !manager->CanEditMatrix())
        return;
    // The spin's delta is added to the stored level, and SetSelectedLevel clamps the sum.
    SetSelectedLevel(m_grid->GetSelectedLevel() + delta);
    RefreshNodes();
    CloseUndoGate();
}

void CMatrixView::OnLevelButton()
{
    CMatrixMan* manager = Manager();
    if (!manager || !manager->CanEditMatrix())
        return;
    // The dialog opens preset to the current level. When Run returns no dialog, nothing changes.
    const auto dialog = PageDialog::Run<CLevelSettingDlg>(
        this, [this](CLevelSettingDlg& d) { d.value = m_grid->GetSelectedLevel(); }, DialogRunner());
    if (!dialog)
        return;
    // Clamped to kMinLevel through 0, then truncated toward zero: −12.7 becomes −12.
    const double value = std::clamp(dialog->value, static_cast<double>(CMatrixMan::kMinLevel), 0.0);
    SetSelectedLevel(static_cast<int>(std::trunc(value)));
    RefreshNodes();
}

void CMatrixView::OnNumeric()
{
    CMatrixMan* manager = Manager();
    if (!manager)
        return;
    // The manager's flag is toggled, not the button's own state, and setChecked then brings the
    // button in line.
    const bool numeric = !manager->GetNumericDisplay();
    manager->SetNumericDisplay(numeric);
    m_numeric->setChecked(numeric);
    m_grid->SetNumeric(numeric);
    // Every matrix view of the unit shows the same mode.
    manager->SendToViews(UM_VALUESCHANGED, 0, 0);
}

std::intptr_t CMatrixView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    if (!m_built)
        return 0;
    switch (message) {
    case UM_NAMECHANGED:
        // Only a wParam below 20 repaints the grid's headings. Other name changes are ignored.
        if (static_cast<std::intptr_t>(wParam) < 20)
            m_grid->update();
        return 0;
    case UM_LINKCHANGED:
    case UM_VALUESCHANGED:
        // Link and value changes reread the numeric mode, the level and the controls' visibility,
        // in that order.
        if (CMatrixMan* manager = Manager()) {
            m_numeric->setChecked(manager->GetNumericDisplay());
            m_grid->SetNumeric(manager->GetNumericDisplay());
        }
        RefreshLevelControls();
        OnCellSelected();
        return 0;
    default:
        return 0;
    }
}
