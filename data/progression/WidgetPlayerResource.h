#pragma once
#include <memory>
#include <vector>

#include "data/progression/PlayerResourceChangeType.h"
#include "data/progression/PlayerResourceType.h"
#include "engine/core/Core.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITweener.h"

/// Counter of one wallet resource: a label (and for dash points a progress bar) that follows the
/// wallet's change event while its owner shows; increases count up over a short tween on unscaled
/// time, decreases show at once. Every scene reference may be absent.
class WidgetPlayerResource : public engine::Component {
    DECLARE_COMPONENT(WidgetPlayerResource)
public:
    static constexpr double kSecondsPerUnit = 0.2;
    static constexpr double kMaxCountedUnits = 10.0;

    // Scene settings.
    PlayerResourceType m_resource_type = PlayerResourceType::Invalid;
    engine::Handle<engine::Transform> m_flyoff_destination;
    engine::Handle<engine::Transform> m_flyoff_text_origin;
    engine::Handle<engine::UITweener> m_impact_tween;
    std::vector<engine::Handle<engine::GameObject>> m_impact_particles;
    engine::Handle<engine::UITweener> m_tween_text_color;
    engine::Handle<engine::UILabel> m_label;
    engine::Handle<engine::UIProgressBar> progressBar;

    /// The owner shows: follow the wallet and show the current amount at once.
    void Actuate();
    /// The owner hides: stop following the wallet.
    void Deactuate();
    void refresh() { update_display(true); }
    void update_display(bool immediate);
    void on_player_resource_changed_listener(PlayerResourceType type, int delta,
                                             PlayerResourceChangeType reason);

    /// Pause requests of the fly-off system; the widget's own display ignores them.
    void pause(float delay);
    void unpause();
    bool IsPaused() const { return m_pause_requests > 0; }
    int PauseRequests() const { return m_pause_requests; }

    void StartImpact();
    void StopImpact();
    void tween_text_color();

    PlayerResourceType ResourceType() const { return m_resource_type; }
    engine::Transform* FlyoffDestination() const { return m_flyoff_destination.get(); }
    engine::Transform* FlyoffTextOrigin() const { return m_flyoff_text_origin.get(); }
    double DisplayValue() const { return m_display_value; }
    /// The running count-up, or null.
    const std::shared_ptr<engine::ValueTween<double>>& CountTweener() const { return countTweener; }

protected:
    virtual void set_widgets();

private:
    void ChangeDisplay();

    double m_display_value = 0.0;
    int m_pause_requests = 0;
    std::shared_ptr<engine::ValueTween<double>> countTweener;
    bool m_listening = false;
};
