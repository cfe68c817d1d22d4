/*
 * Describes component and record classes at run time, so that data can create components, fill and
 * save their fields and call their methods by name. TypeRegistry::Add passes a TypeBuilder to the
 * class's static Reflect, which turns member pointers into closures over void pointers, kept in a
 * TypeInfo. Field closures go through Codec, chosen at compile time by the member's type. Reading
 * has two stages: plain values are stored at once, while references queue fixups in the
 * ReadContext that its user must run afterwards. Cloning assigns each field and then redirects its
 * references through a RemapTable.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

using Json = nlohmann::json;

// The constant argument of a method called by name (button bindings, callback lists, native messages,
// animation events). Vec2 is the dynamic value of a scroll view.
using MethodArg = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>, Vec2>;
// Mirrors the alternatives of MethodArg, with None standing for monostate; KindOf ties the two
// together.
enum class ArgKind { None, Int, Float, String, Bool, Object, Vec2 };
[[nodiscard]] ArgKind KindOf(const MethodArg& arg);
[[nodiscard]] const char* ArgKindName(ArgKind k);

// Context of reading one template: where we are (for log lines) and the references to resolve once
// every object of the template exists.
class ReadContext {
public:
    std::string source;       // template name, for log lines
    // Moves on during reading, so a queued fixup takes its own copy for its log line.
    std::string objectPath;   // current object path inside the template
    // While this is null, every path resolves to null.
    GameObject* root = nullptr;
    std::string rootName;     // the root's name in the data (before "(Clone)")
    // Filled by Codec<Ref<T>>::Read. Each closure holds the address of its Ref and a reference to
    // this context, so neither may move or go away before the list has run.
    std::vector<std::function<void()>> fixups;

    // Resolves a path written relative to the template root (root name first, "." for the root).
    [[nodiscard]] GameObject* ResolvePath(const std::string& path) const;
    void Warn(const std::string& what) const;
};

// Maps originals to copies while cloning a live object, so references inside the copy point into it.
struct RemapTable {
    // Keyed by the address of the Object base, so look up with a pointer converted to Object.
    std::unordered_map<const Object*, Object*> map;
    template <typename T>
    [[nodiscard]] T* Find(const T* original) const {
        // The cast down is unchecked: the copy stored for an original must be of the type asked
        // for.
        auto it = map.find(original);
        return it == map.end() ? nullptr : static_cast<T*>(it->second);
    }
};

// Enum names for data: `EnumNames<Ease>::Set({{"Linear", Ease::Linear}, ...})`, read by name or number.
template <typename E>
struct EnumNames {
    // A function-local static gives each enum its own table and builds it on first use, so Set may
    // be called during static initialisation.
    static std::vector<std::pair<std::string, E>>& Table() {
        static std::vector<std::pair<std::string, E>> table;
        return table;
    }
    // Replaces the whole table rather than adding to it.
    static void Set(std::vector<std::pair<std::string, E>> t) { Table() = std::move(t); }
    static std::optional<E> Parse(const std::string& name) {
        for (auto& [n, v] : Table()) {
            if (n == name) {
                return v;
            }
        }
        return std::nullopt;
    }
    // The first entry with the value wins, so a second name for the same value can be read but is
    // not written. A value without an entry is written as its number.
    static std::string Name(E v) {
        for (auto& [n, e] : Table()) {
            if (e == v) {
                return n;
            }
        }
        return std::to_string(static_cast<long long>(v));
    }
};

// Declared ahead because the closures made in TypeBuilder::Field name it; the definitions further
// down are needed when Field is instantiated.
template <typename T>
struct Codec; // Read(json, T&, ctx) -> bool; Write(const T&) -> json; Remap(T&, table)

template <typename T, typename = void>
struct HasReflect : std::false_type {};

// Type-erased access to one data member. The closures cast the void pointer straight back to the
// class that declared the field, so it must come from that class's upcast, or be the address of
// the record itself.
struct FieldInfo {
    std::string name;
    std::function<bool(void* obj, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* obj)> write;
    std::function<void(const void* src, void* dst, const RemapTable& remap)> copy;
};

// One callable entry. Overloads are separate entries that share a name and differ in kind; obj
// follows the same pointer rule as in FieldInfo.
struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<void(void* obj, const MethodArg& arg)> invoke;
};

struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so void fills the place until Add sets the real
    // type.
    std::type_index type = typeid(void);
    // An index rather than a pointer, because the base may not be registered yet when this type is
    // built.
    std::optional<std::type_index> baseType;
    // Also null for components that are abstract or lack a default constructor.
    std::function<std::unique_ptr<Component>()> factory; // null for records
    // Gives null when the component is not of this type; left empty for records.
    std::function<void*(Component*)> upcast;              // component to this type's pointer
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    [[nodiscard]] const TypeInfo* Base() const;
    [[nodiscard]] bool IsA(std::string_view typeName) const;
    // Walks the base chain; prefers the overload whose kind matches.
    [[nodiscard]] std::pair<const TypeInfo*, const MethodInfo*> FindMethod(std::string_view name,
                                                                          ArgKind preferred) const;
    [[nodiscard]] std::pair<const TypeInfo*, const FieldInfo*> FindField(std::string_view name) const;
};

// Used by T::Reflect as a chain of calls, each of which writes into the TypeInfo and returns the
// builder. It holds just a reference, so it must not outlive that TypeInfo.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    // There is one base per type, and a second call replaces the first. A class that is not a base
    // of T fails to compile.
    template <typename P>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<P, T>);
        m_info.baseType = std::type_index(typeid(P));
        return *this;
    }

    template <typename F>
    TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = name;
        // Captures the member pointer and no object, so one closure serves every instance of T.
        f.read = [member](void* obj, const Json& v, ReadContext& ctx) {
            return Codec<F>::Read(v, static_cast<T*>(obj)->*member, ctx);
        };
        f.write = [member](const void* obj) { return Codec<F>::Write(static_cast<const T*>(obj)->*member); };
        f.copy = [member](const void* src, void* dst, const RemapTable& remap) {
            // A member that cannot be copy-assigned is skipped, and the clone keeps the value it
            // was built with.
            if constexpr (std::is_copy_assignable_v<F>) {
                static_cast<T*>(dst)->*member = static_cast<const T*>(src)->*member;
                // Runs after the assignment, since it works on the references just copied: one to
                // a cloned child turns to the child's copy, one to an object outside the clone
                // stays.
                Codec<F>::Remap(static_cast<T*>(dst)->*member, remap);
            }
        };
        m_info.fields.push_back(std::move(f));
        return *this;
    }

    template <typename R>
    TypeBuilder& Method(std::string name, R (T::*fn)()) {
        // The argument is ignored, so a parameterless method can be called with any kind. Return
        // values are dropped.
        return Add(std::move(name), ArgKind::None, [fn](T* o, const MethodArg&) { (o->*fn)(); });
    }
    template <typename R, typename A>
    TypeBuilder& Method(std::string name, R (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        // Plain strips const and reference, so a const std::string& parameter is served as
        // std::string. The converted value is a temporary that lives until the call returns; the
        // method must not keep a reference to it.
        return Add(std::move(name), KindFor<Plain>(), [fn](T* o, const MethodArg& a) { (o->*fn)(Convert<Plain>(a)); });
    }

private:
    template <typename Plain>
    static constexpr ArgKind KindFor() {
        if constexpr (std::is_same_v<Plain, int>) {
            return ArgKind::Int;
        } else if constexpr (std::is_same_v<Plain, float>) {
            return ArgKind::Float;
        } else if constexpr (std::is_same_v<Plain, std::string>) {
            return ArgKind::String;
        } else if constexpr (std::is_same_v<Plain, bool>) {
            return ArgKind::Bool;
        } else if constexpr (std::is_same_v<Plain, Vec2>) {
            return ArgKind::Vec2;
        } else if constexpr (std::is_same_v<Plain, GameObject*> || std::is_same_v<Plain, Ref<GameObject>>) {
            return ArgKind::Object;
        } else {
            // The condition depends on Plain, so it fails only when this branch is instantiated,
            // not whenever the header is included.
            static_assert(sizeof(Plain) == 0, "unsupported by-name argument type");
        }
    }

    // Defined after the class, once the ArgTo functions it calls are declared.
    template <typename Plain>
    static Plain Convert(const MethodArg& a);

    // Wraps the typed call so that entries for different classes fit one MethodInfo. The cast from
    // void is right only for a pointer made by T's own upcast.
    TypeBuilder& Add(std::string name, ArgKind kind, std::function<void(T*, const MethodArg&)> call) {
        MethodInfo m;
        m.name = std::move(name);
        m.kind = kind;
        m.invoke = [call = std::move(call)](void* obj, const MethodArg& arg) { call(static_cast<T*>(obj), arg); };
        m_info.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo& m_info;
};

// Converts a by-name argument to what the method takes; mismatches fall back to a default.
[[nodiscard]] int ArgToInt(const MethodArg& a);
[[nodiscard]] float ArgToFloat(const MethodArg& a);
[[nodiscard]] std::string ArgToString(const MethodArg& a);
[[nodiscard]] bool ArgToBool(const MethodArg& a);

template <typename T>
template <typename Plain>
Plain TypeBuilder<T>::Convert(const MethodArg& a) {
    if constexpr (std::is_same_v<Plain, int>) {
        return ArgToInt(a);
    } else if constexpr (std::is_same_v<Plain, float>) {
        return ArgToFloat(a);
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        return ArgToString(a);
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return ArgToBool(a);
    } else if constexpr (std::is_same_v<Plain, Vec2>) {
        auto* v = std::get_if<Vec2>(&a);
        return v ? *v : Vec2{};
    } else if constexpr (std::is_same_v<Plain, GameObject*>) {
        auto* r = std::get_if<Ref<GameObject>>(&a);
        // Null both for an argument of another kind and for an object that has since been
        // destroyed.
        return r ? r->Get() : nullptr;
    } else {
        // KindFor has already rejected other types, so Plain is Ref<GameObject> here.
        auto* r = std::get_if<Ref<GameObject>>(&a);
        return r ? *r : Ref<GameObject>();
    }
}

// Every component and record type data can name. Types are added from one plain list per library.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <typename T>
    TypeInfo& Add(std::string name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = std::move(name);
        info->type = std::type_index(typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            // A component without a factory can still serve as a base and have its fields read,
            // but cannot be created by name.
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                info->factory = [] { return std::unique_ptr<Component>(new T()); };
            }
            // dynamic_cast moves the pointer to the T part, wherever that lies in the object,
            // before it loses its type; the closures depend on that.
            info->upcast = [](Component* c) -> void* { return dynamic_cast<T*>(c); };
        }
        TypeBuilder<T> b(*info);
        // A class without a fitting static Reflect is still registered, with no fields, methods or
        // base.
        if constexpr (requires(TypeBuilder<T>& tb) { T::Reflect(tb); }) {
            T::Reflect(b);
        }
        // If T was registered before, the new description is discarded and the earlier one
        // returned.
        return Insert(std::move(info));
    }

    [[nodiscard]] const TypeInfo* Find(std::string_view name) const;
    [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
    template <typename T>
    [[nodiscard]] const TypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // The most derived registered type of a live component.
    [[nodiscard]] const TypeInfo* TypeOf(const Component* c) const;

    // Creates a registered component on obj (hooks run as for AddComponent); null and a log line if unknown.
    Component* AddComponent(GameObject& obj, std::string_view typeName);

    // Calls a registered method by name; logs and returns false when the method is missing or throws.
    bool Invoke(Component* c, std::string_view method, const MethodArg& arg = {}) const;
    [[nodiscard]] bool HasMethod(const Component* c, std::string_view method) const;

    // Reads/writes every registered field of the component's type chain.
    void ReadFields(Component* c, const Json& fields, ReadContext& ctx) const;
    [[nodiscard]] Json WriteFields(const Component* c) const;
    // Fill remap with all the cloned objects first: a reference whose target is not in it yet
    // stays on the original.
    void CopyFields(const Component* src, Component* dst, const RemapTable& remap) const;

private:
    TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    // Owns the descriptions. The two maps and the components' stored types point into it, so
    // entries must stay for the life of the registry.
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, TypeInfo*> m_byName;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
};

// Record (plain struct) types with a static Reflect are read field by field.
template <typename T>
const TypeInfo& RecordInfo() {
    // Found once per T and then kept. A record that nobody registered is added here under its
    // typeid name, which differs between compilers. Field only stores closures, so a record that
    // contains a vector of itself does not enter this initialiser again while it runs.
    static const TypeInfo* info = [] {
        const TypeInfo* found = TypeRegistry::Instance().Find<T>();
        if (found) {
            return found;
        }
        return static_cast<const TypeInfo*>(&TypeRegistry::Instance().Add<T>(typeid(T).name()));
    }();
    return *info;
}

// ---- Codecs ----------------------------------------------------------------------------------------

bool ReadNumber(const Json& v, double& out);

// Handles enums, numbers and records with a static Reflect. Other types need a specialisation, or
// the build stops at the static_assert.
template <typename T>
struct Codec {
    static bool Read(const Json& v, T& out, ReadContext& ctx) {
        if constexpr (std::is_enum_v<T>) {
            if (v.is_string()) {
                if (auto e = EnumNames<T>::Parse(v.get<std::string>())) {
                    out = *e;
                    return true;
                }
                ctx.Warn("unknown enum value '" + v.get<std::string>() + "'");
                return false;
            }
            if (v.is_number_integer()) {
                // A number is taken as it stands, without a look in the name table.
                out = static_cast<T>(v.get<long long>());
                return true;
            }
            return false;
        } else if constexpr (std::is_arithmetic_v<T>) {
            if constexpr (std::is_same_v<T, bool>) {
                if (v.is_boolean()) {
                    out = v.get<bool>();
                    return true;
                }
                if (v.is_number()) {
                    // Any number but zero is true, 0.5 included.
                    out = v.get<double>() != 0;
                    return true;
                }
                return false;
            } else {
                double d = 0;
                if (!ReadNumber(v, d)) {
                    return false;
                }
                // The value passes through double, and an integer field drops the fraction: 3.7 is
                // stored as 3.
                out = static_cast<T>(d);
                return true;
            }
        } else if constexpr (std::is_class_v<T> && requires(TypeBuilder<T>& tb) { T::Reflect(tb); }) {
            if (!v.is_object()) {
                return false;
            }
            const TypeInfo& info = RecordInfo<T>();
            for (auto it = v.begin(); it != v.end(); ++it) {
                auto [owner, field] = info.FindField(it.key());
                if (!field) {
                    ctx.Warn("unknown field '" + it.key() + "' of record " + info.name);
                    continue;
                }
                if (!field->read(&out, it.value(), ctx)) {
                    ctx.Warn("bad value for field '" + it.key() + "' of record " + info.name);
                }
            }
            // Unknown or bad members are logged above but do not fail the record; members the data
            // leaves out keep their values.
            return true;
        } else {
            static_assert(sizeof(T) == 0, "no codec for this field type");
        }
    }

    static Json Write(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return EnumNames<T>::Name(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            return value;
        } else {
            Json j = Json::object();
            const TypeInfo& info = RecordInfo<T>();
            for (const auto& f : info.fields) {
                j[f.name] = f.write(&value);
            }
            return j;
        }
    }

    static void Remap(T& value, const RemapTable& remap) {
        if constexpr (std::is_class_v<T> && requires(TypeBuilder<T>& tb) { T::Reflect(tb); }) {
            const TypeInfo& info = RecordInfo<T>();
            // FieldInfo offers remapping only as part of copy, which needs a source and a
            // destination. A snapshot of the record serves as source, so each field is assigned
            // its own value again and then remapped in place.
            T copy = value;
            for (const auto& f : info.fields) {
                f.copy(&copy, &value, remap);
            }
        } else {
            (void)value;
            (void)remap;
        }
    }
};

// Whole numbers are accepted as text, so 42 reads as "42"; fractions, booleans and null are
// refused.
template <>
struct Codec<std::string> {
    static bool Read(const Json& v, std::string& out, ReadContext&) {
        if (v.is_string()) {
            out = v.get<std::string>();
            return true;
        }
        if (v.is_number_integer()) {
            out = std::to_string(v.get<long long>());
            return true;
        }
        return false;
    }
    static Json Write(const std::string& s) { return s; }
    static void Remap(std::string&, const RemapTable&) {}
};

bool ReadFloats(const Json& v, float* out, int n, const char* const* names);

template <>
struct Codec<Vec2> {
    static bool Read(const Json& v, Vec2& o, ReadContext&) {
        static const char* const n[] = {"x", "y"};
        // Starts from the current value, so {"y": 3} keeps x. Vec3 and Vec4 work the same way.
        float f[2] = {o.x, o.y};
        bool ok = ReadFloats(v, f, 2, n);
        o = {f[0], f[1]};
        return ok;
    }
    // Written as an array in the order in which ReadFloats takes it back.
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Remap(Vec2&, const RemapTable&) {}
};
template <>
struct Codec<Vec3> {
    static bool Read(const Json& v, Vec3& o, ReadContext&) {
        static const char* const n[] = {"x", "y", "z"};
        float f[3] = {o.x, o.y, o.z};
        bool ok = ReadFloats(v, f, 3, n);
        o = {f[0], f[1], f[2]};
        return ok;
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Remap(Vec3&, const RemapTable&) {}
};
template <>
struct Codec<Vec4> {
    static bool Read(const Json& v, Vec4& o, ReadContext&) {
        static const char* const n[] = {"x", "y", "z", "w"};
        float f[4] = {o.x, o.y, o.z, o.w};
        bool ok = ReadFloats(v, f, 4, n);
        o = {f[0], f[1], f[2], f[3]};
        return ok;
    }
    static Json Write(const Vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
    static void Remap(Vec4&, const RemapTable&) {}
};
// Colours: [r, g, b, a] in 0..1, {"r":..}, or "#RRGGBB[AA]".
template <>
struct Codec<Color> {
    static bool Read(const Json& v, Color& o, ReadContext& ctx);
    static Json Write(const Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void Remap(Color&, const RemapTable&) {}
};

template <typename E>
struct Codec<std::vector<E>> {
    static bool Read(const Json& v, std::vector<E>& out, ReadContext& ctx) {
        if (!v.is_array()) {
            return false;
        }
        // Cleared before resizing so that elements start from their defaults; the data replaces
        // the old list and is not merged into it.
        out.clear();
        // The full size is set before any element is read. A Ref element leaves its address in the
        // fixups, and growing the vector item by item would move it.
        out.resize(v.size());
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            // std::vector<bool> hands out proxies, not bool references, so the value goes through
            // a local.
            if constexpr (std::is_same_v<E, bool>) {
                bool b = false;
                ok = Codec<bool>::Read(v[i], b, ctx) && ok;
                out[i] = b;
            } else {
                // Read stands left of && so that later elements are still read after one has
                // failed.
                ok = Codec<E>::Read(v[i], out[i], ctx) && ok;
            }
        }
        return ok;
    }
    static Json Write(const std::vector<E>& vec) {
        Json j = Json::array();
        for (const auto& e : vec) {
            j.push_back(Codec<E>::Write(e));
        }
        return j;
    }
    static void Remap(std::vector<E>& vec, const RemapTable& remap) {
        // Bools hold no references, and the proxies of std::vector<bool> could not bind to auto&
        // below.
        if constexpr (!std::is_same_v<E, bool>) {
            for (auto& e : vec) {
                Codec<E>::Remap(e, remap);
            }
        }
    }
};

template <typename E, size_t N>
struct Codec<std::array<E, N>> {
    static bool Read(const Json& v, std::array<E, N>& out, ReadContext& ctx) {
        if (!v.is_array()) {
            return false;
        }
        bool ok = true;
        // The size is fixed: with N = 4 and two items in the data, the last two elements keep
        // their values, and items past N are ignored.
        for (size_t i = 0; i < N && i < v.size(); ++i) {
            ok = Codec<E>::Read(v[i], out[i], ctx) && ok;
        }
        return ok;
    }
    static Json Write(const std::array<E, N>& a) {
        Json j = Json::array();
        for (const auto& e : a) {
            j.push_back(Codec<E>::Write(e));
        }
        return j;
    }
    static void Remap(std::array<E, N>& a, const RemapTable& remap) {
        for (auto& e : a) {
            Codec<E>::Remap(e, remap);
        }
    }
};

// References inside a template: "Root/a/b" for an object; {"path": "Root/a", "type": "Image", "index": 0}
// (or "Root/a|Image") for a component. Resolved once the whole template exists.
struct RefPath {
    std::string path;
    // Empty means that the type of the Ref itself selects the component.
    std::string type;
    // Position among the matching components of the object, counted from 0.
    int index = 0;
    // Leaves members that the data does not give as they were, so pass a fresh RefPath.
    static bool Parse(const Json& v, RefPath& out);
};
Component* ResolveComponent(GameObject* obj, const std::string& typeName, int index, std::type_index want);

template <typename T>
struct Codec<Ref<T>> {
    static bool Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        // Null needs no other object, so it is stored at once without a fixup.
        if (v.is_null()) {
            out.Reset();
            return true;
        }
        RefPath rp;
        if (!RefPath::Parse(v, rp)) {
            return false;
        }
        Ref<T>* target = &out;
        // Refs live inside the component, which outlives the fixup pass.
        ctx.fixups.push_back([target, rp, &ctx, where = ctx.objectPath] {
            GameObject* g = ctx.ResolvePath(rp.path);
            if (!g) {
                ctx.Warn("reference '" + rp.path + "' (from " + where + ") is outside the template; it reads null");
                target->Reset();
                return;
            }
            if constexpr (std::is_same_v<T, GameObject>) {
                target->Reset(g);
            } else {
                T* t = nullptr;
                if (rp.type.empty()) {
                    int seen = 0;
                    for (const auto& c : g->Components()) {
                        // The count rises only when the cast succeeds, because && stops before it
                        // otherwise. For Text, Image, Image and a Ref<Image>, index 1 gives the
                        // third component.
                        if (auto* cast = dynamic_cast<T*>(c.get()); cast && seen++ == rp.index) {
                            t = cast;
                            break;
                        }
                    }
                } else {
                    // The name in the data may match a component that is not a T; the cast turns
                    // that into null, which is then logged.
                    t = dynamic_cast<T*>(ResolveComponent(g, rp.type, rp.index, std::type_index(typeid(T))));
                }
                if (!t) {
                    ctx.Warn("reference '" + rp.path + "' (from " + where + ") has no component of the wanted type");
                }
                target->Reset(t);
            }
        });
        // Says that the value had a readable form. Whether the target exists shows only when the
        // fixup runs, and that ends in a warning and a null Ref.
        return true;
    }
    static Json Write(const Ref<T>& r) {
        // Get gives null for a destroyed target, so such a reference is saved as null.
        T* p = r.Get();
        if (!p) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            return p->Path();
        } else {
            return Json{{"path", p->gameObject().Path()}};
        }
    }
    static void Remap(Ref<T>& r, const RemapTable& remap) {
        if (T* p = r.Get()) {
            // A target that is not in the table lies outside the clone, and the reference goes on
            // pointing at it.
            if (auto* copy = remap.Find<Object>(static_cast<const Object*>(p))) {
                r.Reset(static_cast<T*>(copy));
            }
        }
    }
};

} // namespace engine
