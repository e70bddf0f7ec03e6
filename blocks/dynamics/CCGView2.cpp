/*
 * Edits the manager's current channel in one column of the shared dynamics form, beside a graph of
 * its curve and meters. The constructor builds that column, six row labels and the graph.
 * OnInitialUpdate places the fixed parts once a manager exists and shifts every row down by 50
 * pixels on the input side, where the mode switch and block name show. RefreshAll rereads every
 * field and then lays the rows out for the channel's mode, so switching between compressor and
 * leveler moves and relabels rows. Control edits, graph drags and the manager's messages all end
 * in RefreshColumn, and where the curve depends on the change, in the channel's Update.
 */
#include "CCGView2.h"
#include "EditorForm.h"

#include "CCompMan.h"
#include "CDynChannel.h"
#include "CDynGraphWnd.h"
#include "CFormTabOrder.h"
#include "CNotifySpinButton.h"
#include "UserMessages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

CCGView2::CCGView2(QWidget* parent) : CDynFormView(parent), m_graph(new CDynGraphWnd(Form())), m_modeLabel(new QLabel(Form()))
{
    setObjectName(QStringLiteral("CompChannelView"));
    AddColumn();
    for (QLabel*& label : m_rowLabels)
        label = new QLabel(Form());
    m_modeLabel->setText(BlockName());
    m_modeLabel->hide();
    // A drag moves either the knee, which is the threshold, or the curve's end, which is the
    // ratio. Only that field's text and the name are rewritten during the drag; the layout stays
    // as it is.
    connect(m_graph, &CDynGraphWnd::dragStep, this, [this](int handle) {
        RefreshColumn(0, BitName | (handle == CDynChannel::kKnee ? BitThreshold : BitRatio));
    });
}

// The page has a single column, and it always edits the manager's current channel. Without a
// manager this gives -1, which RefreshColumn treats as nothing to show.
int CCGView2::ChannelOf(int) const
{
    CCompMan* manager = Manager();
    return manager ? manager->GetCurrentChannel() : -1;
}

void CCGView2::OnInitialUpdate()
{
    CCompMan* manager = Manager();
    if (!manager)
        return;
    m_graph->setGeometry(5, 0, 310, 230);
    m_graph->AttachManager(manager);
    // The input side keeps 50 pixels at the top for the switch frame, the mode switch and the
    // block name. LayoutForMode offsets every row by m_top, and inputSide is derived from it.
    m_top = manager->IsInputSide() ? 50 : 0;
    const Column& column = ColumnAt(0);
    const bool inputSide = m_top > 0;
    column.switchFrame->setGeometry(320, 1, 59, 40);
    column.modeSwitch->setGeometry(325, 16, 50, 20);
    column.switchFrame->setVisible(inputSide);
    column.modeSwitch->setVisible(inputSide);
    m_modeLabel->setGeometry(381, 19, 110, 16);
    m_modeLabel->setVisible(inputSide);
    Form()->setFixedSize(500, 230);
    RefreshAll();
}

void CCGView2::LayoutForMode()
{
    const int channel = ChannelOf(0);
    const bool leveler = channel >= 0 && IsLeveler(channel);
    const Column& column = ColumnAt(0);
    const int b = m_top;
    // A leveler's box is 22 pixels shorter than a compressor's (138 against 160), because it has
    // one row fewer.
    column.box->setGeometry(320, b + 1, 59, leveler ? 138 : 160);
    // Rows from the top: compressor threshold, ratio, attack, release, gain, on/off; a leveler
    // has target level, maximum gain (in the gain field), attack, release, on/off.
    struct Place { int field; int y; };
    // In a leveler the maximum gain takes the ratio's place. For example, the Max Gain button sits
    // at m_top + 40, while a compressor's Gain sits at m_top + 113.
    const std::vector<Place> places = leveler
        ? std::vector<Place>{{Threshold, 18}, {Gain, 40}, {Attack, 69}, {Release, 91}}
        : std::vector<Place>{{Threshold, 18}, {Ratio, 40}, {Attack, 69}, {Release, 91}, {Gain, 113}};
    column.value[Ratio]->setVisible(!leveler);
    column.spin[Ratio]->setVisible(!leveler);
    for (const Place& p : places) {
        column.value[p.field]->setGeometry(325, b + p.y, 38, 20);
        FitFontToText(column.value[p.field]);
        column.spin[p.field]->setGeometry(363, b + p.y, 12, 20);
    }
    // The on/off button goes one row below the last value row: y 113 for a leveler, 135 for a
    // compressor.
    column.onOff->setGeometry(325, b + (leveler ? 113 : 135), 50, 20);
    const QStringList texts = leveler
        ? QStringList{tr("Target Level (dB)"), tr("Max Gain (dB)"), tr("Attack (ms)"), tr("Release (ms)"), tr("On/Off"), QString()}
        : QStringList{tr("Threshold (dB)"), tr("Ratio"), tr("Attack (ms)"), tr("Release (ms)"), tr("Gain (dB)"), tr("On/Off")};
    // Each label sits 3 pixels below its button's row (18 → 21, 40 → 43 and so on), so its text
    // lines up with the button text. A leveler's sixth label is left empty.
    const int rows[6] = {21, 43, 72, 94, 116, 138};
    for (int i = 0; i < 6; ++i) {
        m_rowLabels[static_cast<std::size_t>(i)]->setText(texts[i]);
        m_rowLabels[static_cast<std::size_t>(i)]->setGeometry(381, b + rows[i], 115, 16);
    }
    MakeRoomUnderTitles(Form(), {column.box}, b + places.front().y);
    FitFormToTexts(Form());
    SetKeyboardOrder(leveler);
}

