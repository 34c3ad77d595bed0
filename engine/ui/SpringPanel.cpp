/*
 * Eases the object's local position towards target a little each frame, then snaps, disables
 * itself and raises onFinished.
 */
#include "engine/ui/SpringPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"

namespace engine {

void SpringPanel::Update() {
    Advance(Time::unscaledDeltaTime());
}

void SpringPanel::Advance(float dt) {
    Transform* t = transform();
    Vector3 before = t->localPosition();
    // The exponential makes progress independent of frame rate: strength 10 over 0.1 s gives k =
    // 0.632, and two 0.05 s steps cover the same distance.
    float k = 1.0f - std::exp(-std::max(0.0f, strength) * std::max(0.0f, dt));
    Vector3 after = Vector3::LerpUnclamped(before, target, k);
    bool arrived = Vector3::Distance(after, target) < 0.01f;
    if (arrived)
        after = target;
    t->set_localPosition(after);
    if (auto* panel = GetComponent<UIPanel>()) {
        Vector3 moved = after - before;
        panel->set_clipOffset({panel->clipOffset.x - moved.x, panel->clipOffset.y - moved.y});
    }
    if (arrived) {
        // Disabled before the event, so a handler that calls Begin again leaves the spring
        // running.
        set_enabled(false);
        onFinished.Raise();
    }
}

SpringPanel* SpringPanel::Begin(GameObject* go, const Vector3& position, float strength) {
    if (!go)
        return nullptr;
    SpringPanel* sp = go->GetComponent<SpringPanel>();
    if (!sp)
        sp = go->AddComponent<SpringPanel>();
    sp->target = position;
    sp->strength = strength;
    sp->set_enabled(true);
    return sp;
}

}  // namespace engine
