/*
 * Plays the unit's side of the link byte by byte. Feed deframes incoming bytes and passes each
 * parsed frame to OnFrame, which logs it and dispatches link control, writes and reads. Answers go
 * through Answer, where injected faults bend them, and then Queue, which keeps built frames in
 * m_out sorted by due time. Collect announces the unit while it is unlinked and hands out every
 * frame due by the tick count. Values live in 512 system words and 17 memories of 905 words,
 * memory 0 being the edit data, all reached through Slot.
 */
#include "CUnitSim.h"

#include "CDataMan.h"
#include "CDev0853.h"
#include "Layout0853.h"
#include "TickSource.h"

#include <algorithm>
#include <memory>

namespace {

// Set in the link word that the unit sends back once the link is up.
constexpr DWORD LINK_ESTABLISHED = 1U << 30;
// An empty module slot, as the unit reports it.
constexpr BYTE kBlankModule = 7;

// Compares through the signed difference, so tick wraparound works: with due 0xFFFFFFF0 and now
// 0x10 the difference is 0x20, so the item is due.
bool IsDue(DWORD due, DWORD now)
{
    return static_cast<std::int32_t>(now - due) >= 0;
}

void PutWord(std::vector<BYTE>& out, DWORD w)
{
    out.push_back(static_cast<BYTE>(w >> 24));
    out.push_back(static_cast<BYTE>(w >> 16));
    out.push_back(static_cast<BYTE>(w >> 8));
    out.push_back(static_cast<BYTE>(w));
}

// Items a request names: one per dimension with an address byte, all for 127 or for a
// dimension without one.
struct Range
{
    int lo[4];
    int n[4];
};

// Example: counts {8, 4, 1, 1}, two address bytes, base {1, 0} and address {3, 127} give lo {2, 0,
// 0, 0} and n {1, 4, 1, 1}, that is, one item of the first dimension across all four of the
// second.
Range RangeOf(const LinkBlockEntry& e, const BYTE* address)
{
    Range r{};
    for (int d = 0; d < 4; ++d) {
        r.lo[d] = 0;
        r.n[d] = e.counts[d];
        if (d < e.addressBytes && address[d] != LINK_ALL_ITEMS) {
            r.lo[d] = address[d] - e.base[d];
            r.n[d] = 1;
        }
    }
    return r;
}

// Calls f with each parameter number of every item in the range and with its member index m within
// the item; the last dimension varies fastest.
template <class F> void ForEachParam(const LinkBlockEntry& e, const Range& r, F&& f)
{
    int idx[4];
    for (idx[0] = r.lo[0]; idx[0] < r.lo[0] + r.n[0]; ++idx[0])
        for (idx[1] = r.lo[1]; idx[1] < r.lo[1] + r.n[1]; ++idx[1])
            for (idx[2] = r.lo[2]; idx[2] < r.lo[2] + r.n[2]; ++idx[2])
                for (idx[3] = r.lo[3]; idx[3] < r.lo[3] + r.n[3]; ++idx[3])
                    for (int m = 0; m < e.perItem; ++m)
                        f(e.ItemFirstParam(idx) + m, m);
}

} // namespace

CUnitSim::CUnitSim(const Options& options)
    : m_options(options)
{
    if (options.contents == CONTENTS_NEW_UNIT)
        HoldNewUnit(CDeviceMan::CurrentTimeStamp());
    else if (options.contents == CONTENTS_TEST_PATTERN)
        FillWithPattern(options.patternSeed, options.patternStampBase);
    // Runs after the contents are set, so the variant's firmware word stands whatever the pattern
    // or the new unit wrote there.
    SetValue(CDataMan::kSystemLinkBase + Layout0853::kSysCpuVersion, FirmwareWord(options.variant));
}

DWORD CUnitSim::FirmwareWord(LinkBlockTable::Variant variant)
{
    switch (variant) {
    case LinkBlockTable::VARIANT_NEWEST: return 0x03000000;
    case LinkBlockTable::VARIANT_MIDDLE: return 0x02010000;
    default: return 0x01130000;
    }
}

void CUnitSim::Feed(const BYTE* data, int length)
{
    for (int i = 0; i < length; ++i)
        Deframe(data[i]);
}

