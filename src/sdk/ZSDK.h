#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/ZSDK_Factory.h"

#include <any>
#include <functional>
#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// The host of the SDK layer: one component on the persistent root "Z_SDK", made on the first use of
// Instance. It runs the one-time SDK start-up, checks the network every 3 s, turns the back key into
// the ad layer's exit flow, and receives the native side's answers (alert buttons, consent, advertising
// id, unzip result) as native messages. Other parts hang their objects under "Z_SDK" ("AdManager",
// "NativeCallBack", "TimeManager"). Main thread only.
//
//   ZSDK::Instance()->Init(); // whoever comes first does the work; later calls only log
class ZSDK : public engine::Component {
public:
    using Action = std::function<void()>;

    // Makes the host on first use in a run; afterwards its host, or null with the warning " ZSDK is NUll"
    // when it is gone.
    static ZSDK* Instance();
    // The host if it exists, without making it or warning.
    [[nodiscard]] static ZSDK* Existing();
    [[nodiscard]] static std::string ChannelName();

    bool IsSdkInit = false;
    // Switches on the no-network alert of the periodic check; nothing in the game sets it.
    bool StartNetWorkCheck = false;
    // The latest consent and unzip callbacks; each runs at most once per request.
    Action OnPrivacyCall;
    std::function<void(bool)> OnUnZipCallBack;

    // The start-up sequence; only the first call does work.
    void Init();
    // Starts the trusted clock when it has no base yet.
    static void GetServerTime();
    // The ad layer's exit flow; nothing while the ad manager does not exist.
    void ExitGame();
    // Null data shows the default dialog.
    void ShowPrivacy(const PrivacyData* data, Action onPrivacyCall, bool isAllLanguage);
    void ShowPrivacyWeb(const std::string& url);
    void ShowWeb(const std::string& url);
    [[nodiscard]] bool CheckSupportASTC() const { return true; }
    void UnZip(const std::string& path, const std::string& destination, std::function<void(bool)> action);
    // Only the Android id is passed on.
    void InitBugly(const std::string& androidAppId, const std::string& iosAppId, bool isDebug);

    // Native messages.
    // "1" or "2": the button of the latest alert.
    void AlertCallBack(const std::string& button);
    // Consent: runs the kept callback, then stores "GamePrivacyOk" = 1.
    void PrivacyCall(const std::string& ignored);
    void IdafCallBack(const std::string& id);
    // "1" is success; anything else failure.
    void UnZipCallBack(const std::string& result);

    // The text an ad notice carries (the backend's name); "" for none, "?" for an argument of another kind.
    [[nodiscard]] static std::string NoticeText(const std::any& arg);

    // Forgets this run's host (a new run); the engine calls it at start.
    static void ResetRunState();

    static void Reflect(engine::TypeBuilder<ZSDK>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Routine NetworkCheck();
    void OnPlayVideo(const std::any& arg);
    void OnPlayInterstitial(const std::any& arg);
    void RunPrivacyCallOnce();
    void RunUnZipCallBackOnce(bool ok);

    static inline engine::Ref<ZSDK> m_Instance;
    static inline bool s_made = false;
};
