/*
 * Builds the automix editor pages (all gates, ducker, NOM and single channel) from tables of rows.
 * Each strip is a framed column with one button per row, plus a spin for menu and dialog rows.
 * Strip s shows channel s; the channel page has one strip that follows the manager's current
 * channel, beside a gate graph. Widgets are made in the constructor but are placed and filled only
 * in OnInitialUpdate, once a manager is attached. Clicks and spins write through CAutomixMan and
 * then refresh their strip, while manager messages refresh whole pages. Spin presses clear
 * g_bRecordUndo after a step and their release sets it again, so a held arrow makes one undo step.
 */
#include "CAutomixStripView.h"

#include "EditorForm.h"
#include "CColoredButton.h"
#include "CDeviceMan.h"
#include "CFormTabOrder.h"
#include "CGateCurve.h"
#include "CGateGraphWnd.h"
#include "CNotifySpinButton.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "UndoGates.h"
#include "UserMessages.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <functional>

namespace {

using F = CAutomixMan;
using Kind = CAutomixStripView::RowKind;

// There is one strip per channel on the all-channel pages.
constexpr int kStrips = 12;
// Strip s starts at x = 4 + 50·s and its lamp at 17 + 50·s, so strip 3 sits at 154 with its lamp
// at 167.
constexpr int kStripWidth = 50;
constexpr int kNameWidth = 53;
constexpr int kNameMargin = 12;
// The channel page's single lamp sits at this fixed x, beside the strip's frame.
constexpr int kChannelLampX = 330;
// The lamp row's y is shared by both lamp pages. LampRect adds m_titleDrop to it, and the GateAll
// "Gate Close" label sits 3 px lower.
constexpr int kLampY = 229;

// The settings of each page from the top, with the texts of their labels and dialogs.
const std::vector<CAutomixStripView::Row> kGateRows = {
    {Kind::Group, F::AutomixGroup, 15, 16, QT_TRANSLATE_NOOP("CAutomixStripView", "Automix Group"), nullptr, nullptr},
    {Kind::Menu, F::LevelAttack, 0, 37, QT_TRANSLATE_NOOP("CAutomixStripView", "Level Attack (ms)"), nullptr, nullptr},
    {Kind::Menu, F::LevelRelease, 1, 58, QT_TRANSLATE_NOOP("CAutomixStripView", "Level Release (ms)"), nullptr, nullptr},
    {Kind::Dialog, F::GateThreshold, 8, 81, QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Threshold (dB)"),
     QT_TRANSLATE_NOOP("CAutomixStripView", "Threshold Setting"), QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Threshold (dB)")},
    {Kind::Dialog, F::GateHysteresis, 9, 102, QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Hysteresis (dB)"),
     QT_TRANSLATE_NOOP("CAutomixStripView", "Hysteresis Setting"), QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Hysteresis (dB)")},
    {Kind::Dialog, F::GateDepth, 10, 123, QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Depth (dB)"),
     QT_TRANSLATE_NOOP("CAutomixStripView", "Depth Setting"), QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Depth (dB)")},
    {Kind::Menu, F::GateHold, 11, 144, QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Hold (ms)"), nullptr, nullptr},
    {Kind::Menu, F::GateAttack, 12, 165, QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Attack (ms)"), nullptr, nullptr},
    {Kind::Menu, F::GateRelease, 13, 186, QT_TRANSLATE_NOOP("CAutomixStripView", "Gate Release (ms)"), nullptr, nullptr},
    {Kind::Toggle, F::GateOn, 14, 207, QT_TRANSLATE_NOOP("CAutomixStripView", "Gate On/Off"), nullptr, nullptr},
};

// The channel page's controls of those rows, as its form numbers them (no spin: 0).
constexpr int kChannelButtonIds[] = {2958, 2919, 2920, 2921, 2922, 2923, 2924, 2925, 2926, 2589};
// Both arrays are indexed by row of kGateRows, which the channel page uses, so each needs exactly
// ten entries in the table's order. A 0 is never entered, because rows without a spin are skipped.
constexpr int kChannelSpinIds[] = {0, 2928, 2929, 2930, 2931, 2932, 2933, 2934, 2935, 0};

const std::vector<CAutomixStripView::Row> kDuckerRows = {
    {Kind::Group, F::AutomixGroup, 15, 18, QT_TRANSLATE_NOOP("CAutomixStripView", "Automix Group"), nullptr, nullptr},
    {Kind::Dialog, F::DuckerPriority, 3, 40, QT_TRANSLATE_NOOP("CAutomixStripView", "Ducker Priority Level"),
     QT_TRANSLATE_NOOP("CAutomixStripView", "Level Setting"), QT_TRANSLATE_NOOP("CAutomixStripView", "Ducker Priority Level")},
    {Kind::Dialog, F::DuckerDepth, 4, 62, QT_TRANSLATE_NOOP("CAutomixStripView", "Ducker Depth (dB)"),
     QT_TRANSLATE_NOOP("CAutomixStripView", "Depth Setting"), QT_TRANSLATE_NOOP("CAutomixStripView", "Ducker Depth (dB)")},
    {Kind::Menu, F::DuckerAttack, 5, 84, QT_TRANSLATE_NOOP("CAutomixStripView", "Ducker Attack (ms)"), nullptr, nullptr},
    {Kind::Menu, F::DuckerRelease, 6, 106, QT_TRANSLATE_NOOP("CAutomixStripView", "Ducker Release (ms)"), nullptr, nullptr},
    {Kind::Toggle, F::DuckerOn, 7, 128, QT_TRANSLATE_NOOP("CAutomixStripView", "Ducker On/Off"), nullptr, nullptr},
};

// The NOM page's group attenuations are not rows; CreateAttenuations adds them separately.
const std::vector<CAutomixStripView::Row> kNomRows = {
    {Kind::Group, F::AutomixGroup, 15, 18, QT_TRANSLATE_NOOP("CAutomixStripView", "Automix Group"), nullptr, nullptr},
    {Kind::Toggle, F::NomOn, 2, 40, QT_TRANSLATE_NOOP("CAutomixStripView", "NOM On/Off"), nullptr, nullptr},
};

// The page's form, which draws the gate lamps between its controls.
class CLampForm : public QWidget
{
public:
    // The callback runs on each paint of the form's own surface, which lies under its child
    // controls. A lamp is therefore seen only where no control covers it.
    explicit CLampForm(std::function<void(QPainter&)> draw) : m_draw(std::move(draw)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_draw(painter);
    }

private:
    std::function<void(QPainter&)> m_draw;
};

// Looks up, at run time, the texts that the row tables marked for translation, under the same
// context, so that the marked entries are found.
QString Tr(const char* text)
{
    return QCoreApplication::translate("CAutomixStripView", text);
}

// A value dialog speaks the user's language, while the page's labels read as its On/Off buttons
// in both languages: the dialog's label repeats the row's label in a translation of its own.
constexpr const char* kValueDialog = "value dialog";
[[maybe_unused]] const char* const kDialogLabels[][2] = {
    QT_TRANSLATE_NOOP3("CAutomixStripView", "Gate Threshold (dB)", "value dialog"),
    QT_TRANSLATE_NOOP3("CAutomixStripView", "Gate Hysteresis (dB)", "value dialog"),
    QT_TRANSLATE_NOOP3("CAutomixStripView", "Gate Depth (dB)", "value dialog"),
    QT_TRANSLATE_NOOP3("CAutomixStripView", "Ducker Priority Level", "value dialog"),
    QT_TRANSLATE_NOOP3("CAutomixStripView", "Ducker Depth (dB)", "value dialog"),
    QT_TRANSLATE_NOOP3("CAutomixStripView", "NOM Attenuation", "value dialog"),
};

// This is the same context as Tr, plus the "value dialog" disambiguation, so "Gate Depth (dB)" can
// translate one way on the page and another way in its dialog.
QString DialogTr(const char* text)
{
    return QCoreApplication::translate("CAutomixStripView", text, kValueDialog);
}

// The low byte is red, the next is green and the third is blue; the top byte is dropped. For
// example, 0x00FF8000 gives red 0, green 128 and blue 255.
QColor FromColorRef(unsigned long ref)
{
    return QColor(static_cast<int>(ref & 0xFF), static_cast<int>((ref >> 8) & 0xFF), static_cast<int>((ref >> 16) & 0xFF));
}

// The ducker priority is shown and typed one higher than it is stored.
int ShownOffset(CAutomixMan::Field field)
{
    // Callers add this offset before showing a value and subtract it after typing. A stored
    // priority 0 shows as 1.
    return field == CAutomixMan::DuckerPriority ? 1 : 0;
}

} // namespace

// GateAll and Channel both take the gate rows. The form's draw callback captures this view, and
// DrawLamps does the painting.
CAutomixStripView::CAutomixStripView(Page page, QWidget* parent)
    : CBlockView(parent), m_page(page), m_rows(page == Page::Ducker ? kDuckerRows : page == Page::Nom ? kNomRows : kGateRows),
      m_form(new CLampForm([this](QPainter& painter) { DrawLamps(painter); }))
{
    ApplyEditorColours(this, m_form);
    setWidget(m_form);
    // The form keeps the fixed size it is given later; the scroll area scrolls instead of
    // stretching it.
    setWidgetResizable(false);
    // m_lamps holds one cached status per strip, starting at 0. The first RefreshLamps therefore
    // repaints only the lamps whose status is not 0.
    const int strips = page == Page::Channel ? 1 : kStrips;
    m_lamps.assign(static_cast<std::size_t>(strips), 0);
    for (int s = 0; s < strips; ++s) {
        Strip strip;
        strip.frame = new QGroupBox(m_form);
        for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
            const Row& row = m_rows[static_cast<std::size_t>(r)];
            // Only group rows get a CColoredButton. RefreshStrip's static_cast relies on this.
            QPushButton* button = row.kind == RowKind::Group ? new CColoredButton(m_form) : new QPushButton(m_form);
            // Only toggles are checkable, because OnToggle reads the check state that the click
            // has just flipped.
            button->setCheckable(row.kind == RowKind::Toggle);
            // The lambda captures indices, not widgets. The row's kind is looked up at click time.
            connect(button, &QPushButton::clicked, this, [this, s, r] {
                if (m_rows[static_cast<std::size_t>(r)].kind == RowKind::Toggle)
                    OnToggle(s, r);
                else
                    OnButton(s, r);
            });
            strip.buttons.push_back(button);
            CNotifySpinButton* spin = nullptr;
            // Group and toggle rows still push a null spin, so strip.spins stays parallel to
            // buttons and to m_rows.
            if (row.kind == RowKind::Menu || row.kind == RowKind::Dialog) {
                spin = new CNotifySpinButton(m_form);
                connect(spin, &CNotifySpinButton::deltaPos, this, [this, s, r](int delta) { OnSpin(s, r, delta); });
                // The release turns undo recording back on, which OnSpin turned off after the
                // press's first step.
                connect(spin, &CNotifySpinButton::released, this, [] { g_bRecordUndo = TRUE; });
            }
            strip.spins.push_back(spin);
        }
        m_strips.push_back(strip);
    }
    if (page == Page::Nom)
        CreateAttenuations();
    if (page == Page::Channel) {
        m_graph = new CGateGraphWnd(m_form);
        // Dragging the curve changes the gate settings, so strip 0's buttons are refreshed on each
        // drag step to follow it.
        connect(m_graph, &CGateGraphWnd::dragStep, this, [this] { RefreshStrip(0); });
        // The graph, the channel's frame, then each row's button and spin from the top.
        const Strip& strip = m_strips.front();
        std::vector<CTabStop> stops = {{2936, m_graph}, {2927, strip.frame}};
        // r indexes the id arrays. This holds only because the channel page uses kGateRows, with
        // ten rows.
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            stops.push_back({kChannelButtonIds[r], strip.buttons[r]});
            if (strip.spins[r])
                stops.push_back({kChannelSpinIds[r], strip.spins[r]});
        }
        CFormTabOrder::Set(m_form, stops);
    }
    setObjectName(page == Page::GateAll  ? QStringLiteral("AutomixGateAllView")
                  : page == Page::Ducker ? QStringLiteral("AutomixDuckerView")
                  : page == Page::Nom    ? QStringLiteral("AutomixNomView")
                                         : QStringLiteral("AutomixChannelView"));
}

CAutomixMan* CAutomixStripView::Manager() const
{
    return dynamic_cast<CAutomixMan*>(GetManager());
}

// On the all-strip pages the strip is the channel. On the channel page the manager's current
// channel is used, or -1 with no manager; RefreshStrip treats -1 as nothing to show.
int CAutomixStripView::ChannelOf(int strip) const
{
    if (m_page != Page::Channel)
        return strip;
    CAutomixMan* manager = Manager();
    return manager ? manager->GetCurrentChannel() : -1;
}

// A linear search that returns -1 for a field not on this page. GateThreshold on the ducker page,
// for example, makes Button and Spin return null.
int CAutomixStripView::RowIndex(CAutomixMan::Field field) const
{
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].field == field)
            return static_cast<int>(r);
    return -1;
}

QPushButton* CAutomixStripView::Button(int strip, CAutomixMan::Field field) const
{
    const int r = RowIndex(field);
    return r < 0 ? nullptr : StripAt(strip).buttons[static_cast<std::size_t>(r)];
}

CNotifySpinButton* CAutomixStripView::Spin(int strip, CAutomixMan::Field field) const
{
    const int r = RowIndex(field);
    return r < 0 ? nullptr : StripAt(strip).spins[static_cast<std::size_t>(r)];
}

// Groups run 0 to 3, and only CreateAttenuations fills these, which happens on the NOM page alone.
QPushButton* CAutomixStripView::AttenuationButton(int group) const
{
    return m_attenuations[static_cast<std::size_t>(group)];
}

CNotifySpinButton* CAutomixStripView::AttenuationSpin(int group) const
{
    return m_attenuationSpins[static_cast<std::size_t>(group)];
}

// Group g sits at x = 298 + 77·g, with a 60 px button followed by a 12 px spin, leaving 5 px
// before the next group. Group 2, for example, has its button at 452, its spin at 512 and its
// caption at 464.
void CAutomixStripView::CreateAttenuations()
{
    for (int g = 0; g < 4; ++g) {
        const int x = 298 + 77 * g;
        auto* label = new QLabel(tr("Group %1").arg(QChar('A' + g)), m_form);
        PlaceCaption(label, QRect(x + 12, 106, 125, 14));
        m_labels.push_back(label);
        m_attenuations[static_cast<std::size_t>(g)] = new CColoredButton(m_form);
        m_attenuations[static_cast<std::size_t>(g)]->setGeometry(x, 120, 60, 20);
        // Group colours are fixed per group, so they are set once here and not on refresh.
        m_attenuations[static_cast<std::size_t>(g)]->SetColors(FromColorRef(CAutomixMan::GetGroupColor(g)),
                                                               FromColorRef(CAutomixMan::GetGroupTextColor(g)));
        connect(m_attenuations[static_cast<std::size_t>(g)], &QPushButton::clicked, this, [this, g] { OnAttenuationButton(g); });
        m_attenuationSpins[static_cast<std::size_t>(g)] = new CNotifySpinButton(m_form);
        m_attenuationSpins[static_cast<std::size_t>(g)]->setGeometry(x + 60, 120, 12, 20);
        connect(m_attenuationSpins[static_cast<std::size_t>(g)], &CNotifySpinButton::deltaPos, this,
                [this, g](int delta) { OnAttenuationSpin(g, delta); });
        // The gate opens whatever the security settings say by now: they may have changed while
        // the arrow was held (read back from the unit).
        connect(m_attenuationSpins[static_cast<std::size_t>(g)], &CNotifySpinButton::released, this, [] { g_bRecordUndo = TRUE; });
    }
    auto* title = new QLabel(tr("NOM Attenuation"), m_form);
    PlaceCaption(title, QRect(298, 88, 200, 14));
    m_labels.push_back(title);
}

// Without a manager nothing is laid out or filled, and the widgets keep their default geometry.
// Layout runs here, not in the constructor, because the channel page's graph needs the manager.
void CAutomixStripView::OnInitialUpdate()
{
    if (!Manager())
        return;
    if (m_page == Page::Channel)
        LayoutChannelPage();
    else
        LayoutStrips();
    RefreshAll();
}

// ys must hold one y per row. Each label is 125×16 at the given x.
void CAutomixStripView::LayoutLabels(int x, const std::vector<int>& ys)
{
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        auto* label = new QLabel(Tr(m_rows[r].label), m_form);
        label->setGeometry(x, ys[r], 125, 16);
        m_labels.push_back(label);
    }
}

