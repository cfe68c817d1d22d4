#pragma once
// The real game, booted headless on the fixture chapter (tests/fixtures/story: vk_prefabchapter1 with
// "Mission1", vk_textureschapter1 and a small vk_gamedatas) beside the game's other four bundles. The
// bag, dialogue and negotiation windows are the recording stand-ins of tests/support; the mission
// manager and the operations are the real ones.
//
// Mission1: Hall (first phase) with Desk (uses C1_Key, gives C1_Lamp), Safe (wrong-item, prerequisite
// and item tips, before and end chats, a tween sequence and a clip), Vase (gives an item the table
// lacks), the pop Drawer; Lab with Crate (drag onto Spot), Shelf (three members taking C1_Coin),
// Gauge (completes once C1_UseKey and C1_Crate are done) and Sign (OperationDo); the mission scene Yard.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "shell/DataMgr.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "shell/Save_BagData.h"
#include "shell/ShellServices.h"
#include "shell/TemplateData.h"
#include "story/MissionManager.h"
#include "support/RecordingServices.h"
#include "ui/PanelBase.h"
#include "ui/UIRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace missiontest {

inline const engine::testing::BundleFixtures& Bundles() {
    static const engine::testing::BundleFixtures fx(
        VK_BUILD_DIR "/vkbundle",
        std::vector<engine::testing::BundleFixtures::Source>{
            {VK_SOURCE_DIR "/assets/bundles", {"vk_others", "vk_prefabs", "vk_sounds", "vk_textures"}},
            {VK_SOURCE_DIR "/tests/fixtures/story", {}}});
    return fx;
}

inline constexpr const char* kChapter = "GameManager/UIRoot(Clone)/Region/MissionPanel/Mission1(Clone)";

class MissionGame {
public:
    // Boots to the office; `noviceDone` marks the tutorial as finished, as in every later chapter.
    explicit MissionGame(bool noviceDone = true) {
        ShellServices::Reset();
        engine::testing::HarnessOptions o;
        o.assetsDir = Bundles().AssetsDir();
        o.resourcesDir = VK_SOURCE_DIR "/assets/resources";
        h = std::make_unique<engine::testing::Harness>(o);
        fake = std::make_unique<testsupport::RecordingServices>();
        InstallMissionPorts();
        GameManager::CreateGame();
        h->StepSeconds(5);
        if (noviceDone) {
            DataMgr::SaveDoGame("NoviceGuide");
        }
    }
    ~MissionGame() { ShellServices::Reset(); }

    // The hub's way into a chapter: LastMission first, then StartMission and its fades.
    void Open(int chapter = 1) {
        GameDataManager::SetLastMission(chapter);
        GameManager::Instance->StartMission(chapter, nullptr);
        h->StepSeconds(2.2); // the black layer: 1 s in, 1 s out
    }
    void BackToOffice() {
        GameManager::Instance->BackToStart();
        h->StepFrames(2);
    }

    [[nodiscard]] engine::GameObject* Chapter() const { return h->Find(kChapter); }
    // An object of the open chapter by its path in the template ("Hall/Desk"); an open panel sits on the
    // root canvas's panel layer, so a path starting with a panel's name is looked up from that panel.
    [[nodiscard]] engine::GameObject* At(const std::string& path) const {
        const std::string head = path.substr(0, path.find('/'));
        for (const auto& [name, panel] : MissionManagerEx::Instance().m_PanelDic) {
            if (name == head && panel) {
                return head == path ? panel->GetGameObject()
                                    : panel->gameObject().Find(path.substr(head.size() + 1));
            }
        }
        engine::GameObject* chapter = Chapter();
        return chapter ? chapter->Find(path) : nullptr;
    }
    template <typename T>
    [[nodiscard]] T* Get(const std::string& path) const {
        engine::GameObject* go = At(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    engine::GameObject* Tap(const std::string& path) {
        engine::GameObject* go = At(path);
        return go ? h->Tap(go->Path()) : nullptr;
    }

    // The chapter's bag file, and the fake bag's selection.
    void Give(const std::vector<std::string>& items) {
        for (const std::string& item : items) {
            GameDataManager::BagData()->AddBagData(item);
        }
    }
    [[nodiscard]] std::vector<std::string> BagItems() const {
        Save_BagData* bag = GameDataManager::BagData();
        return bag ? bag->GetBagItems() : std::vector<std::string>{};
    }
    void Select(const std::string& item) { fake->rec.selected = item; }

    // The top tip on show (empty when none), then cleared for the next check.
    std::string TakeTip() {
        UIRoot* root = UIRoot::Instance.Get();
        engine::Text* text = root ? root->m_TopText.Get() : nullptr;
        if (!text || !text->gameObject().ActiveInHierarchy()) {
            return "";
        }
        std::string shown = text->GetText();
        root->HideTopText();
        text->SetText("");
        return shown;
    }
    // Dialogues end as the window ends them: saved ones are marked seen first.
    void FinishChats() {
        for (const auto& chat : fake->rec.chats) {
            if (chat.isSave) {
                DataMgr::SaveDo(chat.id);
            }
        }
        fake->rec.EndChats();
    }
    [[nodiscard]] std::vector<std::string> ChatIds() const {
        std::vector<std::string> ids;
        for (const auto& chat : fake->rec.chats) {
            ids.push_back(chat.id);
        }
        return ids;
    }

    std::unique_ptr<engine::testing::Harness> h;
    std::unique_ptr<testsupport::RecordingServices> fake;
};

} // namespace missiontest
