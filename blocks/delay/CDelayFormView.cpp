/*
 * A scrolling page of delay columns, each framed by a group box holding a time button, a distance
 * button, a drag spin and an On/Off button. Above the columns are an Increments group of four step
 * radios and an Options button. LayoutChannels places everything in pixels and fills it in, and
 * FitFormToTexts then grows the form to its texts. Values are read and written through the manager
 * cast to IDelayChannels; without one, the getters fall back to fixed values. Each column caches
 * its last delay in samples, so a refresh rewrites time and distance only when the delay changed.
 * Edits go through dialogs opened with open() whose accepted handlers clamp, write and refresh,
 * while the spin closes the undo gate and its release reopens it.
 */
#include "CDelayFormView.h"

#include "EditorForm.h"
#include "CDelayDistanceDlg.h"
#include "CDelayOptionsDlg.h"
#include "CDelayTimeDlg.h"
#include "CFormLetters.h"
#include "CNotifyDragSpin.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "CWndMan.h"
#include "DelayUnits.h"
#include "IDelayChannels.h"
#include "UndoGates.h"
#include "UserMessages.h"
#include "DelayOptionsOrder.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The unit's panel: columns 55 pixels apart, 44 of them for the values.
constexpr int kColumnWidth = 55;
// Together with kColumnWidth this leaves an 11-pixel gap that ColumnPitch keeps however wide
// ValueWidth grows.
constexpr int kValueWidth = 44;
// The width of the row labels after the last column, and the part of the form's starting width
// beyond the columns.
constexpr int kLabelWidth = 96;
// The drag spin's position runs from -10 to +10 steps of the chosen size.
constexpr int kSpinReach = 10;

// Maps the stored distance unit 0, 1 or 2 to its word. Any other value gives no word, and the
// distance label then shows no text.
QString UnitWord(int unit)
{
    switch (unit) {
    case 0: return CDelayFormView::tr("meters");
    case 1: return CDelayFormView::tr("inches");
    case 2: return CDelayFormView::tr("feet");
    default: return QString();
    }
}

// A step size as its radio button reads: "0.021 ms", "1 ms", "10 ms".
QString StepText(int samples)
{
    // At 48 samples a millisecond, 48 prints as "1" and 480 as "10", while 1 prints with three
    // decimals as "0.021".
    constexpr int kSamplesPerMs = 48;
    const QString ms = samples % kSamplesPerMs == 0 ? QString::number(samples / kSamplesPerMs)
                                                    : QString::number(samples / double(kSamplesPerMs), 'f', 3);
    return ms + QStringLiteral(" ms");
}

} // namespace

