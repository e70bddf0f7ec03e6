/*
 * Each reading returns the stored time, then adds the step: step 5 from 0 gives 0, 5, 10.
 */
#include "FakeClock.h"

FakeClock::FakeClock(DWORD start)
    : m_now(start)
    , m_previous(TickSource::Install(this))
{
}

FakeClock::~FakeClock()
{
    TickSource::Install(m_previous);
}

DWORD FakeClock::Now()
{
    return m_now.fetch_add(m_autoAdvance);
}
