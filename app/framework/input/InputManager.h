#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "app/framework/input/IInputLayer.h"
#include "app/framework/input/TouchResult.h"
#include "engine/core/Core.h"

/// Once per frame, after every object's frame work, turns each touch into a `TouchResult`, raycasts it
/// through the cameras (the highest-depth camera whose ray hits wins; a camera with its own pick, the
/// UI camera, hit-tests its widgets) and hands the frame's list to the listeners.
class InputManager : public engine::Component {
    DECLARE_COMPONENT(InputManager)

public:
    static constexpr const char* INPUT_MANAGER_NAME = "InputManager";
    static constexpr float RAY_CAST_DISTANCE = 100.0f;
    static constexpr int IGNORE_RAYCAST_LAYER = 2;

    using TouchResultEvent = engine::Event<const std::vector<TouchResult>&>;

    bool m_output_debug_info = false;
    std::vector<int> m_layers_to_ignore;

    static InputManager* Instance();

    /// Adds or removes a listener of the instance's touch results (the list is refilled next frame:
    /// read it during the call only).
    static engine::ListenerKey add_OnTouchResultEvent(const engine::Object* owner,
                                                      TouchResultEvent::Function fn);
    static void remove_OnTouchResultEvent(const engine::ListenerKey& key);

    /// Runs the touch processing now with one extra touch. Real touches of this frame are included
    /// only if they have not been delivered yet; a call from inside a touch listener runs right after
    /// that delivery ends.
    static void simulate_touch(engine::Vector2 position, TouchPhase phase);

    void add_input_layer(IInputLayer* layer);
    bool remove_input_layer(IInputLayer* layer);
    bool contains_input_layer(IInputLayer* layer) const;

    /// Scaled seconds since the last frame with a touch.
    static float TimeSinceLastTouch();
    static int get_touch_count();
    static TouchPhase get_touch_phase(int index);
    static engine::Vector2 get_touch_position(int index);

    /// Bit 2 (ignore raycast) and every layer of `m_layers_to_ignore`. Read from the list as it stands,
    /// so the layers that content assigns after the manager was created count.
    uint32_t IgnoredLayerMask() const;
    const std::vector<TouchResult>& results() const { return list; }

    TouchResultEvent on_touch_result_event;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void process_touches(const std::optional<TouchResult>& simulated);
    void deliver(const std::optional<TouchResult>& simulated);
    void raycast(TouchResult& result) const;

    std::vector<IInputLayer*> m_input_layers;
    std::vector<TouchResult> list;
    std::vector<TouchResult> m_deferred_simulated;
    int64_t m_real_touches_frame = -1;  // frame whose real touches were delivered
    bool m_delivering = false;

    static inline engine::Handle<InputManager> s_instance;
    static inline float s_time_of_last_touch = 0.0f;
};
