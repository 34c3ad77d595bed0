#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceID.h"
#include "engine/core/Core.h"
#include "hud/paths/BezierPath.h"

namespace engine {
class UILabel;
class UISpriteCatalogue;
class UITweener;
}  // namespace engine
class WidgetIcon2D;

/// Stages one animated widget around a path: waits its show delay, plays its show tweens, travels the
/// path with its path tweens, plays its land tweens on arrival and finishes. It fills the widget's
/// label, icon and attached sub-widget, gives the flying target a random start roll and scale, and can
/// hold sub-choreographies that must all finish before it does.
///
/// Subclasses that override one `play` overload write `using Choreography::play;` to keep the others.
class Choreography : public engine::Component {
    DECLARE_COMPONENT(Choreography)

public:
    using Tweeners = std::vector<engine::Handle<engine::UITweener>>;

    /// Settings of one play; zero, false or empty means "use the widget's own value".
    struct Options {
        BezierPath::Options BezierOptions;
        engine::Handle<engine::Transform> ChoreographyOrigin;
        engine::Vector3 ChoreographyOriginOffset;
        std::shared_ptr<engine::UISpriteCatalogue> Atlas;
        ResourceID WidgetID;
        std::string SpriteName;
        std::string Text;
        float ShowDelay = 0.0f;
        bool HideTargetAfterLand = false;
        bool ScreenSpace = false;
        bool DestroyOnFinish = false;
        std::vector<Options> SubOptions;
    };

    Tweeners m_tweens_show;
    Tweeners m_tweens_path;
    Tweeners m_tweens_land;
    std::vector<engine::Handle<Choreography>> m_sub_choreography;
    engine::Handle<BezierPath> m_bezier;
    engine::Handle<engine::UILabel> m_label;
    engine::Handle<WidgetIcon2D> m_icon;
    engine::Handle<engine::Transform> m_widget_attach;
    float m_show_delay = 0.0f;
    bool m_hide_target_after_land = false;
    bool m_screen_space = false;
    float m_min_scale = 1.0f;
    float m_max_scale = 1.0f;
    float m_random_rotation = 0.0f;
    Options m_options;
    engine::Handle<engine::Transform> m_transform;

    /// Raised with the choreography that has finished (its sub-choreographies included).
    static inline engine::Event<Choreography*> on_finished_event;
    /// Raised with the choreography being destroyed.
    static inline engine::Event<Choreography*> on_destroy_event;

    void Awake() override;
    void OnDestroy() override;

    /// Plays with all-zero options.
    virtual void play();
    /// Plays with all-zero options whose path calls `on_bezier_finished_listener` on arrival.
    virtual void play(BezierCallbacks::Callback on_bezier_finished_listener);
    virtual void play(BezierPath::Options bezier_options);
    virtual void play(Options options);

    void reset_to_begining();
    void reset_to_begining(Options options);
    /// Show delay + longest show tween + longest land tween + path duration, from the current options
    /// (the argument is not read).
    float calculate_duration(const Options& options) const;
    /// True while this one or any of its sub-choreographies plays.
    bool Playing() const;
    BezierPath* get_BezierPath() const { return m_bezier.get(); }
    void set_BezierPath(BezierPath* path) { m_bezier = path; }

    virtual void set_listeners();
    virtual void remove_listeners();
    /// The show step has come: shows the path's target.
    virtual void on_show();
    /// Ends the play unless a sub-choreography still plays; true when it really finished.
    virtual bool on_finished();

    void play_path();
    void on_bezier_finished();
    void on_land_finished();
    void on_finished_listener(Choreography* other);
    void on_destroy_listener(Choreography* other);

    static void ResetStatics();

protected:
    bool m_playing = false;

private:
    engine::Routine wait_to_show_routine();
    float show_delay_in_force() const;
    void fill_widget();
    void randomise_target();
    bool is_sub_choreography(const Choreography* other) const;
    /// Calls `action` on this choreography after `delay` scaled seconds, or now when there is no tween.
    void after_tweens(const engine::UITweener* longest, void (Choreography::*action)());

    /// Counts plays, so a finish that replays the widget does not undo the new play.
    unsigned m_play_count = 0;
};
