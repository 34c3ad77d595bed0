#pragma once
#include <vector>

#include "app/modules/Module.h"
#include "store/shop/OfferPack.h"

/// The two offer packs: the skill pack (premium currency) and the welcome pack (a store product).
class OfferPackManager : public Module<OfferPackManager> {
    DECLARE_COMPONENT(OfferPackManager)
public:
    engine::Handle<NormalPack> skillPack;
    engine::Handle<RechargePack> welcomePack;
    /// Every pack to initialise.
    std::vector<engine::Handle<OfferPack>> packs;

    static NormalPack* SkillPack();
    static RechargePack* WelcomePack();
    /// Opens the offer dialog on `pack`; false without the dialog or the pack.
    static bool ShowPack(OfferPack* pack, std::function<void()> onHide = nullptr);

protected:
    void AttemptToInitialize() override;
};
