// The debug log: one UTF-8 line per message, to stderr and to a log file.
// Safe to call from any thread (the ad network reports from its own).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Debug {
public:
    // Writes one line. Embedded newlines are replaced by spaces so that a
    // message always stays one line.
    static void Log(std::string_view message);

    // Opens (appends to) the log file; an empty path closes it.
    static bool SetLogFile(const std::string& path);
    static void SetEchoToStderr(bool echo);

    // Every line logged since the process started or since ClearHistory, in
    // order. Tests and the script driver read it.
    static std::vector<std::string> History();
    static std::size_t HistorySize();
    static void ClearHistory();
    static bool Contains(std::string_view text);
    // How many lines since line index `from` contain `text`.
    static int Count(std::string_view text, std::size_t from = 0);
};

// Captures the lines logged during its lifetime; silences stderr meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;

private:
    std::size_t from_;
    bool wasEchoing_;
};

}  // namespace engine
