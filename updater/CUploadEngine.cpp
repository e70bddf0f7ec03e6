/*
 * Runs a firmware update over an IFlashTransport, reporting to an IUploadHost. RunUpdate finds the
 * speed the unit answers at and asks for its prompt; when the host enables firmware it sends a
 * command, streams the image in XMODEM checksum blocks, sends a check image raw and follows the
 * unit's replies through checking, erasing and programming. Each wait reads one byte at a time,
 * asks the host about an abort between reads, and ends in success, a bad reply, silence or abort,
 * which CheckResult turns into a status. m_dlg is set only during RunUpdate, so status calls
 * outside it do nothing.
 */
#include "CUploadEngine.h"

#include "CTextMatcher.h"
#include "QflashIds.h"
#include "TickSource.h"

#include <algorithm>
#include <cstring>

// Tried in this order from the chosen index, wrapping around; an out-of-range index starts at
// 115200.
const int CUploadEngine::kSpeedTable[kSpeedCount] = {115200, 38400, 19200, 9600};

namespace {

constexpr BYTE kCR = '\r';
constexpr BYTE kLF = '\n';

// Unsigned subtraction survives a tick wrap: start 0xFFFFFFF0 and now 0x10 give 32 ms elapsed; 0
// once the limit has passed.
DWORD Remaining(DWORD start, DWORD limit)
{
    const DWORD elapsed = GetTickCount() - start;
    return elapsed >= limit ? 0 : limit - elapsed;
}

} // namespace

CUploadEngine::CUploadEngine(IFlashTransport& link, IFlashImages& images)
    : m_link(link)
    , m_images(images)
{
}

int CUploadEngine::ValidSpeedIndex(int index)
{
    return (index >= 0 && index < kSpeedCount) ? index : 0;
}

void CUploadEngine::RunUpdate(IUploadHost& dlg)
{
    // A link already open makes the call return without touching it.
    if (m_link.IsOpen())
        return;
    m_dlg = &dlg;
    dlg.BeginWaitCursor();
    RunStages(dlg);
    // Every way out leaves the port closed and the dialog free.
    m_link.Close();
    m_dlg = nullptr;
    dlg.EndWaitCursor();
}

void CUploadEngine::RunStages(IUploadHost& dlg)
{
    const std::string port = dlg.GetPortName();
    SetStatus(IDS_CONNECTING);
    // FindUnitSpeed reports its own failure status, so no CheckResult is needed here.
    if (!FindUnitSpeed(port, ValidSpeedIndex(dlg.GetSpeedIndex())))
        return;
    if (!CheckResult(WaitPrompt(kPromptLimitMs)))
        return;
    // A loader stage would run here when the dialog enabled its loader line; this build has none.
    if (dlg.IsFirmwareEnabled() && !CheckResult(UpdateFirmware(IDR_FIRMWARE_IMAGE, IDR_FIRMWARE_CHECK)))
        return;
    // The port is saved only after every enabled stage succeeded.
    dlg.SaveCommPort(port);
    SetStatus(IDS_COMPLETE);
    SetStep("complete");
}

bool CUploadEngine::FindUnitSpeed(const std::string& port, int startIndex)
{
    // Example: start index 2 tries 19200, 9600, 115200, then 38400, then gives up.
    int index = startIndex;
    do {
        // A port that does not open at this speed is simply passed over.
        if (m_link.Open(port, kSpeedTable[index])) {
            // On success the link stays open at this speed for the later stages.
            const int result = SyncWithEscape();
            if (result == UPLOAD_OK)
                return true;
            if (result == UPLOAD_ABORTED) {
                SetStatus(IDS_ABORTED);
                return false;
            }
            m_link.Close();
        }
        index = (index + 1) % kSpeedCount;
    } while (index != startIndex);
    // Wrong bytes at a wrong speed are expected; the search only ever reports silence.
    CheckResult(UPLOAD_NO_REPLY);
    return false;
}

