/*
 * Builds the echo editor's form, with six value rows and an on/off switch, and moves values
 * between it and the echo manager. Each row's button opens a value dialog, except the Q row, whose
 * button opens a menu of indexed Q values. Each row's spin steps the value directly. Both paths
 * write through the manager and then refresh only that row. Gain is held in tenths of a dB and
 * delays in samples at 48 per millisecond, so the file converts both ways. A spin press closes the
 * undo gate after its first step and the spin's release reopens it.
 */
#include "CEchoView.h"

#include "EditorForm.h"
#include "CEchoMan.h"
#include "CEchoValueDlg.h"
#include "CFormTabOrder.h"
#include "CNotifySpinButton.h"
#include "FrequencyGrid.h"
#include "UndoGates.h"
#include "UserMessages.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kQEntries = 51;
constexpr double kSamplesPerMs = 48.0;
// Wide enough for "120.0" and "0.5000" in the program's font.
constexpr int kButtonWidth = 48;

double SamplesToMs(int samples)
{
    // Rounds to the nearest thousandth of a millisecond: 100 samples give 2.08333 ms, and 2083.33
    // + 0.5 cuts to 2083, so 2.083 ms.
    return std::trunc(samples / kSamplesPerMs * 1000.0 + 0.5) * 0.001;
}

// A decimal entry times ten, cut to a whole number; the tiny bias keeps 0.1 steps whole that
// binary fractions would otherwise put just below.
int TimesTen(double value)
{
    // The bias follows the sign, so a negative entry is pushed away from zero just as a positive
    // one is.
    return CValueEntryDlg::Truncated(value * 10.0 + (value < 0 ? -1e-9 : 1e-9));
}

} // namespace

// Rows are laid out by hand at y = 18 + 22 i. Each row has its value button at x 20, its 12-pixel
// spin just right of it, and its label after both, so row 2 starts at y 62.
CEchoView::CEchoView(QWidget* parent) : CBlockView(parent), m_form(new QWidget), m_onOff(new QPushButton(m_form))
{
    ApplyEditorColours(this, m_form);
    setWidget(m_form);
    setWidgetResizable(false);
    const QString labels[kFields + 1] = {tr("Output Gain (dB)"), tr("Feedback Ratio (%)"), tr("Feedback Delay (ms)"),
                                         tr("Pre-Delay (ms)"),   tr("LPF Freq. (Hz)"),     tr("LPF Q"),
                                         tr("On/Off")};
    // There is one label more than there are value rows: the last one, On/Off, labels the switch
    // below the six rows.
    for (int i = 0; i <= kFields; ++i)
        m_labels[static_cast<std::size_t>(i)] = new QLabel(labels[i], m_form);
    const QSize labelSize(200, 16);
    for (int i = 0; i < kFields; ++i) {
        const Field field = static_cast<Field>(i);
        m_values[field] = new QPushButton(QStringLiteral("0"), m_form);
        m_values[field]->setGeometry(20, 18 + 22 * i, kButtonWidth, 20);
        m_spins[field] = new CNotifySpinButton(m_form);
        m_spins[field]->setGeometry(20 + kButtonWidth, 18 + 22 * i, 12, 20);
        // The Q row has no dialog; its button pops up the menu of Q values.
        connect(m_values[field], &QPushButton::clicked, this,
                [this, field] { field == Q ? OnQMenu() : OnValueButton(field); });
        connect(m_spins[field], &CNotifySpinButton::deltaPos, this, [this, field](int delta) { OnSpin(field, delta); });
        // The release reopens the undo gate that OnSpin closes after each step, so a held spin
        // records a single step.
        connect(m_spins[field], &CNotifySpinButton::released, this, [] { g_bRecordUndo = TRUE; });
    }
    for (int i = 0; i <= kFields; ++i)
        m_labels[static_cast<std::size_t>(i)]->setGeometry(QRect(QPoint(38 + kButtonWidth, 20 + 22 * i), labelSize));
    m_onOff->setCheckable(true);
    m_onOff->setText(tr("Off"));
    m_onOff->setGeometry(20, 150, kButtonWidth + 12, 20);
    connect(m_onOff, &QPushButton::clicked, this, [this] { OnOnOff(); });
    m_form->resize(302, 206);
    FitFormToTexts(m_form);
    CFormTabOrder::Set(m_form, {{1238, m_values[Gain]},
                                {2594, m_values[Ratio]},
                                {2593, m_values[FeedbackDelay]},
                                {2592, m_values[PreDelay]},
                                {2591, m_values[Frequency]},
                                {2652, m_values[Q]},
                                {2589, m_onOff},
                                {1269, m_spins[Gain]},
                                {1271, m_spins[Ratio]},
                                {1270, m_spins[FeedbackDelay]},
                                {1272, m_spins[PreDelay]},
                                {1273, m_spins[Frequency]},
                                {1274, m_spins[Q]}});
}

