/*
 * Keeps ready-made clones of templates for reuse, so that a spawn usually moves an existing object
 * instead of creating one. Initialisation fills one free list per template name; Spawn pops from
 * the end of that list and Despawn pushes back onto it, both finding the pool by name. A free list
 * holds only objects not in use, while spawnedObjects remembers the pooled ones in use as well, so
 * that teardown can destroy them. A reused object with a DestroyAfterTime gets a timer that runs
 * on the manager and has to be stopped before the object is free again.
 */
#include "app/framework/resources/SpawnPoolManager.h"

#include <algorithm>

#include "app/framework/helpers/TransformExtensions.h"
#include "app/framework/resources/DestroyAfterTime.h"
#include "engine/render/ParticleSystem.h"

void SpawnPoolManager::AttemptToInitialize() {
    Module<SpawnPoolManager>::AttemptToInitialize();
    if (!despawnContainer)
        despawnContainer = TransformExtensions::AddNewChild(transform(), "Despawned");
    // The index is rebuilt from nothing: names left from an earlier run would make the duplicate
    // check below skip their pools.
    spawnPoolDictionary.clear();
    for (size_t index = 0; index < spawnPoolElements.size(); ++index) {
        SpawnPoolElement& element = spawnPoolElements[index];
        const engine::GameObject* template_object = element.templateToSpawn.get();
        if (!template_object)
            continue;
        // The first element with a name wins. Despawn has only the object's name to go by, so it
        // could not tell two pools of one name apart.
        if (spawnPoolDictionary.contains(template_object->name())) {
            engine::Log::Error("SpawnPoolManager: a second pool for the template name " +
                               template_object->name() + " is skipped; template names must be unique");
            continue;
        }
        element.spawnableObjects.clear();
        // A negative amount is raised to 0 before the cast; -1 as size_t would be the largest size
        // and reserve would throw.
        element.spawnableObjects.reserve(static_cast<size_t>(std::max(element.amountToSpawn, 0)));
        spawnPoolDictionary[template_object->name()] = index;
        for (int i = 0; i < element.amountToSpawn; ++i) {
            engine::GameObject* clone =
                clone_at(template_object, engine::Vector3::zero(), engine::Quaternion::identity());
            // The pool keeps the clones made so far; Spawn makes further ones when the list runs
            // empty.
            if (!clone)
                break;
            clone->set_name(template_object->name());
            spawnedObjects.push_back(clone);
            clone->transform()->SetParent(transform(), true);
            element.spawnableObjects.push_back(clone);
            // Spawn only ever switches objects on, so one left active here or in Despawn comes out
            // active even when the caller passes activate as false.
            if (!element.keepEnabled)
                clone->SetActive(false);
        }
    }
}

void SpawnPoolManager::AttemptToTeardown() {
    Module<SpawnPoolManager>::AttemptToTeardown();
    for (auto& object : spawnedObjects)
        if (object)
            engine::Object::Destroy(object.get());
    spawnedObjects.clear();
}

engine::GameObject* SpawnPoolManager::clone_at(const engine::GameObject* template_object,
                                               const engine::Vector3& position,
                                               const engine::Quaternion& rotation) {
    engine::Scene* scene = gameObject()->scene();
    return scene ? scene->Instantiate(template_object, position, rotation) : nullptr;
}

// Created on the first spawn of a template without a pool, and left unset while the manager has no
// scene.
engine::Transform* SpawnPoolManager::unpooled_container() {
    if (!unpooledContainer)
        if (engine::Scene* scene = gameObject()->scene())
            unpooledContainer = scene->CreateGameObject("Unpooled")->transform();
    return unpooledContainer.get();
}

engine::GameObject* SpawnPoolManager::Spawn(const engine::GameObject* template_object, bool activate) {
    return Spawn(template_object, engine::Vector3::zero(), engine::Quaternion::identity(), activate);
}

