/*
 * Carries out data-bound calls and converts them to and from JSON. An event's value is first
 * wrapped as a MethodArg; InvokePersistent passes it on when the call is dynamic, and otherwise
 * uses the constant stored in the call. The kind of that argument takes part in choosing the
 * method, so reading and writing have to keep it.
 */
#include "engine/core/CallbackList.h"

namespace engine {

MethodArg ToMethodArg() { return {}; }
MethodArg ToMethodArg(int v) { return v; }
MethodArg ToMethodArg(float v) { return v; }
MethodArg ToMethodArg(const std::string& v) { return v; }
MethodArg ToMethodArg(bool v) { return v; }
MethodArg ToMethodArg(Vec2 v) { return v; }
MethodArg ToMethodArg(GameObject* v) { return Ref<GameObject>(v); }

bool InvokePersistent(const PersistentCall& call, const MethodArg& eventValue, const std::string& where) {
    GameObject* target = call.target.Get();
    if (!target) {
        Log::Error(where + ": the target of '" + call.method + "' is missing");
        return false;
    }
    const TypeRegistry& reg = TypeRegistry::Instance();
    const MethodArg& arg = call.dynamic ? eventValue : call.arg;
    // Takes the first component, in list order, that is not being destroyed, fits the named type
    // and has the method for this kind of argument. Unsuitable ones are passed over silently; only
    // finding none is logged.
    for (const auto& c : target->Components()) {
        if (c->IsDestroying()) {
            continue;
        }
        const TypeInfo* t = reg.TypeOf(c.get());
        if (!t) {
            continue;
        }
        if (!call.component.empty() && !t->IsA(call.component)) {
            continue;
        }
        if (!t->FindMethod(call.method, KindOf(arg)).second) {
            continue;
        }
        // Returning at once means the loop does not go on after a method that may have added or
        // removed components.
        return reg.Invoke(c.get(), call.method, arg);
    }
    Log::Error(where + ": " + target->Path() + " has no " + (call.component.empty() ? "component" : call.component) +
               " with method '" + call.method + "'");
    return false;
}

// References may be resolved later by writing into `out`, so it must stay at its address; the list
// codec sizes its vector before reading. Missing target and dynamic keys leave those fields as
// they were, so `out` should arrive freshly made.
bool ReadPersistentCall(const Json& v, PersistentCall& out, ReadContext& ctx) {
    if (!v.is_object()) {
        return false;
    }
    auto str = [&](const char* key) {
        auto it = v.find(key);
        return (it != v.end() && it->is_string()) ? it->get<std::string>() : std::string();
    };
    out.component = str("component");
    out.method = str("method");
    if (out.method.empty()) {
        ctx.Warn("callback entry without a method");
        return false;
    }
    if (auto it = v.find("target"); it != v.end()) {
        Codec<Ref<GameObject>>::Read(*it, out.target, ctx);
    }
    if (auto it = v.find("dynamic"); it != v.end() && it->is_boolean()) {
        out.dynamic = it->get<bool>();
    }
    std::string type = str("argType");
    auto arg = v.find("arg");
    if (arg == v.end() || arg->is_null()) {
        out.arg = {};
        return true;
    }
    // argType outranks the JSON type: a plain 1 reads as an int, but as 1.0 with argType "float".
    // A value that is not a number then gives 0.
    if (type == "float" || (type.empty() && arg->is_number_float())) {
        out.arg = static_cast<float>(arg->is_number() ? arg->get<double>() : 0);
    } else if (type == "int" || (type.empty() && arg->is_number_integer())) {
        // The cast drops the fraction, so 2.7 with argType "int" becomes 2.
        out.arg = arg->is_number() ? static_cast<int>(arg->get<double>()) : 0;
    } else if (type == "bool" || (type.empty() && arg->is_boolean())) {
        out.arg = arg->is_boolean() ? arg->get<bool>() : false;
    } else if (type == "object" || (type.empty() && arg->is_object())) {
        Ref<GameObject> r;
        Codec<Ref<GameObject>>::Read(*arg, r, ctx);
        out.arg = r;
        // the fixup writes into `r`, which dies here; resolve into the stored variant instead
        ctx.fixups.pop_back();
        Codec<Ref<GameObject>>::Read(*arg, std::get<Ref<GameObject>>(out.arg), ctx);
    } else if (arg->is_string()) {
        out.arg = arg->get<std::string>();
    } else {
        ctx.Warn("callback '" + out.method + "' has an argument of an unknown kind");
        return false;
    }
    return true;
}

Json WritePersistentCall(const PersistentCall& c) {
    Json j = Json::object();
    j["target"] = Codec<Ref<GameObject>>::Write(c.target);
    if (!c.component.empty()) {
        j["component"] = c.component;
    }
    j["method"] = c.method;
    if (c.dynamic) {
        j["dynamic"] = true;
    }
    switch (KindOf(c.arg)) {
    case ArgKind::Int:
        j["arg"] = std::get<int>(c.arg);
        j["argType"] = "int";
        break;
    case ArgKind::Float:
        j["arg"] = std::get<float>(c.arg);
        // Keeps the kind explicit, so a 2.0 that another tool rewrites as 2 still reads back as a
        // float.
        j["argType"] = "float";
        break;
    case ArgKind::String:
        j["arg"] = std::get<std::string>(c.arg);
        break;
    case ArgKind::Bool:
        j["arg"] = std::get<bool>(c.arg);
        break;
    case ArgKind::Object:
        j["arg"] = Codec<Ref<GameObject>>::Write(std::get<Ref<GameObject>>(c.arg));
        break;
    default:
        // Other kinds write no arg, which reads back as an empty argument.
        break;
    }
    return j;
}

} // namespace engine