// Bytes before an opening flag are dropped. A closing flag ends the frame, and a frame that fails
// to parse is only counted as invalid.
void CUnitSim::Deframe(BYTE b)
{
    if (!m_inFrame) {
        if (b == LINK_FLAG) {
            m_inFrame = true;
            m_rx.assign(1, b);
        }
        return;
    }
    m_rx.push_back(b);
    if (b != LINK_FLAG)
        return;
    if (m_rx.size() < LINK_MIN_FRAME) {
        m_rx.assign(1, b); // too short for a frame: take this flag as a fresh opening
        return;
    }
    LinkFrame frame;
    if (LinkFrame::Parse(m_rx.data(), static_cast<int>(m_rx.size()), true, frame))
        OnFrame(frame);
    else
        ++m_invalidFrames;
    // The closing flag is not reused as the next opening, so each frame needs its own opening
    // flag.
    m_inFrame = false;
    m_rx.clear();
}

void CUnitSim::Collect(std::vector<BYTE>& out)
{
    const DWORD now = GetTickCount();
    // While the unit is unlinked and not silenced, the first announcement comes on the first call
    // and later ones come every announceInterval after the last.
    if (!m_linked && m_fault != FAULT_SILENCE &&
        (!m_announcedOnce || IsDue(m_lastAnnounce + m_options.announceInterval, now)))
        Announce();
    // The queue is sorted by due time, so stopping at the first frame not yet due leaves no due
    // frame behind.
    while (!m_out.empty() && IsDue(m_out.front().due, now)) {
        const auto& bytes = m_out.front().bytes;
        out.insert(out.end(), bytes.begin(), bytes.end());
        m_out.pop_front();
    }
}

void CUnitSim::Announce()
{
    m_announcedOnce = true;
    m_lastAnnounce = GetTickCount();
    std::vector<BYTE> payload{0xE0, 4};
    // The link word has one bit per unit, bit 30 minus the unit number, so unit 1 sets bit 29;
    // sequence numbers come from the unit's own counter.
    PutWord(payload, 1U << (30 - m_options.unit));
    Queue(m_lastAnnounce, static_cast<BYTE>(m_sequence++ & LINK_CTRL_SEQUENCE), payload);
}

void CUnitSim::Restart()
{
    m_linked = false;
    m_announcedOnce = false;
    // Queued answers and busy frames are dropped, and the next Collect announces at once.
    m_out.clear();
}

void CUnitSim::InjectFault(Fault fault, int count)
{
    m_fault = fault;
    m_faultCount = fault == FAULT_NONE ? 0 : count;
}

void CUnitSim::Queue(DWORD due, BYTE control, const std::vector<BYTE>& payload)
{
    BYTE frame[LINK_TX_BUFFER];
    const int n = LinkFrame::Build(control, static_cast<BYTE>(m_options.unit), payload.data(),
                                   static_cast<int>(payload.size()), frame, sizeof frame);
    Pending p{due, std::vector<BYTE>(frame, frame + n)};
    // Inserts before the first frame due strictly later, so frames stay sorted and frames due
    // together go out in the order they were queued.
    auto at = std::find_if(m_out.begin(), m_out.end(),
                           [&](const Pending& q) { return !IsDue(q.due, due); });
    m_out.insert(at, std::move(p));
}

