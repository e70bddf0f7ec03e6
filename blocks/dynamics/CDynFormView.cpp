/*
 * Holds what the dynamics editors share: it builds columns of value buttons, spins, an on/off
 * button and a mode switch on a form inside the scroll area, and turns their clicks into manager
 * calls. Subclasses choose the channel a column edits (ChannelOf) and what follows a change
 * (AfterChange). Every edit path checks CanEditChannel, writes through SetField or a manager
 * setter, and on success calls AfterChange with the bits of what changed. RefreshColumn works the
 * other way: it reads the manager, rewrites only the controls whose bits are set, and then lets
 * the subclass react in AfterRefresh. Threshold and gain are typed into a dialog; ratio, attack
 * and release are picked from menus whose item index is the stored value.
 */
#include "CDynFormView.h"

#include "EditorForm.h"
#include "CCompMan.h"
#include "CDeviceMan.h"
#include "CValueEntryDlg.h"
#include "CNotifySpinButton.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "UndoGates.h"
#include "UserMessages.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

namespace {

constexpr int kNameWidth = 53;
constexpr int kNameMargin = 12;

} // namespace

// The form is created without a parent and handed to setWidget. Because the widget is not
// resizable, the form keeps the size the subclass gives it.
CDynFormView::CDynFormView(QWidget* parent) : CBlockView(parent), m_form(new QWidget)
{
    ApplyEditorColours(this, m_form);
    setWidget(m_form);
    setWidgetResizable(false);
}

CCompMan* CDynFormView::Manager() const
{
    return dynamic_cast<CCompMan*>(GetManager());
}

// The lambdas capture the column's index rather than pointers into m_columns. A later AddColumn
// may move the vector, which also makes the returned reference valid only until then.
CDynFormView::Column& CDynFormView::AddColumn()
{
    const int index = static_cast<int>(m_columns.size());
    Column column;
    column.box = new QGroupBox(m_form);
    for (int f = 0; f < kFields; ++f) {
        const Field field = static_cast<Field>(f);
        column.value[f] = new QPushButton(m_form);
        column.spin[f] = new CNotifySpinButton(m_form);
        connect(column.value[f], &QPushButton::clicked, this, [this, index, field] { OnValueButton(index, field); });
        connect(column.spin[f], &CNotifySpinButton::deltaPos, this, [this, index, field](int delta) { OnSpin(index, field, delta); });
        // Releasing the spin turns undo recording back on. OnSpin turns it off after each step
        // when GroupsSpinSteps is true, so one press records as one undo step.
        connect(column.spin[f], &CNotifySpinButton::released, this, [this] {
            if (GroupsSpinSteps())
                g_bRecordUndo = TRUE;
        });
    }
    column.onOff = new QPushButton(tr("On"), m_form);
    column.onOff->setCheckable(true);
    connect(column.onOff, &QPushButton::clicked, this, [this, index] { OnOnOff(index); });
    column.switchFrame = new QGroupBox(m_form);
    column.switchFrame->hide();
    // The switch starts with the compressor's name; a refresh with BitMode then sets the channel's
    // real mode.
    column.modeSwitch = new QPushButton(ModeName(false), m_form);
    column.modeSwitch->setCheckable(true);
    column.modeSwitch->hide();
    connect(column.modeSwitch, &QPushButton::clicked, this, [this, index] { OnModeSwitch(index); });
    m_columns.push_back(column);
    return m_columns.back();
}

bool CDynFormView::IsLeveler(int channel) const
{
    CCompMan* manager = Manager();
    // Without a manager every channel counts as a compressor.
    return manager && manager->GetMode(channel, -1) == CCompMan::kModeLeveler;
}

QString CDynFormView::ChannelName(int channel) const
{
    CCompMan* manager = Manager();
    CDeviceMan* unit = manager ? manager->GetUnit() : nullptr;
    if (!unit)
        return QString();
    const std::string name = manager->IsInputSide() ? unit->GetInputName(channel) : unit->GetOutputName(channel);
    return FitTextToWidth(QFontMetrics(font()), kNameWidth, CShiftJisText::ToUnicode(name), kNameMargin);
}

int CDynFormView::GetField(int channel, Field field) const
{
    CCompMan& m = *Manager();
    switch (field) {
    case Threshold: return m.GetThreshold(channel, -1);
    case Ratio: return m.GetRatio(channel, -1);
    case Attack: return m.GetAttack(channel, -1);
    case Release: return m.GetRelease(channel, -1);
    // Any field past Release, including Gain, reads the gain.
    default: return m.GetGain(channel, -1);
    }
}

