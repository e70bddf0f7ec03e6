// Whole-block edits of an equaliser-family manager: block on, paste, and moving a band between
// the two parts of a filter bank.
#include "CEQMan.h"

#include "CArchive.h"
#include "CCurveSet.h"
#include "CDataMan.h"
#include "CDev0853.h"
#include "CException.h"
#include "CGraphPoint.h"
#include "Layout0853.h"
#include "CUndoHistory.h"
#include "ParamRecordArchive.h"

#include <algorithm>

namespace {

// The paste loop stops only when item exceeds this, so items 0 to 32 can still be written before
// the paste is reported incomplete.
constexpr int kMaxItems = 32;
// What a paste writes into every record of the block before the stored words replace them.
constexpr DWORD kPastePrefill = 0x086478A0;

}  // namespace

void CEQMan::SetBlockOn(BOOL)
{
    // The argument is not read; with no current curve set nothing happens.
    if (CCurveSet* curve = GetCurrentCurveSet())
        curve->UpdatePoints();
}

CGraphPoint* CEQMan::AdoptRecord(int record)
{
    CDataMan* store = GetDataMan();
    CCurveSet* curve = m_curveSets.GetAt(0);
    // Null for a missing store, no curve set 0, or a record outside the store's memory records.
    if (!store || !curve || record < 0 || record >= CDataMan::kMemoryRecords)
        return nullptr;
    ParamRecord rec = store->MemoryRecord(-1, record);
    // The low six bits of word1 take this manager's element type, so the record now counts as this
    // block's. For type 8 they become 0x08; the other bits stay as the edit data held them.
    rec.word1 = (rec.word1 & ~0x3Fu) | static_cast<DWORD>(m_type & 0x3F);
    store->SetParamRecord(record, rec);
    return curve->AddPoint(record, store, -1);
}

BOOL CEQMan::RemovePoint(CGraphPoint* point)
{
    CCurveSet* curve = m_curveSets.GetAt(0);
    return curve && point ? curve->RemovePoint(point) : FALSE;
}

BOOL CEQMan::MovePointToPartner(CGraphPoint* point)
{
    CDataMan* store = GetDataMan();
    if (!m_partner || !point || !store)
        return FALSE;
    const int record = point->GetRecord();
    // One undo step covers both blocks: every band record of this manager and of the partner is
    // recorded before anything changes, so a single undo restores both sides.
    CUndoHistory* step = BeginUndoStep(m_block, m_type, 0, TRUE);
    if (step) {
        for (CEQMan* manager : {this, m_partner}) {
            for (int i = 0; i < manager->GetPointCount(); ++i)
                if (CGraphPoint* p = manager->GetPointAt(i))
                    RecordChange(step, p->GetRecord(), UNDO_MOVE);
            if (manager == m_partner)
                break;
        }
    }
    // When the band cannot be removed, the step is closed and nothing has moved.
    if (!RemovePoint(point)) {
        if (step)
            EndUndoStep(step);
        return FALSE;
    }
    // The record keeps its number; the partner retypes it and builds a point over it, then both
    // blocks are renumbered.
    CGraphPoint* adopted = m_partner->AdoptRecord(record);
    RenumberRecords();
    m_partner->RenumberRecords();
    // Pending writes go out before the undo step is closed.
    store->FlushPending();
    if (step)
        EndUndoStep(step);
    if (auto* unit = dynamic_cast<CDev0853*>(GetUnit()); unit && adopted)
        unit->AttachResponseItem(m_block, m_type, adopted);
    return TRUE;
}

// Stream layout: an int that is read and ignored, the item count, then the parameter records.
BOOL CEQMan::PasteElement(int index, int type, CArchive& ar, int)
{
    CDataMan* store = GetDataMan();
    if (!store)
        return FALSE;
    int skipped = 0, count = 0;
    ar >> skipped >> count;
    RecordUndo(index, type, -1, UNDO_VALUES, FALSE);
    // The whole block is recorded for undo and then prefilled, so items the stream does not supply
    // keep the prefill value.
    store->SetBlockValue(index, type, kPastePrefill, TRUE);
    BOOL complete = TRUE;
    // The record after a run's continuations heads the next item; after the last run the stream
    // may simply end.
    bool ended = false;
    const auto readNext = [&](ParamRecord* out) {
        try {
            *out = ReadParamRecord(ar);
            return true;
        } catch (const CArchiveException&) {
            ended = true;
            return false;
        }
    };
    ParamRecord current{};
    if (count > 0 && !readNext(&current))
        complete = FALSE;
    // Each item's first word is the current record's value. If it heads a run, the continuation
    // records that follow add words 1 to 3 (further ones are counted but dropped). The first
    // record that is not a continuation becomes the next item's head. Example: a head plus two
    // continuations gives n = 3.
    for (int item = 0; count > 0 && !ended; ++item) {
        if (item > kMaxItems) {
            complete = FALSE;
            break;
        }
        const int record = store->GetBlockRecordIndex(index, type, item, -1);
        if (record < 0)
            continue;
        DWORD words[4] = {current.value, 0, 0, 0};
        int n = 1;
        ParamRecord next{};
        bool haveNext = false;
        if (current.flags & PRF_RUNHEAD) {
            while ((haveNext = readNext(&next)) && (next.flags & PRF_RUNCONT)) {
                if (n < 4)
                    words[n] = next.value;
                ++n;
            }
        } else if (count > 1) {
            haveNext = readNext(&next);
        }
        store->SetParamWords(record, std::min(n, 4), words[0], words[1], words[2], words[3], PRF_SEND);
        --count;
        // Items still expected but with no head left in the stream mark the paste incomplete.
        if (count > 0 && !haveNext)
            complete = FALSE;
        current = next;
    }
    // The channel's words then go to the linked stereo partner, and every curve set recomputes
    // from the new values.
    CopyToStereoPartner(index);
    store->FlushPending();
    for (CCurveSet* curve : m_curveSets.Elements())
        if (curve)
            curve->UpdatePoints();
    return complete;
}

BOOL CEQMan::IsXoverEdgeUnset(int record) const
{
    const CDataMan* store = GetDataMan();
    using L = Layout0853;
    if (!store || record < L::XoverLowerBand(0) || record > L::XoverSecond(L::kMaxOutputs - 1))
        return FALSE;
    // The output comes from the offset from output 0's lower band, eight records per output and
    // clamped to the last output; an offset of 10 gives output 1. The head word's top byte governs
    // the lower edge and its next byte the other edge; only the value 1 counts as set.
    const int output = std::min((record - L::XoverLowerBand(0)) / 8, L::kMaxOutputs - 1);
    const DWORD head = store->MemoryRecord(-1, L::XoverHead(output)).value;
    if (record == L::XoverLowerBand(output))
        return (head >> 24) != 1;
    return ((head >> 16) & 0xFF) != 1;
}
