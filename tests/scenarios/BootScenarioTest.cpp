// The real start-up, headless, on the built bundles: from the first frame to the office hub.
#include "engine/assets/AssetDatabase.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/WallClock.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/ads/AdManager.h"
#include "sdk/EventCenter.h"
#include "sdk/GetServerTime.h"
#include "shell/DataMgr.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/GameManager.h"
#include "support/RecordingServices.h"
#include "ui/GameBase.h"
#include "ui/UIRoot.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"
#include "windows/Window_Chat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

engine::testing::HarnessOptions BootOptions() {
    engine::testing::HarnessOptions o;
    o.assetsDir = VK_BUILD_ASSETS;
    o.resourcesDir = std::string(VK_SOURCE_DIR) + "/assets/resources";
    return o;
}

struct Boot {
    Boot() {
        h = std::make_unique<engine::testing::Harness>(BootOptions());
        fake = std::make_unique<testsupport::RecordingServices>();
        GameManager::CreateGame();
    }
    // How often the mission manager was asked for that call.
    [[nodiscard]] int Calls(const std::string& call) const {
        return static_cast<int>(std::count(fake->rec.calls.begin(), fake->rec.calls.end(), call));
    }
    bool HubOpen() {
        if (!WindowManager::Exists() || !WindowManager::Instance()->HasWindow(WindowName::Window_Clinic)) {
            return false;
        }
        return WindowManager::Instance()->GetWindowBase(WindowName::Window_Clinic)->IsOpen;
    }
    std::unique_ptr<engine::testing::Harness> h;
    std::unique_ptr<testsupport::RecordingServices> fake;
};

std::vector<std::string> InfoLines(engine::LogRecorder& log) {
    return log.Lines(engine::LogLevel::Info);
}

// Index of the first info line holding `fragment` at or after `from`; -1 when there is none.
int Find(const std::vector<std::string>& lines, const std::string& fragment, int from = 0) {
    for (int i = from; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].find(fragment) != std::string::npos) {
            return i;
        }
    }
    return -1;
}

TEST(BootScenario, ReachesTheHubThroughTheLogoInOrder) {
    Boot b;
    b.h->StepSeconds(3.5); // 1 s fade in + 1 s shine + 0.8 s: still on the logo
    EXPECT_FALSE(b.HubOpen());
    EXPECT_NE(b.h->Find("GameManager/UIRoot(Clone)"), nullptr);
    EXPECT_NE(b.h->Find("GameManager/UIRoot(Clone)/Region/WindowTop/LogoTransition(Clone)"), nullptr);
    b.h->StepSeconds(1.5);
    EXPECT_TRUE(b.HubOpen());
    EXPECT_EQ(b.h->Find("GameManager/UIRoot(Clone)/Region/WindowTop/LogoTransition(Clone)"), nullptr);
    // The office opens on its title; the office itself waits off the right edge until the title is tapped.
    const std::string office = "GameManager/UIRoot(Clone)/Region/WindowDown/Window_Clinic(Clone)";
    EXPECT_EQ(b.h->ReadText(office + "/Office/Title"), "Vellmark Clinic");
    EXPECT_TRUE(b.h->ReadActive(office + "/TitleGroup"));
    EXPECT_FALSE(b.h->ReadActive(office + "/TitleGroup/Touch")) << "the title is still fading in";
    EXPECT_GE(b.h->Find(office + "/Office")->rectTransform()->AnchoredPosition().x, 1136.f);
    b.h->StepSeconds(4);
    EXPECT_TRUE(b.h->ReadActive(office + "/TitleGroup/Continue"));
    EXPECT_TRUE(b.h->ReadActive(office + "/TitleGroup/Touch"));

    const auto lines = InfoLines(b.h->Log());
    int at = 0;
    for (const char* step : {"==ZSDK init", "====当前使用了的宏:", "====渠道: ", "====版本:", "屏幕宽度:1136",
                             "屏幕高度:640", "屏幕宽高比:", "logotran init", "SDK_Init.channel "}) {
        SCOPED_TRACE(step);
        const int found = Find(lines, step, at);
        ASSERT_GE(found, 0);
        at = found + 1;
    }
}

