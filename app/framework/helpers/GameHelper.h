#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Animation;
}

/// Static helpers for layers, recursive activation and the creation and reset of scene objects.
class GameHelper {
public:
    /// Sets the layer of the transform's object and of every descendant.
    static void ChangeChildLayer(engine::Transform* transform, int layer);

    /// Sets the active flag of the object and of every descendant.
    static void SetActive(engine::GameObject* object, bool active);
    static void SetActive(engine::Transform* transform, bool active);
    static void SetActive(engine::Component* component, bool active);
    static void SetActive(const std::vector<engine::GameObject*>& objects, bool active);
    static void SetActive(const std::vector<engine::Transform*>& transforms, bool active);

    /// A named clone of the template under `parent`, reset; none without a template.
    static engine::GameObject* CreateSceneObject(const engine::GameObject* template_object,
                                                 engine::Transform* parent, const std::string& name);
    static engine::GameObject* CreateEmptySceneObject(engine::Transform* parent, const std::string& name);
    /// World origin and identity, then zero local position and angles and unit scale.
    static void ResetSceneObject(engine::GameObject* object);
    static std::vector<engine::Transform*> GetChildren(const engine::Transform* transform);
    /// Parents the child to the target with a reset local pose and gives it the target's layer.
    static void AddChildToTarget(engine::Transform* target, engine::Transform* child);

    /// Plays "UICenterIn" (in, back), "UICenterIn2" (in), "UICenterOut2" (out, back) or "UICenterOut"
    /// (out) at real-time speed (clip speed 1 / time scale; 1 while the time scale is 0).
    static void PlayUICenterInOutAnimation(engine::Animation* animation, bool isIn, bool isBack);
    /// The same with "UIBottomIn" or "UIBottomOut".
    static void PlayUIBottomInOutAnimation(engine::Animation* animation, bool isIn);

private:
    static void PlayAtRealTimeSpeed(engine::Animation* animation, const std::string& clip);
};
