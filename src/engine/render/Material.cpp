/*
 * Property lookups for a material, its copying and its loading from JSON. Each value type has its
 * own map, so one name may hold a float and a colour at once. The getters return the caller's
 * default, or null for a texture, when the name is absent, and add nothing to the maps. FromJson
 * fills the shader, floats, vectors and colours; textures enter through SetTexture.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

float Material::GetFloat(const std::string& prop, float def) const {
    auto it = m_floats.find(prop);
    return it == m_floats.end() ? def : it->second;
}

Vec4 Material::GetVector(const std::string& prop, Vec4 def) const {
    auto it = m_vectors.find(prop);
    return it == m_vectors.end() ? def : it->second;
}

Color Material::GetColor(const std::string& prop, Color def) const {
    auto it = m_colors.find(prop);
    return it == m_colors.end() ? def : it->second;
}

std::shared_ptr<Sprite> Material::GetTexture(const std::string& prop) const {
    auto it = m_textures.find(prop);
    return it == m_textures.end() ? nullptr : it->second;
}

// A texture stored as null still counts here, although GetTexture returns null for it just as for
// an absent name.
bool Material::HasProperty(const std::string& prop) const {
    return m_floats.count(prop) || m_vectors.count(prop) || m_colors.count(prop) || m_textures.count(prop);
}

std::shared_ptr<Material> Material::Instantiate() const {
    // The value maps are copied, but the texture map copies shared pointers, so both materials
    // refer to the same sprites. Copying an instance adds the suffix again.
    auto m = std::make_shared<Material>(*this);
    m->name = this->name + " (Instance)";
    return m;
}

std::shared_ptr<Material> Material::FromJson(const Json& j, const std::string& materialName) {
    auto m = std::make_shared<Material>();
    m->name = materialName;
    if (!j.is_object()) {
        Log::Error("material " + materialName + " is not a JSON object; an empty material is used");
        return m;
    }
    ReadContext ctx;
    ctx.source = "material " + materialName;
    if (auto it = j.find("shader"); it != j.end() && it->is_string()) {
        m->shader = it->get<std::string>();
    }
    if (auto it = j.find("floats"); it != j.end() && it->is_object()) {
        for (auto f = it->begin(); f != it->end(); ++f) {
            if (f->is_number()) {
                m->m_floats[f.key()] = f->get<float>();
            } else {
                ctx.Warn("float '" + f.key() + "' is not a number");
            }
        }
    }
    if (auto it = j.find("vectors"); it != j.end() && it->is_object()) {
        for (auto f = it->begin(); f != it->end(); ++f) {
            // Declared inside the loop, so an entry that fails to read leaves no partial value for
            // the next one.
            Vec4 v;
            if (Codec<Vec4>::Read(*f, v, ctx)) {
                m->m_vectors[f.key()] = v;
            }
        }
    }
    if (auto it = j.find("colors"); it != j.end() && it->is_object()) {
        for (auto f = it->begin(); f != it->end(); ++f) {
            Color c;
            if (Codec<Color>::Read(*f, c, ctx)) {
                m->m_colors[f.key()] = c;
            }
        }
    }
    return m;
}

} // namespace engine
