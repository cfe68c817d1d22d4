/*
 * Turns the publisher's JSON messages into listener calls and passes the game's requests out to
 * the publisher. Inbound text enters at recieveMessageFromAndroid, which checks how it arrived and
 * reads its type and msg; Dispatch then picks the listener call. The object's name is the address
 * native messages are sent to, so creation, lookup and Awake all hold to it. Listeners are plain
 * pointers that are not owned here and must be cleared before they are destroyed.
 */
#include "platform/qel/QelReceive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/platform/NativeMessages.h"
#include "platform/AdFrontNames.h"
#include "platform/qel/QelPublisherStandIn.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>

namespace names = adfront_names;

namespace {
// "type" is an integer, or an integer written as text. A number beyond int is no type at all: narrowed,
// 4294967299 would read as 3.
std::optional<int> ReadType(const nlohmann::json& j) {
    auto it = j.find(names::kMemberType);
    if (it == j.end()) {
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so this test comes first. Read as int64, 18446744073709551615 would become -1 and pass
    // the range check below.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                   ? std::optional<int>(static_cast<int>(v))
                   : std::nullopt;
    }
    // From parsed text only negative numbers get this far. The lower bound matters as well:
    // -4294967293 narrowed to int would read as 3.
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()
                   ? std::optional<int>(static_cast<int>(v))
                   : std::nullopt;
    }
    if (it->is_string()) {
        return engine::ParseInt(it->get<std::string>());
    }
    // A fraction, a boolean or null is no type, and neither is 3.0, which the parser stores as
    // floating point.
    return std::nullopt;
}

// A bad msg does not drop the message. Missing or null gives empty text silently; another kind
// gives empty text with a warning, so {"msg": 1} is not read as "1".
std::string ReadMsg(const nlohmann::json& j) {
    auto it = j.find(names::kMemberMsg);
    if (it == j.end() || it->is_null()) {
        return {};
    }
    if (!it->is_string()) {
        engine::Log::Warning("QelReceive: \"msg\" is not text, using ''");
        return {};
    }
    return it->get<std::string>();
}
} // namespace

// Native messages find their method by this name, so it must be the same name the sender puts in
// the message.
void QelReceive::Reflect(engine::TypeBuilder<QelReceive>& t) {
    t.Method(std::string(names::kQelReceiveHandler), &QelReceive::recieveMessageFromAndroid);
}

QelReceive* QelReceive::Current() {
    engine::GameObject* obj = engine::GameObject::FindAny(names::kQelReceiveObject);
    return obj ? obj->GetComponent<QelReceive>() : nullptr;
}

QelReceive* QelReceive::Instance() {
    if (QelReceive* found = Current()) {
        return found;
    }
    // The object may exist without the component. Adding to it avoids a second object of the same
    // name, which would make the lookup by name ambiguous.
    engine::GameObject* obj = engine::GameObject::FindAny(names::kQelReceiveObject);
    if (!obj) {
        obj = engine::GameObject::Create(std::string(names::kQelReceiveObject));
        obj->SetPersistent(true);
    }
    return obj->AddComponent<QelReceive>();
}

void QelReceive::Awake() {
    // Puts the receiver at the address native messages use, even when the component was added to
    // an object with another name.
    gameObject().SetName(std::string(names::kQelReceiveObject));
}

// Compares bare addresses, so the caller must pass the pointer as the listener type that was
// stored. An object that is both kinds of listener has a different address for each.
void QelReceive::ClearListener(const void* listener) {
    if (static_cast<const void*>(m_loginListener) == listener) {
        m_loginListener = nullptr;
    }
    if (static_cast<const void*>(m_adListener) == listener) {
        m_adListener = nullptr;
    }
}

// Only sends the request. The outcome comes later through Dispatch, so the login listener must be
// set by then.
void QelReceive::Login() {
    engine::Log::Info(names::kLogQelAskLogin);
    QelPublisherStandIn::Get().SendMessage(names::kSendLogin, "");
}

void QelReceive::ShowReward() {
    QelPublisherStandIn::Get().SendMessage(names::kSendShowRewardedVideo, "");
}

void QelReceive::Exit() {
    QelPublisherStandIn::Get().SendMessage(names::kSendExit, "");
}

bool QelReceive::GetVideoFlag() {
    const bool ready = QelPublisherStandIn::Get().GetVideoFlag();
    engine::Log::Info(std::string(names::kLogQelVideoFlag) + (ready ? "True" : "False"));
    return ready;
}

bool QelReceive::IsSupportExit() {
    return QelPublisherStandIn::Get().IsSupportExit();
}

void QelReceive::recieveMessageFromAndroid(std::string message) {
    // Whatever can call a method by name (a button's callback list, say) must not pose as the publisher.
    if (!engine::NativeMessages::IsDelivering()) {
        engine::Log::Warning(names::kLogQelNotNative);
        return;
    }
    engine::Log::Info(std::string(names::kLogQelReceived) + message);
    // With exceptions turned off, broken text gives a discarded value. That, a non-object such as
    // [3] and an unusable type all end in the same warning, with nothing dispatched.
    auto j = nlohmann::json::parse(message, nullptr, false);
    std::optional<int> type;
    if (!j.is_discarded() && j.is_object()) {
        type = ReadType(j);
    }
    if (!type) {
        engine::Log::Warning(names::kLogQelBadMessage);
        return;
    }
    Dispatch(*type, ReadMsg(j));
}

// A message whose listener slot is empty is dropped, not kept for a listener set later.
void QelReceive::Dispatch(int type, const std::string& msg) {
    switch (type) {
    case names::kFromInitSDKSuccessful:
        if (m_loginListener) {
            m_loginListener->InitSDKSuccessful();
        }
        break;
    case names::kFromInitSDKFail:
        if (m_loginListener) {
            m_loginListener->InitSDKFail();
        }
        break;
    case names::kFromLoginSuccess:
        if (m_loginListener) {
            m_loginListener->LoginSuccess();
        }
        break;
    case names::kFromLoginFail:
        if (m_loginListener) {
            m_loginListener->LoginFail();
        }
        break;
    case names::kFromLoginOut:
        if (m_loginListener) {
            m_loginListener->LoginOut();
        }
        break;
    case names::kFromSwitchAccount:
        if (m_loginListener) {
            m_loginListener->onSwitchAccount();
        }
        break;
    case names::kFromOnResult:
        // Logged before the listener check, so a result that nobody hears still leaves a trace.
        engine::Log::Info(std::string(names::kLogQelResult) + msg);
        if (m_adListener) {
            m_adListener->RewardVideo(msg);
        }
        break;
    default: // kFromExit and every type without a meaning here
        break;
    }
}
