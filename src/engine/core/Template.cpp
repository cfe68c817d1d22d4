/*
 * Builds object trees from JSON templates, copies live trees and writes a tree back to JSON. Both
 * ways of building work in two passes with lifecycle hooks suppressed: first the objects and
 * components are created, then the component fields are filled, so that the whole tree exists
 * before a field is read or copied. Only after that are the options applied and the initial
 * activation delivered. Instantiate removes what it has built if an exception interrupts it.
 */
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Deeper trees than any window needs are damaged data; building them would exhaust the stack.
constexpr size_t kMaxTemplateDepth = 256;

// The depth of the object tree, counted without recursion; stops counting past the bound.
size_t TreeDepth(const Json& root) {
    // The root counts as depth 1, so a tree of 256 levels passes and one of 257 is refused.
    std::vector<std::pair<const Json*, size_t>> stack{{&root, 1}};
    size_t deepest = 0;
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        deepest = std::max(deepest, depth);
        if (deepest > kMaxTemplateDepth) {
            break;
        }
        if (auto it = node->find("children"); it != node->end() && it->is_array()) {
            for (const auto& child : *it) {
                // Entries that are not objects are skipped here just as Build skips them, so the
                // count matches what would be built.
                if (child.is_object()) {
                    stack.emplace_back(&child, depth + 1);
                }
            }
        }
    }
    return deepest;
}

} // namespace

// Holds the state of one instantiation. Build must run before ReadFieldsPass, and the JSON given
// to Build must stay alive and unchanged until that pass ends, because the pending entries point
// into it.
class TemplateInstantiator {
public:
    explicit TemplateInstantiator(ReadContext& ctx) : m_ctx(ctx) {}

    // A text member, or `fallback` when absent; another type is reported with the template and field.
    std::string Text(const Json& node, const char* key, std::string fallback) const {
        auto it = node.find(key);
        if (it == node.end()) {
            return fallback;
        }
        if (!it->is_string()) {
            Log::Error("template " + m_ctx.source + " at " +
                       (m_ctx.objectPath.empty() ? "its root" : m_ctx.objectPath) + ": '" + key + "' is " +
                       it->type_name() + ", not text; \"" + fallback + "\" used");
            return fallback;
        }
        return it->get<std::string>();
    }

    // The first object built; the caller removes it again when the load fails half-way.
    [[nodiscard]] GameObject* FirstBuilt() const { return m_first.Get(); }

