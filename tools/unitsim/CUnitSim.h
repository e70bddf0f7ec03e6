#pragma once
#include "LinkBlockTable.h"
#include "LinkFrame.h"
#include "WinTypes.h"

#include <array>
#include <deque>
#include <vector>

// The unit's side of the link protocol, as a real Q-530 answers it: announcements and the
// handshake, bulk writes and reads by the block table of its firmware variant, memory
// operations, slot codes, polls and the front-panel change list. Bytes go in with Feed and
// come out with Collect; time comes from GetTickCount(), so tests run it on the fake clock.
class CUnitSim
{
public:
    enum Handshake {
        HANDSHAKE_REANNOUNCE,    // the unit re-announces itself with the link bit set
        HANDSHAKE_CONNECT_ANSWER // the unit answers the connect frame (link control bit set)
    };
    enum Fault {
        FAULT_NONE,
        FAULT_DROP_ANSWER,  // the request is taken, no answer comes
        FAULT_GARBLE_BYTE,  // one bit of the answer flips between the flags
        FAULT_SHORT_ANSWER, // a CRC-valid answer with half its value bytes missing
        FAULT_SILENCE,      // nothing at all comes back, announcements included
        FAULT_UNKNOWN_ITEM, // an answer whose first address byte names no item of any block
        FAULT_OTHER_BLOCK,  // a read answered with the whole of another block (of the same
                            // command where the table has one)
        FAULT_ENDLESS_BUSY, // busy frames every busyInterval ms for minutes, and no answer
        FAULT_RESTART       // the unit restarts instead of answering and announces itself again
    };

    // What the unit holds when it starts.
    enum Contents {
        CONTENTS_BLANK,       // every record 0 but the firmware version: a plain fixture
        CONTENTS_NEW_UNIT,    // what a new unit holds (the program's Create New Unit)
        CONTENTS_TEST_PATTERN // FillWithPattern (patternSeed, patternStampBase)
    };

    struct Options
    {
        LinkBlockTable::Variant variant = LinkBlockTable::VARIANT_NEWEST;
        Handshake handshake = HANDSHAKE_REANNOUNCE;
        int unit = 1;
        DWORD announceInterval = 200; // ms between announcements while no link is up
        DWORD answerDelay = 0;        // ms from a request to its answer
        int busyAnswers = 0;          // busy frames sent before each answer
        DWORD busyInterval = 500;     // ms from a request to its first busy frame, and between
        Contents contents = CONTENTS_BLANK;
        DWORD patternSeed = 1;
        DWORD patternStampBase = 0;
    };

    struct Request
    {
        DWORD time;
        BYTE control;
        BYTE unit;
        std::vector<BYTE> payload;
    };

    // Reports the firmware of its variant (FirmwareWord) until told otherwise.
    explicit CUnitSim(const Options& options);
    CUnitSim() : CUnitSim(Options{}) {}

    // The CPU version word (system record 88) of a unit with that variant's firmware: 3.00,
    // 2.01 or 1.19, major version in the top byte, minor in the next.
    static DWORD FirmwareWord(LinkBlockTable::Variant variant);

    // Bytes the program sent.
    void Feed(const BYTE* data, int length);
    // Bytes the unit sends by now, appended to out.
    void Collect(std::vector<BYTE>& out);

    // Faults for the next count answers (link control frames excluded); FAULT_SILENCE holds
    // until cleared with FAULT_NONE.
    void InjectFault(Fault fault, int count = 1);
    // The unit restarts: the link is down on its side and it announces itself again.
    void Restart();

    bool IsLinked() const { return m_linked; }
    const Options& GetOptions() const { return m_options; }
    const LinkBlockTable& Table() const { return LinkBlockTable::Get(m_options.variant); }