TEST(BootScenario, FirstRunDefaultsAreWrittenOnceOnly) {
    Boot b;
    b.h->StepSeconds(1);
    const std::string installTime = GameDataManager::GetSetttingData("InstallTime", "");
    EXPECT_EQ(installTime, std::to_string(1767225600)); // the pinned clock of the harness
    EXPECT_EQ(GameDataManager::GetSetttingData("SaveInstallTime", ""), "1");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSound", ""), "True");
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSoundBg", ""), "True");
    EXPECT_EQ(GameDataManager::GetSetttingData("LuckyCount", ""), "5");

    // The player changes things; a later start must not put the defaults back.
    GameDataManager::SetIsOpenSound(false);
    GameDataManager::SetLuckyCount(2);
    b.h->StepSeconds(120);
    b.h->Restart();
    GameManager::CreateGame();
    b.h->StepSeconds(1);
    EXPECT_EQ(GameDataManager::GetSetttingData("InstallTime", ""), installTime);
    EXPECT_EQ(GameDataManager::GetSetttingData("OpenSound", ""), "False");
    EXPECT_EQ(GameDataManager::GetSetttingData("LuckyCount", ""), "2");
}

TEST(BootScenario, LogOutNoticeReturnsToTheHubWithThePanelParentReset) {
    Boot b;
    b.h->StepSeconds(5);
    ASSERT_TRUE(b.HubOpen());
    auto* wm = WindowManager::Instance();
    wm->CloseWindow(WindowName::Window_Clinic);
    ASSERT_NE(wm->OpenWindowBase(WindowName::Window_Common), nullptr);
    ASSERT_NE(wm->OpenWindowBase(WindowName::Window_Bag), nullptr);
    auto* panels = UIRoot::Instance->m_PanelParent.Get();
    panels->SetLocalScale({1.5f, 1.5f, 1});
    panels->SetAnchoredPosition({120, -80});

    EventCenter::SendEvent(EventCenterName::LoginOut);
    b.h->StepFrames(1);
    EXPECT_EQ(b.Calls("mission.CloseMissionNow()"), 1);
    EXPECT_TRUE(b.HubOpen());
    EXPECT_FALSE(wm->GetWindowBase(WindowName::Window_Common)->IsOpen);
    EXPECT_FALSE(wm->GetWindowBase(WindowName::Window_Bag)->IsOpen);
    EXPECT_EQ(panels->LocalScale().x, 1.f);
    EXPECT_EQ(panels->LocalScale().y, 1.f);
    EXPECT_EQ(panels->AnchoredPosition().x, 0.f);
    EXPECT_EQ(panels->AnchoredPosition().y, 0.f);

    EventCenter::SendEvent(EventCenterName::SwitchAccount); // the same road
    EXPECT_EQ(b.Calls("mission.CloseMissionNow()"), 2);
}

// The real start-up leaves an ad front that plays a rewarded video and then resumes the music.
TEST(BootScenario, StartUpMakesTheAdFrontAndARewardedVideoPlays) {
    Boot b;
    b.h->StepSeconds(5);
    ASSERT_TRUE(b.HubOpen());
    ASSERT_TRUE(AdManager::Instance);
    EXPECT_EQ(b.h->Find("Z_SDK/AdManager"), AdManager::Instance->GetGameObject());
    EXPECT_TRUE(b.h->Log().Contains("===使用了的广告:A_QRV  "));
    ASSERT_TRUE(AdManager::Instance->IsRewardAdOk(ADTYPE::A_Auto));
    std::vector<bool> rewards;
    AdManager::Instance->ShowRewardAd([&](bool ok) { rewards.push_back(ok); }, ADTYPE::A_Auto);
    b.h->StepSeconds(1);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(b.h->Log().Count("广告关闭了 播放背景音乐"), 1);
    EXPECT_TRUE(b.h->Log().UnexpectedErrors().empty());
}

