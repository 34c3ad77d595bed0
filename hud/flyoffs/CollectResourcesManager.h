#pragma once
#include <functional>
#include <vector>

#include "app/modules/Module.h"
#include "data/progression/PlayerResourceType.h"
#include "engine/core/Core.h"

class WidgetPlayerResource;

/// The icon set of one resource for the collect animation.
struct CollectConfig {
    /// The icon template; its first child is the visible icon.
    engine::Handle<engine::GameObject> Template;
    engine::Vector3 minSpreadOutRotation;
    engine::Vector3 maxSpreadOutRotation;
};

/// A purely visual burst of a gain: copies of the resource's icon spread out around where it was won
/// while they spin, then fly one after another into the counter, which shows the "+N" text and its
/// impact when the first arrives. Runs in unscaled time. It grants nothing: the caller changes the
/// wallet itself.
class CollectResourcesManager : public Module<CollectResourcesManager> {
    DECLARE_COMPONENT(CollectResourcesManager)
public:
    using Callback = std::function<void()>;

    int minCount = 1;
    int maxCount = 20;
    float spreadOutDuration = 1.0f;
    float spreadOutDelay = 0.02f;
    float collectDuration = 0.5f;
    float collectDelay = 0.02f;
    engine::Handle<engine::Transform> parentContainer;
    float spreadOutRange = 100.0f;
    CollectConfig coinConfig, cashConfig, raiseWallConfig, coinShowerConfig, dropGiantConfig, spinWheelConfig,
        dashPointConfig, xpConfig;
    PlayerResourceType debugType = PlayerResourceType::Invalid;
    bool IsPlaying = false;

    static constexpr int kPremiumIcons = 10;

    /// Spreads icons of `type` out at `original` and flies them to `target` (both local positions in
    /// `parentContainer`); `onComplete` runs when they start flying in. Nothing for an amount of 0 or a
    /// type without icons (and then `onComplete` is not called).
    void CollectResources(PlayerResourceType type, int amount, engine::Vector3 original,
                          engine::Vector3 target, WidgetPlayerResource* widget, bool showText,
                          Callback onComplete, int flyoffTextDepth);
    /// Flies `currentResources` (highest first) to `target`; the first to land shows the text and the
    /// impact, the last stops it.
    void FlyToTarget(engine::Vector3 target, WidgetPlayerResource* widget, int amount, bool showText,
                     int flyoffTextDepth, std::vector<engine::Handle<engine::Transform>> currentResources);
    static bool SortByY(const engine::Transform* t1, const engine::Transform* t2);
    void DebugCollectResources();

    /// The config of a resource type, or null (only the eight fly-off resources have one).
    const CollectConfig* ConfigOf(PlayerResourceType type) const;
    CollectConfig* ConfigOf(PlayerResourceType type) {
        return const_cast<CollectConfig*>(static_cast<const CollectResourcesManager*>(this)->ConfigOf(type));
    }
    /// The icon count of a collect of `amount` of `type`.
    int IconCount(PlayerResourceType type, int amount) const;
    /// Icons alive now (spreading or flying).
    int IconsInFlight() const;
    /// Collects played since start (an amount of 0 counts nothing).
    int CollectsPlayed() const { return m_collects; }

protected:
    void AttemptToInitialize() override;

private:
    /// The level-up dialog's collect: its coins and premium currency fly to the HUD's counters.
    void OnLevelUpCollected(int coins, int cash, engine::Vector3 coin_origin, engine::Vector3 cash_origin);

    std::vector<engine::Handle<engine::GameObject>> m_icons;
    int m_collects = 0;
};
