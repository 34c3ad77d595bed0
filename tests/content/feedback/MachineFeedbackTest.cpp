// The machine's feedback in the running game: what each coin template does when it spawns, lands,
// pays or is lost, and the sound and effect each of those moments sets off at the front edge, in
// the gutters, where a giant coin lands and where a level's reward coins come in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/effects/MachineFeedback.h"
#include "content/machine/MachineTolvane.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/ParticleSystem.h"
#include "machine/activators/ActivateVisualEffect.h"
#include "machine/activators/ActiveDrag.h"
#include "machine/activators/ActivePopup.h"
#include "machine/activators/ActiveScale.h"
#include "machine/activators/ActiveSound.h"
#include "machine/coins/CoinLandingTrigger.h"
#include "machine/converter/CoinConverter.h"
#include "machine/core/LevelRewardCoinDropper.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/field/DetectorCollection.h"
#include "machine/field/DetectorGutter.h"
#include "tests/support/MachineGame.h"

namespace {

using Trigger = Active::TriggerType;

/// The booted game with an empty board and audio on the null back end, so sources report what plays.
class MachineFeedback : public ::testing::Test {
protected:
    // The game has to be started first, because the later calls work on its engine and its field.
    // The two frames run after the field is cleared, so a test body begins on a board that has
    // already been stepped without its starting coins.
    void SetUp() override {
        game.Start();
        game.engine().AddSystem<engine::AudioSystem>(engine::AudioSystem::Backend::Null);
        game.ClearField();
        game.RunFrames(2);
    }
    // Runs even when an ASSERT has ended the test body early, so the game is shut down after a
    // failure too.
    void TearDown() override { game.Shutdown(); }

    Machine* machine() { return game.machine(); }
    Coin* Template(const std::string& group, const std::string& item = "") {
        return machine()->get_coin_template_from_type(group, item);
    }
    /// A coin of `group` put into play at `at`, lying flat or (`on_edge`) standing on its rim, as a
    /// coin drops into the narrow gutter.
    Coin* SpawnAt(const std::string& group, const engine::Vector3& at, bool on_edge = false) {
        // The XP template is looked up with item "15", the other groups with an empty item.
        Coin* coin_template = Template(group, group == "XP" ? "15" : "");
        const engine::Quaternion pose =
            on_edge ? engine::Quaternion::Euler(0.0f, 0.0f, 90.0f) : engine::Quaternion::identity();
        // A group without a template gives null instead of a spawn, which is why callers assert on
        // the result before using the coin.
        return coin_template
                   ? Coin::spawn(coin_template->gameObject(), at, pose, CoinSpawnType::Normal, false)
                   : nullptr;
    }
    /// Runs frames until `seen` holds (true) or `frames` have passed (false).
    bool SeenWithin(int frames, const std::function<bool()>& seen) {
        // The condition is tested before each frame and once more after the last, so a limit of 3
        // means up to four tests across three frames. Something already true returns without
        // running a frame. Because the condition is called repeatedly, callers can also use it to
        // record what they saw along the way.
        for (int i = 0; i < frames; ++i) {
            if (seen())
                return true;
            game.Frame();
        }
        return seen();
    }
    engine::AudioSource* FeedbackSource(const std::string& name) {
        engine::GameObject* object = Child(machine()->gameObject(), name);
        // Null stands both for a missing child and for a child without an audio source.
        return object ? object->GetComponent<engine::AudioSource>() : nullptr;
    }
    // Returns the first child whose name matches exactly; later ones with the same name are
    // ignored.
    static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name)
                return t->gameObject();
        return nullptr;
    }
    /// A live effect in the scene whose name starts with `prefix` (a clone of that template), with
    /// particles in the air.
    bool EffectShowing(const std::string& prefix) {
        // Searches from the scene's roots rather than from the machine, so an effect is found
        // wherever it is parented.
        for (const auto& root : game.scene().roots())
            for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(false)) {
                engine::GameObject* object = t->gameObject();
                // rfind with position 0 can only match at the start, so "fx_LevelUpReward" accepts
                // a name with a suffix after it but not one with something in front.
                if (object->name().rfind(prefix, 0) != 0)
                    continue;
                // A matching object alone is not enough: one without live particles does not
                // count, so the answer turns false once an effect has died out, even if its object
                // stays.
                for (engine::ParticleSystem* fx : object->GetComponentsInChildren<engine::ParticleSystem>())
                    if (fx->particleCount() > 0)
                        return true;
            }
        return false;
    }
    DetectorCollection* FrontEdge() {
        return machine()->gameObject()->GetComponentInChildren<DetectorCollection>(true);
    }
    // Picks the gutter by the sign of its world x position, the same side as the lost coins that
    // are dropped at x = 1.15.
    DetectorGutter* RightGutter() {
        for (DetectorGutter* gutter : machine()->gameObject()->GetComponentsInChildren<DetectorGutter>(true))
            if (gutter->transform()->position().x > 0.0f)
                return gutter;
        return nullptr;
    }

    MachineGame game;
};

