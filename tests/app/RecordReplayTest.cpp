// A play recorded in the window (SDL's dummy video driver, fed synthetic SDL events) and then replayed
// headless by the shipped game writes the same files, byte for byte.
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/ScenePaths.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings as they are, since the test compares bytes. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Keys are paths relative to the given folder, so two data folders in different places compare
// equal when their files match. Comparing the maps then covers missing files, extra files and
// contents at once.
std::map<std::string, std::string> FilesUnder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file()) {
            files[fs::relative(e.path(), dir).string()] = ReadAll(e.path());
        }
    }
    return files;
}

// Window pixels (y down) of an object's centre, or nothing while it is not there.
std::optional<SDL_Point> WindowPointOf(const std::string& path) {
    // The scene is searched anew on each call, so an object that appears later is found; an
    // inactive one counts as not there.
    engine::GameObject* g = engine::testing::FindPath(engine::Engine::Current().GetScene(), path);
    if (!g || !g->ActiveInHierarchy()) {
        return std::nullopt;
    }
    const engine::Vec2 at = engine::testing::ScreenPointOf(*g);
    // Screen points count y from the bottom and SDL counts it from the top, in a window 640 high:
    // y 100 becomes 540.
    return SDL_Point{static_cast<int>(at.x), 640 - static_cast<int>(at.y)};
}

// SDL_Event is a union, so only the member that belongs to the type is filled in. Motion carries
// the left button as held, which makes the moves part of a drag.
void Mouse(Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = at.x;
        e.motion.y = at.y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = at.x;
        e.button.y = at.y;
    }
    SDL_PushEvent(&e);
}

void Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// A person's session, one action at a time: each waits for what it needs on screen, then acts.
class Player {
public:
    void operator()(long long frame) {
        // At most one action completes per frame. An action that returns false is tried again on
        // the next frame, and its waiting time is counted from the frame in which the previous
        // action finished, or from frame 0 for the first.
        if (m_step < m_actions.size() && m_actions[m_step](frame)) {
            ++m_step;
            m_since = frame;
        }
    }
    void Then(std::function<bool(long long frame, long long since)> action) {
        // The time of the last step is read when the action runs, not when it is queued. The
        // wrapper keeps a pointer to this Player, so the object must not be copied or moved once
        // actions are queued.
        m_actions.push_back([this, action](long long frame) { return action(frame, frame - m_since); });
    }
    [[nodiscard]] bool Finished() const { return m_step == m_actions.size(); }

private:
    std::vector<std::function<bool(long long)>> m_actions;
    size_t m_step = 0;
    long long m_since = 0;
};

constexpr const char* kConsent = "[NativePrivacy]/Panel/Button1";
constexpr const char* kHub = "GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)";
constexpr const char* kAlertCancel = "[NativeAlert]/Panel/Button2";

