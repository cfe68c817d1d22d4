/*
 * Describes each ad network's record to the engine's reflection and registers the record types
 * with the type registry. A Reflect function pairs a text key with a member pointer for each data
 * member, so generic code can reach the fields without knowing the struct. SecretFields picks out
 * of those same keys the ones to mask; an empty list means that no field of that record is masked.
 * RegisterAdNetworkAssets has to run before anything looks a record type up by name.
 */
#include "platform/ads/AdNetworkAssets.h"

#include "engine/core/Reflection.h"

// The quoted keys belong to the stored data, the member pointers to the struct. Renaming a member
// alone leaves existing records readable, while changing a key stops it matching them. A new
// member needs a line here too, or reflection does not know it.
void OppoAsset::Reflect(engine::TypeBuilder<OppoAsset>& t) {
    t.Field("AppSecret", &OppoAsset::AppSecret);
    t.Field("AdAppId", &OppoAsset::AdAppId);
    t.Field("BannerCodeID", &OppoAsset::BannerCodeID);
    t.Field("InterteristalCodeID", &OppoAsset::InterteristalCodeID);
    t.Field("InterteristalCodeID2", &OppoAsset::InterteristalCodeID2);
    t.Field("RewardVideoCodeID", &OppoAsset::RewardVideoCodeID);
    t.Field("SplashCodeID", &OppoAsset::SplashCodeID);
    t.Field("FullScreenVideoCodeID", &OppoAsset::FullScreenVideoCodeID);
}
// The entry is matched by text, so it has to equal the key given to Field above. The compiler
// cannot notice a mismatch, and a misspelt entry would leave the value unmasked.
std::vector<std::string> OppoAsset::SecretFields() {
    return {"AppSecret"};
}

void VivoAsset::Reflect(engine::TypeBuilder<VivoAsset>& t) {
    t.Field("UnionAppId", &VivoAsset::UnionAppId);
    t.Field("AdAppId", &VivoAsset::AdAppId);
    t.Field("BannerCodeID", &VivoAsset::BannerCodeID);
    t.Field("InterteristalCodeID", &VivoAsset::InterteristalCodeID);
    t.Field("InterteristalCodeID2", &VivoAsset::InterteristalCodeID2);
    t.Field("RewardVideoCodeID", &VivoAsset::RewardVideoCodeID);
    t.Field("SplashCodeID", &VivoAsset::SplashCodeID);
}
// The function is needed even with nothing to list: the records share no base class, so code
// written for any record type can only find SecretFields by its name on the struct.
std::vector<std::string> VivoAsset::SecretFields() {
    return {};
}

void GDTAdAsset::Reflect(engine::TypeBuilder<GDTAdAsset>& t) {
    t.Field("AdAppId", &GDTAdAsset::AdAppId);
    t.Field("SplashCodeID", &GDTAdAsset::SplashCodeID);
    t.Field("BannerCodeID", &GDTAdAsset::BannerCodeID);
    t.Field("CubeCodeID", &GDTAdAsset::CubeCodeID);
    t.Field("NativeExpressID", &GDTAdAsset::NativeExpressID);
    t.Field("InterteristalCodeID", &GDTAdAsset::InterteristalCodeID);
    t.Field("RewardVideoCodeID", &GDTAdAsset::RewardVideoCodeID);
    t.Field("GameName", &GDTAdAsset::GameName);
    t.Field("PackageName", &GDTAdAsset::PackageName);
}
std::vector<std::string> GDTAdAsset::SecretFields() {
    return {};
}

void M4399Asset::Reflect(engine::TypeBuilder<M4399Asset>& t) {
    t.Field("AdAppId", &M4399Asset::AdAppId);
    t.Field("BannerCodeID", &M4399Asset::BannerCodeID);
    t.Field("CubeCodeID", &M4399Asset::CubeCodeID);
    t.Field("InterteristalCodeID", &M4399Asset::InterteristalCodeID);
    t.Field("InterteristalCodeID2", &M4399Asset::InterteristalCodeID2);
    t.Field("RewardVideoCodeID", &M4399Asset::RewardVideoCodeID);
    t.Field("SplashCodeID", &M4399Asset::SplashCodeID);
    t.Field("FullScreenVideoCodeID", &M4399Asset::FullScreenVideoCodeID);
}
std::vector<std::string> M4399Asset::SecretFields() {
    return {};
}

void TTAdAsset::Reflect(engine::TypeBuilder<TTAdAsset>& t) {
    t.Field("AdAppId", &TTAdAsset::AdAppId);
    t.Field("AppName", &TTAdAsset::AppName);
    t.Field("BannerCodeID", &TTAdAsset::BannerCodeID);
    t.Field("CubeCodeID", &TTAdAsset::CubeCodeID);
    t.Field("InterteristalCodeID", &TTAdAsset::InterteristalCodeID);
    t.Field("RewardVideoCodeID", &TTAdAsset::RewardVideoCodeID);
    t.Field("FullScreenVideoCodeID", &TTAdAsset::FullScreenVideoCodeID);
    t.Field("SplashCodeID", &TTAdAsset::SplashCodeID);
    t.Field("FeedCodeID", &TTAdAsset::FeedCodeID);
    t.Field("GameName", &TTAdAsset::GameName);
    t.Field("PackageName", &TTAdAsset::PackageName);
}
std::vector<std::string> TTAdAsset::SecretFields() {
    return {};
}