engine::GameObject* SpawnPoolManager::Spawn(const engine::GameObject* template_object,
                                            const engine::Vector3& position,
                                            const engine::Quaternion& rotation, bool activate) {
    if (!template_object)
        return nullptr;
    SpawnPoolElement* found = find_pool(template_object->name());
    // A template without a pool still spawns, but its clone is not entered in spawnedObjects, so
    // teardown leaves it alone.
    if (!found) {
        engine::GameObject* clone = clone_at(template_object, position, rotation);
        if (clone)
            clone->transform()->SetParent(unpooled_container(), true);
        return clone;
    }
    SpawnPoolElement& pool = *found;
    // Each entry is popped before it is tested, so dead ones drop out for good. With A, B and a
    // destroyed object in the list, the last is discarded with a warning, B is returned and A
    // stays free.
    while (!pool.spawnableObjects.empty()) {
        engine::GameObject* object = pool.spawnableObjects.back().get();
        pool.spawnableObjects.pop_back();
        if (!object) {
            engine::Log::Warning("null value in our spawn pool list of type " + template_object->name() +
                                 ". Something in our spawn pool is being destroyed that shouldn't be!");
            continue;  // try the next free object, keeping the caller's activation choice
        }
        // Placed before activation, so that code run on activation already sees the new position.
        // The parent is not changed: a returned object stays under despawnContainer until the
        // caller moves it.
        object->transform()->SetPositionAndRotation(position, rotation);
        if (activate)
            object->SetActive(true);
        DoSpecialRespawnFunctions(object);
        return object;
    }
    // The pool is exhausted and grows by one: the clone joins the free list on its first Despawn.
    // The activate choice and DoSpecialRespawnFunctions apply to reused objects only.
    engine::GameObject* clone = clone_at(template_object, position, rotation);
    if (clone) {
        clone->set_name(template_object->name());  // so that Despawn finds its pool
        spawnedObjects.push_back(clone);
    }
    return clone;
}

void SpawnPoolManager::Despawn(engine::GameObject* object) {
    if (!object)
        return;
    // The current name decides: an object renamed since its spawn is destroyed here, or lands in
    // the pool that has the new name.
    SpawnPoolElement* found = find_pool(object->name());
    if (!found) {
        engine::Object::Destroy(object);
        return;
    }
    SpawnPoolElement& pool = *found;
    auto& free_list = pool.spawnableObjects;
    // An object listed twice would later be handed to two users at once. The search takes time
    // linear in the number of free objects.
    if (std::find(free_list.begin(), free_list.end(), engine::Handle<engine::GameObject>(object)) !=
        free_list.end()) {
        engine::Log::Warning("SpawnPoolManager.Despawn: " + object->name() +
                             " is already in its pool; ignored");
        return;
    }
    stop_despawn_timer(object);
    free_list.push_back(object);
    object->transform()->SetParent(despawnContainer.get(), true);
    if (!pool.keepEnabled)
        object->SetActive(false);
}

// Ends both kinds of countdown: the routine the manager started and any coroutine the
// DestroyAfterTime component runs on itself.
void SpawnPoolManager::stop_despawn_timer(engine::GameObject* object) {
    auto it = m_despawn_timers.find(object->GetInstanceID());
    if (it != m_despawn_timers.end()) {
        it->second.Stop();
        m_despawn_timers.erase(it);
    }
    if (auto* timer = object->GetComponent<DestroyAfterTime>())
        timer->StopAllCoroutines();
}

void SpawnPoolManager::DoSpecialRespawnFunctions(engine::GameObject* object) {
    if (!object)
        return;
    if (auto* particles = object->GetComponent<engine::ParticleSystem>(); particles && particles->playOnAwake)
        particles->Play();
    if (auto* timer = object->GetComponent<DestroyAfterTime>()) {
        // Stopped first because storing a new handle under the same id would lose the old one
        // while its routine kept running.
        stop_despawn_timer(object);
        // Run on the pool manager so that the timer counts even while the object itself is inactive.
        m_despawn_timers[object->GetInstanceID()] =
            StartCoroutine(DestroyAfterTime::DestroyAfterSeconds(engine::Handle<DestroyAfterTime>(timer)));
    }
}

SpawnPoolManager::SpawnPoolElement* SpawnPoolManager::find_pool(const std::string& name) {
    auto found = spawnPoolDictionary.find(name);
    // Indices date from initialisation and spawnPoolElements is public, so the list may have
    // shrunk since. The returned pointer holds only until that vector is resized.
    if (found == spawnPoolDictionary.end() || found->second >= spawnPoolElements.size())
        return nullptr;
    return &spawnPoolElements[found->second];
}

size_t SpawnPoolManager::FreeCount(const std::string& template_name) const {
    auto found = spawnPoolDictionary.find(template_name);
    if (found == spawnPoolDictionary.end() || found->second >= spawnPoolElements.size())
        return 0;
    return spawnPoolElements[found->second].spawnableObjects.size();
}