void CCGView2::SetKeyboardOrder(bool leveler)
{
    // The page's own order first, then the switch and the value buttons of the mode, moved
    // behind everything else in the order of their rows; the spins keep their places. A leveler
    // has no ratio, which stays where the page lists it.
    const Column& column = ColumnAt(0);
    std::vector<CTabStop> stops = {{1120, column.box}};
    if (leveler)
        stops.push_back({2013, column.value[Ratio]});
    // The spin ids follow the Field order (Threshold, Ratio, Attack, Release, Gain), 12 apart.
    const int spinIds[kFields] = {2073, 2085, 2097, 2109, 2121};
    for (int f = 0; f < kFields; ++f)
        stops.push_back({spinIds[f], column.spin[f]});
    stops.insert(stops.end(), {{2974, column.switchFrame}, {2630, m_graph}, {2973, column.modeSwitch}, {2000, column.value[Threshold]}});
    if (leveler)
        stops.push_back({2061, column.value[Gain]});
    else
        stops.push_back({2013, column.value[Ratio]});
    stops.insert(stops.end(), {{2037, column.value[Attack]}, {2049, column.value[Release]}});
    if (!leveler)
        stops.push_back({2061, column.value[Gain]});
    stops.push_back({2025, column.onOff});
    CFormTabOrder::Set(Form(), stops);
}

void CCGView2::RefreshAll()
{
    // The texts are set before the layout, because LayoutForMode fits each value button's font to
    // the text it holds at that moment.
    RefreshColumn(0, BitAll);
    LayoutForMode();
}

void CCGView2::showEvent(QShowEvent* event)
{
    // What changed while another page was in front: the fields, the curve and the meters.
    CDynFormView::showEvent(event);
    UpdateCurve();
    m_graph->RefreshLevels();
}

void CCGView2::UpdateCurve()
{
    if (CDynChannel* channel = m_graph->Channel())
        channel->Update();
}

// Attack, release and on/off changes leave the curve alone. A mode change relays the rows out,
// because compressor and leveler have different rows.
void CCGView2::AfterChange(int, unsigned bits)
{
    // The channel's name first, whatever changed.
    RefreshColumn(0, BitName | bits);
    if (bits & BitMode)
        LayoutForMode();
    if (bits & (BitThreshold | BitRatio | BitGain | BitMode))
        UpdateCurve();
    // The gain is what the channel's response node stands for: the response views follow it.
    if (bits & BitGain)
        RefreshNodes(ChannelOf(0));
}

std::intptr_t CCGView2::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    // On a channel change the fields and layout are refreshed first, then the graph is reattached
    // to the manager's dynamics channel. A name change is handled only for wParam -1, so other
    // channel names leave the page unchanged. Status messages redraw only the meters.
    switch (message) {
    case UM_CHANNELCHANGED:
        RefreshAll();
        m_graph->AttachManager(Manager());
        return 0;
    case UM_NAMECHANGED:
        if (static_cast<std::intptr_t>(wParam) == -1)
            RefreshColumn(0, BitName);
        return 0;
    case UM_VALUESCHANGED:
    case UM_GROUPCHANGED:
        RefreshAll();
        UpdateCurve();
        return 0;
    case UM_CHANNELSTATUSRECEIVED:
        m_graph->RefreshLevels();
        return 0;
    default:
        return CDynFormView::OnMessage(message, wParam, lParam);
    }
}
