// Debug log sinks and the in-memory history that tests read.
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The history is one run of text with where each line ends, both made with
// room for a long session's lines: logging a line in play copies it into
// room already there instead of allocating a string for it.
constexpr std::size_t kHistoryBytes = 64 * 1024;
// Starting room, not a limit: a longer history makes the vector grow.
constexpr std::size_t kHistoryLines = 2048;

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    std::string text;
    std::vector<std::size_t> ends;

    LogState() {
        text.reserve(kHistoryBytes);
        ends.reserve(kHistoryLines);
    }
    // Call with the mutex held and i below ends.size(); the view lasts until text next changes.
    std::string_view Line(std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : ends[i - 1];
        return std::string_view(text).substr(begin, ends[i] - begin);
    }
};

LogState& State() {
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

}  // namespace

void Debug::Log(std::string_view message) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    const std::size_t begin = s.text.size();
    s.text.append(message);
    for (std::size_t i = begin; i < s.text.size(); ++i) {
        // Replaces characters one for one, so the length stays the same and "\r\n" becomes two
        // spaces.
        if (s.text[i] == '\n' || s.text[i] == '\r') s.text[i] = ' ';
    }
    s.ends.push_back(s.text.size());
    const std::string_view line = s.Line(s.ends.size() - 1);
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed per line, so the last messages reach the file even if the program then crashes.
        std::fflush(s.file);
    }
}

bool Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The old file is closed first, so a failed open leaves no log file at all.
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
    std::vector<std::string> lines;
    lines.reserve(s.ends.size());
    // Lines are copied out, as views would not be protected once the lock is released.
    for (std::size_t i = 0; i < s.ends.size(); ++i) lines.emplace_back(s.Line(i));
    return lines;
}

std::size_t Debug::HistorySize() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.ends.size();
}

void Debug::ClearHistory() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Both must be emptied together, because ends holds offsets into text.
    s.text.clear();
    s.ends.clear();
}

bool Debug::Contains(std::string_view text) { return Count(text) > 0; }

int Debug::Count(std::string_view text, std::size_t from) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int n = 0;
    for (std::size_t i = from; i < s.ends.size(); ++i) {
        // A line counts once however often it holds the text; a start past the end gives 0.
        if (s.Line(i).find(text) != std::string_view::npos) ++n;
    }
    return n;
}

// HistorySize takes the same non-recursive mutex, so it has to run in the initialiser list, before
// the lock below.
LogCapture::LogCapture() : from_(Debug::HistorySize()), wasEchoing_(true) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    wasEchoing_ = s.echo;
    s.echo = false;
}

LogCapture::~LogCapture() { Debug::SetEchoToStderr(wasEchoing_); }

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> all = Debug::History();
    // The history may have been cleared since the capture began, leaving the start index past its
    // end.
    if (from_ >= all.size()) return {};
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from_), all.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const { return Debug::Count(text, from_); }

}  // namespace engine
