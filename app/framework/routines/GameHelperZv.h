/*
 * Declares the scene helpers and defines the templated ones, which add, clone, register and list
 * components of a type the caller names. Creating calls go through current_scene and return null
 * when no engine is running. The singleton path also keeps a table of handles, which it searches
 * for a live component of the same type before it creates another. The listing templates build on
 * each other: the direct-children list feeds the sorted one, which in turn forms the last level of
 * the search by depth. The pause flag is one value for the whole program.
 */
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
// A forward declaration is enough, since this header only passes the camera by pointer.
class Camera;
}

// The value stands on the left of the comparison: compare(3, 5, LessThan) asks whether 3 < 5 and
// is true.
enum class CompareType {
    Equal = 0,
    GreaterThan = 1,
    GreaterThanOrEqual = 2,
    LessThan = 3,
    LessThanOrEqual = 4
};

/// Static scene helpers: local poses, re-parenting, destruction, delayed calls and small routines,
/// hierarchy walks and sorted component lists.
class GameHelperZv {
public:
    // Length limit handed to the raycast in get_object_from_screen_position, so objects farther
    // along the ray are not picked.
    static constexpr float RAY_CAST_DISTANCE = 100.0f;

    template <class T1, class T2>
    struct Pair {
        // The member initialisers below apply here, so numbers start at zero and pointers at null.
        Pair() = default;
        Pair(T1 first, T2 second) : First(std::move(first)), Second(std::move(second)) {}
        void set(T1 first, T2 second) {
            First = std::move(first);
            Second = std::move(second);
        }
        T1 First{};
        T2 Second{};
    };

    // Poses and parents.
    static void reset_locals(engine::Transform* transform);
    static void set_locals(engine::Transform* to, const engine::Transform* from);
    static void set_locals(engine::GameObject* to, const engine::Transform* from);
    static void set_locals(engine::Transform* to, const engine::GameObject* from);
    static void set_locals(engine::GameObject* to, const engine::GameObject* from);
    // Keeps the child's local numbers when `preserve_local` is set and resets them otherwise; a
    // child already under `parent` is not touched.
    static void add_child_to_parent(engine::Transform* child, engine::Transform* parent, bool preserve_local);
    /// A new empty object `name` under `parent` with reset locals: its transform, or a new T on it.
    template <class T>
    static T* add_child(engine::Component* parent, const std::string& name);

    // Destruction.
    static void destroy(engine::GameObject* object);
    // Removes just this component and leaves its object, whereas destroy_object below removes the
    // whole object that holds it.
    static void destroy_component(engine::Component* component);
    static void destroy_object(engine::Component* component);
    static void destroy_children(engine::Component* parent);
    template <class T>
    static void destroy_children_with_component(engine::Component* parent);

    // Delayed calls and routines.
    /// Runs `action` after `delay` scaled seconds (then the end of that frame when `end_of_frame`), or
    /// at the end of this frame, or next frame; only when the component's object is active.
    static void wait_to_call(engine::Component* component, std::function<void()> action, float delay,
                             bool end_of_frame);
    // `chance` is a fraction, where 0 or less always fails and 1 or more always succeeds.
    static bool chance_check(float chance, const std::string& stream);
    static bool IsWorldPaused() { return s_world_paused; }
    // Of the helpers here only lerp_position_routine obeys the flag; the waits of wait_to_call do
    // not look at it.
    static void set_IsWorldPaused(bool paused) { s_world_paused = paused; }
    static engine::Routine lerp_position_routine(engine::Handle<engine::Transform> target,
                                                 engine::Vector3 start, engine::Vector3 end, float duration);
    static engine::Routine wait_until_routine(std::function<void()> action, std::function<bool()> condition);
    static engine::Routine wait_while_routine(std::function<void()> action, std::function<bool()> condition);
    static engine::RoutineHandle start_routine(engine::Component* component, engine::Routine routine,
                                               bool stop_all_first);

