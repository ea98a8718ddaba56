// Real file-system faults for a stretch of a test, made with the process's
// own limits so they work as any user: a full disk (every write past a few
// bytes fails as on a full device) and no free file handle (every open fails
// while stat and rename still work). Desktop only: the web build's test run
// has no such limits.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace testing_support {

class FullDisk {
public:
    // Files may grow to `bytes`; a write past that fails.
    explicit FullDisk(rlim_t bytes = 16) {
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ok_ = ::getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ok_ = ok_ && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk() {
        if (ok_) ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    bool Active() const { return ok_; }

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
    bool ok_ = false;
};

class NoFreeFileHandles {
public:
    NoFreeFileHandles() {
        // The lowest free descriptor is where the next open would land.
        const int probe = ::dup(0);
        if (probe < 0) return;
        ::close(probe);
        ok_ = ::getrlimit(RLIMIT_NOFILE, &previous_) == 0;
        rlimit limit = previous_;
        limit.rlim_cur = static_cast<rlim_t>(probe);
        ok_ = ok_ && ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
    }
    ~NoFreeFileHandles() {
        if (ok_) ::setrlimit(RLIMIT_NOFILE, &previous_);
    }
    NoFreeFileHandles(const NoFreeFileHandles&) = delete;
    NoFreeFileHandles& operator=(const NoFreeFileHandles&) = delete;
    bool Active() const { return ok_; }

private:
    rlimit previous_{};
    bool ok_ = false;
};

}  // namespace testing_support
