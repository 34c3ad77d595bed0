/*
 * Bundles null-tolerant operations on scene objects, UI sprites, buttons and animations. The
 * overloads of SetActive narrow down to the one taking a GameObject, which does the recursive
 * work. Both creation functions finish with ResetSceneObject, so a new object starts from the same
 * local pose whatever its template or parent had. The UI animation functions only choose a clip
 * name and leave the playing and the speed to PlayAtRealTimeSpeed.
 */
#include "app/framework/helpers/GameHelper.h"

#include "app/framework/routines/GameHelperZv.h"
#include "engine/render/Animation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UISprite.h"

void GameHelper::ChangeChildLayer(engine::Transform* transform, int layer) {
    if (transform)
        transform->gameObject()->SetLayerRecursively(layer);
}

void GameHelper::SetActive(engine::GameObject* object, bool active) {
    if (!object)
        return;
    // The activation hooks of a child may re-parent or destroy objects of this subtree: walk a
    // snapshot of weak handles instead of the live child list.
    const engine::Handle<engine::GameObject> self(object);
    std::vector<engine::Handle<engine::GameObject>> children;
    children.reserve(object->children().size());
    for (const auto& child : object->children())
        children.emplace_back(child.get());
    // Children go first, each with its own subtree, so the object itself changes only after its
    // descendants.
    for (const auto& child : children)
        if (engine::GameObject* alive = child.get())
            SetActive(alive, active);
    // The handle is tested again because a child's hook may have destroyed this very object.
    if (self)
        object->SetActive(active);
}

void GameHelper::SetActive(engine::Transform* transform, bool active) {
    SetActive(transform ? transform->gameObject() : nullptr, active);
}

void GameHelper::SetActive(engine::Component* component, bool active) {
    SetActive(component ? component->gameObject() : nullptr, active);
}

// Null entries are allowed: the single-object overload skips them.
void GameHelper::SetActive(const std::vector<engine::GameObject*>& objects, bool active) {
    for (engine::GameObject* object : objects)
        SetActive(object, active);
}

void GameHelper::SetActive(const std::vector<engine::Transform*>& transforms, bool active) {
    for (engine::Transform* transform : transforms)
        SetActive(transform, active);
}

engine::GameObject* GameHelper::CreateSceneObject(const engine::GameObject* template_object,
                                                  engine::Transform* parent, const std::string& name) {
    engine::Engine* engine = engine::Engine::Current();
    // Callers must expect null, which is the answer without a template, without a running engine
    // or when cloning fails.
    if (!template_object || !engine)
        return nullptr;
    engine::GameObject* object = engine->scene().Instantiate(template_object);
    if (!object)
        return nullptr;
    object->set_name(name);
    // Parenting comes before the reset, so that the zero local pose is measured from the new
    // parent.
    if (parent)
        object->transform()->SetParent(parent, true);
    ResetSceneObject(object);
    return object;
}

engine::GameObject* GameHelper::CreateEmptySceneObject(engine::Transform* parent, const std::string& name) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine)
        return nullptr;
    engine::GameObject* object = engine->scene().CreateGameObject(name, parent);
    ResetSceneObject(object);
    return object;
}

void GameHelper::ResetSceneObject(engine::GameObject* object) {
    if (!object)
        return;
    engine::Transform* t = object->transform();
    // The world values are written first and the local ones last, so the local ones decide. Under
    // a parent at (5, 0, 0) the object ends at (5, 0, 0) in the world, not at the origin.
    t->set_position(engine::Vector3::zero());
    t->set_rotation(engine::Quaternion::identity());
    t->set_localPosition(engine::Vector3::zero());
    t->set_localEulerAngles(engine::Vector3::zero());
    t->set_localScale(engine::Vector3{1, 1, 1});
}

// Lists direct children only, in index order. The list is separate from the transform's own, so a
// caller can re-parent children while looping over it, but its raw pointers do not keep them
// alive.
std::vector<engine::Transform*> GameHelper::GetChildren(const engine::Transform* transform) {
    std::vector<engine::Transform*> children;
    if (!transform)
        return children;
    for (int i = 0; i < transform->childCount(); ++i)
        children.push_back(transform->GetChild(i));
    return children;
}

void GameHelper::AddChildToTarget(engine::Transform* target, engine::Transform* child) {
    if (!target || !child)
        return;
    // The pose is set after the parenting for the same reason as in CreateSceneObject.
    child->SetParent(target, true);
    child->set_localScale(engine::Vector3{1, 1, 1});
    child->set_localPosition(engine::Vector3::zero());
    child->set_localEulerAngles(engine::Vector3::zero());
    ChangeChildLayer(child, target->gameObject()->layer());
}

void GameHelper::PlayAtRealTimeSpeed(engine::Animation* animation, const std::string& clip) {
    if (!animation)
        return;
    animation->Play(clip);
    // Read once per call: at a time scale of 0.5 the clip gets speed 2, and a scale that changes
    // while the clip plays is not followed.
    const float scale = engine::Time::timeScale();
    if (engine::AnimationState* state = animation->GetState(clip))
        state->speed = scale > 0.0f ? 1.0f / scale : 1.0f;  // no division by a zero time scale
}

void GameHelper::PlayUICenterInOutAnimation(engine::Animation* animation, bool isIn, bool isBack) {
    // The flag works in opposite ways: isBack picks the name without the 2 on the way in, but the
    // name with it on the way out.
    const char* clip =
        isIn ? (isBack ? "UICenterIn" : "UICenterIn2") : (isBack ? "UICenterOut2" : "UICenterOut");
    PlayAtRealTimeSpeed(animation, clip);
}

void GameHelper::PlayUIBottomInOutAnimation(engine::Animation* animation, bool isIn) {
    PlayAtRealTimeSpeed(animation, isIn ? "UIBottomIn" : "UIBottomOut");
}

void GameHelper::ChangeSpriteName(engine::GameObject* object, const std::string& name, bool changeSize) {
    engine::UISprite* sprite = object ? object->GetComponent<engine::UISprite>() : nullptr;
    if (!sprite)
        return;
    sprite->set_spriteName(name);
    if (changeSize)
        sprite->MakePixelPerfect();
}

void GameHelper::ChangeButtonSpriteName(engine::GameObject* object, const std::string& name) {
    // The sprite changes even when the object has no button, because the button is looked up only
    // afterwards.
    ChangeSpriteName(object, name, false);
    engine::UIButton* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
    if (!button)
        return;
    // All four looks get the name, so a change of button state does not bring back the earlier
    // picture.
    button->normalSprite = name;
    button->hoverSprite = name;
    button->pressedSprite = name;
    button->disabledSprite = name;
}

void GameHelper::EnableUIButton(engine::GameObject* object, bool enabled) {
    if (engine::UIButton* button = object ? object->GetComponent<engine::UIButton>() : nullptr)
        button->set_isEnabled(enabled);
}
