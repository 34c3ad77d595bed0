/*
 * These static helpers act on scene objects: they copy or reset local poses, re-parent, destroy,
 * run small routines, and search or strip hierarchies. A null object or transform ends a helper
 * early, with nothing done or with an empty, null or false result. Where several objects are to be
 * destroyed, their pointers are copied to a list first and destroyed from there. Delayed work runs
 * as engine routines: wait_to_call and start_routine hand one to a component, while the other
 * routines are returned for the caller to start.
 */
#include "app/framework/routines/GameHelperZv.h"

#include <array>
#include <string_view>

#include "app/framework/input/InputBackend.h"
#include "app/framework/values/RandomHelper.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace {

// All arguments are taken by value, so the routine keeps its own action across the waits. Every
// path waits once or more: a zero or negative delay without end_of_frame still puts the action off
// to the next frame.
engine::Routine WaitToCallRoutine(std::function<void()> action, float delay, bool end_of_frame) {
    if (delay > 0.0f) {
        co_await engine::WaitForSeconds{delay};
        if (end_of_frame)
            co_await engine::WaitForEndOfFrame{};
    } else if (end_of_frame) {
        co_await engine::WaitForEndOfFrame{};
    } else {
        co_await engine::NextFrame{};
    }
    if (action)
        action();
}

// Component kinds that draw or animate an object; everything else is stripped. Kinds this engine does
// not have (sprite renderer, animator) are recognised by name.
bool IsVisual(const engine::Component* component) {
    // The transform counts as visual, so strip_down_to_visual_only leaves it in place. The casts
    // also accept derived classes, while the names below must match exactly.
    if (dynamic_cast<const engine::Transform*>(component) ||
        dynamic_cast<const engine::MeshRenderer*>(component) ||
        dynamic_cast<const engine::MeshFilter*>(component) ||
        dynamic_cast<const engine::Animation*>(component) ||
        dynamic_cast<const engine::ParticleSystem*>(component))
        return true;
    const std::string_view kind = component->type_name();
    return kind == "SpriteRenderer" || kind == "Animator";
}
// Engine component kinds that are not the game's own scripts.
constexpr std::array<std::string_view, 12> kEngineKinds = {
    "Transform",      "MeshRenderer", "SpriteRenderer", "MeshFilter",  "Animator",       "Animation",
    "ParticleSystem", "Camera",       "Rigidbody",      "BoxCollider", "SphereCollider", "AudioSource"};

bool IsOneOf(std::string_view kind, const auto& kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

engine::Scene* GameHelperZv::current_scene() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->scene() : nullptr;
}

std::map<std::string, engine::Handle<engine::Component>>& GameHelperZv::instantiated_singletons() {
    static std::map<std::string, engine::Handle<engine::Component>> s_instantiated_singletons;
    return s_instantiated_singletons;
}

void GameHelperZv::remove_clone_suffix(engine::Object* object) {
    if (!object)
        return;
    static constexpr std::string_view kSuffix = "(Clone)";
    std::string name = object->name();
    // Each search starts again at the front, so repeated suffixes go too: "Orc(Clone)(Clone)"
    // becomes "Orc(Clone)" and then "Orc".
    for (size_t at = name.find(kSuffix); at != std::string::npos; at = name.find(kSuffix))
        name.erase(at, kSuffix.size());
    object->set_name(std::move(name));
}

void GameHelperZv::reset_locals(engine::Transform* transform) {
    if (!transform)
        return;
    transform->set_localPosition(engine::Vector3::zero());
    transform->set_localRotation(engine::Quaternion::identity());
    transform->set_localScale(engine::Vector3{1, 1, 1});
}

void GameHelperZv::set_locals(engine::Transform* to, const engine::Transform* from) {
    if (!to || !from)
        return;
    to->set_localPosition(from->localPosition());
    to->set_localRotation(from->localRotation());
    to->set_localScale(from->localScale());
}
void GameHelperZv::set_locals(engine::GameObject* to, const engine::Transform* from) {
    set_locals(to ? to->transform() : nullptr, from);
}
void GameHelperZv::set_locals(engine::Transform* to, const engine::GameObject* from) {
    set_locals(to, from ? from->transform() : nullptr);
}
void GameHelperZv::set_locals(engine::GameObject* to, const engine::GameObject* from) {
    set_locals(to ? to->transform() : nullptr, from ? from->transform() : nullptr);
}