// Gives the first activator that is both of type A and set to the given trigger, or null. Null is
// a useful answer here: the template test reads it as "this coin does nothing at that moment".
template <class A>
A* Find(const Coin& coin, Trigger trigger) {
    for (Active* active : coin.Actives())
        if (auto* found = dynamic_cast<A*>(active); found && found->m_trigger_type == trigger)
            return found;
    return nullptr;
}

TEST_F(MachineFeedback, CoinTemplatesCarryTheActivatorsOfWhatTheyDo) {
    struct Case {
        const char* group;
        const char* item;
        const char* sound_on_gutter;  // the shared source a lost coin clunks on, or none
        const char* sound_on_spawn;   // the shared source an appearing coin chimes on, or none
        const char* banner;           // the banner asked for on collection, or none
    };
    const Case cases[] = {
        {"Basic", "", "CoinLostAudio", nullptr, nullptr},
        {"Silver", "", "CoinLostAudio", nullptr, nullptr},
        {"Blue", "", nullptr, "SpecialCoinAppearAudio", nullptr},
        {"Gift", "", nullptr, "SpecialCoinAppearAudio", nullptr},
        {"Wall", "", nullptr, "SpecialCoinAppearAudio", nullptr},
        {"Red", "", nullptr, "SpecialCoinAppearAudio", nullptr},
        {"XP", "15", nullptr, "SpecialCoinAppearAudio", "BonusXP"},
        {"Dollar", "", nullptr, "SpecialCoinAppearAudio", "CashCoin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // A coin taken into play, not the template: the activators must come along with every copy.
        Coin* coin = SpawnAt(c.group, {0.0f, 1.0f, 0.5f});
        ASSERT_NE(coin, nullptr);
        auto* lost = Find<ActiveSound>(*coin, Trigger::OnGutter);
        auto* appear = Find<ActiveSound>(*coin, Trigger::OnSpawn);
        auto* banner = Find<ActivePopup>(*coin, Trigger::OnCollection);
        // Compares pointers, so the coin has to refer to the very source that hangs under the
        // machine, not to one of its own with the same clip. Basic, for example, must point at
        // CoinLostAudio for the gutter and have no sound on spawn, while Blue is the other way
        // round.
        EXPECT_EQ(lost ? lost->audioSource.get() : nullptr,
                  c.sound_on_gutter ? FeedbackSource(c.sound_on_gutter) : nullptr);
        EXPECT_EQ(appear ? appear->audioSource.get() : nullptr,
                  c.sound_on_spawn ? FeedbackSource(c.sound_on_spawn) : nullptr);
        // A coin without a banner activator is read as an empty name, which matches the rows whose
        // banner is null.
        EXPECT_EQ(banner ? banner->m_popup_name : std::string(), c.banner ? c.banner : "");
    }
    Coin* giant = SpawnAt("Giant", {0.0f, 1.3f, 0.3f});
    ASSERT_NE(giant, nullptr);
    EXPECT_NE(Find<ActiveScale>(*giant, Trigger::OnSpawn), nullptr);
    auto* trail = Find<ActivateVisualEffect>(*giant, Trigger::OnSpawn);
    ASSERT_NE(trail, nullptr);
    // The trail begins on spawn and has landing as its opposite trigger, so it is bound to the
    // time in the air.
    EXPECT_EQ(trail->m_untrigger_type, Trigger::OnLanding);
    EXPECT_NE(Find<ActiveSound>(*giant, Trigger::OnLanding), nullptr);
    EXPECT_NE(Find<ActiveDrag>(*giant, Trigger::OnLanding), nullptr);
}

TEST_F(MachineFeedback, APayoutChimesAndSparklesAtTheFrontEdge) {
    DetectorCollection* edge = FrontEdge();
    ASSERT_NE(edge, nullptr);
    struct Case {
        const char* group;
        engine::AudioSource* source;
    };
    const Case cases[] = {{"Basic", edge->collectCoinAudio.get()},
                          {"Blue", edge->collectSpecialCoinAudio.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_NE(c.source, nullptr);
        // Without this wait the sound of the previous case could still be playing and the check
        // below would fail.
        game.RunSeconds(1.5);  // the last one's sound and sparkle are over
        ASSERT_FALSE(c.source->isPlaying());
        // Read before the coin is spawned, since the test only asks that the balance rises, not by
        // how much.
        const int wallet = MachineGame::Wallet();
        ASSERT_NE(SpawnAt(c.group, {0.0f, 0.05f, -2.6f}), nullptr);  // just over the lip
        EXPECT_TRUE(SeenWithin(60, [&] { return c.source->isPlaying(); }));
        EXPECT_TRUE(edge->m_item_collection_fx->IsAlive(true));
        // Payment is given ten more frames, so it need not arrive in the same frame as the sound.
        EXPECT_TRUE(SeenWithin(10, [&] { return MachineGame::Wallet() > wallet; })) << "the coin paid";
    }
}

TEST_F(MachineFeedback, ALostCoinSplashesInTheGutterWithADullSound) {
    DetectorGutter* gutter = RightGutter();
    ASSERT_NE(gutter, nullptr);
    engine::AudioSource* plain_lost = FeedbackSource("CoinLostAudio");
    engine::AudioSource* special_lost = gutter->gutterAudioSource.get();
    ASSERT_NE(plain_lost, nullptr);
    ASSERT_NE(special_lost, nullptr);
    struct Case {
        const char* group;
        engine::AudioSource* sounds;  // the source that plays; the other stays silent
        engine::AudioSource* silent;
    };
    // The two rows swap the same pair of sources, so each source is tested once as the one that
    // plays and once as the one that stays silent.
    const Case cases[] = {{"Basic", plain_lost, special_lost}, {"Blue", special_lost, plain_lost}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Lets the first case's sound end. Otherwise the plain source, still playing from Basic,
        // would be taken for a wrong sound in the Blue case.
        game.RunSeconds(1.5);
        ASSERT_NE(SpawnAt(c.group, {1.15f, 0.1f, -1.9f}, true),
                  nullptr);  // over the right gutter, in front of the guide
        bool silent_played = false;
        EXPECT_TRUE(SeenWithin(60, [&] {
            // Latches the result at each check, so a sound that starts and stops before the
            // expected one is still noticed. Watching ends as soon as the expected source plays.
            silent_played = silent_played || c.silent->isPlaying();
            return c.sounds->isPlaying();
        }));
        EXPECT_FALSE(silent_played);
        ASSERT_GE(gutter->ParticlePoolSize(), 1u);
        EXPECT_TRUE(EffectShowing("GutterSplash"));
    }
}

TEST_F(MachineFeedback, TheGiantCoinGrowsInTheAirAndLandsWithABoomAndADustRing) {
    CoinEffectDropGiant::Instance()->apply_immediately();
    Coin* giant = nullptr;
    // The drop does not hand back its coin, so the board is polled until one of type Giant turns
    // up, and the pointer is kept for the rest of the test.
    ASSERT_TRUE(SeenWithin(120, [&] {
        for (Coin* coin : game.Coins())
            if (coin->CoinType() == "Giant")
                giant = coin;
        return giant != nullptr;
    }));
    game.Frame();
    EXPECT_LT(giant->transform()->localScale().x, 0.8f) << "it starts small";
    // Landing is recognised by the earthquake it sets off, not by the coin's position.
    ASSERT_TRUE(SeenWithin(120, [] { return EarthquakeSystem::InProgress(); })) << "it landed";
    // By the time it lands the growth must be complete, at a scale of 1 within 0.0001.
    EXPECT_NEAR(giant->transform()->localScale().x, 1.0f, 1e-4f);
    // The boom plays from a source on the coin itself, unlike the lost-coin and chime sounds,
    // whose sources hang under the machine.
    auto* boom = giant->GetComponent<engine::AudioSource>();
    ASSERT_NE(boom, nullptr);
    EXPECT_TRUE(boom->isPlaying());
    EXPECT_TRUE(SeenWithin(3, [&] { return EffectShowing("fx_GiantCoinLanding"); }));
    game.RunSeconds(2.0);
    EXPECT_FALSE(EffectShowing("fx_GiantCoinLanding")) << "the effect is taken back";
}

TEST_F(MachineFeedback, LevelRewardCoinsComeInWithTheLevelUpEffect) {
    engine::AudioSource* chime = FeedbackSource("LevelUpAudio");
    ASSERT_NE(chime, nullptr);
    LevelRewardCoinDropper::Drop(*machine(), "1005");
    LevelRewardCoinDropper::Drop(*machine(), "1005");
    // Both halves must hold at the same check; an effect and a chime that never overlap would not
    // pass.
    EXPECT_TRUE(SeenWithin(5, [&] { return EffectShowing("fx_LevelUpReward") && chime->isPlaying(); }));
    game.RunSeconds(2.5);
    EXPECT_FALSE(EffectShowing("fx_LevelUpReward"));
}

TEST_F(MachineFeedback, ASpecialCoinChimesWhenItTurnsUpAndTheWallsHumAsTheyRise) {
    engine::AudioSource* appear = FeedbackSource("SpecialCoinAppearAudio");
    ASSERT_NE(appear, nullptr);
    // The field was cleared in SetUp, so this coin gives the conversion below something to
    // replace. It also shows that a plain coin leaves the source quiet, which ties the later chime
    // to the conversion.
    ASSERT_NE(SpawnAt("Basic", {0.0f, 0.1f, -1.0f}), nullptr);
    game.RunSeconds(1.0);
    ASSERT_FALSE(appear->isPlaying()) << "a plain coin does not chime";
    ASSERT_NE(CoinConverter::convert_random_coin_to_specific_special(Template("Blue")->gameObject(),
                                                                     CoinSpawnType::Normal),
              nullptr);
    // No frame runs between the conversion and this check, so the chime has to start within the
    // call itself.
    EXPECT_TRUE(appear->isPlaying());

    engine::AudioSource* walls = machine()->raiseWallAudioSource.get();
    ASSERT_NE(walls, nullptr);
    machine()->raise_walls();
    // The walls may start their sound later than the call, hence up to 90 frames of polling.
    EXPECT_TRUE(SeenWithin(90, [&] { return walls->isPlaying(); }));
}

// Lower quality levels build the machine without its particles; every sound stays.
TEST(MachineFeedbackOptions, WithoutParticlesTheSoundsStayAndNoEffectIsBuilt) {
    // Both settings go through the same checks: the sounds are expected each time, while the
    // particle references must follow the flag.
    for (bool particles : {true, false}) {
        SCOPED_TRACE(particles);
        auto holder = engine::GameObject::CreateTemplate("Machines");
        // Builds the machine straight under a template object, without booting a game. The
        // feedback is added in a second step, so the machine has to exist first.
        Machine* machine = content::BuildMachineTolvane(holder.get());
        content::FeedbackOptions options;
        options.particles = particles;
        content::BuildMachineFeedback(machine->gameObject(), machine, options);
        const auto particle_count = holder->GetComponentsInChildren<engine::ParticleSystem>(true).size();
        auto* edge = holder->GetComponentInChildren<DetectorCollection>(true);
        ASSERT_NE(edge, nullptr);
        EXPECT_NE(edge->collectCoinClip, nullptr);
        EXPECT_NE(edge->collectSpecialCoinAudio->clip, nullptr);
        // Comparing with the flag covers both directions: the effect must be present when
        // particles are on and absent when they are off.
        EXPECT_EQ(edge->m_item_collection_fx.get() != nullptr, particles);
        for (auto* trigger : holder->GetComponentsInChildren<CoinLandingTrigger>(true)) {
            EXPECT_NE(trigger->coinLandingAudioClip, nullptr);
            EXPECT_EQ(trigger->fx_GiantCoinLanding.get() != nullptr, particles);
        }
        for (auto* gutter : holder->GetComponentsInChildren<DetectorGutter>(true)) {
            EXPECT_NE(gutter->gutterAudioSource->clip, nullptr);
            EXPECT_EQ(gutter->m_on_gutter_particle_template.get() != nullptr, particles);
        }
        EXPECT_NE(machine->levelUpFX.get(), nullptr) << "its chime plays either way";
        EXPECT_NE(machine->raiseWallAudioSource->clip, nullptr);
        EXPECT_NE(machine->indicatorAudioSource->clip, nullptr);
        // Without particles only the special coins' own sparkles remain.
        const auto sparkles = holder->GetComponentsInChildren<Coin>(true).size();
        // The number of coins serves as the limit, allowing one particle system per coin. With 10
        // coins, up to 10 systems may remain without particles, and at least 11 must exist with
        // them.
        if (!particles)
            EXPECT_LE(particle_count, sparkles);
        else
            EXPECT_GT(particle_count, sparkles);
    }
}

}  // namespace
