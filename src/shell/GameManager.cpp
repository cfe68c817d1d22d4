#include "shell/GameManager.h"

#include "engine/core/FileSystem.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeDialogs.h"
#include "engine/render/CameraFilters.h"
#include "sdk/EventCenter.h"
#include "sdk/GetServerTime.h"
#include "sdk/Log.h"
#include "sdk/Platform.h"
#include "sdk/Tools.h"
#include "shell/DataBase.h"
#include "shell/FileManager.h"
#include "sdk/ZSDK.h"
#include "shell/AssetBundleManager.h"
#include "shell/GameDataHooks.h"
#include "shell/ContentNames.h"
#include "shell/GameDataManager.h"
#include "shell/LanguageManager.h"
#include "shell/ShellNames.h"
#include "shell/TextIds.h"
#include "shell/SoundManager.h"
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
    try {
        step();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("start-up step '") + what + "' failed, going on: " + e.what());
    }
}

// A shipped table that holds an id twice is an authoring error: rather than run on half its data, the
// game says which table and id and quits.
// Saves or settings that this run cannot write without losing what is there: the player is told once,
// on screen, that the game plays on without keeping progress.
void SayIfProgressIsNotKept() {
    const std::string& dir = engine::Paths::DataDir();
    const bool writable = engine::Files::IsWritableDirectory(dir);
    if (!writable) {
        engine::Log::Error("data folder " + dir +
                           " cannot be written; this run keeps its progress in memory only");
    }
    if (writable && FileManager::HeldFiles().empty() && !engine::Preferences::HeldInMemory()) {
        return;
    }
    if (auto* ui = UIRoot::Instance.Get()) {
        ui->ShowTop(std::string(TextIds::kProgressNotKept));
    }
}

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
    // The SDK start-up runs once, whoever asks first (the publisher's start may have run it already).
    if (ZSDK* host = ZSDK::Instance()) {
        host->Init();
        return;
    }
    // No SDK host: at least rest "now" on the device clock, as the SDK does before its trusted clock
    // answers, so time stamps taken at start-up are real ones. Nothing is fetched.
    if (Z_SDK::GetServerTime::NTPServerTime == 0) {
        Z_SDK::GetServerTime::NTPServerTime = Z_SDK::GetServerTime::LocalTime();
        Z_SDK::GetServerTime::BaseRealTime = engine::Time::RealTimeSinceStartup();
    }
}

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Method("BackToStart", &GameManager::BackToStart);
    t.Method("GameTimeScale", &GameManager::GameTimeScale);
}

GameManager* GameManager::CreateGame() {
    engine::GameObject* obj = engine::GameObject::Create(std::string(ShellNames::kGameManagerObject));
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
    if (AssetBundleManager* bundles = AssetBundleManager::Instance()) {
        bundles->Init();
        for (std::string_view name : ShellNames::kAssetBundleNames) {
            LoadBundle(*bundles, std::string(name));
        }
    }
    StartRoutine(WaitForLoadAllAssetBundles());
}

void GameManager::OnDestroy() {
    SaveRecord::RetryPendingWrites(true); // the game is closing: last chance for a failed write
    EventCenter::RemoveEvent(this);
    if (Instance.Get() == this) {
        Instance = nullptr;
    }
}

void GameManager::LoadBundle(AssetBundleManager& bundles, const std::string& bundle) {
    for (AssetBundleNames name : kAllAssetBundleNames) {
        if (AssetBundleNameOf(name) == bundle) {
            (void)bundles.LoadAssetBundleAsync(name);
            return;
        }
    }
    bundles.LoadAssetBundleName(bundle);
}

engine::Routine GameManager::WaitForLoadAllAssetBundles() {
    while (AssetBundleManager::Instance() && AssetBundleManager::Instance()->IsLoadAseetBundle()) {
        co_await engine::NextFrame();
    }
    Init();
}

namespace {

// The device dialogs (consent, alerts) in the game's own UI kit; plain boxes when the art is missing.
void DressNativeDialogs() {
    auto& db = engine::AssetDatabase::Get();
    auto art = [&db](std::string_view name) {
        return db.LoadAsset<engine::Sprite>(ContentNames::kTexturesBundle, name);
    };
    engine::NativeDialogs::Look look;
    look.panel = art(ContentNames::kDialogFrameSprite);
    look.button = art(ContentNames::kPrimaryButtonSprite);
    look.secondButton = art(ContentNames::kSecondaryButtonSprite);
    look.buttonPressed = art(ContentNames::kPrimaryButtonPressedSprite);
    look.secondButtonPressed = art(ContentNames::kSecondaryButtonPressedSprite);
    if (look.panel) {
        look.titleColor = engine::Color::From255(74, 46, 28);
        look.messageColor = engine::Color::From255(92, 70, 51);
        look.linkColor = engine::Color::From255(47, 127, 122);
    }
    if (look.button) {
        look.buttonTextColor = engine::Color::From255(59, 36, 20);
    }
    engine::NativeDialogs::Get().SetLook(std::move(look));
}

} // namespace

