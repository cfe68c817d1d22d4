/*
 * Opens and closes chapters and switches the scenes inside them. OpenMission clears away the old
 * chapter, points the save data at the new one, copies its template, and calls Init and then Open
 * on the root it finds. During Init the chapter fills MissionManagerEx, the registry by which
 * panels and scenes are later found by name, so that registry has to be emptied between two
 * chapters. Scene changes all pass through SwitchScene, either directly or under a black fade.
 * Objects are held by weak refs, which is why callbacks and lookups check them again before use.
 */
#include "story/MissionManager.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "shell/AssetBundleManager.h"
#include "shell/ContentNames.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManagerHost.h"
#include "shell/TemplateData.h"
#include "story/MissionBase.h"
#include "story/MissionNames.h"
#include "ui/CoroutineManager.h"
#include "ui/GameServices.h"
#include "ui/MissionSceneBase.h"
#include "ui/PanelBase.h"
#include "ui/PanelMgr.h"
#include "ui/PopMgr.h"
#include "ui/UIRoot.h"

#include <algorithm>

void MissionManager::Reflect(engine::TypeBuilder<MissionManager>& t) {
    t.Field("delayTime", &MissionManager::delayTime);
}

MissionManager* MissionManager::Instance() {
    return FindOrAddOnGameManager(m_Instance, "MissionManager");
}

void MissionManager::Init() {
    UIRoot* root = UIRoot::Instance.Get();
    // With no canvas the ref stays empty, and OpenMission then passes a null parent instead of
    // failing.
    m_MissionParent = root ? root->m_MissionPanel : engine::Ref<engine::RectTransform>();
    if (!m_MissionParent) {
        engine::Log::Warning("the root canvas has no mission layer; chapters open as scene roots");
    }
}

int MissionManager::GetNowChapter() {
    const int last = GameDataManager::LastMission();
    // -1 counts as chapter 0, so the bundle name becomes "vk_prefabchapter0" and not
    // "vk_prefabchapter-1".
    return last == -1 ? 0 : last;
}

std::string MissionManager::LoadNowChapterAsset(int nowChapter) {
    return std::string(MissionNames::kPrefabChapterPrefix) + std::to_string(nowChapter);
}

std::string MissionManager::LoadNowChapterAsset() {
    return LoadNowChapterAsset(GetNowChapter());
}

std::string MissionManager::LoadNowTexturesAsset(int nowChapter) {
    return std::string(MissionNames::kTexturesChapterPrefix) + std::to_string(nowChapter);
}

std::string MissionManager::LoadNowTexturesAsset() {
    return LoadNowTexturesAsset(GetNowChapter());
}

MissionName MissionManager::GetNowMissionName() const {
    const MissionBase* mission = m_MissionNow.Get();
    // Mission0 is also the answer when no chapter is open; check m_MissionNow to tell the two
    // apart.
    return mission ? mission->m_MissionName : MissionName::Mission0;
}

void MissionManager::ResetFirstStart() {
    GameDataManager::ClearMissionDatas(0);
    // One atomic write replaces the game save, and the record in memory goes with it: the disk never
    // lacks a game save and the old record cannot write itself back.
    auto fresh = TemplateData::CreateEmpty<Save_GameData>(GameDataManager::m_GameName);
    // On failure the function stops before the record in memory and the hints are touched, so both
    // stay in step with the old save on disk. The chapter-0 data has been cleared by then.
    if (!fresh->SaveData()) {
        engine::Log::Error("the first-start reset could not write a fresh game save; the old one stays");
        return;
    }
    GameDataManager::SetGameData(std::move(fresh));
    GameServices::Get().hints->DeleteSave();
}

std::shared_ptr<engine::TemplateAsset> MissionManager::ChapterTemplate(MissionName Name) {
    const int chapter = static_cast<int>(Name);
    const std::string asset = "Mission" + std::to_string(chapter);
    // Held through the whole load, so two callers cannot load the same template twice. ClearAll
    // takes the same non-recursive mutex and must not be called from inside this function.
    std::lock_guard<std::mutex> lock(m_PrefabLock);
    auto cached = m_MissionPrefabDic.find(asset);
    if (cached != m_MissionPrefabDic.end()) {
        return cached->second;
    }
    const std::string bundle = LoadNowChapterAsset(chapter);
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    if (!bundles) {
        return nullptr;
    }
    LoadedAssetBundle* loaded = nullptr;
    if (!bundles->GetLoadedAssetBundle(bundle, loaded)) {
        // Chapters opened from inside another chapter find their bundles not loaded yet.
        bundles->SwitchChapter(chapter);
    }
    auto made = bundles->LoadAsset<engine::TemplateAsset>(bundle, asset);
    // A failed load is not cached, so the next attempt asks the bundle again.
    if (!made) {
        engine::Log::Error("chapter template " + asset + " is missing from bundle " + bundle +
                           "; the chapter does not open");
        return nullptr;
    }
    m_MissionPrefabDic[asset] = made;
    return made;
}

