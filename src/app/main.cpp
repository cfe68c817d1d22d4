#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Reachability.h"
#include "engine/render/Renderer.h"
#include "platform/qel/QelSdk.h"
#include "shell/GameDataHooks.h"
#include "shell/GameManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace vellmark {
void RegisterGameTypes();
}

namespace {

std::string FindAssetsDir(const std::string& given) {
    if (!given.empty()) {
        return given;
    }
    if (engine::Files::IsDirectory(VK_BUILD_ASSETS)) {
        return VK_BUILD_ASSETS;
    }
    return "assets";
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = vellmark::ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "vellmark: %s\n%s", error.c_str(), vellmark::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(vellmark::Usage(), stdout);
        return 0;
    }

    engine::EngineOptions opt;
    opt.headless = cl->headless;
    opt.dataDir = cl->dataDir;
    opt.assetsDir = FindAssetsDir(cl->assetsDir);
    opt.resourcesDir = std::string(VK_SOURCE_ASSETS) + "/resources";
    if (!cl->assetsDir.empty() && engine::Files::IsDirectory(cl->assetsDir + "/resources")) {
        opt.resourcesDir = cl->assetsDir + "/resources";
    }
    opt.language = cl->lang;
    opt.seed = cl->seedGiven ? cl->seed : static_cast<std::uint64_t>(std::random_device{}());
    if (opt.headless) {
        // Nothing may reach for a display or an audio device in headless runs, whatever SDL would pick.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    vellmark::RegisterGameTypes();
    engine::Engine eng(opt);
    bool headless = cl->headless;
    if (!headless && !engine::Renderer::Get().OpenWindow("Vellmark", opt.screenWidth, opt.screenHeight)) {
        engine::Log::Warning("no display available; running headless");
        headless = true;
        engine::Application::SetHeadless(true);
    }
    engine::Log::Info(std::string("Vellmark starting (") + (headless ? "headless" : "window") + ", data " +
                      engine::Paths::DataDir() + ")");
    if (!cl->replay.empty()) {
        engine::Log::Warning("--replay is not available yet; " + cl->replay + " is ignored");
    }

    // The SDK's network checks ask the machine's interfaces, so the no-network alert is real here too.
    engine::Reachability::SetProbe(&engine::Reachability::ProbeInterfaces);

    // The publisher flavour starts the SDK before the first scene (on the device only), then the game.
    QelSdkRegister::OnBeforeSceneLoadRuntimeMethod();
    GameManager::CreateGame();

    const float step = engine::Engine::FixedFrameStep();
    long long frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (!engine::Application::QuitRequested() && (cl->frames < 0 || frame < cl->frames)) {
        if (headless) {
            eng.Step(step);
        } else {
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            eng.Step(std::min(dt, 0.1f));
            std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
        }
        ++frame;
    }
    engine::Log::Info("Vellmark stopped after " + std::to_string(frame) + " frames");
    if (GameDataHooks::IsStartUpStopped()) {
        std::fprintf(stderr, "vellmark: the game cannot start: %s\n",
                     GameDataHooks::StartUpStopReason().c_str());
        return 1;
    }
    if (!cl->screenshot.empty()) {
        if (!engine::Renderer::Get().Screenshot(cl->screenshot)) {
            return 1;
        }
        engine::Log::Info("screenshot written to " + cl->screenshot);
    }
    return 0;
}
