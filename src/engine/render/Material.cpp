#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

float Material::GetFloat(const std::string& name, float def) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? def : it->second;
}

Vec4 Material::GetVector(const std::string& name, Vec4 def) const {
    auto it = m_vectors.find(name);
    return it == m_vectors.end() ? def : it->second;
}

Color Material::GetColor(const std::string& name, Color def) const {
    auto it = m_colors.find(name);
    return it == m_colors.end() ? def : it->second;
}

std::shared_ptr<Sprite> Material::GetTexture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return m_floats.count(name) || m_vectors.count(name) || m_colors.count(name) || m_textures.count(name);
}

std::shared_ptr<Material> Material::Instantiate() const {
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (Instance)";
    return m;
}

std::shared_ptr<Material> Material::FromJson(const Json& j, const std::string& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    if (!j.is_object()) {
        Log::Error("material " + name + " is not a JSON object; an empty material is used");
        return m;
    }
    ReadContext ctx;
    ctx.source = "material " + name;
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
