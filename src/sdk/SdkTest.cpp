/*
 * Runs single SDK features from demo buttons and shows the outcome on a label or in the log. Start
 * comes first: it stores the label, initialises the host and hooks the notices that arrive later.
 * The button methods are independent of each other and share only the static label and level
 * counter. Ad and host calls are skipped when their object is missing, and label text is dropped
 * when there is no label.
 */
#include "sdk/SdkTest.h"

#include "engine/platform/LocalNotifications.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdManager.h"
#include "platform/analytics/AnalyticsFacades.h"
#include "sdk/EventCenter.h"
#include "sdk/Log.h"
#include "sdk/SdkHostNames.h"
#include "sdk/Tools.h"
#include "sdk/ZSDK.h"

#include <any>

namespace Z_SDK {
namespace {

// The owner of the harness's own bus listeners: an owner keeps them alive on the bus, and SetEvent is
// not used, so the ad manager's listeners on the same names stay in place.
const int kBusOwner = 0;

// May return null, so callers test the result; it is looked up on each press and not kept.
AdManager* Ads() {
    return AdManager::Instance.Get();
}

} // namespace

void Test::SetLabel(std::string_view text) {
    if (engine::Text* label = m_Text.Get()) {
        label->SetText(std::string(text));
    }
}

void Test::Start(engine::Text* text) {
    m_Text = text;
    if (ZSDK* host = ZSDK::Instance()) {
        host->Init();
    }
    // The handler captures nothing and finds the label at click time, so it writes to whichever
    // label is current then. Without one, the click is still logged.
    engine::LocalNotifications::SetClickHandler([](int id) {
        Log::i(std::string(kTestNotificationClickLog) + std::to_string(id));
        SetLabel(std::string(kTestNotificationClickLabel) + std::to_string(id));
    });
    // Reward closing is hooked here and on the bus. Both write the same text, so it does not
    // matter which runs last.
    AdManager::OnRewardClose = [] { SetLabel(kTestRewardClosedLabel); };
    // Clearing by owner before adding keeps a second Start from doubling the listeners. It has to
    // stay ahead of both AddEvent calls, or it would remove what they registered.
    EventCenter::RemoveEvent(&kBusOwner);
    EventCenter::AddEvent(&kBusOwner, EventCenterName::RewardClose,
                          EventCenter::Listener([](const std::any&) { SetLabel(kTestRewardClosedLabel); }));
    Log::i(std::string(kTestAppVersionCodeLog) + Tools::GetAppVersionCode());
    Log::i(kTestStartLog);
    EventCenter::AddEvent(&kBusOwner, EventCenterName::PlayVideoName,
                          EventCenter::Listener([](const std::any& arg) {
                              std::string line(kTestPlayVideoLog);
                              // The template must contain "{0}"; without it find returns npos and
                              // replace throws std::out_of_range.
                              line.replace(line.find("{0}"), 3, ZSDK::NoticeText(arg));
                              Log::i(line);
                          }));
}

void Test::Btn_ShowBanner() {
    if (AdManager* ads = Ads()) {
        ads->ShowBannerAd();
    }
}

void Test::Btn_HideBanner() {
    if (AdManager* ads = Ads()) {
        ads->HideBannerAd();
    }
    // Written even when there is no ad manager, so the label confirms the press, not that a banner
    // was hidden.
    SetLabel(kTestHideBannerLabel);
}

void Test::ShowPrivacy() {
    if (ZSDK* host = ZSDK::Instance()) {
        host->ShowPrivacy(
            nullptr, [] { Log::i(kTestPrivacyAgreedLog); }, false);
    }
}

void Test::ShowWeb(const std::string& Url) {
    if (ZSDK* host = ZSDK::Instance()) {
        host->ShowWeb(Url);
    }
}

void Test::Btn_ShowInter() {
    AdManager* ads = Ads();
    // A missing manager and an ad that is not ready end in the same log line.
    if (ads && ads->IsInterAdOk(ADTYPE::A_Auto)) {
        ads->ShowInterstitialAd(ADTYPE::A_Auto);
    } else {
        Log::i(kTestInterNotReadyLog);
    }
}

void Test::Btn_ShowCubeAd() {
    if (AdManager* ads = Ads()) {
        ads->ShowClueAd();
    }
}

void Test::Btn_HideCubeAd() {
    if (AdManager* ads = Ads()) {
        ads->HideClueAd();
    }
}

void Test::Btn_ShowRewardAd() {
    AdManager* ads = Ads();
    // Unlike the interstitial button, this one returns without any message when no ad can be
    // shown.
    if (!ads || !ads->IsRewardAdOk(ADTYPE::A_Auto)) {
        return;
    }
    ads->ShowRewardAd(
        [](bool rewarded) {
            // An unrewarded result leaves the label alone. The close notice writes to the same
            // label, so the later of the two texts is what stays visible.
            if (rewarded) {
                SetLabel(kTestRewardGrantedLabel);
            }
        },
        ADTYPE::A_Config);
}

void Test::Btn_VungleRewardAd() {
    AdManager* ads = Ads();
    // Asks about and shows the same ad type, so readiness of another type does not count. The
    // result goes to the log, not the label.
    if (!ads || !ads->IsRewardAdOk(ADTYPE::A_VungleAd)) {
        return;
    }
    Log::i(kTestVungleLog);
    ads->ShowRewardAd(
        [](bool rewarded) {
            if (rewarded) {
                Log::i(kTestVungleRewardLog);
            }
        },
        ADTYPE::A_VungleAd);
}

void Test::Btn_ShowFeedAd() {
    if (AdManager* ads = Ads()) {
        ads->ShowExpressFeedAd(ADTYPE::A_Auto);
    }
}

void Test::Btn_HideFeedAd() {
    if (AdManager* ads = Ads()) {
        ads->HideExpressFeedAd();
    }
}

void Test::Btn_IsNotificationOpen() {
    SetLabel(Tools::IsNotificationOpen() ? kTestNotificationOpenLabel : kTestNotificationClosedLabel);
}

void Test::Btn_OpenNotificationSetting() {
    Tools::OpenNotificationSetting();
}

void Test::Btn_loginEvent() {
    BDTrackAdapter::loginEventByMethod("teacher_login");
}

void Test::Btn_updateLevelEvent() {
    // Raised before the report, so the first press after a reset sends 1 and the third sends 3.
    ++level;
    BDTrackAdapter::updateLevelEventWithLevel(level);
}

void Test::Btn_questEvent() {
    BDTrackAdapter::questEventWithQuestID("questid_1", "questtype_type", "questname_name", 1, "first_quest");
}

void Test::Btn_EventV3() {
    BDTrackAdapter::EventV3("test_eventid", {{"lookvideo1", "testvalue"}});
}

// The payloads are fixed samples, so repeated presses send the same values. No case calls Init for
// the others; index 0 is the only one that does.
void Test::Btn_GDTActionTrack(int index) {
    switch (index) {
    case 0:
        GDTActionTrackAdapter::Init();
        break;
    case 1:
        GDTActionTrackAdapter::registerEventByMethod("APP");
        break;
    case 2:
        GDTActionTrackAdapter::loginEventByMethod("APPLogin");
        break;
    case 3:
        GDTActionTrackAdapter::reportBindSocialAccountEventByMethod("QQ");
        break;
    case 4:
        GDTActionTrackAdapter::reportFinishQuestActionWithQuestID("1_1001", "Level", "Level1", 2, "第二节点");
        break;
    case 5:
        GDTActionTrackAdapter::reportCreateRoleActionWithRole("CreateRole001");
        break;
    // Always reports level 1; the shared level counter belongs to Btn_updateLevelEvent.
    case 6:
        GDTActionTrackAdapter::reportUpgradeLevelActionWithLevel(1);
        break;
    case 7:
        GDTActionTrackAdapter::reportViewContentActionWithContentType("皮肤", "皮肤1号", "P_1001");
        break;
    case 12:
        GDTActionTrackAdapter::reportRateActionWithRate(4.5f);
        break;
    case 13:
        GDTActionTrackAdapter::reportShareActionWithChannel("QQ");
        break;
    default:
        break;
    }
}

void Test::ResetRunState() {
    // The hooks made by Start stay registered. With the label gone their label text is dropped,
    // while their log lines still appear, until Start supplies a new label.
    m_Text.Reset();
    level = 0;
}

} // namespace Z_SDK
