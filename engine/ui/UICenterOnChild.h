#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class UIScrollView;

/// Sits on the parent of a scroll view's items: after each drag it springs the scroll view so that the
/// child nearest the window's centre is centred, and raises `onCenter` with that child.
class UICenterOnChild : public Component {
    DECLARE_COMPONENT(UICenterOnChild)

public:
    float springStrength = 8.0f;
    Event<GameObject*> onCenter;
    Event<> onFinished;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Centres on the child nearest the window's centre.
    void Recenter();
    /// Springs the scroll view so that `target` is centred (at once when `immediately`).
    void CenterOn(Transform* target, bool immediately = false);
    GameObject* centeredObject() const { return m_centered.get(); }

private:
    UIScrollView* FindScrollView();
    void Subscribe();

    Handle<UIScrollView> m_scroll_view;
    Handle<GameObject> m_centered;
    bool m_subscribed = false;
};

}  // namespace engine
