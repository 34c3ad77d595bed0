/*
 * Gives each object its identity and reports its death to the handles that watch it. Construction
 * allocates a shared record pointing back at the object; destruction clears that pointer while
 * handles may still hold the record. The detail functions forward handle events to the active
 * clone context, if there is one.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <unordered_map>

#include "engine/core/CloneContext.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectArena.h"

namespace engine {
namespace {
std::atomic<int> g_next_instance_id{1};
}

// The liveness record is made right after the object's own block, so the two share a neighbourhood.
Object::Object()
    : m_life(std::allocate_shared<ObjectLife>(ArenaAllocator<ObjectLife>())),
      m_instance_id(g_next_instance_id++) {
    m_life->object = this;
}

void* Object::operator new(std::size_t size) {
    return ObjectArena::Allocate(size);
}

void Object::operator delete(void* block, std::size_t size) noexcept {
    ObjectArena::Free(block, size);
}

Object::Object(std::string name) : Object() {
    m_name = std::move(name);
}

// Copies only the name: the copy gets its own id and record, and no pending destruction.
Object::Object(const Object& other) : Object() {
    m_name = other.m_name;
}

Object::~Object() {
    MarkDead();
}

void Object::Destroy(Object* object, float delay) {
    if (!object || !object->IsAlive())
        return;
    object->RequestDestroy(delay);
}

void Object::DestroyImmediate(Object* object) {
    // Unlike Destroy, this lets an object already pending destruction through.
    if (!object || object->life()->object == nullptr)
        return;
    object->DestroyNow();
}

namespace detail {

void RecordClonedHandle(std::shared_ptr<ObjectLife>* slot) {
    // Outside a clone this does nothing.
    if (CloneContext* context = CloneContext::Active())
        context->Record(slot);
}

void ForgetClonedHandle(std::shared_ptr<ObjectLife>* slot) {
    if (CloneContext* context = CloneContext::Active())
        context->Forget(slot);
}

bool CloneInProgress() {
    return CloneContext::Active() != nullptr;
}

}  // namespace detail
}  // namespace engine
