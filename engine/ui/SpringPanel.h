#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

/// Moves a panel's object towards `target` (local position) with an exponential spring, shifting the
/// panel's clip offset the opposite way so the clip rectangle stays put. Runs on unscaled time and
/// disables itself on arrival (raising `onFinished`).
class SpringPanel : public Component {
    DECLARE_COMPONENT(SpringPanel)

public:
    Vector3 target;
    float strength = 10.0f;
    Event<> onFinished;

    void Update() override;
    /// Advances the spring by `dt` seconds.
    void Advance(float dt);
    /// Starts (or redirects) the spring of `go` towards `position`.
    static SpringPanel* Begin(GameObject* go, const Vector3& position, float strength);
};

}  // namespace engine
