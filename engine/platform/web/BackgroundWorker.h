// Work done off the page's main thread without shared-memory threads: a
// separate small program in a browser worker, called with bytes and
// answering with bytes, its answers delivered between frames.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class BackgroundWorker {
public:
    using Reply = std::function<void(std::span<const std::uint8_t>)>;

    // The worker program at `url` (its .js, beside the page).
    explicit BackgroundWorker(const std::string& url);
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Queues a call of the worker's exported `function`; calls run in order.
    void Call(const std::string& function, std::span<const std::uint8_t> input, Reply reply);
    std::size_t Waiting() const { return waiting_; }

    // Inside the worker program: the answer to the call being run.
    static void Respond(std::span<const std::uint8_t> output);

    struct Pending;

private:
    int handle_ = -1;
    std::size_t waiting_ = 0;
};

}  // namespace engine