int CUploadEngine::SyncWithEscape()
{
    int result = UPLOAD_NO_REPLY;
    // Give the unit time to settle at the new speed, then drop whatever it said meanwhile.
    const DWORD pauseStart = GetTickCount();
    while (!HasTimeElapsed(pauseStart, kHandshakePauseMs))
        m_link.Idle(Remaining(pauseStart, kHandshakePauseMs));
    m_link.Flush();

    for (int attempt = 0; attempt < kEscapeTries; ++attempt) {
        // Each attempt sends one ESC and listens for the whole window for CR, LF and then ':' or
        // '>'.
        Send(&ESC, 1);
        int state = 0;
        const DWORD start = GetTickCount();
        while (!HasTimeElapsed(start, kEscapeWindowMs)) {
            const int byte = m_link.ReadByte();
            if (byte < 0) {
                if (!PumpAndCheck())
                    return UPLOAD_ABORTED;
                WaitOnLine(start, kEscapeWindowMs);
                continue;
            }
            if (state == 0 && byte == kCR) {
                state = 1;
            } else if (state == 1 && byte == kLF) {
                state = 2;
            } else if (state == 2 && (byte == ':' || byte == '>')) {
                return UPLOAD_OK;
            } else {
                result = UPLOAD_BAD_REPLY;
                // A CR after a partial prompt restarts at state 1, so CR CR LF '>' still succeeds;
                // any other wrong byte restarts at 0 and marks the reply bad for all later
                // attempts.
                state = (state != 0 && byte == kCR) ? 1 : 0;
            }
        }
    }
    return result;
}

int CUploadEngine::WaitPrompt(DWORD limit)
{
    static const BYTE kPromptCommand[] = {'@', ' '};
    Send(kPromptCommand, sizeof kPromptCommand);
    return WaitForText("\r\n>", 3, limit);
}

int CUploadEngine::UpdateFirmware(int imageId, int checkId)
{
    static const BYTE kCommand[] = {'X'};
    return UploadImage(IDS_UPDATING_FIRMWARE, imageId, checkId, kCommand, sizeof kCommand);
}

int CUploadEngine::UploadImage(int statusId, int imageId, int checkId, const BYTE* command, int commandLength)
{
    SetStatus(statusId);
    SetStep("O firm");
    LoadImageBlocks(imageId);
    // total counts image bytes, not padded blocks, so AddProgress reaches exactly total after the
    // last block.
    int total = 0;
    for (const DataBlock& block : m_blocks)
        total += block.length;

    SetStep("W loading");
    Send(command, commandLength);
    if (int result = WaitForText("loading", 7, kReplyLimitMs))
        return result;

    SetStep("reset meter");
    if (m_dlg)
        m_dlg->StartProgress(total);
    m_progress = 0;

    SetStep("S firm");
    if (int result = XmodemSend(m_blocks))
        return result;

    SetStatus(IDS_CHECKING);
    SetStep("W ENTER");
    if (int result = WaitForText("ENTER", 5, kReplyLimitMs))
        return result;

    SetStep("O check");
    // The check image goes out raw, each block with its real length, without XMODEM framing or
    // answers.
    LoadImageBlocks(checkId);
    for (const DataBlock& block : m_blocks) {
        Send(block.data.data(), block.length);
        if (!PumpAndCheck())
            return UPLOAD_ABORTED;
    }

    // The unit's replies after the check, in order; a nonzero status also changes the status line,
    // and the two flash waits get the longer limit.
    struct Wait { int status; const char* step; const char* text; DWORD limit; };
    static const Wait kWaits[] = {
        {0, "W checking", "checking", kReplyLimitMs},
        {0, "WD check", "done.", kReplyLimitMs},
        {IDS_ERASING, "W erasing", "erasing", kReplyLimitMs},
        {0, "WD erasing", "done.", kFlashLimitMs},
        {IDS_WRITING, "W programing", "programing", kReplyLimitMs},
        {0, "WD programing", "done.", kFlashLimitMs},
    };
    int result = UPLOAD_OK;
    for (const Wait& wait : kWaits) {
        if (wait.status)
            SetStatus(wait.status);
        SetStep(wait.step);
        result = WaitForText(wait.text, static_cast<int>(std::strlen(wait.text)), wait.limit);
        if (result)
            return result;
    }
    return result;
}

