#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Identity of a listener, so that `Remove` can find what `Add` put in. A member-function listener is
/// identified by its object and function; a plain callable by the id `Add` returned or a caller key.
struct ListenerKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> function{};
    uint64_t id = 0;
    bool operator==(const ListenerKey& o) const {
        return object == o.object && function == o.function && id == o.id;
    }
};

/// Multicast callback list with delegate semantics: listeners run in the order added; duplicates are
/// allowed and `Remove` drops the last matching one; removing what was never added does nothing; a
/// raise iterates a snapshot, so adding or removing during a raise takes effect at the next raise;
/// nested raises work; an exception in a listener stops that raise and propagates. A listener bound to
/// an Object is skipped and dropped once that object is destroyed. Copying an event gives an empty
/// event (clones of components do not inherit subscribers).
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    /// Adds a plain callable; the returned key removes it.
    ListenerKey Add(Function fn) { return AddWithKey(NextKey(), std::move(fn), nullptr); }
    /// Adds a callable keyed by `owner`; `RemoveAll(owner)` drops it. When the owner is an Object the
    /// listener dies with it.
    ListenerKey Add(const Object* owner, Function fn) {
        ListenerKey key = NextKey();
        key.object = owner;
        return AddWithKey(key, std::move(fn), owner ? owner->life() : nullptr);
    }
    /// Adds `object->method`, identified by both so the same pair can be removed later.
    template <class C>
    ListenerKey Add(C* object, void (C::*method)(Args...)) {
        ListenerKey key = MemberKey(object, method);
        std::shared_ptr<ObjectLife> life;
        if constexpr (std::is_base_of_v<Object, C>)
            life = object->life();
        return AddWithKey(
            key, [object, method](Args... args) { (object->*method)(args...); }, std::move(life));
    }
    template <class C>
    void Remove(C* object, void (C::*method)(Args...)) {
        Remove(MemberKey(object, method));
    }
    /// Removes the last listener added with `key`.
    void Remove(const ListenerKey& key) {
        auto& list = Mutable();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->key == key) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }
    /// Removes every listener whose key names `owner`.
    void RemoveAll(const void* owner) {
        auto& list = Mutable();
        std::erase_if(list, [owner](const Listener& l) { return l.key.object == owner; });
    }
    void Clear() { m_listeners.reset(); }
    bool empty() const { return !m_listeners || m_listeners->empty(); }
    size_t size() const { return m_listeners ? m_listeners->size() : 0; }

    void Raise(Args... args) const {
        if (!m_listeners)
            return;
        // Purged before any listener runs: a listener may destroy the object that holds this event.
        if (HasDead())
            const_cast<Event*>(this)->PurgeDead();
        std::shared_ptr<const List> snapshot = m_listeners;  // add/remove during the raise copies
        for (const Listener& listener : *snapshot)
            if (!listener.owner || listener.owner->object)
                listener.fn(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    /// Raises like `Raise`, except that a listener's exception does not stop the raise: it is handed
    /// to `on_error` as an exception_ptr and the next listener runs. For the edges of the frame loop,
    /// where one failing listener must not cost the others (a save among them).
    template <class OnError>
    void RaiseEach(OnError&& on_error, Args... args) const {
        if (!m_listeners)
            return;
        if (HasDead())
            const_cast<Event*>(this)->PurgeDead();
        std::shared_ptr<const List> snapshot = m_listeners;
        for (const Listener& listener : *snapshot) {
            if (listener.owner && !listener.owner->object)
                continue;
            try {
                listener.fn(args...);
            } catch (...) {
                on_error(std::current_exception());
            }
        }
    }

    Event& operator+=(Function fn) {
        Add(std::move(fn));
        return *this;
    }

private:
    struct Listener {
        ListenerKey key;
        Function fn;
        std::shared_ptr<ObjectLife> owner;
    };
    using List = std::vector<Listener>;

    static ListenerKey NextKey() {
        static uint64_t next = 1;
        ListenerKey key;
        key.id = next++;
        return key;
    }
    template <class C, class M>
    static ListenerKey MemberKey(C* object, M method) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        ListenerKey key;
        key.object = object;
        std::memcpy(key.function.data(), &method, sizeof(M));
        return key;
    }
    ListenerKey AddWithKey(ListenerKey key, Function fn, std::shared_ptr<ObjectLife> owner) {
        Mutable().push_back(Listener{key, std::move(fn), std::move(owner)});
        return key;
    }
    /// Copy-on-write: a raise in progress keeps its snapshot.
    List& Mutable() {
        if (!m_listeners) {
            m_listeners = std::make_shared<List>();
        } else if (m_listeners.use_count() > 1) {
            m_listeners = std::make_shared<List>(*m_listeners);
        }
        return *m_listeners;
    }
    bool HasDead() const {
        return std::any_of(m_listeners->begin(), m_listeners->end(),
                           [](const Listener& l) { return l.owner && !l.owner->object; });
    }
    void PurgeDead() {
        auto& list = Mutable();
        std::erase_if(list, [](const Listener& l) { return l.owner && !l.owner->object; });
    }

    std::shared_ptr<List> m_listeners;
};

}  // namespace engine
