#pragma once
// The real bag window on the real root canvas, over a small fixture chapter (7): its item pictures come
// from tests/fixtures/bag/vk_textureschapter7, its close-up "BagPop_Key" from the chapter fixture of the
// panel scenarios, its bag table from kBagTable below; the game's own bundles give the window and slot
// templates, the texts and the clips. The other ports are the recording stand-ins of tests/support.
//
//   host "Lamp" (Combi) needs "Glass" and "Wick", gives "LitLamp" and starts "D7_Lamp"
//   "ToolRoll" (Split) splits into "Screwdriver", "Wrench", "Pliers"; "Photo" (Tip); "BagPop_Key" (BagPop)
//   "Key", "Nail" and "Coin" are plain; "Broken" (Combi) gives "Nowhere", which the table lacks
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/AssetBundleManager.h"
#include "shell/Config_BagData.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/Save_BagData.h"
#include "story/BagItem.h"
#include "support/RecordingServices.h"
#include "ui/UIRoot.h"
#include "ui/UiTestSupport.h"
#include "windows/Window_Bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace bagtest {

inline constexpr int kChapter = 7;
inline constexpr const char* kWindow = "UIRoot(Clone)/Region/WindowStar/Window_Bag(Clone)/";

inline constexpr const char* kBagTable = R"({"bagItem": [
  {"ID": "1", "Name": "Lamp", "Type": "3", "PicName": "item_lamp_base", "SecondaryCompound": ["Glass", "Wick"],
   "CompoundName": "LitLamp", "ChatId": "D7_Lamp"},
  {"ID": "2", "Name": "Glass", "Type": "0", "PicName": "item_lamp_glass"},
  {"ID": "3", "Name": "Wick", "Type": "0", "PicName": "item_wick"},
  {"ID": "4", "Name": "LitLamp", "Type": "0", "PicName": "LitLamp"},
  {"ID": "5", "Name": "ToolRoll", "Type": "4", "PicName": "item_toolroll", "BigPicName": "item_toolroll_big"},
  {"ID": "6", "Name": "Screwdriver", "Type": "0", "PicName": "item_screwdriver"},
  {"ID": "7", "Name": "Wrench", "Type": "0", "PicName": "item_wrench"},
  {"ID": "8", "Name": "Pliers", "Type": "0", "PicName": "item_pliers"},
  {"ID": "9", "Name": "Photo", "Type": "2", "PicName": "item_photo", "BigPicName": "item_photo_big"},
  {"ID": "10", "Name": "BagPop_Key", "Type": "1", "PicName": "item_key"},
  {"ID": "11", "Name": "Key", "Type": "0", "PicName": "item_key"},
  {"ID": "12", "Name": "Nail", "Type": "0", "PicName": "item_screwdriver"},
  {"ID": "13", "Name": "Coin", "Type": "0", "PicName": "item_wrench"},
  {"ID": "14", "Name": "Broken", "Type": "3", "PicName": "item_toolroll", "SecondaryCompound": ["Key"],
   "CompoundName": "Nowhere"},
  {"ID": "15", "Name": "Wire", "Type": "0", "PicName": "item_wick"},
  {"ID": "16", "Name": "Hook", "Type": "0", "PicName": "item_key"}
]})";

inline const engine::testing::BundleFixtures& Bundles() {
    static const engine::testing::BundleFixtures fx(
        VK_BUILD_DIR "/vkbundle",
        std::vector<engine::testing::BundleFixtures::Source>{
            {VK_SOURCE_DIR "/assets/bundles", {"vk_gamedatas", "vk_others", "vk_prefabs", "vk_sounds", "vk_textures"}},
            {VK_SOURCE_DIR "/tests/fixtures/bag", {}},
            {VK_SOURCE_DIR "/tests/fixtures/bundles", {"vk_prefabchapter7"}}},
        std::vector<std::string>{"--symbols", VK_SOURCE_DIR "/assets/symbols", "--cache",
                                 VK_BUILD_ASSETS "/Linux/.svg-cache"});
    return fx;
}

