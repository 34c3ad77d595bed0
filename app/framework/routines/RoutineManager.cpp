/*
 * Runs named routines on one manager component and keeps a table entry for each key while its
 * routine runs. start_routine enters the key and starts a wrapper, which starts the caller's
 * routine, waits for it and then removes the entry. Each start gets a new generation number, so a
 * wrapper that ends late cannot touch an entry made by a later start under the same key.
 */
#include "app/framework/routines/RoutineManager.h"

#include <functional>

size_t RoutineManager::RoutineInfoKeyHash::operator()(const RoutineInfoKey& key) const {
    // Name hash + 23 x owner hash + 8993, wrapping in 32 bits.
    uint32_t name_hash = static_cast<uint32_t>(std::hash<std::string>{}(key.RoutineName));
    // The pointer itself is hashed, matching the identity comparison of the key; the owner is
    // never read through it.
    uint32_t owner_hash = static_cast<uint32_t>(std::hash<const void*>{}(key.Owner));
    return static_cast<size_t>(name_hash + 23u * owner_hash + 8993u);
}

RoutineManager* RoutineManager::Instance() {
    // The cached handle gives null once the manager is gone, and the lookup below then finds or
    // makes another.
    if (RoutineManager* current = s_instance.get())
        return current;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        engine::Log::Error("RoutineManager: no running engine");
        return nullptr;
    }
    engine::Scene& scene = engine->scene();
    engine::GameObject* object = scene.Find(ROUTINE_MANAGER_NAME);
    if (!object)
        object = scene.CreateGameObject(ROUTINE_MANAGER_NAME);
    RoutineManager* manager = object->GetComponent<RoutineManager>();
    if (!manager)
        manager = object->AddComponent<RoutineManager>();
    s_instance = manager;
    scene.DontDestroyOnLoad(object);
    return manager;
}

bool RoutineManager::start_routine(const void* owner, const std::string& name, engine::Routine routine) {
    RoutineInfoKey key{owner, name};
    if (m_info_to_routine.contains(key))
        return false;
    uint64_t generation = m_next_generation++;
    // The entry must exist before the wrapper starts, because the wrapper's first step looks it up
    // and would otherwise stop the routine.
    m_info_to_routine[key] = RoutineHandles{{}, {}, generation};
    engine::RoutineHandle outer = StartCoroutine(wrapper_routine(key, generation, std::move(routine)));
    // The wrapper may already have finished (or its key been stopped) during its first step.
    if (RoutineHandles* entry = find_entry(key, generation)) {
        if (outer.IsRunning())
            entry->Outer = outer;
        else if (!entry->Inner.IsRunning())
            erase_entry(key, generation);  // nothing could be started (inactive manager)
    }
    return true;
}

engine::Routine RoutineManager::wrapper_routine(RoutineInfoKey key, uint64_t generation,
                                                engine::Routine routine) {
    engine::RoutineHandle inner = StartCoroutine(std::move(routine));
    RoutineHandles* entry = find_entry(key, generation);
    if (!entry) {
        // The caller's routine stopped (or stopped and restarted) its own key in its first step.
        inner.Stop();
        co_return;
    }
    entry->Inner = inner;
    co_await inner;
    // Only this wrapper's own entry is removed, never a newer one under the same key.
    erase_entry(key, generation);
}

void RoutineManager::stop_routine(const void* owner, const std::string& name) {
    auto it = m_info_to_routine.find(RoutineInfoKey{owner, name});
    if (it == m_info_to_routine.end())
        return;
    // The handles are copied out because erasing the entry destroys it. Erasing before stopping
    // means the key is already free while the routines are being stopped.
    RoutineHandles handles = it->second;
    m_info_to_routine.erase(it);
    handles.Inner.Stop();
    handles.Outer.Stop();
}

void RoutineManager::stop_all_routines() {
    // The table is moved aside, so the loop walks a private copy that a change to the member
    // cannot disturb; the clear leaves the moved-from map surely empty.
    auto table = std::move(m_info_to_routine);
    m_info_to_routine.clear();
    for (auto& [key, handles] : table) {
        handles.Inner.Stop();
        handles.Outer.Stop();
    }
}

RoutineManager::RoutineHandles* RoutineManager::find_entry(const RoutineInfoKey& key, uint64_t generation) {
    auto it = m_info_to_routine.find(key);
    // A key that was stopped and started again has another generation, and counts as not found for
    // the older wrapper.
    if (it == m_info_to_routine.end() || it->second.generation != generation)
        return nullptr;
    return &it->second;
}

void RoutineManager::erase_entry(const RoutineInfoKey& key, uint64_t generation) {
    auto it = m_info_to_routine.find(key);
    if (it != m_info_to_routine.end() && it->second.generation == generation)
        m_info_to_routine.erase(it);
}