CEchoMan* CEchoView::Manager() const
{
    // Returns null with no manager, or when the attached one is not an echo manager; every handler
    // then does nothing.
    return dynamic_cast<CEchoMan*>(GetManager());
}

void CEchoView::OnInitialUpdate()
{
    RefreshAll();
}

double CEchoView::DialogFrequency(float hz)
{
    // hz x 100 at the float's own precision: a stored 21.8 Hz (a hair below) counts 218 tenths.
    long long e = static_cast<long long>(std::trunc(static_cast<float>(hz * 100.0f) * 0.1));
    // From 100 Hz up this keeps three significant digits. For example, 1234.5 Hz gives e = 12345,
    // then (12345 + 50) / 100 × 100 = 12300, so 1230.0 Hz. Likewise 150.3 Hz gives 1503, then
    // 1500, so 150.0 Hz.
    if (e >= 100000)
        e = (e + 500) / 1000 * 1000;
    else if (e >= 10000)
        e = (e + 50) / 100 * 100;
    else if (e >= 1000)
        e = (e + 5) / 10 * 10;
    return e * 0.1;
}

double CEchoView::SpinFrequency(float hz, bool up)
{
    // Counted in 0.1 Hz at the float's own precision, so that a stored 21.8 Hz (a hair below)
    // reads as 218 and not as 217.99.
    const float tenths = hz * 10.0f;
    if (up) {
        // The 0.1 margin is in tenths, i.e. 0.01 Hz. From 21.8 Hz, tenths is 218; an entry of 218
        // fails 218.1, so the first later entry of at least 218.1 is taken.
        for (int k = 0; k < kFrequencyGridSize; ++k)
            if (static_cast<float>(FrequencyGridEntry(k)) >= tenths + 0.1f)
                return FrequencyGridEntry(k) * 0.1;
        return 20000.0;
    }
    if (hz <= 20.0f)
        return 20.0;
    // Starting from the second entry, the first entry at or above the value is found and the one
    // before it is returned. At or below 20 Hz the value stays at 20 Hz.
    for (int k = 1; k < kFrequencyGridSize; ++k)
        if (static_cast<float>(FrequencyGridEntry(k)) >= tenths)
            return FrequencyGridEntry(k - 1) * 0.1;
    return 20000.0;
}

QString CEchoView::Text(Field field) const
{
    CEchoMan* manager = Manager();
    if (!manager)
        return QString();
    // The frequency as every editor shows one; the other values as the print-out has them.
    if (field == Frequency)
        return QString::fromStdString(FormatFrequency(manager->GetLpfFrequency(-1), FALSE));
    return QString::fromStdString(manager->GetValueText(static_cast<int>(field), -1));
}

void CEchoView::Refresh(Field field)
{
    m_values[field]->setText(Text(field));
}

void CEchoView::RefreshOnOff()
{
    CEchoMan* manager = Manager();
    if (!manager)
        return;
    // Only a reading of exactly 1 shows On; any other value shows Off.
    const bool on = manager->GetOnOff(-1) == 1;
    m_onOff->setChecked(on);
    m_onOff->setText(on ? tr("On") : tr("Off"));
}

void CEchoView::RefreshAll()
{
    for (int i = 0; i < kFields; ++i)
        Refresh(static_cast<Field>(i));
    RefreshOnOff();
}

