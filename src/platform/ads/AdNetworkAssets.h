/*
 * Defines plain structs of ad identifiers and switches, one for each ad network, that are filled
 * from data and not by code here. They have no common base; instead each offers the same three
 * static members, kTypeName, Reflect and SecretFields, which lets a template handle any of them.
 * Reflect tells the engine which key belongs to which member, and SecretFields names the keys to
 * hide. The sets of fields differ between networks, so code that reads a field has to know which
 * record it holds.
 */
#pragma once
#include "engine/core/Reflection.h"

#include <string>
#include <string_view>
#include <vector>

// The per-channel configuration of each ad network, one JSON record per network under
// "ZSDK/<platform>/<channel>/<asset>" among the built-in resources. Every field is text unless noted.
// SecretFields() names the network credentials: they are masked wherever a record is turned into text.

// A_OPPO
struct OppoAsset {
    // Has to stay equal to the name RegisterAdNetworkAssets gives the type, since that text is
    // written out separately there.
    static constexpr std::string_view kTypeName = "OppoAsset";
    std::string AppSecret;
    std::string AdAppId;
    std::string BannerCodeID;
    std::string InterteristalCodeID;
    // A second interstitial ID beside the first; of these records only OPPO, VIVO and M4399 have
    // one.
    std::string InterteristalCodeID2;
    std::string RewardVideoCodeID;
    std::string SplashCodeID;
    std::string FullScreenVideoCodeID;

    static void Reflect(engine::TypeBuilder<OppoAsset>& t);
    // Static, so the names to mask can be asked from the type without a record at hand.
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_VIVO
struct VivoAsset {
    static constexpr std::string_view kTypeName = "VivoAsset";
    // Separate from AdAppId and found in this record only; the two have keys of their own and
    // neither stands in for the other.
    std::string UnionAppId;
    std::string AdAppId;
    std::string BannerCodeID;
    std::string InterteristalCodeID;
    std::string InterteristalCodeID2;
    std::string RewardVideoCodeID;
    std::string SplashCodeID;

    static void Reflect(engine::TypeBuilder<VivoAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_GDT
struct GDTAdAsset {
    static constexpr std::string_view kTypeName = "GDTAdAsset";
    std::string AdAppId;
    std::string SplashCodeID;
    std::string BannerCodeID;
    std::string CubeCodeID;
    // Only this record has this field; the feed ID of TTAdAsset is called FeedCodeID, so the two
    // are not read by one key.
    std::string NativeExpressID;
    std::string InterteristalCodeID;
    std::string RewardVideoCodeID;
    std::string GameName;
    std::string PackageName;

    static void Reflect(engine::TypeBuilder<GDTAdAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_M4399
struct M4399Asset {
    static constexpr std::string_view kTypeName = "M4399Asset";
    std::string AdAppId;
    std::string BannerCodeID;
    std::string CubeCodeID;
    std::string InterteristalCodeID;
    std::string InterteristalCodeID2;
    std::string RewardVideoCodeID;
    std::string SplashCodeID;
    std::string FullScreenVideoCodeID;

    static void Reflect(engine::TypeBuilder<M4399Asset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_TTAd
struct TTAdAsset {
    static constexpr std::string_view kTypeName = "TTAdAsset";
    std::string AdAppId;
    std::string AppName;
    std::string BannerCodeID;
    std::string CubeCodeID;
    std::string InterteristalCodeID;
    std::string RewardVideoCodeID;
    std::string FullScreenVideoCodeID;
    std::string SplashCodeID;
    std::string FeedCodeID;
    std::string GameName;
    std::string PackageName;

    static void Reflect(engine::TypeBuilder<TTAdAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_Admob
struct AdmobAsset {
    static constexpr std::string_view kTypeName = "AdmobAsset";
    // Plays the part AdAppId has elsewhere, but under its own key, which the data has to use.
    std::string AdMobAppId;
    std::string BannerCodeID;
    std::string CubeCodeID;
    std::string InterteristalCodeID;
    std::string RewardVideoCodeID;

    static void Reflect(engine::TypeBuilder<AdmobAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_EngineAd
struct EngineAdsAsset {
    static constexpr std::string_view kTypeName = "EngineAdsAsset";
    // The record's only field: there are no separate IDs for banner, interstitial or rewarded
    // video as in the larger records.
    std::string AdId;

    static void Reflect(engine::TypeBuilder<EngineAdsAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_VungleAd
struct VungleAdAsset {
    static constexpr std::string_view kTypeName = "VungleAdAsset";
    std::string AdId;
    std::string DefaultID;
    std::string RewardedID;

    static void Reflect(engine::TypeBuilder<VungleAdAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_QRV
struct QRVAsset {
    static constexpr std::string_view kTypeName = "QRVAsset";
    std::string ProductCode;
    std::string ProductKey;
    std::string GameName;
    std::string PackageName;

    static void Reflect(engine::TypeBuilder<QRVAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_FaceBook
struct FBAdAsset {
    static constexpr std::string_view kTypeName = "FBAdAsset";
    // This record starts with the ad IDs because it has no app ID field at all.
    std::string BannerCodeID;
    std::string CubeCodeID;
    std::string InterteristalCodeID;
    std::string RewardVideoCodeID;
    // The only field in these records that holds several values; it may be empty, so a reader has
    // to loop over it and not take the first element unchecked.
    std::vector<std::string> TestDeviceID;
    std::string GameName;
    std::string PackageName;

    static void Reflect(engine::TypeBuilder<FBAdAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_MTGAD
struct MTGAdAsset {
    static constexpr std::string_view kTypeName = "MTGAdAsset";
    std::string AdAppId;
    // Masked in text, unlike AdAppId above it.
    std::string AppKey;
    std::string BannerCodeID;
    std::string CubeCodeID;
    std::string InterteristalCodeID;
    std::string RewardVideoCodeID;
    std::string FullScreenVideoCodeID;
    std::string SplashCodeID;
    std::string GameName;
    std::string PackageName;

    static void Reflect(engine::TypeBuilder<MTGAdAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// A_TanvAD
struct TanvADAsset {
    static constexpr std::string_view kTypeName = "TanvADAsset";
    std::string UserId;
    std::string AdAppId;
    std::string AppKey;
    // The two Have switches start as false, so a record built in code offers neither kind of ad
    // until they are set.
    bool HaveInterteristalAd = false;
    bool HaveRecommendAd = false;
    std::string AdmobID;
    // Starts as true, unlike the two switches above, so turning it off takes an explicit false.
    bool isCheckUmeng = true;
    std::string GameName;
    std::string PackageName;

    static void Reflect(engine::TypeBuilder<TanvADAsset>& t);
    [[nodiscard]] static std::vector<std::string> SecretFields();
};

// Registers the record types so data and logs name them.
void RegisterAdNetworkAssets();