    // Creates a node before its children, so a child can take its parent's active state. Recurses
    // once per level, which is why the depth is checked beforehand.
    GameObject* Build(const Json& node, GameObject* parent) {
        std::string name = Text(node, "name", "GameObject");
        bool isRect = node.contains("rect");
        GameObject* obj = GameObject::Create(name, parent, isRect);
        // Noted straight after creation, so that a throw further down still leaves the caller a
        // handle on the partial tree.
        if (!m_first) {
            m_first = Ref<GameObject>(obj);
        }
        std::string path = parent ? m_ctx.objectPath + "/" + name : name;
        // Only an explicit boolean false deactivates; a missing member or another type leaves the
        // object as created.
        if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>()) {
            obj->m_activeSelf = false;
        }
        // An object is active in the hierarchy only if it and its parent are: an active child of
        // an inactive parent gets false.
        obj->m_activeInHierarchy = obj->m_activeSelf && (!parent || parent->m_activeInHierarchy);
        std::string saved = m_ctx.objectPath;
        // Set before the tag, transform and components are read, so their log messages name this
        // object.
        m_ctx.objectPath = path;
        if (node.contains("tag")) {
            obj->SetTag(Text(node, "tag", ""));
        }
        ReadTransform(node, *obj);
        if (auto it = node.find("components"); it != node.end() && it->is_array()) {
            for (const auto& c : *it) {
                AddComponent(c, *obj);
            }
        }
        if (auto it = node.find("children"); it != node.end() && it->is_array()) {
            for (const auto& child : *it) {
                if (child.is_object()) {
                    Build(child, obj);
                }
            }
        }
        // Restores the parent's path; otherwise the next sibling would be logged as a child of
        // this object.
        m_ctx.objectPath = saved;
        return obj;
    }

    void ReadFieldsPass() {
        for (auto& p : m_pending) {
            // The Ref yields null if the component has gone since Build, and its fields are then
            // skipped.
            if (Component* c = p.component.Get()) {
                m_ctx.objectPath = p.path;
                TypeRegistry::Instance().ReadFields(c, *p.fields, m_ctx);
            }
        }
        m_ctx.objectPath.clear();
    }

    // Copies structure, flags, tags and transforms, but not component fields. It records source
    // and copy in remap for references and in pairs for the later field pass. outRoot must start
    // null; the outermost call sets it and deeper calls leave it alone.
    static void CopyTree(GameObject* src, GameObject* parent, RemapTable& remap,
                         std::vector<std::pair<Component*, Component*>>& pairs, GameObject*& outRoot) {
        GameObject* copy = GameObject::Create(src->Name(), parent, src->rectTransform() != nullptr);
        if (!outRoot) {
            outRoot = copy;
        }
        copy->m_activeSelf = src->m_activeSelf;
        copy->m_activeInHierarchy = copy->m_activeSelf && (!parent || parent->m_activeInHierarchy);
        copy->SetTag(src->Tag());
        remap.map[src] = copy;
        CopyTransform(src->transform(), copy->transform());
        // Entered by hand, because the component loop below skips transforms.
        remap.map[&src->transform()] = &copy->transform();
        for (const auto& c : src->Components()) {
            // Create has already given the copy its own transform, and components on their way out
            // are not copied.
            if (c->IsTransform() || c->IsDestroying()) {
                continue;
            }
            const TypeInfo* t = TypeRegistry::Instance().TypeOf(c.get());
            if (!t || !t->factory) {
                Log::Error("clone of " + src->Path() + ": component " + c->TypeName() +
                           " is not registered and is left out");
                continue;
            }
            auto made = t->factory();
            // Type and enabled flag are set before AddComponent takes ownership, so the component
            // is attached in its final state.
            made->m_type = t;
            made->m_enabled = c->m_enabled;
            Component* raw = copy->AddComponent(std::move(made));
            remap.map[c.get()] = raw;
            pairs.emplace_back(c.get(), raw);
        }
        for (size_t i = 0; i < src->ChildCount(); ++i) {
            CopyTree(src->Child(i), copy, remap, pairs, outRoot);
        }
    }

    static void CopyTransform(const Transform& from, Transform& to) {
        // The fields below are written directly and not through setters, so the change is
        // announced here.
        Transform::LayoutChanged();
        to.m_localEuler = from.m_localEuler;
        to.m_localScale = from.m_localScale;
        auto* fr = dynamic_cast<const RectTransform*>(&from);
        auto* tr = dynamic_cast<RectTransform*>(&to);
        // Between two rects only z of the local position is copied; anchors, pivot, anchored
        // position and size carry the rest of the placement.
        if (fr && tr) {
            tr->m_anchorMin = fr->m_anchorMin;
            tr->m_anchorMax = fr->m_anchorMax;
            tr->m_pivot = fr->m_pivot;
            tr->m_anchoredPosition = fr->m_anchoredPosition;
            tr->m_sizeDelta = fr->m_sizeDelta;
            tr->m_localPosition.z = fr->m_localPosition.z;
        } else {
            to.m_localPosition = from.m_localPosition;
        }
    }

