/*
 * Mirrors the engine's colliders and rigidbodies into a Box2D world and turns Box2D's contacts
 * into listener callbacks. A step runs in a fixed order: SyncBodies pushes transforms and
 * requested forces into the bodies, Reconcile builds fixtures on those bodies, Box2D simulates,
 * WriteBack returns the results to the transforms, and CollectEvents and Deliver report what
 * changed. Contacts refer to colliders by number and events hold Refs, so an object destroyed in
 * between is noticed. Contact state lives in one table of pairs kept from step to step.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

constexpr float kGravity = -9.81f;
// Tolerance for calling two shapes equal. Rounding in the matrix and frame arithmetic would
// otherwise make a moving collider look changed and rebuild its fixtures.
constexpr float kGeometryEpsilon = 1e-5f;

using PairKey = std::pair<std::uint64_t, std::uint64_t>;
// Puts the smaller id first, so a contact reported as (7, 3) and one reported as (3, 7) share the
// key {3, 7} and one PairState.
PairKey MakePair(std::uint64_t a, std::uint64_t b) {
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

b2Vec2 B2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 V2(b2Vec2 v) {
    return {v.x, v.y};
}

// A rigid frame: world position and angle (radians) of an object.
struct Frame {
    Vec2 pos;
    float angle = 0;
    static Frame Of(const Transform& t) { return {t.Position().XY(), t.WorldRotationZ() * kDeg2Rad}; }
    // Takes off the position, then rotates by minus the angle. With pos (1, 0) and an angle of 90
    // degrees, the world point (1, 2) gives d = (0, 2) and the local point (2, 0). A frame has no
    // scale, so lengths stay in world units.
    [[nodiscard]] Vec2 ToLocal(Vec2 world) const {
        Vec2 d = world - pos;
        float c = std::cos(angle), s = std::sin(angle);
        return {c * d.x + s * d.y, -s * d.x + c * d.y};
    }
};

// Geometry in the body's frame, compared between steps to know when a fixture must be rebuilt.
struct Geometry {
    ColliderShape::Kind kind = ColliderShape::Kind::Polygon;
    std::vector<Vec2> points;
    Vec2 center;
    float radius = 0;
    bool trigger = false;
    // The point loop relies on the sizes having been found equal. Reconcile compares against the
    // geometry of the last build, so slow drift adds up until it passes the tolerance and causes a
    // rebuild.
    bool operator==(const Geometry& o) const {
        if (kind != o.kind || trigger != o.trigger || points.size() != o.points.size() ||
            std::abs(radius - o.radius) > kGeometryEpsilon ||
            Vec2::Distance(center, o.center) > kGeometryEpsilon) {
            return false;
        }
        for (size_t i = 0; i < points.size(); ++i) {
            if (Vec2::Distance(points[i], o.points[i]) > kGeometryEpsilon) {
                return false;
            }
        }
        return true;
    }
};

} // namespace

struct PhysicsWorld::Impl : public b2ContactListener {
    // lastWritten and lastAngle hold the transform as WriteBack left it, so SyncBodies can tell an
    // outside move from the simulation's own. target is the transform's frame read before the
    // step; Reconcile places colliders relative to it, and WriteBack pins kinematic bodies and
    // frozen axes to it.
    struct BodyRec {
        Ref<Rigidbody2D> rb;
        b2Body* body = nullptr;
        Vec2 lastWritten;
        float lastAngle = 0;
        Frame target;
    };
    // The record outlives its fixtures: a disabled collider keeps its id with an empty fixture
    // list and is built again once enabled. The Box2D world owns the fixtures and bodies, so these
    // pointers must be cleared when the body is destroyed.
    struct ColliderRec {
        std::uint64_t id = 0;
        Ref<Collider2D> collider;
        std::vector<b2Fixture*> fixtures; // one per edge segment, else one
        b2Body* body = nullptr;           // the body the fixtures sit on
        b2Body* ownStatic = nullptr;      // a static body of its own when no rigidbody carries it
        Geometry geometry;
    };
    struct PairState {
        bool touching = false; // solid contacts: Box2D's begin/end count; triggers: overlap
        // Number of touching fixture pairs behind this collider pair. A box resting on two
        // segments of an edge collider gives 2; leaving one segment lowers it to 1, so no exit is
        // reported yet.
        int count = 0;
        bool began = false; // a contact began this step (may also have ended)
        bool trigger = false;
    };
    struct Event {
        enum Kind { Enter, Stay, Exit } kind;
        bool trigger;
        std::uint64_t a, b;
        Ref<Collider2D> ca, cb;
    };

    b2World world{b2Vec2(0, kGravity)};
    std::uint64_t nextId = 1;
    std::unordered_map<std::uint64_t, ColliderRec> colliders;
    std::map<const Rigidbody2D*, BodyRec> bodies;
    std::map<PairKey, PairState> pairs;
    std::vector<std::pair<PairKey, bool>> queued; // solid begin (true) / end (false), in order
    std::vector<Ref<Collider2D>> pending;
    bool locked = false;

    Impl() { world.SetContactListener(this); }
    // world is the first member and so is destroyed last; detaching the listener keeps it from
    // calling into an Impl whose queue is already gone.
    ~Impl() override { world.SetContactListener(nullptr); }

    static std::uint64_t IdOf(b2Fixture* f) { return static_cast<std::uint64_t>(f->GetUserData().pointer); }

    // Box2D calls this inside its step, while the world is locked, so the contact is just noted by
    // id and handled later. Sensors are skipped because TriggerOverlaps finds their pairs itself.
    void BeginContact(b2Contact* c) override {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
            queued.push_back({MakePair(IdOf(c->GetFixtureA()), IdOf(c->GetFixtureB())), true});
        }
    }
    // Also runs outside the step: destroying a touching fixture in Reconcile or a body in DropBody
    // ends its contacts, and those ends enter the queue ahead of the coming step's begins.
    void EndContact(b2Contact* c) override {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) {
            queued.push_back({MakePair(IdOf(c->GetFixtureA()), IdOf(c->GetFixtureB())), false});
        }
    }

    // Needs r.body to be alive. When the body itself goes, DropBody and DestroyOwnStatic clear the
    // list instead, since Box2D frees fixtures along with their body.
    void DestroyFixture(ColliderRec& r) {
        if (r.body) {
            for (b2Fixture* f : r.fixtures) {
                r.body->DestroyFixture(f);
            }
        }
        r.fixtures.clear();
        r.body = nullptr;
    }

    void DestroyOwnStatic(ColliderRec& r) {
        if (r.ownStatic) {
            if (r.body == r.ownStatic) {
                r.fixtures.clear();
                r.body = nullptr;
            }
            world.DestroyBody(r.ownStatic);
            r.ownStatic = nullptr;
        }
    }

    void ApplySettings(BodyRec& b) {
        Rigidbody2D& rb = *b.rb;
        // Indexed by the value of BodyType2D, so this order must match the enum: Dynamic 0,
        // Kinematic 1, Static 2.
        static const b2BodyType types[] = {b2_dynamicBody, b2_kinematicBody, b2_staticBody};
        b.body->SetType(types[static_cast<int>(rb.m_bodyType)]);
        b.body->SetGravityScale(rb.m_gravityScale);
        b.body->SetFixedRotation((rb.m_constraints & kFreezeRotation) != 0);
        b.body->SetLinearDamping(rb.m_linearDrag);
        if (rb.m_mass > 0 && rb.m_bodyType == BodyType2D::Dynamic) {
            // Starting from the body's present data carries over its centre and inertia and
            // replaces the mass alone.
            b2MassData md;
            b.body->GetMassData(&md);
            md.mass = rb.m_mass;
            b.body->SetMassData(&md);
        } else {
            // Lets Box2D work the mass out from the fixtures at their density of 1: a dynamic body
            // with one 2 by 3 box weighs 6.
            b.body->ResetMassData();
        }
        rb.m_settingsDirty = false;
    }

    // Finds or creates the Box2D body for a rigidbody. The starting frame is also stored as last
    // written, so the next SyncBodies does not take it for a move. The returned pointer stays
    // valid while other bodies are added, because std::map does not relocate its elements.
    BodyRec* BodyFor(Rigidbody2D* rb) {
        auto it = bodies.find(rb);
        if (it != bodies.end()) {
            return &it->second;
        }
        BodyRec b;
        b.rb = rb;
        b2BodyDef def;
        Frame f = Frame::Of(rb->transform());
        def.position = B2(f.pos);
        def.angle = f.angle;
        def.type = b2_dynamicBody;
        b.body = world.CreateBody(&def);
        b.lastWritten = f.pos;
        b.lastAngle = f.angle;
        b.target = f;
        BodyRec& stored = bodies.emplace(rb, std::move(b)).first->second;
        ApplySettings(stored);
        return &stored;
    }

    // Makes the colliders on this body forget their fixtures before Box2D frees them. The collider
    // records stay, and Reconcile finds the empty lists and builds them anew on whichever body
    // they then belong to.
    void DropBody(std::map<const Rigidbody2D*, BodyRec>::iterator it) {
        for (auto& [id, r] : colliders) {
            if (r.body == it->second.body) {
                r.fixtures.clear(); // destroyed with the body
                r.body = nullptr;
            }
        }
        world.DestroyBody(it->second.body);
        bodies.erase(it);
    }

    // Before the step: bodies follow or teleport to their transforms.
    void SyncBodies(float dt) {
        // Must run before Reconcile, which needs the fresh target frames and relies on the bodies
        // of vanished rigidbodies being gone.
        for (auto it = bodies.begin(); it != bodies.end();) {
            Rigidbody2D* rb = it->second.rb.Get();
            if (!rb || !rb->GetGameObject()->ActiveInHierarchy()) {
                // The iterator steps on before DropBody erases its element; erasing from a
                // std::map leaves the other iterators valid.
                DropBody(it++);
                continue;
            }
            BodyRec& b = it->second;
            if (rb->m_settingsDirty) {
                ApplySettings(b);
            }
            Frame now = Frame::Of(rb->transform());
            b.target = now;
            if (rb->m_bodyType == BodyType2D::Kinematic) {
                // Sweep to where the transform went, so the move makes contacts on the way.
                Vec2 cur = V2(b.body->GetPosition());
                // std::remainder picks the shorter way round: from 350 to 10 degrees it gives +20,
                // not -340. It also removes whole turns gathered in Box2D's angle.
                float da = std::remainder(now.angle - b.body->GetAngle(), 2 * kPi);
                // Distance over time, so the body arrives as the step ends: 0.1 units in a step of
                // 0.02 s is a velocity of 5.
                b.body->SetLinearVelocity(B2((now.pos - cur) / dt));
                b.body->SetAngularVelocity(da / dt);
            } else {
                // Compares with the transform as last written, not with the body, so the
                // simulation's own movement does not count and a change made by hand does. The
                // body is then put in place directly, without sweeping through what lies between.
                bool moved = Vec2::Distance(now.pos, b.lastWritten) > 1e-6f ||
                             std::abs(std::remainder(now.angle - b.lastAngle, 2 * kPi)) > 1e-6f;
                if (moved) {
                    b.body->SetTransform(B2(now.pos), now.angle);
                    b.body->SetAwake(true);
                }
                if (rb->m_velocityDirty) {
                    b.body->SetLinearVelocity(B2(rb->m_velocity));
                    b.body->SetAngularVelocity(rb->m_angularVelocity * kDeg2Rad);
                    b.body->SetAwake(true);
                }
                if (rb->m_bodyType == BodyType2D::Dynamic) {
                    // The zero checks here and below matter because these calls wake the body;
                    // without them a dynamic body could not stay asleep.
                    if (rb->m_force.x != 0 || rb->m_force.y != 0) {
                        b.body->ApplyForceToCenter(B2(rb->m_force), true);
                    }
                    if (rb->m_impulse.x != 0 || rb->m_impulse.y != 0) {
                        b.body->ApplyLinearImpulseToCenter(B2(rb->m_impulse), true);
                    }
                    if (rb->m_torque != 0) {
                        b.body->ApplyTorque(rb->m_torque, true);
                    }
                    if (rb->m_angularImpulse != 0) {
                        b.body->ApplyAngularImpulse(rb->m_angularImpulse, true);
                    }
                }
                if (rb->m_wake) {
                    b.body->SetAwake(true);
                }
            }
            rb->m_velocityDirty = false;
            // Forces last for one step. They are cleared for kinematic and static bodies too, so a
            // force added to one of those does not wait and fire after a change to Dynamic.
            rb->m_force = {};
            rb->m_impulse = {};
            rb->m_torque = 0;
            rb->m_angularImpulse = 0;
            rb->m_wake = false;
            ++it;
        }
    }

    // Carries the shape through the object's world matrix and then into the body's frame, which
    // bakes in scale and a child object's offset. When collider and body move together the result
    // stays the same, so no rebuild follows.
    Geometry GeometryOf(const Collider2D& c, const Frame& bodyFrame) {
        ColliderShape s = c.Shape();
        const Transform& t = c.transform();
        Affine2D m = t.WorldMatrix();
        Geometry g;
        g.kind = s.kind;
        g.trigger = c.IsTrigger();
        for (Vec2 p : s.points) {
            g.points.push_back(bodyFrame.ToLocal(m.Apply(p)));
        }
        g.center = bodyFrame.ToLocal(m.Apply(s.center));
        Vec3 lossy = t.LossyScale();
        // A Box2D circle cannot be stretched, so the larger axis scale wins: radius 0.5 at scale
        // (2, -3) becomes 1.5.
        g.radius = s.radius * std::max(std::abs(lossy.x), std::abs(lossy.y));
        return g;
    }

    // Creates the fixtures for g and records body and geometry in r, whose fixture list must be
    // empty on entry. On false the list stays empty, so Reconcile tries again in the next step.
    // The shapes may be locals because CreateFixture clones them.
    bool BuildFixture(ColliderRec& r, b2Body* body, const Geometry& g, const std::string& where) {
        b2FixtureDef def;
        def.isSensor = g.trigger;
        def.density = 1;
        def.friction = 0.4f;
        // The id rather than a pointer to the record, so a contact about a removed collider ends
        // in a failed lookup in CollectEvents.
        def.userData.pointer = static_cast<uintptr_t>(r.id);
        b2PolygonShape poly;
        b2CircleShape circle;
        switch (g.kind) {
        case ColliderShape::Kind::Circle:
            if (g.radius <= 0) {
                return false;
            }
            circle.m_p = B2(g.center);
            circle.m_radius = g.radius;
            def.shape = &circle;
            break;
        case ColliderShape::Kind::Polygon: {
            if (g.points.size() < 3) {
                Log::Warning("collider on " + where + " has fewer than 3 points; left out of the world");
                return false;
            }
            if (g.points.size() > b2_maxPolygonVertices) {
                Log::Warning("collider on " + where + " has more than 8 points; only the first 8 are used");
            }
            std::vector<b2Vec2> pts;
            for (size_t i = 0; i < g.points.size() && i < b2_maxPolygonVertices; ++i) {
                pts.push_back(B2(g.points[i]));
            }
            // Degenerate outlines (zero size) would trip Box2D's hull assertion.
            float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
            for (auto& p : pts) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            // b2_linearSlop is 0.005 by default, so an outline less than 0.01 units wide or high
            // gets no fixture.
            if (maxX - minX < 2 * b2_linearSlop || maxY - minY < 2 * b2_linearSlop) {
                return false;
            }
            poly.Set(pts.data(), static_cast<int32>(pts.size()));
            def.shape = &poly;
            break;
        }
        case ColliderShape::Kind::Chain: {
            if (g.points.size() < 2) {
                Log::Warning("edge collider on " + where + " has fewer than 2 points; left out of the world");
                return false;
            }
            std::vector<b2Vec2> pts;
            for (Vec2 p : g.points) {
                // Skips points closer than the slop to the last one kept, which would give
                // segments of almost no length. Fewer than two survivors leave nothing to build.
                if (pts.empty() || b2DistanceSquared(pts.back(), B2(p)) > b2_linearSlop * b2_linearSlop) {
                    pts.push_back(B2(p));
                }
            }
            if (pts.size() < 2) {
                return false;
            }
            // Two-sided segments: Box2D's chains only collide from one side.
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                b2EdgeShape edge;
                edge.SetTwoSided(pts[i], pts[i + 1]);
                def.shape = &edge;
                r.fixtures.push_back(body->CreateFixture(&def));
            }
            // Finishes here because the shared ending below would create one more fixture. Four
            // points have given three segments, which share the collider's id.
            r.body = body;
            r.geometry = g;
            return true;
        }
        }
        r.fixtures.push_back(body->CreateFixture(&def));
        r.body = body;
        r.geometry = g;
        return true;
    }

    // Brings records, static bodies and fixtures in line with the colliders as they are now. It
    // must run outside Box2D's step, since a locked world refuses to create or destroy bodies and
    // fixtures.
    void Reconcile() {
        for (auto& c : pending) {
            if (Collider2D* col = c.Get()) {
                bool known = false;
                // A collider registered twice keeps its first record and id, so it does not get a
                // second set of fixtures.
                for (auto& [id, r] : colliders) {
                    known = known || r.collider.Get() == col;
                }
                if (!known) {
                    ColliderRec r;
                    r.id = nextId++;
                    r.collider = col;
                    colliders.emplace(r.id, std::move(r));
                }
            }
        }
        pending.clear();
        for (auto it = colliders.begin(); it != colliders.end();) {
            ColliderRec& r = it->second;
            Collider2D* col = r.collider.Get();
            if (!col) {
                // Fixtures go first, while the body they sit on still exists; that body may be the
                // collider's own static one.
                DestroyFixture(r);
                DestroyOwnStatic(r);
                it = colliders.erase(it);
                continue;
            }
            if (!col->IsActiveAndEnabled()) {
                DestroyFixture(r);
                DestroyOwnStatic(r);
                ++it;
                continue;
            }
            Rigidbody2D* rb = col->AttachedRigidbody();
            // SyncBodies drops the body of an inactive rigidbody, so its colliders are treated as
            // static here instead of bringing that body back.
            if (rb && !rb->GetGameObject()->ActiveInHierarchy()) {
                rb = nullptr;
            }
            b2Body* body = nullptr;
            Frame frame;
            if (rb) {
                BodyRec* b = BodyFor(rb);
                body = b->body;
                frame = b->target;
                // A collider that was static until now gives up its private body. This also clears
                // its fixtures, so they are built on the rigidbody's body below.
                DestroyOwnStatic(r);
            } else {
                frame = Frame::Of(col->transform());
                if (!r.ownStatic) {
                    b2BodyDef def;
                    def.type = b2_staticBody;
                    def.position = B2(frame.pos);
                    def.angle = frame.angle;
                    r.ownStatic = world.CreateBody(&def);
                } else {
                    b2Vec2 p = r.ownStatic->GetPosition();
                    if (Vec2::Distance(V2(p), frame.pos) > 1e-6f ||
                        std::abs(r.ownStatic->GetAngle() - frame.angle) > 1e-6f) {
                        r.ownStatic->SetTransform(B2(frame.pos), frame.angle);
                    }
                }
                body = r.ownStatic;
            }
            Geometry g = GeometryOf(*col, frame);
            // A collider that now belongs to another body needs new fixtures even if its shape is
            // unchanged, because a Box2D fixture cannot move between bodies.
            if (!r.fixtures.empty() && (r.body != body || !(r.geometry == g))) {
                DestroyFixture(r);
            }
            if (r.fixtures.empty()) {
                BuildFixture(r, body, g, col->GetGameObject()->Path());
            }
            ++it;
        }
    }

    // After the step: dynamic bodies move their transforms; kinematic ones land exactly on theirs.
    void WriteBack() {
        // Runs before Deliver, so callbacks read this step's positions and velocities. A body
        // whose component is gone is left for the next SyncBodies to drop.
        for (auto& [key, b] : bodies) {
            Rigidbody2D* rb = b.rb.Get();
            if (!rb) {
                continue;
            }
            if (rb->m_bodyType == BodyType2D::Kinematic) {
                b.body->SetTransform(B2(b.target.pos), b.target.angle);
            } else if (rb->m_bodyType == BodyType2D::Dynamic) {
                Vec2 p = V2(b.body->GetPosition());
                b2Vec2 v = b.body->GetLinearVelocity();
                // Box2D can lock rotation but not a position axis, so a frozen axis is put back
                // after the step to where the transform had it, with its velocity zeroed. The
                // other axis keeps its simulated result.
                if (rb->m_constraints & kFreezePositionX) {
                    p.x = b.target.pos.x;
                    v.x = 0;
                }
                if (rb->m_constraints & kFreezePositionY) {
                    p.y = b.target.pos.y;
                    v.y = 0;
                }
                if (rb->m_constraints & (kFreezePositionX | kFreezePositionY)) {
                    b.body->SetTransform(B2(p), b.body->GetAngle());
                    b.body->SetLinearVelocity(v);
                }
                Transform& t = rb->transform();
                t.SetPosition({p.x, p.y, t.Position().z});
                if (!(rb->m_constraints & kFreezeRotation)) {
                    t.SetWorldRotationZ(b.body->GetAngle() * kRad2Deg);
                }
                // Read back from the transform rather than copied from the body: a trip through
                // parent transforms can round the values, and the difference could pass for a move
                // by hand in the next step.
                Frame now = Frame::Of(t);
                b.lastWritten = now.pos;
                b.lastAngle = now.angle;
            }
            rb->m_velocity = V2(b.body->GetLinearVelocity());
            rb->m_angularVelocity = b.body->GetAngularVelocity() * kRad2Deg;
            rb->m_sleeping = !b.body->IsAwake();
        }
    }

    // Trigger pairs are found by overlap every step, for any body types (Box2D makes no contacts between
    // two non-dynamic bodies, yet a tweened trigger must see a static collider).
    std::set<PairKey> TriggerOverlaps() {
        // A bounding box query yields candidates, and b2TestOverlap then checks the exact shapes
        // child by child. Two overlapping triggers find each other from both sides; the set keeps
        // their pair once.
        std::set<PairKey> out;
        struct Query : b2QueryCallback {
            std::vector<b2Fixture*> found;
            bool ReportFixture(b2Fixture* f) override {
                found.push_back(f);
                return true;
            }
        };
        for (auto& [id, r] : colliders) {
            for (b2Fixture* fa : r.fixtures) {
                if (!fa->IsSensor()) {
                    continue;
                }
                for (int32 ca = 0; ca < fa->GetShape()->GetChildCount(); ++ca) {
                    Query q;
                    world.QueryAABB(&q, fa->GetAABB(ca));
                    for (b2Fixture* fb : q.found) {
                        // Colliders on the same body are parts of one object, so a trigger does
                        // not report its siblings there.
                        if (fb == fa || fb->GetBody() == fa->GetBody()) {
                            continue;
                        }
                        PairKey key = MakePair(id, IdOf(fb));
                        if (out.count(key)) {
                            continue;
                        }
                        for (int32 cb = 0; cb < fb->GetShape()->GetChildCount(); ++cb) {
                            if (b2TestOverlap(fa->GetShape(), ca, fb->GetShape(), cb,
                                              fa->GetBody()->GetTransform(), fb->GetBody()->GetTransform())) {
                                out.insert(key);
                                break;
                            }
                        }
                    }
                }
            }
        }
        return out;
    }

    // Compares each pair's state before and now: apart to touching is Enter, touching to touching
    // is Stay, touching to apart is Exit. No listener is called here, so the tables cannot change
    // under the loops.
    std::vector<Event> CollectEvents() {
        std::vector<Event> events;
        auto refOf = [&](std::uint64_t id) {
            auto it = colliders.find(id);
            return it == colliders.end() ? Ref<Collider2D>() : it->second.collider;
        };
        auto inWorld = [&](std::uint64_t id) {
            auto it = colliders.find(id);
            return it != colliders.end() && !it->second.fixtures.empty();
        };
        // Solid contacts: replay Box2D's begin/end in order, then compare with the state before.
        std::map<PairKey, bool> before;
        for (auto& [key, st] : pairs) {
            if (!st.trigger) {
                before[key] = st.touching;
            }
        }
        for (auto& [key, begin] : queued) {
            PairState& st = pairs[key];
            st.trigger = false;
            // A rebuilt fixture queues an end and then a begin: the count goes 1, 0, 1 and the
            // pair reports Stay, not Exit and Enter. The floor of 0 absorbs an end with no counted
            // begin.
            st.count = std::max(0, st.count + (begin ? 1 : -1));
            st.began = st.began || begin;
        }
        queued.clear();
        std::set<PairKey> triggers = TriggerOverlaps();
        for (auto it = pairs.begin(); it != pairs.end();) {
            PairState& st = it->second;
            const PairKey& key = it->first;
            bool was = st.touching;
            bool now;
            if (st.trigger) {
                now = triggers.count(key) > 0;
            } else {
                now = st.count > 0 && inWorld(key.first) && inWorld(key.second);
            }
            Ref<Collider2D> a = refOf(key.first), b = refOf(key.second);
            if (!was && now) {
                events.push_back({Event::Enter, st.trigger, key.first, key.second, a, b});
            } else if (was && now) {
                events.push_back({Event::Stay, st.trigger, key.first, key.second, a, b});
            } else if (was && !now) {
                events.push_back({Event::Exit, st.trigger, key.first, key.second, a, b});
            } else if (st.began) {
                // Touched and parted inside one step.
                events.push_back({Event::Enter, st.trigger, key.first, key.second, a, b});
                events.push_back({Event::Exit, st.trigger, key.first, key.second, a, b});
            }
            st.touching = now;
            st.began = false;
            // Taking out the keys handled here leaves just the overlaps that have no entry yet,
            // which the last loop enters as new.
            triggers.erase(key);
            // A solid pair whose count is above 0 is kept even when it is not touching, so that
            // ends still to come find their count.
            if (!now && (st.trigger || st.count == 0)) {
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
        for (const PairKey& key : triggers) {
            PairState& st = pairs[key];
            st.trigger = true;
            st.touching = true;
            events.push_back(
                {Event::Enter, true, key.first, key.second, refOf(key.first), refOf(key.second)});
        }
        return events;
    }

    // Tells one side about the other. Listeners are gathered as Refs before the first call, since
    // a callback may add or remove components and upset a loop over the live list.
    static void DeliverTo(Collider2D& self, Collider2D& other, const Event& e) {
        std::vector<GameObject*> targets{self.GetGameObject()};
        Rigidbody2D* rb = self.AttachedRigidbody();
        if (rb && rb->GetGameObject() != self.GetGameObject()) {
            targets.push_back(rb->GetGameObject());
        }
        Collision2D col{&other, other.AttachedRigidbody(), &self};
        Ref<Collider2D> selfRef(self), otherRef(other);
        for (GameObject* g : targets) {
            std::vector<Ref<Component>> comps;
            for (const auto& c : g->Components()) {
                if (dynamic_cast<PhysicsListener*>(c.get())) {
                    comps.emplace_back(c.get());
                }
            }
            for (auto& cref : comps) {
                Component* c = cref.Get();
                if (!c || !selfRef || !otherRef) {
                    continue; // a callback destroyed someone
                }
                auto* l = dynamic_cast<PhysicsListener*>(c);
                // A listener that throws a standard exception is logged, and the remaining ones
                // still get their call.
                try {
                    if (e.trigger) {
                        e.kind == Event::Enter  ? l->OnTriggerEnter2D(other)
                        : e.kind == Event::Stay ? l->OnTriggerStay2D(other)
                                                : l->OnTriggerExit2D(other);
                    } else {
                        e.kind == Event::Enter  ? l->OnCollisionEnter2D(col)
                        : e.kind == Event::Stay ? l->OnCollisionStay2D(col)
                                                : l->OnCollisionExit2D(col);
                    }
                } catch (const std::exception& ex) {
                    Log::Error("physics callback on " + g->Path() + " failed: " + ex.what());
                }
            }
        }
    }

    void Deliver(const std::vector<Event>& events) {
        for (const Event& e : events) {
            Collider2D* a = e.ca.Get();
            Collider2D* b = e.cb.Get();
            if (!a || !b) {
                continue; // the other side is gone; nothing can be told about it
            }
            DeliverTo(*a, *b, e);
            // Fetched again because the first side's callbacks may have destroyed either collider.
            a = e.ca.Get();
            b = e.cb.Get();
            if (a && b) {
                DeliverTo(*b, *a, e);
            }
        }
    }
};

// Without a current engine no hook is added, and the owner has to call Step itself.
PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>()) {
    if (Engine::HasCurrent()) {
        m_engine = &Engine::Current();
        m_hook = m_engine->AddHook(Engine::Phase::Physics, [this](float dt) { Step(dt); });
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The hook captures this, so it must not outlive the world.
    if (m_engine && m_hook) {
        m_engine->RemoveHook(m_hook);
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current().Service<PhysicsWorld>();
}

// Only queues the collider; Reconcile makes its record and fixtures in the next step. Registering
// from a callback therefore does not disturb the collider table.
void PhysicsWorld::Register(Collider2D* collider) {
    m_impl->pending.emplace_back(collider);
}

void PhysicsWorld::Step(float dt) {
    // SyncBodies divides by dt. Leaving here also keeps requested forces waiting for the next real
    // step.
    if (dt <= 0) {
        return;
    }
    Impl& w = *m_impl;
    w.SyncBodies(dt);
    w.Reconcile();
    w.locked = true;
    // Eight velocity and three position iterations: more would make stacks stiffer at a higher
    // cost.
    w.world.Step(dt, 8, 3);
    w.locked = false;
    w.WriteBack();
    w.Deliver(w.CollectEvents());
}

Vec2 PhysicsWorld::Gravity() const {
    return V2(m_impl->world.GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 g) {
    m_impl->world.SetGravity(B2(g));
}

// Counts records that have fixtures, so disabled colliders and rejected shapes are left out, and
// an edge collider with several segments counts once.
int PhysicsWorld::ColliderCount() const {
    int n = 0;
    for (auto& [id, r] : m_impl->colliders) {
        n += r.fixtures.empty() ? 0 : 1;
    }
    return n;
}

} // namespace engine
