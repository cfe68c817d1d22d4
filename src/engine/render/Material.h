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

    [[nodiscard]] float GetFloat(const std::string& name, float def = 0) const;
    void SetFloat(const std::string& name, float v) { m_floats[name] = v; }
    [[nodiscard]] Vec4 GetVector(const std::string& name, Vec4 def = {}) const;
    void SetVector(const std::string& name, Vec4 v) { m_vectors[name] = v; }
    [[nodiscard]] Color GetColor(const std::string& name, Color def = Color::White()) const;
    void SetColor(const std::string& name, Color c) { m_colors[name] = c; }
    [[nodiscard]] std::shared_ptr<Sprite> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Sprite> t) { m_textures[name] = std::move(t); }
    [[nodiscard]] bool HasProperty(const std::string& name) const;

    // A per-instance copy, as an image gets when an effect must not touch the shared asset.
    [[nodiscard]] std::shared_ptr<Material> Instantiate() const;
    // Reads {"shader": "...", "floats": {..}, "vectors": {..}, "colors": {..}}; bad entries are logged.
    static std::shared_ptr<Material> FromJson(const Json& j, const std::string& name);

private:
    std::map<std::string, float> m_floats;
    std::map<std::string, Vec4> m_vectors;
    std::map<std::string, Color> m_colors;
    std::map<std::string, std::shared_ptr<Sprite>> m_textures;
};

} // namespace engine
