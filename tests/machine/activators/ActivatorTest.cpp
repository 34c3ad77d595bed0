// Activators: which announcements start and stop them, their delays, and the concrete activators'
// effects on the item (scale, drag, rewards, popups).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceRegistry.h"
#include "app/gui/GUIPage.h"
#include "data/progression/PlayerStats.h"
#include "engine/core/Core.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "hud/page/MainPage.h"
#include "hud/page/Popup.h"
#include "hud/page/PopupManager.h"
#include "machine/activators/ActiveDrag.h"
#include "machine/activators/ActivePopup.h"
#include "machine/activators/ActiveReward.h"
#include "machine/activators/ActiveScale.h"
#include "machine/activators/TemporaryDragEffect.h"
#include "machine/field/ItemCollectable.h"
#include "rewards/delivery/RewardCoin.h"
#include "tests/support/FreshSaveRecord.h"

namespace {

using Trigger = Active::TriggerType;

/// Records its activations and deactivations into a shared log, tagged with its name.
class RecordingActive : public Active {
    DECLARE_COMPONENT(RecordingActive)
public:
    std::string tag;
    // Not owned. The pointer is set on the template and carried over to the clones, so they all
    // write into the fixture's log; while it is null, nothing is recorded.
    std::vector<std::string>* log = nullptr;
    void activate() override { Record("+"); }
    void deactivate() override { Record("-"); }

private:
    // Puts the sign before the tag, so activator a0 logs +a0 when it activates and -a0 when it
    // deactivates.
    void Record(const char* sign) {
        if (log)
            log->push_back(sign + tag);
    }
};

/// Opens the page-current seam to the tests.
class PageSeam : public MainPage {
public:
    // Passing nullptr leaves no page current, which is also how a test puts the state back.
    static void MakeCurrent(GUIPage* page) { set_CurrentPage(page); }
};

class ActivatorTest : public ::testing::Test {
protected:
    // Added before a test creates its objects, so the rigidbody of the drag test has its system
    // from the start.
    ActivatorTest() { engine.AddSystem<engine::PhysicsSystem>(); }

    /// An item template with one recording activator per entry, instantiated into the scene so that
    /// the item gathers them at its initialisation.
    ItemCollectable* MakeItem(const std::vector<std::pair<Trigger, Trigger>>& types,
                              float activation_delay = 0, float deactivation_delay = 0) {
        // Building on a template matters: the clone gets its activators and its item together, so
        // the item can find them all when it initialises.
        auto tmpl = engine::GameObject::CreateTemplate("Item");
        int n = 0;
        for (auto [on, off] : types) {
            auto* a = tmpl->AddComponent<RecordingActive>();
            a->m_trigger_type = on;
            a->m_untrigger_type = off;
            a->m_activation_delay = activation_delay;
            a->m_deactivation_delay = deactivation_delay;
            // Tags number the activators in the order of the entries: a0, a1 and so on.
            a->tag = "a" + std::to_string(n++);
            a->log = &log;
        }
        auto* item = tmpl->AddComponent<ItemCollectable>();
        item->SetItemCollectableID({"Coin", "Basic", "Gold"});
        engine::GameObject* clone = engine.scene().Instantiate(tmpl.get());
        // The fixture keeps the template alive for the whole test, after the clone has been made
        // from it.
        templates.push_back(std::move(tmpl));
        log.clear();  // creation and enable announcements of the clone
        return clone->GetComponent<ItemCollectable>();
    }
    // Rounds to whole steps of 0.02 s, so 0.5 gives 25 frames; without the added half, a quotient
    // just under a whole number would lose a frame. Each frame lasts 0.02 / 0.9 real seconds,
    // which a time scale of 0.9 turns back into 0.02 game seconds.
    void Seconds(float s) { engine.RunFrames(static_cast<int>(s / 0.02f + 0.5f), 0.02 / 0.9); }

