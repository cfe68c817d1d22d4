#pragma once
// A small chapter for the panel and pop-up scenarios: tests/fixtures/bundles/vk_prefabchapter7 holds
// "Chapter7" (MainPanel with four pops, a faded Hallway gated by two keys, a plain Attic) and the close-up
// "BagPop_Key" (one operation, used up once it is done); two mission scenes, "Lab" (with an opening
// dialogue and a completed look) and "Yard". The root canvas, sound, dialogue, bag, mission
// and HUD are small recording stand-ins installed into GameServices.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/testing/BundleFixtures.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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
    std::vector<std::string> effects; // played effect names; "<stop>" for a stop
    std::vector<std::string> tips;
    std::vector<ChatCall> chats;
    std::vector<std::string> deletedItems;
    std::vector<std::string> releasedItems;
    std::vector<std::function<void()>> chatEnds; // pending dialogue ends, by start order
    std::vector<std::string> sceneCalls;         // mission-manager calls: "anim:", "noanim:", "byname:"
    bool effectPlaying = false;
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
    [[nodiscard]] int CountTip(const std::string& id) const;
    [[nodiscard]] int CountEffect(const std::string& name) const;
    [[nodiscard]] engine::Vec3 SceneScale() const;
    [[nodiscard]] engine::Vec3 ScenePosition() const;

    static const engine::testing::BundleFixtures& Bundles();

    engine::testing::Harness h{[] {
        engine::testing::HarnessOptions o;
        o.assetsDir = Bundles().AssetsDir();
        return o;
    }()};
    Record rec;
    engine::GameObject* root = nullptr;    // the stand-in root canvas
    engine::GameObject* chapter = nullptr; // "Chapter7(Clone)"
    std::vector<PanelBase*> panels;
    std::string rootPath = "PanelRoot(Clone)";
    std::string chapterPath = "PanelRoot(Clone)/MissionLayer/Chapter7(Clone)";
    std::string sceneParentPath = "PanelRoot(Clone)/PanelParent";
};

} // namespace paneltest
