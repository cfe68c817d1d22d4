#pragma once
#include "engine/core/Reflection.h"
#include "platform/ads/AdTable.h"
#include "platform/ads/IAdInterface.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Base of every ad-network adapter in the mediation's table: one adapter per ADTYPE, passing every request
// on to its backend `m_IAd`. Without a backend a query answers false and a command does nothing, yet the
// show notices (PlayVideoName, PlayInterstitialName) still go out with this adapter's network name.
//
//   auto* ad = AdBase::CreateObj<MyNetworkAd>(ADTYPE::A_Admob, table); // type set, Init run, registered
class AdBase : public IAdInterface {
public:
    // Set by an adapter whose network reports that its start-up finished.
    bool IsInitOk = false;
    // The backend that receives every forwarded operation; not owned unless set by OwnBackend.
    IAdInterface* m_IAd = nullptr;
    std::string AppID;
    ADTYPE adType = ADTYPE::A_Auto;

    void Init() override {}
    void RetryInitSdk() override {}
    // Once per frame for every registered adapter.
    virtual void Update() {}
    bool IsBannerReady(ADTYPE adtype) override;
    void ShowBannerAd(ADTYPE adtype) override;
    void HideBannerAd() override;
    bool IsCubeReady(ADTYPE adtype) override;
    void ShowClueAd(ADTYPE adtype) override;
    void HideClueAd() override;
    bool IsInterAdReady(ADTYPE adtype) override;
    bool IsInterAd_WaitTimeReady(ADTYPE adtype) override;
    void ShowInterstitialAd_WaitTime(ADTYPE adtype) override;
    void ShowInterstitialAd(ADTYPE adtype) override;
    bool IsRewardAdReady(ADTYPE adtype) override;
    void ShowRewardAd(ADTYPE adtype) override;
    void ShowRewardAdConfig() override;
    void ShowRewardAd2() override;
    bool IsFullScreenVideoAdReady() override;
    void ShowFullScreenVideoAd() override;
    bool IsExpressFeedReady(ADTYPE adtype) override;
    void ShowExpressFeedAd(ADTYPE adtype) override;
    void HideExpressFeedAd() override;
    void OnExitGame() override;

    // A new T with its type set and Init run; not registered anywhere.
    template <typename T>
    [[nodiscard]] static std::unique_ptr<T> CreateObj(ADTYPE type);
    // As above, added to the table under `type`. A type already in the table is refused with a warning,
    // the table is left alone and nothing is made.
    template <typename T>
    static T* CreateObj(ADTYPE type, AdTable& dic);

    // The channel's configuration asset "ZSDK/<platform>/<channel>/<assetName>" (no platform folder on this
    // desktop build). Every failure shows the native alert and gives none. The network credentials do not
    // ship in the asset: each comes from the setting "<type>.<field>" (a list as comma-separated text),
    // e.g. "QRVAsset.ProductKey". `jsonStr` receives the record as JSON text for logs, with its credentials
    // masked, or "{}".
    template <typename T>
    [[nodiscard]] static std::optional<T> GetConfig(const std::string& assetName, std::string& jsonStr);

    // One alert when the list has entries and one of them is empty.
    static void CheckID(ADTYPE type, const std::vector<std::string>& appID);

protected:
    // Makes this adapter the owner of its backend.
    void OwnBackend(std::unique_ptr<IAdInterface> backend);

private:
    static bool RefuseDuplicate(ADTYPE type, const AdTable& dic);
    // The asset's JSON, or none after the alert of the failing step.
    static std::optional<engine::Json> LoadConfigJson(const std::string& typeName,
                                                      const std::string& assetName);
    static void ApplySecretSettings(engine::Json& record, std::string_view typeName,
                                    const std::vector<std::string>& secretFields, const engine::Json& shape);
    static std::string MaskedJson(const engine::Json& record, const std::vector<std::string>& secretFields);

    std::unique_ptr<IAdInterface> m_ownedIAd;
};

template <typename T>
std::unique_ptr<T> AdBase::CreateObj(ADTYPE type) {
    static_assert(std::is_base_of_v<AdBase, T>);
    auto ad = std::make_unique<T>();
    ad->adType = type;
    ad->Init();
    return ad;
}

template <typename T>
T* AdBase::CreateObj(ADTYPE type, AdTable& dic) {
    if (RefuseDuplicate(type, dic)) {
        return nullptr;
    }
    auto ad = CreateObj<T>(type);
    T* raw = ad.get();
    dic.Add(type, std::move(ad));
    return raw;
}

template <typename T>
std::optional<T> AdBase::GetConfig(const std::string& assetName, std::string& jsonStr) {
    jsonStr = "{}";
    auto json = LoadConfigJson(std::string(T::kTypeName), assetName);
    if (!json) {
        return std::nullopt;
    }
    ApplySecretSettings(*json, T::kTypeName, T::SecretFields(), engine::Codec<T>::Write(T{}));
    T record;
    engine::ReadContext ctx;
    ctx.source = assetName;
    engine::Codec<T>::Read(*json, record, ctx);
    jsonStr = MaskedJson(engine::Codec<T>::Write(record), T::SecretFields());
    return record;
}