// A value dialog speaks the user's language, while the page's labels read as its On/Off button in
// both: a dialog's label repeats the row's label in a translation of its own.
void CEchoView::OnValueButton(Field field)
{
    CEchoMan* manager = Manager();
    if (!manager || !manager->CanEdit())
        return;
    CGraphValueDlg* dialog = nullptr;
    switch (field) {
    case Gain:
        dialog = new CEchoValueDlg(this, tr("Gain Setting"), tr("Output Gain (dB)", "value dialog"));
        // Gain is held in tenths of a dB: a stored -35 opens as -3.5, and TimesTen writes -35
        // back.
        dialog->value = manager->GetOutputGain(-1) * 0.1;
        break;
    case Ratio:
        dialog = new CEchoValueDlg(this, tr("Ratio Setting"), tr("Feedback Ratio (%)", "value dialog"));
        dialog->value = manager->GetFeedbackRatio(-1);
        break;
    case FeedbackDelay:
        dialog = new CEchoValueDlg(this, tr("Delay Setting"), tr("Feedback Delay (ms)", "value dialog"));
        // Delays are stored in samples but entered in milliseconds; their setters take
        // milliseconds, as OnSpin's calls do too.
        dialog->value = SamplesToMs(manager->GetFeedbackDelay(-1));
        break;
    case PreDelay:
        dialog = new CEchoValueDlg(this, tr("Delay Setting"), tr("Pre-Delay (ms)", "value dialog"));
        dialog->value = SamplesToMs(manager->GetPreDelay(-1));
        break;
    default:
        dialog = new CEchoValueDlg(this, tr("Frequency Setting"), tr("LPF Freq.(Hz)"));
        dialog->value = DialogFrequency(manager->GetLpfFrequency(-1));
        break;
    }
    // Because it is kept in a QPointer, the dialog reads as null once it has been deleted after
    // closing.
    m_dialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, field] {
        // The manager is fetched at acceptance rather than captured, so the lambda never holds a
        // manager pointer from before the dialog opened.
        CEchoMan* m = Manager();
        if (!m)
            return;
        const double v = dialog->value;
        switch (field) {
        case Gain: m->SetOutputGain(TimesTen(v)); break;
        case Ratio: m->SetFeedbackRatio(CValueEntryDlg::Truncated(v)); break;
        case FeedbackDelay: m->SetFeedbackDelay(v); break;
        case PreDelay: m->SetPreDelay(v); break;
        default: m->SetLpfFrequency(static_cast<float>(v)); break;
        }
        // Only this row is refreshed, since the echo change message the setter sends is not
        // listened to.
        Refresh(field);
    });
    dialog->open();
}

void CEchoView::OnQMenu()
{
    CEchoMan* manager = Manager();
    if (!manager || !manager->CanEdit())
        return;
    // A new menu is made each time and deletes itself on closing, after which m_menu reads null.
    m_menu = new QMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    const int current = manager->GetLpfQIndex(-1);
    for (int i = 0; i < kQEntries; ++i) {
        QAction* item = m_menu->addAction(QString::asprintf("%4.4f", CEchoMan::QValue(i)));
        item->setCheckable(true);
        item->setChecked(i == current);
        connect(item, &QAction::triggered, this, [this, i] {
            if (CEchoMan* m = Manager()) {
                m->SetLpfQIndex(i);
                Refresh(Q);
            }
        });
    }
    QPushButton* button = m_values[Q];
    // The menu opens one pixel below the Q button's bottom edge.
    m_menu->popup(button->mapToGlobal(QPoint(0, button->height() + 1)));
}

void CEchoView::OnSpin(Field field, int delta)
{
    CEchoMan* manager = Manager();
    if (!manager || !manager->CanEdit())
        return;
    switch (field) {
    case Gain: manager->SetOutputGain(manager->GetOutputGain(-1) + delta); break;
    case Ratio: manager->SetFeedbackRatio(manager->GetFeedbackRatio(-1) + delta); break;
    // The delay is converted to milliseconds before the step: 480 samples are 10 ms, so a delta of
    // 1 asks for 11 ms.
    case FeedbackDelay: manager->SetFeedbackDelay(SamplesToMs(manager->GetFeedbackDelay(-1)) + delta); break;
    case PreDelay: manager->SetPreDelay(SamplesToMs(manager->GetPreDelay(-1)) + delta); break;
    case Frequency:
        // Only the sign of delta counts here: the frequency moves one grid entry, and a zero or
        // negative delta moves it down.
        manager->SetLpfFrequency(static_cast<float>(SpinFrequency(manager->GetLpfFrequency(-1), delta > 0)));
        break;
    default: manager->SetLpfQIndex(manager->GetLpfQIndex(-1) + delta); break;
    }
    Refresh(field);
    // The rest of this press joins the step just recorded; the release opens the gate again.
    g_bRecordUndo = FALSE;
}

void CEchoView::OnOnOff()
{
    CEchoMan* manager = Manager();
    // The click flipped the button: put back what it showed, the manager stores the opposite.
    m_onOff->setChecked(!m_onOff->isChecked());
    // Without an editable channel, the button is simply left as it was before the click.
    if (!manager || !manager->CanEdit())
        return;
    manager->ToggleOnOff(m_onOff->isChecked() ? 1 : 0);
    RefreshOnOff();
}

std::intptr_t CEchoView::OnMessage(unsigned message, std::uintptr_t, std::intptr_t)
{
    // The setters' UM_ECHOCHANGED is not heard: the page refreshes what it edited itself.
    if (message == UM_VALUESCHANGED)
        RefreshAll();
    return 0;
}
