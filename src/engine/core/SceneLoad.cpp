/*
 * Turns a scene name into a live object tree, one or more frames after it was asked for. LoadAsync
 * stamps a request with the current frame and queues it on the loader service; a hook in the input
 * phase pumps the queue and finishes requests from earlier frames. Finish checks the data, clears
 * the old roots in Single mode, instantiates the template and then reports to the callback.
 * Failures are logged, and the request is marked done either way.
 */
#include "engine/core/SceneLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <exception>

namespace engine {
namespace {

// After the asset pump (-1000), before input and Start hooks.
constexpr int kSceneLoadOrder = -900;

} // namespace

SceneLoadRequest::SceneLoadRequest(std::string sceneName, LoadSceneMode mode)
    : m_sceneName(std::move(sceneName)), m_mode(mode), m_startFrame(Time::FrameCount()) {}

// Holds one callback: a second call before the load ends replaces the first.
void SceneLoadRequest::OnCompleted(std::function<void(SceneLoadRequest&)> callback) {
    if (m_done) {
        if (callback) {
            callback(*this);
        }
        return;
    }
    m_onCompleted = std::move(callback);
}

void SceneLoadRequest::Finish() {
    // m_running stops a hook that runs during the load from starting the same load again.
    if (m_done || m_running) {
        return;
    }
    m_running = true;
    try {
        if (!Scene::HasCurrent()) {
            Log::Error("scene '" + m_sceneName + "' is not loaded: no scene runs");
        } else if (!Resources::Exists(m_sceneName)) {
            Log::Error("scene '" + m_sceneName + "' is not a built-in resource; nothing is loaded");
        } else if (auto data = Resources::LoadJson(m_sceneName); data && data->is_object()) {
            // Read and checked before unloading, so a broken scene file leaves the running scene standing.
            if (m_mode == LoadSceneMode::Single) {
                Scene::Current().UnloadNonPersistent();
            }
            InstantiateOptions opt;
            opt.keepName = true;
            m_root = Templates::Instantiate(*data, m_sceneName, opt);
        } else {
            Log::Error("scene '" + m_sceneName +
                       "' is not a readable object tree; the running scene is kept");
        }
    } catch (const std::exception& e) {
        Log::Error("loading scene '" + m_sceneName + "' failed: " + e.what());
    }
    m_running = false;
    // Set before the callback runs, so the callback sees a finished request and may itself call
    // OnCompleted.
    m_done = true;
    if (auto cb = std::move(m_onCompleted)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        m_onCompleted = nullptr;
        try {
            cb(*this);
        } catch (const std::exception& e) {
            Log::Error("completion callback of scene '" + m_sceneName + "' failed: " + e.what());
        }
    }
}

SceneLoader::SceneLoader() {
    if (Engine::HasCurrent()) {
        m_hook = Engine::Current().AddHook(
            Engine::Phase::Input, [this](float) { Pump(); }, kSceneLoadOrder);
    }
}

SceneLoader::~SceneLoader() {
    // The hook's lambda captures this, so it must not outlive the loader.
    if (m_hook && Engine::HasCurrent()) {
        Engine::Current().RemoveHook(m_hook);
    }
}

std::shared_ptr<SceneLoadRequest> SceneLoader::LoadAsync(std::string sceneName, LoadSceneMode mode) {
    auto request = std::make_shared<SceneLoadRequest>(std::move(sceneName), mode);
    if (!Engine::HasCurrent()) {
        request->Finish();
        return request;
    }
    Engine::Current().Service<SceneLoader>().m_pending.push_back(request);
    return request;
}

void SceneLoader::Pump() {
    const std::int64_t frame = Time::FrameCount();
    std::vector<std::shared_ptr<SceneLoadRequest>> ready;
    std::vector<std::shared_ptr<SceneLoadRequest>> later;
    // A request made in frame 10 stays queued if the pump runs in frame 10 and is loaded by the
    // pump of frame 11.
    for (auto& request : m_pending) {
        (request->StartFrame() < frame ? ready : later).push_back(std::move(request));
    }
    m_pending = std::move(later);
    // A load asked for while these run (an Awake, a callback) lands in m_pending and waits a frame.
    for (auto& request : ready) {
        request->Finish();
    }
}

// The lambda shares ownership, so the request lives as long as the wait; a null request counts as
// done.
WaitUntil WaitFor(std::shared_ptr<SceneLoadRequest> request) {
    return WaitUntil{[request = std::move(request)] { return !request || request->IsDone(); }};
}

} // namespace engine
