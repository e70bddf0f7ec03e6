/*
 * Edits an equaliser manager's frequency range and its per-kind top, bottom and step values live,
 * with one value group per graph. The constructor saves the manager's scale, then builds each row
 * as a value button and a spin, both stored in eight-slot arrays indexed by Slot. A button opens a
 * value dialog and a spin steps the value, and each ends with ShowValues rewriting every button
 * from the manager. The destructor restores the saved scale unless accept set m_keep, and Open
 * shows the dialog window-modal and deletes it on close.
 */
#include "CScaleDlg.h"

#include "CEQMan.h"
#include "CFormTabOrder.h"
#include "CFrequencySettingDlg.h"
#include "CGainSettingDlg.h"
#include "CNotifySpinButton.h"
#include "FrequencyGrid.h"
#include "PageDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Index of a value button in the dialog's table.
int Slot(int id)
{
    // Slots 0 and 1 are the frequency range; graph g's top, bottom and step are slots 2 + 3g to 4
    // + 3g. So IDC_BOTTOM2 is slot 6: graph (6 - 2) / 3 = 1, row (6 - 2) % 3 = 1. An unknown id
    // gives -1, which each lookup and handler checks before indexing.
    switch (id) {
    case CScaleDlg::IDC_FREQ_MIN: return 0;
    case CScaleDlg::IDC_FREQ_MAX: return 1;
    case CScaleDlg::IDC_TOP: return 2;
    case CScaleDlg::IDC_BOTTOM: return 3;
    case CScaleDlg::IDC_STEP: return 4;
    case CScaleDlg::IDC_TOP2: return 5;
    case CScaleDlg::IDC_BOTTOM2: return 6;
    case CScaleDlg::IDC_STEP2: return 7;
    default: return -1;
    }
}

// The value buttons in the order of their slots, and the spin beside each.
constexpr int kButtonIds[8] = {CScaleDlg::IDC_FREQ_MIN, CScaleDlg::IDC_FREQ_MAX, CScaleDlg::IDC_TOP,  CScaleDlg::IDC_BOTTOM,
                               CScaleDlg::IDC_STEP,     CScaleDlg::IDC_TOP2,     CScaleDlg::IDC_BOTTOM2, CScaleDlg::IDC_STEP2};
// kButtonIds and kSpinIds run parallel to the slots: entry s of each belongs to the same row,
// which the tab order loop relies on.
constexpr int kSpinIds[8] = {2433, 2435, 2437, 2439, 2441, 2445, 2446, 2447};

QString Value(double v)
{
    // Width 5 with one decimal: 6 shows as "  6.0" and -12.5 as "-12.5".
    return QString::asprintf("%5.1f", v);
}

}  // namespace

QString CScaleDlg::GroupTitle(int kind)
{
    // Kinds other than 1 and 2, including out-of-range ones, fall back to amplitude.
    switch (kind) {
    case 1: return tr("Phase (deg.)");
    case 2: return tr("Group Delay (ms)");
    default: return tr("Amplitude (dB)");
    }
}

QString CScaleDlg::DialogCaption(int kind)
{
    switch (kind) {
    case 1: return tr("Phase");
    case 2: return tr("Group Delay");
    default: return tr("Amplitude");
    }
}

QString CScaleDlg::ValueLabel(int kind, int which)
{
    static const char* const kLabels[3][3] = {
        {QT_TR_NOOP("Top (dB)"), QT_TR_NOOP("Bottom (dB)"), QT_TR_NOOP("Step (dB)")},
        {QT_TR_NOOP("Top (deg.)"), QT_TR_NOOP("Bottom (deg.)"), QT_TR_NOOP("Step (deg.)")},
        {QT_TR_NOOP("Top (ms)"), QT_TR_NOOP("Bottom (ms)"), QT_TR_NOOP("Step (ms)")}};
    // An out-of-range kind or row falls back to index 0, the dB top label. The marked strings are
    // translated here, not where the table is built.
    return tr(kLabels[kind >= 0 && kind < 3 ? kind : 0][which >= 0 && which < 3 ? which : 0]);
}

CScaleDlg::CScaleDlg(CEQMan* manager, QWidget* parent) : CScaleDlg(manager, parent, 1) {}

