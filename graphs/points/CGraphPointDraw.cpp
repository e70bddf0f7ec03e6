// A band on its graph: hit rectangles, dragging by pixels, selection, drawing, its icon and the
// band menus.
#include "CGraphPoint.h"
#include "NumberFormatting.h"

#include "CCurveSet.h"
#include "CGraphFrame.h"
#include "EQFilterType.h"
#include "EQIcons.h"
#include "PlotMapping.h"
#include "QTables.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace {

// COLORREF keeps red in the low byte, green in bits 8-15 and blue in bits 16-23, and the top byte
// is dropped; for example 0x00FF0000 gives pure blue.
QColor ToColour(COLORREF c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// The same left, top, width and height as a QRect, used for the update regions that SetSelected
// repaints.
QRect ToQRect(const PlotRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The outline that QPainter::drawRect and drawEllipse stroke over a rectangle's own pixels: Qt's
// stroke runs one pixel further right and down than the rectangle it is given.
QRect ToOutlineRect(const PlotRect& r)
{
    return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

// Entry i labels wide-table Q index i, from "4" at index 0 to "1/48" at the last. FillQMenu pairs
// it with QValueAt(i) under the same command id, so both tables must keep one order.
const char* const kBandwidths[kQValueCount] = {
    "4",     "47/12", "23/6",  "15/4",  "11/3",  "43/12", "7/2",   "41/12", "10/3",  "13/4",  "19/6",  "37/12",
    "3",     "35/12", "17/6",  "11/4",  "8/3",   "31/12", "5/2",   "29/12", "7/3",   "9/4",   "13/6",  "25/12",
    "2",     "47/24", "23/12", "15/8",  "11/6",  "43/24", "7/4",   "41/24", "5/3",   "13/8",  "19/12", "37/24",
    "3/2",   "35/24", "17/12", "11/8",  "4/3",   "31/24", "6/5",   "29/24", "7/6",   "9/8",   "13/12", "25/24",
    "1",     "47/48", "23/24", "15/16", "11/12", "43/48", "7/8",   "41/48", "5/6",   "13/16", "19/24", "37/48",
    "3/4",   "35/48", "17/24", "11/16", "2/3",   "31/48", "5/8",   "29/48", "7/12",  "9/16",  "13/24", "25/48",
    "1/2",   "23/48", "11/24", "7/16",  "10/24", "19/48", "3/8",   "17/48", "1/3",   "5/16",  "7/24",  "13/48",
    "1/4",   "11/48", "5/24",  "3/16",  "1/6",   "7/48",  "1/8",   "5/48",  "1/12",  "1/16",  "1/24",  "1/48"};

// Indexed by the filter type number 0 to 10, so its order must follow the type values; no range
// check, so callers pass only those types.
QString TypeMenuText(int type)
{
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("CGraphPoint", "&Through"),
        QT_TRANSLATE_NOOP("CGraphPoint", "&PEQ"),
        QT_TRANSLATE_NOOP("CGraphPoint", "&HPF (6 dB)"),
        QT_TRANSLATE_NOOP("CGraphPoint", "HP&F (12 dB)"),
        QT_TRANSLATE_NOOP("CGraphPoint", "LPF (&6 dB)"),
        QT_TRANSLATE_NOOP("CGraphPoint", "LPF (&12 dB)"),
        QT_TRANSLATE_NOOP("CGraphPoint", "H&igh Shelving"),
        QT_TRANSLATE_NOOP("CGraphPoint", "L&ow Shelving"),
        QT_TRANSLATE_NOOP("CGraphPoint", "Horn &EQ"),
        QT_TRANSLATE_NOOP("CGraphPoint", "&Notch"),
        QT_TRANSLATE_NOOP("CGraphPoint", "&All Pass"),
    };
    // The texts are only marked for extraction above and are translated here, each time a menu is
    // filled.
    return QCoreApplication::translate("CGraphPoint", kTexts[type]);
}

}  // namespace

const char* CGraphPoint::GetBandwidthText(int index)
{
    // An out-of-range index reads the nearest end: -3 gives "4", and an index past the end gives
    // "1/48".
    return kBandwidths[std::clamp(index, 0, kQValueCount - 1)];
}

// --- hit rectangles and dragging ------------------------------------------------------------------

const PlotRect* CGraphPoint::UpdateHitRects(CGraphFrame* graph)
{
    // Without a graph both rectangles keep their last positions.
    if (!graph)
        return &m_hitRect;
    // The shown memory's frequency and gain are mapped to a pixel through the graph's frequency
    // range, value range and plot rectangle.
    const PlotPoint p = ValueToPoint(GetFrequency(-1), GetGain(-1), graph->GetMinFrequency(), graph->GetMaxFrequency(),
                                     graph->GetValueBottom(), graph->GetValueTop(), graph->GetPlotRect());
    // The hit square runs from 8 pixels before the point to 7 after; the Q handle lies to its left
    // and shares one column with it.
    m_hitRect = {p.x - 8, p.y - 8, p.x + 7, p.y + 7};
    m_qHandleRect = {p.x - 16, p.y - 4, p.x - 7, p.y + 5};
    return &m_hitRect;
}

int CGraphPoint::HitTest(const PlotPoint& at) const
{
    // A through band can be neither caught nor drawn. The point is tested before the Q handle, so
    // their shared column counts as the point.
    if (GetType(-1) == EQ_THROUGH)
        return GP_HIT_NONE;
    if (m_hitRect.Contains(at.x, at.y))
        return GP_HIT_POINT;
    if (HasQ(-1) && m_qHandleRect.Contains(at.x, at.y))
        return GP_HIT_Q;
    return GP_HIT_NONE;
}

void CGraphPoint::MoveTo(int x, int y, CGraphFrame* graph)
{
    double hz = 0.0, dB = 0.0;
    PointToValue(x, y, graph->GetMinFrequency(), graph->GetMaxFrequency(), graph->GetValueBottom(),
                 graph->GetValueTop(), graph->GetPlotRect(), &hz, &dB);
    // SetFrequencyAndGain clamps again to the type's own limits and snaps; the hit rectangles are
    // then rebuilt from the stored values, so the point jumps to the snapped place rather than
    // staying under the cursor.
    hz = std::clamp(hz, graph->GetMinFrequency(), graph->GetMaxFrequency());
    dB = std::clamp(dB, graph->GetValueBottom(), graph->GetValueTop());
    SetFrequencyAndGain(hz, dB);
    UpdateHitRects(graph);
}

void CGraphPoint::MoveFrequencyTo(int x, CGraphFrame* graph)
{
    double hz = 0.0, dB = 0.0;
    // Only the frequency is used, so any y will do.
    PointToValue(x, 0, graph->GetMinFrequency(), graph->GetMaxFrequency(), graph->GetValueBottom(),
                 graph->GetValueTop(), graph->GetPlotRect(), &hz, &dB);
    SetFrequency(std::clamp(hz, graph->GetMinFrequency(), graph->GetMaxFrequency()));
    UpdateHitRects(graph);
}

void CGraphPoint::MoveGainTo(int y, CGraphFrame* graph)
{
    double hz = 0.0, dB = 0.0;
    // Only the gain is used; x is taken as the plot's left edge.
    PointToValue(graph->GetPlotRect().left, y, graph->GetMinFrequency(), graph->GetMaxFrequency(),
                 graph->GetValueBottom(), graph->GetValueTop(), graph->GetPlotRect(), &hz, &dB);
    SetGain(std::clamp(dB, graph->GetValueBottom(), graph->GetValueTop()));
    UpdateHitRects(graph);
}

// --- selection and drawing ------------------------------------------------------------------------

void CGraphPoint::SetSelected(BOOL selected, QWidget* graphWindow, BOOL quiet)
{
    // An unselectable point is forced off unless quiet is set; a quiet call skips that check.
    if (!quiet && !IsSelectable()) {
        m_selected = FALSE;
        return;
    }
    // Compares truth values, so any nonzero BOOL matches TRUE, and an unchanged state repaints
    // nothing.
    if ((selected != 0) == (m_selected != 0))
        return;
    m_selected = selected ? TRUE : FALSE;
    // A quiet change, or one on a through band, sets the flag without asking for a repaint.
    if (!graphWindow || quiet || GetType(-1) == EQ_THROUGH)
        return;
    // Repaints the point with a 2-pixel margin and the Q handle, the areas that the selected icon
    // and the handle cover.
    graphWindow->update(ToQRect(m_hitRect).adjusted(-2, -2, 2, 2));
    graphWindow->update(ToQRect(m_qHandleRect));
}

int CGraphPoint::GetIconIndex() const
{
    return GetEQTypeLimits(GetType(-1)).icon;
}

COLORREF CGraphPoint::GetCurveColour() const
{
    return m_curve ? m_curve->GetColour() : 0;
}

void CGraphPoint::Draw(QPainter* painter, CGraphFrame* graph, COLORREF colour)
{
    if (GetType(-1) == EQ_THROUGH)
        return;
    painter->save();
    if (m_selected) {
        // A selected point shows its type icon at the hit square's corner, using the switched-off
        // variant when the band is off, plus a white Q handle when the type has a Q.
        DrawEQIcon(painter, GetIconIndex() + (IsOn(-1) ? 0 : kEQIconOffset), m_hitRect.left, m_hitRect.top);
        if (HasQ(-1)) {
            painter->setPen(QPen(Qt::black, 1));
            painter->setBrush(Qt::white);
            painter->drawEllipse(ToOutlineRect(m_qHandleRect));
        }
    } else {
        DrawMark(painter, colour, Outline::None);
    }
    painter->restore();
    // DrawExtra runs after restore, so it gets the painter in the caller's state; through bands
    // never reach it.
    DrawExtra(painter, graph, colour);
}

void CGraphPoint::DrawMark(QPainter* painter, COLORREF colour, Outline outline) const
{
    const PlotRect& hit = m_hitRect;
    // The ring or square is 11 pixels across and the dot 7, both centred on the point.
    const QRect around = ToOutlineRect({hit.left + 3, hit.top + 3, hit.right - 1, hit.bottom - 1});
    painter->setPen(QPen(Qt::black, 1));
    painter->setBrush(Qt::NoBrush);
    if (outline == Outline::Ring)
        painter->drawEllipse(around);
    else if (outline == Outline::Square)
        painter->drawRect(around);
    painter->setPen(QPen(ToColour(colour), 1));
    painter->setBrush(ToColour(colour));
    // The filled dot is inset 5 pixels on the left and top and 3 on the right and bottom, inside
    // the ring area.
    painter->drawEllipse(ToOutlineRect({hit.left + 5, hit.top + 5, hit.right - 3, hit.bottom - 3}));
}

QAction* CGraphPoint::AddCommand(QMenu* menu, const QString& text, int id, bool checked)
{
    QAction* action = menu->addAction(text);
    action->setData(id);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

void CGraphPoint::DrawXor(QPainter* painter)
{
    painter->save();
    // XOR with white inverts each pixel it covers, which is why drawing the marker a second time
    // removes it.
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(ToOutlineRect(m_hitRect));
    painter->restore();
}

PlotPoint CGraphPoint::DrawIcon(QPainter* painter, int x, int y)
{
    // The selected variant of the icon comes at a fixed offset; the next place advances by the
    // icon width from x, not from x + 1.
    DrawEQIcon(painter, GetIconIndex() + (m_selected ? kEQIconSelectedOffset : 0), x + 1, y);
    return {x + kEQIconWidth, y};
}

// --- menus ------------------------------------------------------------------------------------------

BOOL CGraphPoint::FillTypeMenu(QMenu* menu)
{
    // The input HPF/PEQ block (block type 2) gets no type menu.
    if (!CanEdit() || GetBlockType() == 2)
        return FALSE;
    const int current = GetType(-1);
    // Types in pairs, with -1 marking a separator; 8, 9 and 10 end the list as one group.
    const int order[] = {0, 1, -1, 2, 3, -1, 4, 5, -1, 6, 7, -1, 8, 9, 10};
    for (int type : order) {
        if (type < 0)
            menu->addSeparator();
        else
            AddCommand(menu, TypeMenuText(type), ID_EQ_TYPE_FIRST + type, type == current);
    }
    return TRUE;
}

BOOL CGraphPoint::FillOnOffMenu(QMenu* menu)
{
    if (!CanEdit())
        return FALSE;
    const int on = IsOn(-1) ? 1 : 0;
    AddCommand(menu, QCoreApplication::translate("CGraphPoint", "O&ff"), ID_EQ_OFF, on == 0);
    AddCommand(menu, QCoreApplication::translate("CGraphPoint", "&On"), ID_EQ_ON, on == 1);
    return TRUE;
}

BOOL CGraphPoint::FillQMenu(QMenu* menu, BOOL bandwidth, int context)
{
    if (!CanEdit())
        return FALSE;
    SetMenuContext(context);
    const int type = GetType(-1);
    int index = GetQIndex(0, -1);
    char text[16];
    // PEQ, all-pass and notch use the wide table; a notch lists only from kNotchFirstQIndex, and
    // its stored 0 is checked as that first entry.
    if (type == EQ_PEQ || type == EQ_ALL_PASS || type == EQ_NOTCH) {
        if (type == EQ_NOTCH && index == 0)
            index = kNotchFirstQIndex;
        const int first = type == EQ_NOTCH ? kNotchFirstQIndex : 0;
        for (int i = first; i < kQValueCount; ++i) {
            if (bandwidth)
                FormatNumberInto(text, sizeof text, "%s", kBandwidths[i]);
            else
                FormatNumberInto(text, sizeof text, "%.3f", QValueAt(i));
            AddCommand(menu, QString::fromLatin1(text), ID_EQ_Q_FIRST + i, i == index);
        }
    } else if (type == EQ_HPF12 || type == EQ_LPF12) {
        for (int i = 0; i < kQTableCount; ++i) {
            FormatNumberInto(text, sizeof text, "%.4f", QTableAt(i));
            AddCommand(menu, QString::fromLatin1(text), ID_EQ_Q12_FIRST + i, i == index);
        }
    }
    return TRUE;
}