private:
    // A component whose fields are still to be read. The path is stored by value, because the
    // context's path keeps changing while the tree is built.
    struct Pending {
        Ref<Component> component;
        const Json* fields;
        std::string path;
    };

    // Members that are absent keep the values the object was created with. A "rect" object takes
    // precedence, and "transform" is then not looked at.
    void ReadTransform(const Json& node, GameObject& obj) {
        Transform::LayoutChanged();
        Transform& t = obj.transform();
        auto vec3 = [&](const Json& v, Vec3 def) {
            Vec3 out = def;
            // A plain number sets only z: a rotation of 90 over (0, 0, 0) gives (0, 0, 90).
            if (v.is_number()) {
                out = {def.x, def.y, v.get<float>()};
            } else {
                Codec<Vec3>::Read(v, out, m_ctx);
            }
            return out;
        };
        if (auto it = node.find("rect"); it != node.end() && it->is_object()) {
            // Not null here, since Build creates a rect object whenever the node has a "rect"
            // member.
            auto* r = obj.rectTransform();
            const Json& j = *it;
            auto v2 = [&](const char* key, Vec2 def) {
                Vec2 out = def;
                if (auto f = j.find(key); f != j.end()) {
                    Codec<Vec2>::Read(*f, out, m_ctx);
                }
                return out;
            };
            r->m_anchorMin = v2("anchorMin", r->m_anchorMin);
            r->m_anchorMax = v2("anchorMax", r->m_anchorMax);
            r->m_pivot = v2("pivot", r->m_pivot);
            r->m_anchoredPosition = v2("anchoredPosition", r->m_anchoredPosition);
            r->m_sizeDelta = v2("sizeDelta", r->m_sizeDelta);
            if (auto f = j.find("z"); f != j.end() && f->is_number()) {
                r->m_localPosition.z = f->get<float>();
            }
            if (auto f = j.find("scale"); f != j.end()) {
                r->m_localScale = vec3(*f, r->m_localScale);
            }
            if (auto f = j.find("rotation"); f != j.end()) {
                r->m_localEuler = vec3(*f, r->m_localEuler);
            }
        } else if (auto tj = node.find("transform"); tj != node.end() && tj->is_object()) {
            const Json& j = *tj;
            if (auto f = j.find("position"); f != j.end()) {
                t.m_localPosition = vec3(*f, t.m_localPosition);
            }
            if (auto f = j.find("scale"); f != j.end()) {
                t.m_localScale = vec3(*f, t.m_localScale);
            }
            if (auto f = j.find("rotation"); f != j.end()) {
                t.m_localEuler = vec3(*f, t.m_localEuler);
            }
        }
    }

    void AddComponent(const Json& c, GameObject& obj) {
        if (!c.is_object()) {
            return;
        }
        std::string type = Text(c, "type", "");
        const TypeInfo* info = TypeRegistry::Instance().Find(type);
        // An unknown type costs only this component; the rest of the object is still built.
        if (!info || !info->factory) {
            Log::Warning("template " + m_ctx.source + " at " + m_ctx.objectPath +
                         ": unknown component type '" + type + "' skipped");
            return;
        }
        auto made = info->factory();
        made->m_type = info;
        if (auto it = c.find("enabled"); it != c.end() && it->is_boolean()) {
            made->m_enabled = it->get<bool>();
        }
        Component* raw = obj.AddComponent(std::move(made));
        if (auto it = c.find("fields"); it != c.end()) {
            // Reading waits for ReadFieldsPass, when the rest of the tree exists.
            m_pending.push_back({Ref<Component>(raw), &*it, m_ctx.objectPath});
        }
    }

    ReadContext& m_ctx;
    std::vector<Pending> m_pending;
    Ref<GameObject> m_first;
};

namespace {

// Without keepName a template named "Door" yields "Door(Clone)". Scale and position replace the
// template's own values only when given.
void ApplyOptions(GameObject* obj, const std::string& baseName, const InstantiateOptions& opt) {
    if (!opt.keepName) {
        obj->SetName(baseName + "(Clone)");
    }
    if (opt.localScale) {
        obj->transform().SetLocalScale(*opt.localScale);
    }
    if (opt.localPosition) {
        obj->transform().SetLocalPosition(*opt.localPosition);
    }
}

} // namespace