CScaleDlg::CScaleDlg(CEQMan* manager, QWidget* parent, int graphs) : QDialog(parent), m_manager(manager), m_graphs(graphs)
{
    setWindowTitle(tr("Scale"));
    // The scale is saved before any widget can change it, so the destructor's RestoreScale returns
    // to the state at opening.
    manager->SaveScale();
    auto* layout = new QVBoxLayout(this);

    // Each row adds a label, a button and a spin, and files both widgets under the row's slot; the
    // id must be one Slot knows.
    const auto addRow = [this](QGridLayout* grid, int row, const QString& label, int id) {
        grid->addWidget(new QLabel(label, this), row, 0);
        auto* button = new QPushButton(this);
        button->setObjectName(QString::number(id));
        // A value button with the focus is the one Enter presses, as any push button of a dialog.
        button->setAutoDefault(true);
        m_buttons[Slot(id)] = button;
        connect(button, &QPushButton::clicked, this, [this, id] { OnValueButton(id); });
        grid->addWidget(button, row, 1);
        // The program's spin: a press steps once and again while it is held, and each step
        // moves the value by one of its own steps, however far a long hold asks.
        auto* spin = new CNotifySpinButton(this);
        spin->setObjectName(QString::number(kSpinIds[Slot(id)]));
        // The spin keeps its own width but takes the button's height, so the row lines up.
        spin->setFixedSize(spin->sizeHint().width(), button->sizeHint().height());
        m_spins[Slot(id)] = spin;
        // Only the sign of delta counts: each signal is one step of the value, up when positive.
        connect(spin, &CNotifySpinButton::deltaPos, this, [this, id](int delta) { OnSpin(id, delta > 0); });
        grid->addWidget(spin, row, 2, Qt::AlignLeft | Qt::AlignVCenter);
    };

    auto* frequency = new QGroupBox(tr("Frequency (Hz)"), this);
    auto* fgrid = new QGridLayout(frequency);
    addRow(fgrid, 0, tr("Min."), IDC_FREQ_MIN);
    addRow(fgrid, 1, tr("Max."), IDC_FREQ_MAX);
    layout->addWidget(frequency);

    // Graph 0 uses the plain ids and graph 1 the ones ending in 2. The group title follows the
    // display kind the manager reports for that graph.
    for (int g = 0; g < m_graphs; ++g) {
        m_groups[g] = new QGroupBox(GroupTitle(manager->GetDisplayKind(g)), this);
        auto* grid = new QGridLayout(m_groups[g]);
        addRow(grid, 0, tr("Top"), g == 0 ? IDC_TOP : IDC_TOP2);
        addRow(grid, 1, tr("Bottom"), g == 0 ? IDC_BOTTOM : IDC_BOTTOM2);
        addRow(grid, 2, tr("Step"), g == 0 ? IDC_STEP : IDC_STEP2);
        layout->addWidget(m_groups[g]);
    }

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &CScaleDlg::accept);
    connect(box, &QDialogButtonBox::rejected, this, &CScaleDlg::reject);
    layout->addWidget(box);
    // The template's order: each value's button, then its spin; the second graph's group (the
    // response views' variant) before OK and Cancel, where the dialog shows it.
    std::vector<CTabStop> stops;
    // A single graph gives 2 + 3 = 5 slots and the dual variant 2 + 6 = 8, so the second group's
    // stops are added only when that group was built.
    for (int slot = 0; slot < 2 + 3 * m_graphs; ++slot) {
        stops.push_back({kButtonIds[slot], m_buttons[slot]});
        stops.push_back({kSpinIds[slot], m_spins[slot]});
    }
    // OK and Cancel come after every value row.
    stops.push_back({1, box->button(QDialogButtonBox::Ok)});
    stops.push_back({2, box->button(QDialogButtonBox::Cancel)});
    CFormTabOrder::Set(this, stops);
    // Values are filled in only after every button exists, since ShowValues writes every slot the
    // graphs use.
    ShowValues();
}

// Runs however the dialog ends, including deletion on close. A manager that has gone is left
// alone, and RestoreScale is skipped only when accept set m_keep.
CScaleDlg::~CScaleDlg()
{
    // Anything but OK discards the changes, however the dialog ended.
    if (CEQMan* manager = m_manager.Get(); manager && !m_keep)
        manager->RestoreScale();
}

void CScaleDlg::accept()
{
    // m_keep is set before QDialog::accept closes the dialog, because with WA_DeleteOnClose the
    // destructor that reads it may follow the close.
    m_keep = true;
    QDialog::accept();
}

QPushButton* CScaleDlg::GetValueButton(int id) const
{
    const int slot = Slot(id);
    return slot >= 0 ? m_buttons[slot] : nullptr;
}

CNotifySpinButton* CScaleDlg::GetSpin(int id) const
{
    const int slot = Slot(id);
    return slot >= 0 ? m_spins[slot] : nullptr;
}

QGroupBox* CScaleDlg::GetValueGroup(int graph) const
{
    // Graph 1 gives nullptr in the single variant, whose second group is never made.
    return graph >= 0 && graph < 2 ? m_groups[graph] : nullptr;
}

void CScaleDlg::ShowValues()
{
    const CEQMan* manager = m_manager.Get();
    // Nothing is shown once the manager is gone.
    if (!manager)
        return;
    m_buttons[0]->setText(QString::fromStdString(FormatFrequency(manager->GetFreqLow(), FALSE)));
    m_buttons[1]->setText(QString::fromStdString(FormatFrequency(manager->GetFreqHigh(), FALSE)));
    // Each graph shows the scale of its own display kind, in its slots 2 + 3g to 4 + 3g.
    for (int g = 0; g < m_graphs; ++g) {
        const int kind = manager->GetDisplayKind(g);
        m_buttons[2 + 3 * g]->setText(Value(manager->GetScaleTop(kind)));
        m_buttons[3 + 3 * g]->setText(Value(manager->GetScaleBottom(kind)));
        m_buttons[4 + 3 * g]->setText(Value(manager->GetScaleStep(kind)));
    }
}

