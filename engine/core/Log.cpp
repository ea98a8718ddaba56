// Debug log sinks and the in-memory history that tests read.
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    std::vector<std::string> history;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Debug::Log(std::string_view message) {
    std::string line(message);
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        std::fflush(s.file);
    }
    s.history.push_back(std::move(line));
}

bool Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "ab");
    return s.file != nullptr;
}

void Debug::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

std::vector<std::string> Debug::History() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.history;
}

std::size_t Debug::HistorySize() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.history.size();
}

void Debug::ClearHistory() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.history.clear();
}

bool Debug::Contains(std::string_view text) { return Count(text) > 0; }

int Debug::Count(std::string_view text, std::size_t from) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int n = 0;
    for (std::size_t i = from; i < s.history.size(); ++i) {
        if (s.history[i].find(text) != std::string::npos) ++n;
    }
    return n;
}

LogCapture::LogCapture() : from_(Debug::HistorySize()), wasEchoing_(true) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    wasEchoing_ = s.echo;
    s.echo = false;
}

LogCapture::~LogCapture() { Debug::SetEchoToStderr(wasEchoing_); }

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> all = Debug::History();
    if (from_ >= all.size()) return {};
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from_), all.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const { return Debug::Count(text, from_); }

}  // namespace engine
