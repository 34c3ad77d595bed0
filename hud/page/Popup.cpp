/*
 * Runs one showing of a popup banner from start to completion. `StartPopup` launches two
 * coroutines: one spawns the tail effect, waits out the display time and completes the popup, the
 * other announces the middle of the banner clip. Clip events arrive through `OnAnimationEvent` and
 * trigger the show-up effect or, at the banner's end, the flight to the HUD or the mystery box
 * clip. The display timer and the flight may both ask for completion; `m_popup_active` lets the
 * first through, and `m_generation` ties the flight's delayed call to its own showing.
 */
#include "hud/page/Popup.h"

#include <algorithm>

#include "app/framework/helpers/GameHelper.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/framework/routines/ComponentProxy.h"
#include "app/gui/GUIManager.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "hud/page/MainPage.h"

namespace {

constexpr const char* MYSTERY_BOX_OPEN = "Open";

// The effect may be a reused pool object, so its local pose is reset and its particles and
// animation restart from the beginning instead of resuming. Without `at` it keeps its current
// parent.
void PlayEffect(engine::GameObject* effect, engine::Transform* at) {
    if (!effect)
        return;
    if (at)
        effect->transform()->SetParent(at, false);
    effect->transform()->set_localPosition(engine::Vector3::zero());
    effect->transform()->set_localRotation(engine::Quaternion::identity());
    effect->SetActive(true);
    if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) {
        particles->Clear();
        particles->Play();
    }
    if (auto* animation = effect->GetComponent<engine::Animation>()) {
        animation->Rewind();
        animation->Play();
    }
}

// Empties the handle before handing the object over, so the member no longer reaches an object the
// pool may give to another user, and a second call does nothing.
void ReturnToPool(engine::Handle<engine::GameObject>& effect) {
    engine::GameObject* object = effect.get();
    effect.reset();
    if (!object)
        return;
    if (SpawnPoolManager* pools = SpawnPoolManager::Instance())
        pools->Despawn(object);
    else
        object->SetActive(false);
}

}  // namespace

// Counts by the stars' own active flag, the one `Initialize` sets, so the result holds even while
// the popup itself is switched off.
int Popup::ShownStarCount() const {
    int shown = 0;
    for (const auto& star : stars)
        if (const engine::UISprite* sprite = star.get(); sprite && sprite->gameObject()->activeSelf())
            ++shown;
    return shown;
}

void Popup::Initialize(const engine::GameObject* child, int starCount) {
    if (child) {
        // The popup owns one child instance at a time, so the old one is destroyed before its
        // replacement is made.
        if (engine::GameObject* previous = currentChildObject.get())
            engine::Object::Destroy(previous);
        engine::Transform* parent = templateLocation ? templateLocation.get() : transform();
        engine::GameObject* instance = gameObject()->scene()->Instantiate(child, parent);
        if (instance) {
            instance->set_name(child->name());
            instance->transform()->set_localPosition(engine::Vector3::zero());
            instance->transform()->set_localRotation(engine::Quaternion::identity());
            instance->transform()->set_localScale(engine::Vector3::one());
            instance->SetActive(true);
            GameHelper::ChangeChildLayer(instance->transform(), isPrize ? PRIZE_CHILD_LAYER : CHILD_LAYER);
        }
        currentChildObject = instance;
    }
    if (!isBadge)
        return;
    for (size_t i = 0; i < stars.size(); ++i) {
        engine::UISprite* star = stars[i].get();
        if (!star)
            continue;
        // With `starCount` 3 and five sprites, indices 0 to 2 go to the grid and switch on, while
        // 3 and 4 go to `unusedContainer` and switch off. Zero or less hides them all; a count
        // above the list size shows every sprite there is.
        const bool used = static_cast<int>(i) < starCount;
        engine::Transform* home = used ? (grid ? grid->transform() : nullptr) : unusedContainer.get();
        if (home)
            star->transform()->SetParent(home, false);
        star->gameObject()->SetActive(used);
    }
    // Laid out last, once the parents and active flags of the stars are final.
    if (engine::UIGrid* layout = grid.get())
        layout->Reposition();
}

void Popup::StartPopup() {
    ++m_generation;
    // `FlyToHud` ends by shrinking the model to zero scale; without this reset a reused popup
    // would start with an invisible model.
    if (engine::Transform* model = modelObject.get())
        model->set_localScale(engine::Vector3::one());
    ResetMysteryAnimator();
    StartCoroutine(DisplayRoutine());
    StartCoroutine(AnimationRoutine());
    OnPopupStart();
}

engine::Routine Popup::DisplayRoutine() {
    // The flag marks a showing whose countdown is already running, so a further start during it
    // adds no second countdown. `OnPopupComplete` and `OnDisable` clear it.
    if (m_popup_active)
        co_return;
    m_popup_active = true;
    co_await engine::NextFrame{};
    SpawnTail();
    co_await engine::WaitForSeconds{m_popup_display_time};
    OnPopupComplete();
}

// Raises the half-way event after half the clip's length: 1.5 seconds for a 3 second clip. Without
// a clip of positive length, or when the popup has ended by then, nothing is raised.
engine::Routine Popup::AnimationRoutine() {
    engine::Animation* animation = popupAnimation.get();
    if (!animation || !animation->clip || animation->clip->length() <= 0.0f)
        co_return;
    co_await engine::WaitForSeconds{animation->clip->length() * 0.5f};
    if (m_popup_active)
        on_popup_default_animation_done_event.Raise(m_popup_id);
}