    engine::Engine engine;
    // Declared after the engine and therefore destroyed before it.
    std::vector<std::unique_ptr<engine::GameObject>> templates;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(ActivatorTest, ItemAnnouncementsActivateOnTriggerOtherwiseDeactivateOnUntrigger) {
    struct Case {
        // The first two are set on the activator; the third is the event sent to it. A row whose
        // event matches neither expects an empty log on both paths.
        Trigger on, off, announced;
        std::vector<std::string> all_activators;  // activate_all_activators
        std::vector<std::string> one_activator;   // the single-event operations
    };
    const std::vector<Case> cases = {
        {Trigger::OnCollection, Trigger::OnGutter, Trigger::OnCollection, {"+a0"}, {"+a0"}},
        {Trigger::OnCollection, Trigger::OnGutter, Trigger::OnGutter, {"-a0"}, {"-a0"}},
        {Trigger::OnCollection, Trigger::OnGutter, Trigger::OnSpawn, {}, {}},
        // Equal types: the item systems only activate, a single announcement does both.
        {Trigger::OnRequest, Trigger::OnRequest, Trigger::OnRequest, {"+a0"}, {"+a0", "-a0"}},
        {Trigger::OnSpawn, Trigger::OnSpawn, Trigger::OnSpawn, {"+a0"}, {"+a0", "-a0"}},
        {Trigger::OnLanding, Trigger::OnCollection, Trigger::OnLanding, {"+a0"}, {"+a0"}},
    };
    for (const Case& c : cases) {
        // Each row gets its own item, and both paths run on it, with the log cleared in between.
        ItemCollectable* item = MakeItem({{c.on, c.off}});
        Active::activate_all_activators(item, c.announced);
        // The number of the announced trigger tells which row failed.
        EXPECT_EQ(log, c.all_activators) << static_cast<int>(c.announced);
        log.clear();
        auto* active = item->gameObject()->GetComponent<RecordingActive>();
        // Calls the one operation that announces this trigger directly on the activator, bypassing
        // the item. Triggers that the table does not announce need no branch.
        switch (c.announced) {
            case Trigger::OnRequest:
                active->request();
                break;
            case Trigger::OnSpawn:
                active->object_spawned();
                break;
            case Trigger::OnLanding:
                active->object_landed();
                break;
            case Trigger::OnCollection:
                active->object_collected();
                break;
            case Trigger::OnGutter:
                active->object_guttered();
                break;
            default:
                break;
        }
        EXPECT_EQ(log, c.one_activator) << static_cast<int>(c.announced);
        log.clear();
    }
}

TEST_F(ActivatorTest, EngineCallbacksAnnounceTheirOwnTypesAndActivatorsAddedLaterAreLeftOut) {
    auto tmpl = engine::GameObject::CreateTemplate("Item");
    for (Trigger t : {Trigger::OnAwake, Trigger::OnEnable, Trigger::OnDisable, Trigger::OnDestroy}) {
        auto* a = tmpl->AddComponent<RecordingActive>();
        a->m_trigger_type = t;
        // None of the life cycle events below is a click, so a minus in the log can come only from
        // the clicks sent by hand.
        a->m_untrigger_type = Trigger::OnClick;
        // The tag is the number of the trigger, so the log itself names the event that fired: +1
        // for awake and +0 for enable.
        a->tag = std::to_string(static_cast<int>(t));
        a->log = &log;
    }
    tmpl->AddComponent<ItemCollectable>();
    engine::GameObject* clone = engine.scene().Instantiate(tmpl.get());
    EXPECT_EQ(log, (std::vector<std::string>{"+1", "+0"}));  // awake, then enable
    log.clear();
    auto* item = clone->GetComponent<ItemCollectable>();
    // Joins after the item has gathered its activators. It would match the collection announced
    // next, so the empty log shows that the item works from its gathered list and does not search
    // the object again.
    auto* late = clone->AddComponent<RecordingActive>();
    late->m_trigger_type = Trigger::OnCollection;
    // Set after AddComponent, so nothing the new activator did while being added could be
    // recorded.
    late->log = &log;
    late->tag = "late";
    log.clear();
    Active::activate_all_activators(item, Trigger::OnCollection);
    EXPECT_TRUE(log.empty());
    // A click deactivates every one of them (their untrigger), one by one.
    for (auto* a : clone->GetComponents<RecordingActive>())
        a->OnClick();
    // Five activators are clicked but four answer: the late one kept its default untrigger, which
    // is not the click.
    EXPECT_EQ(log.size(), 4u);
    log.clear();
    clone->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"+3"}));
    log.clear();
    // The object is already inactive, so only the destroy trigger follows and no second disable.
    // The immediate form acts inside the call, so the log can be read without running a frame.
    engine::Object::DestroyImmediate(clone);
    EXPECT_EQ(log, (std::vector<std::string>{"+4"}));
}

