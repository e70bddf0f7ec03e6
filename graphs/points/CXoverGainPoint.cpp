/*
 * Edits and draws a crossover way's output gain and polarity, both packed in one stored word: the
 * gain as signed tenths of a dB in the high 16 bits and the polarity as a signed byte in bits 8 to
 * 15. Each edit keeps the word's other bits, records one undo step, sends the word at once, then
 * rebuilds the single gain coefficient between RemoveFromOwners and AddToOwners. On the graph it
 * is one square or icon at its way's band centre, and it moves in gain only.
 */
#include "CXoverGainPoint.h"
#include "NumberFormatting.h"

#include "CCurveSet.h"
#include "CDataMan.h"
#include "CGraphFrame.h"
#include "CPageWriter.h"
#include "CWndMan.h"
#include "CXoverCurveSet.h"
#include "CXoverFilterPoint.h"
#include "CXoverGainCoef.h"
#include "EQFilterType.h"
#include "EQIcons.h"
#include "PlotMapping.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kUndoGain = 45;

// Tenths of a dB, towards zero; the small bias keeps 0.3 dB from turning into 2 tenths.
int GainTenths(double dB)
{
    const double t = dB * 10.0;
    // 0.3 dB gives 2.9999999999999996 here, and the bias lifts it to 3 before the truncation.
    return static_cast<int>(t + (t >= 0 ? 1e-9 : -1e-9));
}

}  // namespace

int CXoverGainPoint::GetType(int) const
{
    return EQ_GAIN;
}

double CXoverGainPoint::GetGain(int memory) const
{
    // The signed high half, so 0xFFE2 in the top 16 bits gives -30 tenths, or -3.0 dB.
    return static_cast<short>(Word(0, memory) >> 16) * 0.1;
}

BOOL CXoverGainPoint::IsInverted(int memory) const
{
    // Any nonzero byte counts as inverted, 0xFF included, which reads as -1.
    return static_cast<signed char>((Word(0, memory) >> 8) & 0xFF);
}

void CXoverGainPoint::SetGainOf(int memory)
{
    // Only a coefficient of the gain class is set; any other at index 0 is left as it is.
    if (auto* coef = dynamic_cast<CXoverGainCoef*>(m_coefficients.GetAt(0)))
        coef->SetGain(GetGain(memory), IsInverted(memory));
}

void CXoverGainPoint::RebuildCoefficients(int memory)
{
    m_coefficients.Clear();
    m_coefClasses.assign(1, EQ_XOVER_GAIN);
    m_coefficients.Add(new CXoverGainCoef);
    SetGainOf(memory);
}

void CXoverGainPoint::UpdateCoefficients(BOOL)
{
    // The coefficient leaves its owners before it changes and rejoins them after, so they never
    // hold it half set.
    RemoveFromOwners();
    if (m_coefficients.GetSize() == 0)
        RebuildCoefficients(-1);
    else
        SetGainOf(-1);
    AddToOwners();
}

std::string CXoverGainPoint::GetGainText(int memory) const
{
    char text[32];
    FormatNumberInto(text, sizeof text, "%4.1f", GetGain(memory));
    return text;
}

void CXoverGainPoint::PrintSummary(CPageWriter* writer, int memory)
{
    writer->PrintCell(GetGainText(memory), 5, 1, 15, 2);
    writer->PrintCell(GetPolarityText(memory), 5, 1, 14, 2);
}

// --- editing --------------------------------------------------------------------------------------

void CXoverGainPoint::WriteValue(DWORD value)
{
    CWndMan* manager = m_curve ? m_curve->GetManager() : nullptr;
    if (manager)
        manager->RecordUndo(m_curve->GetChannel(), m_store->MemoryRecord(-1, m_record).ElementType(), m_record,
                            kUndoGain, FALSE);
    m_store->SetParam(m_record, value, PRF_SEND, FALSE);
    // FlushPending sends the word now, not with a later batch.
    m_store->FlushPending();
}

