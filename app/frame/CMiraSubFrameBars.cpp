// The editor bars' room: the editors dock below the flow view at their own height the first
// time they show, and from then on keep the size the user gives them. The response views stand
// beside the diagram in the room it does not need; put beside the editors by the user, they stay
// there where the row holds both.
#include "CMiraSubFrame.h"
#include "CMiraTabViewContainer.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QStyle>

#include <algorithm>

namespace {

// The editor pages keep the places the unit's own dialogs give their controls. Those were made
// for a face of 13 pixels a line and for bars whose title and tabs left the pages 250 of their
// 280 pixels, all the tallest pages take.
constexpr int kTallestPage = 250;
constexpr int kPagesLine = 13;
// Beside the response views the diagram keeps at least this part of the width.
constexpr int kDiagramLeastPercent = 30;

} // namespace

int CMiraSubFrame::FirstBarHeight() const
{
    // A taller line grows the tallest pages by as much (their rows of text and the titles over
    // their strips); the bar's own title and tabs take what they take in this style and face.
    const int line = QFontMetrics(m_contentsBar->GetContainer()->font()).height();
    const int page = kTallestPage + std::max(0, line - kPagesLine);
    return std::max(kBarHeight, m_contentsBar->ChromeHeight() + page);
}

void CMiraSubFrame::GiveBarItsSize(CTabViewBar* bar)
{
    if (!IsDocked(bar) || m_barsSized.contains(bar))
        return;
    const int own = FirstBarHeight();
    if (height() <= own)
        return; // not laid out yet: the frame's first resize gives the size
    m_barsSized.insert(bar);
    resizeDocks({bar}, {own}, Qt::Vertical);
    // Two bars in the bottom row share it as their own widths say: equally.
    CTabViewBar* other = bar == m_contentsBar ? m_responseBar : m_contentsBar;
    if (!other->isHidden() && !other->isFloating() && dockWidgetArea(other) == dockWidgetArea(bar)
        && !tabifiedDockWidgets(bar).contains(other))
        resizeDocks({m_contentsBar, m_responseBar}, {kBarWidth, kBarWidth}, Qt::Horizontal);
}

void CMiraSubFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The frame's first size is where the bars take theirs; beside the diagram the response
    // views follow the room it leaves them, until the user gives them a width.
    for (CTabViewBar* bar : {m_contentsBar, m_responseBar})
        GiveBarItsSize(bar);
    if (IsBesideDiagram() && m_responseBar->width() == m_responseWidthGiven)
        ScheduleRowFit();
}

bool CMiraSubFrame::IsDocked(CTabViewBar* bar) const
{
    return !bar->isHidden() && !bar->isFloating() && dockWidgetArea(bar) == Qt::BottomDockWidgetArea;
}

bool CMiraSubFrame::IsBesideDiagram() const
{
    return !m_responseBar->isHidden() && !m_responseBar->isFloating() && dockWidgetArea(m_responseBar) == Qt::RightDockWidgetArea;
}

bool CMiraSubFrame::IsResponseAbove() const
{
    return m_responseBar->geometry().bottom() < m_contentsBar->geometry().top();
}

int CMiraSubFrame::ResponseHeight() const
{
    const QSize needed = m_responseBar->SizeNeeded();
    return needed.isEmpty() ? m_responseBar->height() : needed.height();
}

void CMiraSubFrame::ScheduleRowFit()
{
    // The pages lay themselves out as they come in: fit once they have.
    if (m_rowFitPending)
        return;
    m_rowFitPending = true;
    QMetaObject::invokeMethod(this, &CMiraSubFrame::FitBottomRow, Qt::QueuedConnection);
}