// One engine run with the bag window open on chapter 7.
class BagGame {
public:
    explicit BagGame(int language = -1, int width = 1136, int height = 640) {
        engine::testing::HarnessOptions o;
        o.assetsDir = Bundles().AssetsDir();
        o.screenWidth = width;
        o.screenHeight = height;
        h = std::make_unique<engine::testing::Harness>(o);
        engine::Application::SetScreenSize(width, height);
        // The kit's pictures first, as a real start loads them before the root canvas is made.
        (void)engine::AssetDatabase::Get().LoadBundle("vk_textures");
        root = vktest::StartRootCanvas(*h);
        fake = std::make_unique<testsupport::RecordingServices>();
        fake->rec.chapter = kChapter;
        InstallBagWindowPort(); // the real bag over the recording one
        if (language >= 0) {
            GameDataManager::SetLanguage(language);
        }
        AssetBundleManager* bundles = AssetBundleManager::Instance();
        bundles->LoadAssetBundleAsync(AssetBundleNames::vk_gamedatas);
        h->StepFrames(3);
        LanguageManager::Instance()->Init();
        bundles->LoadAssetBundle(AssetBundleNames::vk_textures);
        bundles->LoadAssetBundleName("vk_textureschapter7");
        // A room behind the bar, as in a chapter.
        if (root && root->m_MissionPanel) {
            engine::GameObject* room = engine::GameObject::Create("Room", root->m_MissionPanel->GetGameObject(), true);
            auto* picture = room->AddComponent<engine::Image>();
            picture->SetSprite(bundles->LoadAsset<engine::Sprite>(AssetBundleNames::vk_textures, "hub_office_bg"));
            picture->SetRaycastTarget(false);
            room->rectTransform()->SetSizeDelta({1136, 640});
        }
        (void)engine::AssetDatabase::Get().LoadBundle("vk_prefabchapter7");
        GameDataManager::SetLastMission(kChapter);
        GameDataManager::GetMissionDatas(kChapter);
        GameDataManager::SetConfigBagData(Config_BagData::FromText(kBagTable, "BagItem"));
        bag = Window_Bag::OpenWindow();
        h->StepFrames(2);
        engine::AudioSystem::Get().ClearRecorded();
    }
    ~BagGame() {
        LanguageManager::Instance()->Reset();
        GameDataHooks::Reset();
    }
    BagGame(const BagGame&) = delete;
    BagGame& operator=(const BagGame&) = delete;

    // Gives items as operations and dialogues do: flying in, saved, then landed.
    void Give(const std::vector<std::string>& items) {
        for (const std::string& item : items) {
            GameServices::Get().bag->GetItemId(item, true, true);
        }
        h->StepSeconds(0.6);
    }
    [[nodiscard]] std::vector<std::string> Saved() const {
        Save_BagData* save = GameDataManager::BagData();
        return save ? save->GetBagItems() : std::vector<std::string>{};
    }
    // The bar from top to bottom: item names, "" for a shown empty slot; hidden slots are left out.
    [[nodiscard]] std::vector<std::string> Bar() const {
        std::vector<std::pair<int, std::string>> shown;
        for (const auto& slot : bag->Slots()) {
            if (slot && slot->gameObject().ActiveSelf()) {
                shown.emplace_back(slot->gameObject().SiblingIndex(),
                                   slot->m_Info ? slot->m_Info->m_ItemName : std::string());
            }
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> out;
        for (auto& [at, name] : shown) {
            out.push_back(name);
        }
        return out;
    }
    [[nodiscard]] std::string SlotPath(const std::string& item) const {
        BagItem* slot = bag->GetItemByName(item);
        return slot ? slot->gameObject().Path() + "/Trigger" : std::string("<no slot for ") + item + ">";
    }
    // A player's tap on the slot holding the item.
    void TapItem(const std::string& item) {
        h->Tap(SlotPath(item));
        h->StepFrames(1);
    }
    void Tap(const std::string& pathInWindow) {
        h->Tap(std::string(kWindow) + pathInWindow);
        h->StepFrames(1);
    }
    [[nodiscard]] std::string Selected() const {
        BagItem* s = bag->SelectedItem();
        return s && s->m_Info ? s->m_Info->m_ItemName : std::string();
    }
    // The bar's message line; empty while it is off.
    [[nodiscard]] std::string Message() const {
        engine::Text* text = bag->m_TopText.Get();
        return text && text->Enabled() ? text->GetText() : std::string();
    }
    [[nodiscard]] int CountEffect(const std::string& clip) const {
        int n = 0;
        for (const engine::AudioEvent& e : engine::AudioSystem::Get().Recorded()) {
            if ((e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot) &&
                e.clip == clip) {
                ++n;
            }
        }
        return n;
    }
    [[nodiscard]] bool InputBlocked() const { return root && root->IsInputBlocked(); }

    std::unique_ptr<engine::testing::Harness> h;
    UIRoot* root = nullptr;
    std::unique_ptr<testsupport::RecordingServices> fake;
    Window_Bag* bag = nullptr;
};

} // namespace bagtest
