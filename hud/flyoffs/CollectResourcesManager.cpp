/*
 * Turns a gained amount into icons that burst out from a point and then fly to a counter.
 * CollectResources clones the type's template, spreads the clones and schedules FlyToTarget for
 * when the spread is over. FlyToTarget sorts the surviving icons by height and sends them off one
 * after another, destroying each on arrival. When several fly, the first to start sets off the
 * counter's reaction and the last one stops it. Level-up rewards take the same path after their
 * world positions have been converted.
 */
#include "hud/flyoffs/CollectResourcesManager.h"

#include <algorithm>
#include <cmath>

#include "app/framework/routines/ComponentExtensions.h"
#include "app/framework/values/RandomHelper.h"
#include "app/gui/GUIManager.h"
#include "data/progression/WidgetPlayerResource.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/tween/Tweens.h"
#include "hud/flyoffs/FlyoffManager.h"
#include "hud/page/MainPage.h"

namespace {

/// A point on the unit sphere's surface, uniform.
engine::Vector3 OnUnitSphere() {
    const float z = RandomHelper::random(-1.0f, 1.0f);
    const float angle = RandomHelper::random(0.0f, 6.2831853f);
    // Slices of equal height cover equal areas of a sphere, so an evenly drawn z gives uniform
    // points. z = 0.6 leaves a circle of radius sqrt(1 - 0.36) = 0.8. The max keeps a rounding
    // error from putting a negative number under the root.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

engine::Vector3 Between(const engine::Vector3& low, const engine::Vector3& high) {
    return {RandomHelper::random(low.x, high.x), RandomHelper::random(low.y, high.y),
            RandomHelper::random(low.z, high.z)};
}

}  // namespace

void CollectResourcesManager::AttemptToInitialize() {
    LevelUpDialog::on_level_up_rewards_collected_event.Add(
        this, [this](int coins, int cash, engine::Vector3 coin_origin, engine::Vector3 cash_origin) {
            OnLevelUpCollected(coins, cash, coin_origin, cash_origin);
        });
}

// Null marks a type that has no icon, and CollectResources then does nothing.
const CollectConfig* CollectResourcesManager::ConfigOf(PlayerResourceType type) const {
    switch (type) {
        case PlayerResourceType::DashPoint:
            return &dashPointConfig;
        case PlayerResourceType::PrimaryCurrency:
            return &coinConfig;
        case PlayerResourceType::PremiumCurrency:
            return &cashConfig;
        case PlayerResourceType::XP:
            return &xpConfig;
        case PlayerResourceType::RaiseWallCount:
            return &raiseWallConfig;
        case PlayerResourceType::CoinShowerCount:
            return &coinShowerConfig;
        case PlayerResourceType::DropGiantCount:
            return &dropGiantConfig;
        case PlayerResourceType::SpinWheelSpins:
            return &spinWheelConfig;
        default:
            return nullptr;
    }
}

int CollectResourcesManager::IconCount(PlayerResourceType type, int amount) const {
    if (type == PlayerResourceType::PremiumCurrency)
        return kPremiumIcons;
    // std::clamp is undefined when its upper bound is below its lower one, hence the inner max.
    // With bounds of 3 and 10, an amount of 25 gives 10 icons and an amount of 1 gives 3.
    return std::clamp(amount, minCount, std::max(minCount, maxCount));
}

int CollectResourcesManager::IconsInFlight() const {
    return static_cast<int>(
        std::count_if(m_icons.begin(), m_icons.end(),
                      [](const engine::Handle<engine::GameObject>& icon) { return icon.get(); }));
}

// Both positions are local to parentContainer, and the target's z is replaced by -100. onComplete
// runs when the flight to the target is launched, not when the icons land, and does not run if the
// call returns early.
void CollectResourcesManager::CollectResources(PlayerResourceType type, int amount, engine::Vector3 original,
                                               engine::Vector3 target, WidgetPlayerResource* widget,
                                               bool showText, Callback onComplete, int flyoffTextDepth) {
    const engine::Vector3 start{original.x, original.y, original.z - 100.0f};
    target.z = -100.0f;
    const CollectConfig* config = ConfigOf(type);
    const engine::GameObject* icon_template = config ? config->Template.get() : nullptr;
    engine::Transform* container = parentContainer.get();
    engine::Engine* engine = engine::Engine::Current();
    if (amount == 0 || !icon_template || !container || !engine)
        return;
    ++m_collects;
    const int count = IconCount(type, amount);
    const bool premium = type == PlayerResourceType::PremiumCurrency;
    // Forgets icons destroyed since the last collect, so the list does not keep growing.
    std::erase_if(m_icons, [](const engine::Handle<engine::GameObject>& icon) { return !icon.get(); });
    std::vector<engine::Handle<engine::Transform>> icons;
    for (int k = 0; k < count; ++k) {
        engine::GameObject* icon = engine->scene().Instantiate(icon_template, container);
        if (!icon)
            continue;
        icon->SetActive(true);
        engine::Transform* t = icon->transform();
        t->set_localPosition(start);
        t->set_localRotation(engine::Quaternion::identity());
        t->set_localScale(engine::Vector3::one());
        // The random tilt goes on the child because the spin below turns the parent; on one
        // transform they would overwrite each other.
        if (t->childCount() > 0)
            t->GetChild(0)->set_localEulerAngles(
                Between(config->minSpreadOutRotation, config->maxSpreadOutRotation));
        engine::Tweens::LocalMove(t, start + OnUnitSphere() * spreadOutRange, spreadOutDuration)
            ->SetDelay(static_cast<float>(k) * spreadOutDelay)
            .SetEase(engine::Ease::OutQuad)
            .SetUpdate(true);
        // 3600 degrees is ten turns, about z over 40 seconds for premium currency and about y over
        // 10 seconds for the rest.
        const engine::Vector3 spin = premium ? engine::Vector3{0, 0, 3600} : engine::Vector3{0, 3600, 0};
        engine::Tweens::Rotate(t, t->eulerAngles() + spin, premium ? 40.0f : 10.0f)->SetUpdate(true);
        m_icons.emplace_back(icon);
        icons.emplace_back(t);
    }
    // The widget and the icons may be destroyed during the wait, so the callback holds handles and
    // checks them afterwards.
    engine::Handle<WidgetPlayerResource> counter(widget);
    // The last icon starts its spread (count - 1) delays in, so this wait ends one delay after it
    // has settled. With 5 icons, a duration of 0.5 s and a delay of 0.1 s, it settles at 0.9 s and
    // the flight begins at 1.0 s.
    ComponentExtensions::ExecuteAfterDelay_Extend(
        this, spreadOutDuration + spreadOutDelay * static_cast<float>(count),
        [this, target, counter, amount, showText, flyoffTextDepth, icons,
         onComplete = std::move(onComplete)] {
            FlyToTarget(target, counter.get(), amount, showText, flyoffTextDepth, icons);
            if (onComplete)
                onComplete();
        });
}

bool CollectResourcesManager::SortByY(const engine::Transform* t1, const engine::Transform* t2) {
    return t1->localPosition().y < t2->localPosition().y;
}

void CollectResourcesManager::FlyToTarget(engine::Vector3 target, WidgetPlayerResource* widget, int amount,
                                          bool showText, int flyoffTextDepth,
                                          std::vector<engine::Handle<engine::Transform>> currentResources) {
    // Must come before the sort, since SortByY dereferences both pointers.
    std::erase_if(currentResources, [](const engine::Handle<engine::Transform>& t) { return !t.get(); });
    std::sort(currentResources.begin(), currentResources.end(),
              [](const auto& a, const auto& b) { return SortByY(a.get(), b.get()); });
    const int count = static_cast<int>(currentResources.size());
    engine::Handle<WidgetPlayerResource> counter(widget);
    // The highest flies first, the lowest last.
    for (int j = 0; j < count; ++j) {
        // The order is ascending, so the index counts from the back: of 5 icons, j = 0 takes
        // number 4.
        engine::Transform* icon = currentResources[static_cast<size_t>(count - 1 - j)].get();
        const float start_at = static_cast<float>(j) * collectDelay;
        engine::Tweens::Scale(icon, RandomHelper::random(0.0f, 0.3f), 0.5f)
            ->SetDelay(start_at + 0.1f)
            .SetUpdate(true);
        // A lone icon counts as neither first nor last, so it lands without text, burst or impact.
        const bool first = j == 0 && count > 1;
        const bool last = j == count - 1 && count > 1;
        engine::Handle<engine::GameObject> object(icon->gameObject());
        engine::Tweens::LocalMove(icon, target, collectDuration)
            ->SetDelay(start_at)
            .SetEase(engine::Ease::InQuad)
            .SetUpdate(true)
            .OnComplete([object, counter, first, last, showText, amount, flyoffTextDepth] {
                if (engine::GameObject* go = object.get()) {
                    // The spin can outlast the flight, so the icon's tweens are ended before it is
                    // destroyed.
                    engine::Tweens::Kill(go->transform());
                    engine::Object::Destroy(go);
                }
                WidgetPlayerResource* w = counter.get();
                if (first && w) {
                    // The flyoff manager is optional: without it the counter still resumes and
                    // shows its impact.
                    FlyoffManager* flyoffs = FlyoffManager::Instance();
                    if (showText && flyoffs)
                        flyoffs->ShowText(w, FlyoffManager::SignedAmountText(amount), flyoffTextDepth);
                    w->unpause();
                    w->StartImpact();
                    if (flyoffs)
                        flyoffs->ShowBurst(w);
                }
                if (last && w)
                    w->StopImpact();
            });
    }
}

// Passes no widget, so just the icons are seen.
void CollectResourcesManager::DebugCollectResources() {
    CollectResources(debugType, 100, {0, 325, 0}, {300, 600, 0}, nullptr, false, nullptr, 31);
}

void CollectResourcesManager::OnLevelUpCollected(int coins, int cash, engine::Vector3 coin_origin,
                                                 engine::Vector3 cash_origin) {
    const MainPage* page = GUIManager::MainPage();
    engine::Transform* container = parentContainer.get();
    if (!page || !container)
        return;
    auto fly = [&](PlayerResourceType type, int amount, const engine::Vector3& from,
                   const engine::Transform* icon, WidgetPlayerResource* widget) {
        // A reward of coins alone launches no cash icons, and a missing page icon skips only its
        // own currency.
        if (amount <= 0 || !icon)
            return;
        // The icons are placed by local position under the container, so both world points are
        // converted into its space first.
        CollectResources(type, amount, container->InverseTransformPoint(from),
                         container->InverseTransformPoint(icon->position()), widget, true, nullptr, 31);
    };
    fly(PlayerResourceType::PrimaryCurrency, coins, coin_origin, page->primaryCurrencyIcon.get(),
        page->WidgetPrimary());
    fly(PlayerResourceType::PremiumCurrency, cash, cash_origin, page->premiumCurrencyIconLocation.get(),
        page->WidgetPremium());
}
