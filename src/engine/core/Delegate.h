#pragma once
#include "engine/core/Ref.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A callable with an identity (owner + key), because std::function cannot be compared and the game
// removes listeners by (owner, callback). Owners that are engine objects are also watched for liveness.
template <typename... Args>
class Delegate {
public:
    using Fn = std::function<void(Args...)>;

    Delegate() = default;

    // A plain callable; its identity is the given owner and key (any pointer-sized tag).
    Delegate(const void* owner, const void* key, Fn fn) : m_fn(std::move(fn)), m_owner(owner) {
        std::memcpy(m_key.data(), &key, sizeof(key));
    }

    // A member function of an engine object or of a plain object; identity is (object, method).
    template <typename C>
    static Delegate Bind(C* object, void (C::*method)(Args...)) {
        Delegate d;
        d.m_fn = [object, method](Args... a) { (object->*method)(a...); };
        d.m_owner = object;
        static_assert(sizeof(method) <= sizeof(Key));
        std::memcpy(d.m_key.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, C>) {
            d.m_life = static_cast<Object*>(object)->LifeToken();
            d.m_watchesLife = true;
        }
        return d;
    }

    // A callable owned by an engine object: it never runs once the object is gone.
    static Delegate Owned(const Object* owner, const void* key, Fn fn) {
        Delegate d(owner, key, std::move(fn));
        d.m_life = owner->LifeToken();
        d.m_watchesLife = true;
        return d;
    }

    [[nodiscard]] bool IsOwnerAlive() const { return !m_watchesLife || !m_life.expired(); }
    [[nodiscard]] const void* Owner() const { return m_owner; }
    [[nodiscard]] bool HasOwner() const { return m_owner != nullptr; }
    explicit operator bool() const { return static_cast<bool>(m_fn); }

    bool operator==(const Delegate& o) const { return m_owner == o.m_owner && m_key == o.m_key; }

    void operator()(Args... a) const {
        if (m_fn && IsOwnerAlive()) {
            m_fn(a...);
        }
    }

private:
    using Key = std::array<unsigned char, 16>;
    Fn m_fn;
    const void* m_owner = nullptr;
    Key m_key{};
    std::weak_ptr<void> m_life;
    bool m_watchesLife = false;
};

// A list of delegates. Duplicates are allowed and run twice; Invoke runs over a snapshot, so
// listeners added during an invoke run from the next one and removed ones still run this once.
template <typename... Args>
class Event {
public:
    using D = Delegate<Args...>;

    void Add(D d) { m_list.push_back(std::move(d)); }
    // Removes the first listener with the same identity; returns whether one was found.
    bool Remove(const D& d) {
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            if (*it == d) {
                m_list.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveOwner(const void* owner) {
        std::erase_if(m_list, [owner](const D& d) { return d.Owner() == owner; });
    }
    void Clear() { m_list.clear(); }
    [[nodiscard]] size_t Count() const { return m_list.size(); }

    void Invoke(Args... a) {
        std::erase_if(m_list, [](const D& d) { return !d.IsOwnerAlive(); });
        auto snapshot = m_list;
        for (auto& d : snapshot) {
            d(a...);
        }
    }

private:
    std::vector<D> m_list;
};

} // namespace engine
