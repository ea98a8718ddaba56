// Browser workers through emscripten's worker calls.
#include "engine/platform/web/BackgroundWorker.h"

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace engine {

// Sends bytes to a browser worker and brings its answer back to the caller's Reply. Call puts the
// reply in a heap-allocated Pending, which passes through emscripten as a void pointer until
// Answered runs and deletes it. Respond is the other half, used inside the worker. If the worker
// did not start, handle_ is negative and Call returns without ever running the reply.
struct BackgroundWorker::Pending {
    Reply reply;
};

namespace {

// data is valid only during this call, so a reply that wants to keep the bytes must copy them.
void Answered(char* data, int size, void* arg) {
    auto* pending = static_cast<BackgroundWorker::Pending*>(arg);
    pending->reply(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data),
                                                 size > 0 ? static_cast<std::size_t>(size) : 0));
    delete pending;
}

}  // namespace

BackgroundWorker::BackgroundWorker(const std::string& url) {
    // The browser numbers its workers from 0.
    handle_ = emscripten_create_worker(url.c_str());
    if (handle_ < 0) Debug::Log("BackgroundWorker: cannot start " + url);
}

BackgroundWorker::~BackgroundWorker() {
    if (handle_ >= 0) emscripten_destroy_worker(handle_);
}

void BackgroundWorker::Call(const std::string& function, std::span<const std::uint8_t> input, Reply reply) {
    if (handle_ < 0) return;
    ++waiting_;
    // The count drops before reply runs, so Waiting() asked from inside a reply no longer includes
    // that call. The lambda holds this.
    auto* pending = new Pending{[this, reply = std::move(reply)](std::span<const std::uint8_t> out) {
                                    --waiting_;
                                    reply(out);
                                }};
    // A copy, because emscripten takes a non-const pointer.
    std::vector<char> bytes(input.begin(), input.end());
    emscripten_call_worker(handle_, function.c_str(), bytes.data(), static_cast<int>(bytes.size()), Answered, pending);
}

void BackgroundWorker::Respond(std::span<const std::uint8_t> output) {
    std::vector<char> bytes(output.begin(), output.end());
    emscripten_worker_respond(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace engine
