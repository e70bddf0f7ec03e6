/*
 * Shows the document's level-monitor panel on a grey, scrollable canvas and keeps the panels
 * painted into an off-screen image. Document messages reach OnMessage. Reading messages run one
 * CLevelWnd drawing method over each panel through DrawPanels, which gathers the area every panel
 * touched and asks the canvas to repaint only that area. Messages that change the units add or
 * drop panels and then call RedrawAll. m_drawnSincePaint joins the two paths: the canvas copies
 * the image as it stands only for areas the view asked for itself, and paints anything else afresh
 * through PaintPicture. Off line, a timer drives DemoStep when the profile turns the demonstration
 * on.
 */
#include "CLevelView.h"
#include "CDev0853.h"
#include "CLevelWnd.h"
#include "CMiraDoc.h"
#include "CProfile.h"
#include "CViewScrollBar.h"
#include "UserMessages.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTimer>

namespace {
// The panel array has a single slot; AddPanel and RemovePanel use only index 0.
constexpr int kSlots = 1;
// CellRect places cell n at 2 + column * kCellPitchX across and 2 + row * kCellPitchY down.
constexpr int kCellPitchX = 212;
constexpr int kCellPitchY = 489;
const QColor kGround(128, 128, 128);
}

// The scrolled surface: shows the picture, nothing else.
class CLevelView::Canvas : public QWidget
{
public:
    // Opaque painting is allowed because paintEvent covers each area it is asked for from the
    // image, so Qt need not clear the background first.
    explicit Canvas(CLevelView& view) : QWidget(&view), m_view(view) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // What the view drew itself is shown as drawn. Anything else (the bar shown again,
        // uncovered, scrolled into view, grabbed) is painted afresh from the readings and
        // settings as they are now.
        if (!(event->region() - m_view.m_drawnSincePaint.boundingRect()).isEmpty())
            m_view.PaintPicture();
        // The record is cleared after every paint, so a later paint of the same area that
        // ShowDrawn did not ask for paints afresh. The test uses the bounding box, so an area
        // inside the box of what was drawn counts as drawn.
        m_view.m_drawnSincePaint = QRegion();
        QPainter painter(this);
        // Canvas and picture share coordinates, because PaintPicture sizes the picture to the
        // canvas.
        for (const QRect& area : event->region())
            painter.drawImage(area, m_view.m_picture, area);
    }

    // What was drawn while the bar was away is painted afresh when it comes back.
    void hideEvent(QHideEvent*) override { m_view.m_drawnSincePaint = QRegion(); }

private:
    CLevelView& m_view;
};

CLevelView::CLevelView(CMiraDoc& document, CProfile& profile, QWidget* parent)
    : QScrollArea(parent), m_document(document), m_profile(profile), m_canvas(new Canvas(*this)),
      m_demoTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("LevelView"));
    setAccessibleName(tr("Level Monitor View"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setWidget(m_canvas);
    // Relayout sets the canvas size; the scroll area must not stretch it.
    setWidgetResizable(false);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kGround);
    setPalette(ground);
    // With the grey palette, the viewport fills whatever the canvas does not cover.
    viewport()->setAutoFillBackground(true);
    CViewScrollBar::Install(this);
    // The slot must exist before AddPanel writes to index 0.
    m_panels.SetSize(kSlots);
    m_demoTimer->setInterval(kDemoTimerMs);
    connect(m_demoTimer, &QTimer::timeout, this, &CLevelView::DemoStep);
    // A click beside a scroll bar's handle moves a tenth of the picture, not a window's height;
    // the handle still shows how much of it the window shows.
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        // A page is a tenth of the canvas. For a canvas 214 pixels wide, a click beside the handle
        // moves 21 pixels.
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar](int action) {
            const int page = ScrollPage(bar->orientation());
            if (action == QAbstractSlider::SliderPageStepAdd)
                bar->setSliderPosition(bar->value() + page);
            else if (action == QAbstractSlider::SliderPageStepSub)
                bar->setSliderPosition(bar->value() - page);
        });
    }
    // The value OnMessage returns is dropped here.
    connect(&m_document, &CMiraDoc::viewsUpdated, this, [this](int message, void* object) { OnMessage(message, object); });

    if (CDeviceMan* unit = m_document.GetUnit())
        AddPanel(unit);
    // Relayout places the panel, sizes the canvas and paints the first picture, so it comes after
    // AddPanel.
    Relayout();
    // StartDemo also checks the profile, so an off-line document only starts the demo when it is
    // enabled.
    if (!m_document.IsOnline())
        StartDemo();
}

CLevelView::~CLevelView()
{
    StopDemo();
}

CLevelWnd* CLevelView::GetPanel(int index) const
{
    // An index outside the array gives null rather than failing.
    if (index < 0 || index >= m_panels.GetSize())
        return nullptr;
    return static_cast<CLevelWnd*>(m_panels.GetAt(index));
}

