/*
 * Turns each logged line into a console print and a call to every registered sink, all under one
 * process-wide mutex. The level shortcuts and outside callers meet in Write, so lines from
 * different threads reach the sinks one at a time. LogRecorder is such a sink: it appends entries
 * to its own list behind a second mutex, which is taken while the log mutex is held. Its readers
 * take only that second mutex and return copies.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    // Only the presence of the variable counts, not its value. It is read once, when State() first
    // runs; later changes go through SetConsole.
    bool console = std::getenv("VK_LOG_QUIET") == nullptr;
};

LogState& State() {
    static LogState* state = new LogState(); // never destroyed: workers may log during exit
    return *state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warn] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}

} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // The copy gives the terminated string that "%s" needs, since a string_view may lack a
    // terminator.
    LogEntry entry{level, std::string(text)};
    std::lock_guard lock(s.mutex);
    if (s.console) {
        std::fprintf(level == LogLevel::Info ? stdout : stderr, "%s%s\n", Prefix(level), entry.text.c_str());
        std::fflush(level == LogLevel::Info ? stdout : stderr);
    }
    // The mutex is not recursive, so a sink must not call AddSink, RemoveSink or SetConsole
    // either.
    for (auto& [id, sink] : s.sinks) {
        sink(entry);
    }
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

void Log::SetConsole(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

struct LogRecorder::State {
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

LogRecorder::LogRecorder() : m_state(new State()) {
    State* st = m_state;
    m_sinkId = Log::AddSink([st](const LogEntry& e) {
        std::lock_guard lock(st->mutex);
        st->entries.push_back(e);
    });
}

LogRecorder::~LogRecorder() {
    // RemoveSink waits for the log mutex, so no Write can still be inside the sink when it
    // returns. Deleting the state first would leave the sink's captured pointer dangling.
    Log::RemoveSink(m_sinkId);
    delete m_state;
}

std::vector<LogEntry> LogRecorder::Entries() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->entries;
}

std::vector<std::string> LogRecorder::Lines(LogLevel level) const {
    std::lock_guard lock(m_state->mutex);
    std::vector<std::string> out;
    for (const auto& e : m_state->entries) {
        if (e.level == level) {
            out.push_back(e.text);
        }
    }
    return out;
}

bool LogRecorder::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int LogRecorder::Count(std::string_view fragment) const {
    std::lock_guard lock(m_state->mutex);
    int n = 0;
    for (const auto& e : m_state->entries) {
        if (e.text.find(fragment) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

std::vector<std::string> LogRecorder::UnexpectedErrors(const std::vector<std::string>& allowed) const {
    std::vector<std::string> out;
    // Lines returns a copy and releases the lock, so the matching runs without holding it.
    for (const auto& line : Lines(LogLevel::Error)) {
        bool ok = false;
        for (const auto& a : allowed) {
            if (line.find(a) != std::string::npos) {
                ok = true;
            }
        }
        if (!ok) {
            out.push_back(line);
        }
    }
    return out;
}

void LogRecorder::Clear() {
    std::lock_guard lock(m_state->mutex);
    m_state->entries.clear();
}

} // namespace engine
