// The managers' shared shape: one persistent object per run, named after the manager.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "story/MailManager.h"
#include "story/PhoneChatManager.h"

#include <gtest/gtest.h>

namespace {

// Only a log recorder is set up and no harness, so there is no running scene to hold the manager:
// Instance returns null and warns instead of making one.
TEST(ProgressManager, WithoutARunningSceneThereIsNoneAndAWarning) {
    engine::LogRecorder log;
    EXPECT_EQ(MailManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(" MailManager is NUll"));
}

TEST(ProgressManager, IsMadeOnceOnAPersistentObjectAndAvoidsATakenName) {
    engine::testing::Harness h;
    EXPECT_EQ(PhoneChatManager::Existing(), nullptr) << "nothing is made before it is asked for";
    PhoneChatManager* phone = PhoneChatManager::Instance();
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->GetGameObject()->Name(), "PhoneChatManager");
    // Existing is asked first after the switch because it makes nothing; Instance could hide a
    // lost manager by making another.
    engine::Scene::Current().UnloadNonPersistent(); // a scene switch
    h.StepFrames(1);
    ASSERT_NE(PhoneChatManager::Existing(), nullptr) << "the manager lives for the whole run";
    EXPECT_EQ(PhoneChatManager::Instance()->GetGameObject()->Name(), "PhoneChatManager") << "no second one";

    // A plain object takes the name before the manager is made, which forces a numeric suffix.
    engine::GameObject::Create("MailManager");
    MailManager* mail = MailManager::Instance();
    ASSERT_NE(mail, nullptr);
    const std::string name = mail->GetGameObject()->Name();
    // Asserted because std::stoi throws on an empty suffix. A name such as "MailManager57" gives
    // 57, inside 0 to 999.
    ASSERT_GT(name.size(), std::string("MailManager").size()) << name;
    EXPECT_EQ(name.rfind("MailManager", 0), 0u) << name;
    const int suffix = std::stoi(name.substr(std::string("MailManager").size()));
    EXPECT_GE(suffix, 0);
    EXPECT_LE(suffix, 999);

    h.Restart();
    EXPECT_EQ(MailManager::Existing(), nullptr) << "a new run makes its own";
}

} // namespace
