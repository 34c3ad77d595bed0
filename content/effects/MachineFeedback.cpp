#include "content/effects/MachineFeedback.h"

#include <memory>
#include <string>

#include "app/framework/resources/DestroyAfterTime.h"
#include "content/audio/GameSounds.h"
#include "content/coins/CoinTemplateActivators.h"
#include "content/effects/FeedbackParticles.h"
#include "content/machine/TolvaneGeometry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "machine/activators/ActiveSound.h"
#include "machine/coins/CoinLandingTrigger.h"
#include "machine/core/Machine.h"
#include "machine/effects/CoinWaveLandingTrigger.h"
#include "machine/field/DetectorCollection.h"
#include "machine/field/DetectorGutter.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;
using Shape = engine::ParticleSystem::ShapeType;

/// How loud each source plays its clip. Plain coins pay and land all the time, so their sounds sit
/// well below the rarer ones.
constexpr float kCoinCollectVolume = 0.6f;
constexpr float kSpecialCollectVolume = 0.9f;
constexpr float kPrizeCollectVolume = 1.0f;
constexpr float kBadgeCollectVolume = 1.0f;
constexpr float kItemLostVolume = 0.8f;
constexpr float kCoinLostVolume = 0.5f;
constexpr float kSpecialAppearVolume = 0.7f;
constexpr float kLevelUpVolume = 0.9f;
constexpr float kCoinLandingVolume = 0.35f;
constexpr float kRaiseWallVolume = 0.8f;
constexpr float kIndicatorVolume = 0.7f;

/// Seconds the one-off effects stay out before they are taken back (their longest particle is gone).
constexpr float kGiantLandingSeconds = 1.5f;
constexpr float kLevelUpSeconds = 2.0f;
/// The gutter splash shows just above the gutter's mouth: the trigger's top lies 0.15 below the board.
constexpr float kGutterSplashOffsetY = 0.2f;
/// The landing and level-up effects are placed at a fixed height near the board (0.1 and 0). A giant
/// coin lands on the plow's top, and a level's coins are dropped onto it: the looks are raised to the
/// plow's top so the plow does not hide them.
constexpr float kGiantLandingLift = tolvane::kPlowTopY - 0.1f;
constexpr float kLevelUpLift = tolvane::kPlowTopY + 0.02f;

engine::AudioSource* AddSource(engine::GameObject* parent, const std::string& name,
                               const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    auto* source = parent->CreateChild(name)->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->volume = volume;
    return source;
}

// ---- particle looks ----

/// Gold sparks jumping off the whole front lip as coins go over it.
ParticleLook CollectSparkle() {
    ParticleLook look;
    look.shape = Shape::Box;
    look.box = {2.0f * tolvane::kBoardHalfWidth - 0.1f, 0.06f, 0.01f};
    look.burst = 60;
    look.play_on_awake = false;
    look.lifetime = {0.5f, 0.8f};
    look.speed = {1.2f, 2.2f};
    look.size = {0.08f, 0.16f};
    look.color = {Color{1.0f, 0.8f, 0.25f}, Color{1.0f, 1.0f, 0.8f}};
    look.size_over_life = {1.0f, 0.4f};
    look.gravity = 0.8f;
    return look;
}

/// Cold blue-grey sparks that jump out of the gutter's mouth and fall back into it.
ParticleLook GutterSplash() {
    ParticleLook look;
    look.radius = 0.05f;
    look.angle = 35.0f;
    look.burst = 26;
    look.play_on_awake = false;
    look.lifetime = {0.5f, 0.9f};
    look.speed = {0.8f, 1.4f};
    look.size = {0.09f, 0.17f};
    look.color = {Color{0.35f, 0.5f, 1.0f}, Color{0.7f, 0.8f, 1.0f}};
    look.size_over_life = {1.0f, 0.5f};
    look.gravity = 1.2f;
    return look;
}

