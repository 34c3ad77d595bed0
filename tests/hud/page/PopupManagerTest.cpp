/*
 * Tests the banner manager and the floating numbers with templates built in code, so that
 * priorities, cooldowns and clip lengths are known exactly. A request names a place, a group and
 * an id; it is shown at once, left waiting, or refused. A shown banner reports its animation's
 * middle and its end through static events, which the fixture collects in two lists. The second
 * fixture watches numbers leave a pool, rise, fade and come back. In both fixtures the templates
 * and targets must be in place before the first request.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceRegistry.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "app/gui/GUIPage.h"
#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "hud/page/MainPage.h"
#include "hud/page/Popup.h"
#include "hud/page/PopupManager.h"
#include "hud/page/PopupNumber.h"
#include "hud/page/PopupNumberManager.h"
#include "root/startup/GameStatics.h"

namespace {

using Location = PopupManager::PopupLocations;

// Opens the setter of the current page to the tests, which lets them change pages without running
// any show animation.
class PageSeam : public MainPage {
    DECLARE_COMPONENT(PageSeam)
public:
    static void MakeCurrent(GUIPage* page) { set_CurrentPage(page); }
};

// A page that is not the main page, used to check that requests are refused while it is current.
class OtherPage : public GUIPage {
    DECLARE_COMPONENT(OtherPage)
};

// The settings of one test banner. The tests name fields in braces, and C++ accepts those only in
// declaration order, so moving a field here can break the calls below.
struct Banner {
    std::string id;
    int priority = 0;
    float cooldown = 0.0f;
    float display_seconds = 2.0f;
    float clip_seconds = 1.0f;
    bool from_beginning = false;
    bool badge = false;
};

class PopupManagerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        GameStatics::ResetForNewRun();
        ResourceRegistry::Clear();
        engine = std::make_unique<engine::Engine>();
        engine->AddSystem<engine::TweenSystem>();
        // The spawn pool is set up before the popup manager, so that it is there when the manager
        // first needs it.
        engine->scene().CreateGameObject("SpawnPoolManager")->AddComponent<SpawnPoolManager>()->Initialize();
        popups = engine->scene().CreateGameObject("PopupManager")->AddComponent<PopupManager>();
        popups->Initialize();
        // The order matters: one test reads entry 1 of the location data as BottomRight. Key is
        // left out on purpose, to serve as a place without a target.
        for (Location place : {Location::Center, Location::BottomRight, Location::Badge}) {
            engine::GameObject* target =
                engine->scene().CreateGameObject("Place" + std::to_string(int(place)));
            // The x value follows from the enum value, so each place can be told apart;
            // BottomRight has the value 2 and stands at (20, 5, 0).
            target->transform()->set_localPosition({10.0f * static_cast<float>(place), 5, 0});
            popups->m_popup_location_data.push_back({place, target->transform()});
        }
        page = engine->scene().CreateGameObject("MainPage")->AddComponent<PageSeam>();
        PageSeam::MakeCurrent(page);
        // These handlers refer to the fixture, so they must not outlive it; the static reset in
        // TearDown follows before the fixture is destroyed.
        PopupManager::on_popup_animation_done_event.Add([this](std::string id) { halfway.push_back(id); });
        PopupManager::on_popup_complete_event.Add([this](std::string id) { completed.push_back(id); });
    }
    void TearDown() override {
        // The current page is a static pointer into the engine's scene, so it is cleared before
        // the engine goes.
        PageSeam::MakeCurrent(nullptr);
        engine.reset();
        ResourceRegistry::Clear();
        GameStatics::ResetForNewRun();
    }

    // Builds a complete banner by hand and hands its ownership to the registry. The popup's own
    // fields, its model, its clip and, for a badge, its stars must all be connected here, as no
    // scene does it.
    void Register(const Banner& banner) {
        auto root = engine::GameObject::CreateTemplate(banner.id);
        auto* popup = root->AddComponent<Popup>();
        popup->m_popup_id = banner.id;
        popup->m_override_priority = banner.priority;
        popup->m_cooldown_time = banner.cooldown;
        popup->m_popup_display_time = banner.display_seconds;
        popup->m_always_animate_from_beginning = banner.from_beginning;
        popup->isBadge = banner.badge;
        engine::GameObject* model = root->CreateChild("Model");
        popup->modelObject = model->transform();
        popup->templateLocation = model->transform();
        auto clip = std::make_shared<engine::AnimationClip>("Popup");
        clip->SetCurve("Model", engine::AnimatedProperty::LocalScaleX,
                       engine::AnimationCurve::Linear(0.0f, 0.0f, banner.clip_seconds, 1.0f));
        // The popup learns of the end of its clip through this event, which calls it by function
        // name at the clip's last moment.
        engine::AnimationEvent end;
        end.time = banner.clip_seconds;
        end.functionName = Popup::ANIMATION_COMPLETE_EVENT;
        clip->AddEvent(end);
        clip->set_length(banner.clip_seconds);
        auto* animation = root->AddComponent<engine::Animation>();
        animation->clip = clip;
        animation->AddClip(clip);
        popup->popupAnimation = animation;
        if (banner.badge) {
            popup->grid = root->CreateChild("grid")->AddComponent<engine::UIGrid>();
            engine::GameObject* unused = root->CreateChild("unused");
            popup->unusedContainer = unused->transform();
            // Five stars lie ready in the unused container; a request with a star count takes as
            // many as it needs.
            for (int i = 0; i < 5; ++i)
                popup->stars.emplace_back(
                    unused->CreateChild("star" + std::to_string(i))->AddComponent<engine::UISprite>());
        }
        // The group in this path must match the one `Request` passes, or the manager would not
        // find the template.
        ResourceRegistry::RegisterTemplate("Popups/OriginalMachine/" + banner.id, std::move(root));
    }
    // A null result means the banner is not on screen now. It does not tell a waiting request from
    // a refused one; the tests use `WaitingCount` for that.
    engine::GameObject* Request(bool override_current, Location place, const std::string& id,
                                const engine::GameObject* child = nullptr, int stars = 0) {
        return popups->request_popup(override_current, place, id, "OriginalMachine", child, stars);
    }
    // A banner that exists but is switched off counts as not shown, so an empty text means the
    // place looks empty to the player.
    std::string Shown(Location place) const {
        const Popup* popup = popups->CurrentPopup(place);
        return popup && popup->gameObject()->activeInHierarchy() ? popup->PopupId() : "";
    }
    // Each test banner has a single clip, so the first state is the one that plays.
    static float AnimationTime(const Popup* popup) {
        auto* animation = popup->gameObject()->GetComponent<engine::Animation>();
        return animation->states().front().time;
    }
    void RunSeconds(double seconds) { engine->RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    std::unique_ptr<engine::Engine> engine;
    PopupManager* popups = nullptr;
    MainPage* page = nullptr;
    std::vector<std::string> halfway, completed;
};

TEST_F(PopupManagerTest, CoinBatchesReplaceEachOtherAtBottomRightAndCarryTheAnimationOn) {
    for (const char* id : {"SingleCoin", "DoubleCoin", "TripleCoin", "CoinAttack"})
        Register({id});
    ASSERT_NE(Request(true, Location::BottomRight, "SingleCoin"), nullptr);
    // Six frames of 0.05 s bring the clip well away from its start; at time zero, carrying the
    // time on could not be told from starting over.
    RunSeconds(0.3);
    const Popup* single = popups->CurrentPopup(Location::BottomRight);
    const float single_time = AnimationTime(single);
    EXPECT_GT(single_time, 0.2f);
    ASSERT_NE(Request(true, Location::BottomRight, "DoubleCoin"), nullptr);
    EXPECT_EQ(Shown(Location::BottomRight), "DoubleCoin");
    EXPECT_FALSE(single->gameObject()->activeSelf()) << "the replaced popup goes off";
    EXPECT_NEAR(AnimationTime(popups->CurrentPopup(Location::BottomRight)), single_time, 1e-4f)
        << "the replacement continues from the same moment";
    // Without the override flag an occupied place makes the request wait, so nothing is returned
    // although the request is kept.
    EXPECT_EQ(Request(false, Location::BottomRight, "TripleCoin"), nullptr);
    EXPECT_EQ(popups->WaitingCount(Location::BottomRight), 1);
    // CoinAttack replaces DoubleCoin and also discards the waiting TripleCoin, which therefore
    // never appears.
    ASSERT_NE(Request(true, Location::BottomRight, "CoinAttack"), nullptr);
    EXPECT_EQ(Shown(Location::BottomRight), "CoinAttack");
    EXPECT_EQ(popups->WaitingCount(Location::BottomRight), 0) << "an override clears the waiting requests";
    EXPECT_EQ(popups->CurrentPopup(Location::BottomRight)->gameObject()->transform()->parent(),
              popups->m_popup_location_data[1].popup_target.get());
}

// The counterpart of carrying on: the first banner has run for 0.4 s, but a banner marked to start
// from the beginning shows time 0.
TEST_F(PopupManagerTest, AReplacementThatAlwaysStartsOverDoesNotCarryTheTime) {
    Register({"SingleCoin"});
    Register({.id = "Fresh", .from_beginning = true});
    Request(true, Location::Center, "SingleCoin");
    RunSeconds(0.4);
    Request(true, Location::Center, "Fresh");
    EXPECT_FLOAT_EQ(AnimationTime(popups->CurrentPopup(Location::Center)), 0.0f);
}

// The waiting requests work as a stack. A is on screen while B and then C wait, so C follows A and
// B comes last.
TEST_F(PopupManagerTest, WaitingRequestsShowNewestFirstAfterTheShownOneCompletes) {
    for (const char* id : {"A", "B", "C"})
        Register({.id = id, .display_seconds = 1.5f});
    ASSERT_NE(Request(false, Location::Center, "A"), nullptr);
    EXPECT_EQ(Request(false, Location::Center, "B"), nullptr);
    EXPECT_EQ(Request(false, Location::Center, "C"), nullptr);
    EXPECT_EQ(popups->WaitingCount(Location::Center), 2);
    EXPECT_TRUE(popups->IsPopupShowing());
    // Each run of 1.6 s passes one display time of 1.5 s, so one banner ends and the next one
    // appears per run.
    RunSeconds(1.6);
    EXPECT_EQ(Shown(Location::Center), "C");
    RunSeconds(1.6);
    EXPECT_EQ(Shown(Location::Center), "B");
    RunSeconds(1.6);
    EXPECT_EQ(Shown(Location::Center), "");
    EXPECT_FALSE(popups->IsPopupShowing());
    EXPECT_EQ(completed, (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(popups->CachedPopupCount(), 3) << "each id keeps one instance";
}

// Only a lower priority is turned away: asking with 0 against a shown 1 fails, while equal values
// replace the shown banner.
TEST_F(PopupManagerTest, AnOverrideIsRefusedOnlyByAHigherPriority) {
    struct Case {
        int shown, asking;
        bool shows;
    };
    for (const Case& c : {Case{1, 0, false}, Case{1, 1, true}, Case{0, 1, true}, Case{0, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.shown) + " vs " + std::to_string(c.asking));
        // A hold clears the shown banner and the kept instances, and the forced release opens the
        // manager again. Without this an instance from the last case would keep its old priority.
        popups->disable_popups();
        popups->enable_popups(true);
        Register({.id = "Shown", .priority = c.shown});
        Register({.id = "Asking", .priority = c.asking});
        Request(true, Location::Center, "Shown");
        EXPECT_EQ(Request(true, Location::Center, "Asking") != nullptr, c.shows);
        EXPECT_EQ(Shown(Location::Center), c.shows ? "Asking" : "Shown");
    }
}

TEST_F(PopupManagerTest, ACooldownCountsFromTheRequestEvenWhenTheRequestOnlyWaited) {
    // The occupier stays for 30 s, longer than the whole test, so the cooling banner cannot come
    // on by itself from the waiting line.
    Register({.id = "Occupier", .display_seconds = 30.0f});
    Register({.id = "Cooling", .cooldown = 10.0f});
    Request(false, Location::Center, "Occupier");
    RunSeconds(5.0);
    // The cooldown of 10 s starts at this moment, although the request is only put in line.
    const float asked_at = engine::Time::time();
    EXPECT_EQ(Request(false, Location::Center, "Cooling"), nullptr);
    EXPECT_EQ(popups->WaitingCount(Location::Center), 1);
    RunSeconds(9.0);
    // Nine seconds have passed since the request, so one is still missing, and the override flag
    // does not help.
    EXPECT_EQ(Request(true, Location::Center, "Cooling"), nullptr) << "still cooling down";
    // Runs on to 10.2 s after the first request, about 1.2 s from here. The 0.2 s keeps the check
    // clear of frame rounding.
    RunSeconds(asked_at + 10.2 - engine::Time::time());
    EXPECT_NE(Request(true, Location::Center, "Cooling"), nullptr);
    EXPECT_EQ(Request(true, Location::Center, "Cooling"), nullptr) << "cooling down again";
    EXPECT_NE(Request(true, Location::Badge, "Cooling", nullptr, 2), nullptr)
        << "a request with stars skips it";
}

TEST_F(PopupManagerTest, RequestsAreRefusedOffTheMainPageForUnknownIdsAndUnknownPlaces) {
    Register({"SingleCoin"});
    // Place and template are checked apart: this request has a known banner but no target, the
    // next one a target but no banner.
    EXPECT_EQ(Request(true, Location::Key, "SingleCoin"), nullptr) << "no slot for the place";
    EXPECT_EQ(Request(true, Location::Center, "NoSuchPopup"), nullptr);
    auto* other = engine->scene().CreateGameObject("OtherPage")->AddComponent<OtherPage>();
    PageSeam::MakeCurrent(other);
    EXPECT_EQ(Request(true, Location::Center, "SingleCoin"), nullptr);
    PageSeam::MakeCurrent(page);
    // The same request succeeds once the main page is back, which shows that only the page stood
    // in its way.
    EXPECT_NE(Request(true, Location::Center, "SingleCoin"), nullptr);
    EXPECT_EQ(popups->GetPopupLocation(Location::BottomRight), (engine::Vector3{20, 5, 0}));
    // A place without a target gives the zero position and not an error.
    EXPECT_EQ(popups->GetPopupLocation(Location::Key), engine::Vector3::zero());
}

TEST_F(PopupManagerTest, TheFirstHoldClearsEverythingAndTheLastReleaseLetsPopupsBackIn) {
    Register({"A"});
    Register({"B"});
    Request(false, Location::Center, "A");
    Request(false, Location::Center, "B");
    // The first hold takes down the shown banner, empties the waiting line and drops the kept
    // instances. The second only raises the count.
    popups->disable_popups();
    popups->disable_popups();
    EXPECT_EQ(Shown(Location::Center), "");
    EXPECT_EQ(popups->WaitingCount(Location::Center), 0);
    EXPECT_EQ(popups->CachedPopupCount(), 0);
    EXPECT_FALSE(popups->IsPopupShowing());
    EXPECT_EQ(Request(true, Location::Center, "A"), nullptr);
    popups->enable_popups(false);
    EXPECT_EQ(Request(true, Location::Center, "A"), nullptr) << "one hold is still on";
    popups->enable_popups(false);
    // The requests made during the hold were not stored, so the banner appears only because it is
    // asked for anew.
    EXPECT_NE(Request(true, Location::Center, "A"), nullptr);
}

TEST_F(PopupManagerTest, TheAnimationDoneEventComesHalfWayThroughOnlyWhileThePopupRuns) {
    Register({.id = "CoinAttack", .clip_seconds = 2.0f});
    Register({"Other"});
    Request(true, Location::BottomRight, "CoinAttack");
    // The clip lasts 2 s, so its middle is at 1.0 s. The checks at 0.9 s and 1.1 s stand on either
    // side of it.
    RunSeconds(0.9);
    EXPECT_TRUE(halfway.empty());
    RunSeconds(0.2);
    EXPECT_EQ(halfway, (std::vector<std::string>{"CoinAttack"}));
    halfway.clear();
    // Asking again for the banner already shown starts its run over, so its next middle is another
    // full second away.
    Request(true, Location::BottomRight, "CoinAttack");
    RunSeconds(0.5);
    Request(true, Location::BottomRight, "Other");  // replaced before its middle
    RunSeconds(1.0);
    // By now 1.5 s have passed since the restart, well beyond the middle. Only CoinAttack is
    // counted, because the other banner may report its own middle.
    EXPECT_EQ(std::count(halfway.begin(), halfway.end(), "CoinAttack"), 0);
}

TEST_F(PopupManagerTest, AQueuedBadgeShowsItsStarsAndItsModelAfterTheCollectedItemIsGone) {
    Register({.id = "BadgePopup", .display_seconds = 20.0f, .badge = true});
    Register({.id = "Occupier", .display_seconds = 1.0f});
    Request(false, Location::Badge, "Occupier");
    // The badge is asked for with a piece of an item that is destroyed while the request still
    // waits. What the badge shows later therefore cannot depend on that item.
    engine::GameObject* item = engine->scene().CreateGameObject("BadgeItem");
    engine::GameObject* piece = item->CreateChild("PieceModel");
    EXPECT_EQ(Request(false, Location::Badge, "BadgePopup", piece, 3), nullptr);
    engine::Object::Destroy(item);
    // The occupier leaves after 1.0 s, and the rest of the time lets the waiting badge come up.
    RunSeconds(1.3);
    ASSERT_EQ(Shown(Location::Badge), "BadgePopup");
    const Popup* badge = popups->CurrentPopup(Location::Badge);
    EXPECT_EQ(badge->ShownStarCount(), 3);
    ASSERT_NE(badge->CurrentChildObject(), nullptr);
    EXPECT_EQ(badge->CurrentChildObject()->name(), "PieceModel");
    // The shown model must be on the layer of popup children, whatever layer the collected piece
    // was on.
    EXPECT_EQ(badge->CurrentChildObject()->layer(), Popup::CHILD_LAYER);
}

TEST_F(PopupManagerTest, ALateCompletionOfAnEarlierFlightNeverEndsTheBadgeShownAgain) {
    // The badge ends by its flight (1.1 s after its banner), long before its display time.
    Register({.id = "BadgePopup", .display_seconds = 30.0f, .clip_seconds = 1.0f, .badge = true});
    Request(true, Location::Badge, "BadgePopup", nullptr, 1);
    RunSeconds(1.5);  // the banner ended at 1.0: its completion is due at 2.1
    ASSERT_TRUE(completed.empty());
    // The second request comes at 1.5 s, while the completion of the first flight is still
    // pending, so the same badge now has an old call and a new run at once.
    Request(true, Location::Badge, "BadgePopup", nullptr, 2);
    RunSeconds(1.0);  // past 2.1: the first flight's late call has come and gone
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Shown(Location::Badge), "BadgePopup");
    RunSeconds(1.3);  // the second banner ended at 2.5: its own flight ends it at 3.6
    // One entry for two requests: the completion of the replaced run was dropped, and only the
    // second run reported its end.
    EXPECT_EQ(completed, (std::vector<std::string>{"BadgePopup"}));
    EXPECT_EQ(Shown(Location::Badge), "");
}

// The setting for the floating numbers: a manager, a pool object and one template with a label,
// without any popup manager or page.
class PopupNumberTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        GameStatics::ResetForNewRun();
        engine = std::make_unique<engine::Engine>();
        manager = engine->scene().CreateGameObject("PopupNumberManager")->AddComponent<PopupNumberManager>();
        // The fixture owns the template and the manager only points to it, so it must live until
        // the engine and the manager are gone.
        number_template = engine::GameObject::CreateTemplate("PopupNumber");
        auto* number = number_template->AddComponent<PopupNumber>();
        number->label = number_template->AddComponent<engine::UILabel>();
        // The speed counts per frame: at 2 a number rises by about 58 in 29 frames.
        number->FloatUpwardSpeed = 2.0f;
        manager->popupNumberTemplate = number;
        manager->PopupNumberPool = manager->gameObject()->CreateChild("Pool")->transform();
        // This fills the pool from the template, so both the template and the pool object have to
        // be assigned first.
        manager->Initialize();
    }
    void TearDown() override {
        // The engine goes before the template, because the manager in its scene still points to
        // the template.
        engine.reset();
        number_template.reset();
        GameStatics::ResetForNewRun();
    }
    // Looks only at direct children of the manager. A number in flight hangs there, while a
    // resting one lies a level deeper under the pool object.
    std::vector<PopupNumber*> Floating() {
        std::vector<PopupNumber*> out;
        for (const auto& child : manager->gameObject()->children())
            if (auto* n = child->GetComponent<PopupNumber>(); n && n->IsFloating())
                out.push_back(n);
        return out;
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GameObject> number_template;
    PopupNumberManager* manager = nullptr;
};

// The given y only chooses the band: -120 and 100 lead to -330, while -300 and -400 lead to -530.
// The x value is kept, and a size of 0 means normal scale 1.
TEST_F(PopupNumberTest, ANumberShowsInItsBandAtItsSize) {
    struct Case {
        float y, size, band, scale;
    };
    for (const Case& c : {Case{-120, 0, -330, 1}, Case{-300, 0, -530, 1}, Case{-400, 2, -530, 2},
                          Case{100, 1.5f, -330, 1.5f}}) {
        SCOPED_TRACE(c.y);
        manager->CreateNewPopup({40, c.y, 0}, "+3", {0, 0.99f, 0.255f, 1}, c.size);
        // Numbers from the earlier cases are still floating, so the newest one is taken from the
        // end of the list.
        PopupNumber* shown = Floating().back();
        EXPECT_EQ(shown->transform()->localPosition(), (engine::Vector3{40, c.band, 0}));
        EXPECT_FLOAT_EQ(shown->transform()->localScale().x, c.scale);
        EXPECT_EQ(shown->label.get()->text(), "+3");
    }
}

TEST_F(PopupNumberTest, ANumberRisesFadesAndReturnsToItsPoolAfterASecondOfGameTime) {
    EXPECT_EQ(manager->PoolSize(), PopupNumberManager::INITIAL_POOL_SIZE);
    manager->CreateNewPopup({0, -100, 0}, "+1", {0, 1, 0, 1}, 0);
    PopupNumber* number = Floating().at(0);
    engine->RunFrames(30, kFrame);
    // After 30 frames the number has moved about 29 times, from -330 to near -272. The tolerance
    // allows for one step more or less.
    EXPECT_NEAR(number->transform()->localPosition().y, -330.0f + 2.0f * 29.0f, 2.5f);
    EXPECT_LT(number->label.get()->alpha(), 0.6f);
    // Together with the first 30 frames this makes 62, just over one second, so the life of the
    // number is over.
    engine->RunFrames(32, kFrame);
    EXPECT_TRUE(Floating().empty());
    EXPECT_FALSE(number->IsFloating());
    // The faded label must be opaque again in the pool, or the next use of this number would start
    // out invisible.
    EXPECT_FLOAT_EQ(number->label.get()->alpha(), 1.0f);
    EXPECT_EQ(number->transform()->parent(), manager->PopupNumberPool.get());
    EXPECT_EQ(manager->FloatingCount(), 0);
}

// Six requests more than the cap are made. The pool stops growing at the cap, and with all its
// numbers in flight the surplus requests add none.
TEST_F(PopupNumberTest, ThePoolGrowsForAWaveOfPayoutsUpToItsCap) {
    for (int i = 0; i < PopupNumberManager::MAX_POOL_SIZE + 6; ++i)
        manager->CreateNewPopup({0, -400, 0}, "+1", {0, 1, 0, 1}, 0);
    EXPECT_EQ(manager->PoolSize(), PopupNumberManager::MAX_POOL_SIZE);
    EXPECT_EQ(static_cast<int>(Floating().size()), PopupNumberManager::MAX_POOL_SIZE);
    // Seventy frames are about 1.17 s, enough for the whole wave to return before the next
    // request.
    engine->RunFrames(70, kFrame);
    EXPECT_TRUE(Floating().empty());
    manager->CreateNewPopup({0, -400, 0}, "+1", {0, 1, 0, 1}, 0);
    EXPECT_EQ(Floating().size(), 1u) << "a returned number is used again";
    EXPECT_EQ(manager->PoolSize(), PopupNumberManager::MAX_POOL_SIZE);
}

}  // namespace
