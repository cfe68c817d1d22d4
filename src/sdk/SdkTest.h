#pragma once
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace Z_SDK {

// A developer's demonstration of the SDK, one operation per feature, for a demo screen's buttons: ads,
// the consent dialog, a web page, notification settings and the attribution trackers' events. Results
// go to the label given to Start, or to the log. Nothing in the game calls it. Main thread only.
class Test {
public:
    // The label results are written on.
    static inline engine::Ref<engine::Text> m_Text;
    // The level the second tracker's level event reports.
    static inline int level = 0;

    // Keeps the label, starts the SDK and hooks the notification, reward-close and video notices.
    static void Start(engine::Text* text);
    static void Btn_ShowBanner();
    static void Btn_HideBanner();
    static void ShowPrivacy();
    static void ShowWeb(const std::string& Url);
    static void Btn_ShowInter();
    static void Btn_ShowCubeAd();
    static void Btn_HideCubeAd();
    static void Btn_ShowRewardAd();
    static void Btn_VungleRewardAd();
    static void Btn_ShowFeedAd();
    static void Btn_HideFeedAd();
    static void Btn_IsNotificationOpen();
    static void Btn_OpenNotificationSetting();
    static void Btn_InitBDTrack() {}
    static void Btn_loginEvent();
    static void Btn_updateLevelEvent();
    static void Btn_questEvent();
    static void Btn_EventV3();
    // Indexes 0 to 7, 12 and 13 are the first tracker's events; any other does nothing.
    static void Btn_GDTActionTrack(int index);

    // Forgets the label and the level (a new run).
    static void ResetRunState();

private:
    static void SetLabel(std::string_view text);
};

} // namespace Z_SDK
