/*
 * Connects the engine to a simulated unit in memory. Write feeds the unit while the port is open.
 * Each GetAvailable or GetFrameLength call first pumps the unit's pending output into a byte
 * deque, and Read drains that deque from the front. Inject and Read work whether or not the port
 * is open, and Purge empties the deque without touching the unit.
 */
#include "CUnitSimPort.h"

#include "CUnitSim.h"
#include "FakeClock.h"
#include "LinkFrame.h"
#include "TickSource.h"

BOOL CUnitSimPort::Open(const std::string&, int)
{
    if (m_failOpen)
        return FALSE;
    m_open = true;
    ++m_openCount;
    m_lastByteTick = GetTickCount();
    return TRUE;
}

BOOL CUnitSimPort::Close()
{
    m_open = false;
    ++m_closeCount;
    return TRUE;
}

void CUnitSimPort::Pump()
{
    // The fake clock moves even on a closed port, so an engine polling a port that never opens
    // still runs out its timeout.
    if (m_clock)
        m_clock->Advance(1);
    if (!m_open)
        return;
    m_scratch.clear();
    m_unit.Collect(m_scratch);
    if (m_scratch.empty())
        return;
    m_ring.insert(m_ring.end(), m_scratch.begin(), m_scratch.end());
    m_lastByteTick = GetTickCount();
}

void CUnitSimPort::Inject(const std::vector<BYTE>& bytes)
{
    m_ring.insert(m_ring.end(), bytes.begin(), bytes.end());
    m_lastByteTick = GetTickCount();
}

int CUnitSimPort::MsSinceLastByte()
{
    return MsSince(m_lastByteTick);
}

int CUnitSimPort::GetAvailable()
{
    Pump();
    return static_cast<int>(m_ring.size());
}

int CUnitSimPort::GetFrameLength()
{
    Pump();
    int n = 0;
    for (std::size_t i = 0; i < m_ring.size(); ++i) {
        ++n;
        if (m_ring[i] != LINK_FLAG)
            continue;
        if (n >= 8)
            return n;
        // A flag too early to close a frame opens a new one: drop what came before it.
        m_ring.erase(m_ring.begin(), m_ring.begin() + static_cast<long>(i) + 1);
        // Wrapping i to the largest size_t makes ++i restart the scan at 0 in the shortened deque.
        i = static_cast<std::size_t>(-1);
        n = 0;
    }
    return 0;
}

int CUnitSimPort::Read(BYTE* buffer, int count)
{
    int n = 0;
    while (n < count && !m_ring.empty()) {
        buffer[n++] = m_ring.front();
        m_ring.pop_front();
    }
    return n;
}

BOOL CUnitSimPort::Write(const BYTE* data, int length)
{
    if (!m_open)
        return FALSE;
    m_unit.Feed(data, length);
    return TRUE;
}

void CUnitSimPort::Purge()
{
    ++m_purgeCount;
    m_ring.clear();
}