void CUnitSim::Answer(const LinkFrame& request, BYTE control, std::vector<BYTE> payload)
{
    // Silence is checked before the count, so it is never used up.
    if (m_fault == FAULT_SILENCE)
        return;
    Fault fault = FAULT_NONE;
    // Each answer uses one count of the fault, and the last count clears it.
    if (m_faultCount > 0) {
        fault = m_fault;
        if (--m_faultCount == 0)
            m_fault = FAULT_NONE;
    }
    if (fault == FAULT_DROP_ANSWER)
        return;
    if (fault == FAULT_RESTART) {
        Restart();
        return;
    }
    const DWORD now = GetTickCount();
    if (fault == FAULT_ENDLESS_BUSY) {
        // 600 busy frames, busyInterval apart: with the default 500 ms this is five minutes of
        // busy frames with no answer.
        constexpr int kEndless = 600;
        for (int k = 0; k < kEndless; ++k)
            Queue(now + m_options.busyInterval * static_cast<DWORD>(k + 1),
                  static_cast<BYTE>(request.control | LINK_CTRL_BUSY), std::vector<BYTE>{request.Command(), 0});
        return;
    }
    // Busy frames echo the request's control with the busy bit set and carry the command and a
    // zero length; the answer itself follows at answerDelay.
    for (int k = 0; k < m_options.busyAnswers; ++k)
        Queue(now + m_options.busyInterval * static_cast<DWORD>(k + 1),
              static_cast<BYTE>(request.control | LINK_CTRL_BUSY),
              std::vector<BYTE>{request.Command(), 0});
    // Drops half the data bytes, at least one, and sets the length byte to what is left. Example:
    // 6 data bytes lose 3 and the length becomes 3; a single data byte is dropped entirely.
    if (fault == FAULT_SHORT_ANSWER && payload.size() > 2) {
        const std::size_t data = payload.size() - 2;
        payload.resize(payload.size() - std::max<std::size_t>(1, data / 2));
        payload[1] = static_cast<BYTE>(payload.size() - 2);
    }
    if (fault == FAULT_UNKNOWN_ITEM && payload.size() > 2)
        payload[2] = 0x7E; // above every block's items, and not "all items"
    // Writes keep their plain acknowledgement.
    if (fault == FAULT_OTHER_BLOCK && !(control & LINK_CTRL_WRITE))
        payload = OtherBlockAnswer(request);
    const DWORD due = now + m_options.answerDelay;
    Queue(due, control, payload);
    if (fault == FAULT_GARBLE_BYTE) {
        // The frame just queued is the last one due at that time.
        auto it = std::find_if(m_out.rbegin(), m_out.rend(), [&](const Pending& q) { return q.due == due; });
        std::vector<BYTE>& bytes = it->bytes;
        BYTE& b = bytes[bytes.size() / 2];
        BYTE flipped = static_cast<BYTE>(b ^ 0x04);
        // Flips bit 0x04 of the middle byte, falling back to bit 0x40 where 0x04 would turn it
        // into a flag or escape byte and change the framing.
        if (flipped == LINK_FLAG || flipped == LINK_ESCAPE)
            flipped = static_cast<BYTE>(b ^ 0x40);
        b = flipped;
    }
}

void CUnitSim::OnFrame(const LinkFrame& frame)
{
    // Every frame that parses is logged, even a frame meant for another unit.
    Request r{GetTickCount(), frame.control, frame.unit,
              std::vector<BYTE>(frame.payload, frame.payload + frame.payloadLength)};
    m_requests.push_back(std::move(r));
    // Only the low six bits name the unit. Link control is handled while unlinked, but reads and
    // writes are handled only once the link is up.
    const int unit = frame.unit & 0x3F;
    if (unit != m_options.unit && unit != LINK_ALL_UNITS)
        return;
    if (frame.HasPayload() && frame.Command() == 0xE0) {
        OnLinkControl(frame);
        return;
    }
    if (!m_linked || !frame.HasPayload())
        return;
    if (frame.control & LINK_CTRL_WRITE)
        OnWrite(frame);
    else
        OnRead(frame);
}

void CUnitSim::OnLinkControl(const LinkFrame& frame)
{
    if (!(frame.control & LINK_CTRL_LINK)) {
        m_linked = false; // goodbye: announce again after the usual pause
        m_lastAnnounce = GetTickCount();
        return;
    }
    // Link control frames bypass Answer, so only silence leaves them unanswered; the word is the
    // first four data bytes, big-endian.
    if (frame.ReceivedData() < 4 || m_fault == FAULT_SILENCE)
        return;
    DWORD word = 0;
    for (int i = 0; i < 4; ++i)
        word = (word << 8) | frame.Data()[i];
    // A new link starts with an empty change list: what changed on the panel while no program
    // was linked, the program's comparison on connecting finds.
    if (!m_linked)
        m_changes.clear();
    m_linked = true;
    std::vector<BYTE> payload{0xE0, 4};
    const DWORD due = GetTickCount() + m_options.answerDelay;
    // A re-announce sends a fresh sequence number with the echoed word. A connect answer echoes
    // the request's sequence with the link bit set and adds the unit's own bit to the word.
    if (m_options.handshake == HANDSHAKE_REANNOUNCE) {
        PutWord(payload, word | LINK_ESTABLISHED);
        Queue(due, static_cast<BYTE>(m_sequence++ & LINK_CTRL_SEQUENCE), payload);
    } else {
        PutWord(payload, word | LINK_ESTABLISHED | (1U << (30 - m_options.unit)));
        Queue(due, static_cast<BYTE>(LINK_CTRL_LINK | (frame.control & LINK_CTRL_SEQUENCE)), payload);
    }
}