void CScaleDlg::OnValueButton(int id)
{
    const int slot = Slot(id);
    CEQMan* manager = m_manager.Get();
    if (slot < 0 || !manager)
        return;
    if (slot < 2) {
        const bool low = slot == 0;
        // The frequency dialog opens with the current low or high value.
        const auto dialog = PageDialog::Run<CFrequencySettingDlg>(this, [&](CFrequencySettingDlg& d) {
            d.value = low ? manager->GetFreqLow() : manager->GetFreqHigh();
        });
        // The manager is fetched again after the dialog returns, since it may have gone while the
        // dialog ran. A cancelled dialog leaves the scale as it was.
        if (!dialog || !(manager = m_manager.Get()))
            return;
        double hz = dialog->value;
        if (low) {
            // Low is kept between 20 Hz and the frequency StepFrequencyDown gives below the high
            // one: a typed 5 becomes 20, and a value above that ceiling becomes the ceiling. The
            // 20 check comes first, so it wins if the ceiling is lower.
            const double ceiling = StepFrequencyDown(manager->GetFreqHigh(), TRUE, 1.0);
            hz = hz < 20.0 ? 20.0 : hz > ceiling ? ceiling : hz;
            manager->SetFreqLow(hz);
        } else {
            // High mirrors this: at most 20000 Hz and at least the frequency StepFrequencyUp gives
            // above the low one, so a typed 25000 becomes 20000.
            const double floor = StepFrequencyUp(manager->GetFreqLow(), TRUE, 1.0);
            hz = hz > 20000.0 ? 20000.0 : hz < floor ? floor : hz;
            manager->SetFreqHigh(hz);
        }
        ShowValues();
        return;
    }
    // Slots 2 to 7 map to a graph and a row; for example, slot 5 is graph 1, top.
    const int graph = (slot - 2) / 3;
    const int which = (slot - 2) % 3;
    const int kind = manager->GetDisplayKind(graph);
    // The gain dialog gets the kind's caption, the row's label and the current value. What it
    // returns is stored without clamping.
    const auto dialog = PageDialog::Run<CGainSettingDlg>(this, [&](CGainSettingDlg& d) {
        d.title = DialogCaption(kind);
        d.label = ValueLabel(kind, which);
        d.value = which == 0 ? manager->GetScaleTop(kind)
                : which == 1 ? manager->GetScaleBottom(kind)
                             : manager->GetScaleStep(kind);
    });
    if (!dialog || !(manager = m_manager.Get()))
        return;
    // which picks the setter (0 top, 1 bottom, 2 step), each for the graph's kind.
    if (which == 0)
        manager->SetScaleTop(dialog->value, kind);
    else if (which == 1)
        manager->SetScaleBottom(dialog->value, kind);
    else
        manager->SetScaleStep(dialog->value, kind);
    ShowValues();
}

void CScaleDlg::OnSpin(int id, bool up)
{
    const int slot = Slot(id);
    CEQMan* manager = m_manager.Get();
    if (slot < 0 || !manager)
        return;
    // Frequencies step through StepFrequencyUp/Down with 100.0, not the 1.0 the value button's
    // clamping uses.
    if (slot == 0) {
        const double low = manager->GetFreqLow();
        manager->SetFreqLow(up ? StepFrequencyUp(low, TRUE, 100.0) : StepFrequencyDown(low, TRUE, 100.0));
    } else if (slot == 1) {
        const double high = manager->GetFreqHigh();
        manager->SetFreqHigh(up ? StepFrequencyUp(high, TRUE, 100.0) : StepFrequencyDown(high, TRUE, 100.0));
    } else {
        const int graph = (slot - 2) / 3;
        const int which = (slot - 2) % 3;
        const int kind = manager->GetDisplayKind(graph);
        // Top and bottom move by the kind's current step: a top of 10 with step 5 goes to 15 up or
        // 5 down. The step itself moves by one, 5 to 6 or 4, and nothing here bounds the results.
        const double step = manager->GetScaleStep(kind);
        const double sign = up ? 1.0 : -1.0;
        if (which == 0)
            manager->SetScaleTop(manager->GetScaleTop(kind) + sign * step, kind);
        else if (which == 1)
            manager->SetScaleBottom(manager->GetScaleBottom(kind) + sign * step, kind);
        else
            manager->SetScaleStep(step + sign, kind);
    }
    ShowValues();
}

CResponseScaleDlg::CResponseScaleDlg(CEQMan* manager, QWidget* parent) : CScaleDlg(manager, parent, 2) {}

CScaleDlg* CScaleDlg::Open(CEQMan* manager, QWidget* page, bool dual)
{
    // dual picks the two-graph variant. open() shows it window-modal and returns at once, and
    // WA_DeleteOnClose deletes it when closed, so the destructor's restore or keep follows.
    CScaleDlg* dialog = dual ? new CResponseScaleDlg(manager, page) : new CScaleDlg(manager, page);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}
