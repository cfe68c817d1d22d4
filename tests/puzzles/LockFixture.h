#pragma once
// The puzzle test kit: the real root canvas (UIRoot from the built prefab bundle) on a headless harness
// with the save store, the sounds and chapter 1's saves open; the recording stand-ins of every port;
// the fixture locks of tests/fixtures/bundles/fx_puzzles (one per family, for chapters to copy) with
// their small bag table. A lock opens as a pop on the real pop layer, and tests play it by Harness
// taps on screen points.
//
//   TEST_F(LockTest, ...) {
//       LockBase* lock = OpenLock("LockBase");
//       TapTrigger(0);
//       EXPECT_TRUE(Saved("FxLock"));
//   }
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "puzzles/LockBase.h"
#include "shell/Config_BagData.h"
#include "shell/GameDataManager.h"
#include "shell/Save_BagData.h"
#include "shell/TemplateData.h"
#include "support/RecordingServices.h"
#include "ui/PopMgr.h"
#include "ui/TouchGates.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace locktest {

inline constexpr int kChapter = 1;
inline constexpr const char* kPopLayer = "UIRoot(Clone)/Region/PopLayer/PopPanel/";

// The fixture bundle, built once per test program by the real bundle builder.
inline const engine::testing::BundleFixtures& PuzzleBundles() {
    static const engine::testing::BundleFixtures fx(VK_BUILD_DIR "/vkbundle",
                                                    VK_SOURCE_DIR "/tests/fixtures/bundles", {"fx_puzzles"});
    return fx;
}

class LockTest : public ::testing::Test {
protected:
    LockTest() = default;
    // A window of another size, for drags that must follow the finger on any screen.
    LockTest(int width, int height) : rc(width, height) {}

    void SetUp() override {
        ASSERT_TRUE(PuzzleBundles().Ok()) << PuzzleBundles().Output();
        Start();
        ASSERT_NE(rc.root, nullptr);
    }

    // A game restart on the same data folder: a fresh engine, root canvas, stand-ins and open saves.
    void Restart() {
        fake.reset();
        m_bundle.reset();
        rc.root = nullptr;
        rc.h->Restart();
        Start();
    }

    // Instantiates the fixture template, initialises it as its mission would (an empty list) and opens
    // it as a pop; steps past the pop's opening zoom.
    template <typename T = LockBase>
    T* OpenLock(const std::string& name) {
        engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("fx_puzzles:" + name);
        EXPECT_NE(made, nullptr) << name;
        T* lock = made ? made->GetComponent<T>() : nullptr;
        EXPECT_NE(lock, nullptr) << name;
        if (!lock) {
            return nullptr;
        }
        lock->Init({});
        PopMgr::Instance()->OpenPop(lock);
        rc.h->StepSeconds(0.6);
        return lock;
    }
    // The same template instantiated but neither initialised nor opened, for tests that change fields.
    template <typename T = LockBase>
    T* MakeLock(const std::string& name) {
        engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("fx_puzzles:" + name);
        return made ? made->GetComponent<T>() : nullptr;
    }
    void Open(LockBase& lock) {
        PopMgr::Instance()->OpenPop(&lock);
        rc.h->StepSeconds(0.6);
    }

    // The screen path of a part of an open lock.
    [[nodiscard]] static std::string PathIn(const LockBase& lock, const std::string& child) {
        return std::string(kPopLayer) + lock.gameObject().Name() + "/" + child;
    }
    // Taps trigger i of the lock on screen (wherever it stands, whatever lies on top there).
    engine::GameObject* TapTrigger(const LockBase& lock, int i) {
        return rc.h->Tap(PathIn(lock, lock.m_Triggers.at(i)->gameObject().Name()));
    }

    // Saved files read back from the data folder.
    [[nodiscard]] bool Saved(const std::string& key) const {
        auto record = TemplateData::Create<Save_MissionData>(GameDataManager::MissionFileName());
        return record->GetData(key, "") == "1";
    }
    [[nodiscard]] std::vector<std::string> BagFile() const {
        return Save_BagData::Create(GameDataManager::BagFileName())->GetBagItems();
    }

    // Clips played since the last ClearEffects, oldest first.
    [[nodiscard]] std::vector<std::string> Effects() const { return rc.Effects(); }
    void ClearEffects() { engine::AudioSystem::Get().ClearRecorded(); }
    [[nodiscard]] int CountEffect(const std::string& clip) const {
        auto all = Effects();
        return static_cast<int>(std::count(all.begin(), all.end(), clip));
    }
    // Dialogues started, by id.
    [[nodiscard]] std::vector<std::string> ChatIds() const {
        std::vector<std::string> ids;
        for (const auto& c : fake->rec.chats) {
            ids.push_back(c.id);
        }
        return ids;
    }
    // The text the top tip bar shows; empty while it is hidden.
    [[nodiscard]] std::string TopTip() const {
        engine::Text* text = rc.root ? rc.root->m_TopText.Get() : nullptr;
        return text && text->Enabled() ? text->GetText() : std::string();
    }

    vktest::RootCanvas rc;
    std::unique_ptr<testsupport::RecordingServices> fake;

private:
    void Start() {
        if (!rc.root) {
            rc.root = vktest::StartRootCanvas(*rc.h);
        }
        fake = std::make_unique<testsupport::RecordingServices>();
        m_bundle = engine::AssetBundle::LoadFromFile(PuzzleBundles().BundleFile("fx_puzzles"));
        auto table = m_bundle->LoadAsset<engine::TextAsset>("BagItem");
        ASSERT_NE(table, nullptr);
        GameDataManager::SetConfigBagData(Config_BagData::FromText(table->Text(), "BagItem"));
        GameDataManager::SetLastMission(kChapter);
        GameDataManager::GetMissionDatas(kChapter);
        TouchGates::SetCanTouch(true);
    }

    std::shared_ptr<engine::AssetBundle> m_bundle;
};

} // namespace locktest
