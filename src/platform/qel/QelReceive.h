#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {
template <typename T>
class TypeBuilder;
}

// What the publisher's SDK reports about its start-up and the player's account.
class LoginListener {
public:
    virtual ~LoginListener() = default;
    virtual void InitSDKSuccessful() = 0;
    virtual void InitSDKFail() = 0;
    virtual void LoginSuccess() = 0;
    virtual void LoginFail() = 0;
    virtual void LoginOut() = 0;
    virtual void onSwitchAccount() = 0;
};

// The publisher's answer to a rewarded video: "1" when the reward was granted.
class ADListener {
public:
    virtual ~ADListener() = default;
    virtual void RewardVideo(const std::string& code) = 0;
};

// The message channel to the channel publisher's native side, on the persistent object "QelReceive".
// Outbound: the activity's message method (a type and a text) and two queries. Inbound: the native side
// calls recieveMessageFromAndroid with {"type": n, "msg": "..."}; only messages delivered by the native
// message path are heard, never a call by name from data.
//
// The listeners are the publisher adapter, a per-run object that takes itself off this receiver when it
// goes (ClearListener), so the receiver never calls a listener that is gone.
class QelReceive : public engine::Component {
public:
    // The existing "QelReceive" object's receiver, or a new persistent object with one.
    static QelReceive* Instance();
    // The receiver when one exists; never makes one.
    static QelReceive* Current();

    bool isLogin = false;

    void SetLoginListener(LoginListener* listener) { m_loginListener = listener; }
    void SetADListener(ADListener* listener) { m_adListener = listener; }
    [[nodiscard]] bool HasADListener() const { return m_adListener != nullptr; }
    // Drops whichever listener slots hold `listener`.
    void ClearListener(const void* listener);

    void Login();
    void ShowReward();
    void Exit();
    [[nodiscard]] bool GetVideoFlag();
    [[nodiscard]] bool IsSupportExit();

    void recieveMessageFromAndroid(std::string message);

    static void Reflect(engine::TypeBuilder<QelReceive>& t);

protected:
    void Awake() override;

private:
    void Dispatch(int type, const std::string& msg);

    LoginListener* m_loginListener = nullptr;
    ADListener* m_adListener = nullptr;
};