TEST_F(ActivatorTest, DelaysRunInGameSecondsOnlyOnActiveObjects) {
    // A delay of 0 or below runs inside the call; a negative activation delay is raised to 0.
    ItemCollectable* now = MakeItem({{Trigger::OnCollection, Trigger::OnGutter}}, -1.0f, -1.0f);
    // The correction is seen on the clone's own field, before anything has been announced to it.
    EXPECT_EQ(now->gameObject()->GetComponent<RecordingActive>()->m_activation_delay, 0.0f);
    Active::activate_all_activators(now, Trigger::OnCollection);
    Active::activate_all_activators(now, Trigger::OnGutter);
    EXPECT_EQ(log, (std::vector<std::string>{"+a0", "-a0"}));
    log.clear();

    ItemCollectable* later = MakeItem({{Trigger::OnCollection, Trigger::OnGutter}}, 0.5f, 0.5f);
    // The first check after this call shows that a delayed activation does not run inside it.
    // Nothing is logged after 0.4 s either; at 0.6 s the delay of 0.5 has passed.
    Active::activate_all_activators(later, Trigger::OnCollection);
    EXPECT_TRUE(log.empty());
    Seconds(0.4f);
    EXPECT_TRUE(log.empty());
    Seconds(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"+a0"}));
    log.clear();

    // The coin collection order: the activators run, then the coin goes back to its pool (inactive)
    // in the same call. A delayed activation is then lost, an immediate one has already happened.
    ItemCollectable* pooled = MakeItem({{Trigger::OnCollection, Trigger::OnGutter}}, 0.5f, 0.0f);
    Active::activate_all_activators(pooled, Trigger::OnCollection);
    // Deactivating the object drops the pending activation, so the second that follows logs
    // nothing.
    pooled->gameObject()->SetActive(false);
    Seconds(1.0f);
    EXPECT_TRUE(log.empty());
    // Guttered: the coin is already inactive when its activators hear of it; only undelayed ones run.
    Active::activate_all_activators(pooled, Trigger::OnGutter);
    EXPECT_EQ(log, (std::vector<std::string>{"-a0"}));
    log.clear();
    // Now the deactivation is delayed too. It is announced while the object is inactive, so it
    // never starts, and activating the object afterwards does not bring it back.
    pooled->gameObject()->GetComponent<RecordingActive>()->m_deactivation_delay = 0.3f;
    Active::activate_all_activators(pooled, Trigger::OnGutter);
    pooled->gameObject()->SetActive(true);
    log.clear();
    Seconds(1.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActivatorTest, ScaleLandsExactlyOnItsTargetAtTheFirstStepPastTheDurationAndRestarts) {
    engine::GameObject* go = engine.scene().CreateGameObject("Scaled");
    auto* scale = go->AddComponent<ActiveScale>();
    scale->m_scale_from = {0, 0, 0};
    scale->m_scale_to = {2, 2, 2};
    scale->m_duration = 0.09f;  // lerps on five steps of 0.02 s, lands on the sixth
    scale->activate();
    // The starting scale is applied inside activate, before any frame has run.
    EXPECT_EQ(go->transform()->localScale().x, 0.0f);
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i) {
        // One game step of 0.02 s per entry, so xs[i] is the scale after i steps of elapsed time.
        engine.RunFrames(1, 0.02 / 0.9);
        xs.push_back(go->transform()->localScale().x);
    }
    // The first step still sees no elapsed time and stays at 0. The second is at 0.02 of 0.09,
    // which gives 2 * 0.222 = 0.444, and the fifth at 0.08, which gives 1.778.
    EXPECT_NEAR(xs[0], 0.0f, 1e-5f);
    EXPECT_NEAR(xs[1], 2.0f * 0.02f / 0.09f, 1e-4f);
    EXPECT_NEAR(xs[4], 2.0f * 0.08f / 0.09f, 1e-4f);
    // At 0.10 the duration is passed and the target itself is set, so the comparison is exact; an
    // interpolated value might miss it by a rounding error.
    EXPECT_EQ(xs[5], 2.0f);
    EXPECT_FALSE(scale->IsScaling());
    EXPECT_EQ(xs[6], 2.0f);
    // A finished effect can be started again, and it jumps back to the starting scale at once.
    scale->activate();
    EXPECT_EQ(go->transform()->localScale().x, 0.0f);
    EXPECT_TRUE(scale->IsScaling());
}

TEST_F(ActivatorTest, TemporaryDragRestoresTheOriginalWhenEffectsOverlapOrTheObjectIsPooled) {
    engine::GameObject* go = engine.scene().CreateGameObject("Body");
    auto* body = go->AddComponent<engine::Rigidbody>();
    // The value every effect has to give back. It differs from both effect values, so a wrong
    // restore shows up.
    body->set_drag(0.5f);
    auto* drag = go->AddComponent<ActiveDrag>();
    drag->m_drag_delay = 0.0f;
    // The drag to apply, then how long to hold it in seconds.
    drag->m_drag_effect_settings = {15.0f, 1.0f};

    drag->activate();
    Seconds(0.1f);  // the zero delay waits one frame
    EXPECT_EQ(body->drag(), 15.0f);
    Seconds(0.5f);
    // The second effect starts about 0.6 s after the first, so it finds a drag of 15 on the body.
    // Had it taken that as the original, the body would be left at 15 when it ends.
    drag->m_drag_effect_settings = {8.0f, 1.0f};
    drag->activate();  // overlaps the first
    Seconds(0.1f);
    EXPECT_EQ(body->drag(), 8.0f);
    // About 1.3 s after the first start and 0.7 s after the second.
    Seconds(0.6f);  // the first has ended; the second still holds its drag
    EXPECT_EQ(body->drag(), 8.0f);
    // The second effect has now passed its full second, and the drag from before both effects
    // returns.
    Seconds(0.5f);
    EXPECT_EQ(body->drag(), 0.5f);
    Seconds(0.1f);
    // Finished effects take themselves off the object, so repeated activations do not pile up
    // components.
    EXPECT_TRUE(go->GetComponents<TemporaryDragEffect>().empty());

    // Pooled mid-effect: the drag comes back at once and the effect leaves the object.
    drag->activate();
    Seconds(0.1f);
    EXPECT_EQ(body->drag(), 8.0f);
    go->SetActive(false);
    // Read with no frame in between: the restore happens inside the deactivation, since a pooled
    // object could be reused with the wrong drag.
    EXPECT_EQ(body->drag(), 0.5f);
    go->SetActive(true);
    Seconds(0.1f);
    EXPECT_TRUE(go->GetComponents<TemporaryDragEffect>().empty());
    // Longer than the effect would have lasted, to show that nothing left over changes the drag
    // later.
    Seconds(2.0f);
    EXPECT_EQ(body->drag(), 0.5f);
}

