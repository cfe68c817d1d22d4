#include "app/GameRun.h"

#include "shell/AppConst.h"

#include "app/ScriptQueries.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/WallClock.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/Application.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Renderer.h"
#include "engine/replay/Monkey.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayRecorder.h"
#include "platform/qel/QelSdk.h"
#include "sdk/NetSettings.h"
#include "shell/AppConst.h"
#include "shell/GameDataHooks.h"
#include "shell/GameManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

namespace vellmark {
namespace {

// A script without a clock line plays on this calendar time: 2026-01-01 00:00:00 UTC.
constexpr std::int64_t kScriptClockUtcMs = 1767225600000;
// Ad overlays last as in the window, headless too, so a recording made in the window replays the same.
constexpr int kScriptAdOverlayFrames = 120;

std::string FindAssetsDir(const std::string& given) {
    if (!given.empty()) {
        return given;
    }
    if (engine::Files::IsDirectory(VK_BUILD_ASSETS)) {
        return VK_BUILD_ASSETS;
    }
    return "assets";
}

// The machine's zone name, for a recording to carry: TZ, else /etc/timezone, else the zoneinfo link.
std::string LocalZoneName() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        return *tz == ':' ? tz + 1 : tz;
    }
    if (auto text = engine::Files::ReadAllText("/etc/timezone")) {
        std::string zone(engine::Trim(*text));
        if (!zone.empty()) {
            return zone;
        }
    }
    char link[512];
    const ssize_t n = readlink("/etc/localtime", link, sizeof link - 1);
    if (n > 0) {
        std::string target(link, static_cast<size_t>(n));
        const size_t at = target.find("zoneinfo/");
        if (at != std::string::npos) {
            return target.substr(at + 9);
        }
    }
    return "UTC";
}

std::int64_t RealUtcMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

struct Script {
    bool active = false; // replay, record or monkey: a run that must repeat exactly
    std::optional<engine::replay::Script> replay;
    std::uint64_t seed = 0;
    std::string language;
    std::int64_t clockUtcMs = kScriptClockUtcMs;
    std::string timeZone = "UTC";
};

// Reads the replay and settles seed, language and clock; false (exit 2) when the replay is unusable.
bool PrepareScript(const CommandLine& cl, Script& s) {
    s.active = !cl.replay.empty() || !cl.record.empty() || cl.monkey >= 0;
    s.seed = cl.seedGiven ? cl.seed : static_cast<std::uint64_t>(std::random_device{}());
    s.language = cl.lang;
    if (!cl.record.empty()) {
        s.clockUtcMs = RealUtcMs();
        s.timeZone = LocalZoneName();
    }
    if (cl.replay.empty()) {
        return true;
    }
    auto text = engine::Files::ReadAllText(cl.replay);
    if (!text) {
        std::fprintf(stderr, "vellmark: cannot read the replay %s\n", cl.replay.c_str());
        return false;
    }
    std::string error;
    s.replay = engine::replay::Parse(*text, error);
    if (!s.replay) {
        std::fprintf(stderr, "vellmark: %s: %s\n", cl.replay.c_str(), error.c_str());
        return false;
    }
    if (!cl.seedGiven && s.replay->seed) {
        s.seed = *s.replay->seed;
    }
    if (cl.lang.empty()) {
        s.language = s.replay->language;
    }
    if (s.replay->clockUtcMs) {
        s.clockUtcMs = *s.replay->clockUtcMs;
    }
    if (!s.replay->timeZone.empty()) {
        s.timeZone = s.replay->timeZone;
    }
    return true;
}

// A scripted run must not depend on the machine: its clock is the script's, the network counts as
// there but is never asked for the time, and ad overlays last a fixed number of frames.
void FixScriptWorld(const Script& s) {
    engine::WallClock::SetTimeZone(s.timeZone);
    engine::WallClock::Pin(s.clockUtcMs);
    engine::Reachability::SetForced(true);
    Z_SDK::NetSettings& net = Z_SDK::NetSettings::Current();
    net.m_TimeEndpointBases.clear();
    net.m_SntpHosts.clear();
    engine::AdNetworkStandIn::Get().SetOverlayFrames(kScriptAdOverlayFrames);
}

// What drives a scripted run: at most one of the three.
struct Drivers {
    std::unique_ptr<engine::replay::ReplayPlayer> player;
    std::unique_ptr<engine::replay::ReplayRecorder> recorder;
    std::unique_ptr<engine::replay::Monkey> monkey;
};

// False (exit 1) when the recording cannot be written.
bool StartDrivers(const CommandLine& cl, Script& script, Drivers& d) {
    if (script.replay) {
        d.player = std::make_unique<engine::replay::ReplayPlayer>(std::move(*script.replay), ScriptQueries());
    }
    if (!cl.record.empty()) {
        d.recorder = std::make_unique<engine::replay::ReplayRecorder>();
        std::string error;
        const engine::replay::ReplayRecorder::Header header{
            script.seed, engine::Application::SystemLanguage(), script.clockUtcMs, script.timeZone};
        if (!d.recorder->Start(cl.record, header, error)) {
            std::fprintf(stderr, "vellmark: %s\n", error.c_str());
            return false;
        }
        engine::EventSystem::Get().SetInputFilter(
            [rec = d.recorder.get()](std::vector<engine::RawInput>& input) { rec->Filter(input); });
    }
    if (cl.monkey >= 0) {
        d.monkey = std::make_unique<engine::replay::Monkey>(script.seed);
        engine::replay::Monkey::ReportCrashes(script.seed);
    }
    return true;
}