void AdmobAsset::Reflect(engine::TypeBuilder<AdmobAsset>& t) {
    // The key is AdMobAppId here, not the AdAppId of records such as OppoAsset, so code that looks
    // for the app ID by key cannot treat them alike.
    t.Field("AdMobAppId", &AdmobAsset::AdMobAppId);
    t.Field("BannerCodeID", &AdmobAsset::BannerCodeID);
    t.Field("CubeCodeID", &AdmobAsset::CubeCodeID);
    t.Field("InterteristalCodeID", &AdmobAsset::InterteristalCodeID);
    t.Field("RewardVideoCodeID", &AdmobAsset::RewardVideoCodeID);
}
std::vector<std::string> AdmobAsset::SecretFields() {
    return {};
}

void EngineAdsAsset::Reflect(engine::TypeBuilder<EngineAdsAsset>& t) {
    t.Field("AdId", &EngineAdsAsset::AdId);
}
std::vector<std::string> EngineAdsAsset::SecretFields() {
    return {};
}

void VungleAdAsset::Reflect(engine::TypeBuilder<VungleAdAsset>& t) {
    t.Field("AdId", &VungleAdAsset::AdId);
    t.Field("DefaultID", &VungleAdAsset::DefaultID);
    t.Field("RewardedID", &VungleAdAsset::RewardedID);
}
std::vector<std::string> VungleAdAsset::SecretFields() {
    return {};
}

void QRVAsset::Reflect(engine::TypeBuilder<QRVAsset>& t) {
    t.Field("ProductCode", &QRVAsset::ProductCode);
    t.Field("ProductKey", &QRVAsset::ProductKey);
    t.Field("GameName", &QRVAsset::GameName);
    t.Field("PackageName", &QRVAsset::PackageName);
}
// Both product values are masked, while GameName and PackageName stay readable in a printed
// record.
std::vector<std::string> QRVAsset::SecretFields() {
    return {"ProductCode", "ProductKey"};
}

void FBAdAsset::Reflect(engine::TypeBuilder<FBAdAsset>& t) {
    t.Field("BannerCodeID", &FBAdAsset::BannerCodeID);
    t.Field("CubeCodeID", &FBAdAsset::CubeCodeID);
    t.Field("InterteristalCodeID", &FBAdAsset::InterteristalCodeID);
    t.Field("RewardVideoCodeID", &FBAdAsset::RewardVideoCodeID);
    // Bound to a list of strings, where the other keys of this record are bound to one string
    // each.
    t.Field("TestDeviceID", &FBAdAsset::TestDeviceID);
    t.Field("GameName", &FBAdAsset::GameName);
    t.Field("PackageName", &FBAdAsset::PackageName);
}
// Entries name fields, not elements, so this one stands for the list as a whole.
std::vector<std::string> FBAdAsset::SecretFields() {
    return {"TestDeviceID"};
}

void MTGAdAsset::Reflect(engine::TypeBuilder<MTGAdAsset>& t) {
    t.Field("AdAppId", &MTGAdAsset::AdAppId);
    t.Field("AppKey", &MTGAdAsset::AppKey);
    t.Field("BannerCodeID", &MTGAdAsset::BannerCodeID);
    t.Field("CubeCodeID", &MTGAdAsset::CubeCodeID);
    t.Field("InterteristalCodeID", &MTGAdAsset::InterteristalCodeID);
    t.Field("RewardVideoCodeID", &MTGAdAsset::RewardVideoCodeID);
    t.Field("FullScreenVideoCodeID", &MTGAdAsset::FullScreenVideoCodeID);
    t.Field("SplashCodeID", &MTGAdAsset::SplashCodeID);
    t.Field("GameName", &MTGAdAsset::GameName);
    t.Field("PackageName", &MTGAdAsset::PackageName);
}
// AppKey is listed but AdAppId is not, so a printed record still shows which app it is for.
std::vector<std::string> MTGAdAsset::SecretFields() {
    return {"AppKey"};
}

void TanvADAsset::Reflect(engine::TypeBuilder<TanvADAsset>& t) {
    t.Field("UserId", &TanvADAsset::UserId);
    t.Field("AdAppId", &TanvADAsset::AdAppId);
    t.Field("AppKey", &TanvADAsset::AppKey);
    // Bound to a bool, like HaveRecommendAd and isCheckUmeng below, so these three keys carry a
    // truth value where the rest of the record carries text.
    t.Field("HaveInterteristalAd", &TanvADAsset::HaveInterteristalAd);
    t.Field("HaveRecommendAd", &TanvADAsset::HaveRecommendAd);
    t.Field("AdmobID", &TanvADAsset::AdmobID);
    t.Field("isCheckUmeng", &TanvADAsset::isCheckUmeng);
    t.Field("GameName", &TanvADAsset::GameName);
    t.Field("PackageName", &TanvADAsset::PackageName);
}
std::vector<std::string> TanvADAsset::SecretFields() {
    return {"AppKey"};
}

// One line per record struct, so a new struct needs its own here. The literal repeats the struct's
// kTypeName, and nothing ties the two together: if one were changed alone, a lookup by the
// constant would miss the entry.
void RegisterAdNetworkAssets() {
    // Held by reference, so the entries land in the shared registry and not in a copy.
    engine::TypeRegistry& r = engine::TypeRegistry::Instance();
    r.Add<OppoAsset>("OppoAsset");
    r.Add<VivoAsset>("VivoAsset");
    r.Add<GDTAdAsset>("GDTAdAsset");
    r.Add<M4399Asset>("M4399Asset");
    r.Add<TTAdAsset>("TTAdAsset");
    r.Add<AdmobAsset>("AdmobAsset");
    r.Add<EngineAdsAsset>("EngineAdsAsset");
    r.Add<VungleAdAsset>("VungleAdAsset");
    r.Add<QRVAsset>("QRVAsset");
    r.Add<FBAdAsset>("FBAdAsset");
    r.Add<MTGAdAsset>("MTGAdAsset");
    r.Add<TanvADAsset>("TanvADAsset");
}