GameObject* Templates::Instantiate(const Json& data, const std::string& source,
                                   const InstantiateOptions& opt) {
    const Json* rootNode = &data;
    // Accepts both a bare node and a wrapper object that holds the node under "root".
    if (data.is_object() && data.contains("root") && data["root"].is_object()) {
        rootNode = &data["root"];
    }
    if (!rootNode->is_object()) {
        Log::Error("template " + source + " is not an object tree; nothing instantiated");
        return nullptr;
    }
    if (TreeDepth(*rootNode) > kMaxTemplateDepth) {
        Log::Error("template " + source + " nests objects deeper than " + std::to_string(kMaxTemplateDepth) +
                   " levels; nothing instantiated");
        return nullptr;
    }
    Scene& scene = Scene::Current();
    ReadContext ctx;
    ctx.source = source;
    TemplateInstantiator inst(ctx);
    ctx.rootName = inst.Text(*rootNode, "name", "GameObject");
    // Suppression is a counter, so an instantiation nested in another does not lift it early. The
    // try block makes sure that the pop below is reached when a std::exception is thrown.
    scene.PushSuppressLifecycle();
    GameObject* root = nullptr;
    try {
        root = inst.Build(*rootNode, opt.parent);
        ctx.root = root;
        inst.ReadFieldsPass();
        // Run last, once the fields of the whole tree have been read.
        for (auto& f : ctx.fixups) {
            f();
        }
    } catch (const std::exception& e) {
        Log::Error("template " + source + " failed to load, nothing of it is kept: " + e.what());
        root = nullptr;
        // If Build itself threw, root was never assigned, so the partial tree is reached through
        // the first object built.
        if (GameObject* partial = inst.FirstBuilt()) {
            GameObject::DestroyImmediate(partial); // no half-built window stays behind
        }
    }
    scene.PopSuppressLifecycle();
    if (!root) {
        return nullptr;
    }
    ApplyOptions(root, ctx.rootName, opt);
    // Hooks run during activation and may destroy the new object; the Ref then yields null instead
    // of a dangling pointer.
    Ref<GameObject> r(root);
    root->DeliverInitialActivation();
    return r.Get();
}

GameObject* Templates::InstantiateText(std::string_view text, const std::string& source,
                                       const InstantiateOptions& opt) {
    // With exceptions turned off, a syntax error comes back as a discarded value.
    Json data = Json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        Log::Error("template " + source + " is not valid JSON; nothing instantiated");
        return nullptr;
    }
    return Instantiate(data, source, opt);
}

GameObject* Templates::Clone(GameObject* original, const InstantiateOptions& opt) {
    if (!original) {
        Log::Error("Clone: the original is missing");
        return nullptr;
    }
    Scene& scene = Scene::Current();
    RemapTable remap;
    std::vector<std::pair<Component*, Component*>> pairs;
    GameObject* root = nullptr;
    scene.PushSuppressLifecycle();
    TemplateInstantiator::CopyTree(original, opt.parent, remap, pairs, root);
    // Runs after the whole tree is copied, so remap already knows objects that come later in the
    // tree than the component referring to them.
    for (auto& [src, dst] : pairs) {
        TypeRegistry::Instance().CopyFields(src, dst, remap);
    }
    scene.PopSuppressLifecycle();
    // The copied local position would mean another place under a different parent, so the world
    // position is set again. A localPosition option is applied afterwards and wins.
    if (opt.keepWorld && opt.parent) {
        root->transform().SetPosition(original->transform().Position());
    }
    ApplyOptions(root, original->Name(), opt);
    Ref<GameObject> r(root);
    root->DeliverInitialActivation();
    return r.Get();
}

// Writes the member names that Build reads, recursing through the children. obj must not be null.
// Defaults are left out: "active" appears only when false, and empty component or child lists are
// dropped.
Json Templates::Serialize(const GameObject* obj) {
    Json j = Json::object();
    j["name"] = obj->Name();
    if (!obj->ActiveSelf()) {
        j["active"] = false;
    }
    if (const RectTransform* r = obj->rectTransform()) {
        j["rect"] = {{"anchorMin", Codec<Vec2>::Write(r->AnchorMin())},
                     {"anchorMax", Codec<Vec2>::Write(r->AnchorMax())},
                     {"pivot", Codec<Vec2>::Write(r->Pivot())},
                     {"anchoredPosition", Codec<Vec2>::Write(r->AnchoredPosition())},
                     {"sizeDelta", Codec<Vec2>::Write(r->SizeDelta())},
                     {"scale", Codec<Vec3>::Write(r->LocalScale())}};
    }
    Json comps = Json::array();
    for (const auto& c : obj->Components()) {
        if (c->IsTransform()) {
            continue;
        }
        comps.push_back({{"type", c->TypeName()}, {"fields", TypeRegistry::Instance().WriteFields(c.get())}});
    }
    if (!comps.empty()) {
        j["components"] = comps;
    }
    Json kids = Json::array();
    for (size_t i = 0; i < obj->ChildCount(); ++i) {
        kids.push_back(Serialize(obj->Child(i)));
    }
    if (!kids.empty()) {
        j["children"] = kids;
    }
    return j;
}

} // namespace engine
