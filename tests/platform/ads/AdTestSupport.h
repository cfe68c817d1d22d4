#pragma once
// Shared pieces of the ad tests: a recorder of the bus notices, a table of stand-in networks with their
// readiness, and the stand-in's show requests as short text.
#include "engine/platform/AdNetworkStandIn.h"
#include "engine/testing/Harness.h"
#include "platform/ads/AdRandomCtr.h"
#include "platform/ads/AdTable.h"
#include "platform/ads/StandInAdBackend.h"
#include "sdk/EventCenter.h"

#include <any>
#include <string>
#include <thread>
#include <vector>

namespace adtest {

using Kind = engine::AdNetworkStandIn::Kind;

// Every ad notice as "Name" or "Name(arg)", with the thread it reached the listener on.
class NoticeLog {
public:
    NoticeLog() {
        for (auto name :
             {EventCenterName::PlayVideoName, EventCenterName::PlayInterstitialName,
              EventCenterName::RewardComplete, EventCenterName::RewardClose,
              EventCenterName::InterstitialClose, EventCenterName::AdClose, EventCenterName::PlayAd}) {
            EventCenter::AddEvent(this, name, [this, name](const std::any& arg) {
                std::string text(EventCenterNameKey(name));
                if (const auto* s = std::any_cast<std::string>(&arg)) {
                    text += "(" + *s + ")";
                }
                notices.push_back(text);
                threads.push_back(std::this_thread::get_id());
                showsAtNotice.push_back(engine::AdNetworkStandIn::Get().Requests().size());
            });
        }
    }
    ~NoticeLog() { EventCenter::RemoveEvent(this); }
    NoticeLog(const NoticeLog&) = delete;
    NoticeLog& operator=(const NoticeLog&) = delete;

    std::vector<std::string> notices;
    std::vector<std::thread::id> threads;
    // How many show/hide requests the stand-in had seen when each notice arrived.
    std::vector<size_t> showsAtNotice;
};

struct Net {
    ADTYPE type;
    bool ready = true;
};

// A table of stand-in networks in the given order; `kind` of each is ready or not as given, every
// other kind is not ready.
inline AdTable MakeTable(const std::vector<Net>& nets, Kind kind) {
    auto& standIn = engine::AdNetworkStandIn::Get();
    AdTable table;
    for (const auto& n : nets) {
        for (Kind k : {Kind::Rewarded, Kind::Interstitial, Kind::FullScreenVideo, Kind::Banner, Kind::Square,
                       Kind::Feed}) {
            standIn.SetReady(AdTypeName(n.type), k, k == kind && n.ready);
        }
        AdBase::CreateObj<StandInAd>(n.type, table);
    }
    return table;
}

// The stand-in's requests, "A_QRV show rewarded video", oldest first.
inline std::vector<std::string> Requests() {
    std::vector<std::string> out;
    for (const auto& r : engine::AdNetworkStandIn::Get().Requests()) {
        out.push_back(r.network + (r.show ? " show " : " hide ") +
                      engine::AdNetworkStandIn::KindName(r.kind));
    }
    return out;
}

inline engine::testing::HarnessOptions Options(const std::string& language) {
    engine::testing::HarnessOptions o;
    o.language = language;
    return o;
}

} // namespace adtest
