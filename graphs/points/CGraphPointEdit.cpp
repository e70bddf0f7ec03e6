// Editing a band: the setters that clamp, record undo, write the records and recompute, the
// steps of the arrow keys and spins, and the value dialogs.
#include "CGraphPoint.h"

#include "CCurveSet.h"
#include "CDataMan.h"
#include "CEQMan.h"
#include "CFrequencySettingDlg.h"
#include "CGainSettingDlg.h"
#include "CUndoHistory.h"
#include "EQFilterType.h"
#include "FrequencyGrid.h"
#include "Layout0853.h"
#include "PageDialog.h"
#include "PlotMapping.h"
#include "QTables.h"
#include "UndoGates.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The float's bit pattern, as stored in the first word; the checks against Word(0, -1) compare
// these exact bits.
DWORD FloatWord(double hz) { return std::bit_cast<DWORD>(static_cast<float>(hz)); }

// Tenths of a dB, towards zero; the small bias keeps 0.3 dB from turning into 2 tenths.
int GainTenths(double dB)
{
    const double t = dB * 10.0;
    // Truncates after the bias: -2.46 dB gives -24.6 and so -24 tenths.
    return static_cast<int>(t + (t >= 0 ? 1e-9 : -1e-9));
}

}  // namespace

// --- helpers --------------------------------------------------------------------------------------

void CGraphPoint::RecordBandUndo()
{
    CWndMan* manager = m_curve ? m_curve->GetManager() : nullptr;
    // Without a manager, store or record nothing is recorded; the block type passed is the
    // record's element type.
    if (!manager || !m_store || m_record < 0)
        return;
    const int blockType = m_store->MemoryRecord(-1, m_record).ElementType();
    manager->RecordUndo(m_curve->GetChannel(), blockType, m_record, CEQMan::UNDO_BAND, FALSE);
}

void CGraphPoint::CopyToPartner()
{
    if (CEQMan* manager = GetEQMan())
        manager->CopyToStereoPartner(m_curve->GetChannel());
}

void CGraphPoint::WriteWords(int count, DWORD w0, DWORD w1, DWORD w2)
{
    if (!m_store || m_record < 0)
        return;
    // Only count words are written, from m_record on; FlushPending sends them at once instead of
    // leaving them queued.
    m_store->SetParamWords(m_record, count, w0, w1, w2, 0, PRF_SEND);
    m_store->FlushPending();
}

// --- type -----------------------------------------------------------------------------------------

BOOL CGraphPoint::WriteType(int type)
{
    // With no store or record the call reports TRUE having written nothing.
    if (!m_store || m_record < 0)
        return TRUE;
    RecordBandUndo();
    // Undo is recorded before this check, so picking the current type still records a step.
    if (type == GetType(-1))
        return TRUE;
    DWORD w0 = Word(0, -1), w1 = Word(1, -1), w2 = Word(2, -1);
    // The type sits in bits 16-23 of the third word; the rest of that word is kept.
    w2 = (w2 & 0xFF00FFFFu) | (static_cast<DWORD>(type & 0xFF) << 16);
    if (type >= EQ_THROUGH && type <= EQ_ALL_PASS) {
        w2 &= 0x00FFFFFFu; // the band starts switched off
        // Each type from through to all-pass restarts from defaults: 6000 Hz for a high shelf, 500
        // Hz for a low shelf and 1000 Hz otherwise.
        w0 = FloatWord(type == EQ_HIGH_SHELF ? 6000.0 : type == EQ_LOW_SHELF ? 500.0 : 1000.0);
        // The second word holds the gain tenths in its upper half and the Q index in its lower
        // half, so 80 means Q index 80 at 0 dB, and 0 clears both.
        w1 = type == EQ_PEQ ? 80u : 0u; // PEQ: one third of an octave
    }
    WriteWords(3, w0, w1, w2);
    CopyToPartner();
    return TRUE;
}

int CGraphPoint::SetType(int type)
{
    WriteType(type);
    // Always rebuilds, since a new type can need another coefficient kind. The requested type is
    // returned even when nothing was written.
    UpdateCoefficients(TRUE);
    return type;
}

// --- frequency and gain ---------------------------------------------------------------------------

BOOL CGraphPoint::WriteFrequency(double hz)
{
    const DWORD word = FloatWord(hz);
    if (word == Word(0, -1))
        return FALSE;
    // The input high-pass owns only two words, so its third word is never touched.
    WriteWords(IsInputHighPass() ? 2 : 3, word, Word(1, -1), Word(2, -1));
    CopyToPartner();
    return TRUE;
}

