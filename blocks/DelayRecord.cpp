/*
 * Sends an output's delay word through the store, splitting the move of a keep-offset member into
 * signed steps, and copies the word to a linked stereo partner.
 */
#include "DelayRecord.h"

#include "BlockSupport.h"
#include "CDataMan.h"
#include "Layout0853.h"

#include <algorithm>

namespace DelayRecord {

namespace {

constexpr int kLargestStep = 127;

bool IsLinkedRecord(const CDataMan& store, int record)
{
    return (store.MemoryRecord(-1, record).attr & PRA_LINKED) != 0;
}

void Send(CDataMan& store, int record, DWORD value)
{
    store.SetParam(record, value, PRF_SEND, FALSE);
    store.FlushPending();
}

} // namespace

void Write(CDataMan& store, int record, DWORD newValue)
{
    const DWORD stored = store.MemoryRecord(-1, record).value;
    if (!IsLinkedRecord(store, record)) {
        // Unlinked: bits 8-31 come from newValue, the stored step byte is kept, and one send goes
        // out.
        Send(store, record, (newValue & 0xFFFFFF00u) | (stored & 0xFFu));
        return;
    }
    // The on byte travels with the first write; the delay moves in steps the byte can carry.
    int delay = HighHalf(stored);
    const int target = HighHalf(newValue);
    DWORD onByte = newValue & 0xFF00u;
    // Example: stored 100 and target 400 send steps 127, 127 and 46 (delays 227, 354, 400), and a
    // step of -127 goes out as byte 0x81. An unchanged delay still sends once, with step 0.
    do {
        const int step = std::clamp(target - delay, -kLargestStep, kLargestStep);
        delay += step;
        Send(store, record, WithHighHalf(onByte, delay) | (static_cast<DWORD>(step) & 0xFFu));
        // The step byte travels once; the local copy forgets it without another send.
        store.MemoryRecord(-1, record).value &= ~0xFFu;
    } while (delay != target);
}

void WriteDelay(CDataMan& store, int record, int samples)
{
    Write(store, record, WithHighHalf(store.MemoryRecord(-1, record).value, samples));
}

bool IsPairLinked(const CDataMan& store, int output)
{
    return output >= 0 && output < Layout0853::kMaxOutputs && IsLinkWordSet(store, Layout0853::OutputPairLink(output));
}

void CopyToPartner(CDataMan& store, int output)
{
    if (!IsPairLinked(store, output))
        return;
    // The whole word, step byte included, goes to the partner's delay record.
    Send(store, Layout0853::Delay(output ^ 1), store.MemoryRecord(-1, Layout0853::Delay(output)).value);
}

} // namespace DelayRecord
