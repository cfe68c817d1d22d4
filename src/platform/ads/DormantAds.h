#pragma once
#include "platform/ads/AdBase.h"
#include "platform/ads/AdNetworkAssets.h"
#include "platform/quick/GameRoleInfo.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

// The adapters of the networks this build carries no code for. The controller calls each one's Create
// at its start and none of them adds anything to the table, so they serve no ads; they keep the table's
// network list and the bus contract complete for a build that fills one in. Their static handles
// (Instance, adsMgr) stay null for the same reason.

class OPPOAdsMgr : public AdBase {
public:
    static inline OPPOAdsMgr* Instance = nullptr;
    // Not called at the controller's start.
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
    void RetryInitSdk() override {}
    void InterstitialClose(const std::string& str);
    // The network reports a reward together with its close.
    void RewardCallBack(const std::string& flag);
    void InitCallBack(const std::string& str);
};

class VIVOAdsMgr : public AdBase {
public:
    static inline VIVOAdsMgr* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
};

class GDTAdsMgr : public AdBase {
public:
    static inline GDTAdsMgr* adsMgr = nullptr;
    // Not called at the controller's start.
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
    static void OnEvent(const std::string& actionId, const std::map<std::string, std::string>& parameters);
};

class M4399Ads : public AdBase {
public:
    static inline M4399Ads* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
};

class TTAdsMgr : public AdBase {
public:
    static inline TTAdsMgr* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
    void RetryInitSdk() override {}
    void TTCallBack(const std::string& str);
    // The network's own log lines, as warnings.
    void LogCallBack(const std::string& str);
    void InitCallBack(const std::string& str);
    void InterstitialClose(const std::string& str);
    void RewardClose(const std::string& str);
    void RewardCallBack(const std::string& flag);
};

class Google_AdmobAdMgr : public AdBase {
public:
    static inline Google_AdmobAdMgr* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
    void Update() override {}
    [[nodiscard]] static std::string GetAdMobAppId() { return {}; }

    bool m_init = false;
};

class EngineAdsMgr : public AdBase {
public:
    static inline EngineAdsMgr* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
};

class VungleAdMgr : public AdBase {
public:
    static inline VungleAdMgr* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
};

// The mediation's adapter for the second channel-SDK route.
class QRVQuickAdMgr : public AdBase {
public:
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}

    GameRoleInfo m_GameRoleInfo;
};

// The backend it would wrap is FBAD.
class FBAdsMgr : public AdBase {
public:
    static inline FBAdsMgr* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
};

class MintegralAdMgr : public AdBase {
public:
    static inline MintegralAdMgr* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
};

class TanvADManager : public AdBase {
public:
    static inline TanvADManager* Instance = nullptr;
    static void Create(ADTYPE adType, AdTable& dic);
    void Init() override {}
    void Update() override {}
    // The channel's "TanvADAsset"; the log line carries the record with its keys masked.
    [[nodiscard]] static std::optional<TanvADAsset> GetTanvADConfig();
    static void LoadRecommendAd() {}
    static void ReLoadReward() {}
};

// A publisher route of another build; not an adapter. Everything here does nothing.
class PellorinMgr {
public:
    static PellorinMgr& Instance();
    static void Create(ADTYPE adType, AdTable& dic);

    void Init() {}
    void OnLoginSuc(const std::string& loginResult) { (void)loginResult; }
    void OnLogout() {}
    void ExitGame() {}
    void SubmitGameDataAfferent() {}
    void SubmitGameDataAfferent(int type) { (void)type; }
    void ShowInterstitialAd() {}
    void ShowAd() {}
    // The callback is never called: nothing plays on this route.
    void ShowRewardAd(const std::function<void(bool)>& action) { (void)action; }
    [[nodiscard]] bool IsRewardAdLoadReady() const { return false; }
};
