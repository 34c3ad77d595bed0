/*
 * Runs a widget through a sequence: wait, show, travel along a BezierPath, land, finish. play
 * starts wait_to_show_routine, and each stage then starts the next through after_tweens or the
 * path's finished callback until on_finished. Sub-choreographies start with the show stage, and
 * the parent finishes only when they have too; it learns of this through on_finished_event, which
 * all instances share and each filters for its own subs.
 */
#include "hud/paths/Choreography.h"

#include <algorithm>
#include <cmath>

#include "app/framework/resources/UIHelper.h"
#include "app/framework/routines/GameHelperZv.h"
#include "app/framework/values/RandomHelper.h"
#include "app/widgets/TweenHelper.h"
#include "app/widgets/WidgetIcon2D.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "hud/paths/TweenerHandles.h"

void Choreography::Awake() {
    m_transform = transform();
    set_listeners();
}

void Choreography::OnDestroy() {
    // The listeners are removed first, so the object does not handle the event of its own
    // destruction.
    remove_listeners();
    on_destroy_event.Raise(this);
}

void Choreography::set_listeners() {
    on_finished_event.Add(this, &Choreography::on_finished_listener);
    on_destroy_event.Add(this, &Choreography::on_destroy_listener);
}

void Choreography::remove_listeners() {
    on_finished_event.Remove(this, &Choreography::on_finished_listener);
    on_destroy_event.Remove(this, &Choreography::on_destroy_listener);
}

// Drops the listeners of every instance. Since they subscribe in Awake, those already awake hear
// nothing more until set_listeners runs again.
void Choreography::ResetStatics() {
    on_finished_event.Clear();
    on_destroy_event.Clear();
}

void Choreography::play() {
    play(Options{});
}

void Choreography::play(BezierCallbacks::Callback on_bezier_finished_listener) {
    BezierPath::Options bezier_options;
    bezier_options.OnFinishedEvent.Add(std::move(on_bezier_finished_listener));
    play(std::move(bezier_options));
}

void Choreography::play(BezierPath::Options bezier_options) {
    Options options;
    options.BezierOptions = std::move(bezier_options);
    play(std::move(options));
}

void Choreography::play(Options options) {
    m_playing = true;
    // The count lets on_finished notice that a listener started a new play while the event was
    // being raised.
    ++m_play_count;
    gameObject()->SetActive(true);
    reset_to_begining(std::move(options));
    if (gameObject()->activeInHierarchy())
        StartCoroutine(wait_to_show_routine(), "Choreography.wait_to_show_routine");
    else
        engine::Log::Warning("Choreography: " + gameObject()->name() +
                             " cannot play under an inactive parent");
}

void Choreography::reset_to_begining() {
    // The parameter is taken by value, so m_options is copied before it is assigned to again.
    reset_to_begining(m_options);
}

void Choreography::reset_to_begining(Options options) {
    m_options = std::move(options);
    if (!m_options.ScreenSpace && !m_screen_space)
        if (const engine::Transform* origin = m_options.ChoreographyOrigin.get())
            transform()->set_position(origin->position() + m_options.ChoreographyOriginOffset);
    fill_widget();
    TweenHelper::reset_tweens(TweenerHandles::Live(m_tweens_land));
    TweenHelper::reset_tweens(TweenerHandles::Live(m_tweens_path));
    TweenHelper::reset_tweens(TweenerHandles::Live(m_tweens_show));
    BezierPath* path = m_bezier.get();
    if (!path)
        return;
    path->reset_to_beginning(m_options.BezierOptions);
    engine::Transform* target = path->Target();
    // With a delay the target stays hidden until on_show; without one it is left as it is.
    if (target && show_delay_in_force() > 0.0f)
        target->gameObject()->SetActive(false);
    // Comes after the path's reset, which may itself set the target's rotation or x scale.
    randomise_target();
}

void Choreography::fill_widget() {
    if (engine::UILabel* label = m_label.get()) {
        if (m_options.Text.empty()) {
            // An empty text hides the label through its alpha and leaves the old text in place.
            label->set_alpha(0.0f);
        } else {
            label->set_text(m_options.Text);
            label->set_alpha(1.0f);
        }
    }
    if (WidgetIcon2D* icon = m_icon.get()) {
        icon->change_sprite(m_options.SpriteName, m_options.Atlas);
        if (engine::UISprite* sprite = icon->Sprite())
            sprite->set_alpha(1.0f);
    }
    if (engine::Transform* parent = m_widget_attach.get())
        UIHelper::attach_widget(m_options.WidgetID, parent);
}

void Choreography::randomise_target() {
    engine::Transform* target = m_bezier ? m_bezier->Target() : nullptr;
    if (!target)
        return;
    if (m_random_rotation != 0.0f) {
        // The sign of the setting does not matter: 15 and -15 both roll between -15 and 15
        // degrees. The roll is added to the target's current rotation.
        const float bound = std::fabs(m_random_rotation);
        const float roll = RandomHelper::random(-bound, bound);
        target->set_localRotation(target->localRotation() *
                                  engine::Quaternion::AngleAxis(roll, engine::Vector3(0, 0, 1)));
    }
    // Either bound at 1 leaves the scale alone.
    if (m_min_scale != 1.0f && m_max_scale != 1.0f) {
        const float scale = RandomHelper::random(m_min_scale, m_max_scale);
        target->set_localScale(engine::Vector3(scale, scale, scale));
    }
}

float Choreography::show_delay_in_force() const {
    return m_options.ShowDelay > 0.0f ? m_options.ShowDelay : m_show_delay;
}

