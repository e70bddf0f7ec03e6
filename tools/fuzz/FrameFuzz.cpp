// libFuzzer harness over the link's frame receiver, parser and answer handling.
// Built and run by tools/fuzz-frames.sh (clang, -fsanitize=fuzzer), not by the normal build.
#include "ArrayLinkStore.h"
#include "CCommLink.h"
#include "CDataMan.h"
#include "FakeClock.h"
#include "LinkFrame.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace {

std::vector<BYTE> Frame(BYTE control, const std::vector<BYTE>& payload)
{
    BYTE out[LINK_TX_BUFFER];
    const int n = LinkFrame::Build(control, 1, payload.data(), static_cast<int>(payload.size()), out, sizeof out);
    return std::vector<BYTE>(out, out + n);
}

// A transport whose unit answers the handshake, then answers every request with the next
// chunk of the fuzzer's input (a length byte, then that many bytes).
class FuzzPort final : public ILinkPort
{
public:
    FuzzPort(FakeClock& clock, const uint8_t* data, std::size_t size)
        : m_clock(clock), m_data(data), m_size(size)
    {
    }

    BOOL Open(const std::string&, int) override { return TRUE; }
    BOOL Close() override { return TRUE; }
    bool IsOpen() const override { return true; }
    int GetAvailable() override
    {
        m_clock.Advance(1);
        if (!m_announced) { // after the engine's purge on opening
            m_announced = true;
            Append(Frame(0x00, {0xE0, 4, 0x20, 0, 0, 0}));
        }
        return static_cast<int>(m_ring.size());
    }
    int GetFrameLength() override
    {
        m_clock.Advance(10); // coarser than the real quiet-line wait: the same time-outs, fewer scans
        int n = 0;
        for (std::size_t i = 0; i < m_ring.size(); ++i) {
            ++n;
            if (m_ring[i] != LINK_FLAG)
                continue;
            if (n >= 8)
                return n;
            m_ring.erase(m_ring.begin(), m_ring.begin() + static_cast<long>(i) + 1);
            i = static_cast<std::size_t>(-1);
            n = 0;
        }
        // Now and then claim a length the ring does not hold, as a confused transport might.
        if (m_pos < m_size && m_data[m_pos] == 0xA5)
            return 100000;
        return 0;
    }
    int Read(BYTE* buffer, int count) override
    {
        int n = 0;
        while (n < count && !m_ring.empty()) {
            buffer[n++] = m_ring.front();
            m_ring.pop_front();
        }
        return n;
    }
    BOOL Write(const BYTE*, int) override
    {
        if (!m_handshakeDone) {
            m_handshakeDone = true;
            Append(Frame(0x00, {0xE0, 4, 0x60, 0, 0, 0}));
            return TRUE;
        }
        // Each chunk: a header byte, then either raw bytes (bit 7 clear: that many) or a
        // control byte and a payload that go out as a well-formed frame (bit 7 set), so that
        // the answer handling is reached past the CRC as well.
        if (m_pos < m_size) {
            const BYTE header = m_data[m_pos++];
            const bool framed = (header & 0x80) != 0 && m_pos < m_size;
            const BYTE control = framed ? m_data[m_pos++] : 0;
            const std::size_t len = framed ? (header & 0x7F) * 2u : header;
            const std::size_t take = len < m_size - m_pos ? len : m_size - m_pos;
            if (framed)
                Append(Frame(control, std::vector<BYTE>(m_data + m_pos, m_data + m_pos + take)));
            else
                m_ring.insert(m_ring.end(), m_data + m_pos, m_data + m_pos + take);
            m_pos += take;
        }
        return TRUE;
    }
    void Purge() override { m_ring.clear(); }

private:
    void Append(const std::vector<BYTE>& bytes) { m_ring.insert(m_ring.end(), bytes.begin(), bytes.end()); }

    FakeClock& m_clock;
    const uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    bool m_announced = false;
    bool m_handshakeDone = false;
    std::deque<BYTE> m_ring;
};

