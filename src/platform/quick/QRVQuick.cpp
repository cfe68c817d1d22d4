/*
 * Takes the player through QuickSDK's login, from start-up to entering the game. Create makes the
 * persistent component and registers it as the SDK's listener; from then on the SDK's callbacks
 * drive it. A finished start-up triggers the login, and a successful login sends the user record,
 * creates the role and enters the game. m_GameRoleInfo carries the role from onCreatRole to
 * onEnterGame, so those two must run in that order.
 */
#include "platform/quick/QRVQuick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/WallClock.h"
#include "platform/AdFrontNames.h"
#include "platform/quick/QRVQuickAdapter.h"
#include "sdk/Tools.h"

#include <nlohmann/json.hpp>

namespace names = adfront_names;

// No method is registered, so none can be called by name through reflection.
void QRVQuick::Reflect(engine::TypeBuilder<QRVQuick>& t) {
    (void)t;
}

QRVQuick* QRVQuick::Create() {
    if (!Instance) {
        engine::GameObject* obj = engine::GameObject::Create(std::string(names::kQRVQuickObject));
        obj->SetPersistent(true);
        // Instance is set before Init, so a call to Create made during Init returns this component
        // and does not make another.
        Instance = obj->AddComponent<QRVQuick>();
        Instance->Init();
    }
    return Instance.Get();
}

QRVQuick::~QRVQuick() {
    QuickSDK& sdk = QuickSDK::getInstance();
    // The SDK holds a plain pointer to its listener, which must not outlast this object. A
    // listener set by someone else in the meantime is left in place.
    if (sdk.Listener() == this) {
        sdk.setListener(nullptr);
    }
}

void QRVQuick::Init() {
    QuickSDK::getInstance().setListener(this);
    // Made ahead of the login, because onLoginSuccess sends the user record through this control.
    Sorvane::NativeControl::Create();
}

void QRVQuick::login() {
    QuickSDK::getInstance().login();
}

void QRVQuick::logout() {
    QuickSDK::getInstance().logout();
}

void QRVQuick::logMessage(const std::string& title, const std::string& message) {
    engine::Log::Info(std::string(names::kLogQRVQuick) + title + std::string(names::kLogQRVQuickMessage) +
                      message);
}

void QRVQuick::OnBackKey() {
    if (QuickSDK::getInstance().isChannelHasExitDialog()) {
        // Only asks for the channel's dialog. The game ends later, when the SDK calls
        // onExitSuccess.
        QuickSDK::getInstance().exit();
    }
}

void QRVQuick::onInitSuccess() {
    logMessage("onInitSuccess", "");
    // The login waits for this callback because the SDK has to be initialised first.
    login();
}

void QRVQuick::onInitFailed(const ErrorMsg& errMsg) {
    logMessage("onInitFailed", std::string(names::kLogErrorPrefix) + errMsg.errMsg);
    // Both callbacks are null, so this alert only informs; unlike a failed login, it offers no
    // retry.
    Z_SDK::Tools::ShowNativeAlert(std::string(names::kAlertInfoTitle),
                                  std::string(names::kAlertQuickInitFailed), std::string(names::kAlertButton),
                                  "", nullptr, nullptr);
}

std::string QRVQuick::UserInfoJson(const UserInfo& userInfo) {
    nlohmann::json j;
    j[std::string(names::kMemberUserName)] = userInfo.userName;
    j[std::string(names::kMemberUserId)] = userInfo.uid;
    j[std::string(names::kMemberToken)] = userInfo.token;
    // Bytes that are not valid UTF-8 are replaced instead of making dump throw, so a damaged user
    // name cannot break off the login. The -1 keeps the record on one line.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void QRVQuick::onLoginSuccess(const UserInfo& userInfo) {
    // Who logged in stays out of the log.
    logMessage("onLoginSuccess", "");
    Sorvane::NativeControl::Instance().SendEvent(Sorvane::EventType::USER_INFO, UserInfoJson(userInfo));
    // Stores the role that onEnterGame sends, so it has to come first.
    onCreatRole(userInfo.userName, userInfo.uid);
    onEnterGame();
}

void QRVQuick::onLoginFailed(const ErrorMsg& errMsg) {
    logMessage("onLoginFailed", std::string(names::kLogErrorPrefix) + errMsg.errMsg);
    // The alert may still be open when this component is gone, so the button holds a Ref and
    // checks it before use. Another failure shows the alert again, with no limit on retries.
    engine::Ref<QRVQuick> self(this);
    Z_SDK::Tools::ShowNativeAlert(
        std::string(names::kAlertInfoTitle), std::string(names::kAlertLoginFailed),
        std::string(names::kAlertRetry), "",
        [self] {
            if (self) {
                self->login();
            }
        },
        nullptr);
}

void QRVQuick::onLogoutSuccess() {
    logMessage("onLogoutSuccess", "");
}

void QRVQuick::onSucceed(const std::string&) {
    logMessage("onSucceed", "");
}

void QRVQuick::onFailed(const std::string& message) {
    logMessage("onFailed", message);
}

void QRVQuick::onSwitchAccountSuccess(const UserInfo&) {
    logMessage("onSwitchAccountSuccess", "");
}

void QRVQuick::onExitSuccess() {
    logMessage("onExitSuccess", "");
    QuickSDK::getInstance().exitGame();
}

// The login supplies only a name and an id, so apart from the creation time the other fields are
// fixed values. All fields are text, numbers included.
void QRVQuick::onCreatRole(const std::string& userName, const std::string& userId) {
    GameRoleInfo role;
    role.serverName = std::string(names::kRoleServerName);
    role.serverID = "1";
    role.gameRoleName = userName;
    role.gameRoleID = userId;
    role.gameRoleBalance = "0";
    role.vipLevel = "1";
    role.gameRoleLevel = "1";
    role.partyName = std::string(names::kRolePartyName);
    // Whole seconds since 1970 as text: 1700000000999 ms gives "1700000000".
    role.roleCreateTime = std::to_string(engine::WallClock::NowUtcMs() / 1000);
    role.gameRoleGender = std::string(names::kRoleGender);
    role.gameRolePower = "1";
    role.partyId = "1";
    role.professionId = "1";
    role.profession = std::string(names::kRoleProfession);
    role.partyRoleId = "1";
    role.partyRoleName = std::string(names::kRolePartyRoleName);
    role.friendlist = std::string(names::kRoleFriendList);
    QuickSDK::getInstance().createRole(role);
    m_GameRoleInfo = role;
    // The adapter is optional here; without one, the role is kept only in this component.
    if (QRVQuickAdapter::Adapter) {
        QRVQuickAdapter::Adapter->m_GameRoleInfo = role;
    }
}

void QRVQuick::onEnterGame() {
    // Sends whatever role was stored last; before onCreatRole has run, its fields are empty.
    QuickSDK::getInstance().enterGame(m_GameRoleInfo);
}
