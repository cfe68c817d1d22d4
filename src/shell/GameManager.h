#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}
class AssetBundleManager;

// The game's root component: takes the game from the first frame to the office hub, resets the daily
// rewarded-video counter every frame, and moves between the hub and a chapter.
class GameManager : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<GameManager>& t);

    static inline engine::Ref<GameManager> Instance;
    // Build flavour of the daily reset; cleared on the publisher and Google Play flavours.
    static inline bool IsPombel = true;

    // Makes the persistent object "GameManager" with the component; start-up begins on its activation.
    static GameManager* CreateGame();

    void Init();
    void GetServerTime();
    void ServerBackInfo(std::int64_t nowTime);
    void StarGame();
    void ShowPrivacy();
    void FunUpdate();
    void InitAdMaxCount();
    // Leaves the hub for a chapter (a MissionName value) behind a black fade.
    void StartMission(int name, std::function<void()> blackAction);
    void BackToStart();
    void BackGame(const std::any& obj);
    void GameTimeScale(float Scale);

    [[nodiscard]] bool IsInitDone() const { return m_InitDone; }

    bool LoadAssetBundlOk = false;
    bool IsGameStart = false;
    bool IsGetServerTime = false;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForLoadAllAssetBundles();
    // Through the game's bundle manager, by its enumerated name when it has one.
    static void LoadBundle(AssetBundleManager& bundles, const std::string& bundle);
    bool m_InitDone = false;
};

// The game's hook into the SDK start-up.
class SDK_Init {
public:
    static void Init();
};