BOOL CXoverGainPoint::WriteGain(double dB)
{
    if (!m_store || m_record < 0)
        return FALSE;
    // A request of 20 dB becomes 200 tenths and is clamped to 150. A value whose tenths are
    // already stored returns FALSE, with no undo step and nothing sent.
    const int tenths = std::clamp(GainTenths(dB), -150, 150);
    const DWORD value = Word(0, -1);
    if (static_cast<short>(value >> 16) == tenths)
        return FALSE;
    // Only the high half is replaced; the low 16 bits, the polarity byte among them, are kept.
    WriteValue((static_cast<DWORD>(tenths & 0xFFFF) << 16) | (value & 0xFFFF));
    return TRUE;
}

BOOL CXoverGainPoint::SetGain(double dB)
{
    if (!WriteGain(dB))
        return FALSE;
    UpdateCoefficients(FALSE);
    return TRUE;
}

BOOL CXoverGainPoint::SetFrequencyAndGain(double, double dB)
{
    return SetGain(dB);
}

BOOL CXoverGainPoint::SetPolarity(int inverse)
{
    if (!m_store || m_record < 0)
        return FALSE;
    const int wanted = static_cast<signed char>(inverse & 0xFF);
    if (wanted == IsInverted(-1))
        return TRUE;
    // The mask clears only bits 8 to 15, so the gain half and the low byte survive.
    WriteValue((Word(0, -1) & 0xFFFF00FFu) | (static_cast<DWORD>(inverse & 0xFF) << 8));
    UpdateCoefficients(FALSE);
    return TRUE;
}

BOOL CXoverGainPoint::GainUp()
{
    // CanEdit is checked first, so nothing is stepped or written when editing is not allowed.
    return CanEdit() && SetGain(StepValueUp(GetGain(-1), GetGainStep()));
}

BOOL CXoverGainPoint::GainDown()
{
    return CanEdit() && SetGain(StepValueDown(GetGain(-1), GetGainStep()));
}

// --- graph ----------------------------------------------------------------------------------------

const PlotRect* CXoverGainPoint::UpdateHitRects(CGraphFrame* graph)
{
    if (!graph)
        return &m_hitRect;
    const auto* way = dynamic_cast<const CXoverCurveSet*>(m_curve);
    // 1000 Hz stands in when the curve is not a crossover way.
    const double centre = way ? way->GetBandCenter() : 1000.0;
    const PlotPoint p = graph->ValueToPixel(centre, GetGain(-1));
    // A 16 by 16 pixel box centred on the point. The Q handle is emptied, so no Q hit is ever
    // found.
    m_hitRect = {p.x - 8, p.y - 8, p.x + 7, p.y + 7};
    m_qHandleRect = {};
    return &m_hitRect;
}

void CXoverGainPoint::MoveTo(int, int y, CGraphFrame* graph)
{
    MoveGainTo(y, graph);
}

int CXoverGainPoint::GetIconIndex() const
{
    // 19 is glyph 9 in DrawEQIcon's off colours.
    return IsInverted(-1) ? 19 : 9;
}

void CXoverGainPoint::Draw(QPainter* painter, CGraphFrame* graph, COLORREF colour)
{
    painter->save();
    // The icon shows only while the point is selected and the graph is in selection mode;
    // otherwise it is a plain square mark.
    if (m_selected && graph && graph->GetSelectionMode()) {
        DrawEQIcon(painter, GetIconIndex(), m_hitRect.left, m_hitRect.top);
    } else {
        DrawMark(painter, colour, Outline::Square);
    }
    painter->restore();
}

BOOL CXoverGainPoint::FillTypeMenu(QMenu* menu)
{
    if (!CanEdit())
        return FALSE;
    const bool inverted = IsInverted(-1) != 0;
    // The last argument follows the stored polarity, so it is true on exactly one of the two
    // items.
    AddCommand(menu, QCoreApplication::translate("CXoverGainPoint", "&Normal"), ID_XOVER_NORMAL, !inverted);
    AddCommand(menu, QCoreApplication::translate("CXoverGainPoint", "&Inverse"), ID_XOVER_INVERSE, inverted);
    return TRUE;
}
