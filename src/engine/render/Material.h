#pragma once
#include "engine/assets/Asset.h"
#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Sprite;

// A shader name plus named properties. Images share a material asset or hold their own copy
// (Instantiate); effects the renderer cannot draw stay readable here for tests.
class Material final : public Asset {
public:
    [[nodiscard]] AssetKind Kind() const override { return AssetKind::Material; }

    std::string shader;

    [[nodiscard]] float GetFloat(const std::string& prop, float def = 0) const;
    void SetFloat(const std::string& prop, float v) { m_floats[prop] = v; }
    [[nodiscard]] Vec4 GetVector(const std::string& prop, Vec4 def = {}) const;
    void SetVector(const std::string& prop, Vec4 v) { m_vectors[prop] = v; }
    [[nodiscard]] Color GetColor(const std::string& prop, Color def = Color::White()) const;
    void SetColor(const std::string& prop, Color c) { m_colors[prop] = c; }
    [[nodiscard]] std::shared_ptr<Sprite> GetTexture(const std::string& prop) const;
    void SetTexture(const std::string& prop, std::shared_ptr<Sprite> t) { m_textures[prop] = std::move(t); }
    [[nodiscard]] bool HasProperty(const std::string& prop) const;

    // A per-instance copy, as an image gets when an effect must not touch the shared asset.
    [[nodiscard]] std::shared_ptr<Material> Instantiate() const;
    // Reads {"shader": "...", "floats": {..}, "vectors": {..}, "colors": {..}}; bad entries are logged.
    static std::shared_ptr<Material> FromJson(const Json& j, const std::string& materialName);

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, Vec4> m_vectors;
    std::map<std::string, Color> m_colors;
    std::map<std::string, std::shared_ptr<Sprite>> m_textures;
};

} // namespace engine
