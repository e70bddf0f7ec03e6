/*
 * Simulates the unit the updater talks to, one byte at a time. Feed records each byte that arrives
 * at the configured speed. It then either echoes the bytes or hands each one to the handler for
 * the current stage. Stages only move forward: the loader handshake switches to XMODEM on 'X', EOT
 * switches to collecting the check record, and the record's verdict or an out-of-sequence block
 * leads to Done, after which input is ignored. Handshake and progress texts pass through Reply so
 * options can replace or silence them, and accepted blocks build up in m_received.
 */
#include "CUnitPeer.h"

#include "FirmwareCheckRecord.h"

#include <algorithm>
#include <cstdlib>

CUnitPeer::CUnitPeer(PeerOptions options)
    : m_options(std::move(options))
{
}

// Bytes at a wrong speed are not even added to m_line, so Line() holds only what the unit could
// read. In echo mode bytes are recorded but never parsed, so the stage never advances. Answers to
// every byte of the chunk are collected in one string.
std::string CUnitPeer::Feed(const BYTE* data, size_t length, int lineSpeed)
{
    std::string out;
    // At another speed the unit sees only noise and keeps quiet.
    if (lineSpeed != m_options.speed)
        return out;
    m_line.append(reinterpret_cast<const char*>(data), length);
    if (m_options.echo)
        return std::string(reinterpret_cast<const char*>(data), length);
    for (size_t i = 0; i < length; ++i) {
        switch (m_stage) {
        case Stage::Loader: OnLoaderByte(data[i], out); break;
        case Stage::Xmodem: OnXmodemByte(data[i], out); break;
        case Stage::CheckRecord: OnRecordByte(data[i], out); break;
        case Stage::Done: break;
        }
    }
    return out;
}

// The lookup is on the exact text. Mapping a text to "" silences it, for example replies["ENTER"]
// = "" leaves an EOT without its text.
void CUnitPeer::Reply(const std::string& text, std::string& out) const
{
    const auto replaced = m_options.replies.find(text);
    out += replaced == m_options.replies.end() ? text : replaced->second;
}

void CUnitPeer::OnLoaderByte(BYTE byte, std::string& out)
{
    if (byte == ESC) {
        ++m_escapes;
        Reply("\r\n:", out);
    } else if (byte == ' ' && m_previous == '@') {
        Reply("\r\n>", out);
    } else if (byte == 'X') {
        Reply("loading", out);
        // The start signal goes out raw, not through Reply, and defaults to NAK, the checksum-mode
        // start.
        out += m_options.startSignal;
        m_stage = Stage::Xmodem;
    }
    m_previous = byte;
}

void CUnitPeer::OnXmodemByte(BYTE byte, std::string& out)
{
    // Between packets only SOH opens a packet or EOT ends the transfer; any other byte is dropped.
    if (m_packet.empty()) {
        if (byte == SOH)
            m_packet.push_back(byte);
        else if (byte == EOT)
            OnEndOfTransfer(out);
        return;
    }
    m_packet.push_back(byte);
    // 132 bytes is SOH, block number, its complement, 128 data bytes and the checksum.
    if (m_packet.size() == 132) {
        OnPacket(out);
        m_packet.clear();
    }
}

void CUnitPeer::OnPacket(std::string& out)
{
    const BYTE number = m_packet[1];
    BYTE sum = 0;
    for (size_t i = 3; i < 131; ++i)
        sum = static_cast<BYTE>(sum + m_packet[i]);
    // The complement check needs number XOR complement to be 0xFF, for example 0x01 and 0xFE. The
    // checksum is the data bytes summed modulo 256.
    if (static_cast<BYTE>(number ^ m_packet[2]) != 0xFF || sum != m_packet[131]) {
        out += static_cast<char>(NAK);
        return;
    }
    const int accepted = static_cast<int>(m_blockNumbers.size());
    // A repeat of the last accepted block is acknowledged but not stored a second time.
    if (accepted > 0 && number == m_blockNumbers.back()) {
        out += static_cast<char>(ACK); // our ACK was lost: the sender repeats the block
        return;
    }
    // The expected number wraps: after 255 accepted blocks, 256 cast to BYTE is 0.
    if (number != static_cast<BYTE>(accepted + 1)) {
        out += std::string(2, static_cast<char>(CAN)); // out of sequence: give up
        m_stage = Stage::Done;
        return;
    }
    // Fault maps are keyed by the 1-based count over the whole image, not by the wrapped block
    // number. operator[] adds a zero entry for blocks without a fault. A silent or NAKed block is
    // not stored, so every retry is judged again.
    const int index = accepted + 1;
    if (m_options.silentBlock[index] > 0) {
        --m_options.silentBlock[index];
        return;
    }
    if (m_options.nakBlock[index] > 0) {
        --m_options.nakBlock[index];
        out += static_cast<char>(NAK);
        return;
    }
    m_blockNumbers.push_back(number);
    m_received.insert(m_received.end(), m_packet.begin() + 3, m_packet.begin() + 131);
    out += static_cast<char>(ACK);
}

void CUnitPeer::OnEndOfTransfer(std::string& out)
{
    ++m_eots;
    Reply("ENTER", out);
    m_stage = Stage::CheckRecord;
}

std::vector<BYTE> CUnitPeer::RecordedImage() const
{
    if (m_record.size() < FirmwareCheckRecord::kSize)
        return {};
    // The first 8 characters are read as a hex length. Text that is not hex gives 0, an empty
    // image, and so a rejected record.
    const size_t length = std::strtoul(m_record.substr(0, 8).c_str(), nullptr, 16);
    if (length > m_received.size())
        return {};
    return std::vector<BYTE>(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(length));
}

void CUnitPeer::OnRecordByte(BYTE byte, std::string& out)
{
    m_record += static_cast<char>(byte);
    if (m_record.size() < FirmwareCheckRecord::kSize)
        return;
    const std::vector<BYTE> image = RecordedImage();
    // The fill past the described length must all be 0xFF. For example, 5123 bytes arrive in 41
    // blocks (5248 bytes), leaving 125 fill bytes to check.
    const bool paddedWithFill = std::all_of(m_received.begin() + static_cast<std::ptrdiff_t>(image.size()), m_received.end(),
                                            [](BYTE b) { return b == 0xFF; });
    m_recordAccepted = !image.empty() && paddedWithFill && FirmwareCheckRecord::Make(image) == m_record;
    Reply("checking", out);
    if (m_recordAccepted) {
        for (const char* text : {"done.", "erasing", "done.", "programing", "done."})
            Reply(text, out);
    } else {
        // This text bypasses Reply and cannot be replaced.
        out += "error\r\n";
    }
    m_stage = Stage::Done;
}

bool CUnitPeer::LineEndsWithCancel() const
{
    // The line must end with 8 CAN bytes directly followed by 8 BS bytes.
    const std::string cancel = std::string(8, static_cast<char>(CAN)) + std::string(8, static_cast<char>(BS));
    return m_line.size() >= cancel.size() && m_line.compare(m_line.size() - cancel.size(), cancel.size(), cancel) == 0;
}