// Returns whether the manager accepted the value (a nonzero result). Callers run AfterChange only
// on true, so a rejected value leaves the controls as they were.
bool CDynFormView::SetField(int channel, Field field, int value)
{
    CCompMan& m = *Manager();
    switch (field) {
    case Threshold: return m.SetThreshold(channel, value) != FALSE;
    case Ratio: return m.SetRatio(channel, value) != FALSE;
    case Attack: return m.SetAttack(channel, value) != FALSE;
    case Release: return m.SetRelease(channel, value) != FALSE;
    default: return m.SetGain(channel, value) != FALSE;
    }
}

QString CDynFormView::FieldText(int channel, Field field) const
{
    // Mode 1 selects the leveler's attack and release texts. A threshold shows as a bare number,
    // for example -20 as "-20".
    const int mode = IsLeveler(channel) ? 1 : 0;
    const int value = GetField(channel, field);
    switch (field) {
    case Threshold: return QString::number(value);
    case Ratio: return QString::fromStdString(CCompMan::RatioText(value));
    case Attack: return QString::fromStdString(CCompMan::AttackText(value, mode));
    case Release: return QString::fromStdString(CCompMan::ReleaseText(value, mode));
    default: return QString::fromStdString(CCompMan::GainText(value));
    }
}

QStringList CDynFormView::MenuTexts(Field field, bool leveler) const
{
    QStringList texts;
    // The ratio menu has eight entries, and an entry's position is the stored ratio: 0 is 1 : 1
    // and 7 is Inf. : 1.
    if (field == Ratio) {
        for (const char* text : {"1 : 1", "2 : 1", "3 : 1", "4 : 1 ", "8 : 1 ", "12 : 1 ", "20 : 1"})
            texts << QString::fromLatin1(text);
        texts << tr("Inf. : 1");
        return texts;
    }
    const int mode = leveler ? 1 : 0;
    for (const std::string& text : field == Attack ? CCompMan::AttackMenuTexts(mode) : CCompMan::ReleaseMenuTexts(mode))
        texts << QString::fromStdString(text);
    return texts;
}

std::pair<QString, QString> CDynFormView::DialogTexts(Field field, bool leveler) const
{
    // Any field other than the threshold gets the gain's texts. The method is virtual, so a
    // subclass may give its own.
    if (field == Threshold)
        return leveler ? std::pair{tr("Target Level"), tr("Level (dB)")} : std::pair{tr("Threshold Setting"), tr("Thresh (dB)")};
    return leveler ? std::pair{tr("Max Gain Setting"), tr("Gain (dB)")} : std::pair{tr("Gain Setting"), tr("Gain (dB)")};
}

void CDynFormView::RefreshColumn(int index, unsigned bits)
{
    CCompMan* manager = Manager();
    // Returns without touching anything when there is no manager, when the column index is out of
    // range, or when ChannelOf gives a channel outside the manager's count, -1 included.
    if (!manager || index < 0 || index >= ColumnCount())
        return;
    const Column& column = m_columns[static_cast<std::size_t>(index)];
    const int channel = ChannelOf(index);
    if (channel < 0 || channel >= manager->GetChannelCount())
        return;
    const unsigned fieldBits[kFields] = {BitThreshold, BitRatio, BitAttack, BitRelease, BitGain};
    for (int f = 0; f < kFields; ++f) {
        if (bits & fieldBits[f])
            SetValueText(column.value[f], FieldText(channel, static_cast<Field>(f)));
    }
    if (bits & (BitOnOff | BitOnOffClicked)) {
        // The button reads "On" only for the value 1, and it is checked for any value above 0.
        const int on = manager->GetOnOff(channel, -1);
        column.onOff->setText(on == 1 ? tr("On") : tr("Off"));
        column.onOff->setChecked(on > 0);
    }
    if (bits & BitName)
        column.box->setTitle(ChannelName(channel));
    if (bits & BitMode) {
        const bool leveler = IsLeveler(channel);
        SetValueText(column.modeSwitch, ModeName(leveler));
        column.modeSwitch->setChecked(leveler);
    }
    // AfterRefresh runs even when no bit matched a control.
    AfterRefresh(index, bits);
}

void CDynFormView::RefreshAll()
{
    for (int c = 0; c < ColumnCount(); ++c)
        RefreshColumn(c, BitAll);
}

void CDynFormView::RefreshNodes(int)
{
    // The channel argument is not used; the manager refreshes its nodes as a whole.
    if (CCompMan* manager = Manager())
        manager->RefreshNodes();
}

