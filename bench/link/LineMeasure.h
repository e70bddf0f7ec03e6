#pragma once
// What moving a setup over a simulated line costs: the time taken against the wire time of the
// bytes that crossed the line in both directions (10 bits a byte at the line's speed), the
// program's turn-around on the line (the unit's last byte out to the program's next byte in,
// as the simulator sees them), the program's CPU time (the simulator's thread left out) and the
// simulator's own.
#include "UnitSimulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <sys/resource.h>
#include <vector>

class LineMeasure
{
public:
    // baud 0: a line without a wire time of its own (loopback TCP).
    LineMeasure(UnitSimulator& sim, SimLine line, int baud) : m_sim(sim), m_line(line), m_baud(baud) {}

    void Begin()
    {
        m_bytesIn = m_sim.Received(m_line).size();
        m_bytesOut = m_sim.SentCount(m_line);
        m_gapCount = m_sim.ProgramGaps(m_line).size();
        m_cpu = ProgramCpuNs();
        m_simCpu = m_sim.ThreadCpuNs();
        m_start = std::chrono::steady_clock::now();
    }

    // Returns the seconds the run took.
    double End()
    {
        const auto wallNs = static_cast<double>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_start).count());
        m_wallNs += wallNs;
        m_cpuNs += static_cast<double>(ProgramCpuNs() - m_cpu);
        m_simCpuNs += static_cast<double>(m_sim.ThreadCpuNs() - m_simCpu);
        const auto bytes = static_cast<double>(m_sim.Received(m_line).size() - m_bytesIn
                                               + (m_sim.SentCount(m_line) - m_bytesOut));
        m_bytes += bytes;
        if (m_baud > 0)
            m_wireNs += bytes * 10.0 * 1e9 / m_baud;
        const std::vector<std::int64_t> gaps = m_sim.ProgramGaps(m_line);
        m_gaps.insert(m_gaps.end(), gaps.begin() + static_cast<long>(m_gapCount), gaps.end());
        ++m_runs;
        return wallNs / 1e9;
    }

    void Report(benchmark::State& state)
    {
        if (m_runs == 0)
            return;
        const double runs = m_runs;
        state.counters["bytes"] = m_bytes / runs;
        state.counters["cpu_ms"] = m_cpuNs / runs / 1e6;
        state.counters["sim_cpu_ms"] = m_simCpuNs / runs / 1e6;
        state.counters["frames"] = static_cast<double>(m_gaps.size()) / runs;
        if (m_wireNs > 0) {
            state.counters["wire_ms"] = m_wireNs / runs / 1e6;
            state.counters["x_wire"] = m_wallNs / m_wireNs;
        }
        double gapSum = 0;
        for (const std::int64_t gap : m_gaps)
            gapSum += static_cast<double>(gap);
        state.counters["gap_sum_ms"] = gapSum / runs / 1e6;
        std::sort(m_gaps.begin(), m_gaps.end());
        for (const auto& [name, share] : {std::pair{"gap_p50_us", 0.5}, {"gap_p90_us", 0.9}, {"gap_p99_us", 0.99},
                                          {"gap_max_us", 1.0}})
            state.counters[name] = Percentile(share) / 1e3;
    }

private:
    double Percentile(double share) const
    {
        if (m_gaps.empty())
            return 0;
        const auto index = static_cast<std::size_t>(share * static_cast<double>(m_gaps.size() - 1) + 0.5);
        return static_cast<double>(m_gaps[std::min(index, m_gaps.size() - 1)]);
    }

    // The process's CPU time (every thread of the program, the transport's reader included)
    // less the simulator's thread.
    std::int64_t ProgramCpuNs()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto ns = [](const timeval& t) {
            return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + static_cast<std::int64_t>(t.tv_usec) * 1000;
        };
        return ns(usage.ru_utime) + ns(usage.ru_stime) - m_sim.ThreadCpuNs();
    }

    UnitSimulator& m_sim;
    SimLine m_line;
    int m_baud;
    std::size_t m_bytesIn = 0;
    std::uint64_t m_bytesOut = 0;
    std::size_t m_gapCount = 0;
    std::int64_t m_cpu = 0;
    std::int64_t m_simCpu = 0;
    std::chrono::steady_clock::time_point m_start;
    double m_wallNs = 0;
    double m_wireNs = 0;
    double m_cpuNs = 0;
    double m_simCpuNs = 0;
    double m_bytes = 0;
    int m_runs = 0;
    std::vector<std::int64_t> m_gaps;
};