int CUnitSim::TargetMemory(const LinkFrame& frame) const
{
    // Frames with the memory bit go to the transfer memory chosen by the last memory operation (0
    // if there was none); other frames go to the edit data.
    return (frame.control & LINK_CTRL_MEMORY) ? m_transferMemory : 0;
}

DWORD& CUnitSim::Slot(int param, int memory)
{
    // Parameters from LINK_SYSTEM_BASE up map to system words whatever memory is named, capped at
    // 511. Otherwise memory and parameter are clamped, so memory 20 becomes 16.
    if (param >= LINK_SYSTEM_BASE)
        return m_system[static_cast<std::size_t>(std::min(param - LINK_SYSTEM_BASE, 511))];
    return m_memories[static_cast<std::size_t>(std::clamp(memory, 0, 16))]
                     [static_cast<std::size_t>(std::clamp(param, 0, 904))];
}

DWORD CUnitSim::Value(int param, int memory) const
{
    return const_cast<CUnitSim*>(this)->Slot(param, memory);
}

void CUnitSim::SetValue(int param, DWORD value, int memory)
{
    Slot(param, memory) = value;
}

void CUnitSim::FillWithPattern(DWORD seed, DWORD stampBase)
{
    for (int r = 0; r < Table().RowCount(); ++r) {
        const LinkBlockEntry& e = Table().Row(r);
        if (e.first >= CDataMan::kSystemLinkBase)
            continue;
        // Every non-system row gets, in every memory, a word that mixes the seed with the
        // parameter and memory numbers.
        for (int p = e.first; p < e.first + e.ParamCount(); ++p)
            for (int memory = 0; memory < CDataMan::kMemoryImages; ++memory)
                SetValue(p, (seed * 2654435761U) ^ static_cast<DWORD>(p * 131 + memory * 7919), memory);
    }
    // Random crossover heads would make groups no unit can have.
    for (int output = 0; output < 8; ++output)
        for (int memory = 0; memory < CDataMan::kMemoryImages; ++memory)
            SetValue(Layout0853::XoverHead(output), 0, memory);
    // Stamps go only to memories 1-16, since memory 0 is the edit data.
    for (int memory = 1; memory < CDataMan::kMemoryImages; ++memory)
        SetValue(CDataMan::kSystemLinkBase + CDataMan::kSysStampFirst + memory, stampBase + static_cast<DWORD>(memory));
}

void CUnitSim::HoldNewUnit(DWORD stamp)
{
    // The program's own new unit, built by the same code (a store is too large for the stack).
    auto unit = std::make_unique<CDev0853>();
    unit->InitAsNewUnit(stamp);
    const CDataMan& store = unit->GetDataMan();
    for (int memory = 0; memory < CDataMan::kMemoryImages; ++memory)
        for (int p = 0; p < CDataMan::kMemoryRecords; ++p)
            SetValue(p, store.MemoryRecord(memory, p).value, memory);
    // The firmware is the unit's own, whatever the program's store says.
    const DWORD dspVersion = m_system[Layout0853::kSysDspVersion];
    const DWORD cpuVersion = m_system[Layout0853::kSysCpuVersion];
    for (int r = 0; r < CDataMan::kSystemRecords; ++r)
        m_system[static_cast<std::size_t>(r)] = store.SystemRecord(r).value;
    m_system[Layout0853::kSysDspVersion] = dspVersion;
    m_system[Layout0853::kSysCpuVersion] = cpuVersion;
    // The unit holds its memory as the number minus 1, so a current Memory 1 is stored as 0.
    m_system[Layout0853::kSysUnitMemory] = store.SystemRecord(CDataMan::kSysCurrentMemory).value - 1;
    for (int slot = 0; slot < 9; ++slot) {
        const int code = slot < 8 ? unit->GetSlotModule(slot) : unit->GetSlot9Module();
        // A module code of 0 from the program means an empty slot and is reported as kBlankModule.
        m_slotCodes[static_cast<std::size_t>(slot)] = code == 0 ? kBlankModule : static_cast<BYTE>(code);
    }
}

int CUnitSim::CurrentMemory() const
{
    // Only the low byte counts: a stored 3 means Memory 4.
    return static_cast<int>(m_system[Layout0853::kSysUnitMemory] & 0xFF) + 1;
}

