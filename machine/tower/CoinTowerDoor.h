#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"

/// The door in the machine's floor the coin tower rises through: two leaves that slide apart and a
/// ring of lights around it ("ON" while the tower rises).
class CoinTowerDoor : public engine::Component {
    DECLARE_COMPONENT(CoinTowerDoor)
public:
    static constexpr float OPEN_SECONDS = 0.4f;
    static constexpr float DECORATION_DELAY = 0.4f;
    /// How far the leaves drop under the floor as they open.
    static constexpr float LEAF_SINK = 0.03f;

    // Scene references.
    engine::Handle<engine::Transform> leftLeaf, rightLeaf;
    /// Width of each leaf, and how far it slides out (local x).
    float leafTravel = 0.5f;
    /// Shown while the door's lights are on.
    engine::Handle<engine::GameObject> decoration;
    /// Colliders of the open door.
    std::vector<engine::Handle<engine::Collider>> doorColliders;
    /// Shown while the door is open (the collar its colliders belong to).
    engine::Handle<engine::GameObject> openParts;

    /// Shows the door (the machine's set-up calls it).
    void Initialize();
    /// The leaves slide open; 0.4 s later the lights come on; the open door's parts and colliders are
    /// enabled.
    void OpenCoinTowerDoor();
    /// Closes the leaves at once, lights off, the open door's parts and colliders disabled.
    void ResetTowerDoor();
    void PlayDoorDecorationAnimation();
    bool IsOpen() const { return m_is_open; }
    bool IsDecorationOn() const;
    /// True when every door collider is enabled (and there is at least one).
    bool AreCollidersEnabled() const;

    /// The door of the machine (on the machine's object or below it), or null.
    static CoinTowerDoor* OfMachine(const engine::Component* machine);

private:
    engine::Routine DecorationAfter(float seconds);
    void SetLeaves(bool open, float seconds);
    void SetColliders(bool enabled);

    bool m_is_open = false;
    engine::RoutineHandle m_decoration_routine;
    float m_closed_leaf_y[2] = {0.0f, 0.0f};
    bool m_leaf_heights_known = false;
};
