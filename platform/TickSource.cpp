/*
 * Reads time from the installed source, or the steady clock when none is installed, and builds
 * wrap-aware elapsed-time tests on the 32-bit count.
 */
#include "TickSource.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

class SystemTickSource final : public TickSource
{
public:
    DWORD Now() override
    {
        using namespace std::chrono;
        const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        return static_cast<DWORD>(ms);
    }
};

SystemTickSource g_systemTicks;
std::atomic<TickSource*> g_installed{nullptr};

} // namespace

TickSource& TickSource::Current()
{
    TickSource* source = g_installed.load(std::memory_order_acquire);
    return source ? *source : g_systemTicks;
}

TickSource* TickSource::Install(TickSource* source)
{
    return g_installed.exchange(source, std::memory_order_acq_rel);
}

DWORD GetTickCount()
{
    return TickSource::Current().Now();
}

int MsSince(DWORD stamp)
{
    // Unsigned subtraction across the wrap gives the true gap: stamp 0xFFFFFFF0, now 0x10 gives
    // 32.
    return static_cast<int>(std::min<DWORD>(GetTickCount() - stamp, 0x7FFFFFFF));
}

BOOL HasTimeElapsed(DWORD start, DWORD ms)
{
    const DWORD now = GetTickCount();
    if (now >= start)
        return (now - start) >= ms;
    // Read as signed, a wrap gives a small positive gap, while a future start gives a negative one
    // that never reaches ms.
    const auto difference = static_cast<std::int32_t>(now - start);
    return static_cast<std::int64_t>(difference) >= static_cast<std::int64_t>(ms);
}