void CUnitSim::FrontPanelChange(BYTE command, int param, DWORD value)
{
    if (param >= 0)
        SetValue(param, value);
    // The change list holds each command once, in the order of first change.
    if (std::find(m_changes.begin(), m_changes.end(), command) == m_changes.end())
        m_changes.push_back(command);
}

void CUnitSim::FrontPanelMemory(int kind, int memory)
{
    // Only memories 1-16 take part; any other number, including 0, is ignored.
    if (memory < 1 || memory > 16)
        return;
    auto& stored = m_memories[static_cast<std::size_t>(memory)];
    if (kind == 0) {
        m_memories[0] = stored;
    } else {
        stored = m_memories[0];
        // The unit keeps no time of its own: the stamps are the program's. A memory stored on
        // the panel holds no stamp until a program receives it and stamps it on both sides.
        m_system[CDataMan::kSysStampFirst + memory] = CDataMan::kNoStamp;
    }
    m_system[Layout0853::kSysUnitMemory] = static_cast<DWORD>(memory - 1);
    m_system[CDataMan::kSysCurrentMemory] = static_cast<DWORD>(memory);
    SetMemoryEvent(kind, memory);
    FrontPanelChange(0xF1);
}

void CUnitSim::OnWrite(const LinkFrame& frame)
{
    const BYTE command = frame.Command();
    if (command == 0xF1) {
        if (frame.ReceivedData() < 2)
            return;
        OnMemoryOperation(frame.Data()[0], frame.Data()[1]);
    } else {
        int items[4];
        // Checked before storing, because StoreRowWrite looks the row up again and relies on the
        // match.
        if (Table().MatchAnswerRow(frame.payload, frame.payloadLength, items) < 0)
            return; // not a block of this firmware: a real unit stays silent
        StoreRowWrite(frame);
    }
    // Writes are acknowledged with the command and a zero length, under the request's control.
    Answer(frame, frame.control, std::vector<BYTE>{command, 0});
}

void CUnitSim::OnMemoryOperation(BYTE operation, BYTE memoryByte)
{
    m_memoryOps.push_back({operation, memoryByte});
    m_written.push_back(kMemoryOperation);
    // A byte of 0xFF names no memory; other bytes count from 0, so 0 is Memory 1 and 15 or above
    // is Memory 16.
    m_transferMemory = memoryByte == 0xFF ? 0 : std::min(memoryByte + 1, 16);
    // As the unit does: selecting a memory recalls it into the edit data; storing puts the
    // edit data into the memory, unless the memory's records came straight in. Either way the
    // unit is on that memory from then on.
    if (m_transferMemory > 0 && (operation == 0 || operation == 1)) {
        auto& memory = m_memories[static_cast<std::size_t>(m_transferMemory)];
        if (operation == 0)
            m_memories[0] = memory;
        else if (!m_wroteTransferMemory)
            memory = m_memories[0];
        m_system[Layout0853::kSysUnitMemory] = static_cast<DWORD>(m_transferMemory - 1);
        m_system[CDataMan::kSysCurrentMemory] = static_cast<DWORD>(m_transferMemory);
    }
    m_wroteTransferMemory = false;
}

void CUnitSim::StoreRowWrite(const LinkFrame& frame)
{
    int items[4];
    const LinkBlockEntry& e = Table().Row(Table().MatchAnswerRow(frame.payload, frame.payloadLength, items));
    const BYTE* data = frame.Data();
    // Data bytes are taken up to the smaller of the length byte and what arrived; bytes past that
    // point keep their old value.
    const int available = std::min(frame.LengthByte(), frame.ReceivedData());
    int at = e.addressBytes;
    const int memory = TargetMemory(frame);
    // Only memory rows (below 905) count as records sent straight into the transfer memory.
    if (memory > 0 && e.first < 905)
        m_wroteTransferMemory = true;
    ForEachParam(e, RangeOf(e, data), [&](int p, int m) {
        m_written.push_back(p);
        DWORD v = Slot(p, memory);
        // Each value is big-endian, and only the bytes the row lets travel are replaced: a row
        // carrying byte 3 alone changes bits 7-0 and keeps the rest.
        for (int b = 0; b < 4; ++b) {
            if (!e.Travels(m, b) || at >= available)
                continue;
            const int shift = 24 - 8 * b;
            v = (v & ~(0xFFU << shift)) | (DWORD(data[at++]) << shift);
        }
        Slot(p, memory) = v;
    });
}

