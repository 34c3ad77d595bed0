#pragma once

/// Physics layers of the coin tower.
struct CoinTowerLayers {
    /// The standing tower's box; the collapse trigger reacts to it alone.
    static constexpr int TowerBox = 25;
    /// The open door's collar: keeps the field's coins off the opening while the tower rises; it
    /// meets no part of the tower and none of the items moved off the door.
    static constexpr int DoorCollar = 27;
    /// The tower's capsule, which keeps it upright until it is tipped.
    static constexpr int TowerCapsule = 28;
    /// The hundred tower coins: they ignore the tower's own colliders, so they scatter out of it.
    static constexpr int TowerCoin = 29;
    /// The collapse trigger: it meets the tower's box and nothing else.
    static constexpr int CollapseTrigger = 30;
};
