#pragma once
#include "ConnectionMode.h"
#include "ILinkEngine.h"
#include "ILinkPort.h"
#include "LinkBlockTable.h"
#include "LinkFrame.h"
#include "WinTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCommLamp;
class ICommStatusDialog;
class ILinkHost;
class ILinkPrompts;
class ILinkStore;

// Link states.
constexpr int LS_IDLE = 0;         // no link with the unit
constexpr int LS_CONNECTED = 1;    // an announcement was acknowledged
constexpr int LS_RESYNC = 2;       // the unit re-announced itself while the link was up
constexpr int LS_READY = 16;       // handshake done; the next request may go out
constexpr int LS_WAIT_ANSWER = 17; // a request is out
constexpr int LS_ANSWERED = 19;    // a bulk request was answered, or nothing was left to send
constexpr int LS_DISCONNECT = 20;  // the next step says goodbye

// How the last failure ended.
constexpr int LR_NONE = 0;
constexpr int LR_RETRY = 1;     // Retry in the error prompt, or a re-announcement
constexpr int LR_ABANDONED = 2; // Cancel in the error prompt, or Disconnect in standby

// The protocol engine between the document and the unit: handshake, bulk writes and reads of
// the records the parameter store marks, polling of levels, lamps and front-panel changes,
// time-outs, resends and link-loss detection. Runs in the user-interface thread; every call
// returns after a bounded wait. Its files go by task: CCommLink.cpp (wiring, opening and
// closing, the status and standby windows), CCommLinkFrames.cpp (frame exchange and the state
// machine), CCommLinkTransfer.cpp (transfers of marked records), CCommLinkPolling.cpp (polling
// and answers into the store), CCommLinkCompare.cpp (comparison of stores).
class CCommLink : public ILinkEngine
{
public:
    CCommLink();
    ~CCommLink() override;
    CCommLink(const CCommLink&) = delete;
    CCommLink& operator=(const CCommLink&) = delete;

    // --- wiring -------------------------------------------------------------------------
    void SetPort(std::unique_ptr<ILinkPort> port) { m_port = std::move(port); }
    ILinkPort* GetPort() { return m_port.get(); }
    void SetHost(ILinkHost* host) { m_host = host; }
    void SetPrompts(ILinkPrompts* prompts) { m_prompts = prompts; }
    void SetLamp(CCommLamp* lamp) { m_lamp = lamp; }

    // --- unit slots ---------------------------------------------------------------------
    void ResetUnitSlots();
    // Takes over the store adapter of a unit and puts it in the slot of its unit ID. Only
    // unit 1 has a slot; FALSE (and nothing attached) for any other ID.
    BOOL AttachStore(std::unique_ptr<ILinkStore> store);
    void DetachStore(ILinkStore* store);
    // A unit's parameter store, in the slot of its unit ID (system record 4).
    BOOL AttachDataMan(CDataMan* store);
    void DetachDataMan(CDataMan* store);
    ILinkStore* GetSlot(int unit) const;

    // --- link ---------------------------------------------------------------------------
    int Open(const std::string& portName, int speed);
    int Close();
    // One idle step. lineWatched: the caller's event loop was free meanwhile to be woken by the
    // reader for any frame, so the line's silence so far counts toward the step's wait for a
    // first byte; the wait loops that call step after step leave it false and are paced by
    // that wait.
    int PollOnce(bool lineWatched = false);
    int TransferStore(ILinkStore* store);
    // A poll or transfer step is under way further down the stack: its waits pump the
    // program's events, and no other step may start until it has ended. A poll asked for
    // meanwhile does nothing, a transfer is refused.
    bool IsInStep() const { return m_stepDepth > 0; }
    // A step of its own that runs the exchange under way (a poll's request out, or one missed
    // and due again) until it is answered or the unit is given up; nothing when no request is
    // out. A change made after it starts with the link free, instead of waiting inside its own
    // transfer behind a request that a silent unit never answers.
    void AwaitAnswer();
    int PollIfEnabled();
    int SendNextBulk();

    // --- ILinkEngine --------------------------------------------------------------------
    bool IsOpen() const override { return m_open != FALSE; }
    int GetTransferMode() const override { return m_transferMode; }
    void SetTransferMode(int mode) override { m_transferMode = mode; }
    int GetScope() const override { return m_scope; }
    void SetScope(int scope) override { m_scope = scope; }
    int Transfer(CDataMan* store) override;