TEST_F(ActivatorTest, RewardsPayInListOrderAndMissingEntriesAreReported) {
    // Gives the test its own save record before the currency is read or paid.
    FreshSaveRecord save;
    engine::GameObject* go = engine.scene().CreateGameObject("Reward");
    auto* first = go->AddComponent<RewardCoin>();
    first->m_amount_per_level = {3};
    auto* second = go->AddComponent<RewardCoin>();
    // Only the first entry applies here: 3 + 4 gives the expected 7, while the second entry would
    // give 12.
    second->m_amount_per_level = {4, 9};
    auto* reward = go->AddComponent<ActiveReward>();
    // The gap in the middle shows that a null entry is skipped and does not keep the later reward
    // from paying.
    reward->m_rewards = {first, nullptr, second};
    const int before = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    reward->activate();
    EXPECT_EQ(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), before + 7);
    // Starts capturing after the payout, so only the messages of the validity check are counted.
    engine::LogCapture capture;
    reward->validity_checks();
    // One error for three entries, so the valid ones are not reported. The message names the
    // object and the index of the gap.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "m_rewards["), 1);
    EXPECT_TRUE(capture.Contains("Reward: m_rewards[1] is null!"));
}

TEST_F(ActivatorTest, PopupsAreRequestedInTheMachineStyleOnlyOverTheMainPage) {
    auto* popups = engine.scene().CreateGameObject("PopupManager")->AddComponent<PopupManager>();
    popups->Initialize();
    engine::GameObject* place = engine.scene().CreateGameObject("BottomRightPlace");
    // Ties the location to a transform in the scene; the popup is later expected as a child of
    // exactly this one.
    popups->m_popup_location_data.push_back({PopupManager::PopupLocations::BottomRight, place->transform()});
    // Only the machine's style has a template of this id.
    auto banner = engine::GameObject::CreateTemplate("SingleCoin");
    banner->AddComponent<Popup>()->m_popup_id = "SingleCoin";
    // The registry takes over the template. The path is built from the machine's style and the
    // popup id, so the id set on the activator has to match its last part.
    ResourceRegistry::RegisterTemplate("Popups/OriginalMachine/SingleCoin", std::move(banner));
    engine::GameObject* go = engine.scene().CreateGameObject("Coin");
    auto* popup = go->AddComponent<ActivePopup>();
    popup->m_popup_name = "SingleCoin";
    popup->m_spawn_location = PopupManager::PopupLocations::BottomRight;
    // Everything but the page is in place, so the missing popup can only come from there being no
    // current page.
    popup->activate();
    EXPECT_EQ(popups->CurrentPopup(PopupManager::PopupLocations::BottomRight),
              nullptr);  // no page is current
    auto* main = engine.scene().CreateGameObject("MainPage")->AddComponent<MainPage>();
    PageSeam::MakeCurrent(main);
    popup->activate();
    const Popup* shown = popups->CurrentPopup(PopupManager::PopupLocations::BottomRight);
    // Stops the test before the popup is dereferenced.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->PopupId(), "SingleCoin");
    EXPECT_EQ(shown->transform()->parent(), place->transform());
    // Removes the popup on show and also refuses later requests: the next activate leaves the
    // location empty although the main page is still current.
    popups->disable_popups();
    EXPECT_EQ(popups->CurrentPopup(PopupManager::PopupLocations::BottomRight), nullptr);
    popup->activate();
    EXPECT_EQ(popups->CurrentPopup(PopupManager::PopupLocations::BottomRight), nullptr);
    // The current page is static state but belongs to this test's scene, so it must not be left
    // pointing at a page that goes away with the engine.
    PageSeam::MakeCurrent(nullptr);
    ResourceRegistry::Clear();
}