void CDynFormView::OnValueButton(int index, Field field)
{
    CCompMan* manager = Manager();
    const int channel = ChannelOf(index);
    if (!manager || !manager->CanEditChannel(channel))
        return;
    const bool leveler = IsLeveler(channel);
    if (field == Threshold || field == Gain) {
        const auto [caption, label] = DialogTexts(field, leveler);
        // The dialog opens with the field's current value. WA_DeleteOnClose deletes it when it
        // closes, and the QPointer then reads null, which is why the accepted handler tests
        // m_dialog first.
        m_dialog = new CValueEntryDlg(this, caption, label, GetField(channel, field));
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->SetTemplateIds(2638);
        connect(m_dialog, &QDialog::accepted, this, [this, index, field] {
            // The channel is looked up again through ChannelOf when the dialog is accepted, not
            // when it was opened.
            if (m_dialog && SetField(ChannelOf(index), field, static_cast<int>(m_dialog->GetValue())))
                AfterChange(index, field == Threshold ? BitThreshold : BitGain);
        });
        // open() returns at once; the value is applied later, in the accepted handler.
        m_dialog->open();
        return;
    }
    // Ratio, attack and release: a menu of the values below the button, the current one checked.
    m_menu = new QMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    const QStringList texts = MenuTexts(field, leveler);
    const int current = GetField(channel, field);
    for (int i = 0; i < texts.size(); ++i) {
        QAction* item = m_menu->addAction(texts[i]);
        item->setCheckable(true);
        // The item whose position equals the stored value is checked; for example a stored ratio
        // of 3 checks "4 : 1".
        item->setChecked(i == current);
        connect(item, &QAction::triggered, this, [this, index, field, i] { OnMenuChoice(index, field, i); });
    }
    QPushButton* button = m_columns[static_cast<std::size_t>(index)].value[field];
    // The menu pops up 1 pixel below the button's bottom-left corner, and closing it deletes it
    // and clears m_menu.
    m_menu->popup(button->mapToGlobal(QPoint(0, button->height() + 1)));
}

void CDynFormView::OnMenuChoice(int index, Field field, int value)
{
    if (SetField(ChannelOf(index), field, value))
        AfterChange(index, field == Ratio ? BitRatio : field == Attack ? BitAttack : BitRelease);
}

void CDynFormView::OnSpin(int index, Field field, int delta)
{
    CCompMan* manager = Manager();
    const int channel = ChannelOf(index);
    if (!manager || !manager->CanEditChannel(channel))
        return;
    // Up raises a level and lengthens a time; on the ratio it goes towards 1:1, which raises
    // the end of the curve.
    const int step = field == Ratio ? -delta : delta;
    // Each spin event moves the value by exactly one unit, whatever the size of delta. For
    // example, with the ratio at 2 (3 : 1), delta +1 gives step -1 and a new ratio of 1 (2 : 1).
    if (!SetField(channel, field, GetField(channel, field) + (step > 0 ? 1 : -1)))
        return;
    if (GroupsSpinSteps())
        g_bRecordUndo = FALSE;
    // This table follows the Field order, so bits[field] is the refresh bit of the field that
    // changed.
    const unsigned bits[kFields] = {BitThreshold, BitRatio, BitAttack, BitRelease, BitGain};
    AfterChange(index, bits[field]);
}

void CDynFormView::OnOnOff(int index)
{
    CCompMan* manager = Manager();
    QPushButton* button = m_columns[static_cast<std::size_t>(index)].onOff;
    // The click toggled the button: what it showed before is the other state.
    const bool shown = !button->isChecked();
    // Putting the button back to its pre-click state means a refused edit shows no change.
    // RefreshColumn with BitOnOffClicked then sets the button from what the manager holds.
    button->setChecked(shown);
    const int channel = ChannelOf(index);
    if (!manager || !manager->CanEditChannel(channel))
        return;
    manager->SetOnOff(channel, shown ? 1 : 0);
    AfterChange(index, BitOnOffClicked);
    RefreshNodes(channel);
}

void CDynFormView::OnModeSwitch(int index)
{
    CCompMan* manager = Manager();
    QPushButton* button = m_columns[static_cast<std::size_t>(index)].modeSwitch;
    const int channel = ChannelOf(index);
    if (!manager || !manager->CanEditChannel(channel)) {
        // A refused switch undoes the toggle made by the click. Otherwise, checked means leveler.
        button->setChecked(!button->isChecked());
        return;
    }
    manager->SetMode(channel, button->isChecked() ? CCompMan::kModeLeveler : CCompMan::kModeCompressor);
    AfterChange(index, BitMode);
    RefreshNodes(channel);
}

std::intptr_t CDynFormView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    switch (message) {
    case UM_VALUESCHANGED:
    case UM_GROUPCHANGED:
        RefreshAll();
        return 0;
    case UM_NAMECHANGED:
        for (int c = 0; c < ColumnCount(); ++c) {
            // A negative wParam refreshes the name of every column. Otherwise only the columns
            // editing that channel are refreshed. Other messages are returned as 0 without action.
            if (static_cast<std::intptr_t>(wParam) < 0 || ChannelOf(c) == static_cast<int>(wParam))
                RefreshColumn(c, BitName);
        }
        return 0;
    default:
        return 0;
    }
}

void CDynFormView::showEvent(QShowEvent* event)
{
    CBlockView::showEvent(event);
    // RefreshAll is virtual, so a subclass's layout also runs each time the view is shown.
    RefreshAll();
}
