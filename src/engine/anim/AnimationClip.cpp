/*
 * Turns clip JSON into curves and events and applies them to an object tree at a given time.
 * FromJson drops curves without keys and sorts keys and events by time, which ValueAt needs for
 * its search and FireEvents for its order. Sample evaluates each curve and writes the result to
 * the transform, the active flag or, through reflection, a named component field. FireEvents picks
 * the events within a time span, and SendAnimationEvent calls them by method name. Playing changes
 * nothing in the clip, so several players can share one.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

const std::map<std::string, AnimationCurve::Target>& BuiltIns() {
    static const std::map<std::string, AnimationCurve::Target> m{
        {"anchoredPosition", AnimationCurve::Target::AnchoredPosition},
        {"localPosition", AnimationCurve::Target::LocalPosition},
        {"scale", AnimationCurve::Target::Scale},
        {"rotationZ", AnimationCurve::Target::RotationZ},
        {"sizeDelta", AnimationCurve::Target::SizeDelta},
        {"active", AnimationCurve::Target::Active},
    };
    return m;
}

// Needs at least one key, sorted by time. Times outside the keys hold the first or last one. The
// text output is set on each path and is empty for a purely numeric key.
std::vector<float> ValueAt(const AnimationCurve& c, float t, std::string* text) {
    const auto& k = c.keys;
    if (t <= k.front().time) {
        *text = k.front().text;
        return k.front().values;
    }
    if (t >= k.back().time) {
        *text = k.back().text;
        return k.back().values;
    }
    // Finds the first key later than t. The two checks above ensure that it exists and has a key
    // before it, so stepping back by one is valid.
    auto it = std::upper_bound(k.begin(), k.end(), t,
                               [](float v, const AnimationCurve::Key& key) { return v < key.time; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    *text = a.text;
    // Keys with different value counts cannot be blended, so the earlier one is held. The time
    // check also keeps the division below from dividing by zero.
    if (c.step || a.values.size() != b.values.size() || b.time <= a.time) {
        return a.values;
    }
    // For keys 10 at 1 s and 20 at 3 s, t = 1.5 gives f = 0.25 and the value 12.5.
    float f = (t - a.time) / (b.time - a.time);
    std::vector<float> out(a.values.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
    }
    return out;
}

// Lets a key carry fewer numbers than its target has axes: a scale key with one number changes x
// and keeps y and z.
float At(const std::vector<float>& v, size_t i, float def) {
    return i < v.size() ? v[i] : def;
}

// Writes to the first component that is of the named type or derives from it, and to no other. An
// unregistered type, an unknown field or a channel outside the value leaves the object unchanged.
void WriteField(GameObject& obj, const AnimationCurve& c, const std::vector<float>& v,
                const std::string& text) {
    const TypeInfo* want = TypeRegistry::Instance().Find(c.component);
    if (!want) {
        return;
    }
    for (const auto& comp : obj.Components()) {
        const TypeInfo* type = TypeRegistry::Instance().TypeOf(comp.get());
        if (!type || !type->IsA(c.component)) {
            continue;
        }
        auto [owner, f] = type->FindField(c.field);
        if (!f) {
            return;
        }
        // The field may belong to a base type, so the pointer is first converted to the type that
        // declares it.
        void* self = owner->upcast(comp.get());
        Json value;
        if (!text.empty()) {
            value = text;
        } else if (c.channel >= 0) {
            // Here write turns the field into JSON and read stores JSON into the field. A single
            // channel needs both: a value [1, 1, 1, 1] with channel 3 and key 0.5 is stored as [1,
            // 1, 1, 0.5], which keeps the other elements.
            value = f->write(self);
            if (value.is_array() && static_cast<size_t>(c.channel) < value.size()) {
                value[static_cast<size_t>(c.channel)] = At(v, 0, 0);
            } else {
                return;
            }
        } else if (v.size() == 1) {
            value = v[0];
        } else {
            value = Json::array();
            for (float x : v) {
                value.push_back(x);
            }
        }
        ReadContext ctx;
        ctx.source = "animation";
        ctx.objectPath = obj.Path();
        f->read(self, value, ctx);
        return;
    }
}

} // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& j, const std::string& clipName) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = clipName;
    if (!j.is_object()) {
        Log::Warning("clip '" + clipName + "' is not a JSON object; empty clip used");
        return clip;
    }
    // The length must be known before the events are read, because their times are clamped to it.
    // Without a valid length it stays 0 and all events move to time 0.
    double len = 0;
    if (j.contains("length") && ReadNumber(j["length"], len)) {
        clip->length = std::max(0.f, static_cast<float>(len));
    }
    if (j.contains("wrap") && j["wrap"].is_string()) {
        std::string w = j["wrap"].get<std::string>();
        clip->wrap = w == "Loop" ? WrapMode::Loop : w == "Clamp" ? WrapMode::Clamp : WrapMode::Once;
    }
    if (j.contains("curves") && j["curves"].is_array()) {
        for (const Json& cj : j["curves"]) {
            AnimationCurve c;
            if (!cj.is_object()) {
                continue;
            }
            if (cj.contains("path") && cj["path"].is_string()) {
                c.path = cj["path"].get<std::string>();
            }
            if (cj.contains("property") && cj["property"].is_string()) {
                auto it = BuiltIns().find(cj["property"].get<std::string>());
                if (it == BuiltIns().end()) {
                    Log::Warning("clip '" + clipName + "': unknown property '" +
                                 cj["property"].get<std::string>() + "'; curve skipped");
                    continue;
                }
                c.target = it->second;
            } else if (cj.contains("component") && cj.contains("field") && cj["component"].is_string() &&
                       cj["field"].is_string()) {
                c.target = AnimationCurve::Target::Field;
                c.component = cj["component"].get<std::string>();
                c.field = cj["field"].get<std::string>();
                if (cj.contains("channel") && cj["channel"].is_number_integer()) {
                    c.channel = cj["channel"].get<int>();
                }
            } else {
                Log::Warning("clip '" + clipName +
                             "': a curve names neither a property nor a component field");
                continue;
            }
            c.step = c.target == AnimationCurve::Target::Active ||
                     (cj.contains("interp") && cj["interp"].is_string() &&
                      cj["interp"].get<std::string>() == "step");
            if (cj.contains("keys") && cj["keys"].is_array()) {
                for (const Json& kj : cj["keys"]) {
                    double t = 0;
                    // A key is an array of a time followed by its values, such as [0.5, 10, 20].
                    // One without a numeric time is dropped.
                    if (!kj.is_array() || kj.empty() || !ReadNumber(kj[0], t)) {
                        continue;
                    }
                    AnimationCurve::Key key;
                    key.time = static_cast<float>(t);
                    for (size_t i = 1; i < kj.size(); ++i) {
                        double d = 0;
                        if (kj[i].is_string()) {
                            key.text = kj[i].get<std::string>();
                            // Text has no in-between values, so a single string key makes the
                            // whole curve hold its keys.
                            c.step = true;
                        } else if (ReadNumber(kj[i], d)) {
                            key.values.push_back(static_cast<float>(d));
                        }
                    }
                    c.keys.push_back(std::move(key));
                }
            }
            if (c.keys.empty()) {
                Log::Warning("clip '" + clipName + "': a curve has no keys; skipped");
                continue;
            }
            // Stable, so keys with equal times keep their file order; 0 and then 10 at the same
            // time make a jump upwards rather than downwards.
            std::stable_sort(c.keys.begin(), c.keys.end(),
                             [](const auto& a, const auto& b) { return a.time < b.time; });
            clip->curves.push_back(std::move(c));
        }
    }
    if (j.contains("events") && j["events"].is_array()) {
        for (const Json& ej : j["events"]) {
            double t = 0;
            if (!ej.is_object() || !ej.contains("function") || !ej["function"].is_string() ||
                !ej.contains("time") || !ReadNumber(ej["time"], t)) {
                Log::Warning("clip '" + clipName + "': an event without time or function; skipped");
                continue;
            }
            AnimationEvent e;
            // An event at 2.5 s in a 2 s clip moves to 2 s; left beyond the end, it would never be
            // reached.
            e.time = std::clamp(static_cast<float>(t), 0.f, clip->length);
            e.function = ej["function"].get<std::string>();
            // The first of int, float and string that has a fitting type supplies the argument;
            // with none of them the argument keeps its default.
            if (ej.contains("int") && ej["int"].is_number()) {
                e.arg = ej["int"].get<int>();
            } else if (ej.contains("float") && ej["float"].is_number()) {
                e.arg = ej["float"].get<float>();
            } else if (ej.contains("string") && ej["string"].is_string()) {
                e.arg = ej["string"].get<std::string>();
            }
            clip->events.push_back(std::move(e));
        }
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& ref) {
    auto clip = LoadParsedAsset<AnimationClip>(ref, AssetKind::Clip, &AnimationClip::FromJson);
    if (!clip) {
        Log::Warning("clip '" + ref + "' not found");
    }
    return clip;
}

// Curves are applied in list order, so the later of two curves on the same value wins. Rect
// targets do nothing on an object without a RectTransform.
void AnimationClip::Sample(GameObject& root, float t) const {
    for (const AnimationCurve& c : curves) {
        GameObject* obj = c.path.empty() ? &root : root.Find(c.path);
        if (!obj) {
            continue; // a missing child is not an error: clips are shared between similar trees
        }
        std::string text;
        std::vector<float> v = ValueAt(c, t, &text);
        Transform& tr = obj->transform();
        RectTransform* rt = obj->rectTransform();
        switch (c.target) {
        case AnimationCurve::Target::AnchoredPosition:
            if (rt) {
                rt->SetAnchoredPosition({At(v, 0, 0), At(v, 1, rt->AnchoredPosition().y)});
            }
            break;
        case AnimationCurve::Target::LocalPosition: {
            Vec3 p = tr.LocalPosition();
            tr.SetLocalPosition({At(v, 0, p.x), At(v, 1, p.y), At(v, 2, p.z)});
            break;
        }
        case AnimationCurve::Target::Scale: {
            Vec3 s = tr.LocalScale();
            tr.SetLocalScale({At(v, 0, s.x), At(v, 1, s.y), At(v, 2, s.z)});
            break;
        }
        case AnimationCurve::Target::RotationZ: {
            Vec3 e = tr.LocalEulerAngles();
            tr.SetLocalEulerAngles({e.x, e.y, At(v, 0, 0)});
            break;
        }
        case AnimationCurve::Target::SizeDelta:
            if (rt) {
                rt->SetSizeDelta({At(v, 0, 0), At(v, 1, rt->SizeDelta().y)});
            }
            break;
        case AnimationCurve::Target::Active:
            // Values from 0.5 up switch the object on, and so does a key without a number.
            obj->SetActive(At(v, 0, 1) >= 0.5f);
            break;
        case AnimationCurve::Target::Field:
            WriteField(*obj, c, v, text);
            break;
        }
    }
}

void AnimationClip::FireEvents(GameObject& root, float from, float to, bool includeFrom) const {
    Ref<GameObject> keep(root);
    for (const AnimationEvent& e : events) {
        bool in = (e.time > from || (includeFrom && e.time >= from)) && e.time <= to;
        // Checked anew for each event, since an earlier one may have destroyed the root; the
        // remaining events are then dropped.
        if (in && keep) {
            SendAnimationEvent(*keep, e);
        }
    }
}

void SendAnimationEvent(GameObject& obj, const AnimationEvent& e) {
    // Receivers are collected before any call, because a called method may add or remove
    // components and so disturb the loop over them. The Refs let the second loop pass over
    // receivers that have gone by then.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : obj.Components()) {
        if (!c->IsDestroying() && TypeRegistry::Instance().HasMethod(c.get(), e.function)) {
            receivers.emplace_back(c.get());
        }
    }
    if (receivers.empty()) {
        Log::Warning("animation event '" + e.function + "' on " + obj.Path() + " has no receiver");
        return;
    }
    for (auto& r : receivers) {
        if (Component* c = r.Get()) {
            TypeRegistry::Instance().Invoke(c, e.function, e.arg);
        }
    }
}

} // namespace engine