// The publisher's own messages, as its native side sends them after the real start-up.
TEST(BootScenario, PublisherLogOutAndAccountSwitchReturnToTheHub) {
    Boot b;
    b.h->StepSeconds(5);
    ASSERT_TRUE(b.HubOpen());
    ASSERT_NE(b.h->Find("QelReceive"), nullptr) << "the start-up made the publisher's receiver";
    auto* wm = WindowManager::Instance();
    int expected = 0;
    for (const char* json : {R"({"type":5,"msg":""})", R"({"type":"6","msg":""})"}) {
        SCOPED_TRACE(json);
        wm->CloseWindow(WindowName::Window_Clinic);
        ASSERT_NE(wm->OpenWindowBase(WindowName::Window_Common), nullptr);
        b.h->SendNative("QelReceive", "recieveMessageFromAndroid", json);
        b.h->StepFrames(2);
        EXPECT_EQ(b.Calls("mission.CloseMissionNow()"), ++expected);
        EXPECT_TRUE(b.HubOpen());
        EXPECT_FALSE(wm->GetWindowBase(WindowName::Window_Common)->IsOpen);
    }
    // An exit message and unknown types leave the game where it is.
    wm->CloseWindow(WindowName::Window_Clinic);
    ASSERT_NE(wm->OpenWindowBase(WindowName::Window_Common), nullptr);
    for (const char* json : {R"({"type":4,"msg":""})", R"({"type":8,"msg":""})", R"({"type":99})"}) {
        b.h->SendNative("QelReceive", "recieveMessageFromAndroid", json);
    }
    b.h->StepFrames(2);
    EXPECT_EQ(b.Calls("mission.CloseMissionNow()"), expected);
    EXPECT_TRUE(wm->GetWindowBase(WindowName::Window_Common)->IsOpen);
    EXPECT_TRUE(b.h->Log().UnexpectedErrors().empty());
}

TEST(BootScenario, MissingWindowTemplateOpensNothingAndStartUpGoesOn) {
    Boot b;
    b.h->StepSeconds(5);
    ASSERT_TRUE(b.HubOpen());
    EXPECT_EQ(WindowManager::Instance()->OpenWindowBase(WindowName::Window_Pause), nullptr);
    EXPECT_TRUE(b.h->Log().Contains("window template missing, nothing opened: Window_Pause"));
    EXPECT_FALSE(WindowManager::Instance()->HasWindow(WindowName::Window_Pause));
}

// Quitting in the frame after the window templates began to load must free them, their bundle and its
// assets: a load's callback that kept its own request alive made them outlive the game.
TEST(BootScenario, EndingWhileTheWindowTemplatesLoadFreesTheirBundle) {
    std::weak_ptr<engine::AssetBundle> bundle;
    {
        Boot b;
        for (int frame = 0; frame < 120 && !WindowManager::Exists(); ++frame) {
            b.h->StepFrames(1);
        }
        ASSERT_TRUE(WindowManager::Exists());
        ASSERT_GT(engine::AssetDatabase::Get().PendingOperations(), 0u) << "the preload is still running";
        bundle = engine::AssetDatabase::Get().FindBundle("vk_prefabs");
        ASSERT_FALSE(bundle.expired());
    }
    EXPECT_TRUE(bundle.expired());
}

