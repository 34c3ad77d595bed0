#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

class UICamera;
class UIDrawList;

/// Each frame's Render refills the overlay draw list of every enabled `UICamera`'s camera with the
/// widgets it sees: panels by depth, widgets by depth within their panel, in screen pixels, clipped by
/// their panels. Add it to the engine before the render system so the lists are ready when it draws.
///
/// Without a display nothing reads the lists: constructed with `build_overlays` false (headless runs),
/// the system only keeps each UI camera's size in step with the screen, which touch raycasts need.
class UISystem : public EngineSystem {
public:
    explicit UISystem(bool build_overlays = true) : m_build_overlays(build_overlays) {}
    void Render() override;
    bool builds_overlays() const { return m_build_overlays; }
    /// Rebuilds one camera's overlay now (tests and tools call this directly).
    static void Rebuild(UICamera& camera);

private:
    bool m_build_overlays = true;
};

}  // namespace engine
