#pragma once
#include "engine/assets/Asset.h"

#include <string>

namespace engine {

// A sprite field that remembers what data asked for when the asset could not be found, so the
// renderer can label the placeholder it draws instead.
struct SpriteSlot {
    AssetHandle<Sprite> sprite;
    std::string missing; // the unresolved "bundle:asset" reference, or ""
};

template <>
struct Codec<SpriteSlot> {
    static bool Read(const Json& v, SpriteSlot& out, ReadContext& ctx) {
        out.missing.clear();
        if (!Codec<AssetHandle<Sprite>>::Read(v, out.sprite, ctx)) {
            return false;
        }
        if (!out.sprite && v.is_string()) {
            out.missing = v.get<std::string>();
        }
        return true;
    }
    static Json Write(const SpriteSlot& s) {
        if (!s.sprite && !s.missing.empty()) {
            return s.missing;
        }
        return Codec<AssetHandle<Sprite>>::Write(s.sprite);
    }
    static void Remap(SpriteSlot&, const RemapTable&) {}
};

} // namespace engine
