#pragma once
#include "ILinkPort.h"

#include <deque>
#include <vector>

class CUnitSim;
class FakeClock;

// Puts a simulated unit behind the engine's transport interface, in memory. Like the real
// transports it reports a frame length only up to a closing flag and drops stray bytes before
// an early flag. With a fake clock each availability check lets 1 ms pass, so the engine's
// wait loops run on fake time.
class CUnitSimPort final : public ILinkPort
{
public:
    explicit CUnitSimPort(CUnitSim& unit, FakeClock* clock = nullptr)
        : m_unit(unit)
        , m_clock(clock)
    {
    }

    BOOL Open(const std::string& portName, int speed) override;
    BOOL Close() override;
    bool IsOpen() const override { return m_open; }
    int GetAvailable() override;
    int GetFrameLength() override;
    int Read(BYTE* buffer, int count) override;
    BOOL Write(const BYTE* data, int length) override;
    void Purge() override;
    // Since bytes last came into the ring (taken from the unit or injected), or since the port
    // opened.
    int MsSinceLastByte() override;

    // Bytes for the engine that the unit did not send: garbage, split frames, floods.
    void Inject(const std::vector<BYTE>& bytes);
    void SetFailOpen(bool fail) { m_failOpen = fail; }
    int OpenCount() const { return m_openCount; }
    int CloseCount() const { return m_closeCount; }
    int PurgeCount() const { return m_purgeCount; }
    int Buffered() const { return static_cast<int>(m_ring.size()); }

private:
    void Pump();

    CUnitSim& m_unit;
    FakeClock* m_clock;
    std::deque<BYTE> m_ring;
    std::vector<BYTE> m_scratch;
    bool m_open = false;
    bool m_failOpen = false;
    DWORD m_lastByteTick = 0;
    int m_openCount = 0;
    int m_closeCount = 0;
    int m_purgeCount = 0;
};
