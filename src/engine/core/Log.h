#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine log: UTF-8 lines with a level, callable from any thread. Sinks run under the log's lock,
// so they must not log themselves.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Console output; off when VK_LOG_QUIET is set (tests), so recorders alone see the lines.
    static void SetConsole(bool on);
};

// Collects every line while alive; tests read it. Thread-safe.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    [[nodiscard]] std::vector<LogEntry> Entries() const;
    [[nodiscard]] std::vector<std::string> Lines(LogLevel level) const;
    [[nodiscard]] bool Contains(std::string_view fragment) const;
    [[nodiscard]] int Count(std::string_view fragment) const;
    // Error lines that contain none of the allowed fragments.
    [[nodiscard]] std::vector<std::string> UnexpectedErrors(const std::vector<std::string>& allowed = {}) const;
    void Clear();

private:
    struct State;
    State* m_state;
    int m_sinkId = -1;
};

} // namespace engine
