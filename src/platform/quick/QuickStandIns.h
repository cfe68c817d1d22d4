#pragma once
#include "platform/quick/GameRoleInfo.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The second channel route's outside SDKs as this desktop build knows them: the QuickSDK login SDK and
// the publisher's native ad control. Nothing here reaches a real SDK: calls are recorded, flags are
// settings, and tests play the SDKs' side by calling the listener and interface callbacks.

struct ErrorMsg {
    std::string errMsg;
};

struct UserInfo {
    std::string uid;
    std::string userName;
    std::string token;
};

// QuickSDK's listener: the SDK reports start-up, login, logout, account switch and exit through it.
class QuickSDKListener {
public:
    virtual ~QuickSDKListener() = default;
    virtual void onInitSuccess() = 0;
    virtual void onInitFailed(const ErrorMsg& errMsg) = 0;
    virtual void onLoginSuccess(const UserInfo& userInfo) = 0;
    virtual void onLoginFailed(const ErrorMsg& errMsg) = 0;
    virtual void onLogoutSuccess() = 0;
    virtual void onSucceed(const std::string& infos) = 0;
    virtual void onFailed(const std::string& message) = 0;
    virtual void onSwitchAccountSuccess(const UserInfo& userInfo) = 0;
    virtual void onExitSuccess() = 0;
};

// QuickSDK's calls. One per process; Reset between runs.
class QuickSDK {
public:
    static QuickSDK& getInstance();

    // The listener is the component that registered; it takes itself off when it goes.
    void setListener(QuickSDKListener* listener) { m_listener = listener; }
    [[nodiscard]] QuickSDKListener* Listener() const { return m_listener; }
    void login() { Record("login"); }
    void logout() { Record("logout"); }
    void exit() { Record("exit"); }
    void exitGame() { Record("exitGame"); }
    [[nodiscard]] bool isChannelHasExitDialog() const { return m_hasExitDialog; }
    void createRole(const GameRoleInfo& role);
    void enterGame(const GameRoleInfo& role);

    // Test side.
    void SetChannelHasExitDialog(bool on) { m_hasExitDialog = on; }
    [[nodiscard]] const std::vector<std::string>& Calls() const { return m_calls; }
    [[nodiscard]] int CallCount(std::string_view call) const;
    [[nodiscard]] const std::vector<GameRoleInfo>& Roles() const { return m_roles; }
    void Reset();

private:
    void Record(std::string call) { m_calls.push_back(std::move(call)); }

    QuickSDKListener* m_listener = nullptr;
    bool m_hasExitDialog = false;
    std::vector<std::string> m_calls;
    std::vector<GameRoleInfo> m_roles;
};

namespace Sorvane {

enum class EventType { ShowBanner = 1, RewardedVideo = 2, Interstitial = 3, HideBanner = 5, USER_INFO = 20 };
enum class ADResult { None = 0, Success = 1, Fail = 2 };

// The side of the publisher's native ad control that calls back into the game. A rewarded video's result
// goes to the handler its show left here.
class NativeInterface {
public:
    using VideoResultHandler = std::function<void(ADResult)>;
    virtual ~NativeInterface() = default;
    virtual void interstitialClose() = 0;
    virtual void videoClose() = 0;
    virtual void videoFail() = 0;
};

// The publisher's native ad control. One per process; Reset between runs.
class NativeControl {
public:
    struct Event {
        EventType type;
        std::string text;
    };

    static NativeControl& Instance();
    // Makes sure the control exists (it always does here).
    static void Create() { (void)Instance(); }

    void SetInterface(NativeInterface* iface) { m_interface = iface; }
    [[nodiscard]] NativeInterface* Interface() const { return m_interface; }
    void SendEvent(EventType type, const std::string& text);
    [[nodiscard]] bool getVideoFlag() const { return m_videoFlag; }
    [[nodiscard]] bool getIntersFlag() const { return m_intersFlag; }

    // Test side.
    void SetVideoFlag(bool ready) { m_videoFlag = ready; }
    void SetIntersFlag(bool ready) { m_intersFlag = ready; }
    [[nodiscard]] const std::vector<Event>& Events() const { return m_events; }
    void Reset();

private:
    NativeInterface* m_interface = nullptr;
    bool m_videoFlag = false;
    bool m_intersFlag = false;
    std::vector<Event> m_events;
};

} // namespace Sorvane