// Strip s's frame starts 4 px left of its buttons, at x = 4 + 50·s. Strip 11 thus spans 550 to
// 600, and the labels start at 602, just past it.
void CAutomixStripView::LayoutStrips()
{
    const int frameHeight = m_page == Page::GateAll ? 245 : m_page == Page::Ducker ? 154 : 65;
    std::vector<int> ys;
    for (int s = 0; s < kStrips; ++s) {
        const int x = 4 + kStripWidth * s;
        const Strip& strip = m_strips[static_cast<std::size_t>(s)];
        strip.frame->setGeometry(x - 4, 1, 50, frameHeight);
        for (std::size_t r = 0; r < m_rows.size(); ++r) {
            const Row& row = m_rows[r];
            // Group and toggle buttons are 44 px wide. A value button is 32 px with its 12 px spin
            // at x + 32, so both kinds of row end at the same edge.
            const bool wide = row.kind == RowKind::Toggle || row.kind == RowKind::Group;
            strip.buttons[r]->setGeometry(x, row.y, wide ? 44 : 32, 20);
            if (!wide)
                FitFontToText(strip.buttons[r]);
            if (strip.spins[r])
                strip.spins[r]->setGeometry(x + 32, row.y, 12, 20);
        }
    }
    for (const Row& row : m_rows)
        ys.push_back(row.y + 3);
    LayoutLabels(602, ys);
    if (m_page == Page::GateAll) {
        auto* lamp = new QLabel(tr("Gate Close"), m_form);
        lamp->setGeometry(602, kLampY + 3, 125, 16);
        m_labels.push_back(lamp);
    }
    const QSize size = m_page == Page::GateAll ? QSize(730, 250) : m_page == Page::Ducker ? QSize(750, 230) : QSize(700, 150);
    m_form->setFixedSize(size);
    // The lamps are painted, not widgets, so the shift that MakeRoomUnderTitles reports is kept
    // and added in LampRect to keep them in line with the moved controls.
    m_titleDrop = MakeRoomUnderTitles(m_form, Frames(), m_rows.front().y);
    FitFormToTexts(m_form);
}

