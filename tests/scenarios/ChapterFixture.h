#pragma once
// A small chapter for the panel and pop-up scenarios: tests/fixtures/bundles/vk_prefabchapter7 holds
// "Chapter7" (MainPanel with four pops, a faded Hallway gated by two keys, a plain Attic) and the close-up
// "BagPop_Key" (one operation, used up once it is done); two mission scenes, "Lab" (with an opening
// dialogue and a completed look) and "Yard". The chapter plays on the real root canvas with the real
// sounds; the dialogue, bag, bag pops, mission manager and operations are small recording stand-ins
// installed into GameServices.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetBundle;
}

class MissionSceneBase;
class PanelBase;
class PopBase;

namespace paneltest {

// A stand-in operation: done once its button was pressed.
class FixtureOperation : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<FixtureOperation>& t);
    void Btn_Do() { m_Value = 1; }
    int m_Value = 0;
};

struct ChatCall {
    std::string id;
    bool isSave = false;
};

// What the stand-ins saw.
struct Record {
    std::vector<ChatCall> chats;
    std::vector<std::string> deletedItems;
    std::vector<std::string> releasedItems;
    std::vector<std::function<void()>> chatEnds; // pending dialogue ends, by start order
    std::vector<std::string> sceneCalls;         // mission-manager calls: "anim:", "noanim:", "byname:"
    int bagPopsClosed = 0;
};

class ChapterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the chapter as the mission does (Init, hide) and opens "MainPanel" without a fade.
    void BuildChapter();
    [[nodiscard]] PanelBase* Panel(const std::string& name) const;
    [[nodiscard]] PopBase* Pop(const std::string& path) const;
    [[nodiscard]] MissionSceneBase* Scene(const std::string& name) const;
    // Names of the stacked panels, oldest first.
    [[nodiscard]] std::vector<std::string> StackNames() const;
    [[nodiscard]] std::vector<std::string> OpenPopNames() const;
    // The effects the sound manager asked the audio backend for since the last ClearEffects, oldest
    // first; "<stop>" where it stopped the effect channel.
    [[nodiscard]] std::vector<std::string> Effects() const;
    void ClearEffects();
    [[nodiscard]] int CountEffect(const std::string& name) const;
    // The text the top tip bar shows; empty while it is hidden or cleared.
    [[nodiscard]] std::string TopTip() const;
    // Whether the top tip bar shows the text of `id` (the id itself where no text has it).
    [[nodiscard]] bool ShowsTip(const std::string& id) const;
    // Empties the top tip bar, so the next ShowsTip sees only what follows.
    void ClearTip();
    [[nodiscard]] engine::Vec3 SceneScale() const;
    [[nodiscard]] engine::Vec3 ScenePosition() const;

    static const engine::testing::BundleFixtures& Bundles();

    vktest::RootCanvas rc;
    engine::testing::Harness& h = *rc.h;
    Record rec;
    engine::GameObject* root = nullptr;    // "UIRoot(Clone)", the real root canvas
    engine::GameObject* chapter = nullptr; // "Chapter7(Clone)"
    std::vector<PanelBase*> panels;
    std::string rootPath = "UIRoot(Clone)/Region";
    std::string chapterPath = "UIRoot(Clone)/Region/MissionPanel/Chapter7(Clone)";
    std::string sceneParentPath = "UIRoot(Clone)/Region/PanelParent";
    std::string popLayerPath = "UIRoot(Clone)/Region/PopLayer";
    std::string blackPath = "UIRoot(Clone)/Region/LoadingBg";

private:
    std::shared_ptr<engine::AssetBundle> m_bundle;
};

} // namespace paneltest
