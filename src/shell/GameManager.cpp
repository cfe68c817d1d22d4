/*
 * Carries the game from its first frame to the hub, then moves it between the hub and a chapter.
 * Awake requests the asset bundles and starts a routine that polls until loading ends and then
 * calls Init, whose steps run in a fixed order from the SDK, saves and tables through the canvas
 * and managers to the logo. A stop recorded by the table loading ends that sequence, while other
 * step failures are logged and passed over. Separately, Update checks whether the ad counter is
 * due for a reset. StartMission and BackToStart are the two directions between hub and chapter,
 * and the log-out and account-switch events also end in BackToStart.
 */
#include "shell/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/CameraFilters.h"
#include "sdk/EventCenter.h"
#include "sdk/GetServerTime.h"
#include "sdk/Log.h"
#include "sdk/Platform.h"
#include "sdk/Tools.h"
#include "shell/GameDataHooks.h"
#include "shell/GameDataManager.h"
#include "shell/ShellNames.h"
#include "shell/ShellServices.h"
#include "ui/GameServices.h"
#include "ui/LogoTransition.h"
#include "ui/UIRoot.h"
#include "ui/UiNames.h"
#include "ui/WindowManager.h"

#include <exception>

namespace {
// One start-up step: a failure is logged and the next step still runs; only a broken shipped table
// stops the start-up (StartUpStopped).
template <typename F>
void Step(const char* what, F&& step) {
    // The exception ends here, so Init cannot tell a failed step from a finished one; the fatal
    // case has to be asked for separately through StartUpStopped.
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("start-up step '") + what + "' failed, going on: " + e.what());
    }
}

// A shipped table that holds an id twice is an authoring error: rather than run on half its data, the
// game says which table and id and quits.
bool StartUpStopped() {
    if (!GameDataHooks::IsStartUpStopped()) {
        return false;
    }
    engine::Log::Error("the game cannot start: " + GameDataHooks::StartUpStopReason());
    engine::Application::Quit();
    return true;
}
} // namespace

void SDK_Init::Init() {
    ShellServices::CallSdkInit();
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Method("BackToStart", &GameManager::BackToStart);
    t.Method("GameTimeScale", &GameManager::GameTimeScale);
}

GameManager* GameManager::CreateGame() {
    engine::GameObject* obj = engine::GameObject::Create(std::string(ShellNames::kGameManagerObject));
    // Set before the component is added, so the object is already persistent by the time Awake
    // runs.
    obj->SetPersistent(true);
    return obj->AddComponent<GameManager>();
}

void GameManager::Awake() {
    if (Platform::IsQrv || Platform::IsGooglePlay()) {
        IsPombel = false;
    }
    Instance = this;
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetRunInBackground(true);
    ShellServices::InstallGameManagers();
    ShellServices::CallBundleInit();
    // The whole list is requested before the waiting routine starts, so its first poll comes after
    // the last request.
    for (std::string_view name : ShellNames::kAssetBundleNames) {
        ShellServices::CallLoadBundleAsync(std::string(name));
    }
    StartRoutine(WaitForLoadAllAssetBundles());
}

void GameManager::OnDestroy() {
    EventCenter::RemoveEvent(this);
    // Cleared only while it still points at this component; if another manager has taken the
    // handle since, destroying this one leaves it alone.
    if (Instance.Get() == this) {
        Instance = nullptr;
    }
}

engine::Routine GameManager::WaitForLoadAllAssetBundles() {
    // True means bundles are still loading. The test comes before the wait, so with nothing left
    // to load Init follows without an extra frame.
    while (ShellServices::CallIsLoadAseetBundle()) {
        co_await engine::NextFrame();
    }
    Init();
}