// The graph fills the left 300×230. The single strip's value buttons are 38 px with the spin at
// 353 (315 + 38), and the labels start at 371.
void CAutomixStripView::LayoutChannelPage()
{
    m_graph->setGeometry(5, 0, 300, 230);
    // The manager is attached again on each channel change in OnMessage.
    m_graph->AttachManager(Manager());
    const Strip& strip = m_strips[0];
    strip.frame->setGeometry(310, 1, 59, 245);
    std::vector<int> ys;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows[r];
        const bool wide = row.kind == RowKind::Toggle || row.kind == RowKind::Group;
        strip.buttons[r]->setGeometry(315, row.y, wide ? 50 : 38, 20);
        if (!wide)
            FitFontToText(strip.buttons[r]);
        if (strip.spins[r])
            strip.spins[r]->setGeometry(353, row.y, 12, 20);
        ys.push_back(row.y + 3);
    }
    LayoutLabels(371, ys);
    auto* lamp = new QLabel(tr("Gate Close"), m_form);
    lamp->setGeometry(371, 232, 125, 16);
    m_labels.push_back(lamp);
    m_form->setFixedSize(420, 250);
    m_titleDrop = MakeRoomUnderTitles(m_form, Frames(), m_rows.front().y);
    FitFormToTexts(m_form);
}