QRect CLevelView::CellRect(int index) const
{
    // Columns follow the viewport: 430 pixels gives (430 - 2) / 212 = 2 columns, and anything
    // narrower than 214 still gives 1. Each cell is 2 pixels taller than a panel.
    const int columns = std::max(1, (viewport()->width() - 2) / kCellPitchX);
    const int x = 2 + (index % columns) * kCellPitchX;
    const int y = 2 + (index / columns) * kCellPitchY;
    return QRect(x, y, CLevelWnd::kWidth, CLevelWnd::kHeight + 2);
}

QSize CLevelView::ContentSize() const
{
    // With one slot only cell 0 counts. Its bottom() is inclusive, at 2 + kHeight + 1, so the
    // height is kHeight + 6 with the lower margin.
    return QSize(kCellPitchX + 2, CellRect(0).bottom() + 1 + 2);
}

QSize CLevelView::SizeNeeded() const
{
    // The frame adds its width on both sides in each direction.
    const int frame = 2 * frameWidth();
    return ContentSize() + QSize(frame, frame);
}

CLevelWnd* CLevelView::AddPanel(CDeviceMan* unit)
{
    // Only CDev0853 units get a panel; any other unit gives null and leaves the slot as it was.
    auto* device = dynamic_cast<CDev0853*>(unit);
    if (!device)
        return nullptr;
    const int index = 0; // the document's one unit has ID 1
    auto* panel = static_cast<CLevelWnd*>(CLevelWnd::runtimeClass.CreateObject());
    panel->SetDevice(device);
    m_panels.SetAt(index, panel); // deletes a panel that stood there
    const QRect cell = CellRect(index);
    // QRect's right() and bottom() are inclusive, and SetRect takes the edges one past them.
    panel->SetRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1);
    return panel;
}

int CLevelView::RemovePanel(void* object)
{
    auto* unit = static_cast<CDeviceMan*>(object);
    CLevelWnd* panel = GetPanel(0);
    // The panel is dropped only when it shows this very unit; a null object or another unit
    // returns 0 and changes nothing.
    if (!unit || !panel || panel->GetDevice() != dynamic_cast<CDev0853*>(unit))
        return 0;
    m_panels.SetAt(0, nullptr);
    return 1;
}

void CLevelView::Relayout()
{
    // The canvas is at least as wide as the viewport, so no grey strip shows at its right. Its
    // height is the content's, so a shorter viewport brings a vertical bar.
    const int width = std::max(viewport()->width(), ContentSize().width());
    const int height = ContentSize().height();
    for (int i = 0; i < m_panels.GetSize(); ++i)
        if (CLevelWnd* panel = GetPanel(i)) {
            const QRect cell = CellRect(i);
            panel->SetRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1);
        }
    m_canvas->resize(width, height);
    // A line is a tenth of a page (arrows, and three of them a notch of the wheel).
    horizontalScrollBar()->setSingleStep(ScrollPage(Qt::Horizontal) / 10);
    verticalScrollBar()->setSingleStep(ScrollPage(Qt::Vertical) / 10);
    // A resize may change the picture's size, so everything is painted again.
    RedrawAll();
}

int CLevelView::ScrollPage(Qt::Orientation orientation) const
{
    return (orientation == Qt::Horizontal ? m_canvas->width() : m_canvas->height()) / 10;
}

void CLevelView::RedrawAll()
{
    PaintPicture();
    // After a full redraw, LastRepainted reports the whole picture.
    m_lastRepainted = QRegion(m_picture.rect());
    ShowDrawn(m_lastRepainted);
}

void CLevelView::PaintPicture()
{
    // The image is reallocated only when the canvas size changed.
    if (m_picture.size() != m_canvas->size())
        m_picture = QImage(m_canvas->size(), QImage::Format_RGB32);
    // The ground fills both the gaps between cells and an empty slot.
    m_picture.fill(kGround);
    // While the whole unit is being received the panels show nothing.
    if (m_document.GetConnectionMode() != CONNECT_RECEIVE_ALL) {
        QPainter painter(&m_picture);
        for (int i = 0; i < m_panels.GetSize(); ++i)
            if (CLevelWnd* panel = GetPanel(i)) {
                panel->Draw(&painter);
                // The panel's touched area is thrown away because the whole picture is shown
                // anyway; kept, it would be added to the next reading message's area.
                panel->TakePaintedRegion();
            }
    }
}

void CLevelView::ShowDrawn(const QRegion& area)
{
    // While hidden nothing is recorded; hideEvent has cleared the record, so the next paint after
    // showing is fresh.
    if (!m_canvas->isVisible())
        return;
    m_drawnSincePaint += area;
    m_canvas->update(area);
}

template <class Operation>
void CLevelView::DrawPanels(Operation operation)
{
    // Cleared first, so a message that changes nothing, or is skipped, reports an empty area.
    m_lastRepainted = QRegion();
    // Before the first PaintPicture the image is null and there is nothing to draw into.
    if (m_document.GetConnectionMode() == CONNECT_RECEIVE_ALL || m_picture.isNull())
        return;
    QPainter painter(&m_picture);
    for (int i = 0; i < m_panels.GetSize(); ++i)
        if (CLevelWnd* panel = GetPanel(i)) {
            operation(panel, &painter);
            m_lastRepainted += panel->TakePaintedRegion();
        }
    // Drawing into the image is finished before the repaint is requested.
    painter.end();
    if (!m_lastRepainted.isEmpty())
        ShowDrawn(m_lastRepainted);
}

