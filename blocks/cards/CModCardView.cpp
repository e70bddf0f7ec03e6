/*
 * Builds and refreshes what the input module cards share, on a form widget shown in this view. A
 * card calls CreateInputBoxes and, for the digital ones, CreateStatusPart, which places the boxes
 * and creates three status labels per input. RefreshCaptions puts the manager's input names,
 * converted by CShiftJisText and cut to the caption width, into the box titles. RefreshStatus
 * writes the reported lock status, sampling frequency and pre-emphasis texts, dashes while
 * disconnected, and paints the status row red on an alarm. OnMessage drives both refreshes.
 */
#include "CModCardView.h"

#include "EditorForm.h"
#include "CModCardMan.h"
#include "CShiftJisText.h"
#include "FitTextToWidth.h"
#include "UserMessages.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

namespace {

// The margin FitTextToWidth leaves inside the caption width.
constexpr int kCaptionMargin = 12;
// Input k of slot s is 2*s + k.
constexpr int kInputsPerSlot = 2;
// Name changes for channel numbers from this value up are ignored.
constexpr int kMaxInputs = 12;
const QColor kStaticRed(255, 0, 0);

} // namespace

CModCardView::CModCardView(QWidget* parent) : CBlockView(parent), m_form(new QWidget)
{
    ApplyEditorColours(this, m_form);
    setWidget(m_form);
    // With widgetResizable off the form keeps the size SetFormSize gives it, and the view scrolls
    // over it.
    setWidgetResizable(false);
}

CModCardMan* CModCardView::CardManager() const
{
    return dynamic_cast<CModCardMan*>(GetManager());
}

int CModCardView::Slot() const
{
    CModCardMan* manager = CardManager();
    // Without a manager the card works on slot 0.
    return manager ? manager->GetCurrentChannel() : 0;
}

QLabel* CModCardView::AddLabel(const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, m_form);
    PlaceCaption(label, place);
    return label;
}

void CModCardView::SetFormSize(int width, int height)
{
    m_form->resize(width, height);
}

void CModCardView::CreateInputBoxes(int captionWidth)
{
    // The width is kept for RefreshCaptions; the boxes are created unplaced, for the card or
    // CreateStatusPart to position.
    m_captionWidth = captionWidth;
    for (QGroupBox*& box : m_boxes)
        box = new QGroupBox(m_form);
}

void CModCardView::CreateStatusPart(int x, int y)
{
    // Row labels run down the left edge 24 pixels apart from y+40; each input's column starts at
    // x+100+110k, so with x 10 the columns start at 110 and 220.
    AddLabel(tr("Channel Status"), QRect(x, y, 200, 16));
    const QString rows[3] = {tr("Status"), tr("Fs(Hz)"), tr("Pre Emphasis")};
    for (int r = 0; r < 3; ++r)
        AddLabel(rows[r], QRect(x, y + 40 + 24 * r, 96, 18));
    for (int k = 0; k < kInputsPerSlot; ++k) {
        const int left = x + 100 + 110 * k;
        QGroupBox* box = m_boxes[static_cast<std::size_t>(k)];
        // Without CreateInputBoxes there are no boxes, and only the labels are placed.
        if (box)
            box->setGeometry(left, y + 18, 104, 98);
        // Pointers to the member slots let one loop store the status, Fs and emphasis labels in
        // row order.
        QLabel** statics[3] = {&m_status[static_cast<std::size_t>(k)], &m_fs[static_cast<std::size_t>(k)],
                               &m_emphasis[static_cast<std::size_t>(k)]};
        for (int r = 0; r < 3; ++r) {
            // The dashes stay until the first RefreshStatus.
            QLabel* label = AddLabel(QStringLiteral("---------"), QRect(left + 4, y + 40 + 24 * r, 96, 18));
            label->setAlignment(Qt::AlignCenter);
            // Without a filled background the Window colour PaintStatus sets would not show.
            label->setAutoFillBackground(true);
            *statics[r] = label;
        }
    }
}

void CModCardView::RefreshCaptions()
{
    CModCardMan* manager = CardManager();
    if (!manager)
        return;
    const QFontMetrics metrics(font());
    for (int k = 0; k < kInputsPerSlot; ++k) {
        // Cards that never created input boxes skip the caption.
        if (QGroupBox* box = m_boxes[static_cast<std::size_t>(k)]) {
            const QString name = CShiftJisText::ToUnicode(manager->GetInputName(InputOf(k)));
            box->setTitle(FitTextToWidth(metrics, m_captionWidth, name, kCaptionMargin));
        }
    }
}

void CModCardView::SetStaticText(QLabel* label, const QString& text)
{
    // Comparing first skips setText, and so the repaint it causes, when a status message repeats
    // the same text.
    if (label && label->text() != text)
        label->setText(text);
}

void CModCardView::PaintStatus(int k)
{
    CModCardMan* manager = CardManager();
    // The alarm needs a connection and a non-zero status, so a disconnected card always shows
    // white rows.
    const bool alarm = manager && manager->IsConnected() && manager->GetChannelStatus(InputOf(k)) != 0;
    QLabel* statics[3] = {m_status[static_cast<std::size_t>(k)], m_fs[static_cast<std::size_t>(k)],
                          m_emphasis[static_cast<std::size_t>(k)]};
    for (int r = 0; r < 3; ++r) {
        QPalette colours = statics[r]->palette();
        // Only the status row turns red with white text; the Fs and emphasis rows stay black on
        // white.
        const bool red = r == 0 && alarm;
        colours.setColor(QPalette::Window, red ? kStaticRed : QColor(Qt::white));
        colours.setColor(QPalette::WindowText, red ? QColor(Qt::white) : QColor(Qt::black));
        statics[r]->setPalette(colours);
    }
}

void CModCardView::RefreshStatus()
{
    CModCardMan* manager = CardManager();
    // Cards built without CreateStatusPart have no status labels and stop here.
    if (!manager || !m_status[0])
        return;
    const bool connected = manager->IsConnected();
    const QString none = QStringLiteral("---------");
    for (int k = 0; k < kInputsPerSlot; ++k) {
        const int input = InputOf(k);
        const auto i = static_cast<std::size_t>(k);
        SetStaticText(m_status[i], connected ? QString::fromLatin1(CModCardMan::ChannelStatusText(manager->GetChannelStatus(input))) : none);
        SetStaticText(m_fs[i], connected ? QString::fromLatin1(CModCardMan::FsText(manager->GetFsCode(input))) : none);
        SetStaticText(m_emphasis[i], connected ? QString::fromLatin1(CModCardMan::EmphasisText(manager->GetEmphasis(input))) : none);
        PaintStatus(k);
    }
}

std::intptr_t CModCardView::OnMessage(unsigned message, std::uintptr_t wParam, std::intptr_t)
{
    switch (message) {
    case UM_MODULESTATUSRECEIVED:
        RefreshStatus();
        return 0;
    case UM_NAMECHANGED: {
        // A negative channel always refreshes; channels 0 to 11 refresh only when they belong to
        // this slot, e.g. channel 5 on the card of slot 2.
        const auto channel = static_cast<std::intptr_t>(wParam);
        if (channel < 0 || (channel < kMaxInputs && channel / kInputsPerSlot == Slot()))
            RefreshCaptions();
        return 0;
    }
    default:
        // Other messages are answered with 0 and nothing is done.
        return 0;
    }
}