BOOL CGraphPoint::WriteGain(double dB)
{
    // The input high-pass has no gain to write.
    if (IsInputHighPass())
        return FALSE;
    const int tenths = GainTenths(dB);
    const DWORD w1 = Word(1, -1);
    if (static_cast<short>(w1 >> 16) == tenths)
        return FALSE;
    // The gain goes in as signed tenths in the upper half and the Q index is kept: -3.5 dB becomes
    // -35, which is 0xFFDD in bits 16-31.
    WriteWords(3, Word(0, -1), (static_cast<DWORD>(tenths & 0xFFFF) << 16) | (w1 & 0xFFFF), Word(2, -1));
    CopyToPartner();
    return TRUE;
}

BOOL CGraphPoint::SetFrequencyAndGain(double hz, double dB)
{
    hz = std::clamp(hz, GetMinFrequency(-1), GetMaxFrequency(-1));
    dB = std::clamp(dB, GetMinGain(-1), GetMaxGain(-1));
    if (!GetFineFrequency())
        hz = SnapFrequency(hz, FALSE);
    // Coarse snapping, unless fine is on, comes before the fine snap that always sets the written
    // value, so both writes compare against what would really be stored.
    const double written = SnapFrequency(hz, TRUE);
    const bool sameFrequency = FloatWord(written) == Word(0, -1);
    // The input high-pass ignores gain, so only its frequency can differ.
    const bool sameGain = IsInputHighPass() || static_cast<short>(Word(1, -1) >> 16) == GainTenths(dB);
    // Comparing before RecordBandUndo keeps a drag that lands on the same stored values out of the
    // undo history.
    if (sameFrequency && sameGain)
        return FALSE;
    // One undo step covers both words, recorded before either write.
    RecordBandUndo();
    const BOOL frequencyChanged = WriteFrequency(written);
    const BOOL gainChanged = WriteGain(dB);
    // Recomputed once after both writes, without a rebuild, since the type is unchanged.
    UpdateCoefficients(FALSE);
    return frequencyChanged || gainChanged;
}

BOOL CGraphPoint::SetFrequency(double hz)
{
    return SetFrequencyAndGain(hz, GetGain(-1));
}

BOOL CGraphPoint::SetGain(double dB)
{
    return SetFrequencyAndGain(GetFrequency(-1), dB);
}

// --- Q ----------------------------------------------------------------------------------------------

void CGraphPoint::WriteQIndex(int index)
{
    // The undo step and the copy to the partner happen even when the index is already stored.
    RecordBandUndo();
    const DWORD w1 = Word(1, -1);
    // The input high-pass keeps its Q in the upper half of the second word and owns two words;
    // other bands keep it in the lower half.
    if (IsInputHighPass()) {
        if (static_cast<short>(w1 >> 16) != index)
            WriteWords(2, Word(0, -1), (static_cast<DWORD>(index & 0xFFFF) << 16) | (w1 & 0xFFFF), 0);
    } else if (static_cast<short>(w1 & 0xFFFF) != index) {
        WriteWords(3, Word(0, -1), (w1 & 0xFFFF0000u) | static_cast<DWORD>(index & 0xFFFF), Word(2, -1));
    }
    CopyToPartner();
}

int CGraphPoint::SetQIndex(int index)
{
    const int minimum = GetMinQIndex(-1);
    const int maximum = GetMaxQIndex(-1);
    if (index < minimum)
        index = minimum;
    // An index at or above the maximum becomes the maximum. At the top, QUp asks for maximum + 1,
    // gets the maximum back, finds it current and returns -1.
    if (index >= maximum)
        index = maximum;
    // A notch's stored 0 reads as its first Q, but it is written as the index chosen, so that
    // stepping a new notch moves it on.
    if (index == GetQIndex(0, -1))
        return -1;
    WriteQIndex(index);
    UpdateCoefficients(FALSE);
    return index;
}

// --- on and block on ------------------------------------------------------------------------------