// Only builds and connects the widgets; positions and texts come later from LayoutChannels.
// m_columns gets `columns` entries and m_cache one -1 per column, and both are indexed by the same
// column number.
CDelayFormView::CDelayFormView(QWidget* parent, int columns, DelaySteps& steps)
    : CBlockView(parent), m_form(new QWidget), m_cache(static_cast<std::size_t>(columns), -1),
      m_increments(new QGroupBox(tr("Increments"), m_form)), m_steps(new QButtonGroup(this)),
      m_options(new QPushButton(tr("&Options..."), m_form)), m_timeLabel(new QLabel(tr("Time (ms)"), m_form)),
      m_distanceLabel(new QLabel(m_form)), m_onOffLabel(new QLabel(tr("On/Off"), m_form)),
      m_stepSizes(steps)
{
    ApplyEditorColours(this, m_form);
    setWidget(m_form);
    CFormLetters::Give(m_options, this);
    // Keeps the form at the size LayoutChannels and FitFormToTexts give it, so the page scrolls
    // instead of stretching the form.
    setWidgetResizable(false);
    for (int i = 0; i < columns; ++i) {
        Column column;
        column.box = new QGroupBox(m_form);
        column.time = new QPushButton(m_form);
        column.distance = new QPushButton(m_form);
        column.spin = new CNotifyDragSpin(m_form);
        column.spin->SetRange(-kSpinReach, kSpinReach);
        column.onOff = new QPushButton(tr("Off"), m_form);
        column.onOff->setCheckable(true);
        connect(column.time, &QPushButton::clicked, this, [this, i] { OnTime(i); });
        connect(column.distance, &QPushButton::clicked, this, [this, i] { OnDistance(i); });
        connect(column.onOff, &QPushButton::clicked, this, [this, i] { OnOnOff(i); });
        // deltaPos reports how many steps the drag moved, within the spin's ±10 range; OnSpin
        // turns them into samples.
        connect(column.spin, &CNotifyDragSpin::deltaPos, this, [this, i](int steps) { OnSpin(i, steps); });
        // Releasing the spin reopens the undo gate that OnSpin closed after the drag's first
        // change.
        connect(column.spin, &CNotifyDragSpin::released, this, [] { g_bRecordUndo = TRUE; });
        m_columns.push_back(column);
    }
    // The radio ids 0 to 3 are the indices into DelaySteps, and a click stores the clicked one as
    // the current index.
    for (int s = 0; s < 4; ++s) {
        auto* radio = new QRadioButton(StepText(steps.GetSamples(s)), m_form);
        m_steps->addButton(radio, s);
    }
    connect(m_steps, &QButtonGroup::idClicked, this, [this](int index) { m_stepSizes.SetIndex(index); });
    connect(m_options, &QPushButton::clicked, this, [this] { OnOptions(); });
}

// Null when there is no manager or the manager is not an IDelayChannels; every accessor below
// checks for that.
IDelayChannels* CDelayFormView::Block() const
{
    return dynamic_cast<IDelayChannels*>(GetManager());
}

int CDelayFormView::ChannelCount() const
{
    return Block() ? Block()->GetColumnCount() : 0;
}

int CDelayFormView::OutputOf(int i) const
{
    // Without a block, the column's own index stands for its output.
    return Block() ? Block()->GetColumnOutput(i) : i;
}

bool CDelayFormView::IsPresent(int i) const
{
    return Block() && Block()->IsColumnPresent(i);
}

bool CDelayFormView::CanEdit(int i) const
{
    return Block() && Block()->CanEdit(i);
}

int CDelayFormView::GetDelay(int i) const
{
    return Block() ? Block()->GetDelay(i, -1) : 0;
}

int CDelayFormView::GetDelayOn(int i) const
{
    return Block() ? Block()->GetDelayOn(i, -1) : 0;
}

void CDelayFormView::SetDelay(int i, int samples)
{
    if (IDelayChannels* block = Block())
        block->SetDelay(i, samples);
}

void CDelayFormView::SetDelayOn(int i, int on)
{
    if (IDelayChannels* block = Block())
        block->SetDelayOn(i, on);
}

int CDelayFormView::GetMinDelay(int i) const
{
    return Block() ? Block()->GetMinDelay(i) : 0;
}

int CDelayFormView::GetMaxDelay(int i) const
{
    // Without a block the maximum is DelayUnits::kMaxSamples while GetMinDelay gives 0.
    return Block() ? Block()->GetMaxDelay(i) : DelayUnits::kMaxSamples;
}

QRadioButton* CDelayFormView::StepRadio(int index) const
{
    // Null for an index outside 0 to 3, since the group has no button with such an id.
    return qobject_cast<QRadioButton*>(m_steps->button(index));
}

void CDelayFormView::OnInitialUpdate()
{
    // LayoutChannels sizes the form before the distance label has its text, so
    // RefreshDistanceLabel fits the form again afterwards.
    LayoutChannels();
    RefreshDistanceLabel();
}

