#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

namespace engine {
class TweenAlpha;
class UIButton;
}  // namespace engine

#include "machine/commands/SpecialCollectEffect.h"

/// The full-screen celebration overlays: shows one over a dimmed, input-blocked screen and closes it on
/// a tap (after `buttonAvailableDelay` real seconds) or by itself after `AUTO_CLOSE_SECONDS`.
class SpecialCollectEffectManager : public Module<SpecialCollectEffectManager> {
    DECLARE_COMPONENT(SpecialCollectEffectManager)
public:
    using Callback = std::function<void()>;
    static constexpr float AUTO_CLOSE_SECONDS = 3.0f;

    // Scene references.
    /// The fade of the dark background, restarted on every show.
    engine::Handle<engine::TweenAlpha> backgroundAlphaFade;
    /// The full-screen button that keeps taps from the game while an overlay shows.
    engine::Handle<engine::UIButton> inputBlock;
    float buttonAvailableDelay = 2.0f;
    /// Where overlays are created; this object when unset.
    engine::Handle<engine::GameObject> effectContiner;
    /// Number keys 1 to 4 show the four overlays without a hide action (developer builds).
    bool developerShortcuts = false;
    /// Runs once before the first overlay loads (the content paints the overlays' sprites).
    std::function<void()> prepareResources;

    /// Shows the overlay of the resource path; `onHide` runs once when it closes. A show while another
    /// overlay is up replaces it on screen and keeps the earlier hide action, which then runs first when
    /// the new one closes. False (nothing shown, `onHide` not kept) when the resource is missing.
    bool Show(const std::string& path, Callback onHide);
    /// A tap on the input block (and the automatic close): closes the current overlay once the tap
    /// delay has passed.
    void OnInputBlockClick();

    SpecialCollectEffect* CurrentEffect() const { return currentShowedEffect.get(); }
    bool IsShowing() const;

    void Update() override;

protected:
    void AttemptToInitialize() override;

private:
    SpecialCollectEffect* LoadEffect(const std::string& path);
    void HandleDeveloperKeys();

    std::map<std::string, engine::Handle<SpecialCollectEffect>> cachedEffect;
    engine::Handle<SpecialCollectEffect> currentShowedEffect;
    float timeOfLastShow = 0.0f;
    std::vector<Callback> onHideAction;
};