/// The giant coin's impact: a flash, a ring of dust running out over the board, sparks thrown up.
void BuildGiantLandingLooks(engine::GameObject* fx) {
    ParticleLook flash;
    flash.shape = Shape::Point;
    flash.burst = 1;
    flash.lifetime = 0.25f;
    flash.speed = 0.0f;
    flash.size = 2.5f;
    flash.color = Color{1.0f, 0.9f, 0.6f, 0.9f};
    flash.size_over_life = {0.6f, 1.2f};
    AddUpwardParticles(fx, "Flash", {0.0f, kGiantLandingLift + 0.05f, 0.0f}, flash);

    ParticleLook ring;
    ring.radius = 0.35f;
    ring.angle = 88.0f;
    ring.burst = 70;
    ring.lifetime = {0.4f, 0.6f};
    ring.speed = {2.0f, 3.2f};
    ring.size = {0.12f, 0.24f};
    ring.color = {Color{1.0f, 0.7f, 0.35f, 0.85f}, Color{1.0f, 0.9f, 0.7f, 0.85f}};
    ring.size_over_life = {1.0f, 2.5f};
    AddUpwardParticles(fx, "DustRing", {0.0f, kGiantLandingLift, 0.0f}, ring);

    ParticleLook sparks;
    sparks.shape = Shape::Hemisphere;
    sparks.radius = 0.2f;
    sparks.burst = 50;
    sparks.lifetime = {0.5f, 0.9f};
    sparks.speed = {2.0f, 3.5f};
    sparks.size = {0.06f, 0.12f};
    sparks.color = {Color{1.0f, 0.85f, 0.3f}, Color{1.0f, 1.0f, 0.85f}};
    sparks.size_over_life = {1.0f, 0.3f};
    sparks.gravity = 1.5f;
    AddUpwardParticles(fx, "Sparks", {0.0f, kGiantLandingLift, 0.0f}, sparks);
}

/// Where a level's reward coin comes in: a flash, a fountain of gold light rising off the board and a
/// burst.
void BuildLevelUpLooks(engine::GameObject* fx) {
    ParticleLook flash;
    flash.shape = Shape::Point;
    flash.burst = 1;
    flash.lifetime = 0.3f;
    flash.speed = 0.0f;
    flash.size = 2.0f;
    flash.color = Color{1.0f, 0.95f, 0.7f, 0.85f};
    flash.size_over_life = {0.5f, 1.2f};
    AddUpwardParticles(fx, "Flash", {0.0f, kLevelUpLift + 0.05f, 0.0f}, flash);

    ParticleLook column;
    column.shape = Shape::Box;
    column.box = {0.3f, 0.3f, 0.02f};
    column.rate = 90.0f;
    column.duration = 0.8f;
    column.lifetime = {0.6f, 1.0f};
    column.speed = {1.0f, 2.0f};
    column.size = {0.08f, 0.16f};
    column.color = {Color{1.0f, 0.85f, 0.3f}, Color{1.0f, 1.0f, 0.85f}};
    column.size_over_life = {1.0f, 0.5f};
    column.gravity = -0.05f;
    AddUpwardParticles(fx, "Column", {0.0f, kLevelUpLift, 0.0f}, column);

    ParticleLook burst;
    burst.radius = 0.1f;
    burst.angle = 80.0f;
    burst.burst = 40;
    burst.lifetime = {0.4f, 0.65f};
    burst.speed = {1.0f, 1.8f};
    burst.size = {0.1f, 0.18f};
    burst.color = {Color{1.0f, 0.75f, 0.3f}, Color{1.0f, 0.95f, 0.6f}};
    burst.size_over_life = {1.0f, 0.4f};
    AddUpwardParticles(fx, "Burst", {0.0f, kLevelUpLift + 0.02f, 0.0f}, burst);
}

/// An effect object spawned through the spawn pools and taken back after `seconds`.
engine::GameObject* OneOffEffect(engine::GameObject* holder, const char* name, float seconds) {
    engine::GameObject* fx = holder->CreateChild(name);
    fx->AddComponent<DestroyAfterTime>()->TimeBeforeDestroy = seconds;
    return fx;
}

// ---- the parts ----

void DressCollection(engine::GameObject* machine_template, engine::GameObject* sounds,
                     const GameSounds::MachineClips& clips, const FeedbackOptions& options) {
    engine::ParticleSystem* sparkle = nullptr;
    if (options.particles)
        sparkle = AddUpwardParticles(machine_template, "CollectSparkle",
                                     {0.0f, tolvane::kBoardTopY + 0.03f, tolvane::kFrontEdgeZ + 0.04f},
                                     CollectSparkle());
    for (DetectorCollection* detector : machine_template->GetComponentsInChildren<DetectorCollection>(true)) {
        detector->collectCoinAudio = AddSource(sounds, "CollectCoinAudio", nullptr, kCoinCollectVolume);
        detector->collectCoinClip = clips.coinCollect;
        detector->collectSpecialCoinAudio =
            AddSource(sounds, "CollectSpecialCoinAudio", clips.specialCoinCollect, kSpecialCollectVolume);
        detector->collectPrizeAudio =
            AddSource(sounds, "CollectPrizeAudio", clips.prizeCollect, kPrizeCollectVolume);
        detector->collectBadgeAudio =
            AddSource(sounds, "CollectBadgeAudio", clips.badgeCollect, kBadgeCollectVolume);
        detector->m_item_collection_fx = sparkle;
    }
}