void Popup::SpawnTail() {
    const engine::GameObject* effect_template = fx_TailTemplate.get();
    SpawnPoolManager* pools = SpawnPoolManager::Instance();
    if (!effect_template || !pools)
        return;
    // The old tail goes back first; overwriting the handle would lose the reference needed to
    // return it.
    ReturnToPool(tailObject);
    tailObject = pools->Spawn(effect_template, false);
    PlayEffect(tailObject.get(), location_Tail ? location_Tail.get() : transform());
}

void Popup::OnDisplayShowupFXListener() {
    if (const engine::GameObject* effect_template = fx_ShowUpTemplate.get()) {
        if (SpawnPoolManager* pools = SpawnPoolManager::Instance()) {
            ReturnToPool(showUpObject);
            showUpObject = pools->Spawn(effect_template, false);
        }
    }
    // With no template the handle is empty and `PlayEffect` does nothing.
    PlayEffect(showUpObject.get(), location_ShowUp ? location_ShowUp.get() : transform());
}

void Popup::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == SHOW_UP_EVENT)
        OnDisplayShowupFXListener();
    else if (event.functionName == ANIMATION_COMPLETE_EVENT)
        OnAnimationCompleteListener();
}

void Popup::OnAnimationCompleteListener() {
    // Prize and badge popups leave here, so the id test below applies to the remaining kinds.
    if (isPrize || isBadge) {
        FlyToHud();
        return;
    }
    if (m_popup_id == "MysteryBox") {
        if (engine::Animation* box = extraAnimationForMysteryBox.get()) {
            // `ResetMysteryAnimator` left the component disabled, so it is enabled before the clip
            // is played.
            box->set_enabled(true);
            box->Play(MYSTERY_BOX_OPEN);
        }
    }
    // "BonusXP" and "CashCoin" fly their figure to the HUD's counters once collect animations exist;
    // they grant nothing, the coin's own reward has paid.
}

void Popup::FlyToHud() {
    engine::Transform* model = modelObject.get();
    MainPage* page = GUIManager::MainPage();
    // When both flags are set, the prize button wins.
    engine::Transform* button =
        page ? (isPrize ? page->PrizeButtonLocation() : page->BadgeButtonLocation()) : nullptr;
    if (model) {
        std::vector<engine::Vector3> points;
        // Positions are read now, as world positions, so later movement of the way points does not
        // bend a flight under way. The button, when there is one, becomes the last point.
        for (const auto& point : pathPoints)
            if (const engine::Transform* at = point.get())
                points.push_back(at->position());
        if (button)
            points.push_back(button->position());
        if (!points.empty())
            engine::Tweens::Path(model, std::move(points), FLIGHT_SECONDS, engine::PathType::CatmullRom, 10)
                ->SetEase(engine::Ease::Linear);
        if (isBadge)
            engine::Tweens::Rotate(model, model->eulerAngles() + engine::Vector3{0.0f, 360.0f, 0.0f},
                                   FLIGHT_SECONDS)
                ->SetUpdate(true);
        engine::Tweens::Scale(model, FLIGHT_SCALE, FLIGHT_SECONDS);
        // The vanish waits for the flight: shrink to 0.8 during the first second, then to 0 in 0.1
        // second. That ends at 1.1 seconds, the value of `COMPLETE_AFTER_FLIGHT_SECONDS`; change
        // these times together.
        engine::Tweens::Scale(model, 0.0f, VANISH_SECONDS)->SetDelay(FLIGHT_SECONDS);
    }
    // Bound to this showing: when the same popup is shown again before the delay runs out, the late
    // call must not end the new showing early.
    const uint64_t generation = m_generation;
    engine::Handle<Popup> self(this);
    ComponentProxy::ExecuteAfterDelay(COMPLETE_AFTER_FLIGHT_SECONDS, [self, generation] {
        if (Popup* popup = self.get(); popup && popup->m_generation == generation)
            popup->OnPopupComplete();
    });
}

void Popup::OnPopupComplete() {
    if (!m_popup_active)
        return;
    // Cleared before the event is raised, so the other source of completion, or a listener calling
    // back in, finds the popup already ended.
    m_popup_active = false;
    on_popup_complete_event.Raise(m_popup_id);
    if (MainPage* page = GUIManager::MainPage()) {
        if (isPrize)
            page->ShowCollectPrizeFX();
        else if (isBadge)
            page->ShowCollectBadgeFX();
    }
}

void Popup::ResetMysteryAnimator() {
    engine::Animation* box = extraAnimationForMysteryBox.get();
    if (!box || !box->GetState(MYSTERY_BOX_OPEN))
        return;
    box->Stop();
    // Puts the model in the clip's first pose before the component is disabled; otherwise a reused
    // box would keep the pose it stopped in.
    box->Sample(MYSTERY_BOX_OPEN, 0.0f);
    box->set_enabled(false);
}

// Being switched off ends the showing silently: no completion is raised, and a delayed call from
// the flight then finds the flag cleared.
void Popup::OnDisable() {
    m_popup_active = false;
    ReturnEffects();
}

void Popup::ReturnEffects() {
    ReturnToPool(tailObject);
    ReturnToPool(showUpObject);
}