bool MissionManager::OpenMission(MissionName Name) {
    // The old chapter goes first, so a false return later leaves no chapter open rather than the
    // previous one.
    if (m_MissionNow) {
        CloseMissionNow();
    }
    // The chapter's own number picks its save files, whatever LastMission says.
    const int chapter = static_cast<int>(Name);
    GameDataManager::SetNowChapter(chapter);
    // Runs before GetMissionDatas below, so that chapter 0 is read after its old data has been
    // cleared.
    if (!DataMgr::IsGuide()) {
        ResetFirstStart();
    }
    // Removes chapter roots still listed and drops the cached templates.
    ClearAll();
    GameDataManager::GetMissionDatas(chapter);
    GameDataManager::ClearNegotiateData();
    IBagWindow& bag = *GameServices::Get().bag;
    if (bag.Exists()) {
        bag.InitBag();
    }
    isInitBag = false;
    std::shared_ptr<engine::TemplateAsset> asset = ChapterTemplate(Name);
    // Must precede Init. AddMissionSceneDic refuses a name already held, even if its object is
    // dead, so a leftover entry would shut out the new chapter's scene of the same name.
    MissionManagerEx::Instance().ClearAll();
    if (!asset) {
        return false;
    }
    engine::InstantiateOptions options;
    options.parent = m_MissionParent ? m_MissionParent->GetGameObject() : nullptr;
    // Names the origin of the copy, for example "vk_prefabchapter2:Mission2".
    const std::string source = LoadNowChapterAsset(chapter) + ":Mission" + std::to_string(chapter);
    engine::GameObject* made = engine::Templates::Instantiate(asset->data, source, options);
    MissionBase* mission = made ? made->GetComponent<MissionBase>() : nullptr;
    if (!mission) {
        engine::Log::Error("chapter template " + source +
                           " carries no chapter root; the chapter does not open");
        // A copy without a chapter root would belong to nobody, so it is destroyed here.
        if (made) {
            engine::GameObject::Destroy(made);
        }
        return false;
    }
    // Init registers the panels before Open asks for the exit panel. The chapter is stored as the
    // current one in between, so code that runs during Open already gets its name from
    // GetNowMissionName.
    mission->Init(Name);
    m_MissionDic[Name] = engine::Ref<MissionBase>(mission);
    m_MissionNow = engine::Ref<MissionBase>(mission);
    mission->Open();
    return true;
}

void MissionManager::CloseMissionNow() {
    if (MissionBase* mission = m_MissionNow.Get()) {
        mission->Close();
        // The name is read from the mission itself, so the entry is erased before the object is
        // destroyed.
        m_MissionDic.erase(mission->m_MissionName);
        engine::GameObject::Destroy(mission->GetGameObject());
    }
    // Done even when the chapter object has already gone, so its pops do not stay behind.
    PopMgr::Instance()->ClearAll();
    GameServices::Get().bagPops->CloseAllPop();
    m_MissionNow.Reset();
}

void MissionManager::ClearAll() {
    for (auto& [name, ref] : m_MissionDic) {
        if (MissionBase* mission = ref.Get()) {
            engine::GameObject::Destroy(mission->GetGameObject());
        }
    }
    // Cleared after the loop, since erasing inside it would upset the iteration.
    m_MissionDic.clear();
    PopMgr::Instance()->ClearAll();
    std::lock_guard<std::mutex> lock(m_PrefabLock);
    m_MissionPrefabDic.clear();
}

// Needs a non-null scene. It only activates the new scene; the callers call Open, because the fade
// wants that later. Panels are closed only if another scene was open, so the first scene leaves
// them alone.
void MissionManager::SwitchScene(MissionSceneBase* scene) {
    if (MissionSceneBase* current = NowOpenScene.Get()) {
        current->Close();
        PanelMgr::Instance()->CloseAllPanel();
    }
    scene->SetActiveTrue();
    NowOpenScene = engine::Ref<MissionSceneBase>(scene);
}