void GameManager::Init() {
    if (m_InitDone) {
        return;
    }
    // Set before the steps run, so a repeated call returns at once even if the first stopped
    // half-way. IsInitDone therefore reports that start-up has begun, not that each step
    // succeeded.
    m_InitDone = true;
    Step("SDK", [] { SDK_Init::Init(); });
    Step("save files and tables", [] { GameDataManager::Init(); });
    // Must follow the table step directly, because the managers below would otherwise start on
    // tables that were rejected.
    if (StartUpStopped()) {
        return;
    }
    Step("root canvas", [this] {
        const std::string bundle(UiNames::kPrefabBundle);
        const std::string name(UiNames::kUIRootTemplate);
        // A missing template and a template without UIRoot both end as a null uiRoot, so one
        // message covers the two cases. The return below leaves only this step's lambda, and Init
        // goes on to the window manager.
        engine::GameObject* root = ShellServices::CallHasTemplate(bundle, name)
                                       ? ShellServices::CallInstantiateTemplate(bundle, name, GetGameObject())
                                       : nullptr;
        auto* uiRoot = root ? root->GetComponent<UIRoot>() : nullptr;
        if (!uiRoot) {
            engine::Log::Error("root canvas template '" + name + "' of bundle '" + bundle +
                               "' is missing or carries no UIRoot; windows open without their layers");
            return;
        }
        uiRoot->Init();
    });
    Step("window manager", [] { WindowManager::Instance()->Init(); });
    Step("mission manager", [] { GameServices::Get().mission->Init(); });
    Step("sound manager", [] { ShellServices::Run(ShellServices::Get().SoundManagerInit); });
    Step("language manager", [] { ShellServices::Run(ShellServices::Get().LanguageManagerInit); });
    // Asked again after the manager steps: a stop recorded during them ends start-up before the
    // first-run defaults are saved, the logo opens or the events are bound.
    if (StartUpStopped()) {
        return;
    }
    Step("server time", [this] { GetServerTime(); });
    Step("logo", [this] { StarGame(); });
    // Both handlers are registered under this component as their owner, which is what lets
    // OnDestroy remove them with a single RemoveEvent call. They capture this, so that removal
    // must stay.
    EventCenter::AddEvent(this, EventCenterName::LoginOut, [this](const std::any& obj) { BackGame(obj); });
    EventCenter::AddEvent(this, EventCenterName::SwitchAccount,
                          [this](const std::any& obj) { BackGame(obj); });
}

// The time stamp comes straight from the SDK tools and nothing is awaited, so ServerTime and the
// first-run defaults are settled before the logo step runs.
void GameManager::GetServerTime() {
    const std::int64_t now = Z_SDK::Tools::GetNowTimeStamp();
    GameDataManager::ServerTime = now;
    ServerBackInfo(now);
    IsGetServerTime = true;
}

void GameManager::ServerBackInfo(std::int64_t nowTime) {
    GameDataManager::ServerBackInfo = true;
    // This marker, not the install time itself, decides whether the launch is the first. Once it
    // is stored, later launches return here and keep the player's sound settings, lucky count and
    // original install time.
    const std::string saved = GameDataManager::GetSetttingData(std::string(SaveKeys::kSaveInstallTime), "");
    if (!saved.empty()) {
        return;
    }
    GameDataManager::SaveSetting(std::string(SaveKeys::kInstallTime), std::to_string(nowTime));
    GameDataManager::SaveSetting(std::string(SaveKeys::kSaveInstallTime), std::string(SaveKeys::kDone));
    GameDataManager::SetIsOpenSound(true);
    GameDataManager::SetIsOpenBgSound(true);
    GameDataManager::IsShowAd = true;
    GameDataManager::SetLuckyCount(GameDataManager::BaseLuckyCount);
}

void GameManager::StarGame() {
    Log::i(std::string(ShellNames::kLogLogoInit));
    if (auto* logo = LogoTransition::OpenLogoTransition()) {
        logo->IsGoStartWindow = true;
    } else {
        // Without the logo the hub still opens.
        WindowManager::Instance()->OpenWindowBase(WindowName::Window_Clinic);
    }
    // Called right after the logo or hub has been asked to open, without waiting for the logo to
    // finish.
    ShowPrivacy();
}

void GameManager::ShowPrivacy() {
    if (Platform::IsGooglePlay()) {
        return;
    }
    ShellServices::PrivacyRequest data;
    data.Title = ShellNames::kPrivacyTitle;
    data.Content = ShellNames::kPrivacyContent;
    data.BtnText = ShellNames::kPrivacyButton;
    // Each address is read from the preferences first and falls back to the built-in default, so a
    // build can point to its own pages without a code change.
    data.Protocols = {
        {std::string(ShellNames::kTermsLabel),
         engine::Preferences::GetString(std::string(ShellNames::kTermsUrlSetting),
                                        std::string(ShellNames::kDefaultTermsUrl))},
        {std::string(ShellNames::kPrivacyLabel),
         engine::Preferences::GetString(std::string(ShellNames::kPrivacyUrlSetting),
                                        std::string(ShellNames::kDefaultPrivacyUrl))},
    };
    // Acceptance is only logged; no start-up step waits for it.
    ShellServices::CallShowPrivacy(data, [] { Log::i(std::string(ShellNames::kLogPrivacyAccepted)); });
}

void GameManager::Update() {
    FunUpdate();
}