// Runs frames until the game quits, the script or monkey ends or fails, or --frames are done; returns
// the exit code so far and the frames run.
int RunFrames(engine::Engine& eng, const CommandLine& cl, bool headless, bool fixedStep, Drivers& d,
              const RunHooks& hooks, long long& frame) {
    const float step = engine::Engine::FixedFrameStep();
    const long long stopAt = d.monkey ? cl.monkey : cl.frames;
    auto last = std::chrono::steady_clock::now();
    for (frame = 0;; ++frame) {
        if (hooks.beforeFrame) {
            hooks.beforeFrame(frame);
        }
        bool scriptLeft = false;
        if (d.player) {
            scriptLeft = d.player->BeforeFrame() || !d.player->Done();
            if (d.player->Failed()) {
                std::fprintf(stderr, "vellmark: replay %s: %s\n", cl.replay.c_str(),
                             d.player->Failure().c_str());
                return 1;
            }
        }
        if (engine::Application::QuitRequested()) {
            if (d.player && !d.player->Done()) {
                std::fprintf(stderr,
                             "vellmark: replay %s: the game quit at line %d, before the script ended\n",
                             cl.replay.c_str(), d.player->CurrentLine());
                return 1;
            }
            return 0;
        }
        const bool framesLeft = stopAt < 0 ? !d.player : frame < stopAt;
        if (!scriptLeft && !framesLeft) {
            return 0;
        }
        if (d.monkey) {
            d.monkey->BeforeFrame();
        }
        auto now = std::chrono::steady_clock::now();
        if (headless) {
            eng.Step(step);
        } else {
            const float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            eng.Step(fixedStep ? step : std::min(dt, 0.1f));
            std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
        }
        if (d.monkey) {
            d.monkey->AfterFrame();
            if (d.monkey->Failed()) {
                ++frame;
                std::fprintf(stderr, "vellmark monkey: FAILED, %s\n", d.monkey->Failure().c_str());
                return 1;
            }
        }
    }
}

engine::EngineOptions EngineOptionsFor(const CommandLine& cl, const Script& script) {
    engine::EngineOptions opt;
    opt.headless = cl.headless || cl.monkey >= 0;
    opt.dataDir = cl.dataDir;
    opt.assetsDir = FindAssetsDir(cl.assetsDir);
    opt.resourcesDir = std::string(VK_SOURCE_ASSETS) + "/resources";
    if (!cl.assetsDir.empty() && engine::Files::IsDirectory(cl.assetsDir + "/resources")) {
        opt.resourcesDir = cl.assetsDir + "/resources";
    }
    opt.language = script.language;
    opt.seed = script.seed;
    return opt;
}

} // namespace

int RunGame(const CommandLine& cl, const RunHooks& hooks) {
    Script script;
    if (!PrepareScript(cl, script)) {
        return 2;
    }
    const engine::EngineOptions opt = EngineOptionsFor(cl, script);
    if (opt.headless) {
        // Nothing may reach for a display or an audio device in headless runs, whatever SDL would pick.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    engine::Engine eng(opt);
    AppConst::SetDevToolsFlag(cl.devTools);
    bool headless = opt.headless;
    if (!headless && !engine::Renderer::Get().OpenWindow("Vellmark", opt.screenWidth, opt.screenHeight)) {
        if (!cl.record.empty()) {
            std::fprintf(stderr, "vellmark: --record needs a display, and none is available\n");
            return 1;
        }
        engine::Log::Warning("no display available; running headless");
        headless = true;
        engine::Application::SetHeadless(true);
    }
    engine::Log::Info(std::string("Vellmark starting (") + (headless ? "headless" : "window") + ", data " +
                      engine::Paths::DataDir() + ", seed " + std::to_string(script.seed) + ")");
    if (script.active) {
        FixScriptWorld(script);
    } else {
        // The SDK's network checks ask the machine's interfaces, so the no-network alert is real here too.
        engine::Reachability::SetProbe(&engine::Reachability::ProbeInterfaces);
    }
    Drivers drivers;
    if (!StartDrivers(cl, script, drivers)) {
        return 1;
    }

    // The publisher flavour starts the SDK before the first scene (on the device only), then the game.
    QelSdkRegister::OnBeforeSceneLoadRuntimeMethod();
    GameManager::CreateGame();

    // Scripts keep the fixed step in the window too, paced at real time, so they repeat exactly.
    long long frame = 0;
    const int rc = RunFrames(eng, cl, headless, headless || script.active, drivers, hooks, frame);
    if (drivers.recorder) {
        drivers.recorder->Finish();
        engine::EventSystem::Get().SetInputFilter(nullptr);
    }
    engine::Log::Info("Vellmark stopped after " + std::to_string(frame) + " frames");
    if (drivers.monkey && rc == 0) {
        std::printf("vellmark monkey: seed %llu, %lld frames, %d presses, %d reached a handler\n",
                    static_cast<unsigned long long>(script.seed), frame, drivers.monkey->Presses(),
                    drivers.monkey->PressesReached());
    }
    if (GameDataHooks::IsStartUpStopped()) {
        std::fprintf(stderr, "vellmark: the game cannot start: %s\n",
                     GameDataHooks::StartUpStopReason().c_str());
        return 1;
    }
    if (!cl.screenshot.empty()) {
        if (!engine::Renderer::Get().Screenshot(cl.screenshot)) {
            return 1;
        }
        engine::Log::Info("screenshot written to " + cl.screenshot);
    }
    return rc;
}

} // namespace vellmark
