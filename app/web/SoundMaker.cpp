// Asking the sound workers for one sound after another.
#include "app/web/SoundMaker.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/web/BackgroundWorker.h"
#include "engine/platform/web/BrowserLoop.h"
#include "engine/storage/Resources.h"

namespace app {
namespace {

// Has two background workers make the sounds and writes each answer to a file. Start gives each
// worker its first index, and every answer that Place accepts makes Ask request the index kWorkers
// further on, so one worker takes 0, 2, 4 and the other 1, 3, 5. A rejected answer, such as the
// empty one past the catalogue's end, ends that worker's run. Progress is shared through
// Current().
constexpr int kWorkers = 2;
constexpr const char* kWorkerUrl = "sound_worker.js";
// Must match the name of the extern "C" function in the worker's code.
constexpr const char* kFunction = "broadside_make_sound";

struct State {
    std::unique_ptr<engine::BackgroundWorker> workers[kWorkers];
    int made = 0;
    int finished = 0;
    double startedAt = 0;
};

State& Current() {
    static State state;
    return state;
}

// The result tells Ask whether to go on, not whether the file was written: a file that can't be
// opened is logged and still returns true, so the sounds after it are made.
bool Place(std::span<const std::uint8_t> answer) {
    // [path length][path][WAV bytes]
    if (answer.size() < 1 || answer.size() < 1u + answer[0]) return false;
    // For "music/menu" the first byte is 10, the path fills bytes 1 to 10 and the WAV starts at
    // byte 11.
    const std::string path(reinterpret_cast<const char*>(answer.data() + 1), answer[0]);
    if (path.empty() || path.find("..") != std::string::npos) return false;
    const std::string file = engine::Resources::ContentRoot() + "/" + path + ".wav";
    std::error_code error;
    // The error is not checked, because a missing folder shows up when the file is opened.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        engine::Debug::Log("SoundMaker: cannot place " + file);
        return true;
    }
    const std::size_t bytes = answer.size() - 1 - answer[0];
    const bool ok = std::fwrite(answer.data() + 1 + answer[0], 1, bytes, out) == bytes;
    if (std::fclose(out) != 0 || !ok) engine::Debug::Log("SoundMaker: cannot place " + file);
    ++Current().made;
    return true;
}

void Ask(int worker, std::uint32_t index) {
    // Lowest byte first, as the worker reads it: 258 is sent as 2, 1, 0, 0.
    const std::uint8_t input[4] = {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index >> 8),
                                   static_cast<std::uint8_t>(index >> 16), static_cast<std::uint8_t>(index >> 24)};
    Current().workers[worker]->Call(kFunction, input, [worker, index](std::span<const std::uint8_t> answer) {
        State& s = Current();
        if (Place(answer)) {
            Ask(worker, index + kWorkers);
            return;
        }
        // Past the end of the catalogue: this worker is done.
        if (++s.finished == kWorkers) {
            char line[96];
            std::snprintf(line, sizeof line, "SoundMaker: %d sounds made in %.2f s", s.made,
                          (engine::BrowserLoop::NowMs() - s.startedAt) / 1000.0);
            engine::Debug::Log(line);
            // Each worker has at most one request open, so by now none is waiting for an answer.
            for (auto& w : s.workers) w.reset();
        }
    });
}

}  // namespace

void SoundMaker::Start() {
    State& s = Current();
    s.startedAt = engine::BrowserLoop::NowMs();
    for (int i = 0; i < kWorkers; ++i) {
        s.workers[i] = std::make_unique<engine::BackgroundWorker>(kWorkerUrl);
        Ask(i, static_cast<std::uint32_t>(i));
    }
}

int SoundMaker::Made() { return Current().made; }

// True once both workers have run out, however many files were written.
bool SoundMaker::Done() { return Current().finished == kWorkers; }

}  // namespace app
