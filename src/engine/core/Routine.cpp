/*
 * Runs coroutines as scheduler entries and resumes each one when its wait is over. Start takes the
 * frame out of the Routine object and runs it up to its first wait; the awaitable records a
 * RoutineWait in the promise, and Tick later tests it through Ready. Awaiting another routine
 * makes that one an entry of its own, which the parent waits for by id. Stopping or finishing
 * merely marks an entry; Reap at the end of Tick, or Clear, destroys the frames.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
// Absorbs rounding in the clocks: a target of 2.0 counts as reached at 1.9999995.
constexpr double kTimeEpsilon = 1e-6;

void BeginWait(Routine::Handle h, RoutineWait w) {
    w.startFrame = Time::FrameCount();
    h.promise().wait = std::move(w);
}
} // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = o.m_handle;
        o.m_handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

bool Routine::await_suspend(Handle parent) {
    RoutineScheduler* s = RoutineScheduler::Current();
    if (!s) {
        return false;
    }
    // From here the scheduler owns the child's frame. The guard is copied before StartChild, which
    // runs the child at once and may already pass it on to grandchildren.
    Handle child = Release();
    child.promise().guard = parent.promise().guard;
    child.promise().guarded = parent.promise().guarded;
    std::uint64_t id = s->StartChild(child, parent.promise().owner);
    const RoutineScheduler::Entry* e = s->Find(id);
    if (!e || e->done) {
        return false; // finished within its first run: carry on without suspending
    }
    RoutineWait w;
    w.kind = RoutineWait::Kind::Child;
    w.child = id;
    BeginWait(parent, std::move(w));
    return true;
}

void WaitFrames::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    // At frame 10, WaitFrames{0} and WaitFrames{1} both target frame 11.
    w.targetFrame = Time::FrameCount() + std::max(1, frames);
    BeginWait(h, std::move(w));
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.target = Time::GameTime() + std::max(0.f, seconds);
    BeginWait(h, std::move(w));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.target = Time::RealTimeSinceStartup() + std::max(0.f, seconds);
    BeginWait(h, std::move(w));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = predicate;
    BeginWait(h, std::move(w));
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler* RoutineScheduler::Current() { return g_current; }
void RoutineScheduler::SetCurrent(RoutineScheduler* s) { g_current = s; }

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, const Object* guard) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    // The guarded flag records that a guard was given at all, as an empty token would look just
    // like an expired one.
    if (guard) {
        h.promise().guard = guard->LifeToken();
        h.promise().guarded = true;
    }
    return RoutineHandle{StartChild(h, owner)};
}

// The entry is stored before the first Resume, since the body may await children that add entries
// of their own. The promise can be read afterwards even if the routine ended, because
// final_suspend keeps the frame until Reap or Clear.
std::uint64_t RoutineScheduler::StartChild(Routine::Handle h, Component* owner) {
    Entry e;
    e.id = m_nextId++;
    e.handle = h;
    e.owner = Ref<Component>(owner);
    e.hasOwner = owner != nullptr;
    h.promise().id = e.id;
    h.promise().owner = owner;
    m_entries.push_back(std::move(e));
    Resume(m_entries.size() - 1);
    return h.promise().id;
}

// Entries are appended with rising ids and removed without reordering, so they stay sorted by id.
RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
    return const_cast<Entry*>(std::as_const(*this).Find(id));
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
    return at != m_entries.end() && at->id == id ? &*at : nullptr;
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = m_entries[index].handle;
    std::uint64_t id = m_entries[index].id;
    // While the depth is above zero Reap does nothing, so a Tick called from inside a routine
    // cannot destroy a frame that is still running.
    ++m_depth;
    h.resume();
    --m_depth;
    // The vector may have grown during the resume; find the entry again.
    Entry* e = Find(id);
    if (!e) {
        return;
    }
    if (h.promise().error) {
        std::string where = "a routine";
        if (Component* c = e->owner.Get()) {
            where = "a routine of " + c->gameObject().Path();
        }
        // Rethrowing gets the message out of the stored exception_ptr. The failure ends this
        // routine alone; a parent waiting for it carries on as if it had finished.
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::Error(where + " failed: " + ex.what());
        } catch (...) {
            Log::Error(where + " failed with an unknown error");
        }
        h.promise().error = nullptr;
        e->done = true;
        return;
    }
    if (h.done()) {
        e->done = true;
    }
}

bool RoutineScheduler::OwnerGone(const Entry& e) const {
    const Routine::promise_type& p = e.handle.promise();
    if (p.guarded && p.guard.expired()) {
        return true;
    }
    if (!e.hasOwner) {
        return false;
    }
    Component* c = e.owner.Get();
    // An inactive game object ends its routines for good: Tick marks them stopped, and activating
    // the object again does not bring them back.
    return !c || c->IsDestroying() || !c->gameObject().ActiveInHierarchy();
}

bool RoutineScheduler::Ready(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    std::int64_t frame = Time::FrameCount();
    switch (w.kind) {
    case RoutineWait::Kind::None:
        return frame > w.startFrame;
    case RoutineWait::Kind::Frames:
        return frame >= w.targetFrame;
    case RoutineWait::Kind::Seconds:
        // A zero-second wait begun in frame 5 has its target at once, but the frame test holds it
        // until frame 6.
        return frame > w.startFrame && Time::GameTime() + kTimeEpsilon >= w.target;
    case RoutineWait::Kind::RealSeconds:
        return frame > w.startFrame && Time::RealTimeSinceStartup() + kTimeEpsilon >= w.target;
    case RoutineWait::Kind::Until:
        return frame > w.startFrame && (!w.predicate || w.predicate());
    case RoutineWait::Kind::Child: {
        const Entry* c = Find(w.child);
        return !c || c->done || c->stopped;
    }
    }
    return true;
}

void RoutineScheduler::Tick() {
    // Routines started during this pass have already had their first run and are first checked in
    // the next Tick. An awaited child has a higher id than its parent and sits behind it, so when
    // it ends here the parent resumes one Tick later.
    size_t count = m_entries.size();
    for (size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.stopped || e.done) {
            continue;
        }
        if (OwnerGone(e)) {
            e.stopped = true;
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(e);
        } catch (const std::exception& ex) {
            Log::Error(std::string("a routine's wait condition failed: ") + ex.what());
            e.stopped = true;
            continue;
        }
        if (ready) {
            Resume(i);
        }
    }
    Reap();
}

void RoutineScheduler::Reap() {
    if (m_depth > 0) {
        return;
    }
    if (std::none_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.done || e.stopped; })) {
        return;
    }
    // A child that ended is kept until its parent has seen it.
    std::vector<std::uint64_t> awaitedIds;
    for (const auto& e : m_entries) {
        if (!e.done && !e.stopped && e.handle.promise().wait.kind == RoutineWait::Kind::Child) {
            awaitedIds.push_back(e.handle.promise().wait.child);
        }
    }
    std::sort(awaitedIds.begin(), awaitedIds.end());
    auto awaited = [&awaitedIds](std::uint64_t id) {
        return std::binary_search(awaitedIds.begin(), awaitedIds.end(), id);
    };
    // Frames are destroyed after the erase is complete, because that runs the destructors of their
    // locals, which may call back into the scheduler.
    std::vector<Routine::Handle> dead;
    std::erase_if(m_entries, [&](Entry& e) {
        if ((e.done || e.stopped) && !awaited(e.id)) {
            dead.push_back(e.handle);
            return true;
        }
        return false;
    });
    for (auto h : dead) {
        h.destroy();
    }
}

// Only marks the entry, so a routine may stop itself while its frame is running.
void RoutineScheduler::Stop(RoutineHandle h) {
    if (Entry* e = Find(h.id)) {
        e->stopped = true;
        // A stopped parent takes its running child with it.
        if (e->handle.promise().wait.kind == RoutineWait::Kind::Child) {
            Stop(RoutineHandle{e->handle.promise().wait.child});
        }
    }
}

// Children share their parent's owner, so one scan catches them without following child waits.
void RoutineScheduler::StopOwner(const Component* owner) {
    for (auto& e : m_entries) {
        if (e.hasOwner && e.owner.Identity() == owner) {
            e.stopped = true;
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    const Entry* e = Find(h.id);
    return e && !e->stopped && !e->done;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& e : m_entries) {
        if (!e.stopped && !e.done) {
            ++n;
        }
    }
    return n;
}

void RoutineScheduler::Clear() {
    // Emptied first, so destructors run by the destroy calls find no entries.
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto& e : entries) {
        e.handle.destroy();
    }
}

} // namespace engine
