/*
 * Lays out up to twelve channel strips on a form inside the scroll view and ties their controls to
 * one shared level of the page's manager. The constructor makes every strip's widgets and wires
 * each signal to a handler that carries the strip's column. OnInitialUpdate, once a manager is
 * set, applies the fader limits, lays the strips out and fills them, then sets m_built. Only after
 * that does OnMessage act on the change messages. The page subclass supplies the channel count,
 * presence, the level accessor, extras and labels.
 */
#include "CLevelStripView.h"
#include "EditorForm.h"
#include "CFaderCtrl.h"
#include "CNotifySpinButton.h"
#include "UserMessages.h"

#include <QGroupBox>
#include <QPushButton>

using namespace LevelViews;

// All kColumns strips are made here whatever the channel count; Layout later hides those a page
// lacks. Each lambda captures its column c, so one handler serves every strip.
CLevelStripView::CLevelStripView(QWidget* parent, const QString& formName, int minLevel, int maxLevel, Placement placement)
    : CBlockView(parent), m_form(new QWidget), m_placement(placement)
{
    setWidgetResizable(false);
    m_form->setObjectName(formName);
    PaintFace(this, m_form);
    setWidget(m_form);
    for (int c = 0; c < kColumns; ++c) {
        Strip& strip = m_strips[static_cast<std::size_t>(c)];
        strip.box = new QGroupBox(m_form);
        strip.fader = new CFaderCtrl(m_form);
        strip.value = new QPushButton(m_form);
        strip.spin = new CNotifySpinButton(m_form);
        strip.fader->SetRange(minLevel, maxLevel, 60);
        connect(strip.fader, &CFaderCtrl::positionChanging, this, [this, c](int p) { OnFaderChanging(c, p); });
        connect(strip.fader, &CFaderCtrl::released, this, [this, c] { OnFaderReleased(c); });
        connect(strip.spin, &CNotifySpinButton::deltaPos, this, [this, c](int d) { OnSpin(c, d); });
        connect(strip.spin, &CNotifySpinButton::released, this, [this, c] { OnReleased(c); });
        connect(strip.value, &QPushButton::clicked, this, [this, c] { OnValueButton(c); });
    }
}

void CLevelStripView::OnInitialUpdate()
{
    // Without a manager nothing is built and m_built stays false, so OnMessage keeps ignoring
    // messages.
    if (!GetManager())
        return;
    // Limits are applied before the layout and the refresh, so the faders have their bounds before
    // the first values are set.
    RefreshLimits();
    Layout();
    RefreshAll();
    m_built = true;
}

void CLevelStripView::RefreshLimits()
{
    int min = 0;
    int max = 0;
    // When the page reports no limits, the faders are left untouched rather than reset to the
    // constructor's range.
    if (GetLimits(&min, &max))
        for (Strip& strip : m_strips)
            strip.fader->SetLimits(min, max);
}

void CLevelStripView::Layout()
{
    // With no manager the count is 0, so every strip is hidden while still being placed.
    const int count = GetManager() ? ChannelCount() : 0;
    for (int c = 0; c < kColumns; ++c) {
        Strip& strip = m_strips[static_cast<std::size_t>(c)];
        const bool shown = c < count && IsPresent(c);
        for (QWidget* widget : {static_cast<QWidget*>(strip.box), static_cast<QWidget*>(strip.fader),
                                static_cast<QWidget*>(strip.value), static_cast<QWidget*>(strip.spin)})
            widget->setVisible(shown);
        // Strips sit kPitch apart: column 2 gets x = 5 + 55 * 2 = 115, its box at 110, and the
        // value button at 115, 128 pixels below the fader top, with the spin 32 to its right.
        const int x = 5 + kPitch * c;
        const int top = m_placement.faderTop;
        strip.box->setGeometry(x - 5, 1, 53, m_placement.boxHeight);
        strip.fader->setGeometry(x, top, 44, 126);
        strip.value->setGeometry(x, top + 128, 32, 18);
        FitFontToText(strip.value);
        strip.spin->setGeometry(x + 32, top + 128, 12, 18);
        PlaceExtras(c, x, shown);
        RefreshNames(c);
    }
    PlaceLabels(count);
    // Only the boxes of shown strips are handed on, so hidden columns take no part in making room
    // under titles.
    std::vector<QGroupBox*> boxes;
    for (const Strip& strip : m_strips)
        if (!strip.box->isHidden())
            boxes.push_back(strip.box);
    MakeRoomUnderTitles(m_form, boxes, kFirstRow);
    FitFormToTexts(m_form);
}

void CLevelStripView::RefreshNames(int channel)
{
    Strip& strip = m_strips[static_cast<std::size_t>(channel)];
    // 53 is the box's own width from Layout, given with the box's font for the caption text.
    strip.box->setTitle(ChannelName(GetManager(), IsInputSide(), channel, 53, strip.box->font()));
}

void CLevelStripView::OnFaderChanging(int c, int position)
{
    if (GetManager())
        MoveLevel(Level(), m_strips[static_cast<std::size_t>(c)].fader, c, position);
}

void CLevelStripView::OnSpin(int c, int delta)
{
    if (GetManager())
        StepLevel(Level(), c, delta);
}

void CLevelStripView::OnValueButton(int c)
{
    if (!GetManager())
        return;
    const auto [caption, label] = DialogTexts();
    TypeLevel(this, Level(), c, caption, label);
}

void CLevelStripView::OnReleased(int)
{
    // Ending a drag or a held spin calls OpenUndoGate; the channel itself is not needed.
    OpenUndoGate();
}

std::intptr_t CLevelStripView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    // Messages that arrive before the first build are dropped, since the strips have not been laid
    // out or limited yet.
    if (!m_built)
        return 0;
    switch (message) {
    case UM_VALUESCHANGED:
    case UM_GROUPCHANGED:
    case UM_LEVELCHANGED:
        RefreshLimits();
        RefreshAll();
        return 0;
    case UM_NAMECHANGED: {
        // wParam is read as signed, so a negative value refreshes every title. A value of 3
        // refreshes only column 3's strip, and 12 or more refreshes none.
        const auto which = static_cast<std::intptr_t>(wParam);
        for (int c = 0; c < kColumns; ++c)
            if (which < 0 || which == c)
                RefreshNames(c);
        return 0;
    }
    default:
        return 0;
    }
}