    // --- settings -----------------------------------------------------------------------
    void SetBlockTable(const LinkBlockTable& table);
    const LinkBlockTable& GetBlockTable() const { return *m_table; }
    int GetPollRowCount() const { return m_pollRows; }
    void SetAnswerTimeout(int ms) { m_answerTimeout = ms; }
    int GetAnswerTimeout() const { return m_answerTimeout; }
    void SelectUnit(int unit, BOOL on);
    DWORD GetMonitorUnitMask() const { return m_monitorUnitMask; }
    void SetPollingDisabled(BOOL disabled) { m_pollingDisabled = disabled; }
    BOOL IsPollingDisabled() const { return m_pollingDisabled; }

    // --- queries ------------------------------------------------------------------------
    int GetState() const { return m_state; }
    int GetLastResult() const { return m_lastResult; }
    // The document's connection starts with no failure of its own; a run that opens no port
    // must not inherit the answer given to an earlier one.
    void ClearLastResult() { m_lastResult = LR_NONE; }
    DWORD GetAddressWord() const { return m_addressWord; }
    BOOL IsSynchronising() const { return m_synchronising; }
    int GetMissCount(int unit) const;
    // Milliseconds until a poll step should start to serve what the engine next has to do of
    // its own accord: the next poll row falling due while nothing is out, or the answer time-out
    // while a request is out. A step that finds no frame finished first waits for a byte, for
    // up to FirstByteWaitMs of silence on the line; it is timed to start once the line has
    // been silent that long, so that it serves what is due without holding the program in that
    // wait. 0 when a step should start now, -1 when nothing will fall due (closed, no poll rows,
    // waiting without limit).
    int MsUntilDue() const;
    // How long a receive step waits for the first byte of a frame.
    static constexpr int FirstByteWaitMs = 10;
    int GetMemoryEventKind() const { return m_memoryEventKind; }
    int GetMemoryEventNumber() const { return m_memoryEventNumber; }
    const BYTE* GetChangedBlockList() const { return m_changedBlockList; }
    int GetBlockParams(BYTE command, int* out, int capacity) const;
    // Values of two stores by link parameter number. part 0 compares the memory rows, 1 the
    // system rows (LINK_COMPARED_SYSTEM_FIRST-LAST); 1 at the first travelling byte that differs.
    using ValueOf = std::function<DWORD(int param)>;
    int CompareStores(const ValueOf& a, const ValueOf& b, int part, BOOL skipRecord739) const;
    // The same over store images: 905 memory records for part 0, 512 system records for 1.
    BOOL CompareStores(const ParamRecord* a, const ParamRecord* b, int part, BOOL skipRow739) const override;

    // --- status window and standby --------------------------------------------------------
    int OpenStatusDialog();
    int CloseStatusDialog();
    // Pumps the status window's events (or, without one, only the main window's paint) at
    // most every 40 ms and never while answer bytes are waiting; 0 once Cancel was pressed.
    int PumpStatusDialog();
    // Pumps likewise and tells whether the status window's OK button is still enabled.
    int IsStatusOkEnabled();
    int ShowStatusOk(int connectMode);
    int IsStatusPinned();
    ICommStatusDialog* GetStatusDialog() { return m_status; }
    void SetPumpSuspended(BOOL suspended) { m_pumpSuspended = suspended; }
    void StartStandbyTimer();
    int PumpStandby();
    void HideStandby();

    // --- frames (public for the tools and tests that drive them) ---------------------------
    int BuildFrame(BOOL link, BOOL write, BOOL memory, int unit, const BYTE* payload, int length);
    void SendFrame();
    int ReceiveFrame(int firstByteWaitMs = FirstByteWaitMs);
    int ParseFrame(BYTE* buffer, int length, BOOL check);
    const LinkFrame& GetReceived() const { return m_received; }
    const BYTE* GetTransmitBuffer() const { return m_tx; }
    int GetTransmitLength() const { return m_txLength; }