TEST(RecordReplay, AWindowRecordingReplaysHeadlessToTheSameFiles) {
    // The process id keeps parallel runs apart, and clearing the folder first removes what an
    // earlier run with the same id may have left.
    const fs::path dir = fs::temp_directory_path() / ("vellmark-record-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "play.replay";
    // Set before RunGame so that SDL picks the dummy drivers when it starts and needs no display
    // or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    Player person;
    // Lives outside the actions because the release has to land on the point of the press, without
    // looking the button up again.
    SDL_Point consent{};
    // Accepts the consent with a short hold of the mouse button.
    person.Then([&](long long, long long since) {
        auto at = WindowPointOf(kConsent);
        if (!at || since < 20) {
            return false;
        }
        consent = *at;
        Mouse(SDL_MOUSEBUTTONDOWN, consent);
        return true;
    });
    person.Then([&](long long, long long since) {
        if (since < 4) {
            return false;
        }
        Mouse(SDL_MOUSEBUTTONUP, consent);
        return true;
    });
    // On the hub: a drag with two moves in one frame and a release away from the last move.
    person.Then([&](long long, long long since) {
        if (!WindowPointOf(kHub) || since < 30) {
            return false;
        }
        Mouse(SDL_MOUSEBUTTONDOWN, {300, 300});
        return true;
    });
    person.Then([&](long long, long long) {
        // Both moves are queued in the same frame, so the recorder has to deal with more than one
        // motion between two frames.
        Mouse(SDL_MOUSEMOTION, {320, 310});
        Mouse(SDL_MOUSEMOTION, {340, 320});
        return true;
    });
    person.Then([&](long long, long long since) {
        if (since < 3) {
            return false;
        }
        Mouse(SDL_MOUSEBUTTONUP, {360, 330});
        return true;
    });
    // Typing with nothing focused, the back key held a while, then the alert's cancel button.
    person.Then([&](long long, long long since) {
        if (since < 10) {
            return false;
        }
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // The text mixes multi-byte characters with a quotation mark; the script is later expected
        // to contain it unescaped. The copy is bounded by SDL's fixed text buffer.
        SDL_strlcpy(e.text.text, "诊所 a\"b", sizeof e.text.text);
        SDL_PushEvent(&e);
        Key(SDL_KEYDOWN, SDLK_ESCAPE);
        return true;
    });
    person.Then([&](long long, long long since) {
        if (since < 6) {
            return false;
        }
        Key(SDL_KEYUP, SDLK_ESCAPE);
        return true;
    });
    person.Then([&](long long, long long since) {
        auto at = WindowPointOf(kAlertCancel);
        if (!at || since < 15) {
            return false;
        }
        // Press and release fall in one frame, the shortest click there can be.
        Mouse(SDL_MOUSEBUTTONDOWN, *at);
        Mouse(SDL_MOUSEBUTTONUP, *at);
        return true;
    });
    person.Then([&](long long, long long since) {
        // Leaves 40 frames for the effects of the last click before the quit event ends the run.
        if (since < 40) {
            return false;
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return true;
    });

    std::string error;
    auto cl =
        vellmark::ParseCommandLine({"--record", script.string(), "--data-dir", (dir / "played").string(),
                                    "--seed", "7", "--lang", "zh-Hans", "--frames", "3000"},
                                   error);
    ASSERT_TRUE(cl) << error;
    vellmark::RunHooks hooks;
    hooks.beforeFrame = [&](long long frame) { person(frame); };
    ASSERT_EQ(vellmark::RunGame(*cl, hooks), 0);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
    // A run that used up its frames could still return 0, so this check shows that each action was
    // carried out.
    ASSERT_TRUE(person.Finished()) << "the session did not get through";

    const std::string recorded = ReadAll(script);
    // The leading line break ties each entry to the start of a script line; entries without a
    // closing one match only the beginning. The drag was pressed at window y 300 and is recorded
    // as 640 - 300 = 340.
    for (const char* expected : {"\nseed 7\n", "\nlang zh-Hans\n", "\nclock ", "\nhold 568,",
                                 "\ndrag 300,340 to ", "\ntype 诊所 a\"b\n", "\nback\n", "\ntap "}) {
        EXPECT_NE(recorded.find(expected), std::string::npos) << expected << "\n" << recorded;
    }

    std::string output;
    // The replay gets the same seed but no language argument, so the language has to come from the
    // recorded script. It writes to its own data folder.
    const int rc =
        engine::testing::RunProgram({VK_BUILD_DIR "/vellmark", "--headless", "--replay", script.string(),
                                     "--seed", "7", "--data-dir", (dir / "replayed").string()},
                                    output);
    ASSERT_EQ(rc, 0) << output;
    const auto played = FilesUnder(dir / "played");
    const auto replayed = FilesUnder(dir / "replayed");
    // Two empty folders would also compare equal, so the recording must have saved something
    // first.
    ASSERT_FALSE(played.empty());
    EXPECT_NE(played.find("Vellmark_Setting"), played.end());
    EXPECT_EQ(played, replayed) << recorded;
    fs::remove_all(dir);
}

} // namespace
