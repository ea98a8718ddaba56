// The process's peak resident memory, for the benchmarks' counters.
#pragma once

#include <cstdio>
#include <cstring>

namespace bench_support {

// Megabytes at the most so far (VmHWM); 0 where the system does not say.
inline double PeakResidentMegabytes() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return 0.0;
    char line[256];
    double kilobytes = 0.0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) std::sscanf(line + 6, "%lf", &kilobytes);
    }
    std::fclose(status);
    return kilobytes / 1024.0;
}

}  // namespace bench_support
