/*
 * Builds one crossover way's curve from the store. The way's head record decides which edge points
 * exist, each point is bound to its record and multiplied into the engine, and the three-slot
 * array owns them.
 */
#include "CXoverCurveSet.h"

#include "CDataMan.h"
#include "CXoverGainPoint.h"
#include "CXoverHighPassPoint.h"
#include "CXoverLowPassPoint.h"
#include "Layout0853.h"

#include <cmath>

namespace {

constexpr int kHeadRecord = Layout0853::XoverHead(0);

}  // namespace

void CXoverCurveSet::BindPoint(int position, CGraphPoint* point, int record, CDataMan* store, int memory)
{
    point->Bind(record, store, 0, TRUE, memory);
    MultiplyPoint(point);
    m_points.SetAt(position, point);
}

void CXoverCurveSet::Bind(int channel, CWndMan* manager, const std::vector<int>& records, CDataMan* store,
                          int memory)
{
    // Points leave their other owners before they are deleted, and the array then holds three
    // empty slots for the new binding.
    for (CGraphPoint* point : m_points.Elements())
        if (point)
            point->DetachFromOtherOwners();
    m_points.DeleteAll();
    m_points.SetSize(3);
    m_manager = manager;
    m_channel = channel;
    CreateEngineFor(memory);
    if (m_engine)
        m_engine->Reset();
    // Without a store, three records or an output from 0 to 7, the way stays empty with a reset
    // engine.
    if (!store || records.size() < 3 || channel < 0 || channel > 7)
        return;
    const DWORD head = store->MemoryRecord(memory, kHeadRecord + channel).value;
    // A non-zero top byte of the head adds the high-pass edge and a non-zero next byte the
    // low-pass edge; the gain point is always bound.
    if ((head >> 24) != 0)
        BindPoint(POS_HIGH_PASS, new CXoverHighPassPoint(this), records[0], store, memory);
    if (((head >> 16) & 0xFF) != 0)
        BindPoint(POS_LOW_PASS, new CXoverLowPassPoint(this), records[1], store, memory);
    BindPoint(POS_GAIN, new CXoverGainPoint(this), records[2], store, memory);
}

CGraphPoint* CXoverCurveSet::FindPointByRecord(int record) const
{
    for (int position : {POS_HIGH_PASS, POS_LOW_PASS, POS_GAIN})
        if (CGraphPoint* point = GetPoint(position); point && point->GetRecord() == record)
            return point;
    return nullptr;
}

double CXoverCurveSet::GetBandCenter() const
{
    const CGraphPoint* high = GetPoint(POS_HIGH_PASS);
    const CGraphPoint* low = GetPoint(POS_LOW_PASS);
    // Edges at 100 Hz and 1 kHz give about 316 Hz; with both missing, sqrt(20 × 20000) gives about
    // 632 Hz.
    const double fh = high ? high->GetFrequency(-1) : 20.0;
    const double fl = low ? low->GetFrequency(-1) : 20000.0;
    return std::sqrt(fh * fl);
}
