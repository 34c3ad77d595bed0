/*
 * Moves a suitcase in and out of a separate perspective camera's view, and flies batches of icons
 * from it to a point on the screen. ShowChest places the model and turns the camera on; HideChest
 * drops it and undoes both once the fall ends. CollectResources creates the icons, staggers their
 * tweens by delay and lets them share one CollectRun, which counts landings to decide when the
 * caller is told. The target is converted through the camera and chestLocation, so both should be
 * in place before a collect starts. Models, widgets and icons are held by handle across the
 * tweens, because they can be destroyed while these run.
 */
#include "rewards/chests/PerspectiveChestManager.h"

#include <algorithm>

#include "app/framework/values/RandomHelper.h"
#include "data/progression/WidgetPlayerResource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestFlights.h"

namespace {

using engine::Vector3;

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get())
        go->SetActive(active);
}

/// Uniform in [low, high] per axis.
Vector3 Between(const Vector3& low, const Vector3& high) {
    return {RandomHelper::random(low.x, high.x), RandomHelper::random(low.y, high.y),
            RandomHelper::random(low.z, high.z)};
}

/// The icons of one collect: the gain shows when the first lands, `onComplete` runs when the last has.
struct CollectRun {
    // A handle, because the counter may be destroyed mid-flight; landings are still counted then,
    // and only the text and impact are skipped.
    engine::Handle<WidgetPlayerResource> widget;
    int amount = 0;
    int depth = 0;
    bool showText = false;
    int icons = 0;
    int landed = 0;
    PerspectiveChestManager::Callback onComplete;

    // `index` is the launch order, `landed` the number of arrivals. Durations are equal and delays
    // grow with the index, so icon 0 is due first and icon `icons - 1` last. A lone icon is both,
    // so it starts no text or impact and only completes the run.
    void Land(int index) {
        ++landed;
        WidgetPlayerResource* w = widget.get();
        if (icons >= 2 && index == 0 && w) {
            if (showText && ChestFlights::gainText)
                ChestFlights::gainText(w, amount, depth);
            w->unpause();
            w->StartImpact();
        }
        if (icons >= 2 && index == icons - 1 && w)
            w->StopImpact();
        if (landed == icons && onComplete) {
            // Moved out and cleared before the call, so the run no longer holds the callback while
            // it executes and cannot run it twice.
            PerspectiveChestManager::Callback done = std::move(onComplete);
            onComplete = nullptr;
            done();
        }
    }
};

}  // namespace

void PerspectiveChestManager::AttemptToInitialize() {
    if (engine::Camera* camera = perspectiveChestCamera.get())
        camera->gameObject()->SetActive(false);
    SetActive(fx_ChestAppear_Suitcase, false);
    SetActive(fx_ChestOepn_Suitcase, false);
    SetActive(fx_ChestDecoration_Suitcase, false);
}

bool PerspectiveChestManager::CameraOn() const {
    const engine::Camera* camera = perspectiveChestCamera.get();
    return camera && camera->gameObject()->activeInHierarchy() && camera->enabled();
}

void PerspectiveChestManager::ShowChest(ChestDisplay* model) {
    if (!model)
        return;
    model->PrepareSuitcaseForPerspectiveDisplay();
    engine::GameObject* go = model->gameObject();
    go->SetLayerRecursively(PERSPECTIVE_LAYER);
    engine::Transform* t = go->transform();
    // Stops a drop still running from an earlier HideChest, which would otherwise keep pulling the
    // suitcase down from its new place.
    engine::Tweens::Kill(t);
    t->SetParent(chestLocation.get(), false);
    t->set_localPosition(Vector3::zero());
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localScale(Vector3::one());
    if (engine::Camera* camera = perspectiveChestCamera.get())
        camera->gameObject()->SetActive(true);
}