    // --- requests and answers -------------------------------------------------------------
    int SendNextWrite();
    int SendNextRead();
    int SendBulkRequest(ILinkStore& store, int param, int mode);
    int SendNextPoll();
    // Builds the payload of a bulk request into the last-payload fields; 0 when the parameter
    // has no row and no meaning of its own.
    int BuildWriteRequest(ILinkStore& store, int param);
    int BuildReadRequest(ILinkStore& store, int param);
    int BuildAddressBytes(ILinkStore& store, int param, int row, const int idx[4], BYTE bit,
                          BYTE* out);
    // Row matched, -1 when nothing was stored by row, 100 for the 0xE1 and 0xF1 answers,
    // STORE_REJECTED for an answer too short for what its address bytes name.
    static constexpr int STORE_REJECTED = -2;
    int StoreAnswer(ILinkStore& store, const BYTE* payload, int payloadLength, int fromRead);
    void MarkBlockPending(ILinkStore& store, const BYTE* payload, int payloadLength);
    int HandleAnswer();
    int RunStateMachine();

private:
    int HandleAnnouncement();
    int HandleConnectAnswer();
    int HandleWriteAck();
    bool HandlePollAnswer(int& result);
    int HandleReadAnswer();
    int Acknowledge(DWORD word);
    void SendAddressWord(BOOL link);
    int Resend();
    int SendLastPayload(BOOL link, BOOL write, BOOL memory, int unit);
    void GiveUp(int lastResult, bool ask);
    void RequeueOutstanding();
    int ValidateAnswer(const BYTE* payload, int payloadLength) const;
    bool IsPumpDue();
    // A request is out, or a missed one is due to go out again with the next poll.
    bool IsRequestOut() const;
    // Waits for the first byte (at most firstByteWaitMs) and then the rest of a frame, and
    // parses it; true for a valid one.
    bool TakeFrame(int firstByteWaitMs);
    // What is left of the wait for a first byte when the line's silence so far counts.
    int FirstByteWaitLeft();
    // How much longer the line must stay silent to serve that wait.
    int SilenceStillWanted() const;
    int MemoryFlag(ILinkStore& store);
    int UnitOf(ILinkStore* store) const;
    DWORD PresenceBit(int unit) const { return 1U << (30 - unit); }

    std::unique_ptr<ILinkStore> m_slots[1];
    BOOL m_transportInitialised = FALSE;
    BOOL m_open = FALSE;
    int m_rxState = 0;
    BYTE m_rx[LINK_RX_BUFFER] = {};
    BYTE m_tx[LINK_TX_BUFFER] = {};
    int m_txLength = 0;
    LinkFrame m_received;
    // The last frame built: kept for a resend.
    BOOL m_lastLink = FALSE, m_lastWrite = FALSE, m_lastMemory = FALSE;
    int m_lastUnit = 0;
    BYTE m_lastPayload[2 + LINK_MAX_SEND_DATA + 1] = {};
    int m_lastPayloadLength = 0;
    DWORD m_addressWord = 0;
    DWORD m_resyncWord = 0;
    int m_resyncCount = 0;
    DWORD m_monitorUnitMask = 0;
    int m_state = LS_IDLE;
    DWORD m_answerStamp = 0;
    DWORD m_pollStamps[LINK_POLL_ROWS_MAX] = {};
    int m_pollIndex = 0;
    ILinkStore* m_transferring = nullptr;
    // Counts a step on the stack for as long as it runs, however it ends.
    struct StepScope
    {
        explicit StepScope(int& depth) : m_depth(depth) { ++m_depth; }
        ~StepScope() { --m_depth; }
        StepScope(const StepScope&) = delete;
        StepScope& operator=(const StepScope&) = delete;
        int& m_depth;
    };
    int m_stepDepth = 0;
    int m_currentUnit = 1;
    int m_sendCounter = -1;
    int m_transferMode = LTM_SEND;
    int m_scope = SCOPE_SYSTEM;
    std::unique_ptr<ILinkPort> m_port;
    ICommStatusDialog* m_status = nullptr;
    bool m_standbyRunning = false;
    bool m_standbyShown = false;
    DWORD m_standbyStamp = 0;
    int m_lastResult = LR_NONE;
    ILinkHost* m_host = nullptr;
    ILinkPrompts* m_prompts = nullptr;
    CCommLamp* m_lamp = nullptr;
    int m_missCounters[31] = {}; // index = unit number 1-30
    BOOL m_pollingDisabled = FALSE;
    BOOL m_synchronising = FALSE;
    const LinkBlockTable* m_table = nullptr;
    int m_pollRows = 0;
    int m_answerTimeout = 1000;
    BYTE m_changedBlockList[256] = {};
    int m_memoryEventNumber = 0;
    int m_memoryEventKind = 0;
    BOOL m_pumpSuspended = FALSE;
    // The last pump's time, and whether the status window's Cancel was still enabled then.
    bool m_pumpedOnce = false;
    DWORD m_pumpStamp = 0;
    BOOL m_statusGoesOn = TRUE;
    // The bulk request whose answer is outstanding, so that an exchange that ends without it
    // marks its records again instead of losing them.
    bool m_bulkOutstanding = false;
    ILinkStore* m_bulkStore = nullptr;
    int m_bulkParam = -1;
    int m_bulkMode = 0;
    BYTE m_bulkPayload[2 + LINK_MAX_SEND_DATA + 1] = {};
    int m_bulkPayloadLength = 0;
    std::vector<BYTE> m_list;
};