// The engine owns its stores; this one lends it a store that lives across inputs, so that
// each input does not pay for mapping a quarter megabyte afresh.
class BorrowedStore final : public ILinkStore
{
public:
    explicit BorrowedStore(ArrayLinkStore& store) : m_store(store) {}
    void SetLink(ILinkEngine* link) override { m_store.SetLink(link); }
    int BuildSendList(BYTE* out, int scope) override { return m_store.BuildSendList(out, scope); }
    int BuildReadList(BYTE* out, int scope) override { return m_store.BuildReadList(out, scope); }
    BOOL AreRunFlagsSet(int a, int c, int s, BYTE b) override { return m_store.AreRunFlagsSet(a, c, s, b); }
    void ClearRunFlags(int a, int c, int s, BYTE b) override { m_store.ClearRunFlags(a, c, s, b); }
    void PutParamValue(int i, DWORD v) override { m_store.PutParamValue(i, v); }
    void SetParam(int i, DWORD v, BYTE f, BOOL n) override { m_store.SetParam(i, v, f, n); }
    ParamRecord& SystemRecord(int i) override { return m_store.SystemRecord(i); }
    ParamRecord& TransferRecord(int i) override { return m_store.TransferRecord(i); }
    const ParamRecord& ShownRecord(int i) override { return m_store.ShownRecord(i); }
    void SetUnitStamp(int s, DWORD v) override { m_store.SetUnitStamp(s, v); }
    void SetUnitSlotWords(DWORD a, DWORD b, const BYTE raw[9]) override { m_store.SetUnitSlotWords(a, b, raw); }

private:
    ArrayLinkStore& m_store;
};

void FuzzParser(const uint8_t* data, std::size_t size)
{
    std::vector<BYTE> copy(data, data + size);
    LinkFrame frame;
    LinkFrame::Parse(copy.data(), static_cast<int>(copy.size()), true, frame);
    copy.assign(data, data + size);
    LinkFrame::Parse(copy.data(), static_cast<int>(copy.size()), false, frame);
}

void FuzzEngine(const uint8_t* data, std::size_t size)
{
    FakeClock clock(100000);
    CCommLink link;
    auto port = std::make_unique<FuzzPort>(clock, data, size);
    link.SetPort(std::move(port));
    static ArrayLinkStore* shared = new ArrayLinkStore;
    ArrayLinkStore* store = shared;
    store->Reset();
    auto borrowed = std::make_unique<BorrowedStore>(*store);
    ILinkStore* slot = borrowed.get();
    link.AttachStore(std::move(borrowed));
    const auto variant = static_cast<LinkBlockTable::Variant>(size > 0 ? data[0] % 3 : 2);
    link.SetBlockTable(LinkBlockTable::Get(variant));
    link.SetAnswerTimeout(50);
    if (!link.Open("fuzz", 115200))
        return;
    for (int i = 0; i < 80 && link.IsOpen(); ++i)
        link.PollOnce();

    link.SetScope(SCOPE_SYSTEM | SCOPE_MEMORY);
    link.SetTransferMode(LTM_READ);
    for (int p = 0; p < 60; ++p)
        store->TransferRecord(p).flags |= PRF_READ;
    for (int p : {651, 723, 869})
        store->TransferRecord(p).flags |= PRF_READ;
    for (int s : {7, 8, 25, 263})
        store->SystemRecord(s).flags |= PRF_READ;
    for (int i = 0; i < 12; ++i)
        link.TransferStore(slot);

    link.SetTransferMode(LTM_SEND);
    for (int p : {0, 27, 462, 740, 753})
        store->TransferRecord(p).flags |= PRF_SEND;
    store->SystemRecord(CDataMan::kSysCurrentMemory).flags |= PRF_SEND;
    for (int i = 0; i < 8; ++i)
        link.TransferStore(slot);
    link.Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    FuzzParser(data, size);
    FuzzEngine(data, size);
    return 0;
}