void PerspectiveChestManager::HideChest(ChestDisplay* model, Callback onComplete) {
    // The tween outlives this call, so the closure keeps handles and checks each one when the drop
    // ends.
    engine::Handle<PerspectiveChestManager> self(this);
    engine::Handle<ChestDisplay> suitcase(model);
    auto finish = [self, suitcase, onComplete = std::move(onComplete)] {
        // The callback runs first, while the suitcase still has its view scale and layer and the
        // camera is on.
        if (onComplete)
            onComplete();
        if (ChestDisplay* m = suitcase.get()) {
            m->ResetSuitcaseProperty();
            m->gameObject()->SetLayerRecursively(RESTING_LAYER);
        }
        if (PerspectiveChestManager* manager = self.get())
            if (engine::Camera* camera = manager->perspectiveChestCamera.get())
                camera->gameObject()->SetActive(false);
    };
    engine::Transform* t = model ? model->transform() : nullptr;
    if (!t) {
        finish();
        return;
    }
    engine::Tweens::Kill(t);
    // InBack lifts the suitcase slightly before it falls. Unscaled time lets the drop finish, and
    // the callback run, even with game time paused.
    engine::Tweens::LocalMoveY(t, kHideDropY, kHideSeconds)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(std::move(finish));
}

const PerspectiveChestManager::CollectConfig* PerspectiveChestManager::ConfigOf(
    PlayerResourceType type) const {
    switch (type) {
        case PlayerResourceType::PrimaryCurrency:
            return &coinConfig;
        case PlayerResourceType::PremiumCurrency:
            return &cashConfig;
        default:
            return nullptr;
    }
}

int PerspectiveChestManager::IconCount(PlayerResourceType type, int amount) const {
    if (type == PlayerResourceType::PremiumCurrency)
        return kPremiumIcons;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With the defaults 1 and 20, an amount of 5 gives 5 icons, 500 gives 20 and a
    // negative amount gives 1.
    return std::clamp(amount, minCount, std::max(minCount, maxCount));
}

int PerspectiveChestManager::IconsInFlight() const {
    // Handles of landed icons stay in the list until the next collect prunes it, so the live ones
    // are counted rather than the list's size.
    return static_cast<int>(
        std::count_if(m_icons.begin(), m_icons.end(),
                      [](const engine::Handle<engine::GameObject>& icon) { return icon.get(); }));
}

Vector3 PerspectiveChestManager::ScreenToLocal(Vector3 screen) const {
    const engine::Camera* camera = perspectiveChestCamera.get();
    // Without a camera no screen point can be converted, so the icons return to the suitcase's own
    // position.
    if (!camera)
        return chestLocation ? chestLocation->localPosition() : Vector3::zero();
    // The icons land at the suitcase's depth: the point on the screen the counter covers, as far
    // away as the suitcase, so they keep their size while they fly.
    const Vector3 anchor = chestLocation ? chestLocation->position() : transform()->position();
    // The caller's z is discarded for the suitcase's distance from the camera, held at the near
    // plane or beyond so the point never falls behind the view.
    screen.z = std::max(camera->nearClipPlane, camera->WorldToScreenPoint(anchor).z);
    return transform()->InverseTransformPoint(camera->ScreenToWorldPoint(screen));
}