TEST(BootScenario, StartMissionLeavesTheHubBehindTheBlackFade) {
    for (bool hideUi : {false, true}) {
        SCOPED_TRACE(hideUi ? "HUD hidden" : "HUD shown");
        Boot b;
        std::vector<std::string>& calls = b.fake->rec.calls;
        b.h->StepSeconds(5);
        ASSERT_TRUE(b.HubOpen());
        GameDataManager::IsHideUI = hideUi;
        UIRoot* ui = UIRoot::Instance.Get();
        ui->ShowChatBreak([] {});
        GameManager::Instance->StartMission(2, [&] { calls.push_back("black"); });
        EXPECT_TRUE(ui->IsInputBlocked());
        b.h->StepSeconds(0.9);
        EXPECT_EQ(b.Calls("mission.OpenMission(2)"), 0) << "the screen is not black yet";
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "black"), 0);
        EXPECT_TRUE(b.HubOpen());
        b.h->StepSeconds(0.15);
        const auto black = std::find(calls.begin(), calls.end(), "black");
        ASSERT_NE(black, calls.end());
        EXPECT_NE(std::find(black, calls.end(), "mission.OpenMission(2)"), calls.end())
            << "opened after the fade";
        EXPECT_FALSE(b.HubOpen());
        EXPECT_FALSE(b.h->ReadActive("GameManager/UIRoot(Clone)/Region/BreakButton"));
        auto* wm = WindowManager::Instance();
        EXPECT_EQ(wm->HasWindow(WindowName::Window_Common), !hideUi);
        ASSERT_TRUE(wm->HasWindow(WindowName::Window_Bag));
        EXPECT_TRUE(wm->GetWindowBase(WindowName::Window_Bag)->IsOpen);
        EXPECT_TRUE(ui->IsInputBlocked()) << "still fading back";
        b.h->StepSeconds(1.05);
        EXPECT_FALSE(ui->IsInputBlocked());
        GameDataManager::IsHideUI = false;
    }
}

// A bundle that does not load is named in an error; the rest of the start-up still runs to the hub.
TEST(BootScenario, ADamagedBundleIsNamedAndTheHubStillOpens) {
    const std::filesystem::path assets =
        std::filesystem::temp_directory_path() / ("vk_boot_assets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets);
    std::filesystem::copy(VK_BUILD_ASSETS, assets, std::filesystem::copy_options::recursive);
    const std::string broken = (assets / "Linux" / "vk_sounds").string();
    ASSERT_TRUE(std::filesystem::exists(broken));
    ASSERT_TRUE(engine::Files::WriteAllBytes(broken, "not a bundle"));
    {
        engine::testing::HarnessOptions o = BootOptions();
        o.assetsDir = assets.string();
        engine::testing::Harness h(o);
        GameManager::CreateGame();
        h.StepSeconds(6);
        const auto errors = h.Log().Lines(engine::LogLevel::Error);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                [&](const std::string& e) { return e.find(broken) != std::string::npos; }));
        ASSERT_TRUE(WindowManager::Instance()->HasWindow(WindowName::Window_Clinic));
        EXPECT_TRUE(WindowManager::Instance()->GetWindowBase(WindowName::Window_Clinic)->IsOpen);
        EXPECT_EQ(GameDataManager::GetSetttingData("SaveInstallTime", ""), "1");
    }
    std::filesystem::remove_all(assets);
}

// The daily rewarded-video reset, on the trusted clock pinned near a local midnight.
class DailyAdReset : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::IsPombel = false;
        Z_SDK::GetServerTime::IsGetServerTime = false;
    }
    void TearDown() override {
        Z_SDK::GetServerTime::IsGetServerTime = false;
        GameManager::IsPombel = true;
    }
    // The trusted now, from this frame on.
    static void TrustNow(std::int64_t unixSeconds) {
        Z_SDK::GetServerTime::NTPServerTime = unixSeconds;
        Z_SDK::GetServerTime::BaseRealTime = engine::Time::RealTimeSinceStartup();
        Z_SDK::GetServerTime::IsGetServerTime = true;
    }
    Boot b;
};

TEST_F(DailyAdReset, ResetsOncePastTheStoredTimeAndMovesItToTheNextMidnight) {
    b.h->StepSeconds(1);
    GameDataManager::SetAdCount(3);
    const std::int64_t lateEvening = 1767311990; // 2026-01-01 23:59:50 UTC
    const std::int64_t nextDay = 1767312000;     // 2026-01-02 00:00:00 UTC
    GameDataManager::SetAdRefenshTime(nextDay);
    TrustNow(lateEvening);
    b.h->StepSeconds(5);
    EXPECT_EQ(GameDataManager::AdCount(), 3) << "the stored time is still ahead";

    TrustNow(nextDay); // equal to the stored time: no reset
    b.h->StepFrames(2);
    EXPECT_EQ(GameDataManager::AdCount(), 3);

    TrustNow(nextDay + 1);
    b.h->StepFrames(2);
    EXPECT_EQ(GameDataManager::AdCount(), 0);
    EXPECT_EQ(GameDataManager::AdRefenshTime(), 1767398400 + 1); // the midnight ending 2026-01-02, plus 1 s
    EXPECT_TRUE(b.h->Log().Contains("___广告时间重置___"));

    GameDataManager::SetAdCount(2);
    b.h->StepSeconds(3);
    EXPECT_EQ(GameDataManager::AdCount(), 2) << "one reset per day";
}