void CMiraSubFrame::FitBottomRow()
{
    m_rowFitPending = false;
    if (IsBesideDiagram()) {
        FitBesideDiagram();
        return;
    }
    if (!IsDocked(m_contentsBar) || !IsDocked(m_responseBar) || tabifiedDockWidgets(m_contentsBar).contains(m_responseBar))
        return;
    layout()->activate(); // where the bars are now
    if (IsResponseAbove())
        return;
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const int row = width() - separator;
    const int editors = m_contentsBar->SizeNeeded().width();
    if (editors + m_responseBar->SizeNeeded().width() > row) {
        PlaceResponseBesideDiagram();
        return;
    }
    // Beside them, the editors get the width their pages need, unless the user has shared the
    // row out otherwise: then a wider page scrolls.
    if (width() == m_rowWidthGiven && m_contentsBar->width() != m_editorsWidthGiven)
        return;
    if (m_contentsBar->width() < editors) {
        resizeDocks({m_contentsBar, m_responseBar}, {editors, row - editors}, Qt::Horizontal);
        layout()->activate();
    }
    m_rowWidthGiven = width();
    m_editorsWidthGiven = m_contentsBar->width();
}

void CMiraSubFrame::PlaceResponseBesideDiagram()
{
    // Too narrow for both: above the editors the response views would leave the diagram and
    // their own graphs a strip each. Beside the diagram they are as tall as it is; the editors
    // keep their whole row and their height.
    m_editorsHeight = m_contentsBar->height();
    addDockWidget(Qt::RightDockWidgetArea, m_responseBar);
    m_responseBar->show();
    m_responseWidthGiven = 0;
    FitBesideDiagram();
    resizeDocks({m_contentsBar}, {m_editorsHeight}, Qt::Vertical);
}

int CMiraSubFrame::WidthBesideDiagram() const
{
    // The room the diagram does not need, and at least the width at which the pages leave their
    // graphs the most of their height, the diagram keeping a part of the width to scroll in.
    const QWidget* pane = m_splitter->GetPane(0);
    const int scrollBar = m_splitter->VerticalBarWidth();
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    const QSize pages = m_responseBar->SizeWanted();
    const int least = width() * kDiagramLeastPercent / 100;
    const int room = width() - separator - (pane ? pane->sizeHint().width() + scrollBar : 0);
    return std::min(std::max(room, pages.isEmpty() ? kBarWidth : pages.width()), width() - least);
}

void CMiraSubFrame::FitBesideDiagram()
{
    layout()->activate(); // where the bars are now
    // A width the user gave stays; the program's own follows the window and widens for pages
    // that want more, never narrowing from one block to the next.
    const int width = m_responseBar->width();
    if (m_responseWidthGiven > 0 && width != m_responseWidthGiven)
        return;
    const int wanted = WidthBesideDiagram();
    if (m_responseWidthGiven == 0 || wanted > width || this->width() != m_sideRowWidth) {
        resizeDocks({m_responseBar}, {wanted}, Qt::Horizontal);
        layout()->activate();
    }
    m_responseWidthGiven = m_responseBar->width();
    m_sideRowWidth = this->width();
}

void CMiraSubFrame::KeepEditorsHeight(bool responseShown)
{
    if (!IsDocked(m_contentsBar))
        return;
    if (!responseShown) {
        // The frame gives the editors the response views' room once it lays the bars out again:
        // they keep the height they have now, and the diagram takes the room back.
        m_keepingEditorsHeight = true;
        m_editorsHeight = m_contentsBar->height();
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            layout()->activate(); // where the bars are now
            if (IsDocked(m_contentsBar) && !IsDocked(m_responseBar))
                resizeDocks({m_contentsBar}, {m_editorsHeight}, Qt::Vertical);
            else if (IsDocked(m_contentsBar) && IsResponseAbove())
                resizeDocks({m_responseBar, m_contentsBar}, {ResponseHeight(), m_editorsHeight}, Qt::Vertical);
            m_keepingEditorsHeight = false;
        },
        Qt::QueuedConnection);
}

bool CMiraSubFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Without the response views the editors' height is the one to keep when they come back
    // above them (the user's, or the bar's own).
    if (watched == m_contentsBar && event->type() == QEvent::Resize && m_responseBar->isHidden() && !m_keepingEditorsHeight)
        m_editorsHeight = m_contentsBar->height();
    return QMainWindow::eventFilter(watched, event);
}
