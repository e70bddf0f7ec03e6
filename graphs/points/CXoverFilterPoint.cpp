/*
 * Reads and edits one crossover edge, high-pass or low-pass, kept as a run of four record words.
 * Word 0 holds the frequency as float bits, the low half of word 1 the first Q index, bits 8 to 15
 * of word 2 the filter type and its high half the second Q index. Getters decode these words and
 * look type details up in the crossover type table. The Set methods clamp the value, skip an
 * unchanged one, record undo, rewrite the first three words with the fourth kept, and rebuild
 * coefficients. The graph code places the point, hit-tests it, draws it and fills its menus.
 */
#include "CXoverFilterPoint.h"
#include "NumberFormatting.h"

#include "CCurveSet.h"
#include "CDataMan.h"
#include "CGraphFrame.h"
#include "CPageWriter.h"
#include "CWndMan.h"
#include "EQIcons.h"
#include "Layout0853.h"
#include "FrequencyGrid.h"
#include "PlotMapping.h"
#include "QTables.h"
#include "XoverTypeTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cstdio>

namespace {

constexpr int kUndoEdge = 44;
// GetSlopeFlag counts eight edge records per output from this one.
constexpr int kFirstEdgeRecord = Layout0853::XoverLowerBand(0);

// Comparing these float bits with the stored word detects a value that is unchanged once rounded
// to float.
DWORD FloatWord(double hz) { return std::bit_cast<DWORD>(static_cast<float>(hz)); }

QRect ToQRect(const PlotRect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Menu texts indexed by type number; QT_TRANSLATE_NOOP only marks them, and FillTypeMenu
// translates them at run time.
const char* const kTypeMenuTexts[kXoverTypeCount] = {
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "T&hrough"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "&6 dB"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "1&2 dB Bessel"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "12 dB &Butterworth"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "12 dB &LinkwitzRiley"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "12 dB &Variable-Q"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "1&8 dB Bessel"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "18 dB B&utterworth"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "18 dB V&ariable-Q"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "2&4 dB Bessel"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "24 dB Bu&tterworth"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "24 dB L&inkwitzRiley"),
    QT_TRANSLATE_NOOP("CXoverFilterPoint", "24 dB Va&riable-Q"),
};

}  // namespace

// --- values ---------------------------------------------------------------------------------------

int CXoverFilterPoint::GetType(int memory) const
{
    // The type byte is read as signed, so 0xFF becomes -1 and is clamped to 0, while a byte above
    // the last type reads as the last.
    return std::clamp(static_cast<int>(static_cast<signed char>((Word(2, memory) >> 8) & 0xFF)), 0,
                      kXoverTypeCount - 1);
}

double CXoverFilterPoint::GetFrequency(int memory) const
{
    return static_cast<double>(std::bit_cast<float>(Word(0, memory)));
}

int CXoverFilterPoint::GetQIndex(int which, int memory) const
{
    // Read as signed 16-bit halves, so 0xFFFF becomes -1 and is clamped to index 0.
    const int index = which == 0 ? static_cast<short>(Word(1, memory) & 0xFFFF)
                                 : static_cast<short>(Word(2, memory) >> 16);
    return std::clamp(index, 0, kQTableCount - 1);
}

double CXoverFilterPoint::GetQ(int section, int memory) const
{
    const int type = GetType(memory);
    const XoverTypeEntry& entry = GetXoverTypeEntry(type);
    const int s = section == 0 ? 0 : 1;
    // A table Q other than -1 is fixed for the type; otherwise the stored index applies if the
    // type has an adjustable Q, and -1 means no Q.
    if (entry.q[s] != -1.0)
        return entry.q[s];
    if (s == 0 && XoverTypeHasQ(type))
        return QTableAt(GetQIndex(0, memory));
    if (s == 1 && XoverTypeHasQ2(type))
        return QTableAt(GetQIndex(1, memory));
    return -1.0;
}

double CXoverFilterPoint::GetSectionFactor(int section, int memory) const
{
    return GetXoverTypeEntry(GetType(memory)).factor[section == 0 ? 0 : 1];
}

BOOL CXoverFilterPoint::HasQ(int memory) const
{
    return XoverTypeHasQ(GetType(memory));
}

BOOL CXoverFilterPoint::HasQ2(int, int memory) const
{
    return XoverTypeHasQ2(GetType(memory));
}

std::string CXoverFilterPoint::GetTypeName(int memory) const
{
    return GetXoverTypeEntry(GetType(memory)).name;
}

int CXoverFilterPoint::GetCoefClass(int section, int memory) const
{
    const XoverTypeEntry& entry = GetXoverTypeEntry(GetType(memory));
    const int s = section == 0 ? 0 : 1;
    // Any section other than 0 uses the second entry.
    return IsHighPass() ? entry.highPass[s] : entry.lowPass[s];
}