void CDelayFormView::RefreshCaption(int i)
{
    // The caption names the output the column maps to, converted from Shift-JIS; with no manager
    // the name is empty.
    const QString name = CShiftJisText::ToUnicode(GetManager() ? GetManager()->GetOutputName(OutputOf(i)) : std::string());
    // The name and a margin of 12 fit the column's box.
    QGroupBox* box = m_columns[static_cast<std::size_t>(i)].box;
    box->setTitle(FitTextToWidth(QFontMetrics(box->font()), ColumnPitch() - 2, name, 12));
}

// Measured on the first column's time button, so at least one column must exist.
int CDelayFormView::ValueWidth() const
{
    // Wider than the panel's where the program's font needs it for the longest delay ("682.646").
    return std::max(kValueWidth, ButtonWidthFor(m_columns.front().time, QStringLiteral("888.888")));
}

int CDelayFormView::ColumnPitch() const
{
    // A 44-pixel value width gives the panel's pitch of 55; a 50-pixel width gives 61.
    return ValueWidth() + kColumnWidth - kValueWidth;
}

void CDelayFormView::LayoutChannels()
{
    // Without a manager, nothing is placed or shown yet.
    if (!GetManager())
        return;
    const int pitch = ColumnPitch();
    const int width = ValueWidth();
    for (int i = 0; i < ColumnCount(); ++i) {
        const Column& column = m_columns[static_cast<std::size_t>(i)];
        // With a pitch of 55, column 2 starts at x 115, and its box starts at 110 and is 53 wide,
        // leaving a 2-pixel gap to the next box.
        const int x = 5 + pitch * i;
        const bool present = IsPresent(i);
        column.box->setGeometry(x - 5, 61, pitch - 2, 166);
        column.time->setGeometry(x, 108, width, 20);
        column.distance->setGeometry(x, 128, width, 20);
        column.spin->setGeometry(x, 156, width, 40);
        column.onOff->setGeometry(x, 202, width, 20);
        // A column without its output shows nothing: an On/Off button left there would lie over
        // the labels after the last column and switch an output the unit does not have.
        for (QWidget* control : {static_cast<QWidget*>(column.box), static_cast<QWidget*>(column.time),
                                 static_cast<QWidget*>(column.distance), static_cast<QWidget*>(column.spin),
                                 static_cast<QWidget*>(column.onOff)})
            control->setVisible(present);
        if (!present)
            continue;
        RefreshCaption(i);
        // Resetting the cache to -1 makes RefreshTime rewrite the time text, unless the delay
        // itself is -1.
        m_cache[static_cast<std::size_t>(i)] = -1;
        RefreshTime(i);
        // RefreshDistance formats from the cache that RefreshTime just set, so it must come after
        // it.
        RefreshDistance(i);
        RefreshOnOff(i);
    }
    m_increments->setGeometry(0, 2, 328, 50);
    // Wide enough for its text in the user's language.
    m_options->setGeometry(332, 18, std::max(80, m_options->sizeHint().width()), 20);
    for (int s = 0; s < 4; ++s)
        m_steps->button(s)->setGeometry(5 + 80 * s, 22, 80, 16);
    // Checks the radio of the stored step index; an index outside 0 to 3 leaves none checked.
    if (QAbstractButton* current = m_steps->button(m_stepSizes.GetIndex()))
        current->setChecked(true);
    // The row labels start after ChannelCount columns: with 8 channels and a pitch of 55, they
    // start at x 440.
    const int x = pitch * ChannelCount();
    m_timeLabel->setGeometry(x, 110, kLabelWidth, 14);
    m_distanceLabel->setGeometry(x, 130, kLabelWidth, 14);
    m_onOffLabel->setGeometry(QRect(QPoint(x, 206), OnOffLabelSize()));
    // The starting size is only a floor, because FitFormToTexts only ever grows the form.
    m_form->resize(x + kLabelWidth, 222);
    FitFormToTexts(m_form);
}

