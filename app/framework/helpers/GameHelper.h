#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace engine {
class Animation;
}

class OnButtonClickListener;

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

    /// Binds the `ButtonClickListener` on the object (or the transform's or component's object) to
    /// `listener` with `buttonId`; nothing for a missing object or one without a click listener. These
    /// three are defined beside the widgets (app/widgets/GameHelperButtons.cpp), which the framework may
    /// not include.
    static void InitButtonClickListener(engine::GameObject* object, int buttonId,
                                        OnButtonClickListener* listener);
    static void InitButtonClickListener(engine::Transform* transform, int buttonId,
                                        OnButtonClickListener* listener);
    static void InitButtonClickListener(engine::Component* component, int buttonId,
                                        OnButtonClickListener* listener);

    /// Shows the sprite `name` on the object's UI sprite (nothing without one); with `changeSize` the
    /// sprite takes the picture's own pixel size.
    static void ChangeSpriteName(engine::GameObject* object, const std::string& name, bool changeSize);
    /// `ChangeSpriteName` without resizing, and the same sprite for every look of the object's button.
    static void ChangeButtonSpriteName(engine::GameObject* object, const std::string& name);
    /// Enabled shows the button's normal look and lets it be hit; disabled shows its disabled look and
    /// takes its collider out of hit testing. Nothing without a button.
    static void EnableUIButton(engine::GameObject* object, bool enabled);

    /// Plays "UICenterIn" (in, back), "UICenterIn2" (in), "UICenterOut2" (out, back) or "UICenterOut"
    /// (out) at real-time speed (clip speed 1 / time scale; 1 while the time scale is 0).
    static void PlayUICenterInOutAnimation(engine::Animation* animation, bool isIn, bool isBack);
    /// The same with "UIBottomIn" or "UIBottomOut".
    static void PlayUIBottomInOutAnimation(engine::Animation* animation, bool isIn);

private:
    static void PlayAtRealTimeSpeed(engine::Animation* animation, const std::string& clip);
};