int CXoverFilterPoint::GetSlopeFlag() const
{
    // Without a store or an edge record the flag reads as 2.
    if (!m_store || m_record < kFirstEdgeRecord)
        return 2;
    // Record kFirstEdgeRecord + 19 belongs to output 2; anything past output 7 counts as output 7.
    const int output = std::min((m_record - kFirstEdgeRecord) / 8, 7);
    const DWORD head = m_store->MemoryRecord(-1, Layout0853::XoverHead(output)).value;
    return static_cast<int>(IsHighPass() ? (head >> 24) : ((head >> 16) & 0xFF));
}

int CXoverFilterPoint::GetMaxType() const
{
    // A flag of 1 allows only types 0 to 5.
    return GetSlopeFlag() == 1 ? 5 : kXoverTypeCount - 1;
}

void CXoverFilterPoint::PrintRow(CPageWriter* writer, int, const int widths[6], int memory)
{
    writer->PrintCell(GetTypeText(memory), widths[0], 1, 7, 2);
    writer->PrintCell(GetFrequencyText(memory), widths[1], 1, 6, 2);
    writer->PrintCell(GetQText(memory), widths[2], 1, 6, 2);
    writer->PrintCell(GetQ2Text(memory), widths[3], 1, 6, 2);
    writer->NewLines(1);
}

// --- editing --------------------------------------------------------------------------------------

void CXoverFilterPoint::RecordEdgeUndo()
{
    CWndMan* manager = m_curve ? m_curve->GetManager() : nullptr;
    if (!manager || !m_store || m_record < 0)
        return;
    // The undo entry keeps the element type the record holds now.
    const int type = m_store->MemoryRecord(-1, m_record).ElementType();
    manager->RecordUndo(m_curve->GetChannel(), type, m_record, kUndoEdge, FALSE);
}

void CXoverFilterPoint::WriteRun(DWORD w0, DWORD w1, DWORD w2)
{
    if (!m_store || m_record < 0)
        return;
    // All four words are rewritten in one call, with word 3 taken unchanged from the current run,
    // and then the pending writes are flushed.
    m_store->SetParamWords(m_record, 4, w0, w1, w2, Word(3, -1), PRF_SEND);
    m_store->FlushPending();
}

double CXoverFilterPoint::SnapFrequency(double hz, BOOL) const
{
    // Three significant digits, never the equaliser's 1/24-octave grid. A stored float lies up
    // to a few millionths of a hertz off its tenth (80.1 Hz is kept as 80.0999985): truncated as
    // it stands, a step up from it would land back on it and a step down would skip a tenth.
    constexpr double kFloatAllowance = 1e-5;
    return ::SnapFrequency(hz + kFloatAllowance, TRUE);
}

BOOL CXoverFilterPoint::WriteFrequency(double hz)
{
    const DWORD word = FloatWord(hz);
    if (word == Word(0, -1))
        return FALSE;
    WriteRun(word, Word(1, -1), Word(2, -1));
    return TRUE;
}

BOOL CXoverFilterPoint::SetFrequency(double hz)
{
    // Clamping comes before snapping, so a drag past the ends stops at 20 Hz or 20 kHz.
    const double snapped = SnapFrequency(std::clamp(hz, 20.0, 20000.0), TRUE);
    // A frequency that snaps to the stored float changes nothing and records no undo.
    if (!m_store || m_record < 0 || FloatWord(snapped) == Word(0, -1))
        return FALSE;
    RecordEdgeUndo();
    WriteFrequency(snapped);
    UpdateCoefficients(FALSE);
    return TRUE;
}

BOOL CXoverFilterPoint::SetFrequencyAndGain(double hz, double)
{
    return SetFrequency(hz);
}

BOOL CXoverFilterPoint::WriteType(int type)
{
    type = std::clamp(type, 0, kXoverTypeCount - 1);
    if (type == GetType(-1) || !m_store || m_record < 0)
        return FALSE;
    RecordEdgeUndo();
    // Only bits 8 to 15 change: type 4 turns word 2 into (word 2 & 0xFFFF00FF) | 0x0400.
    const DWORD w2 = (Word(2, -1) & 0xFFFF00FFu) | (static_cast<DWORD>(type & 0xFF) << 8);
    WriteRun(Word(0, -1), Word(1, -1), w2);
    return TRUE;
}

void CXoverFilterPoint::WriteQIndex(int index)
{
    // Compares as a signed half, like GetQIndex, so an equal index writes nothing and records no
    // undo.
    if (static_cast<short>(Word(1, -1) & 0xFFFF) == index)
        return;
    RecordEdgeUndo();
    // The high half of word 1 is kept.
    const DWORD w1 = (Word(1, -1) & 0xFFFF0000u) | static_cast<DWORD>(index & 0xFFFF);
    WriteRun(Word(0, -1), w1, Word(2, -1));
}

int CXoverFilterPoint::SetQIndex(int index)
{
    index = std::clamp(index, 0, kQTableCount - 1);
    // Unlike SetQ2Index, an unchanged index or a missing record returns -1.
    if (index == GetQIndex(0, -1) || !m_store || m_record < 0)
        return -1;
    WriteQIndex(index);
    UpdateCoefficients(FALSE);
    return index;
}

