#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class WrapMode { Once, Loop, Clamp };

// One keyframed value on an object below the animated root. Built-in properties write the transform or the
// active flag; any other property is a registered component field written by name (colours, alphas,
// sprites, fill amounts), so the clip needs no knowledge of the UI types.
struct AnimationCurve {
    enum class Target { AnchoredPosition, LocalPosition, Scale, RotationZ, SizeDelta, Active, Field };
    std::string path; // relative to the animated object; empty for itself
    Target target = Target::AnchoredPosition;
    std::string component; // Field: registered type name
    std::string field;     // Field: field name
    int channel = -1;      // Field: write only this element of the value (3 = alpha of a colour)
    bool step = false;     // hold each key until the next (always for strings and the active flag)
    struct Key {
        float time = 0;
        std::vector<float> values;
        std::string text; // a string key (sprite references)
    };
    std::vector<Key> keys;
};

struct AnimationEvent {
    float time = 0;
    std::string function;
    MethodArg arg;
};

// A clip in our JSON format (docs/animation.md).
class AnimationClip final : public Asset {
public:
    [[nodiscard]] AssetKind Kind() const override { return AssetKind::Clip; }

    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;

    // Bad entries are logged and skipped; a clip with nothing valid is still a clip of its length.
    static std::shared_ptr<AnimationClip> FromJson(const Json& j, const std::string& clipName);
    // A clip from an asset reference ("bundle:clip"), parsed once per loaded asset.
    static std::shared_ptr<AnimationClip> Load(const std::string& ref);

    // Writes every curve's value at time t onto the objects below root.
    void Sample(GameObject& root, float t) const;
    // Calls the events in (from, to]; with includeFrom also those at `from` itself (a play's first frame).
    void FireEvents(GameObject& root, float from, float to, bool includeFrom) const;
};

// Calls a method by name on every component of obj that has it; logs when none does.
void SendAnimationEvent(GameObject& obj, const AnimationEvent& e);

// Loads a JSON asset of ours by reference and parses it once per loaded asset (the cache lets go with it).
template <typename T>
std::shared_ptr<T> LoadParsedAsset(const std::string& ref, AssetKind kind,
                                   std::shared_ptr<T> (*parse)(const Json&, const std::string&)) {
    auto asset = ResolveAssetRef(ref, kind);
    if (auto direct = std::dynamic_pointer_cast<T>(asset)) {
        return direct;
    }
    auto data = std::dynamic_pointer_cast<DataAsset>(asset);
    if (!data) {
        return nullptr;
    }
    static std::vector<std::pair<std::weak_ptr<DataAsset>, std::shared_ptr<T>>> cache;
    std::erase_if(cache, [](const auto& e) { return e.first.expired(); });
    for (auto& [weak, parsed] : cache) {
        if (weak.lock() == data) {
            return parsed;
        }
    }
    auto parsed = parse(data->json, ref);
    parsed->bundle = data->bundle;
    cache.emplace_back(data, parsed);
    return parsed;
}

} // namespace engine
