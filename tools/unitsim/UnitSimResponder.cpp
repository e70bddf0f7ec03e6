/*
 * Feeds received bytes to the unit and collects its queued output on each receive and tick.
 */
#include "UnitSimResponder.h"

void UnitSimResponder::OnReceive(const BYTE* data, std::size_t length, std::vector<BYTE>& out)
{
    m_unit.Feed(data, static_cast<int>(length));
    m_unit.Collect(out);
}

void UnitSimResponder::OnTick(DWORD, std::vector<BYTE>& out)
{
    m_unit.Collect(out);
}

void UnitSimResponder::OnLineOpened()
{
    m_unit.Restart();
}