void GameManager::Init() {
    if (m_InitDone) {
        return;
    }
    m_InitDone = true;
    Step("dialog art", [] { DressNativeDialogs(); });
    Step("SDK", [] { SDK_Init::Init(); });
    Step("save files and tables", [] { GameDataManager::Init(); });
    if (StartUpStopped()) {
        return;
    }
    Step("root canvas", [this] {
        const std::string bundle(UiNames::kPrefabBundle);
        const std::string name(UiNames::kUIRootTemplate);
        auto& db = engine::AssetDatabase::Get();
        auto loaded = db.FindBundle(bundle);
        engine::InstantiateOptions opt;
        opt.parent = GetGameObject();
        engine::GameObject* root =
            loaded && loaded->Contains(name) ? db.Instantiate(bundle + ":" + name, opt) : nullptr;
        auto* uiRoot = root ? root->GetComponent<UIRoot>() : nullptr;
        if (!uiRoot) {
            // Nothing could be shown: rather than a black screen, the game quits and says why.
            GameDataHooks::StopStartUpBecause("the root canvas template \"" + name + "\" of bundle \"" +
                                              bundle +
                                              "\" is missing, damaged or carries no UIRoot (assets folder " +
                                              engine::Paths::AssetsDir() + ")");
            return;
        }
        uiRoot->Init();
    });
    if (StartUpStopped()) {
        return;
    }
    Step("window manager", [] { WindowManager::Instance()->Init(); });
    Step("mission manager", [] { GameServices::Get().mission->Init(); });
    Step("sound manager", [] {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->Init();
        }
    });
    Step("language manager", [] { LanguageManager::Instance()->Init(); });
    if (StartUpStopped()) {
        return;
    }
    Step("save check", [] { SayIfProgressIsNotKept(); });
    Step("server time", [this] { GetServerTime(); });
    Step("logo", [this] { StarGame(); });
    EventCenter::AddEvent(this, EventCenterName::LoginOut, [this](const std::any& obj) { BackGame(obj); });
    EventCenter::AddEvent(this, EventCenterName::SwitchAccount,
                          [this](const std::any& obj) { BackGame(obj); });
}

void GameManager::GetServerTime() {
    const std::int64_t now = Z_SDK::Tools::GetNowTimeStamp();
    GameDataManager::ServerTime = now;
    ServerBackInfo(now);
    IsGetServerTime = true;
}

void GameManager::ServerBackInfo(std::int64_t nowTime) {
    GameDataManager::ServerBackInfo = true;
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
    ShowPrivacy();
}

void GameManager::ShowPrivacy() {
    if (Platform::IsGooglePlay()) {
        return;
    }
    ZSDK* host = ZSDK::Instance();
    if (!host) {
        return;
    }
    PrivacyData data;
    data.Title = ShellNames::kPrivacyTitle;
    data.Content = ShellNames::kPrivacyContent;
    data.BtnText = ShellNames::kPrivacyButton;
    data.Protocols = {
        {std::string(ShellNames::kTermsLabel),
         engine::Preferences::GetString(std::string(ShellNames::kTermsUrlSetting),
                                        std::string(ShellNames::kDefaultTermsUrl))},
        {std::string(ShellNames::kPrivacyLabel),
         engine::Preferences::GetString(std::string(ShellNames::kPrivacyUrlSetting),
                                        std::string(ShellNames::kDefaultPrivacyUrl))},
    };
    host->ShowPrivacy(
        &data, [] { Log::i(std::string(ShellNames::kLogPrivacyAccepted)); }, false);
}

void GameManager::Update() {
    SaveRecord::RetryPendingWrites(false);
    FunUpdate();
}

void GameManager::FunUpdate() {
    if (!Z_SDK::GetServerTime::IsGetServerTime) {
        return;
    }
    const std::int64_t now = Z_SDK::Tools::GetNowTimeStamp();
    if (GameDataManager::AdRefenshTime() >= now) {
        return;
    }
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
    if (Z_SDK::Tools::Str2Int(value) > 0) {
        GameDataManager::SetAdCount(0);
    }
}

void GameManager::StartMission(int name, std::function<void()> blackAction) {
    auto* root = UIRoot::Instance.Get();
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
    if (!root) {
        afterBlack();
        return;
    }
    root->ShowBlack(1.f, std::move(afterBlack), "");
}

void GameManager::BackToStart() {
    auto* wm = WindowManager::Instance();
    if (wm->HasWindow(WindowName::Window_Common)) {
        GameServices::Get().controls->HideSkipBtn();
        GameServices::Get().controls->HideGamesArePlayed();
    }
    GameServices::Get().mission->CloseMissionNow();
    wm->CloseWindow(WindowName::Window_Common);
    wm->CloseWindow(WindowName::Window_Bag);
    wm->OpenWindowBase(WindowName::Window_Clinic);
    if (auto* ui = UIRoot::Instance.Get()) {
        ui->CloseBreakButton();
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

void GameManager::GameTimeScale(float Scale) {
    engine::Time::SetTimeScale(Scale);
    if (SoundManager* sound = SoundManager::Instance()) {
        for (engine::AudioSource* source : {sound->m_ASBGM.Get(), sound->m_ASEffect.Get()}) {
            if (source) {
                source->SetPitch(Scale);
            }
        }
    }
}
