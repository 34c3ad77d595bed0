#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Camera;
struct CameraPickHit;

/// Turns pointer and key events into each frame's touches and key states (at BeginFrame), and picks
/// scene objects under a screen point through the cameras.
///
/// The window code feeds it: positions are screen pixels with the origin at the BOTTOM LEFT (SDL
/// reports y from the top: pass `Screen::height() - sdl_y`). The mouse is finger 0. Events that arrive
/// between frames are applied at the next BeginFrame; a finger shows one phase per frame, so a press
/// and release between two frames give Began in one frame and Ended in the next.
class InputSystem final : public EngineSystem {
public:
    InputSystem();

    /// The input system of the current engine, or null.
    static InputSystem* Active();

    void BeginFrame() override;

    // Entry points for the window.
    void OnPointerDown(int id, Vector2 screen_px);
    void OnPointerMove(int id, Vector2 screen_px);
    void OnPointerUp(int id, Vector2 screen_px);
    void OnPointerCancel(int id);
    void OnKey(KeyCode key, bool down);

    /// Adds a touch to the next frame only (tests and the automatic dropper).
    void SimulateTouch(int finger_id, TouchPhase phase, Vector2 screen_px);

    /// This frame's touches: fingers in the order they went down, then simulated touches.
    const std::vector<Touch>& touches() const { return m_frame_touches; }
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    /// Last known position of finger 0 (the mouse).
    Vector2 mousePosition() const { return m_mouse_position; }

    /// Casts `screen_px` through every enabled camera, highest depth first (ties in the cameras' list
    /// order), each against its culling mask minus `ignored_layers`. A camera with `custom_pick` (the
    /// UI camera) uses it instead of the physics raycast. The first camera that hits wins; answers it,
    /// or null when nothing was hit.
    Camera* Pick(Vector2 screen_px, CameraPickHit& hit, uint32_t ignored_layers = 0,
                 float max_distance = 100.0f) const;

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct PointerEvent {
        EventKind kind;
        int id;
        Vector2 position;
    };
    struct Finger {
        Touch touch;
        bool phase_fixed = false;  // began or ended this frame: later events wait for the next frame
    };
    struct KeyEvent {
        KeyCode key;
        bool down;
    };

    Finger* FindFinger(int id);
    bool ApplyPointerEvent(const PointerEvent& event);
    static bool ValidKey(KeyCode key);

    std::vector<PointerEvent> m_pointer_events;
    std::vector<KeyEvent> m_key_events;
    std::vector<Finger> m_fingers;
    std::vector<Touch> m_simulated;
    std::vector<Touch> m_frame_touches;
    std::array<bool, kKeyCodeCount> m_held{};
    std::array<bool, kKeyCodeCount> m_down{};
    std::array<bool, kKeyCodeCount> m_up{};
    Vector2 m_mouse_position;
};

}  // namespace engine
