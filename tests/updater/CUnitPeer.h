#pragma once
// A Q-530 in its loader, as the updater sees it from the line: answers the escape handshake only
// at its own speed, the "@ " prompt, the "X" command, receives the image by XMODEM (checksum
// mode), checks the record that follows and reports checking, erasing and programming.
// It answers the end of the transfer (EOT) with "ENTER" alone. Faults can be injected: replaced
// or silent replies, NAKs and unanswered blocks.
#include "WinTypes.h"

#include <map>
#include <string>
#include <vector>

struct PeerOptions
{
    int speed = 115200;
    // A reply the unit would send, mapped to the bytes it sends instead ("" = silence).
    std::map<std::string, std::string> replies;
    // What follows "loading": the receiver's start signal.
    std::string startSignal = "\x15";
    // Block n (1-based, counted over the whole image) is answered by NAK this many times first.
    std::map<int, int> nakBlock;
    // Block n goes unanswered this many times first.
    std::map<int, int> silentBlock;
    // Send every byte back instead of answering (a line with a loop-back, or a terminal).
    bool echo = false;
};

class CUnitPeer
{
public:
    static constexpr BYTE SOH = 0x01, EOT = 0x04, ACK = 0x06, NAK = 0x15, CAN = 0x18, BS = 0x08, ESC = 0x1B;

    explicit CUnitPeer(PeerOptions options = {});

    // Bytes that reached the unit at lineSpeed; returns what the unit answers.
    std::string Feed(const BYTE* data, size_t length, int lineSpeed);

    // The image as received: every accepted block, 128 bytes each, in order.
    const std::vector<BYTE>& Received() const { return m_received; }
    // The image the check record describes, or empty when no record came.
    std::vector<BYTE> RecordedImage() const;
    bool RecordAccepted() const { return m_recordAccepted; }
    const std::vector<BYTE>& BlockNumbers() const { return m_blockNumbers; }
    // Every byte that reached the unit at its speed.
    const std::string& Line() const { return m_line; }
    bool LineEndsWithCancel() const;
    int EscapesAnswered() const { return m_escapes; }
    int EotsSeen() const { return m_eots; }

private:
    enum class Stage { Loader, Xmodem, CheckRecord, Done };

    void Reply(const std::string& text, std::string& out) const;
    void OnLoaderByte(BYTE byte, std::string& out);
    void OnXmodemByte(BYTE byte, std::string& out);
    void OnPacket(std::string& out);
    void OnEndOfTransfer(std::string& out);
    void OnRecordByte(BYTE byte, std::string& out);

    PeerOptions m_options;
    Stage m_stage = Stage::Loader;
    BYTE m_previous = 0;
    std::vector<BYTE> m_packet;
    std::vector<BYTE> m_received;
    std::vector<BYTE> m_blockNumbers;
    std::string m_record;
    std::string m_line;
    bool m_recordAccepted = false;
    int m_escapes = 0;
    int m_eots = 0;
};