std::vector<QGroupBox*> CAutomixStripView::Frames() const
{
    std::vector<QGroupBox*> frames;
    for (const Strip& strip : m_strips)
        frames.push_back(strip.frame);
    return frames;
}

// RefreshAttenuations and RefreshLamps each return at once on pages that lack attenuations or
// lamps.
void CAutomixStripView::RefreshAll()
{
    for (int s = 0; s < static_cast<int>(m_strips.size()); ++s)
        RefreshStrip(s);
    RefreshAttenuations();
    RefreshLamps();
}

void CAutomixStripView::RefreshStrip(int s)
{
    CAutomixMan* manager = Manager();
    const int channel = ChannelOf(s);
    // This covers a missing manager and the channel page's -1 as well as an out-of-range channel.
    // In those cases the strip keeps whatever it showed last.
    if (!manager || channel < 0 || channel >= manager->GetChannelCount())
        return;
    const Strip& strip = m_strips[static_cast<std::size_t>(s)];
    CDeviceMan* unit = manager->GetUnit();
    // The unit's input name goes through CShiftJisText::ToUnicode and is then fitted to the frame
    // title's width. With no unit the title is empty.
    const QString name = unit ? CShiftJisText::ToUnicode(unit->GetInputName(channel)) : QString();
    strip.frame->setTitle(FitTextToWidth(QFontMetrics(strip.frame->font()), kNameWidth, name, kNameMargin));
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows[r];
        QPushButton* button = strip.buttons[r];
        switch (row.kind) {
        case RowKind::Toggle: {
            const int on = manager->Get(row.field, channel, -1);
            // The text reads On only for exactly 1, while the button is checked for any value
            // above 0.
            button->setText(on == 1 ? tr("On") : tr("Off"));
            button->setChecked(on > 0);
            break;
        }
        case RowKind::Group: {
            const int group = manager->GetAutomixGroup(channel, -1);
            button->setText(QString::fromLatin1(CAutomixMan::GetGroupLetter(group)));
            static_cast<CColoredButton*>(button)->SetColors(FromColorRef(CAutomixMan::GetGroupColor(group)),
                                                            FromColorRef(CAutomixMan::GetGroupTextColor(group)));
            break;
        }
        // Menu and dialog rows show the manager's parameter text for the row's column.
        default: SetValueText(button, QString::fromStdString(manager->GetParamText(channel, row.column, -1)));
        }
    }
    // Only the channel page's curve rows are disabled without a gate curve. Each of these is a
    // dialog row, so its spin exists.
    const bool hasCurve = manager->GetGateCurve(channel) != nullptr;
    for (CAutomixMan::Field f : {CAutomixMan::GateThreshold, CAutomixMan::GateHysteresis, CAutomixMan::GateDepth}) {
        if (m_page == Page::Channel && Button(0, f)) {
            Button(0, f)->setEnabled(hasCurve);
            Spin(0, f)->setEnabled(hasCurve);
        }
    }
}

