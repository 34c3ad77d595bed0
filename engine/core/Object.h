#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace engine {

class Object;

/// Shared liveness record of an object: handles read it, destruction clears it.
struct ObjectLife {
    Object* object = nullptr;
};

/// Base of every scene object and component: a name, an instance id and a liveness record that weak
/// handles observe. Copying an Object (cloning) gives the copy a fresh identity.
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects and components live in the object arena (see ObjectArena.h): the blocks of one object
    // sit together, and freeing one never walks the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    int GetInstanceID() const { return m_instance_id; }
    const std::string& name() const { return m_name; }
    virtual void set_name(std::string name) { m_name = std::move(name); }
    const std::shared_ptr<ObjectLife>& life() const { return m_life; }
    /// False once the object has been destroyed (or marked for destruction at end of frame).
    bool IsAlive() const { return m_life->object != nullptr && !m_destroy_pending; }
    bool IsDestroyPending() const { return m_destroy_pending; }

    /// Destroys the object at the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* object, float delay = 0.0f);
    /// Destroys the object now.
    static void DestroyImmediate(Object* object);

protected:
    /// Clears the liveness record: every handle to this object reads null from now on.
    void MarkDead() { m_life->object = nullptr; }
    void MarkDestroyPending() { m_destroy_pending = true; }
    virtual void RequestDestroy(float delay) = 0;
    virtual void DestroyNow() = 0;

private:
    std::string m_name;
    std::shared_ptr<ObjectLife> m_life;
    int m_instance_id;
    bool m_destroy_pending = false;
};

namespace detail {
/// Remaps handles copied while a subtree is cloned so that references into the subtree point at the
/// clone's counterparts. Active only inside `Scene::Instantiate`.
void RecordClonedHandle(std::shared_ptr<ObjectLife>* slot);
void ForgetClonedHandle(std::shared_ptr<ObjectLife>* slot);
bool CloneInProgress();
}  // namespace detail

/// Weak reference to an Object: reads as null once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : m_life(object ? static_cast<const Object*>(object)->life() : nullptr) {}
    Handle(const Handle& other) : m_life(other.m_life) { Track(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.get()) {}
    Handle(Handle&& other) noexcept : m_life(std::move(other.m_life)) { Track(); }
    Handle& operator=(const Handle& other) {
        m_life = other.m_life;
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        m_life = std::move(other.m_life);
        return *this;
    }
    Handle& operator=(T* object) {
        m_life = object ? static_cast<const Object*>(object)->life() : nullptr;
        return *this;
    }
    ~Handle() {
        if (detail::CloneInProgress())
            detail::ForgetClonedHandle(&m_life);
    }

    /// The object, or null when it was never set or has been destroyed.
    T* get() const {
        if (!m_life || !m_life->object)
            return nullptr;
        return static_cast<T*>(m_life->object);
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { m_life.reset(); }

private:
    void Track() {
        if (m_life && detail::CloneInProgress())
            detail::RecordClonedHandle(&m_life);
    }
    std::shared_ptr<ObjectLife> m_life;
};

}  // namespace engine
