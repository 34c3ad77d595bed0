#pragma once
#include <functional>

#include "engine/core/Core.h"

class TouchResult;

/// One drop zone: a touch that begins on the zone's own collider reports the touched point, its z
/// held between the zone's front and back markers.
class CoinDropButton : public engine::Component {
    DECLARE_COMPONENT(CoinDropButton)
public:
    static constexpr float DROP_POINT_Z_ADJUST = 0.0f;

    engine::Handle<engine::GameObject> m_drop_zone_front;
    engine::Handle<engine::GameObject> m_drop_zone_back;
    /// The one listener of the zone's touches (set by the machine, replacing any earlier one).
    std::function<void(const engine::Vector3&)> on_button_down_event;

    /// Starts listening to the touch results.
    void init();
    void shutdown();
    bool IsListening() const { return m_listening; }
    /// Holds the point's z between the markers and reports it.
    void button_down(engine::Vector3 point);
    float FrontZ() const { return m_drop_zone_front_z; }
    float BackZ() const { return m_drop_zone_back_z; }

    void Awake() override;
    void OnDestroy() override { shutdown(); }

private:
    void on_touch_results(const std::vector<TouchResult>& touches);

    float m_drop_zone_front_z = 0.0f;
    float m_drop_zone_back_z = 0.0f;
    engine::ListenerKey m_touch_key;
    bool m_listening = false;
};
