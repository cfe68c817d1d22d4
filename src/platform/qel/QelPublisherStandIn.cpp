#include "platform/qel/QelPublisherStandIn.h"

#include "engine/platform/AdNetworkStandIn.h"
#include "engine/platform/NativeMessages.h"
#include "platform/AdFrontNames.h"
#include "platform/ads/ADTYPE.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace names = adfront_names;

namespace {
// dump() throws on text that is not valid UTF-8, so msg must be valid UTF-8.
std::string InboundJson(int type, const std::string& msg) {
    nlohmann::json j;
    j[std::string(names::kMemberType)] = type;
    j[std::string(names::kMemberMsg)] = msg;
    return j.dump();
}

engine::NativeMessage Inbound(int type, const std::string& msg) {
    return {std::string(names::kQelReceiveObject), std::string(names::kQelReceiveHandler),
            InboundJson(type, msg)};
}

// SetReplies, Show and IsReady must all use this one name, or a video would play without the
// replies set in the constructor.
const std::string& Network() {
    static const std::string name = AdTypeName(ADTYPE::A_QRV);
    return name;
}
} // namespace

QelPublisherStandIn::QelPublisherStandIn() {
    engine::AdNetworkStandIn::Replies replies;
    replies.rewardEarned = {Inbound(names::kFromOnResult, std::string(names::kRewardGrantedCode))};
    replies.rewardClosedEarly = {Inbound(names::kFromOnResult, "0")};
    engine::AdNetworkStandIn::Get().SetReplies(Network(), std::move(replies));
}

QelPublisherStandIn& QelPublisherStandIn::Get() {
    return engine::Engine::Current().Service<QelPublisherStandIn>();
}

void QelPublisherStandIn::SendMessage(int type, const std::string& text) {
    // Recorded before any answer, so messages that get none, such as an exit, still show up in
    // Sent and SentCount.
    m_sent.push_back({type, text});
    if (type == names::kSendLogin && m_autoLogin) {
        Reply(names::kFromInitSDKSuccessful, "");
        Reply(names::kFromLoginSuccess, "");
    } else if (type == names::kSendShowRewardedVideo) {
        engine::AdNetworkStandIn::Get().Show(Network(), engine::AdNetworkStandIn::Kind::Rewarded);
    }
}

bool QelPublisherStandIn::GetVideoFlag() {
    m_queries.emplace_back(names::kGetVideoFlag);
    if (m_videoFlag) {
        return *m_videoFlag;
    }
    return engine::AdNetworkStandIn::Get().IsReady(Network(), engine::AdNetworkStandIn::Kind::Rewarded);
}

bool QelPublisherStandIn::IsSupportExit() {
    m_queries.emplace_back(names::kIsSupportExit);
    return m_supportExit;
}

int QelPublisherStandIn::SentCount(int type) const {
    return static_cast<int>(
        std::count_if(m_sent.begin(), m_sent.end(), [type](const Message& m) { return m.type == type; }));
}

int QelPublisherStandIn::QueryCount(std::string_view query) const {
    return static_cast<int>(std::count(m_queries.begin(), m_queries.end(), query));
}

void QelPublisherStandIn::Reply(int type, const std::string& msg) {
    engine::NativeMessage m = Inbound(type, msg);
    engine::NativeMessages::Send(m.object, m.method, m.message);
}