void CDelayFormView::RefreshDistanceLabel()
{
    const QString unit = UnitWord(DelayUnits::GetDelayUnit());
    m_distanceLabel->setText(unit.isEmpty() ? QString() : tr("Distance (%1)").arg(unit));
    // The new text may be wider than the old, so the form is fitted again.
    FitFormToTexts(m_form);
}

// Returns whether the delay changed since the last call; only then does it rewrite the time text
// and call AfterTimeChanged.
bool CDelayFormView::RefreshTime(int i)
{
    const int d = GetDelay(i);
    int& cache = m_cache[static_cast<std::size_t>(i)];
    if (d == cache)
        return false;
    cache = d;
    // Time always shows in milliseconds, whatever the distance unit.
    m_columns[static_cast<std::size_t>(i)].time->setText(QString::fromStdString(DelayUnits::FormatDelay(d, DelayUnits::kUnitMs)));
    AfterTimeChanged(i);
    return true;
}

void CDelayFormView::RefreshDistance(int i)
{
    // Formats the cached samples rather than reading them afresh, in the stored distance unit plus
    // one, the same offset OnDistance converts with.
    m_columns[static_cast<std::size_t>(i)].distance->setText(
        QString::fromStdString(DelayUnits::FormatDelay(m_cache[static_cast<std::size_t>(i)], DelayUnits::GetDelayUnit() + 1)));
}

void CDelayFormView::RefreshOnOff(int i)
{
    QPushButton* button = m_columns[static_cast<std::size_t>(i)].onOff;
    const int on = GetDelayOn(i);
    // Any nonzero value counts as on, both for the check and for the text.
    button->setChecked(on != 0);
    button->setText(on != 0 ? tr("On") : tr("Off"));
}

void CDelayFormView::RefreshColumns(bool onOff, bool presentOnly)
{
    // Only columns that exist both as widgets and as block channels are refreshed.
    const int count = std::min(ChannelCount(), ColumnCount());
    for (int i = 0; i < count; ++i) {
        // Without presentOnly, hidden columns still have their texts updated.
        if (presentOnly && !IsPresent(i))
            continue;
        // Distance follows time only when the delay changed, since both show the same cached
        // samples.
        if (RefreshTime(i))
            RefreshDistance(i);
        if (onOff)
            RefreshOnOff(i);
    }
}

void CDelayFormView::SetCurrentChannel(int i)
{
    if (CWndMan* manager = GetManager())
        manager->SetCurrentChannel(i);
}

void CDelayFormView::OnTime(int i)
{
    if (!CanEdit(i))
        return;
    SetCurrentChannel(i);
    auto* dialog = new CDelayTimeDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog opens at the current delay in milliseconds.
    dialog->value = DelayUnits::SamplesToUnit(static_cast<unsigned>(GetDelay(i)), DelayUnits::kUnitMs);
    connect(dialog, &QDialog::accepted, this, [this, dialog, i] {
        const double minimum = DelayUnits::SamplesToUnit(static_cast<unsigned>(GetMinDelay(i)), DelayUnits::kUnitMs);
        const double maximum = DelayUnits::SamplesToUnit(static_cast<unsigned>(GetMaxDelay(i)), DelayUnits::kUnitMs);
        // A typed value outside the column's range is pulled to its nearer end; for example, with
        // a maximum of 1000 ms, 1200 becomes 1000.
        const double v = std::clamp(dialog->value, minimum, maximum);
        SetDelay(i, DelayUnits::UnitToSamples(v, FALSE));
        RefreshColumns(true, false);
    });
    m_dialog = dialog;
    dialog->open();
}

