#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Ends the whole test program when a test runs past its limit, so that a transport that hangs
// shows as a failure with a name instead of a stuck run.
class HardTimeout
{
public:
    explicit HardTimeout(std::chrono::milliseconds limit, const char* what = "test")
        : m_watchdog([this, limit, what] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
                  std::fprintf(stderr, "HARD TIME-OUT: %s ran longer than %lld ms\n", what,
                               static_cast<long long>(limit.count()));
                  std::abort();
              }
          })
    {
    }
    ~HardTimeout()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_watchdog.join();
    }
    HardTimeout(const HardTimeout&) = delete;
    HardTimeout& operator=(const HardTimeout&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_watchdog;
};
