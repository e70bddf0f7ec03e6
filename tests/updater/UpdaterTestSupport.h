#pragma once
// Stand-ins for the updater's surroundings: a dialog that records what the engine reports, an
// in-memory line to a test unit on the fake clock, and images held in memory.
#include "CUnitPeer.h"
#include "FakeClock.h"
#include "IFlashImages.h"
#include "IFlashTransport.h"
#include "IUploadHost.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class CTestHost : public IUploadHost
{
public:
    std::string GetPortName() const override { return port; }
    int GetSpeedIndex() const override { return speedIndex; }
    void SetStatus(int stringId) override { statuses.push_back(stringId); }
    void SetStep(const char* text) override { steps.push_back(text ? text : ""); }
    void StartProgress(int total) override { progressTotal = total; progress = 0; }
    void SetProgress(int count) override { progress = count; }
    BOOL PumpAndCheck() override
    {
        ++pumps;
        if (!aborted && abortWhen && abortWhen())
            aborted = true;
        return aborted ? FALSE : TRUE;
    }
    BOOL IsFirmwareEnabled() const override { return TRUE; }
    BOOL IsLoaderEnabled() const override { return FALSE; }
    void SaveCommPort(const std::string& portName) override { savedPort = portName; }
    void BeginWaitCursor() override { ++waitCursor; }
    void EndWaitCursor() override { --waitCursor; }

    int LastStatus() const { return statuses.empty() ? 0 : statuses.back(); }

    std::string port = "ttyTEST0";
    int speedIndex = 0;
    std::vector<int> statuses;
    std::vector<std::string> steps;
    int progressTotal = -1;
    int progress = 0;
    int pumps = 0;
    int waitCursor = 0;
    bool aborted = false;
    std::function<bool()> abortWhen;
    std::string savedPort;
};

// A line to a CUnitPeer without threads: whatever is written is answered at once, and every wait
// moves the fake clock on by the time waited.
class CFakeLine : public IFlashTransport
{
public:
    CFakeLine(CUnitPeer& peer, FakeClock& clock) : m_peer(peer), m_clock(clock) {}

    BOOL Open(const std::string&, int baudRate) override
    {
        opens.push_back(baudRate);
        if (unopenableSpeeds.count(baudRate))
            return FALSE;
        m_open = true;
        m_baud = baudRate;
        return TRUE;
    }
    BOOL Close() override
    {
        m_open = false;
        m_incoming.clear();
        return TRUE;
    }
    BOOL IsOpen() const override { return m_open ? TRUE : FALSE; }
    int ReadByte() override
    {
        if (noise)
            return 'z';
        if (m_incoming.empty())
            return -1;
        const BYTE byte = m_incoming.front();
        m_incoming.pop_front();
        return byte;
    }
    BOOL Write(const BYTE* data, int length) override
    {
        written.append(reinterpret_cast<const char*>(data), static_cast<size_t>(length));
        const std::string answer = m_peer.Feed(data, static_cast<size_t>(length), m_baud);
        m_incoming.insert(m_incoming.end(), answer.begin(), answer.end());
        return TRUE;
    }
    void Flush() override { m_incoming.clear(); }
    void WaitReadable(DWORD ms) override
    {
        if (m_incoming.empty())
            m_clock.Advance(ms);
    }
    void Idle(DWORD ms) override { m_clock.Advance(ms); }

    // Bytes that arrive from the unit without being asked for.
    void Inject(const std::string& bytes) { m_incoming.insert(m_incoming.end(), bytes.begin(), bytes.end()); }

    std::vector<int> opens;
    std::set<int> unopenableSpeeds;
    // The line delivers an endless stream of one stray letter.
    bool noise = false;
    std::string written;

private:
    CUnitPeer& m_peer;
    FakeClock& m_clock;
    std::deque<BYTE> m_incoming;
    bool m_open = false;
    int m_baud = 0;
};

class CMemoryImages : public IFlashImages
{
public:
    bool Load(int resourceId, std::vector<BYTE>& bytes) override
    {
        const auto found = images.find(resourceId);
        if (found == images.end())
            return false;
        bytes = found->second;
        return true;
    }
    std::map<int, std::vector<BYTE>> images;
};

// An image of the given length with varied bytes, and its check record.
std::vector<BYTE> MakeTestImage(size_t length, unsigned seed = 1);
void StoreImage(CMemoryImages& images, const std::vector<BYTE>& image);