void CAutomixStripView::RefreshAttenuations()
{
    CAutomixMan* manager = Manager();
    if (!manager || m_page != Page::Nom)
        return;
    for (int g = 0; g < 4; ++g)
        m_attenuations[static_cast<std::size_t>(g)]->setText(QString::number(manager->GetNomAttenuation(g, -1)));
}

QRect CAutomixStripView::LampRect(int s) const
{
    // A lamp is 15×15. On strip pages it is offset 13 px into the strip.
    const int x = m_page == Page::Channel ? kChannelLampX : 17 + kStripWidth * s;
    return QRect(x, kLampY + m_titleDrop, 15, 15);
}

void CAutomixStripView::RefreshLamps()
{
    CAutomixMan* manager = Manager();
    if (!manager || (m_page != Page::GateAll && m_page != Page::Channel))
        return;
    // Only changed statuses are cached and have their lamp's rectangle repainted, so repeated
    // identical reports cost no paint.
    for (int s = 0; s < static_cast<int>(m_lamps.size()); ++s) {
        const int status = manager->GetGateStatus(ChannelOf(s));
        if (status == m_lamps[static_cast<std::size_t>(s)])
            continue;
        m_lamps[static_cast<std::size_t>(s)] = status;
        m_form->update(LampRect(s));
    }
}

