#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "platform/quick/GameRoleInfo.h"
#include "platform/quick/QuickStandIns.h"

#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// The second channel route's login: QuickSDK's listener on the persistent object "QRVQuickMgr". It logs
// the player in, reports the role and hands the back key to the channel's own exit dialog. The player's
// user id, name and token are never logged; they travel to the publisher only as a JSON record.
class QRVQuick : public engine::Component, public QuickSDKListener {
public:
    static inline engine::Ref<QRVQuick> Instance;
    // Makes the object once; a second call gives the existing component.
    static QRVQuick* Create();

    GameRoleInfo m_GameRoleInfo;

    ~QRVQuick() override;
    void Init();
    void login();
    void logout();
    void logMessage(const std::string& title, const std::string& message);
    // The back key: the channel's exit dialog when it has one, else nothing.
    void OnBackKey();

    void onInitSuccess() override;
    void onInitFailed(const ErrorMsg& errMsg) override;
    void onLoginSuccess(const UserInfo& userInfo) override;
    void onLoginFailed(const ErrorMsg& errMsg) override;
    void onLogoutSuccess() override;
    void onSucceed(const std::string& infos) override;
    void onFailed(const std::string& message) override;
    void onSwitchAccountSuccess(const UserInfo& userInfo) override;
    void onExitSuccess() override;

    void onCreatRole(const std::string& userName, const std::string& userId);
    void onEnterGame();

    // The USER_INFO record sent to the publisher's control: {"userName", "userId", "token"}.
    [[nodiscard]] static std::string UserInfoJson(const UserInfo& userInfo);

    static void Reflect(engine::TypeBuilder<QRVQuick>& t);
};
