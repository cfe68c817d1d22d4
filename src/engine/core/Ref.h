#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Base of every engine object that others may point at. The life token dies with the object,
// which is what lets a Ref read null afterwards.
class Object {
public:
    Object() : m_life(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    [[nodiscard]] std::weak_ptr<void> LifeToken() const { return m_life; }
    // Set once Destroy was asked for; the object stays usable until the end of the frame.
    [[nodiscard]] bool IsDestroying() const { return m_destroying; }

protected:
    friend class Scene;
    friend class GameObject;
    bool m_destroying = false;

private:
    std::shared_ptr<char> m_life;
};

// Weak handle: reads as null once its object is destroyed. Compare by identity.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT: a null Ref reads naturally as nullptr
    Ref(T* p) { Reset(p); } // NOLINT: taking a Ref of a live object is the common case
    Ref(T& p) { Reset(&p); } // NOLINT
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) { // NOLINT
        Reset(o.Get());
    }

    [[nodiscard]] T* Get() const { return m_life.expired() ? nullptr : m_ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool IsNull() const { return Get() == nullptr; }
    // True for a handle that once pointed at something that is gone.
    [[nodiscard]] bool WasDestroyed() const { return m_ptr != nullptr && m_life.expired(); }

    template <typename U>
    [[nodiscard]] Ref<U> Cast() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset(T* p = nullptr) {
        m_ptr = p;
        if (p) {
            m_life = static_cast<const Object*>(p)->LifeToken();
        } else {
            m_life.reset();
        }
    }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    // Raw identity for maps; stays the same after the object dies.
    [[nodiscard]] const void* Identity() const { return m_ptr; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<void> m_life;
};

} // namespace engine
