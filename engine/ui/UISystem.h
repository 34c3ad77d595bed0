#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

class UICamera;
class UIDrawList;

/// Each frame's Render refills the overlay draw list of every enabled `UICamera`'s camera with the
/// widgets it sees: panels by depth, widgets by depth within their panel, in screen pixels, clipped by
/// their panels. Add it to the engine before the render system so the lists are ready when it draws.
class UISystem : public EngineSystem {
public:
    void Render() override;
    /// Rebuilds one camera's overlay now (tests and tools call this directly).
    static void Rebuild(UICamera& camera);
};

}  // namespace engine
