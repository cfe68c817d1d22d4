#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class RectTransform;
class TemplateAsset;
template <typename T>
class TypeBuilder;
} // namespace engine
class MissionBase;
class MissionSceneBase;
class PanelBase;

// The story's chapters; the number is the chapter's save files and bundles.
enum class MissionName { Mission0 = 0, Mission1, Mission2, Mission3, Mission4, Mission5, Mission6 };

// Keeps at most one chapter open: opening one closes the previous, switches the chapter save files,
// makes a fresh copy of the chapter's template under the root canvas's mission layer and reopens the
// panel where the player left. Also switches the chapter's whole mission scenes behind black fades.
class MissionManager : public engine::Component {
public:
    using Action = std::function<void()>;
    static void Reflect(engine::TypeBuilder<MissionManager>& t);

    // Made on first use on the game manager's object. Null (logged) while no scene runs.
    [[nodiscard]] static MissionManager* Instance();

    void Init();
    // False (logged) when the chapter's template cannot be had: nothing is open then.
    bool OpenMission(MissionName Name);
    void CloseMissionNow();
    void ClearAll();
    virtual void CompleteChapter() {}

    [[nodiscard]] static int GetNowChapter();
    [[nodiscard]] static std::string LoadNowChapterAsset(int nowChapter);
    [[nodiscard]] static std::string LoadNowChapterAsset();
    [[nodiscard]] static std::string LoadNowTexturesAsset(int nowChapter);
    [[nodiscard]] static std::string LoadNowTexturesAsset();
    [[nodiscard]] MissionName GetNowMissionName() const;

    void OpenMissionScene(MissionSceneBase* mSceneBase, Action action);
    void OpenMissionSceneNoAnim(MissionSceneBase* mSceneBase, Action action);
    MissionSceneBase* OpenMissionSceneByName(const std::string& strName, bool isAnim);
    void CloseMissionScene(MissionSceneBase* mSceneBase, Action action);

    engine::Ref<engine::RectTransform> m_MissionParent;
    engine::Ref<MissionBase> m_MissionNow;
    std::map<MissionName, engine::Ref<MissionBase>> m_MissionDic;
    std::map<std::string, std::shared_ptr<engine::TemplateAsset>> m_MissionPrefabDic;
    engine::Ref<MissionSceneBase> NowOpenScene;
    float delayTime = 0.7f;
    bool isInitBag = false;

private:
    // The first-start reset: a fresh game save, no chapter-0 files, no bought hints.
    static void ResetFirstStart();
    [[nodiscard]] std::shared_ptr<engine::TemplateAsset> ChapterTemplate(MissionName Name);
    void SwitchScene(MissionSceneBase* scene);

    std::mutex m_PrefabLock; // guards m_MissionPrefabDic
    static inline engine::Ref<MissionManager> m_Instance;
};

// The open chapter's panels and mission scenes by object name. Entries are weak: those of a destroyed
// chapter read as absent.
class MissionManagerEx final : public engine::EngineService {
public:
    // One per engine run.
    [[nodiscard]] static MissionManagerEx& Instance();

    // Registers, or replaces in place, the panel of that object name.
    void AddPanelDic(PanelBase* panelBase);
    // A second scene of a name already held is refused (logged).
    void AddMissionSceneDic(MissionSceneBase* missionSceneBase);
    [[nodiscard]] MissionSceneBase* GetMissionSceneBase(const std::string& Name) const;
    // The panel of that name; else the first registered live panel; null when there is none.
    [[nodiscard]] PanelBase* FindPanel(const std::string& name) const;
    void ClearAll();
    void OpenMission() {}

    std::vector<std::pair<std::string, engine::Ref<PanelBase>>> m_PanelDic; // in registration order
    std::map<std::string, engine::Ref<MissionSceneBase>> missionSceneDic;
};

// Installs the mission manager's ports (mission, scenes, operations) for this engine run.
void InstallMissionPorts();
