// A frame's cost as a share of the 16.6 ms a 60 Hz display gives it, for
// the benchmarks' counters: 1 is a whole frame, 0.5 half of one.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench_support {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Wall time of the benchmark's whole loop, from construction.
class FrameShareClock {
public:
    FrameShareClock() : start_(std::chrono::steady_clock::now()) {}
    // The mean iteration's share of a frame.
    benchmark::Counter Share() const {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        return benchmark::Counter(seconds / kFrameSeconds, benchmark::Counter::kAvgIterations);
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bench_support