void CGraphPoint::WriteOn(int on)
{
    CWndMan* manager = m_curve ? m_curve->GetManager() : nullptr;
    if (!m_store || m_record < 0)
        return;
    // One undo step is opened around every write below, so the two bands of an input undo
    // together.
    CUndoHistory* step = manager ? manager->BeginUndoStep(m_curve->GetChannel(), GetBlockType(), 0, FALSE) : nullptr;
    if (step)
        manager->RecordChange(step, m_record, CEQMan::UNDO_BAND);
    const DWORD onByte = static_cast<DWORD>(on & 0xFF);
    // Keeps a band's first two words and puts the on byte into bits 24-31 of its third word.
    const auto writeBand = [&](int record) {
        const ParamRecord* r = &m_store->MemoryRecord(-1, record);
        const DWORD w2 = (m_store->MemoryRecord(-1, record + 2).value & 0x00FFFFFFu) | (onByte << 24);
        m_store->SetParamWords(record, 3, r->value, m_store->MemoryRecord(-1, record + 1).value, w2, 0, PRF_SEND);
    };
    if (GetBlockType() == ET_INPUT_EQ && m_record >= Layout0853::Peq(0, 0)) {
        if (IsOn(-1) != on)
            writeBand(m_record);
        // The two bands of an input switch together; the input is the point's own.
        const int input = (m_record - Layout0853::Peq(0, 0)) / (Layout0853::Peq(1, 0) - Layout0853::Peq(0, 0));
        const int other = m_record < Layout0853::Peq(input, 1) ? m_record + Layout0853::kBandRecords
                                                               : m_record - Layout0853::kBandRecords;
        if (step)
            manager->RecordChange(step, other, CEQMan::UNDO_BAND);
        writeBand(other);
    } else if (IsInputHighPass()) {
        if (IsOn(-1) != on) {
            // The input high-pass keeps its on flag in bits 8-15 of its second word.
            const DWORD w1 = (Word(1, -1) & 0xFFFF00FFu) | (onByte << 8);
            m_store->SetParamWords(m_record, 2, Word(0, -1), w1, 0, 0, PRF_SEND);
        }
    } else if (IsOn(-1) != on) {
        writeBand(m_record);
    }
    // Flushed before EndUndoStep, so the step closes after the writes have been sent.
    m_store->FlushPending();
    if (step)
        manager->EndUndoStep(step);
    CopyToPartner();
}

BOOL CGraphPoint::SetOn(BOOL on)
{
    // FALSE, with nothing written, when the point is not editable or is already in the asked
    // state.
    if (!CanEdit() || (IsOn(-1) != 0) == (on != 0))
        return FALSE;
    WriteOn(on ? 1 : 0);
    UpdateCoefficients(FALSE);
    return TRUE;
}

void CGraphPoint::SetBlockOn(BOOL on)
{
    if ((IsBlockOn(-1) != 0) == (on != 0) || !m_store || m_record < 0)
        return;
    RecordBandUndo();
    const int blockType = m_store->MemoryRecord(-1, m_record).ElementType();
    // Switches the whole block of the record's element type for the curve's channel, or channel 0
    // without a curve; no coefficients are recomputed here.
    m_store->SetBlockOn(m_curve ? m_curve->GetChannel() : 0, blockType, on, FALSE);
}

BOOL CGraphPoint::SetRecordValue(DWORD value, BOOL on)
{
    if (!m_store || m_record < 0)
        return TRUE;
    const BYTE attr = m_store->MemoryRecord(-1, m_record).attr;
    // The on state goes into the PRA_ON attribute bit, written before the value itself is sent.
    m_store->SetParamAttr(m_record, static_cast<BYTE>(on ? (attr | PRA_ON) : (attr & ~PRA_ON)));
    m_store->SetParam(m_record, value, PRF_SEND, FALSE);
    m_store->FlushPending();
    UpdateCoefficients(TRUE);
    return TRUE;
}

BOOL CGraphPoint::SetSecondRecordValue(DWORD value)
{
    if (!m_store || m_record < 0)
        return TRUE;
    m_store->SetParam(m_record + 1, value, PRF_SEND, FALSE);
    m_store->FlushPending();
    UpdateCoefficients(TRUE);
    return TRUE;
}

// --- steps ----------------------------------------------------------------------------------------

BOOL CGraphPoint::FrequencyUp()
{
    // FrequencyUp and FrequencyDown report FALSE when the step lands on the stored frequency.
    return CanEdit() && SetFrequency(StepFrequencyUp(GetFrequency(-1), GetFineFrequency(), 1.0));
}

BOOL CGraphPoint::FrequencyDown()
{
    return CanEdit() && SetFrequency(StepFrequencyDown(GetFrequency(-1), GetFineFrequency(), 1.0));
}

BOOL CGraphPoint::GainUp()
{
    if (!CanEdit())
        return FALSE;
    // SetGain's result is dropped, so a step at the gain limit still reports TRUE.
    SetGain(StepValueUp(GetGain(-1), GetGainStep()));
    return TRUE;
}

BOOL CGraphPoint::GainDown()
{
    if (!CanEdit())
        return FALSE;
    SetGain(StepValueDown(GetGain(-1), GetGainStep()));
    return TRUE;
}

