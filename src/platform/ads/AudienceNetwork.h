#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

// Facebook's Audience Network SDK as the Audience Network backend uses it. This build has no such SDK:
// the calls are recorded, and tests play the network's side by calling an ad's handlers.
namespace AudienceNetwork {

class AudienceNetworkAds {
public:
    static void Initialize();
    [[nodiscard]] static int InitializeCount();
    static void Reset();
};

class AdSettings {
public:
    static void AddTestDevice(const std::string& deviceId);
    [[nodiscard]] static const std::vector<std::string>& TestDevices();
    static void Reset();
};

// One ad object of a placement: made, registered with a scene object, loaded, shown once, released.
// The handlers are set by the backend; the SDK calls them.
class AdObject {
public:
    explicit AdObject(std::string placementId) : m_placementId(std::move(placementId)) {}

    void Register(engine::GameObject* host);
    void LoadAd() { ++m_loads; }
    bool Show();
    void Dispose() { m_disposed = true; }

    [[nodiscard]] const std::string& PlacementId() const { return m_placementId; }
    [[nodiscard]] const std::string& RegisteredWith() const { return m_registeredWith; }
    [[nodiscard]] int Loads() const { return m_loads; }
    [[nodiscard]] int Shows() const { return m_shows; }
    [[nodiscard]] bool IsDisposed() const { return m_disposed; }

private:
    std::string m_placementId;
    std::string m_registeredWith;
    int m_loads = 0;
    int m_shows = 0;
    bool m_disposed = false;
};

class RewardedVideoAd : public AdObject {
public:
    using AdObject::AdObject;
    std::function<void()> RewardedVideoAdDidLoad;
    std::function<void(const std::string&)> RewardedVideoAdDidFailWithError;
    std::function<void()> RewardedVideoAdWillLogImpression;
    std::function<void()> RewardedVideoAdDidClick;
    std::function<void()> RewardedVideoAdDidSucceed;
    std::function<void()> RewardedVideoAdDidFail;
    std::function<void()> RewardedVideoAdComplete;
    std::function<void()> RewardedVideoAdDidClose;
    std::function<void()> RewardedVideoAdActivityDestroyed;
};

class InterstitialAd : public AdObject {
public:
    using AdObject::AdObject;
    std::function<void()> InterstitialAdDidLoad;
    std::function<void(const std::string&)> InterstitialAdDidFailWithError;
    std::function<void()> InterstitialAdWillLogImpression;
    std::function<void()> InterstitialAdDidClick;
    std::function<void()> InterstitialAdDidClose;
    std::function<void()> InterstitialAdActivityDestroyed;
};

} // namespace AudienceNetwork
