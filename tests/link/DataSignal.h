#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

// Counts the data notifications of a transport's reader thread and lets a test wait for the
// next one with a time-out instead of sleeping.
class DataSignal
{
public:
    std::function<void()> Callback()
    {
        return [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_count;
            m_changed.notify_all();
        };
    }
    // The notifications so far.
    unsigned Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }
    // Waits until done() holds, re-checking on every notification; false after timeoutMs.
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            const unsigned seen = m_count;
            lock.unlock();
            if (done())
                return true;
            lock.lock();
            if (!m_changed.wait_until(lock, deadline, [&] { return m_count != seen; }))
                return false;
        }
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    unsigned m_count = 0;
};