TEST_F(DailyAdReset, NothingHappensBeforeTheTrustedClockIsKnown) {
    b.h->StepSeconds(1);
    GameDataManager::SetAdCount(3);
    b.h->StepSeconds(2);
    EXPECT_EQ(GameDataManager::AdCount(), 3);
    EXPECT_EQ(GameDataManager::AdRefenshTime(), 0);
}

TEST_F(DailyAdReset, PombelFlavourResetsOnlyWithTheDailyLimitFlag) {
    b.h->StepSeconds(1);
    GameManager::IsPombel = true;
    GameDataManager::SetAdCount(3);
    TrustNow(1767311990);
    b.h->StepFrames(2);
    EXPECT_EQ(GameDataManager::AdCount(), 3);
    EXPECT_EQ(GameDataManager::AdRefenshTime(), 1767312001); // still moves on

    GameDataManager::SaveSetting("OneAdMaxCount", "1");
    TrustNow(1767312002);
    b.h->StepFrames(2);
    EXPECT_EQ(GameDataManager::AdCount(), 0);
}

} // namespace

namespace {

// A tappable square with a click counter, under `parent` at `at` (canvas units from the centre).
std::shared_ptr<int> TapTarget(engine::GameObject* parent, const std::string& name, engine::Vec2 at) {
    engine::GameObject* obj = engine::GameObject::Create(name, parent, true);
    obj->rectTransform()->SetSizeDelta({120, 120});
    obj->rectTransform()->SetAnchoredPosition(at);
    obj->AddComponent<engine::Image>();
    auto clicks = std::make_shared<int>(0);
    obj->AddComponent<engine::Button>()->onClick.AddListener(std::function<void()>([clicks] { ++*clicks; }));
    return clicks;
}

// The gates switch the real root canvas's blockers: the game gate sits over the scene and the pop-ups
// but under every window, the UI gate over everything.
TEST(BootScenario, TheTouchGatesBlockTheSceneOrEverythingOnTheRealRootCanvas) {
    Boot b;
    b.h->StepSeconds(5);
    ASSERT_TRUE(b.HubOpen());
    auto* wm = WindowManager::Instance();
    wm->CloseWindow(WindowName::Window_Clinic);
    WindowBase* bag = wm->OpenWindowBase(WindowName::Window_Bag);
    ASSERT_NE(bag, nullptr);
    UIRoot* ui = UIRoot::Instance.Get();
    std::shared_ptr<int> door = TapTarget(&ui->m_PanelParent->gameObject(), "Door", {250, 100});
    std::shared_ptr<int> slot = TapTarget(&bag->gameObject(), "Slot", {-450, -250});
    const std::string doorPath = "GameManager/UIRoot(Clone)/Region/PanelParent/Door";
    const std::string slotPath = "GameManager/UIRoot(Clone)/Region/WindowStar/Window_Bag(Clone)/Slot";
    ASSERT_NE(b.h->Find(slotPath), nullptr);
    b.h->StepSeconds(1.5); // the fades of the hand-over end

    struct Case {
        const char* name;
        void (*close)(GameBase&);
        void (*open)(GameBase&);
        int doorClicks;
        int slotClicks;
    };
    const Case cases[] = {
        {"game gate", [](GameBase& g) { g.SetCanTouch(false); }, [](GameBase& g) { g.SetCanTouch(true); }, 0,
         1},
        {"UI gate", [](GameBase& g) { g.SetCanUITouch(false); }, [](GameBase& g) { g.SetCanUITouch(true); },
         0, 0},
    };
    GameBase* any = bag; // the gates are global, whichever object switches them
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        *door = *slot = 0;
        b.h->Tap(doorPath);
        b.h->Tap(slotPath);
        ASSERT_EQ(*door, 1) << "open gates let the scene tap through";
        ASSERT_EQ(*slot, 1);
        c.close(*any);
        *door = *slot = 0;
        b.h->Tap(doorPath);
        b.h->Tap(slotPath);
        EXPECT_EQ(*door, c.doorClicks);
        EXPECT_EQ(*slot, c.slotClicks);
        c.open(*any);
        b.h->Tap(doorPath);
        b.h->Tap(slotPath);
        EXPECT_EQ(*door, c.doorClicks + 1) << "reopening lets the scene tap through";
        EXPECT_EQ(*slot, c.slotClicks + 1);
    }

