#include "content/coins/CoinTemplateActivators.h"

#include <string>

#include "content/audio/GameSounds.h"
#include "content/effects/FeedbackParticles.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "machine/activators/ActivateVisualEffect.h"
#include "machine/activators/ActiveDrag.h"
#include "machine/activators/ActivePopup.h"
#include "machine/activators/ActiveScale.h"
#include "machine/activators/ActiveSound.h"
#include "machine/coins/Coin.h"

namespace content {
namespace {

using Trigger = Active::TriggerType;

constexpr const char* kPlainCoinID = "1005";
constexpr const char* kSilverCoinID = "1010";
constexpr const char* kGiantCoinID = "1001";
constexpr const char* kXPCoinID = "1015";
constexpr const char* kPremiumCoinID = "1008";

/// The giant coin appears at a third of its size and reaches full size within its first 0.3 s of
/// flight, long before it meets the pile.
constexpr float kGiantGrowFrom = 0.35f;
constexpr float kGiantGrowSeconds = 0.3f;
/// After its first touch the giant coin is slowed for a moment: it lands with a thud instead of
/// sliding across the plow.
constexpr TemporaryDragEffect::Options kGiantLandingDrag{2.5f, 0.6f};

template <class A>
A* AddActivator(engine::GameObject* object, Trigger trigger, Trigger untrigger = Trigger::OnRequest) {
    auto* activator = object->AddComponent<A>();
    activator->m_trigger_type = trigger;
    activator->m_untrigger_type = untrigger;
    return activator;
}

void AddSound(engine::GameObject* coin, Trigger trigger, engine::AudioSource* source) {
    if (source)
        AddActivator<ActiveSound>(coin, trigger)->audioSource = source;
}

void AddBanner(engine::GameObject* coin, const char* popup) {
    auto* banner = AddActivator<ActivePopup>(coin, Trigger::OnCollection);
    banner->m_popup_name = popup;
    banner->m_spawn_location = PopupManager::PopupLocations::Center;
}

/// A stream of gold sparks left behind in the air while the giant coin falls.
engine::ParticleSystem* GiantCoinTrail(engine::GameObject* coin) {
    ParticleLook look;
    look.shape = engine::ParticleSystem::ShapeType::Sphere;
    look.radius = 0.18f;
    look.rate = 90.0f;
    look.duration = 1.0f;
    look.loop = true;
    look.play_on_awake = false;
    look.lifetime = {0.35f, 0.6f};
    look.speed = {0.05f, 0.25f};
    look.size = {0.1f, 0.18f};
    look.color = {engine::Color{1.0f, 0.75f, 0.2f}, engine::Color{1.0f, 0.95f, 0.7f}};
    look.size_over_life = {1.0f, 0.3f};
    look.world_space = true;
    return AddUpwardParticles(coin, "Trail", engine::Vector3::zero(), look);
}

void DressGiantCoin(engine::GameObject* coin, bool particles) {
    auto* grow = AddActivator<ActiveScale>(coin, Trigger::OnSpawn);
    const engine::Vector3 full = coin->transform()->localScale();
    grow->m_scale_from = full * kGiantGrowFrom;
    grow->m_scale_to = full;
    grow->m_duration = kGiantGrowSeconds;
    if (particles)
        AddActivator<ActivateVisualEffect>(coin, Trigger::OnSpawn, Trigger::OnLanding)->m_visual_effect =
            GiantCoinTrail(coin);
    // Its own source: the boom belongs to this coin and must not wait for another's.
    auto* impact = coin->AddComponent<engine::AudioSource>();
    impact->clip = GameSounds::MachineSounds().giantCoinImpact;
    AddSound(coin, Trigger::OnLanding, impact);
    AddActivator<ActiveDrag>(coin, Trigger::OnLanding)->m_drag_effect_settings = kGiantLandingDrag;
}

}  // namespace

void AttachCoinActivators(engine::GameObject* machine_template, const CoinSoundSources& sources,
                          bool particles) {
    if (!machine_template)
        return;
    for (Coin* coin : machine_template->GetComponentsInChildren<Coin>(true)) {
        engine::GameObject* object = coin->gameObject();
        const std::string& id = coin->DataID();
        if (id == kPlainCoinID || id == kSilverCoinID) {
            AddSound(object, Trigger::OnGutter, sources.coinLost);
            continue;
        }
        if (id == kGiantCoinID) {
            DressGiantCoin(object, particles);
            continue;
        }
        AddSound(object, Trigger::OnSpawn, sources.specialAppear);
        if (id == kXPCoinID)
            AddBanner(object, "BonusXP");
        else if (id == kPremiumCoinID)
            AddBanner(object, "CashCoin");
    }
}

}  // namespace content
