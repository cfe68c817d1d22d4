/*
 * Builds tweens as TweenerCore objects driven by two callbacks: startup reads the current value
 * and works out the course, and apply writes the value for progress e and a loop number.
 * NewTweener makes the core, sets its target and registers it with TweenManager; the calling
 * function then fills in the callbacks and returns a Tween handle. What startup finds is kept in a
 * shared_ptr that both callbacks capture, so apply relies on startup having run first. Plain
 * values go through ValueTween, shakes and punches through OffsetTween, while rotations, jumps,
 * paths and typed text supply their own callbacks.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Arithmetic behind ValueTween, so one template can serve numbers, vectors and colours. The
// specializations must stand before the first use that would instantiate the generic form.
template <typename T>
T Add(T a, T b) {
    return a + b;
}
template <typename T>
T Sub(T a, T b) {
    return a - b;
}
template <typename T>
T Mul(T a, float s) {
    return a * s;
}
// Colours are combined channel by channel, alpha included and with no clamping, so progress
// outside 0..1 can give channels beyond the two end colours.
template <>
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
template <>
Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
template <>
Color Mul(Color a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}
template <>
int Add(int a, int b) {
    return a + b;
}

// Shared first step of the tween builders. A negative duration becomes 0. The core is registered
// while its startup and apply are still empty, so the caller has to set both before it returns.
std::shared_ptr<TweenerCore> NewTweener(float duration, const Object* target) {
    auto core = std::make_shared<TweenerCore>();
    core->duration = std::max(0.f, duration);
    Tween(core).SetTarget(target);
    TweenManager::Register(core);
    return core;
}

// start + change * (loop + e): incremental loops carry on from where the last loop ended.
template <typename T>
struct ValueState {
    // The end as the caller gave it: an absolute value, or an offset when the tween is relative.
    // It is kept apart from start and change because its meaning is settled only at startup.
    T param{};
    T start{};
    T change{};
};

// Tweens one value of type T from what the getter returns at startup. The optional post step
// changes only the value written; start and change stay unrounded, so snapping errors do not build
// up from frame to frame.
template <typename T>
Tween ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                 const Object* target, std::function<T(T)> post = nullptr) {
    auto core = NewTweener(duration, target);
    auto st = std::make_shared<ValueState<T>>();
    st->param = end;
    // The getter runs here and not when the tween is made, so a delayed or sequenced tween starts
    // from the value as it is by then.
    core->startup = [st, get = std::move(get)](TweenerCore& self) {
        T cur = get();
        T finish = self.relative ? Add(cur, st->param) : st->param;
        // A "from" tween runs the same stretch backwards. With a current value of 5 and a relative
        // end of 10, finish is 15; after the swap start is 15 and change is -10, so it ends on 5.
        if (self.isFrom) {
            std::swap(cur, finish);
        }
        st->start = cur;
        st->change = Sub(finish, cur);
    };
    core->apply = [st, set = std::move(set), post = std::move(post)](TweenerCore&, float e, int loop) {
        T v;
        // Integers round the distance travelled, not the sum. From 10 to 20 at e = 0.25 the
        // distance 2.5 rounds to 3 and gives 13; with loop = 1 it is 12.5, rounded to 13, which
        // gives 23.
        if constexpr (std::is_same_v<T, int>) {
            v = st->start + static_cast<int>(std::lround(static_cast<float>(st->change) * (e + loop)));
        } else {
            // e is not clamped, so progress past 1 carries the value beyond its end and back.
            v = Add(st->start, Mul(st->change, e + static_cast<float>(loop)));
        }
        set(post ? post(v) : v);
    };
    return Tween(core);
}

Vec2 Snap(Vec2 v) {
    return {std::round(v.x), std::round(v.y)};
}
Vec3 Snap(Vec3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

// Brings an angle difference into -180..180 so that the turn takes the short way. -340 becomes 20
// and 190 becomes -170; exactly 180 or -180 keeps its sign.
float WrapHalfTurn(float d) {
    // fmod keeps the sign of its input and leaves less than one full turn, so a single correction
    // below is enough.
    d = std::fmod(d, 360.f);
    if (d > 180) {
        d -= 360;
    } else if (d < -180) {
        d += 360;
    }
    return d;
}

// Offsets along a polyline of points spaced evenly in time (shakes and punches); ends on the last point.
Vec3 AlongPoints(const std::vector<Vec3>& pts, float e) {
    if (pts.empty()) {
        return {};
    }
    if (pts.size() == 1) {
        return pts[0];
    }
    // With 4 points and e = 0.5, f is 1.5, so the result lies halfway between points 1 and 2.
    // Clamping e keeps the index within the list.
    float f = Clamp01(e) * static_cast<float>(pts.size() - 1);
    // At e = 1, f equals the last index. Holding i at the last but one keeps i + 1 valid, and the
    // blend factor becomes 1, which gives the last point.
    size_t i = std::min(static_cast<size_t>(f), pts.size() - 2);
    return Vec3::Lerp(pts[i], pts[i + 1], f - static_cast<float>(i));
}

// Builds the offsets of a shake: zero, then moves - 1 random offsets in the x/y plane, then zero
// again. Vibrato 10 over 0.5 seconds gives 5 moves and 6 points.
std::vector<Vec3> ShakePoints(float duration, Vec3 strength, const ShakeOptions& o) {
    // At least two moves, so that even a very short shake has one point away from the centre.
    int moves =
        std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(1, o.vibrato)) * duration)));
    float randomness = std::clamp(o.randomness, 0.f, 180.f);
    std::vector<Vec3> pts;
    pts.reserve(static_cast<size_t>(moves) + 1);
    pts.push_back({});
    float angle = Random::Range(0.f, 360.f);
    for (int i = 1; i < moves; ++i) {
        // The first offset has full strength and later ones shrink evenly: with 5 moves the
        // factors are 1, 0.8, 0.6 and 0.4.
        float mag = o.fadeOut ? 1.f - static_cast<float>(i - 1) / static_cast<float>(moves) : 1.f;
        float a = angle * kDeg2Rad;
        Vec3 p{std::cos(a) * strength.x * mag, std::sin(a) * strength.y * mag, 0};
        pts.push_back(o.snapping ? Snap(p) : p);
        // Turning by about half a circle sends each move across the centre. Randomness 0 shakes
        // back and forth along one line, 90 lets the turn lie between 90 and 270 degrees, and 180
        // allows any direction.
        angle += 180.f + Random::Range(-randomness, randomness);
    }
    pts.push_back({});
    return pts;
}

// Builds the offsets of a punch: zero, the full punch, swings that alternate and shrink, then
// zero. The list holds vibrato + 2 points for a vibrato of 1 or more.
std::vector<Vec3> PunchPoints(Vec3 punch, int vibrato, float elasticity) {
    int swings = std::max(1, vibrato);
    elasticity = Clamp01(elasticity);
    std::vector<Vec3> pts{{}, punch};
    for (int i = 1; i < swings; ++i) {
        float decay = 1.f - static_cast<float>(i) / static_cast<float>(swings);
        // Odd swings go to the far side, scaled by elasticity; even ones return to the punch side.
        // With vibrato 4 and elasticity 0.5 the factors after the punch are -0.375, 0.5 and
        // -0.125. Elasticity 0 stops the odd swings at the start.
        float sign = i % 2 == 1 ? -elasticity : 1.f;
        pts.push_back(punch * (sign * decay));
    }
    pts.push_back({});
    return pts;
}

// Moves a value about where it stood at startup. The points are made in startup too, so a shake
// draws its random numbers when it starts and not when it is created. The loop number is ignored:
// a further loop replays the same points about the same start.
Tween OffsetTween(float duration, const Object* target, std::function<Vec3()> get,
                  std::function<void(Vec3)> set, std::function<std::vector<Vec3>()> makePoints) {
    auto core = NewTweener(duration, target);
    struct State {
        Vec3 start;
        std::vector<Vec3> pts;
    };
    auto st = std::make_shared<State>();
    core->startup = [st, get = std::move(get), makePoints = std::move(makePoints)](TweenerCore&) {
        st->start = get();
        st->pts = makePoints();
    };
    core->apply = [st, set = std::move(set)](TweenerCore&, float e, int) {
        set(st->start + AlongPoints(st->pts, e));
    };
    return Tween(core);
}

// Rotation that adds angles: applied as the change since the last frame, so two adding tweens on one
// object (a ring and its gearing) both count.
Tween AddRotation(Transform& t, Vec3 angles, float duration, bool worldAxes) {
    Transform* tp = &t;
    auto core = NewTweener(duration, &t);
    auto applied = std::make_shared<Vec3>();
    // The running total goes back to zero with each startup, or the first step would be measured
    // against the angle of an earlier run.
    core->startup = [applied](TweenerCore&) { *applied = {}; };
    core->apply = [tp, angles, applied, worldAxes](TweenerCore&, float e, int loop) {
        // For 90 degrees, e going from 0.4 to 0.5 moves the wanted angle from 36 to 45, so this
        // frame turns by 9. When e runs backwards the difference is negative and the turn is
        // undone.
        Vec3 want = angles * (e + static_cast<float>(loop));
        Vec3 delta = want - *applied;
        *applied = want;
        // A scale mirrored in just one of x and y makes the product negative and reverses the z
        // step. Only the step passed to Rotate is flipped; the stored total keeps its sign, so the
        // next difference still comes out right.
        if (worldAxes) {
            Vec3 lossy = tp->LossyScale();
            if (lossy.x * lossy.y < 0) {
                delta.z = -delta.z;
            }
        }
        tp->Rotate(delta);
    };
    return Tween(core);
}

} // namespace

// The To functions differ only in the value type. They pass no target, so a lookup by owner finds
// the tween only after the caller has set one.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return ValueTween<float>(std::move(get), std::move(set), end, duration, nullptr);
}
Tween To(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
    return ValueTween<int>(std::move(get), std::move(set), end, duration, nullptr);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return ValueTween<Vec2>(std::move(get), std::move(set), end, duration, nullptr);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return ValueTween<Vec3>(std::move(get), std::move(set), end, duration, nullptr);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return ValueTween<Color>(std::move(get), std::move(set), end, duration, nullptr);
}

// The callbacks hold a bare pointer to the transform. Passing it as target as well is what lets
// the manager end the tween before it touches a destroyed object; the other transform and rect
// tweens rely on the same pairing.
Tween MoveLocal(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return ValueTween<Vec3>([p] { return p->LocalPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, to,
                            duration, &t);
}
Tween MoveLocalX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return ValueTween<float>([p] { return p->LocalPosition().x; },
                             [p](float v) {
                                 // The other axes are read again at each write, so tweens on x and
                                 // y of the same transform can run side by side without undoing
                                 // each other.
                                 Vec3 cur = p->LocalPosition();
                                 p->SetLocalPosition({v, cur.y, cur.z});
                             },
                             to, duration, &t);
}
Tween MoveLocalY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return ValueTween<float>([p] { return p->LocalPosition().y; },
                             [p](float v) {
                                 Vec3 cur = p->LocalPosition();
                                 p->SetLocalPosition({cur.x, v, cur.z});
                             },
                             to, duration, &t);
}
// Reads and writes the world position, so a parent that moves meanwhile does not shift the path.
Tween MoveWorld(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return ValueTween<Vec3>([p] { return p->Position(); }, [p](Vec3 v) { p->SetPosition(v); }, to, duration,
                            &t);
}
// Building the Vec3 explicitly selects the other overload; passing the float on would call this
// function again.
Tween ScaleTo(Transform& t, float uniform, float duration) {
    return ScaleTo(t, Vec3{uniform, uniform, uniform}, duration);
}
Tween ScaleTo(Transform& t, Vec3 to, float duration) {
    Transform* p = &t;
    return ValueTween<Vec3>([p] { return p->LocalScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, to,
                            duration, &t);
}
Tween ScaleX(Transform& t, float to, float duration) {
    Transform* p = &t;
    return ValueTween<float>([p] { return p->LocalScale().x; },
                             [p](float v) {
                                 // Takes y and z as they are now, so this can run together with a
                                 // ScaleY tween.
                                 Vec3 s = p->LocalScale();
                                 p->SetLocalScale({v, s.y, s.z});
                             },
                             to, duration, &t);
}
Tween ScaleY(Transform& t, float to, float duration) {
    Transform* p = &t;
    return ValueTween<float>([p] { return p->LocalScale().y; },
                             [p](float v) {
                                 Vec3 s = p->LocalScale();
                                 p->SetLocalScale({s.x, v, s.z});
                             },
                             to, duration, &t);
}

// The two adding modes apply turns step by step and are handed on; the other modes fix a start and
// an end and write absolute Euler angles.
Tween RotateTo(Transform& t, Vec3 angles, float duration, RotateMode mode) {
    if (mode == RotateMode::LocalAxisAdd || mode == RotateMode::WorldAxisAdd) {
        return AddRotation(t, angles, duration, mode == RotateMode::WorldAxisAdd);
    }
    Transform* p = &t;
    auto core = NewTweener(duration, &t);
    auto st = std::make_shared<ValueState<Vec3>>();
    st->param = angles;
    core->startup = [p, st, mode](TweenerCore& self) {
        Vec3 cur = p->LocalEulerAngles();
        Vec3 target = self.relative ? cur + st->param : st->param;
        Vec3 finish;
        // Pointers to the three components let one loop handle x, y and z by index.
        float* out[3] = {&finish.x, &finish.y, &finish.z};
        const float c[3] = {cur.x, cur.y, cur.z};
        const float g[3] = {target.x, target.y, target.z};
        for (int i = 0; i < 3; ++i) {
            switch (mode) {
            // From 350 to 10 the difference -340 wraps to 20, so the end becomes 370 and not 10.
            // The end may leave 0..360 so that interpolation passes through the short side.
            case RotateMode::Fast:
                *out[i] = c[i] + WrapHalfTurn(g[i] - c[i]);
                break;
            // A target of -90 becomes 270, so from 0 this turns 270 degrees forwards and not 90
            // back.
            case RotateMode::Absolute:
                *out[i] = NormalizeAngle(g[i]);
                break;
            // The adding modes have already returned, so FastBeyond360 lands here and keeps its
            // angles unwrapped.
            default:
                *out[i] = g[i];
                break;
            }
        }
        // The swap comes after wrapping, so a "from" turn covers the same arc in reverse: in the
        // 350 to 10 case it starts at 370 and ends at 350.
        if (self.isFrom) {
            std::swap(cur, finish);
        }
        st->start = cur;
        st->change = finish - cur;
    };
    // Each Euler component is interpolated on its own, which is what makes turns of more than half
    // a circle possible.
    core->apply = [p, st](TweenerCore&, float e, int loop) {
        p->SetLocalEulerAngles(st->start + st->change * (e + static_cast<float>(loop)));
    };
    return Tween(core);
}

Tween MoveAnchored(RectTransform& rt, Vec2 to, float duration, bool snapping) {
    RectTransform* p = &rt;
    // Rounding happens in the post step on both axes. Wrapping the lambda in std::function gives
    // the conditional one type that can also hold nullptr, which means no rounding.
    return ValueTween<Vec2>([p] { return p->AnchoredPosition(); }, [p](Vec2 v) { p->SetAnchoredPosition(v); },
                            to, duration, &rt,
                            snapping ? std::function<Vec2(Vec2)>([](Vec2 v) { return Snap(v); }) : nullptr);
}
Tween MoveAnchoredX(RectTransform& rt, float to, float duration, bool snapping) {
    RectTransform* p = &rt;
    return ValueTween<float>(
        [p] { return p->AnchoredPosition().x; },
        [p, snapping](float v) {
            // Only the tweened axis is rounded; y is passed through as it stands.
            p->SetAnchoredPosition({snapping ? std::round(v) : v, p->AnchoredPosition().y});
        },
        to, duration, &rt);
}
Tween MoveAnchoredY(RectTransform& rt, float to, float duration, bool snapping) {
    RectTransform* p = &rt;
    return ValueTween<float>(
        [p] { return p->AnchoredPosition().y; },
        [p, snapping](float v) {
            p->SetAnchoredPosition({p->AnchoredPosition().x, snapping ? std::round(v) : v});
        },
        to, duration, &rt);
}
// Works like MoveAnchored but on the size delta; with snapping both width and height are written
// as whole numbers.
Tween SizeTo(RectTransform& rt, Vec2 to, float duration, bool snapping) {
    RectTransform* p = &rt;
    return ValueTween<Vec2>([p] { return p->SizeDelta(); }, [p](Vec2 v) { p->SetSizeDelta(v); }, to, duration,
                            &rt,
                            snapping ? std::function<Vec2(Vec2)>([](Vec2 v) { return Snap(v); }) : nullptr);
}
Tween SizeX(RectTransform& rt, float to, float duration) {
    RectTransform* p = &rt;
    return ValueTween<float>([p] { return p->SizeDelta().x; },
                             [p](float v) {
                                 p->SetSizeDelta({v, p->SizeDelta().y});
                             },
                             to, duration, &rt);
}
Tween SizeY(RectTransform& rt, float to, float duration) {
    RectTransform* p = &rt;
    return ValueTween<float>([p] { return p->SizeDelta().y; },
                             [p](float v) {
                                 p->SetSizeDelta({p->SizeDelta().x, v});
                             },
                             to, duration, &rt);
}

Tween JumpAnchored(RectTransform& rt, Vec2 to, float power, int jumps, float duration, bool snapping) {
    RectTransform* p = &rt;
    auto core = NewTweener(duration, &rt);
    auto st = std::make_shared<ValueState<Vec2>>();
    st->param = to;
    // Zero or negative jump counts are treated as one arc.
    const int n = std::max(1, jumps);
    core->startup = [p, st](TweenerCore& self) {
        Vec2 cur = p->AnchoredPosition();
        Vec2 finish = self.relative ? cur + st->param : st->param;
        st->start = cur;
        st->change = finish - cur;
    };
    // Adds a row of parabolic arcs to a straight move. The straight part follows e unclamped and
    // counts loops, while the arcs use clamped progress and repeat in each loop.
    core->apply = [p, st, power, n, snapping](TweenerCore&, float e, int loop) {
        Vec2 v = st->start + st->change * (e + static_cast<float>(loop));
        // The whole part of phase counts finished jumps and u is the progress within the current
        // one. With 2 jumps, e = 0.25 gives u = 0.5, the top of the first arc, and e = 0.5 gives u
        // = 0, the landing between them.
        float phase = Clamp01(e) * static_cast<float>(n);
        float u = phase - std::floor(phase);
        if (e >= 1) {
            u = 0;
        }
        // 4u(1 - u) is 0 at both ends and 1 in the middle, so power is the peak height in anchored
        // units; a negative power dips instead.
        v.y += power * 4 * u * (1 - u);
        p->SetAnchoredPosition(snapping ? Snap(v) : v);
    };
    return Tween(core);
}

Tween ShakeAnchored(RectTransform& rt, float duration, Vec2 strength, ShakeOptions o) {
    RectTransform* p = &rt;
    // The same lower bound as in NewTweener, so the number of moves is based on the duration the
    // tween really has.
    float d = std::max(0.f, duration);
    // With snapping, the offsets are rounded in ShakePoints and the sum again in the setter,
    // because a fractional start would otherwise leave the written position between whole units.
    return OffsetTween(
        duration, &rt, [p] { return Vec3(p->AnchoredPosition()); },
        [p, o](Vec3 v) { p->SetAnchoredPosition(o.snapping ? Snap(v.XY()) : v.XY()); },
        [d, strength, o] { return ShakePoints(d, Vec3(strength), o); });
}
Tween ShakeLocal(Transform& t, float duration, Vec3 strength, ShakeOptions o) {
    Transform* p = &t;
    float d = std::max(0.f, duration);
    // The offsets have z = 0, so the shake moves the object in its parent's x/y plane.
    return OffsetTween(
        duration, &t, [p] { return p->LocalPosition(); },
        [p, o](Vec3 v) { p->SetLocalPosition(o.snapping ? Snap(v) : v); },
        [d, strength, o] { return ShakePoints(d, strength, o); });
}

Tween PunchLocal(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    // The points are made later, at startup, so the lambda copies the punch settings; references
    // to these parameters would dangle by then.
    return OffsetTween(
        duration, &t, [p] { return p->LocalPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); },
        [=] { return PunchPoints(punch, vibrato, elasticity); });
}
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return OffsetTween(
        duration, &t, [p] { return p->LocalScale(); }, [p](Vec3 v) { p->SetLocalScale(v); },
        [=] { return PunchPoints(punch, vibrato, elasticity); });
}
Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    // The offsets are added to the Euler angles read at startup, so the punch is in degrees per
    // axis.
    return OffsetTween(
        duration, &t, [p] { return p->LocalEulerAngles(); }, [p](Vec3 v) { p->SetLocalEulerAngles(v); },
        [=] { return PunchPoints(punch, vibrato, elasticity); });
}
Tween PunchAnchored(RectTransform& rt, Vec2 punch, float duration, int vibrato, float elasticity) {
    RectTransform* p = &rt;
    return OffsetTween(
        duration, &rt, [p] { return Vec3(p->AnchoredPosition()); },
        [p](Vec3 v) { p->SetAnchoredPosition(v.XY()); },
        [=] { return PunchPoints(Vec3(punch), vibrato, elasticity); });
}

// Turns waypoints into a smooth line through all of them. Each stretch adds `subdivisions` points
// after the first, so 3 waypoints with 10 subdivisions give 21 points. No waypoints give an empty
// line and a single one gives just itself.
std::vector<Vec3> CatmullRomPolyline(const std::vector<Vec3>& w, int subdivisions) {
    std::vector<Vec3> out;
    if (w.empty()) {
        return out;
    }
    out.push_back(w[0]);
    const int sub = std::max(1, subdivisions);
    // Indexes past either end return the end waypoint, so the first and last stretches have the
    // four control points the formula needs.
    auto at = [&](int i) { return w[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(w.size()) - 1))]; };
    for (int seg = 0; seg + 1 < static_cast<int>(w.size()); ++seg) {
        Vec3 p0 = at(seg - 1), p1 = at(seg), p2 = at(seg + 1), p3 = at(seg + 2);
        // k starts at 1 because the start of this stretch is already in the list, as the first
        // waypoint or the end of the stretch before; starting at 0 would add it twice.
        for (int k = 1; k <= sub; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(sub);
            float t2 = t * t, t3 = t2 * t;
            // Uniform Catmull-Rom: passes through p1 at t=0 and p2 at t=1.
            Vec3 v = (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 +
                      (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
                     0.5f;
            out.push_back(v);
        }
    }
    return out;
}

// Moves along the line at even speed by measuring distance, since samples evenly spaced in t are
// not evenly spaced in length.
Tween PathLocal(Transform& t, std::vector<Vec3> points, float duration) {
    Transform* p = &t;
    auto core = NewTweener(duration, &t);
    struct State {
        std::vector<Vec3> line;
        std::vector<float> lengths; // cumulative
    };
    auto st = std::make_shared<State>();
    core->startup = [p, st, points = std::move(points)](TweenerCore& self) {
        // The current position is the first waypoint, so the line holds at least one point once
        // startup has run, even if no points were given.
        std::vector<Vec3> way{p->LocalPosition()};
        for (const Vec3& q : points) {
            // Relative points are offsets from the start, not from the point before: starting at x
            // = 5, offsets 1 and 3 give 6 and 8.
            way.push_back(self.relative ? way[0] + q : q);
        }
        st->line = CatmullRomPolyline(way, kPathSubdivisions);
        st->lengths.assign(st->line.size(), 0.f);
        for (size_t i = 1; i < st->line.size(); ++i) {
            st->lengths[i] = st->lengths[i - 1] + Vec3::Distance(st->line[i - 1], st->line[i]);
        }
    };
    core->apply = [p, st](TweenerCore&, float e, int) {
        // With no stretch to travel, or all points in one place, there is no length to divide by,
        // so the object is put on the last point.
        if (st->line.size() < 2 || st->lengths.back() <= 0) {
            if (!st->line.empty()) {
                p->SetLocalPosition(st->line.back());
            }
            return;
        }
        float want = Clamp01(e) * st->lengths.back();
        // Finds the first point at or beyond the wanted distance. For lengths 0, 2 and 6 at e =
        // 0.5 the distance is 3, so i is 2 and f is (3 - 2) / 4 = 0.25.
        auto it = std::lower_bound(st->lengths.begin(), st->lengths.end(), want);
        // At e = 0 the search returns index 0, which has no point before it, so the first stretch
        // is used.
        size_t i = std::max<size_t>(1, static_cast<size_t>(it - st->lengths.begin()));
        i = std::min(i, st->line.size() - 1);
        float segLen = st->lengths[i] - st->lengths[i - 1];
        // A stretch of zero length can be picked at e = 0 when the path begins with a repeated
        // point; both its ends coincide, so f = 1 is as good as any value and avoids dividing by
        // zero.
        float f = segLen > 0 ? (want - st->lengths[i - 1]) / segLen : 1.f;
        p->SetLocalPosition(Vec3::Lerp(st->line[i - 1], st->line[i], f));
    };
    return Tween(core);
}

Tween MaterialFloat(const std::shared_ptr<Material>& material, std::string property, float to,
                    float duration) {
    // The callbacks hold the material weakly, so a running tween does not keep it alive. Once it
    // is gone the getter yields 0 and the setter does nothing.
    std::weak_ptr<Material> weak = material;
    Tween tw = ValueTween<float>(
        [weak, property] {
            auto m = weak.lock();
            return m ? m->GetFloat(property) : 0.f;
        },
        [weak, property](float v) {
            if (auto m = weak.lock()) {
                m->SetFloat(property, v);
            }
        },
        to, duration, nullptr);
    // The target is set here from the shared pointer, because the target parameter of ValueTween
    // takes an Object pointer.
    tw.SetTarget(std::static_pointer_cast<void>(material));
    return tw;
}

Tween MaterialColor(const std::shared_ptr<Material>& material, std::string property, Color to,
                    float duration) {
    std::weak_ptr<Material> weak = material;
    Tween tw = ValueTween<Color>(
        [weak, property] {
            auto m = weak.lock();
            // White stands in as the start colour if the material is already gone; the setter then
            // writes nothing, so it is not applied.
            return m ? m->GetColor(property) : Color::White();
        },
        [weak, property](Color v) {
            if (auto m = weak.lock()) {
                m->SetColor(property, v);
            }
        },
        to, duration, nullptr);
    tw.SetTarget(std::static_pointer_cast<void>(material));
    return tw;
}

namespace {

struct TextToken {
    // Either one whole tag or one character, which may be several bytes long.
    std::string text;
    bool tag = false;
};

std::vector<TextToken> Tokenize(const std::string& s, bool richText) {
    std::vector<TextToken> out;
    size_t i = 0;
    while (i < s.size()) {
        // A '<' with no '>' after it is not a tag and falls through as an ordinary character.
        // "<b>Hi</b>" gives a tag, H, i and a tag.
        if (richText && s[i] == '<') {
            size_t close = s.find('>', i);
            if (close != std::string::npos) {
                out.push_back({s.substr(i, close - i + 1), true});
                i = close + 1;
                continue;
            }
        }
        // One UTF-8 code point.
        auto c = static_cast<unsigned char>(s[i]);
        // The leading bits of the first byte give the length: 0xC3 shifted right by 5 is 6, so two
        // bytes. A byte that cannot start a character counts as one, so the loop still moves on.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character cut off at the end of the string takes just the bytes that are left.
        len = std::min(len, s.size() - i);
        out.push_back({s.substr(i, len), false});
        i += len;
    }
    return out;
}

// All of these are single-byte characters, so picking one by index gives a complete character.
constexpr std::string_view kScrambleChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

} // namespace

std::string TypedText(const std::string& from, const std::string& to, float e, bool richText, bool scramble) {
    auto tokens = Tokenize(to, richText);
    size_t chars = 0;
    for (const auto& t : tokens) {
        chars += t.tag ? 0 : 1;
    }
    // Rounds to the nearest count: 5 characters at e = 0.5 give 2.5, so 3 are shown. From e = 1 on
    // the full count is used directly.
    const size_t shown =
        e >= 1 ? chars : static_cast<size_t>(std::lround(Clamp01(e) * static_cast<float>(chars)));
    std::string out;
    size_t seen = 0;
    for (const auto& t : tokens) {
        // Tags are written even beyond the typed part, so an opened tag is still closed while the
        // text is incomplete. They do not advance seen, which counts characters only.
        if (t.tag) {
            out += t.text;
        } else if (seen++ < shown) {
            out += t.text;
        } else if (scramble) {
            // Each untyped character, spaces included, gets one random letter or digit, drawn
            // again at every call, so the number of characters stays the same while the letters
            // flicker.
            out += kScrambleChars[static_cast<size_t>(
                Random::Range(0, static_cast<int>(kScrambleChars.size())))];
        }
    }
    // Typing "ab" over "12345" shows "a2345" at e = 0.5 and plain "ab" at e = 1, when the old tail
    // is dropped. The old text is split without regard to tags, so each character of its markup
    // takes a place of its own.
    if (!scramble && shown < chars) {
        // The rest of the old text stays until the new one covers it.
        auto old = Tokenize(from, false);
        for (size_t i = shown; i < old.size(); ++i) {
            out += old[i].text;
        }
    }
    return out;
}

Tween TypeText(std::function<std::string()> get, std::function<void(std::string)> set, std::string text,
               float duration, bool richText, bool scramble) {
    auto core = NewTweener(duration, nullptr);
    auto from = std::make_shared<std::string>();
    // The old text is read once at startup. Reading it in apply would take the half-typed result
    // of the last frame as the text being covered.
    core->startup = [from, get = std::move(get)](TweenerCore&) { *from = get(); };
    core->apply = [from, set = std::move(set), text = std::move(text), richText, scramble](
                      TweenerCore&, float e, int) { set(TypedText(*from, text, e, richText, scramble)); };
    return Tween(core);
}

} // namespace engine
