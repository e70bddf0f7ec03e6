#pragma once
#include "TickSource.h"

#include <atomic>

// A tick source for tests. It installs itself for its lifetime and restores the previous
// source when destroyed. With an auto-advance step every reading moves time on, so a wait
// loop that only polls the clock still reaches its time-out.
class FakeClock final : public TickSource
{
public:
    explicit FakeClock(DWORD start = 0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    DWORD Now() override;
    void Set(DWORD now) { m_now = now; }
    void Advance(DWORD ms) { m_now += ms; }
    void SetAutoAdvance(DWORD msPerReading) { m_autoAdvance = msPerReading; }

private:
    std::atomic<DWORD> m_now;
    std::atomic<DWORD> m_autoAdvance{0};
    TickSource* m_previous;
};