void CAutomixStripView::DrawLamps(QPainter& painter) const
{
    CAutomixMan* manager = Manager();
    if (!manager || (m_page != Page::GateAll && m_page != Page::Channel))
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    for (int s = 0; s < static_cast<int>(m_lamps.size()); ++s) {
        // Lit while the gate of the channel is closed, as the unit says now: off line (the link
        // ended, or never began) every lamp is dark, whatever was drawn last.
        painter.setPen(Qt::black);
        // Any status other than 0 lights the lamp. The status is read fresh from the manager here,
        // not from m_lamps.
        painter.setBrush(manager->GetGateStatus(ChannelOf(s)) != 0 ? QColor(255, 40, 40) : QColor(60, 60, 60));
        // The 1 px inset keeps the antialiased outline inside the rectangle that RefreshLamps
        // invalidates.
        painter.drawEllipse(LampRect(s).adjusted(1, 1, -1, -1));
    }
}

void CAutomixStripView::AfterChange(const Row& row)
{
    // Only the three curve fields move the graph, which exists only on the channel page.
    if (m_graph && m_graph->Curve() &&
        (row.field == CAutomixMan::GateThreshold || row.field == CAutomixMan::GateHysteresis || row.field == CAutomixMan::GateDepth))
        m_graph->Curve()->Update();
}