// The stages run one after another, so their times add up: a delay of 0.2, show tweens of 0.3,
// land tweens of 0.4 and a path of 1 give 1.9. Tweens in m_tweens_path run during the travel and
// are left out, as are the sub-choreographies.
float Choreography::calculate_duration(const Options& /*options*/) const {
    const float path = m_bezier ? m_bezier->Duration() : 0.0f;
    return show_delay_in_force() + TweenHelper::get_tween_duration(TweenerHandles::Live(m_tweens_show)) +
           TweenHelper::get_tween_duration(TweenerHandles::Live(m_tweens_land)) + path;
}

bool Choreography::Playing() const {
    if (m_playing)
        return true;
    return std::any_of(m_sub_choreography.begin(), m_sub_choreography.end(),
                       [](const auto& sub) { return sub && sub->Playing(); });
}

engine::Routine Choreography::wait_to_show_routine() {
    const float delay = show_delay_in_force();
    if (delay > 0.0f)
        co_await engine::WaitForSeconds{delay};
    else
        co_await engine::NextFrame{};
    on_show();
    // A copy keeps each index in step with SubOptions even if starting one sub removes another
    // from the member list. Subs beyond the end of SubOptions play with default options.
    const std::vector<engine::Handle<Choreography>> subs = m_sub_choreography;
    for (size_t i = 0; i < subs.size(); ++i) {
        Choreography* sub = subs[i].get();
        if (!sub)
            continue;
        sub->play(i < m_options.SubOptions.size() ? m_options.SubOptions[i] : Options{});
    }
    const engine::UITweener* longest =
        TweenHelper::play_tweens(TweenerHandles::Live(m_tweens_show), true, true);
    after_tweens(longest, &Choreography::play_path);
}

// Calls the action at once when there is no tween to wait for; otherwise after the tween's delay
// plus its duration, so 0.1 and 0.4 wait for 0.5. The handle makes the delayed call do nothing if
// the object is gone by then.
void Choreography::after_tweens(const engine::UITweener* longest, void (Choreography::*action)()) {
    if (!longest) {
        (this->*action)();
        return;
    }
    engine::Handle<Choreography> self(this);
    GameHelperZv::wait_to_call(
        this,
        [self, action] {
            if (Choreography* choreography = self.get())
                (choreography->*action)();
        },
        longest->delay + longest->duration, false);
}

void Choreography::on_show() {
    if (!m_bezier)
        return;
    if (engine::Transform* target = m_bezier->Target())
        if (!target->gameObject()->activeSelf())
            target->gameObject()->SetActive(true);
}

void Choreography::play_path() {
    BezierPath* path = m_bezier.get();
    if (!path) {
        engine::Log::Warning("Choreography: " + gameObject()->name() + " has no path; it lands at once");
        // Going on to the landing keeps the sequence moving, so on_finished is still reached
        // without a path.
        on_bezier_finished();
        return;
    }
    engine::Handle<Choreography> self(this);
    // The listener is added before the options are copied into the path, because the path calls
    // only the listeners in its own copy. It runs after those the caller supplied.
    m_options.BezierOptions.OnFinishedEvent.Add([self] {
        if (Choreography* choreography = self.get())
            choreography->on_bezier_finished();
    });
    path->play(m_options.BezierOptions);
    TweenHelper::play_tweens(TweenerHandles::Live(m_tweens_path), true, true);
    if (m_random_rotation != 0.0f)
        if (engine::Transform* target = path->Target())
            UIHelper::begin_rotation(target->gameObject(), path->Duration(), target->localEulerAngles(),
                                     engine::Vector3());
}

void Choreography::on_bezier_finished() {
    const engine::UITweener* longest =
        TweenHelper::play_tweens(TweenerHandles::Live(m_tweens_land), true, true);
    // Without landing tweens the sequence ends here and on_land_finished, which does the hiding,
    // is not called.
    if (!longest) {
        on_finished();
        return;
    }
    after_tweens(longest, &Choreography::on_land_finished);
}

void Choreography::on_land_finished() {
    if (m_hide_target_after_land || m_options.HideTargetAfterLand)
        if (BezierPath* path = m_bezier.get())
            if (engine::Transform* target = path->Target())
                target->gameObject()->SetActive(false);
    on_finished();
}

// Returns false while a sub still plays; the sub's own finish then brings another call through
// on_finished_listener. If this object is done at 1.0 and its sub at 1.5, the first call stops at
// the check and the second raises the event.
bool Choreography::on_finished() {
    // Cleared before the event is raised, so a parent that checks Playing in its listener sees
    // this one as done.
    m_playing = false;
    if (Playing())
        return false;
    // Both values are read before the event, since a listener that plays this object again changes
    // the count and replaces the options.
    const unsigned play_count = m_play_count;
    const bool destroy = m_options.DestroyOnFinish;
    on_finished_event.Raise(this);
    // A listener may have played this widget again: its new play keeps its options and its object.
    if (play_count != m_play_count)
        return true;
    if (destroy)
        engine::Object::Destroy(gameObject());
    m_options = Options{};
    return true;
}

bool Choreography::is_sub_choreography(const Choreography* other) const {
    return other && std::any_of(m_sub_choreography.begin(), m_sub_choreography.end(),
                                [other](const auto& sub) { return sub.get() == other; });
}

void Choreography::on_finished_listener(Choreography* other) {
    // While its own stages still run, a sub's finish is ignored, because on_finished checks the
    // subs again at the end of those stages.
    if (!m_playing && gameObject()->activeInHierarchy() && is_sub_choreography(other))
        on_finished();
}

void Choreography::on_destroy_listener(Choreography* other) {
    // Handles that are already dead are dropped along with the destroyed sub.
    std::erase_if(m_sub_choreography, [other](const auto& sub) { return !sub || sub.get() == other; });
}