void GameHelperZv::add_child_to_parent(engine::Transform* child, engine::Transform* parent,
                                       bool preserve_local) {
    // A child already under this parent is left alone, so its pose is not reset even when
    // preserve_local is false.
    if (!child || !parent || child->parent() == parent)
        return;
    // The local pose is read before SetParent, because either branch below overwrites whatever
    // local values the re-parenting leaves. A preserved local position of (1, 0, 0) is then
    // measured from the new parent.
    const engine::Vector3 position = child->localPosition();
    const engine::Quaternion rotation = child->localRotation();
    const engine::Vector3 scale = child->localScale();
    child->SetParent(parent, true);
    if (preserve_local) {
        child->set_localPosition(position);
        child->set_localRotation(rotation);
        child->set_localScale(scale);
    } else {
        reset_locals(child);
    }
}

void GameHelperZv::destroy(engine::GameObject* object) {
    if (object)
        engine::Object::Destroy(object);
}

void GameHelperZv::destroy_component(engine::Component* component) {
    if (component)
        engine::Object::Destroy(component);
}

void GameHelperZv::destroy_object(engine::Component* component) {
    if (component)
        destroy(component->gameObject());
}

void GameHelperZv::destroy_children(engine::Component* parent) {
    if (!parent)
        return;
    // The pointers are copied first, so that destroying a child cannot disturb the child list
    // while it is being walked.
    std::vector<engine::GameObject*> doomed;
    for (const auto& child : parent->gameObject()->children())
        doomed.push_back(child.get());
    for (engine::GameObject* object : doomed)
        destroy(object);
}

void GameHelperZv::wait_to_call(engine::Component* component, std::function<void()> action, float delay,
                                bool end_of_frame) {
    // For an inactive object the action is dropped, not kept for later.
    if (!component || !component->gameObject()->activeInHierarchy())
        return;
    component->StartCoroutine(WaitToCallRoutine(std::move(action), delay, end_of_frame));
}

bool GameHelperZv::chance_check(float chance, const std::string& stream) {
    // Both ends are decided without drawing a number, so a chance of 0 cannot succeed and a chance
    // of 1 cannot fail.
    if (chance <= 0.0f)
        return false;
    if (chance >= 1.0f)
        return true;
    return RandomHelper::random_percent(stream) < chance;
}

engine::Routine GameHelperZv::lerp_position_routine(engine::Handle<engine::Transform> target,
                                                    engine::Vector3 start, engine::Vector3 end,
                                                    float duration) {
    // A zero or negative duration ends here with the target unmoved, which also keeps zero out of
    // the division below.
    if (!target || duration <= 0.0f)
        co_return;
    float elapsed = 0.0f;
    float t = 0.0f;
    while (t < 1.0f) {
        // While the world is paused the loop goes on waiting but elapsed stands still, so the move
        // resumes where it stopped. With duration 1 and frames of 0.25 the positions set are those
        // at t 0, 0.25, 0.5 and 0.75; t then reaches 1 and the loop ends.
        if (!IsWorldPaused()) {
            // The handle is asked again on each pass, as the target can be destroyed during a
            // wait. A target that is gone or inactive ends the routine without the jump to the end
            // point.
            engine::Transform* transform = target.get();
            if (!transform || !transform->gameObject()->activeInHierarchy())
                co_return;
            transform->set_localPosition(engine::Vector3::Lerp(start, end, t));
            elapsed += engine::Time::deltaTime();
            t = elapsed / duration;
        }
        co_await engine::WaitForEndOfFrame{};
    }
    // Land on the end point: the last step above stopped short of it.
    if (engine::Transform* transform = target.get())
        transform->set_localPosition(end);
}

engine::Routine GameHelperZv::wait_until_routine(std::function<void()> action,
                                                 std::function<bool()> condition) {
    // An empty condition counts as already met, so the action runs without a wait.
    if (condition)
        co_await engine::WaitUntil{std::move(condition)};
    if (action)
        action();
}

engine::Routine GameHelperZv::wait_while_routine(std::function<void()> action,
                                                 std::function<bool()> condition) {
    if (condition)
        co_await engine::WaitWhile{std::move(condition)};
    if (action)
        action();
}

engine::RoutineHandle GameHelperZv::start_routine(engine::Component* component, engine::Routine routine,
                                                  bool stop_all_first) {
    if (!component)
        return {};
    // This must come before the start, or the new routine would be stopped along with the old
    // ones.
    if (stop_all_first)
        component->StopAllCoroutines();
    return component->StartCoroutine(std::move(routine));
}

