#include "windows/LogViewer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"

#include <algorithm>

LogTail::LogTail() : m_state(std::make_shared<State>()) {
    // The sink holds the state itself, so a line racing the removal still lands somewhere alive.
    m_sink = engine::Log::AddSink([state = m_state](const engine::LogEntry& entry) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back(entry);
        if (state->lines.size() > kCapacity) {
            state->lines.pop_front();
        }
        ++state->added;
    });
}

LogTail::~LogTail() { engine::Log::RemoveSink(m_sink); }

LogTail& LogTail::Get() { return engine::Engine::Current().Service<LogTail>(); }

std::vector<engine::LogEntry> LogTail::Lines() const {
    std::lock_guard lock(m_state->mutex);
    return {m_state->lines.begin(), m_state->lines.end()};
}

std::uint64_t LogTail::Added() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->added;
}

namespace {

// One row: the level's mark, the line on one line, cut at a code point with an ellipsis once it is wider
// than `maxChars` columns.
std::string Row(const engine::LogEntry& entry, int maxChars) {
    std::string row = entry.level == engine::LogLevel::Error     ? "[E] "
                      : entry.level == engine::LogLevel::Warning ? "[W] "
                                                                 : "";
    int width = 0;
    for (std::size_t i = 0; i < entry.text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(entry.text[i]);
        // Chinese, Japanese and full-width forms (U+3000 to U+DFFF, U+F000 on) take two columns.
        const int columns = (byte & 0xC0) == 0x80 ? 0 : (byte >= 0xE3 && byte != 0xEE) ? 2 : 1;
        width += columns;
        if (columns > 0 && width > maxChars) {
            row += "…";
            break;
        }
        row += (byte == '\n' || byte == '\r' || byte == '\t') ? ' ' : entry.text[i];
    }
    return row;
}

} // namespace

void LogViewer::Reflect(engine::TypeBuilder<LogViewer>& t) {
    t.Field("m_Text", &LogViewer::m_Text);
    t.Field("m_VisibleLines", &LogViewer::m_VisibleLines);
    t.Field("m_LineChars", &LogViewer::m_LineChars);
    t.Method("Btn_Close", &LogViewer::Btn_Close);
    t.Method("Btn_Older", &LogViewer::Btn_Older);
    t.Method("Btn_Newer", &LogViewer::Btn_Newer);
}

void LogViewer::Show() {
    m_Scroll = 0;
    gameObject().SetActive(true);
    Refresh();
}

void LogViewer::Btn_Close() { gameObject().SetActive(false); }

int LogViewer::MaxScroll() const {
    const int count = static_cast<int>(LogTail::Get().Lines().size());
    return std::max(0, count - std::max(1, m_VisibleLines));
}

void LogViewer::Btn_Older() {
    m_Scroll = std::min(MaxScroll(), m_Scroll + std::max(1, m_VisibleLines - 1));
    Refresh();
}

void LogViewer::Btn_Newer() {
    m_Scroll = std::max(0, m_Scroll - std::max(1, m_VisibleLines - 1));
    Refresh();
}

std::vector<std::string> LogViewer::ShownLines() const {
    const std::vector<engine::LogEntry> lines = LogTail::Get().Lines();
    const int count = static_cast<int>(lines.size());
    const int end = std::max(0, count - m_Scroll);
    const int begin = std::max(0, end - std::max(1, m_VisibleLines));
    std::vector<std::string> rows;
    for (int i = begin; i < end; ++i) {
        rows.push_back(Row(lines[static_cast<std::size_t>(i)], std::max(8, m_LineChars)));
    }
    return rows;
}

void LogViewer::Update() {
    const std::uint64_t added = LogTail::Get().Added();
    if (m_Drawn && added == m_SeenAdded) {
        return;
    }
    // Looking back, the view stays on the lines the tester reads while new ones arrive.
    if (m_Drawn && m_Scroll > 0) {
        m_Scroll = std::min(MaxScroll(), m_Scroll + static_cast<int>(added - m_SeenAdded));
    }
    Refresh();
}

void LogViewer::Refresh() {
    m_SeenAdded = LogTail::Get().Added();
    m_Drawn = true;
    engine::Text* text = m_Text.Get();
    if (!text) {
        return;
    }
    std::string shown;
    for (const std::string& row : ShownLines()) {
        if (!shown.empty()) {
            shown += '\n';
        }
        shown += row;
    }
    text->SetSupportRichText(false); // log lines are shown as written
    text->SetText(std::move(shown));
}