    // The unit's values: memory 0 is the edit data, 1-16 the stored memories; link parameters
    // 905 and above are system values, whatever memory is named.
    DWORD Value(int param, int memory = 0) const;
    void SetValue(int param, DWORD value, int memory = 0);
    // A setup unlike any other seed's: different words in every record of every memory, no
    // crossover, and the stamps of Memory 1-16 stampBase + 1 ... stampBase + 16.
    void FillWithPattern(DWORD seed, DWORD stampBase);
    // What a new unit holds, its memories stamped with stamp: the records, names and stamps,
    // Memory 1 current, every module slot empty.
    void HoldNewUnit(DWORD stamp);
    // The memory the unit is on (1-16): the one last recalled, stored or selected, or set by
    // the program (system record 48 holds it minus 1).
    int CurrentMemory() const;
    // A change made on the front panel: the value changes and the block's command joins the
    // change list that the next 0xF0 poll returns.
    void FrontPanelChange(BYTE command, int param = -1, DWORD value = 0);
    // A memory (1-16) recalled (kind 0) or stored (kind 1) on the front panel: the unit does
    // it, reports it as the memory event and puts the memory command on the change list. A
    // memory stored there loses its stamp (CDataMan::kNoStamp).
    void FrontPanelMemory(int kind, int memory);
    void SetSlotCodes(const std::array<BYTE, 9>& codes) { m_slotCodes = codes; }
    void SetMemoryEvent(int kind, int number) { m_eventKind = kind; m_eventNumber = number; }
    int GetTransferMemory() const { return m_transferMemory; }
    // Attribute and memory bytes of every memory operation (0xF1 write) received.
    const std::vector<std::array<BYTE, 2>>& MemoryOperations() const { return m_memoryOps; }
    // Every link parameter a write reached, in the order of arrival (system record r is 905 + r);
    // a memory operation (a recall, a store event, a transfer memory) stands as kMemoryOperation.
    static constexpr int kMemoryOperation = -1;
    const std::vector<int>& WrittenParams() const { return m_written; }
    void ClearWrittenParams() { m_written.clear(); }

    // Every valid frame received, in order.
    const std::vector<Request>& Requests() const { return m_requests; }
    int CountRequests(BYTE command) const;
    int CountInvalidFrames() const { return m_invalidFrames; }
    void ClearRequests() { m_requests.clear(); }

private:
    struct Pending
    {
        DWORD due;
        std::vector<BYTE> bytes;
    };

    void Deframe(BYTE b);
    void OnFrame(const LinkFrame& frame);
    void OnLinkControl(const LinkFrame& frame);
    void OnWrite(const LinkFrame& frame);
    void OnRead(const LinkFrame& frame);
    bool BuildRowAnswer(const LinkFrame& frame, std::vector<BYTE>& payload);
    std::vector<BYTE> OtherBlockAnswer(const LinkFrame& request);
    void StoreRowWrite(const LinkFrame& frame);
    void Answer(const LinkFrame& request, BYTE control, std::vector<BYTE> payload);
    void Queue(DWORD due, BYTE control, const std::vector<BYTE>& payload);
    void Announce();
    DWORD& Slot(int param, int memory);
    int TargetMemory(const LinkFrame& frame) const;
    void OnMemoryOperation(BYTE operation, BYTE memoryByte);

    Options m_options;
    bool m_linked = false;
    bool m_announcedOnce = false;
    DWORD m_lastAnnounce = 0;
    std::vector<BYTE> m_rx;
    bool m_inFrame = false;
    std::deque<Pending> m_out;
    std::vector<Request> m_requests;
    std::vector<int> m_written;
    int m_invalidFrames = 0;
    Fault m_fault = FAULT_NONE;
    int m_faultCount = 0;
    std::array<DWORD, 512> m_system{};
    std::array<std::array<DWORD, 905>, 17> m_memories{};
    std::array<BYTE, 9> m_slotCodes{7, 7, 7, 7, 7, 7, 7, 7, 7};
    std::vector<BYTE> m_changes;
    int m_transferMemory = 0;
    int m_eventKind = 0;
    int m_eventNumber = 0;
    std::vector<std::array<BYTE, 2>> m_memoryOps;
    bool m_wroteTransferMemory = false;
    int m_sequence = 0;
};
