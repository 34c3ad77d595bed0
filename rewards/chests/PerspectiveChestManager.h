#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/modules/Module.h"
#include "data/progression/PlayerResourceType.h"
#include "engine/core/Core.h"

namespace engine {
class Camera;
}

class ChestDisplay;
class WidgetPlayerResource;

/// The suitcase's own 3D view: a perspective camera that draws only `PERSPECTIVE_LAYER` over the
/// interface, where the chest dialog shows a suitcase and where coins and premium currency burst out
/// of it and fly to a counter. Everything here runs in unscaled time and only animates: the caller
/// changes the wallet itself.
class PerspectiveChestManager : public Module<PerspectiveChestManager> {
    DECLARE_COMPONENT(PerspectiveChestManager)
public:
    using Callback = std::function<void()>;

    /// The icons of one resource and how far they may turn while they spread out (Euler degrees).
    struct CollectConfig {
        engine::Handle<engine::GameObject> Template;
        engine::Vector3 minSpreadOutRotation;
        engine::Vector3 maxSpreadOutRotation;
    };

    /// The layer the perspective camera draws (and nothing else does).
    static constexpr int PERSPECTIVE_LAYER = 23;
    /// The layer a suitcase goes back to when it leaves the view.
    static constexpr int RESTING_LAYER = 20;
    static constexpr int kPremiumIcons = 10;
    static constexpr float kHideDropY = -1600.0f;
    static constexpr float kHideSeconds = 0.5f;

    // Scene references and settings.
    engine::Handle<engine::Camera> perspectiveChestCamera;
    engine::Handle<engine::Transform> chestLocation;
    engine::Handle<engine::Transform> parentContainer;
    engine::Handle<engine::GameObject> fx_ChestAppear_Suitcase, fx_ChestOepn_Suitcase,
        fx_ChestDecoration_Suitcase;
    CollectConfig coinConfig, cashConfig;
    int minCount = 1;
    int maxCount = 20;
    float spreadOutDuration = 1.0f;
    float spreadOutDelay = 0.02f;
    float collectDuration = 0.5f;
    /// What the developer keys H and J burst out.
    PlayerResourceType debugType = PlayerResourceType::PrimaryCurrency;
    /// The developer keys answer only in builds that ask for them.
    bool developerKeys = false;
    /// The depth of the gain text at the counter.
    int flyoffTextDepth = 31;

    engine::GameObject* FX_ChestAppear_Suitcase() const { return fx_ChestAppear_Suitcase.get(); }
    engine::GameObject* FX_ChestOepn_Suitcase() const { return fx_ChestOepn_Suitcase.get(); }
    engine::GameObject* FX_ChestDecoration_Suitcase() const { return fx_ChestDecoration_Suitcase.get(); }

    /// Scales the suitcase up for the view, puts it on the view's layer under `chestLocation` and
    /// switches the camera on.
    void ShowChest(ChestDisplay* model);
    /// Drops the suitcase out of the view; then runs `onComplete`, scales it back, puts it on
    /// `RESTING_LAYER` and switches the camera off. Without a model only the camera goes off and
    /// `onComplete` runs at once.
    void HideChest(ChestDisplay* model, Callback onComplete);
    /// Bursts icons of `type` out of the suitcase and flies them to `targetScreen` (a screen point;
    /// its depth is taken from the suitcase). The first icon to land shows the gain at `widget` and
    /// starts its impact, the last stops it. `onComplete` runs once: when the last icon has landed,
    /// or at once when nothing flies (amount 0, a type without icons, no scene).
    void CollectResources(PlayerResourceType type, int amount, engine::Vector3 targetScreen,
                          WidgetPlayerResource* widget, bool showText, Callback onComplete);

    /// The config of a type that flies (coins and premium currency), or null.
    const CollectConfig* ConfigOf(PlayerResourceType type) const;
    /// How many icons a collect of `amount` of `type` bursts out.
    int IconCount(PlayerResourceType type, int amount) const;
    /// Icons alive now.
    int IconsInFlight() const;
    /// Collects that burst icons since start.
    int CollectsPlayed() const { return m_collects; }
    bool CameraOn() const;

    /// The developer keys.
    void Update() override;

protected:
    void AttemptToInitialize() override;

private:
    /// A target screen point in the module's own space.
    engine::Vector3 ScreenToLocal(engine::Vector3 screen) const;

    std::vector<engine::Handle<engine::GameObject>> m_icons;
    int m_collects = 0;
};
