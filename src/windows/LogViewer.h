#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
template <typename T>
class TypeBuilder;
} // namespace engine

// The newest lines of the engine log in this run, kept for the on-screen log viewer. Lines arrive from any
// thread (under the log's lock); the viewer reads them on the main thread.
class LogTail : public engine::EngineService {
public:
    static constexpr std::size_t kCapacity = 200;

    LogTail();
    ~LogTail() override;
    LogTail(const LogTail&) = delete;
    LogTail& operator=(const LogTail&) = delete;

    // The tail of the current engine run (made and listening from then on).
    static LogTail& Get();

    [[nodiscard]] std::vector<engine::LogEntry> Lines() const;
    // How many lines ever arrived; tells a reader that something changed.
    [[nodiscard]] std::uint64_t Added() const;

private:
    struct State {
        mutable std::mutex mutex;
        std::deque<engine::LogEntry> lines;
        std::uint64_t added = 0;
    };
    std::shared_ptr<State> m_state;
    int m_sink = -1;
};

// An on-screen log display for testers: the newest lines that fit, a page older or newer, and a close
// button. The developer window finds it by the name of its object.
class LogViewer : public engine::Component {
public:
    static constexpr std::string_view kObjectName = "LogViewer";

    static void Reflect(engine::TypeBuilder<LogViewer>& t);

    // Shows the viewer at the newest lines.
    void Show();
    void Btn_Close();
    void Btn_Older();
    void Btn_Newer();

    // The lines on show, oldest first, each cut to fit one row.
    [[nodiscard]] std::vector<std::string> ShownLines() const;
    // How many lines the view is moved back from the newest.
    [[nodiscard]] int Scroll() const { return m_Scroll; }

    engine::Ref<engine::Text> m_Text;
    int m_VisibleLines = 8;
    int m_LineChars = 96;

protected:
    void Update() override;

private:
    void Refresh();
    [[nodiscard]] int MaxScroll() const;

    int m_Scroll = 0;
    std::uint64_t m_SeenAdded = 0;
    bool m_Drawn = false;
};
