#include "content/effects/CoinEffectsContent.h"

#include "content/machine/TolvaneGeometry.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "machine/activators/ActiveReward.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineOriginal.h"
#include "machine/effects/CoinEffectGift.h"
#include "machine/effects/CoinEffectWave.h"
#include "machine/effects/CoinWaveLandingTrigger.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/shake/ShakeSystem.h"
#include "rewards/delivery/RewardCoinShower.h"
#include "rewards/delivery/RewardDropGiant.h"
#include "rewards/delivery/RewardEffectGiant.h"
#include "rewards/delivery/RewardEffectGift.h"
#include "rewards/delivery/RewardInstantBoostSpeedQuarro.h"
#include "rewards/delivery/RewardPlayerResource.h"
#include "rewards/delivery/RewardQuarroDollar.h"
#include "rewards/delivery/RewardSilverBurst.h"

namespace content {
namespace {

using namespace tolvane;

/// Height from which the wave's coins fall: high enough to read as a wave, low enough that they
/// settle within the wave's constraint time.
constexpr float kWaveDropY = 0.85f;

/// Three staggered rows of plain coins across the board in front of the plow's stroke, a coin's
/// width apart, so the wave lands as one even layer the plow then pushes.
std::vector<CoinEffectWave::CoinWaveObjectData> WaveLayout() {
    std::vector<CoinEffectWave::CoinWaveObjectData> layout;
    const float pitch = kCoinDiameter + 0.03f;
    const float rows_z[] = {-0.2f, -0.55f, -0.9f};
    for (int row = 0; row < 3; ++row) {
        const int coins = row % 2 == 0 ? 5 : 4;
        const float first_x = -0.5f * pitch * static_cast<float>(coins - 1);
        for (int i = 0; i < coins; ++i)
            layout.push_back({{first_x + pitch * static_cast<float>(i),
                               kWaveDropY + 0.02f * static_cast<float>(row), rows_z[row]},
                              engine::Quaternion::identity()});
    }
    return layout;
}

/// The gift's arc fitted to this board: the outer coins come in to 0.75 (a coin's radius and a
/// margin inside the plow's edge at 0.98) so they land on the field, not on the side guides whose
/// tops at x 1.0 would balance them over the gutters; the inner pair and the arc's depth are the
/// default ones.
const std::vector<engine::Vector2> kGiftCoinOffsets{
    {-0.75f, 0.55f}, {-0.35f, 0.1f}, {0.35f, 0.1f}, {0.75f, 0.55f}};

/// The giant-skill coin's data id.
constexpr const char* kGiantSkillCoinID = "1014";

/// Adds a reward of type `R` to the payout of `coin`'s template (after its coins and XP).
template <class R>
R* AddPayout(const engine::Handle<Coin>& coin, const char* singular, const char* plural) {
    Coin* coin_template = coin.get();
    if (!coin_template)
        return nullptr;
    auto* pays = coin_template->gameObject()->GetComponent<ActiveReward>();
    if (!pays)
        return nullptr;
    R* reward = coin_template->gameObject()->AddComponent<R>();
    reward->m_name_singular = singular;
    reward->m_name_plural = plural;
    pays->m_rewards.emplace_back(reward);
    return reward;
}

}  // namespace

void AttachEffectRewards(MachineOriginal* machine) {
    if (!machine)
        return;
    // One effect per collected coin. Spacing stays 0: a collected coin leaves the field at once, so a
    // delayed repeat on it would never run.
    AddPayout<RewardCoinShower>(machine->m_shower_coin_template, "Coin Shower", "Coin Showers");
    AddPayout<RewardEffectGift>(machine->m_gift_coin_template, "Gift", "Gifts");
    AddPayout<RewardSilverBurst>(machine->m_silver_burst_template, "Silver Burst", "Silver Bursts");
    // The giant-skill coin brings a giant coin; the giant coin itself may bring a prize.
    for (const engine::Handle<Coin>& coin : machine->m_special_coin_types)
        if (coin && coin->DataID() == kGiantSkillCoinID)
            AddPayout<RewardDropGiant>(coin, "Giant Coin", "Giant Coins");
    AddPayout<RewardEffectGiant>(machine->m_giant_coin_template, "Prize Chance", "Prize Chances");
    // The premium coin pays its row's premium currency; the slot coin a slot-machine spin; the speed
    // coin speeds up the plow.
    if (auto* premium = AddPayout<RewardQuarroDollar>(machine->m_premium_coin_template, "", ""))
        premium->m_player_resource_change_type = PlayerResourceChangeType::ItemCoin;
    if (auto* spins = AddPayout<RewardPlayerResource>(machine->m_slot_spin_coin_template, "", ""))
        spins->m_player_resource_type = PlayerResourceType::SlotMachineSpins;
    AddPayout<RewardInstantBoostSpeedQuarro>(machine->m_instant_boost_speed_quarro_template, "Speed Boost",
                                             "Speed Boosts");
}

void BuildCoinWaveLandingTrigger(engine::GameObject* machine_object, Machine* machine) {
    engine::GameObject* object = machine_object->CreateChild("CoinWaveLandingTrigger");
    const float bottom = kBoardTopY - 0.05f;
    const float top = kPlowTopY + 0.12f;
    object->transform()->set_localPosition(
        {0.0f, 0.5f * (bottom + top), 0.5f * (kFrontEdgeZ + kScraperFrontZ)});
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->set_size({2.0f * kBoardHalfWidth, top - bottom, kScraperFrontZ - kFrontEdgeZ});
    box->set_isTrigger(true);
    machine->coinWaveLandingTrigger = object->AddComponent<CoinWaveLandingTrigger>();
    object->SetActive(false);
}

void ConfigureCoinEffects(engine::Scene& scene, engine::Transform* main_camera) {
    if (engine::GameObject* object = scene.Find("EarthquakeSystem"))
        if (auto* quake = object->GetComponent<EarthquakeSystem>())
            quake->m_camera_to_shake = main_camera;
    if (engine::GameObject* object = scene.Find("ShakeSystem"))
        if (auto* shake = object->GetComponent<ShakeSystem>())
            shake->m_camera_to_shake = main_camera;
    if (engine::GameObject* object = scene.Find("CoinEffectGift"))
        if (auto* gift = object->GetComponent<CoinEffectGift>())
            gift->m_ftue_items = {
                {"Coin", "Blue", ""}, {"Coin", "Wall", ""}, {"Coin", "XP", "15"}, {"Coin", "Speed", ""}};
    if (engine::GameObject* object = scene.Find("CoinEffectGift"))
        if (auto* gift = object->GetComponent<CoinEffectGift>())
            gift->m_coin_offsets = kGiftCoinOffsets;
    engine::GameObject* wave_object = scene.Find("CoinEffectWave");
    if (!wave_object)
        wave_object = scene.CreateGameObject("CoinEffectWave");
    auto* wave = wave_object->GetComponent<CoinEffectWave>();
    if (!wave)
        wave = wave_object->AddComponent<CoinEffectWave>();
    wave->m_coin_wave_object_data = WaveLayout();
}

}  // namespace content