std::intptr_t CLevelView::OnMessage(int message, void* object)
{
    // Reading messages return 1; all others return 0.
    switch (message) {
    case UM_LEVELSRECEIVED:
        // Each reading message redraws only its own kind of reading, and only where the panel's
        // cache shows a change.
        DrawPanels([](CLevelWnd* panel, QPainter* painter) { panel->DrawLevels(painter); });
        return 1;
    case UM_CHANNELSTATUSRECEIVED:
        DrawPanels([](CLevelWnd* panel, QPainter* painter) { panel->DrawChannelLamps(painter); });
        return 1;
    case UM_GATESTATUSRECEIVED:
        DrawPanels([](CLevelWnd* panel, QPainter* painter) { panel->DrawInputLamps(painter); });
        return 1;
    case UM_FANSTATUSRECEIVED:
        DrawPanels([](CLevelWnd* panel, QPainter* painter) { panel->DrawCoolingFan(painter); });
        return 1;
    case UM_NOMSTATUSRECEIVED:
        DrawPanels([](CLevelWnd* panel, QPainter* painter) { panel->DrawNomStatus(painter); });
        return 1;
    case UM_DUCKERSTATUSRECEIVED:
        DrawPanels([](CLevelWnd* panel, QPainter* painter) { panel->DrawDuckerPriority(painter); });
        return 1;
    case UM_ONLINE:
        // The timer is stopped first so no demo step draws over the live picture.
        StopDemo();
        RedrawAll();
        return 0;
    case UM_OFFLINE:
        StartDemo();
        // The picture is kept, not painted again when the bar comes back: every meter, lamp and
        // the fan show the state off line now, not only those a reading message follows.
        RedrawAll();
        return 0;
    case UM_UNITOPTIONSCHANGED:
        if (CLevelWnd* panel = GetPanel(0))
            m_canvas->update(panel->HeaderLampRect());
        return 0;
    case UM_CONTENTSDELETED: {
        bool deleted = false;
        // Each filled slot is cleared; nothing is repainted when every slot was already empty.
        for (int i = 0; i < m_panels.GetSize(); ++i)
            if (GetPanel(i)) {
                m_panels.SetAt(i, nullptr);
                deleted = true;
            }
        if (deleted)
            RedrawAll();
        return 0;
    }
    case UM_UNITADDED:
        AddPanel(static_cast<CDeviceMan*>(object));
        RedrawAll();
        return 0;
    case UM_DOCLOADED:
        // The old panel for this unit is dropped before a new one is built for it.
        RemovePanel(object);
        AddPanel(static_cast<CDeviceMan*>(object));
        RedrawAll();
        return 0;
    case UM_UNITDELETED:
        RemovePanel(object);
        RedrawAll();
        return 0;
    case UM_UNITCONFIGCHANGED:
    case UM_UNITIOCHANGED:
    case UM_UNITRECONFIGURED:
        RedrawAll();
        return 0;
    default:
        return 0;
    }
}

bool CLevelView::DemoEnabled() const
{
    // The demonstration runs only when the setting is exactly 1; a missing key reads as 0.
    return m_profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Enable-Level-Monitor-Demo"), 0) == 1;
}

bool CLevelView::IsDemoRunning() const
{
    return m_demoTimer->isActive();
}

void CLevelView::StartDemo()
{
    if (!m_demoTimer->isActive() && DemoEnabled())
        m_demoTimer->start();
}

void CLevelView::StopDemo()
{
    m_demoTimer->stop();
}

void CLevelView::DemoStep()
{
    // The last four samples slide along and the newest goes into the last place.
    std::copy(m_demoHistory + 1, m_demoHistory + 4, m_demoHistory);
    m_demoHistory[3] = static_cast<int>(QRandomGenerator::global()->generate() & 0x0F);
    // The meters move by the average of four random values from 0 to 15. For 3, 7, 12 and 15 the
    // sum is 37 and the integer average is 9 dB. The history starts at zeros, so the first steps
    // read low.
    const int db = (m_demoHistory[0] + m_demoHistory[1] + m_demoHistory[2] + m_demoHistory[3]) / 4;
    DrawPanels([db](CLevelWnd* panel, QPainter* painter) { panel->DrawDemoLevels(painter, db); });
}

void CLevelView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The base class handles the resize first, so Relayout sees the viewport's new size.
    Relayout();
}

void CLevelView::keyPressEvent(QKeyEvent* event)
{
    // The view takes no keys: only its scroll bars and the wheel scroll it.
    QWidget::keyPressEvent(event);
}

void CLevelView::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepting the event keeps it from reaching a parent that would open a menu.
    event->accept();
}