void CXoverFilterPoint::WriteQ2Index(int index)
{
    // The low half of word 2, with the type byte, is kept.
    const DWORD w2 = (Word(2, -1) & 0x0000FFFFu) | (static_cast<DWORD>(index & 0xFFFF) << 16);
    WriteRun(Word(0, -1), Word(1, -1), w2);
}

int CXoverFilterPoint::SetQ2Index(int index)
{
    index = std::clamp(index, 0, kQTableCount - 1);
    // An unchanged index or a missing record still returns the index.
    if (index == GetQIndex(1, -1) || !m_store || m_record < 0)
        return index;
    RecordEdgeUndo();
    WriteQ2Index(index);
    UpdateCoefficients(FALSE);
    return index;
}

// --- graph ----------------------------------------------------------------------------------------

const PlotRect* CXoverFilterPoint::UpdateHitRects(CGraphFrame* graph)
{
    if (!graph)
        return &m_hitRect;
    const double hz = GetFrequency(-1);
    CResponseEngine* engine = m_curve ? m_curve->GetEngine() : nullptr;
    // The point sits on its own curve's magnitude at its frequency, or at 0 dB while the curve has
    // no engine.
    const double dB = engine ? engine->GetMagnitudeAt(hz) : 0.0;
    const PlotPoint p = graph->ValueToPixel(hz, dB);
    // At pixel (100, 50) the point spans 92 to 107; the Q handle sits left at 84 to 93 and the
    // second-Q handle right at 106 to 114.
    m_hitRect = {p.x - 8, p.y - 8, p.x + 7, p.y + 7};
    m_qHandleRect = {p.x - 16, p.y - 4, p.x - 7, p.y + 5};
    m_q2HandleRect = {p.x + 6, p.y - 4, p.x + 14, p.y + 5};
    return &m_hitRect;
}

int CXoverFilterPoint::HitTest(const PlotPoint& at) const
{
    // The point is tested first, so where the second-Q handle overlaps it at x 106 and 107 the
    // point wins; a handle counts only for a type with that Q.
    if (m_hitRect.Contains(at.x, at.y))
        return GP_HIT_POINT;
    if (HasQ(-1) && m_qHandleRect.Contains(at.x, at.y))
        return GP_HIT_Q;
    if (HasQ2(1, -1) && m_q2HandleRect.Contains(at.x, at.y))
        return GP_HIT_Q2;
    return GP_HIT_NONE;
}

void CXoverFilterPoint::MoveTo(int x, int, CGraphFrame* graph)
{
    // Only the horizontal position is used: dragging changes the frequency, never a gain.
    MoveFrequencyTo(x, graph);
}

int CXoverFilterPoint::GetIconIndex() const
{
    // Type 0 gets icon 0; other types get an icon by edge side.
    if (GetType(-1) == 0)
        return 0;
    return IsHighPass() ? 3 : 2;
}

void CXoverFilterPoint::Draw(QPainter* painter, CGraphFrame* graph, COLORREF colour)
{
    // save and restore keep the caller's pen and brush unchanged.
    painter->save();
    // Only a selected point in selection mode shows its icon and white Q handles; otherwise a ring
    // mark is drawn.
    if (m_selected && graph && graph->GetSelectionMode()) {
        DrawEQIcon(painter, GetIconIndex(), m_hitRect.left, m_hitRect.top);
        painter->setPen(QPen(Qt::black, 1));
        painter->setBrush(Qt::white);
        if (HasQ(-1))
            painter->drawEllipse(ToQRect(m_qHandleRect).adjusted(0, 0, -1, -1));
        if (HasQ2(1, -1))
            painter->drawEllipse(ToQRect(m_q2HandleRect).adjusted(0, 0, -1, -1));
    } else {
        DrawMark(painter, colour, Outline::Ring);
    }
    painter->restore();
}

// --- menus ----------------------------------------------------------------------------------------

BOOL CXoverFilterPoint::FillTypeMenu(QMenu* menu)
{
    if (!CanEdit())
        return FALSE;
    const int current = GetType(-1);
    const int highest = GetMaxType();
    // Every type is listed and the current one checked, but types above GetMaxType are disabled.
    for (int type = 0; type < kXoverTypeCount; ++type) {
        QAction* action = AddCommand(menu, QCoreApplication::translate("CXoverFilterPoint", kTypeMenuTexts[type]),
                                     ID_XOVER_TYPE_FIRST + type, type == current);
        action->setEnabled(type <= highest);
    }
    return TRUE;
}

BOOL CXoverFilterPoint::FillQMenu(QMenu* menu, BOOL, int context)
{
    if (!CanEdit() || !HasQ(-1))
        return FALSE;
    // The context picks which Q the menu edits and is kept for the command; 0 shows the first Q
    // index as checked, others the second.
    SetMenuContext(context);
    const int checked = GetQIndex(context, -1);
    char text[16];
    for (int i = 0; i < kQTableCount; ++i) {
        // Each table Q is shown with four decimals, which fits the 16-byte buffer.
        FormatNumberInto(text, sizeof text, "%.4f", QTableAt(i));
        AddCommand(menu, QString::fromLatin1(text), ID_EQ_Q12_FIRST + i, i == checked);
    }
    return TRUE;
}
