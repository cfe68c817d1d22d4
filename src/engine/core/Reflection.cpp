/*
 * Turns names and JSON values into method calls, field writes and object pointers on live
 * components. The registry finds a component's TypeInfo, the TypeInfo searches itself and then its
 * bases, and the entry found runs on the pointer that the owning type's upcast returns. Each step
 * up the chain is a lookup in the registry singleton, so an unregistered base ends the walk. The
 * parsing helpers for numbers, colours and reference paths serve the codecs.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Strings.h"

#include <charconv>

namespace engine {

// The case numbers are the positions of the alternatives in MethodArg, so a change of order there
// needs the same change here. Index 0, the empty argument, takes the default.
ArgKind KindOf(const MethodArg& arg) {
    switch (arg.index()) {
    case 1:
        return ArgKind::Int;
    case 2:
        return ArgKind::Float;
    case 3:
        return ArgKind::String;
    case 4:
        return ArgKind::Bool;
    case 5:
        return ArgKind::Object;
    case 6:
        return ArgKind::Vec2;
    default:
        return ArgKind::None;
    }
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
    case ArgKind::None:
        return "none";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::String:
        return "string";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::Object:
        return "object";
    case ArgKind::Vec2:
        return "Vector2";
    }
    return "?";
}

// Tries the alternatives in turn. A float is cut toward zero, so 2.9 gives 2 and -2.9 gives -2;
// text that does not parse, an object, a Vec2 or an empty argument gives 0.
int ArgToInt(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) {
        return *i;
    }
    if (auto* f = std::get_if<float>(&a)) {
        return static_cast<int>(*f);
    }
    if (auto* b = std::get_if<bool>(&a)) {
        return *b ? 1 : 0;
    }
    if (auto* s = std::get_if<std::string>(&a)) {
        return ParseInt(*s).value_or(0);
    }
    return 0;
}

float ArgToFloat(const MethodArg& a) {
    if (auto* f = std::get_if<float>(&a)) {
        return *f;
    }
    if (auto* i = std::get_if<int>(&a)) {
        return static_cast<float>(*i);
    }
    if (auto* s = std::get_if<std::string>(&a)) {
        return static_cast<float>(ParseDouble(*s).value_or(0));
    }
    return 0;
}

std::string ArgToString(const MethodArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) {
        return *s;
    }
    if (auto* i = std::get_if<int>(&a)) {
        return std::to_string(*i);
    }
    if (auto* f = std::get_if<float>(&a)) {
        return FormatFloat(*f);
    }
    if (auto* b = std::get_if<bool>(&a)) {
        return *b ? "True" : "False";
    }
    return {};
}

// Text is true only as "true" in any letter case or as exactly "1", so "yes" and "2" are false
// although the int 2 is true.
bool ArgToBool(const MethodArg& a) {
    if (auto* b = std::get_if<bool>(&a)) {
        return *b;
    }
    if (auto* i = std::get_if<int>(&a)) {
        return *i != 0;
    }
    if (auto* s = std::get_if<std::string>(&a)) {
        return EqualsIgnoreCase(*s, "true") || *s == "1";
    }
    return false;
}

// The first segment must name the root, either as the data calls it or as the live object is
// called now. With rootName "Panel" and a root named "Panel(Clone)", both "Panel/a/b" and
// "Panel(Clone)/a/b" search for "a/b" below the root.
GameObject* ReadContext::ResolvePath(const std::string& path) const {
    if (!root) {
        return nullptr;
    }
    if (path.empty() || path == ".") {
        return root;
    }
    std::string_view p = path;
    size_t slash = p.find('/');
    // Without a slash the position is npos and the whole path becomes the first segment.
    std::string_view first = p.substr(0, slash);
    if (first == rootName || first == root->Name()) {
        if (slash == std::string_view::npos) {
            return root;
        }
        return root->Find(p.substr(slash + 1));
    }
    return nullptr;
}

void ReadContext::Warn(const std::string& what) const {
    Log::Warning("template " + source + (objectPath.empty() ? "" : " at " + objectPath) + ": " + what);
}

// Looked up on each call rather than stored, so a type may be registered before its base.
const TypeInfo* TypeInfo::Base() const {
    return baseType ? TypeRegistry::Instance().Find(*baseType) : nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        if (t->name == typeName) {
            return true;
        }
    }
    return false;
}

// An exact kind anywhere in the chain beats a nearer method of another kind: if the derived type
// has Show(int) and its base Show(string), a string argument picks the base's. Without an exact
// match the first one met, most derived first, is returned. The TypeInfo in the pair is the owner,
// whose upcast must supply the object pointer.
std::pair<const TypeInfo*, const MethodInfo*> TypeInfo::FindMethod(std::string_view n, ArgKind preferred) const {
    std::pair<const TypeInfo*, const MethodInfo*> fallback{nullptr, nullptr};
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const auto& m : t->methods) {
            if (m.name != n) {
                continue;
            }
            if (m.kind == preferred) {
                return {t, &m};
            }
            if (!fallback.second) {
                fallback = {t, &m};
            }
        }
    }
    return fallback;
}

// The search starts at the most derived type, so its field hides a base field of the same name.
std::pair<const TypeInfo*, const FieldInfo*> TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        for (const auto& f : t->fields) {
            if (f.name == n) {
                return {t, &f};
            }
        }
    }
    return {nullptr, nullptr};
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    if (auto it = m_byType.find(info->type); it != m_byType.end()) {
        return *it->second; // registered twice: the first one stands
    }
    // The TypeInfo sits on the heap, so this pointer stays good after the unique_ptr moves and
    // when m_types grows.
    TypeInfo* raw = info.get();
    m_byName[raw->name] = raw;
    m_byType.emplace(raw->type, raw);
    m_types.push_back(std::move(info));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Component* c) const {
    if (!c) {
        return nullptr;
    }
    if (c->Type()) {
        return c->Type();
    }
    // typeid of the dereferenced component gives its dynamic class, and that exact class must be
    // registered to be found.
    return Find(std::type_index(typeid(*c)));
}

Component* TypeRegistry::AddComponent(GameObject& obj, std::string_view typeName) {
    const TypeInfo* info = Find(typeName);
    // Abstract components, components without a default constructor and records have no factory
    // and end here too, although their names are known.
    if (!info || !info->factory) {
        Log::Error("unknown component type '" + std::string(typeName) + "' on " + obj.Path());
        return nullptr;
    }
    auto c = info->factory();
    // Set before the object takes the component, so that TypeOf already finds the stored type in
    // code that runs while it is being attached.
    c->m_type = info;
    return obj.AddComponent(std::move(c));
}

bool TypeRegistry::Invoke(Component* c, std::string_view method, const MethodArg& arg) const {
    if (!c) {
        return false;
    }
    const TypeInfo* info = TypeOf(c);
    if (!info) {
        Log::Error("invoke '" + std::string(method) + "': component on " + c->gameObject().Path() +
                   " has no registered type");
        return false;
    }
    // The method may be an overload of another kind; its closure then converts the argument, so
    // the string "7" reaches an int method as 7.
    auto [owner, m] = info->FindMethod(method, KindOf(arg));
    if (!m) {
        Log::Error("invoke: " + info->name + " on " + c->gameObject().Path() + " has no method '" +
                   std::string(method) + "'");
        return false;
    }
    // Exceptions derived from std::exception become a log line and false; others pass through to
    // the caller.
    try {
        m->invoke(owner->upcast(c), arg);
    } catch (const std::exception& e) {
        Log::Error("invoke: " + info->name + "." + std::string(method) + " on " + c->gameObject().Path() +
                   " failed: " + e.what());
        return false;
    }
    return true;
}

bool TypeRegistry::HasMethod(const Component* c, std::string_view method) const {
    const TypeInfo* info = TypeOf(c);
    // The kind passed does not matter, since any overload of that name is returned as the
    // fallback.
    return info && info->FindMethod(method, ArgKind::None).second != nullptr;
}

void TypeRegistry::ReadFields(Component* c, const Json& fields, ReadContext& ctx) const {
    const TypeInfo* info = TypeOf(c);
    if (!info || !fields.is_object()) {
        return;
    }
    // The keys in the data drive the loop: a field the data leaves out keeps its value, and an
    // unknown or bad entry does not stop the ones after it.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        auto [owner, f] = info->FindField(it.key());
        if (!f) {
            ctx.Warn("unknown field '" + it.key() + "' of " + info->name);
            continue;
        }
        if (!f->read(owner->upcast(c), it.value(), ctx)) {
            ctx.Warn("bad value for field '" + it.key() + "' of " + info->name + "; default kept");
        }
    }
}

Json TypeRegistry::WriteFields(const Component* c) const {
    Json j = Json::object();
    const TypeInfo* info = TypeOf(c);
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = info; t; t = t->Base()) {
        // Putting each base in front gives base-first order, so a derived field overwrites a base
        // field of the same name in the JSON, in line with FindField.
        chain.insert(chain.begin(), t);
    }
    for (const TypeInfo* t : chain) {
        const void* p = t->upcast(const_cast<Component*>(c));
        for (const auto& f : t->fields) {
            j[f.name] = f.write(p);
        }
    }
    return j;
}

void TypeRegistry::CopyFields(const Component* src, Component* dst, const RemapTable& remap) const {
    const TypeInfo* info = TypeOf(src);
    for (const TypeInfo* t = info; t; t = t->Base()) {
        const void* s = t->upcast(const_cast<Component*>(src));
        void* d = t->upcast(dst);
        // The chain is that of src. If dst is of another class, upcast gives null for the types it
        // lacks, and just the fields of shared bases are copied.
        if (!s || !d) {
            continue;
        }
        for (const auto& f : t->fields) {
            f.copy(s, d, remap);
        }
    }
}

bool ReadNumber(const Json& v, double& out) {
    if (v.is_number()) {
        out = v.get<double>();
        return true;
    }
    if (v.is_boolean()) {
        out = v.get<bool>() ? 1 : 0;
        return true;
    }
    return false;
}

// Entries that are absent leave out as the caller filled it: with n = 3, [5] changes the first
// float alone, and extra array items are ignored.
bool ReadFloats(const Json& v, float* out, int n, const char* const* names) {
    if (v.is_array()) {
        for (int i = 0; i < n && i < static_cast<int>(v.size()); ++i) {
            double d = 0;
            if (!ReadNumber(v[static_cast<size_t>(i)], d)) {
                return false;
            }
            out[i] = static_cast<float>(d);
        }
        return true;
    }
    if (v.is_object()) {
        for (int i = 0; i < n; ++i) {
            if (auto it = v.find(names[i]); it != v.end()) {
                double d = 0;
                if (!ReadNumber(*it, d)) {
                    return false;
                }
                out[i] = static_cast<float>(d);
            }
        }
        return true;
    }
    return false;
}

bool Codec<Color>::Read(const Json& v, Color& o, ReadContext&) {
    if (v.is_string()) {
        auto c = ParseHtmlColor(v.get<std::string>());
        if (!c) {
            return false;
        }
        o = *c;
        return true;
    }
    static const char* const n[] = {"r", "g", "b", "a"};
    // Starts from the current colour, so {"a": 0.5} changes alpha and keeps the rest.
    float f[4] = {o.r, o.g, o.b, o.a};
    bool ok = ReadFloats(v, f, 4, n);
    o = {f[0], f[1], f[2], f[3]};
    return ok;
}

// "Root/a|Image#1" gives path "Root/a", type "Image" and index 1. A '#' counts only after a bar;
// without one the whole text is the path. The object form needs a string path, while type and
// index are optional.
bool RefPath::Parse(const Json& v, RefPath& out) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        size_t bar = s.find('|');
        if (bar != std::string::npos) {
            out.path = s.substr(0, bar);
            std::string t = s.substr(bar + 1);
            size_t hash = t.find('#');
            if (hash != std::string::npos) {
                out.index = ParseInt(t.substr(hash + 1)).value_or(0);
                t = t.substr(0, hash);
            }
            out.type = t;
        } else {
            out.path = s;
        }
        return true;
    }
    if (v.is_object()) {
        if (auto it = v.find("path"); it != v.end() && it->is_string()) {
            out.path = it->get<std::string>();
        } else {
            return false;
        }
        if (auto it = v.find("type"); it != v.end() && it->is_string()) {
            out.type = it->get<std::string>();
        }
        if (auto it = v.find("index"); it != v.end() && it->is_number_integer()) {
            out.index = it->get<int>();
        }
        return true;
    }
    return false;
}

// The index counts matching components from 0 in the object's order: for Image, Text, Image and
// type "Image", index 1 gives the third. obj must not be null.
Component* ResolveComponent(GameObject* obj, const std::string& typeName, int index, std::type_index want) {
    int seen = 0;
    const TypeRegistry& reg = TypeRegistry::Instance();
    const TypeInfo* wanted = reg.Find(want);
    for (const auto& c : obj->Components()) {
        const TypeInfo* t = reg.TypeOf(c.get());
        bool match = false;
        // A given name also accepts types derived from it. Without a name the wanted C++ type
        // decides: through its upcast if registered, which accepts derived classes, otherwise by
        // exact class.
        if (!typeName.empty()) {
            match = t && t->IsA(typeName);
        } else if (wanted && wanted->upcast) {
            match = wanted->upcast(c.get()) != nullptr;
        } else {
            match = std::type_index(typeid(*c)) == want;
        }
        if (match) {
            if (seen == index) {
                return c.get();
            }
            ++seen;
        }
    }
    return nullptr;
}

} // namespace engine
