#pragma once
// The puzzle kit (real root canvas, recording ports, chapter 1's saves) plus the story fixture bundle
// tests/fixtures/bundles/fx_story: a lock with its helper components, a talking object, marked tutorial
// targets and a scratch card. Scene objects are placed on the root canvas's mission layer and played
// with Harness taps.
#include "engine/core/Transform.h"
#include "puzzles/LockFixture.h"
#include "shell/TemplateData.h"

#include <string>

namespace storyhelpers {

inline constexpr const char* kMissionLayer = "UIRoot(Clone)/Region/MissionPanel/";

inline const engine::testing::BundleFixtures& StoryBundles() {
    static const engine::testing::BundleFixtures fx(VK_BUILD_DIR "/vkbundle",
                                                    VK_SOURCE_DIR "/tests/fixtures/bundles", {"fx_story"});
    return fx;
}

class HelperTest : public locktest::LockTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StoryBundles().Ok()) << StoryBundles().Output();
        locktest::LockTest::SetUp();
        LoadStory();
    }
    // The engine goes first: helpers turned off as it ends still call the recording ports.
    void TearDown() override {
        m_story.reset();
        rc.root = nullptr;
        rc.h.reset();
    }
    // A game restart on the same data folder, with the story bundle loaded again.
    void RestartStory() {
        m_story.reset();
        Restart();
        LoadStory();
    }
    // After every start: the test's own set-up of the fresh run.
    virtual void AfterStart() {}

    // A fixture template instantiated on the mission layer, centred, not yet stepped.
    template <typename T>
    T* Place(const std::string& name) {
        engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("fx_story:" + name);
        EXPECT_NE(made, nullptr) << name;
        if (!made) {
            return nullptr;
        }
        made->SetParent(&rc.root->m_MissionPanel->gameObject(), false);
        return made->GetComponent<T>();
    }
    // The fixture lock, initialised and opened as a pop.
    LockBase* OpenHelperLock() {
        engine::GameObject* made = engine::AssetDatabase::Get().Instantiate("fx_story:HelperLock");
        LockBase* lock = made ? made->GetComponent<LockBase>() : nullptr;
        EXPECT_NE(lock, nullptr);
        if (lock) {
            lock->Init({});
            Open(*lock);
        }
        return lock;
    }

    // The game save read back from its file.
    [[nodiscard]] static bool SavedInGame(const std::string& key) {
        return TemplateData::Create<Save_GameData>(GameDataManager::m_GameName)->GetData(key, "") == "1";
    }
    [[nodiscard]] bool RootSkipShown() const {
        return rc.h->ReadActive(vktest::kRegion + std::string("SkipButton"));
    }
    [[nodiscard]] bool RootResetShown() const {
        return rc.h->ReadActive(vktest::kRegion + std::string("ResetButton"));
    }

private:
    void LoadStory() {
        m_story = engine::AssetBundle::LoadFromFile(StoryBundles().BundleFile("fx_story"));
        ASSERT_NE(m_story, nullptr);
        AfterStart();
    }
    std::shared_ptr<engine::AssetBundle> m_story;
};

} // namespace storyhelpers