void MissionManager::OpenMissionScene(MissionSceneBase* mSceneBase, Action action) {
    if (!mSceneBase) {
        return;
    }
    // Without the dark-opening flag, or without a canvas to darken, the switch is immediate.
    if (!mSceneBase->m_IsDrakOpen) {
        OpenMissionSceneNoAnim(mSceneBase, std::move(action));
        return;
    }
    UIRoot* root = UIRoot::Instance.Get();
    if (!root) {
        OpenMissionSceneNoAnim(mSceneBase, std::move(action));
        return;
    }
    engine::Ref<MissionManager> self(this);
    engine::Ref<MissionSceneBase> scene(mSceneBase);
    const float fade = delayTime;
    root->ShowBlack(fade, [self, scene, fade, action] {
        MissionManager* manager = self.Get();
        // The chapter may have closed during the fade. The black layer still has to lift, or the
        // screen would stay dark; the action is dropped.
        if (!manager || !scene) {
            if (UIRoot* ui = UIRoot::Instance.Get()) {
                ui->HideBlack(fade, nullptr);
            }
            return;
        }
        manager->SwitchScene(scene.Get());
        if (UIRoot* ui = UIRoot::Instance.Get()) {
            ui->HideBlack(fade, nullptr);
        }
        // The scene opens while the black layer is still lifting.
        auto open = [scene, action] {
            if (MissionSceneBase* opened = scene.Get()) {
                opened->Open();
                if (action) {
                    action();
                }
            }
        };
        if (CoroutineManager* delays = CoroutineManager::Instance()) {
            // With the default delayTime of 0.7 the scene opens 0.56 seconds after the lift
            // begins. Without a coroutine manager it opens at once.
            delays->DelayStart(0.8f * fade, open);
        } else {
            open();
        }
    });
}

void MissionManager::OpenMissionSceneNoAnim(MissionSceneBase* mSceneBase, Action action) {
    if (!mSceneBase) {
        return;
    }
    // Activation comes before Open, and the action runs last, when the scene is already open.
    SwitchScene(mSceneBase);
    mSceneBase->Open();
    if (action) {
        action();
    }
}

MissionSceneBase* MissionManager::OpenMissionSceneByName(const std::string& strName, bool isAnim) {
    MissionSceneBase* scene = MissionManagerEx::Instance().GetMissionSceneBase(strName);
    if (!scene) {
        engine::Log::Info(std::string(MissionNames::kLogNoScene) + strName);
        return nullptr;
    }
    if (isAnim) {
        OpenMissionScene(scene, nullptr);
    } else {
        OpenMissionSceneNoAnim(scene, nullptr);
    }
    // With animation the scene is returned before the fade has opened it, so the caller must not
    // take it as open yet.
    return scene;
}

void MissionManager::CloseMissionScene(MissionSceneBase* mSceneBase, Action action) {
    if (mSceneBase) {
        mSceneBase->Close();
    }
    // Runs even for a null scene, unlike the opening methods, which then skip the action.
    if (action) {
        action();
    }
}

MissionManagerEx& MissionManagerEx::Instance() {
    return engine::Engine::Current().Service<MissionManagerEx>();
}

void MissionManagerEx::AddPanelDic(PanelBase* panelBase) {
    if (!panelBase) {
        return;
    }
    const std::string& name = panelBase->gameObject().Name();
    // A repeated name keeps its place and takes the newer panel. The place matters because
    // FindPanel falls back to the first live entry.
    for (auto& [key, ref] : m_PanelDic) {
        if (key == name) {
            ref = engine::Ref<PanelBase>(panelBase);
            return;
        }
    }
    m_PanelDic.emplace_back(name, engine::Ref<PanelBase>(panelBase));
}

void MissionManagerEx::AddMissionSceneDic(MissionSceneBase* missionSceneBase) {
    if (!missionSceneBase) {
        return;
    }
    const std::string& name = missionSceneBase->gameObject().Name();
    // Unlike panels, the first scene of a name stays and the later one is ignored.
    if (!missionSceneDic.emplace(name, engine::Ref<MissionSceneBase>(missionSceneBase)).second) {
        engine::Log::Error("a mission scene named " + name + " is registered already; the second is refused");
    }
}

MissionSceneBase* MissionManagerEx::GetMissionSceneBase(const std::string& Name) const {
    auto it = missionSceneDic.find(Name);
    return it == missionSceneDic.end() ? nullptr : it->second.Get();
}

PanelBase* MissionManagerEx::FindPanel(const std::string& name) const {
    PanelBase* first = nullptr;
    // One pass serves both cases: it returns on a live match and remembers the first live panel on
    // the way. With A and B registered, "B" gives B and "C" gives A; if B is dead, "B" gives A
    // too.
    for (const auto& [key, ref] : m_PanelDic) {
        PanelBase* panel = ref.Get();
        if (!panel) {
            continue;
        }
        if (key == name) {
            return panel;
        }
        if (!first) {
            first = panel;
        }
    }
    return first;
}

// Forgets the entries only; the panels and scenes themselves are not destroyed.
void MissionManagerEx::ClearAll() {
    m_PanelDic.clear();
    missionSceneDic.clear();
}