void CDelayFormView::OnDistance(int i)
{
    if (!CanEdit(i))
        return;
    SetCurrentChannel(i);
    // The unit is read once and captured, so the handler converts back in the unit the dialog
    // showed, even if the setting changes while it is open.
    const int unit = DelayUnits::GetDelayUnit();
    auto* dialog = new CDelayDistanceDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A unit outside 0 to 2 gives the dialog an empty label.
    dialog->label = unit >= 0 && unit <= 2 ? CDelayDistanceDlg::LabelFor(unit) : QString();
    dialog->value = DelayUnits::SamplesToUnit(static_cast<unsigned>(GetDelay(i)), unit + 1);
    connect(dialog, &QDialog::accepted, this, [this, dialog, i, unit] {
        const double minimum = DelayUnits::SamplesToUnit(static_cast<unsigned>(GetMinDelay(i)), unit + 1);
        const double maximum = DelayUnits::SamplesToUnit(static_cast<unsigned>(GetMaxDelay(i)), unit + 1);
        const double v = std::clamp(dialog->value, minimum, maximum);
        SetDelay(i, DelayUnits::UnitToSamples(v, TRUE));
        RefreshColumns(true, false);
    });
    m_dialog = dialog;
    dialog->open();
}

void CDelayFormView::OnOnOff(int i)
{
    QPushButton* button = m_columns[static_cast<std::size_t>(i)].onOff;
    if (!CanEdit(i)) {
        // The click has already toggled the checkable button; toggling it back leaves the column
        // as it was.
        button->setChecked(!button->isChecked());
        return;
    }
    SetCurrentChannel(i);
    // Writes the button's new checked state, then RefreshOnOff shows what the block kept.
    SetDelayOn(i, button->isChecked() ? 1 : 0);
    RefreshOnOff(i);
}

void CDelayFormView::OnSpin(int i, int steps)
{
    // A zero step changes nothing and must not close the undo gate.
    if (!CanEdit(i) || steps == 0)
        return;
    SetCurrentChannel(i);
    const int before = GetDelay(i);
    // With a step of 48 samples, a drag of -3 steps lowers the delay by 144 samples before the
    // block applies its own limits.
    SetDelay(i, before + m_stepSizes.GetSamples() * steps);
    // Refreshes only time and distance, since a drag leaves On/Off as it was.
    RefreshColumns(false, false);
    // The rest of this drag joins the step just recorded; the release opens the gate again.
    if (GetDelay(i) != before)
        g_bRecordUndo = FALSE;
}

void CDelayFormView::OnOptions()
{
    auto* dialog = new CDelayOptionsDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Sets the keyboard path before the dialog opens.
    SetDelayOptionsOrder(dialog);
    const double celsius = DelayUnits::GetTemperature();
    dialog->distanceUnit = DelayUnits::GetDelayUnit();
    // A nonzero stored scale shows the temperature as the dialog's scale 0, in Celsius as stored.
    // Zero shows scale 1, converted as C × 1.8 + 32, so 20 reads as 68.
    if (DelayUnits::GetTemperatureScale() != 0) {
        dialog->temperatureScale = 0;
        dialog->temperature = celsius;
    } else {
        dialog->temperatureScale = 1;
        dialog->temperature = celsius * 1.8 + 32.0;
    }
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // Scale 0 saves the typed value with stored scale 1. Scale 1 converts back first, so 68
        // saves as 20 with stored scale 0.
        if (dialog->temperatureScale == 0)
            DelayUnits::SaveTemperature(dialog->temperature, 1);
        else
            DelayUnits::SaveTemperature((dialog->temperature - 32.0) * 0.5555555555555556, 0);
        DelayUnits::SetDelayUnit(dialog->distanceUnit);
        // A new unit changes every distance text and the label, so the columns are laid out and
        // refilled.
        LayoutChannels();
        RefreshDistanceLabel();
    });
    m_dialog = dialog;
    dialog->open();
}

std::intptr_t CDelayFormView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    // Only name changes are handled, and every message returns 0.
    if (message != UM_NAMECHANGED)
        return 0;
    const auto channel = static_cast<std::intptr_t>(wParam);
    for (int i = 0; i < ColumnCount(); ++i) {
        // Retitles only present columns that the changed channel concerns.
        if (IsPresent(i) && NameConcerns(channel, i))
            RefreshCaption(i);
    }
    return 0;
}