void PerspectiveChestManager::CollectResources(PlayerResourceType type, int amount, Vector3 targetScreen,
                                               WidgetPlayerResource* widget, bool showText,
                                               Callback onComplete) {
    const CollectConfig* config = ConfigOf(type);
    const engine::GameObject* icon_template = config ? config->Template.get() : nullptr;
    engine::Transform* container = parentContainer.get();
    engine::Engine* engine = engine::Engine::Current();
    if (amount == 0 || !icon_template || !container || !engine) {
        // Nothing flies: the caller still hears that the collect is over.
        if (onComplete)
            onComplete();
        return;
    }
    ++m_collects;
    const Vector3 target = ScreenToLocal(targetScreen);
    // `origin` and `target` are applied as local positions under parentContainer, so
    // chestLocation's parent, the container and this module must share one space for the flight to
    // line up.
    const Vector3 origin = chestLocation ? chestLocation->localPosition() : Vector3::zero();
    const int count = IconCount(type, amount);
    // Each landing callback shares ownership of the run, so it lives until the last of them is
    // released. The text shows the full amount, however few icons stand for it.
    auto run = std::make_shared<CollectRun>();
    run->widget = widget;
    run->amount = amount;
    run->depth = flyoffTextDepth;
    run->showText = showText;
    std::erase_if(m_icons, [](const engine::Handle<engine::GameObject>& icon) { return !icon.get(); });
    std::vector<engine::Transform*> icons;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = engine->scene().Instantiate(icon_template, container);
        // A failed copy is skipped, and the run later takes its size from the icons that exist;
        // counting `count` instead would leave the completion waiting for a landing that never
        // comes.
        if (!icon)
            continue;
        icon->SetActive(true);
        icon->SetLayerRecursively(PERSPECTIVE_LAYER);
        engine::Transform* t = icon->transform();
        t->set_localPosition(origin + Vector3{static_cast<float>(RandomHelper::random(-30, 30)),
                                              static_cast<float>(RandomHelper::random(100, 300)),
                                              RandomHelper::random(-100.0f, 100.0f)});
        t->set_localRotation(engine::Quaternion::identity());
        // Zero scale hides an icon until its own delay has passed and the scale tween grows it.
        t->set_localScale(Vector3::zero());
        m_icons.emplace_back(icon);
        icons.push_back(t);
    }
    if (icons.empty()) {
        if (onComplete)
            onComplete();
        return;
    }
    run->icons = static_cast<int>(icons.size());
    run->onComplete = std::move(onComplete);
    for (int i = 0; i < run->icons; ++i) {
        engine::Transform* t = icons[static_cast<size_t>(i)];
        // With the default timings, icon 0 lands at 1.0 + 0.5 = 1.5 s. Icon 19 of 20 starts 19 *
        // 0.02 = 0.38 s later and lands at 1.88 s, which is when onComplete runs.
        const float delay = static_cast<float>(i) * spreadOutDelay;
        const Vector3 spread = origin + Vector3{static_cast<float>(RandomHelper::random(-300, 300)),
                                                static_cast<float>(RandomHelper::random(300, 750)),
                                                RandomHelper::random(-300.0f, 300.0f)};
        Vector3 spin = Between(config->minSpreadOutRotation, config->maxSpreadOutRotation);
        spin.x += 360.0f;
        engine::Tweens::LocalMove(t, spread, spreadOutDuration)
            ->SetDelay(delay)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
        engine::Tweens::Scale(t, 1.0f, spreadOutDuration)->SetDelay(delay).SetUpdate(true);
        engine::Tweens::LocalRotate(t, spin, spreadOutDuration + 0.2f)->SetDelay(delay).SetUpdate(true);
        // The second leg is chained by delay alone: it starts exactly when this icon's spread
        // ends, so the two moves never pull on the position together.
        const float collect_at = spreadOutDuration + delay;
        engine::Tweens::LocalRotate(t, Vector3::zero(), collectDuration)
            ->SetDelay(collect_at)
            .SetUpdate(true);
        engine::Tweens::Scale(t, 0.7f, collectDuration)->SetDelay(collect_at).SetUpdate(true);
        engine::Handle<engine::GameObject> object(t->gameObject());
        engine::Tweens::LocalMove(t, target, collectDuration)
            ->SetDelay(collect_at)
            .SetEase(engine::Ease::InQuad)
            .SetUpdate(true)
            .OnComplete([object, run, i] {
                if (engine::GameObject* go = object.get()) {
                    // The rotation and scale tweens end at the same moment as this move and may
                    // still be active, so they are stopped before their transform is destroyed.
                    engine::Tweens::Kill(go->transform());
                    engine::Object::Destroy(go);
                }
                run->Land(i);
            });
    }
}

void PerspectiveChestManager::Update() {
    if (!developerKeys)
        return;
    // Plays the icons alone: with no widget or callback, landing shows no text and reports to
    // nobody. The z given here has no effect while the camera exists, since ScreenToLocal replaces
    // it.
    if (engine::Input::GetKeyDown(engine::KeyCode::H) || engine::Input::GetKeyDown(engine::KeyCode::J))
        CollectResources(debugType, 20, {0.0f, 636.0f, 1991.0f}, nullptr, false, nullptr);
}