    // Tests and walks.
    static bool compare(int value, int target, CompareType type);
    // True only for a live, enabled component on an object that is active in the hierarchy; null
    // gives false.
    static bool is_active(const engine::Component* behaviour);
    static bool is_active(const engine::GameObject* object);
    static std::vector<engine::GameObject*> get_scene_objects_in_hierarchy(engine::GameObject* object);
    static bool is_in_hierarchy(const engine::Transform* parent, const engine::Transform* child);
    static engine::Transform* find_transform_in_children(const engine::Transform* transform,
                                                         const std::string& name, bool recursive);
    static engine::GameObject* get_object_from_screen_position(engine::Vector2 screen_point,
                                                               uint32_t layer_mask,
                                                               const engine::Camera* camera = nullptr);
    // The same path as get_scene_object_scene_hierarchy, with the scene's name in front.
    static std::string get_scene_object_hierarchy(const engine::Transform* transform);
    static std::string get_scene_object_scene_hierarchy(const engine::Transform* transform);
    /// Strips every component but the visual ones, children first; an object left with only its one
    /// script and no children is destroyed too.
    static void strip_down_to_visual_only(engine::GameObject* object);

    // Singletons and clones.
    template <class T>
    static T* instantiate_singleton(const engine::GameObject* template_object, bool show_errors);
    // A null component is passed on as a null template, which makes the other overload build a new
    // object instead of copying one.
    template <class T>
    static T* instantiate_singleton(const engine::Component* template_component, bool show_errors) {
        return instantiate_singleton<T>(template_component ? template_component->gameObject() : nullptr,
                                        show_errors);
    }
    template <class T>
    static T* clone(const T* component, bool in_place);

    // Component lists, sorted by object name where the name says so.
    template <class T>
    static std::vector<T*> get_sorted_component_list(const engine::GameObject* object, bool include_inactive);
    template <class T>
    static std::vector<T*> get_components_in_direct_children(const engine::Transform* transform,
                                                             bool include_inactive);
    template <class T>
    static std::vector<T*> get_sorted_components_in_direct_children(const engine::Transform* transform,
                                                                    bool include_inactive);
    template <class T>
    static std::vector<T*> get_sorted_components_in_children(const engine::Transform* transform, int depth,
                                                             bool include_inactive);
    template <class T>
    static void set_enabled(const std::vector<T*>& list, bool value) {
        // Null entries and components that are no longer alive are skipped, so a list kept for a
        // while can still be used.
        for (T* behaviour : list)
            if (behaviour && behaviour->IsAlive())
                behaviour->set_enabled(value);
    }

    static void remove_clone_suffix(engine::Object* object);

private:
    // The list must hold no null, as the comparison reads both names. The sort is not stable, so
    // components with equal names may come out in any order.
    template <class T>
    static void sort_by_object_name(std::vector<T*>& list) {
        std::sort(list.begin(), list.end(),
                  [](const T* a, const T* b) { return a->object_name() < b->object_name(); });
    }
    static engine::Scene* current_scene();
    static std::map<std::string, engine::Handle<engine::Component>>& instantiated_singletons();

    static inline bool s_world_paused = false;
};

template <class T>
T* GameHelperZv::add_child(engine::Component* parent, const std::string& name) {
    engine::Scene* scene = current_scene();
    if (!parent || !scene)
        return nullptr;
    engine::GameObject* child = scene->CreateGameObject(name, parent->transform());
    reset_locals(child->transform());
    // An object already has its transform, so asking for that type returns the existing one
    // instead of adding a component.
    if constexpr (std::is_same_v<T, engine::Transform>)
        return child->transform();
    else
        return child->AddComponent<T>();
}

template <class T>
void GameHelperZv::destroy_children_with_component(engine::Component* parent) {
    if (!parent)
        return;
    // Matches are gathered before anything is destroyed, so the child list does not change during
    // the walk. Only direct children are looked at, and a match takes its whole object with it.
    std::vector<engine::GameObject*> doomed;
    for (const auto& child : parent->gameObject()->children())
        if (child->GetComponent<T>())
            doomed.push_back(child.get());
    for (engine::GameObject* object : doomed)
        destroy(object);
}

