#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Single first unloads every root that is not persistent; Additive keeps them.
enum class LoadSceneMode { Single, Additive };

// An asynchronous scene load. A scene is the built-in template resource of that name (its root keeps the
// data's name). The loader builds it at the start of a later frame, never inside the call that asked, so
// its objects Start and Update in the frame they appear. Poll IsDone/Progress, add a completion callback,
// or wait on it in a routine: `co_await engine::WaitFor(request);`.
//
//   auto request = SceneLoader::LoadAsync("Scenes/Office", LoadSceneMode::Single);
class SceneLoadRequest {
public:
    SceneLoadRequest(std::string sceneName, LoadSceneMode mode);
    SceneLoadRequest(const SceneLoadRequest&) = delete;
    SceneLoadRequest& operator=(const SceneLoadRequest&) = delete;

    [[nodiscard]] bool IsDone() const { return m_done; }
    // 0 while pending, 1 once done.
    [[nodiscard]] float Progress() const { return m_done ? 1.f : 0.f; }
    // The scene's root; null until done, when the scene did not load, and once it is unloaded.
    [[nodiscard]] GameObject* Root() const { return m_root.Get(); }
    [[nodiscard]] const std::string& SceneName() const { return m_sceneName; }
    [[nodiscard]] LoadSceneMode Mode() const { return m_mode; }
    // The frame it was started in; the loader leaves it alone until a later frame.
    [[nodiscard]] std::int64_t StartFrame() const { return m_startFrame; }
    // Runs once when the load finishes; at once when it already has.
    void OnCompleted(std::function<void(SceneLoadRequest&)> callback);

    // Loads now (the loader, in a later frame). A scene that is missing or is not valid template data is
    // logged and leaves the current scene as it is; the request still finishes.
    void Finish();

private:
    std::string m_sceneName;
    LoadSceneMode m_mode;
    std::int64_t m_startFrame = 0;
    bool m_done = false;
    bool m_running = false;
    Ref<GameObject> m_root;
    std::function<void(SceneLoadRequest&)> m_onCompleted;
};

// Engine service that carries out scene loads early in the frame after the one that asked.
class SceneLoader final : public EngineService {
public:
    SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;
    ~SceneLoader() override;

    // Never null. Without an engine there is no scene to load into: logged, and done at once.
    [[nodiscard]] static std::shared_ptr<SceneLoadRequest> LoadAsync(std::string sceneName,
                                                                     LoadSceneMode mode);

    [[nodiscard]] size_t PendingCount() const { return m_pending.size(); }

private:
    void Pump();

    std::vector<std::shared_ptr<SceneLoadRequest>> m_pending; // in the order they were asked for
    int m_hook = 0;
};

// For routines: resumes in the first routine phase after the load is done.
[[nodiscard]] WaitUntil WaitFor(std::shared_ptr<SceneLoadRequest> request);

} // namespace engine