    // A pop-up's dimming mask takes the scene's taps, but the bag stays usable on the pop.
    ui->m_PopCloseMask->SetEnabled(true);
    *door = *slot = 0;
    b.h->Tap(doorPath);
    b.h->Tap(slotPath);
    EXPECT_EQ(*door, 0);
    EXPECT_EQ(*slot, 1);
    ui->m_PopCloseMask->SetEnabled(false);
    EXPECT_TRUE(b.h->Log().UnexpectedErrors().empty());
}

} // namespace

namespace {

// Everything a run installs lives and dies with that run's engine: after a restart the second run's
// calls reach the null stand-ins, never the ports and listeners of the first (which are freed, so a
// call into them would also trip the address sanitizer).
TEST(BootScenario, AfterARestartNothingOfThePreviousRunIsCalled) {
    Boot b;
    b.h->StepSeconds(5);
    ASSERT_TRUE(b.HubOpen());
    auto heard = std::make_shared<std::vector<std::string>>();
    GameDataHooks::SetCheckNeedSkipTip([heard](const std::string& key) { heard->push_back("tip " + key); });
    GameDataHooks::SetShowSchedule([heard](const std::string& key) { heard->push_back("schedule " + key); });
    GameDataManager::GetMissionDatas(1);
    DataMgr::SaveDo("C1_FirstRun");
    ASSERT_EQ(*heard, (std::vector<std::string>{"tip C1_FirstRun", "schedule C1_FirstRun"}));
    GameManager::Instance->BackToStart();
    ASSERT_EQ(b.Calls("mission.CloseMissionNow()"), 1);

    const std::vector<std::string> firstRunCalls = b.fake->rec.calls;
    b.h->Restart();
    GameManager::CreateGame();
    b.h->StepSeconds(5);
    ASSERT_TRUE(b.HubOpen());
    GameDataManager::GetMissionDatas(1);
    DataMgr::SaveDo("C1_SecondRun");
    GameManager::Instance->BackToStart();
    GameManager::Instance->StartMission(1, nullptr);
    b.h->StepSeconds(2.5);
    auto* someone = engine::GameObject::Create("Lever")->AddComponent<GameBase>();
    // The second run's own dialogue window plays it; the first run's recording port hears nothing.
    EXPECT_TRUE(someone->StartChat(
        "D1_002", [heard] { heard->push_back("chat"); }, true));
    someone->ShowClue("C1_Letter");

    EXPECT_EQ(heard->size(), 2u) << "the first run's listeners stay silent";
    EXPECT_EQ(b.fake->rec.calls, firstRunCalls) << "the first run's ports stay silent";
    // The second run's own mission manager answered: no chapter bundle ships yet, so it says so.
    EXPECT_TRUE(b.h->Log().Contains("chapter template Mission1 is missing from bundle vk_prefabchapter1"));
    Window_Chat* chat = Window_Chat::GetWindow();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->ParagraphId(), "D1_002");
    EXPECT_TRUE(b.h->Log().UnexpectedErrors({"vk_prefabchapter1", "vk_textureschapter1"}).empty());
}

} // namespace