// Returns the new component, or null when one of the same type is already registered, no scene
// exists, or the copied object has no T. A caller therefore cannot use this to fetch the existing
// singleton.
template <class T>
T* GameHelperZv::instantiate_singleton(const engine::GameObject* template_object, bool show_errors) {
    auto& registry = instantiated_singletons();
    for (const auto& [name, handle] : registry) {
        // The pointer is taken first: a call inside typeid's operand would be evaluated there.
        const auto* existing = handle.get();
        // The exact runtime type decides, not the name used as key, so a registered subclass of T
        // does not block T. A handle whose component is gone gives null and does not block either,
        // which lets a destroyed singleton be created again.
        if (existing && typeid(*existing) == typeid(T)) {
            if (show_errors)
                engine::Log::Error("Duplicate Instantiation Detected! " + name);
            return nullptr;
        }
    }
    // Entries whose components are gone are dropped here, so they do not pile up in the table.
    std::erase_if(registry, [](const auto& entry) { return !entry.second; });
    engine::Scene* scene = current_scene();
    if (!scene)
        return nullptr;
    T* component = nullptr;
    if (!template_object) {
        component = scene->CreateGameObject(T::kTypeName)->template AddComponent<T>();
    } else if (engine::GameObject* clone = scene->Instantiate(template_object)) {
        component = clone->GetComponent<T>();
        // The name is trimmed before it is used as the key below, so a copy named "Hud(Clone)" is
        // registered as "Hud".
        remove_clone_suffix(clone);
    }
    if (component)
        registry[component->object_name()] = component;
    return component;
}

// The whole object is copied, not just the component, and the T found on the copy is returned.
template <class T>
T* GameHelperZv::clone(const T* component, bool in_place) {
    engine::Scene* scene = current_scene();
    if (!component || !scene)
        return nullptr;
    engine::GameObject* copy = scene->Instantiate(component->gameObject());
    if (!copy)
        return nullptr;
    if (in_place) {
        // The parent is set first because local values are relative to it; copying the locals
        // afterwards puts the copy exactly over the source.
        copy->transform()->SetParent(component->transform()->parent(), true);
        set_locals(copy->transform(), component->transform());
    }
    return copy->template GetComponent<T>();
}

template <class T>
std::vector<T*> GameHelperZv::get_sorted_component_list(const engine::GameObject* object,
                                                        bool include_inactive) {
    std::vector<T*> list;
    if (!object)
        return list;
    object->GetComponentsInChildren(list, include_inactive);
    sort_by_object_name(list);
    return list;
}

template <class T>
std::vector<T*> GameHelperZv::get_components_in_direct_children(const engine::Transform* transform,
                                                                bool include_inactive) {
    std::vector<T*> list;
    if (!transform)
        return list;
    // Only the child's own active flag counts, so an inactive ancestor hides nothing. Each child
    // adds at most one component.
    for (const auto& child : transform->gameObject()->children())
        if (include_inactive || child->activeSelf())
            if (T* component = child->template GetComponent<T>())
                list.push_back(component);
    return list;
}

template <class T>
std::vector<T*> GameHelperZv::get_sorted_components_in_direct_children(const engine::Transform* transform,
                                                                       bool include_inactive) {
    std::vector<T*> list = get_components_in_direct_children<T>(transform, include_inactive);
    sort_by_object_name(list);
    return list;
}

// Collects from exactly one level: depth 0 reads the direct children, depth 1 the grandchildren.
// Components found on the levels in between are not added, though an inactive object there cuts
// off its branch unless `include_inactive` is set.
template <class T>
std::vector<T*> GameHelperZv::get_sorted_components_in_children(const engine::Transform* transform, int depth,
                                                                bool include_inactive) {
    if (depth == 0)
        return get_sorted_components_in_direct_children<T>(transform, false);  // the last level: active only
    std::vector<T*> list;
    if (!transform || depth < 0)
        return list;  // a negative depth never reaches a last level
    for (const auto& child : transform->gameObject()->children()) {
        if (!include_inactive && !child->activeSelf())
            continue;
        auto below = get_sorted_components_in_children<T>(child->transform(), depth - 1, include_inactive);
        list.insert(list.end(), below.begin(), below.end());
    }
    // Each branch arrives sorted, but joined branches are not: A, D followed by B has to become A,
    // B, D.
    sort_by_object_name(list);
    return list;
}