void CAutomixStripView::OnButton(int s, int r)
{
    CAutomixMan* manager = Manager();
    const int channel = ChannelOf(s);
    if (!manager || !manager->CanEditChannel(channel))
        return;
    // The row is copied because the dialog's lambda captures it by value and outlives this call.
    const Row row = m_rows[static_cast<std::size_t>(r)];
    QPushButton* button = m_strips[static_cast<std::size_t>(s)].buttons[static_cast<std::size_t>(r)];
    if (row.kind == RowKind::Dialog) {
        // This matches RefreshStrip disabling these buttons when the channel has no curve.
        if (m_page == Page::Channel && !manager->GetGateCurve(channel))
            return;
        const int offset = ShownOffset(row.field);
        m_dialog = new CValueEntryDlg(this, Tr(row.caption), DialogTr(row.dialogLabel), manager->Get(row.field, channel, -1) + offset,
                                      CValueEntryDlg::Kind::Decimal);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->SetTemplateIds(2457);
        // ChannelOf(s) is read at acceptance. On the channel page the value therefore goes to
        // whichever channel is current when OK is pressed. For a ducker priority stored as 2 the
        // dialog shows 3; a typed 4.7 is cut to 4, less 1, and stored as 3.
        connect(m_dialog, &QDialog::accepted, this, [this, s, row, offset] {
            CAutomixMan* m = Manager();
            if (!m || !m_dialog)
                return;
            // A typed decimal is cut toward zero, as the unit's own tools do.
            m->Set(row.field, ChannelOf(s), CValueEntryDlg::Truncated(m_dialog->GetValue()) - offset);
            RefreshStrip(s);
            AfterChange(row);
        });
        m_dialog->open();
        return;
    }
    // Either way the menu entries are checkable, with the current value checked.
    m_menu = new QMenu(this);
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    if (row.kind == RowKind::Group) {
        const int current = manager->GetAutomixGroup(channel, -1);
        for (int g = 0; g < 4; ++g) {
            QAction* item = m_menu->addAction(tr("Group &%1").arg(QChar('A' + g)));
            item->setCheckable(true);
            item->setChecked(g == current);
            // Choosing the group already set makes no call but still refreshes the strip.
            connect(item, &QAction::triggered, this, [this, s, g] {
                CAutomixMan* m = Manager();
                if (m && g != m->GetAutomixGroup(ChannelOf(s), -1))
                    m->SetAutomixGroup(ChannelOf(s), g);
                RefreshStrip(s);
            });
        }
    } else {
        const std::vector<std::string> texts = CAutomixMan::MenuTexts(row.field);
        const int current = manager->Get(row.field, channel, -1);
        // The entry's index is the stored value, so picking the third text stores 2.
        for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
            QAction* item = m_menu->addAction(QString::fromStdString(texts[static_cast<std::size_t>(i)]));
            item->setCheckable(true);
            item->setChecked(i == current);
            connect(item, &QAction::triggered, this, [this, s, row, i] {
                if (CAutomixMan* m = Manager())
                    m->Set(row.field, ChannelOf(s), i);
                RefreshStrip(s);
            });
        }
    }
    // The menu opens 1 px below the button's lower edge.
    m_menu->popup(button->mapToGlobal(QPoint(0, button->height() + 1)));
}

void CAutomixStripView::OnSpin(int s, int r, int delta)
{
    CAutomixMan* manager = Manager();
    const int channel = ChannelOf(s);
    if (!manager || !manager->CanEditChannel(channel))
        return;
    const Row& row = m_rows[static_cast<std::size_t>(r)];
    const bool curveRow = row.field == CAutomixMan::GateThreshold || row.field == CAutomixMan::GateHysteresis ||
                          row.field == CAutomixMan::GateDepth;
    // The gate curve's own rows on the channel page act only on a change.
    const bool curveStep = m_page == Page::Channel && curveRow;
    if (curveStep && !manager->GetGateCurve(channel))
        return;
    // The new value is the current one plus delta. Any limits are left to the manager's Set, whose
    // result is used only on the channel page's curve rows.
    const BOOL changed = manager->Set(row.field, channel, manager->Get(row.field, channel, -1) + delta);
    // Returning before undo recording is cleared means a step that changed nothing leaves the next
    // changing step to record the undo step.
    if (curveStep && !changed)
        return;
    RefreshStrip(s);
    AfterChange(row);
    // The first step of a press records the undo step; the others join it until the release.
    g_bRecordUndo = FALSE;
}

