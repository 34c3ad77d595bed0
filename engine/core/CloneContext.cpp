/*
 * Keeps a per-thread chain of clone contexts and redirects copied handles by swapping the object
 * life they share. Every Map call must come before Apply, which leaves handles to unmapped objects
 * as they were.
 */
#include "engine/core/CloneContext.h"

namespace engine {
namespace {
thread_local CloneContext* t_active = nullptr;
}

CloneContext::CloneContext() : m_previous(t_active) {
    t_active = this;
}

CloneContext::~CloneContext() {
    // False after Apply, which has already put the previous context back.
    if (t_active == this)
        t_active = m_previous;
}

CloneContext* CloneContext::Active() {
    return t_active;
}

void CloneContext::Map(const Object* original, const Object* clone) {
    m_map[original->life().get()] = clone->life();
}

Object* CloneContext::Lookup(const Object* original) const {
    auto found = m_map.find(original->life().get());
    return found == m_map.end() ? nullptr : found->second->object;
}

// Slots are raw addresses, so a handle that dies before Apply must be taken out with Forget.
void CloneContext::Record(std::shared_ptr<ObjectLife>* slot) {
    m_slots[slot] = true;
}

void CloneContext::Forget(std::shared_ptr<ObjectLife>* slot) {
    m_slots.erase(slot);
}

void CloneContext::Apply() {
    t_active = m_previous;  // stop recording before rewriting
    for (auto& [slot, unused] : m_slots) {
        if (!*slot)
            continue;
        auto found = m_map.find(slot->get());
        if (found != m_map.end())
            *slot = found->second;
    }
    m_slots.clear();
}

}  // namespace engine