void CUnitSim::OnRead(const LinkFrame& frame)
{
    const BYTE command = frame.Command();
    std::vector<BYTE> payload{command, 0};
    if (command == 0xF1) {
        // Memory event: the kind, then the number minus 1.
        payload.push_back(static_cast<BYTE>(m_eventKind));
        payload.push_back(static_cast<BYTE>(m_eventNumber - 1));
    } else if (command == 0xE1) {
        // Slot read: a 0x7F byte followed by the nine slot codes.
        payload.push_back(0x7F);
        payload.insert(payload.end(), m_slotCodes.begin(), m_slotCodes.end());
    } else if (command == 0xF0) {
        if (m_options.variant != LinkBlockTable::VARIANT_NEWEST)
            return; // older firmware does not know the change list
        // The list goes out once, ended by 0xFF; an empty list gives an answer with no data.
        if (!m_changes.empty()) {
            payload.insert(payload.end(), m_changes.begin(), m_changes.end());
            payload.push_back(0xFF);
            m_changes.clear();
        }
    } else if (!BuildRowAnswer(frame, payload)) {
        return;
    }
    // The length byte counts everything after the command and length bytes.
    payload[1] = static_cast<BYTE>(payload.size() - 2);
    Answer(frame, frame.control, payload);
}

bool CUnitSim::BuildRowAnswer(const LinkFrame& frame, std::vector<BYTE>& payload)
{
    int items[4];
    const int row = Table().MatchAnswerRow(frame.payload, frame.payloadLength, items);
    if (row < 0)
        return false;
    const LinkBlockEntry& e = Table().Row(row);
    const BYTE* address = frame.Data();
    // The answer repeats the request's address bytes, then each value's travelling bytes, high
    // byte first.
    payload.insert(payload.end(), address, address + e.addressBytes);
    const int memory = TargetMemory(frame);
    ForEachParam(e, RangeOf(e, address), [&](int p, int m) {
        const DWORD v = Slot(p, memory);
        for (int b = 0; b < 4; ++b)
            if (e.Travels(m, b))
                payload.push_back(static_cast<BYTE>(v >> (24 - 8 * b)));
    });
    return true;
}

std::vector<BYTE> CUnitSim::OtherBlockAnswer(const LinkFrame& request)
{
    int items[4];
    const int asked = Table().MatchAnswerRow(request.payload, request.payloadLength, items);
    const int rows = Table().RowCount();
    int other = -1;
    // Prefers the first other row that has items and the same command; failing that, takes the
    // next row after the one asked for that has items, wrapping around.
    for (int r = 0; r < rows && other < 0; ++r)
        if (r != asked && Table().Row(r).ItemCount() > 0 && Table().Row(r).command == request.Command())
            other = r;
    for (int k = 1; k <= rows && other < 0; ++k) {
        const int r = (asked + k + rows) % rows;
        if (r != asked && Table().Row(r).ItemCount() > 0)
            other = r;
    }
    const LinkBlockEntry& e = Table().Row(other);
    std::vector<BYTE> payload{e.command, 0};
    BYTE address[4] = {};
    for (int k = 0; k < e.addressBytes; ++k) {
        // Dimensions with more than one item are addressed as all items and single ones by their
        // base, so the whole block comes back.
        address[k] = e.counts[k] > 1 ? LINK_ALL_ITEMS : e.base[k];
        payload.push_back(address[k]);
    }
    // Values come from the edit data, whatever memory the request named.
    ForEachParam(e, RangeOf(e, address), [&](int p, int m) {
        for (int b = 0; b < 4; ++b)
            if (e.Travels(m, b))
                payload.push_back(static_cast<BYTE>(Slot(p, 0) >> (24 - 8 * b)));
    });
    payload[1] = static_cast<BYTE>(payload.size() - 2);
    return payload;
}

int CUnitSim::CountRequests(BYTE command) const
{
    // Counts logged frames by their first payload byte, link control frames and frames for other
    // units included.
    return static_cast<int>(std::count_if(m_requests.begin(), m_requests.end(), [&](const Request& r) {
        return !r.payload.empty() && r.payload[0] == command;
    }));
}