BOOL CGraphPoint::QUp()
{
    // FALSE at either end of the Q range, where SetQIndex returns -1.
    return CanEdit() && HasQ(-1) && SetQIndex(GetQIndex(0, -1) + 1) != -1;
}

BOOL CGraphPoint::QDown()
{
    return CanEdit() && HasQ(-1) && SetQIndex(GetQIndex(0, -1) - 1) != -1;
}

BOOL CGraphPoint::EditFrequency(QWidget* parent)
{
    if (!CanEdit())
        return FALSE;
    // An editor closed under the dialog (a memory recalled on the unit's front panel is taken
    // over at once) took the dialog with it, and its band may have gone with its manager.
    const auto dialog = PageDialog::Run<CFrequencySettingDlg>(
        parent, [this](CFrequencySettingDlg& d) { d.value = SnapFrequency(GetFrequency(-1), TRUE); });
    // Null when the dialog was cancelled or closed together with its editor.
    if (!dialog)
        return FALSE;
    const double hz = std::clamp(dialog->value, GetMinFrequency(-1), GetMaxFrequency(-1));
    // A typed frequency keeps its three digits: the fine option holds for this one write.
    const BOOL fine = CEQMan::GetFineFrequency();
    CEQMan::SetFineFrequency(TRUE);
    const BOOL changed = SetFrequency(hz);
    CEQMan::SetFineFrequency(fine);
    return changed;
}

BOOL CGraphPoint::EditGain(QWidget* parent)
{
    if (!CanEdit())
        return FALSE;
    const auto dialog = PageDialog::Run<CGainSettingDlg>(parent, [this](CGainSettingDlg& d) { d.value = GetGain(-1); });
    if (!dialog)
        return FALSE;
    return SetGain(std::clamp(dialog->value, GetMinGain(-1), GetMaxGain(-1)));
}

// --- options and properties -----------------------------------------------------------------------

BOOL CGraphPoint::GetFineFrequency() const
{
    return CEQMan::GetFineFrequency();
}

double CGraphPoint::GetGainStep() const
{
    // A horn band keeps 0.5 dB steps even with the fine gain option on.
    return (CEQMan::GetFineGain() && GetType(-1) != EQ_HORN) ? 0.1 : 0.5;
}

double CGraphPoint::SnapFrequency(double hz, BOOL fine) const
{
    return ::SnapFrequency(hz, fine);
}

int CGraphPoint::EncodeFrequency(double hz) const
{
    // Truncates to tenths: 1234.5 Hz gives 12345, which lies in the third range, so the result is
    // 123 + 0x800 = 0x87B; 50 Hz gives 500 unchanged.
    const int t = static_cast<int>(hz * 10.0);
    if (t < 1000)
        return t;
    if (t < 10000)
        return t / 10 + 0x400;
    if (t < 100000)
        return t / 100 + 0x800;
    return t / 1000 + 0xC00;
}

int CGraphPoint::GetDragAxes() const
{
    // Both axes for PEQ and the shelves, gain only for horn, frequency only for the other types,
    // none for through.
    switch (GetType(-1)) {
    case EQ_THROUGH: return 0;
    case EQ_PEQ:
    case EQ_HIGH_SHELF:
    case EQ_LOW_SHELF: return 3;
    case EQ_HORN: return 2;
    default: return 1;
    }
}

BOOL CGraphPoint::UsesWideQTable() const
{
    const int type = GetType(-1);
    return type == EQ_PEQ || type == EQ_NOTCH || type == EQ_ALL_PASS;
}

BOOL CGraphPoint::CanMove() const
{
    const CEQMan* manager = GetEQMan();
    return manager && manager->CanMoveToPartner();
}

BOOL CGraphPoint::OnMenuCommand(int id)
{
    if (!CanEdit())
        return FALSE;
    // SetType always returns its argument, so a change is found by comparing the type before and
    // after.
    if (id >= ID_EQ_TYPE_FIRST && id <= ID_EQ_TYPE_LAST) {
        const int before = GetType(-1);
        SetType(id - ID_EQ_TYPE_FIRST);
        return before != GetType(-1);
    }
    if (id >= ID_EQ_Q_FIRST && id <= ID_EQ_Q_LAST)
        return SetQIndex(id - ID_EQ_Q_FIRST) != -1;
    if (id >= ID_EQ_Q12_FIRST && id <= ID_EQ_Q12_LAST)
        return SetQIndex(id - ID_EQ_Q12_FIRST) != -1;
    // ID_EQ_ON is ID_EQ_OFF + 1, so the difference is exactly the on state: 0 or 1.
    if (id == ID_EQ_OFF || id == ID_EQ_ON)
        return SetOn(id - ID_EQ_OFF);
    return FALSE;
}