void GameManager::FunUpdate() {
    // This is the SDK's own flag, not the member of the same name that GetServerTime sets above.
    if (!Z_SDK::GetServerTime::IsGetServerTime) {
        return;
    }
    const std::int64_t now = Z_SDK::Tools::GetNowTimeStamp();
    // The stored value is a deadline that must be strictly past: with 1000 stored, a clock of 1000
    // still returns and 1001 goes on to the reset.
    if (GameDataManager::AdRefenshTime() >= now) {
        return;
    }
    // The next deadline is stored before the branch below, so it moves on even when InitAdMaxCount
    // decides to leave the counter as it is; that reset is then not retried until the new deadline
    // passes.
    GameDataManager::SetAdRefenshTime(Z_SDK::Tools::GetNow24TimeStamp(true));
    if (IsPombel) {
        InitAdMaxCount();
        return;
    }
    GameDataManager::SetAdCount(0);
    Log::i(std::string(ShellNames::kLogAdTimeReset));
}

void GameManager::InitAdMaxCount() {
    const std::string value = GameDataManager::GetSetttingData(std::string(SaveKeys::kOneAdMaxCount), "0");
    // The counter is cleared only when a positive maximum has been saved. With nothing saved the
    // default "0" applies and the count stays.
    if (Z_SDK::Tools::Str2Int(value) > 0) {
        GameDataManager::SetAdCount(0);
    }
}

void GameManager::StartMission(int name, std::function<void()> blackAction) {
    auto* root = UIRoot::Instance.Get();
    // Runs once the screen is black, or directly when there is no root. It captures no component
    // pointer and looks up the root and the manager afresh, since either may be gone by the time
    // the fade ends. The caller's action comes first, before the hub windows close and the mission
    // opens.
    auto afterBlack = [name, blackAction = std::move(blackAction)] {
        if (blackAction) {
            blackAction();
        }
        auto* ui = UIRoot::Instance.Get();
        if (ui) {
            ui->CloseBreakButton();
            if (auto* grain = ui->m_Grain.Get()) {
                grain->SetEnabled(false);
            }
            ui->HideBlack(1.f, nullptr);
        }
        auto* wm = WindowManager::Instance();
        wm->CloseWindow(WindowName::Window_Clinic);
        wm->CloseWindow(WindowName::Window_Dossier);
        if (!GameServices::Get().mission->OpenMission(name)) {
            // Nothing opened (logged): back to the office rather than controls over an empty scene.
            if (GameManager* game = Instance.Get()) {
                game->BackToStart();
            }
            return;
        }
        if (!GameDataManager::IsHideUI) { // a hidden HUD stays closed; the bag opens either way
            wm->OpenWindowBase(WindowName::Window_Common);
        }
        wm->OpenWindowBase(WindowName::Window_Bag);
    };
    // Without a root there is no fade to wait for, so the switch happens within this call.
    if (!root) {
        afterBlack();
        return;
    }
    root->ShowBlack(1.f, std::move(afterBlack), "");
}

void GameManager::BackToStart() {
    auto* wm = WindowManager::Instance();
    // The skip button and the played-games display belong to the common window, so they are hidden
    // only if it exists, and before it is closed below.
    if (wm->HasWindow(WindowName::Window_Common)) {
        ShellServices::Run(ShellServices::Get().CommonHideSkipBtn);
        ShellServices::Run(ShellServices::Get().CommonHideGamesArePlayed);
    }
    GameServices::Get().mission->CloseMissionNow();
    wm->CloseWindow(WindowName::Window_Common);
    wm->CloseWindow(WindowName::Window_Bag);
    wm->OpenWindowBase(WindowName::Window_Clinic);
    if (auto* ui = UIRoot::Instance.Get()) {
        ui->CloseBreakButton();
        // Puts the panel parent back to scale 1 at the origin, so a zoom or shift left over from a
        // chapter does not carry into the hub.
        if (auto* parent = ui->m_PanelParent.Get()) {
            parent->SetLocalScale({1, 1, 1});
            parent->SetAnchoredPosition({0, 0});
        }
    }
}

void GameManager::BackGame(const std::any& obj) {
    (void)obj;
    if (auto* gm = Instance.Get()) {
        gm->BackToStart();
    }
}

// The same factor goes to game time and, when the hook is installed, to the sound pitch: 0.5 runs
// the game at half speed and passes 0.5 as the pitch.
void GameManager::GameTimeScale(float Scale) {
    engine::Time::SetTimeScale(Scale);
    if (ShellServices::Get().SetSoundPitch) {
        ShellServices::Get().SetSoundPitch(Scale);
    }
}