void CUploadEngine::LoadImageBlocks(int resourceId)
{
    // A failed load leaves m_blocks empty, so the following send has no blocks.
    m_blocks.clear();
    std::vector<BYTE> bytes;
    if (!m_images.Load(resourceId, bytes))
        return;
    for (size_t offset = 0; offset < bytes.size(); offset += DataBlock::kSize) {
        DataBlock block;
        // The last block takes the remaining bytes and is padded with kFill; length keeps the real
        // count.
        block.length = static_cast<int>(std::min<size_t>(DataBlock::kSize, bytes.size() - offset));
        block.data.fill(DataBlock::kFill);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), block.length, block.data.begin());
        m_blocks.push_back(block);
    }
}

int CUploadEngine::WaitForText(const char* text, int length, DWORD limit)
{
    // A missing or empty text counts as a bad reply, not an instant match.
    if (!text || length <= 0)
        return UPLOAD_BAD_REPLY;
    CTextMatcher matcher(std::string(text, static_cast<size_t>(length)));
    int result = UPLOAD_NO_REPLY;
    const DWORD start = GetTickCount();
    for (;;) {
        const int byte = m_link.ReadByte();
        if (byte < 0) {
            if (!PumpAndCheck())
                return UPLOAD_ABORTED;
            if (HasTimeElapsed(start, limit))
                return result;
            WaitOnLine(start, limit);
            continue;
        }
        // Echoes and blank lines before the text do not end the wait; they only make a later
        // time-out a bad reply rather than silence.
        switch (matcher.Feed(static_cast<unsigned char>(byte))) {
        case CTextMatcher::Matched:
            return UPLOAD_OK;
        case CTextMatcher::Partial:
            break;
        case CTextMatcher::Stray:
            result = UPLOAD_BAD_REPLY;
            break;
        }
        // A line that never stops talking must not hold the wait open past its limit.
        if (HasTimeElapsed(start, limit))
            return result;
    }
}

// Returns the byte read, UPLOAD_NO_REPLY once limit ms pass without one, or UPLOAD_ABORTED when
// the host asks to stop.
int CUploadEngine::ReadByteWithin(int limit)
{
    const DWORD limitMs = limit <= 0 ? 0 : static_cast<DWORD>(limit);
    const DWORD start = GetTickCount();
    for (;;) {
        const int byte = m_link.ReadByte();
        if (byte >= 0)
            return byte;
        if (HasTimeElapsed(start, limitMs))
            return UPLOAD_NO_REPLY;
        if (!PumpAndCheck())
            return UPLOAD_ABORTED;
        WaitOnLine(start, limitMs);
    }
}

int CUploadEngine::SendBlock(BYTE number, const DataBlock& block)
{
    // XMODEM packet: SOH, block number, its ones' complement, the padded data and the low byte of
    // the data's sum.
    std::array<BYTE, 3 + DataBlock::kSize + 1> packet{};
    packet[0] = SOH;
    packet[1] = number;
    packet[2] = static_cast<BYTE>(~number);
    BYTE checksum = 0;
    for (int i = 0; i < DataBlock::kSize; ++i) {
        packet[3 + i] = block.data[i];
        checksum = static_cast<BYTE>(checksum + block.data[i]);
    }
    packet.back() = checksum;

    int result = UPLOAD_NO_REPLY;
    // The same packet is resent up to kBlockTries times; a NAK or any other byte marks the result
    // bad, silence leaves it UPLOAD_NO_REPLY.
    for (int attempt = 0; attempt < kBlockTries; ++attempt) {
        Send(packet.data(), static_cast<int>(packet.size()));
        const int answer = ReadByteWithin(kBlockAnswerLimitMs);
        if (answer == ACK)
            return UPLOAD_OK;
        if (answer == UPLOAD_ABORTED)
            return UPLOAD_ABORTED;
        if (answer >= 0)
            result = UPLOAD_BAD_REPLY;
    }
    return result;
}