bool GameHelperZv::compare(int value, int target, CompareType type) {
    switch (type) {
        case CompareType::Equal:
            return value == target;
        case CompareType::GreaterThan:
            return value > target;
        case CompareType::GreaterThanOrEqual:
            return value >= target;
        case CompareType::LessThan:
            return value < target;
        case CompareType::LessThanOrEqual:
            return value <= target;
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return false;
}

bool GameHelperZv::is_active(const engine::Component* behaviour) {
    return behaviour && behaviour->IsAlive() && behaviour->enabled() &&
           behaviour->gameObject()->activeInHierarchy();
}

bool GameHelperZv::is_active(const engine::GameObject* object) {
    return object && object->IsAlive() && object->activeInHierarchy();
}

std::vector<engine::GameObject*> GameHelperZv::get_scene_objects_in_hierarchy(engine::GameObject* object) {
    std::vector<engine::GameObject*> list;
    if (!object)
        return list;
    // An explicit stack replaces recursion, and children are pushed last to first so that they pop
    // in their own order. For a root with children A and B, and A1 under A, the list is root, A,
    // A1, B.
    std::vector<engine::GameObject*> pending{object};
    while (!pending.empty()) {
        engine::GameObject* next = pending.back();
        pending.pop_back();
        list.push_back(next);
        const auto& children = next->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(it->get());
    }
    return list;
}

bool GameHelperZv::is_in_hierarchy(const engine::Transform* parent, const engine::Transform* child) {
    if (!parent || !child)
        return false;
    // The walk starts at the child's parent, so a transform is not in its own hierarchy.
    for (const engine::Transform* up = child->parent(); up; up = up->parent())
        if (up == parent)
            return true;
    return false;
}

engine::Transform* GameHelperZv::find_transform_in_children(const engine::Transform* transform,
                                                            const std::string& name, bool recursive) {
    if (!transform)
        return nullptr;
    // The search is depth first: a child's whole subtree is tried before the next sibling, so a
    // deep match under the first child wins over a direct match in the second. The starting
    // transform itself is not tested.
    for (const auto& child : transform->gameObject()->children()) {
        if (child->name() == name)
            return child->transform();
        if (recursive)
            if (engine::Transform* found = find_transform_in_children(child->transform(), name, true))
                return found;
    }
    return nullptr;
}

engine::GameObject* GameHelperZv::get_object_from_screen_position(engine::Vector2 screen_point,
                                                                  uint32_t layer_mask,
                                                                  const engine::Camera* camera) {
    if (!camera)
        camera = engine::Camera::main();
    InputBackend* backend = InputBackend::Current();
    // The main camera may be missing as well, so this test has to follow the fallback.
    if (!camera || !backend)
        return nullptr;
    engine::CameraPickHit hit;
    if (!backend->Raycast(camera->ScreenPointToRay(screen_point), RAY_CAST_DISTANCE, layer_mask, hit))
        return nullptr;
    return hit.object;
}

std::string GameHelperZv::get_scene_object_scene_hierarchy(const engine::Transform* transform) {
    if (!transform)
        return {};
    std::string path;
    // Names go in at the front while walking up: for Hand under Arm under Body the path grows as
    // "/Hand", "/Arm/Hand", "/Body/Arm/Hand".
    for (const engine::Transform* at = transform; at; at = at->parent())
        path.insert(0, "/" + at->object_name());
    return path;
}

std::string GameHelperZv::get_scene_object_hierarchy(const engine::Transform* transform) {
    if (!transform)
        return {};
    engine::Scene* scene = transform->gameObject()->scene();
    // The path brings its own leading slash, so a scene named Level gives "Level/Body/Arm".
    return (scene ? scene->name() : std::string()) + get_scene_object_scene_hierarchy(transform);
}

void GameHelperZv::strip_down_to_visual_only(engine::GameObject* object) {
    if (!object)
        return;
    // The recursion may destroy a child, so it runs over a copied list.
    std::vector<engine::GameObject*> children;
    for (const auto& child : object->children())
        children.push_back(child.get());
    for (engine::GameObject* child : children)
        strip_down_to_visual_only(child);
    int scripts = 0;
    std::vector<engine::Component*> doomed;
    for (const auto& component : object->components()) {
        if (!component->IsAlive())
            continue;
        // Kinds outside kEngineKinds count as scripts. A Camera or Rigidbody is listed there but
        // is not visual, so it is stripped without being counted.
        const std::string_view kind = component->type_name();
        if (!IsOneOf(kind, kEngineKinds))
            ++scripts;
        if (!IsVisual(component.get()))
            doomed.push_back(component.get());
    }
    for (engine::Component* component : doomed)
        destroy_component(component);
    if (scripts == 1 && object->children().empty())
        destroy(object);
}