void DressGutters(engine::GameObject* machine_template, engine::GameObject* sounds,
                  engine::GameObject* templates, const GameSounds::MachineClips& clips,
                  const FeedbackOptions& options) {
    engine::GameObject* splash = nullptr;
    if (options.particles)
        splash = AddUpwardParticles(templates, "GutterSplash", Vector3::zero(), GutterSplash())->gameObject();
    int index = 0;
    for (DetectorGutter* gutter : machine_template->GetComponentsInChildren<DetectorGutter>(true)) {
        gutter->gutterAudioSource =
            AddSource(sounds, "GutterAudio" + std::to_string(index++), clips.itemLost, kItemLostVolume);
        gutter->m_on_gutter_particle_template = splash;
        gutter->m_particle_offset_y = kGutterSplashOffsetY;
    }
}

void DressLandings(engine::GameObject* machine_template, Machine* machine, engine::GameObject* templates,
                   const GameSounds::MachineClips& clips, const FeedbackOptions& options) {
    engine::GameObject* giant_fx = nullptr;
    if (options.particles) {
        giant_fx = OneOffEffect(templates, "fx_GiantCoinLanding", kGiantLandingSeconds);
        BuildGiantLandingLooks(giant_fx);
    }
    for (CoinLandingTrigger* trigger : machine_template->GetComponentsInChildren<CoinLandingTrigger>(true)) {
        trigger->coinLandingAudioClip = clips.coinLanding;
        trigger->fx_GiantCoinLanding = giant_fx;
    }
    if (CoinWaveLandingTrigger* wave = machine->CoinWaveLandingTrigger())
        wave->coinLandingAudioClip = clips.coinLanding;
    if (engine::AudioSource* coins = machine->coinAudioSource.get())
        coins->volume = kCoinLandingVolume;
}

void DressLevelUp(Machine* machine, engine::GameObject* sounds, engine::GameObject* templates,
                  const GameSounds::MachineClips& clips, const FeedbackOptions& options) {
    engine::GameObject* fx = OneOffEffect(templates, "fx_LevelUpReward", kLevelUpSeconds);
    if (options.particles)
        BuildLevelUpLooks(fx);
    // One shared source: a level's several reward coins come in together and chime once.
    auto* chime = fx->AddComponent<ActiveSound>();
    chime->m_trigger_type = Active::TriggerType::OnEnable;
    chime->audioSource = AddSource(sounds, "LevelUpAudio", clips.levelUpReward, kLevelUpVolume);
    machine->levelUpFX = fx;
}

void DressMachineSounds(Machine* machine, const GameSounds::MachineClips& clips) {
    if (engine::AudioSource* walls = machine->raiseWallAudioSource.get()) {
        walls->clip = clips.raiseWall;
        walls->volume = kRaiseWallVolume;
    }
    if (engine::AudioSource* lights = machine->indicatorAudioSource.get()) {
        lights->clip = clips.indicatorComplete;
        lights->volume = kIndicatorVolume;
    }
}

}  // namespace

void BuildMachineFeedback(engine::GameObject* machine_template, Machine* machine,
                          const FeedbackOptions& options) {
    if (!machine_template || !machine)
        return;
    const GameSounds::MachineClips& clips = GameSounds::MachineSounds();
    engine::GameObject* sounds = machine_template->CreateChild("FeedbackAudio");
    // Effect templates: nothing under this holder comes alive; the parts clone what they show.
    engine::GameObject* templates = machine_template->CreateChild("EffectTemplates");
    templates->SetActive(false);

    DressCollection(machine_template, sounds, clips, options);
    DressGutters(machine_template, sounds, templates, clips, options);
    DressLandings(machine_template, machine, templates, clips, options);
    DressLevelUp(machine, sounds, templates, clips, options);
    DressMachineSounds(machine, clips);

    CoinSoundSources coin_sounds;
    coin_sounds.coinLost = AddSource(sounds, "CoinLostAudio", clips.coinGutter, kCoinLostVolume);
    coin_sounds.specialAppear =
        AddSource(sounds, "SpecialCoinAppearAudio", clips.specialCoinAppear, kSpecialAppearVolume);
    AttachCoinActivators(machine_template, coin_sounds, options.particles);
}

}  // namespace content