void CUploadEngine::SendCancel()
{
    // kCancelLength CAN bytes followed by as many BS bytes.
    BYTE sequence[2 * kCancelLength];
    std::fill_n(sequence, kCancelLength, CAN);
    std::fill_n(sequence + kCancelLength, kCancelLength, BS);
    Send(sequence, sizeof sequence);
}

int CUploadEngine::XmodemSend(const std::vector<DataBlock>& blocks)
{
    SetStep("XW NAK");
    int result = UPLOAD_NO_REPLY;
    const DWORD start = GetTickCount();
    for (;;) {
        // Short polls let the overall kStartSignalLimitMs be checked between them.
        const int byte = ReadByteWithin(kStartSignalPollMs);
        if (byte == NAK)
            break;
        if (byte == UPLOAD_ABORTED) {
            SendCancel();
            return UPLOAD_ABORTED;
        }
        if (byte >= 0)
            result = UPLOAD_BAD_REPLY;
        if (HasTimeElapsed(start, kStartSignalLimitMs)) {
            SendCancel();
            return result;
        }
    }

    SetStep("X send");
    BYTE number = 1;
    for (const DataBlock& block : blocks) {
        // A unit that answers at once never leaves the engine waiting; look at the user's input
        // once per block so the window stays alive and Abort is seen on a fast line too.
        if (!PumpAndCheck()) {
            SendCancel();
            return UPLOAD_ABORTED;
        }
        // Any block failure sends the cancel sequence before returning its result.
        if (int sent = SendBlock(number, block)) {
            SendCancel();
            return sent;
        }
        AddProgress(block.length);
        ++number; // one byte on the line: 255 is followed by 0
    }

    // The unit answers the end with "ENTER", which the next step waits for; anything it sends
    // before that (an ACK, say) is skipped there like any other byte.
    Send(&EOT, 1);
    return UPLOAD_OK;
}

BOOL CUploadEngine::PumpAndCheck()
{
    return m_dlg ? m_dlg->PumpAndCheck() : TRUE;
}

// TRUE only for success with no abort pending at that moment; each failure sets its status
// message.
BOOL CUploadEngine::CheckResult(int result)
{
    switch (result) {
    case UPLOAD_BAD_REPLY:
        SetStatus(IDS_BAD_REPLY);
        return FALSE;
    case UPLOAD_NO_REPLY:
        SetStatus(IDS_NO_REPLY);
        return FALSE;
    case UPLOAD_ABORTED:
        SetStatus(IDS_ABORTED);
        return FALSE;
    default:
        if (!PumpAndCheck()) {
            SetStatus(IDS_ABORTED);
            return FALSE;
        }
        return TRUE;
    }
}

void CUploadEngine::AddProgress(int bytes)
{
    m_progress += bytes;
    if (m_dlg)
        m_dlg->SetProgress(m_progress);
}

void CUploadEngine::WaitOnLine(DWORD start, DWORD limit)
{
    const DWORD remaining = Remaining(start, limit);
    // Waits at most kPollSliceMs so callers reach PumpAndCheck regularly, and not at all once the
    // limit has passed.
    if (remaining > 0)
        m_link.WaitReadable(std::min(remaining, kPollSliceMs));
}

void CUploadEngine::Send(const BYTE* data, int length)
{
    // The write's result is not checked; a lost write shows up as a missing reply.
    m_link.Write(data, length);
}

void CUploadEngine::SetStatus(int stringId)
{
    if (m_dlg)
        m_dlg->SetStatus(stringId);
}

void CUploadEngine::SetStep(const char* text)
{
    if (m_dlg)
        m_dlg->SetStep(text);
}