void CAutomixStripView::OnToggle(int s, int r)
{
    CAutomixMan* manager = Manager();
    QPushButton* button = m_strips[static_cast<std::size_t>(s)].buttons[static_cast<std::size_t>(r)];
    // The click toggled the button; it showed the other state before.
    const bool shownOn = !button->isChecked();
    // The button is put back to its old look first. If editing is refused it stays there;
    // otherwise RefreshStrip shows the state the manager keeps.
    button->setChecked(shownOn);
    const int channel = ChannelOf(s);
    if (!manager || !manager->CanEditChannel(channel))
        return;
    // The manager receives the state that was shown (1 or 0) and decides the switch from that.
    manager->SwitchFromShown(m_rows[static_cast<std::size_t>(r)].field, channel, shownOn ? 1 : 0);
    RefreshStrip(s);
}

void CAutomixStripView::OnAttenuationButton(int group)
{
    CAutomixMan* manager = Manager();
    if (!manager || !manager->CanEditNomAttenuation())
        return;
    // Attenuation has no shown offset, so the typed value, cut toward zero, is stored as is.
    m_dialog = new CValueEntryDlg(this, tr("NOM Setting"), DialogTr("NOM Attenuation"), manager->GetNomAttenuation(group, -1),
                                  CValueEntryDlg::Kind::Decimal);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->SetTemplateIds(2457);
    connect(m_dialog, &QDialog::accepted, this, [this, group] {
        if (CAutomixMan* m = Manager(); m && m_dialog)
            m->SetNomAttenuation(group, CValueEntryDlg::Truncated(m_dialog->GetValue()));
        // The refresh runs even when the manager or dialog is gone, restoring the buttons from the
        // manager when one exists.
        RefreshAttenuations();
    });
    m_dialog->open();
}

// This works like OnSpin but with no change check: each step refreshes and clears undo recording
// until the release sets it again.
void CAutomixStripView::OnAttenuationSpin(int group, int delta)
{
    CAutomixMan* manager = Manager();
    if (!manager || !manager->CanEditNomAttenuation())
        return;
    manager->SetNomAttenuation(group, manager->GetNomAttenuation(group, -1) + delta);
    RefreshAttenuations();
    g_bRecordUndo = FALSE;
}

std::intptr_t CAutomixStripView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    switch (message) {
    case UM_VALUESCHANGED:
    // Group changes can recolour every strip, so these messages refresh everything and redraw the
    // gate curve.
    case UM_GROUPCHANGED:
        RefreshAll();
        if (m_graph && m_graph->Curve())
            m_graph->Curve()->Update();
        return 0;
    case UM_CHANNELCHANGED:
        // Only the channel page follows the current channel. The graph is re-attached after the
        // strip refresh.
        if (m_page == Page::Channel) {
            RefreshAll();
            m_graph->AttachManager(Manager());
        }
        return 0;
    case UM_NAMECHANGED:
        for (int s = 0; s < static_cast<int>(m_strips.size()); ++s) {
            // A negative wParam renames every strip. Otherwise only strips showing that channel
            // are refreshed, which on the channel page means only when it is the current one.
            if (static_cast<std::intptr_t>(wParam) < 0 || ChannelOf(s) == static_cast<int>(wParam))
                RefreshStrip(s);
        }
        return 0;
    case UM_GATESTATUSRECEIVED:
        RefreshLamps();
        // Gate status is the only message answered with 1; every other case returns 0.
        return 1;
    case UM_CHANNELSTATUSRECEIVED:
        if (m_graph)
            m_graph->RefreshLevels();
        return 0;
    default:
        return 0;
    }
}

void CAutomixStripView::showEvent(QShowEvent* event)
{
    CBlockView::showEvent(event);
    // Each time the page is shown, the controls and curve are brought up to date, not only when a
    // message arrives.
    RefreshAll();
    if (m_graph && m_graph->Curve())
        m_graph->Curve()->Update();
}
