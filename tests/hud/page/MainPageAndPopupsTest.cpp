/*
 * Tests the main page and the popup manager on a bare engine, without the game scene. The page
 * object gets a show and a hide clip of known length, so the tests can stop during a clip or just
 * after it. The first test follows the page through show, hide and show again. The others treat
 * the banner block as a counter: each hold adds one, each release takes one away, and requests
 * succeed only at zero.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/framework/resources/ResourceRegistry.h"
#include "app/gui/GUIPopup.h"
#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "hud/page/MainPage.h"
#include "hud/page/Popup.h"
#include "hud/page/PopupManager.h"
#include "root/startup/GameStatics.h"

namespace {

class MainPageAndPopups : public ::testing::Test {
protected:
    // Long frames are enough here, because the clips are measured in tenths of a second.
    static constexpr double kFrame = 0.1;
    static constexpr float kClipSeconds = 0.5f;

    void SetUp() override {
        // Statics are reset both before and after each test, so state from another test cannot
        // reach this one even if that test left early.
        GameStatics::ResetForNewRun();
        engine = std::make_unique<engine::Engine>();
        engine::GameObject* go = engine->scene().CreateGameObject("MainPage");
        auto* animation = go->AddComponent<engine::Animation>();
        // With automatic play on, a clip could start by itself; here only showing or hiding the
        // page may start one.
        animation->playAutomatically = false;
        for (const char* clip_name : {GUIPopup::SHOW_CLIP, GUIPopup::HIDE_CLIP}) {
            auto clip = std::make_shared<engine::AnimationClip>(clip_name);
            // The clips animate nothing. Their length is all the page needs in order to tell when
            // it has finished showing.
            clip->set_length(kClipSeconds);
            animation->AddClip(clip);
        }
        page = go->AddComponent<MainPage>();
        // Initialising comes after the animation and its clips are in place, so the page finds
        // them.
        page->InitializeGUIPopup();
        popups = engine->scene().CreateGameObject("PopupManager")->AddComponent<PopupManager>();
    }
    void TearDown() override {
        // The engine and its objects go first, so that nothing in the scene can still touch the
        // statics after their reset.
        engine.reset();
        GameStatics::ResetForNewRun();
    }
    // Adding a half rounds to the nearest frame. Without it 0.6 / 0.1, which may come out just
    // below 6, would be cut to 5 frames.
    void RunSeconds(double seconds) { engine->RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    std::unique_ptr<engine::Engine> engine;
    MainPage* page = nullptr;
    PopupManager* popups = nullptr;
};

TEST_F(MainPageAndPopups, TheShowAnimationIsCompleteAtItsEndAndNoLongerOnceTheHideStarts) {
    page->Show(false);
    EXPECT_TRUE(page->enabled());
    EXPECT_FALSE(page->IsShowingAnimationComplete());  // the show clip is still playing
    RunSeconds(kClipSeconds + 0.1);
    EXPECT_TRUE(page->IsShowingAnimationComplete());
    // The state must drop at the very start of the hide and stay down after the hide clip has
    // ended, so a finished clip alone does not count as shown.
    page->HideGUIPopup(nullptr);
    EXPECT_FALSE(page->IsShowingAnimationComplete());
    RunSeconds(kClipSeconds + 0.1);
    EXPECT_FALSE(page->IsShowingAnimationComplete());
    page->Show(false);
    RunSeconds(kClipSeconds + 0.1);
    EXPECT_TRUE(page->IsShowingAnimationComplete());
}

TEST_F(MainPageAndPopups, BannersStayHeldWhileAnyHolderKeepsItsHold) {
    // Each step names one call and the number of holds that must be left after it. A plain release
    // at zero leaves zero, and a forced one goes from 2 straight to 0.
    struct Step {
        enum { Disable, Enable, ForceEnable } action;
        int count_after;
    };
    const Step steps[] = {
        {Step::Disable, 1}, {Step::Disable, 2}, {Step::Enable, 1},
        {Step::Enable, 0},  {Step::Enable, 0},  // never below none
        {Step::Disable, 1}, {Step::Disable, 2}, {Step::ForceEnable, 0},
    };
    for (const Step& step : steps) {
        if (step.action == Step::Disable)
            popups->disable_popups();
        else
            popups->enable_popups(step.action == Step::ForceEnable);
        EXPECT_EQ(popups->PopupDisableCount(), step.count_after);
        EXPECT_EQ(popups->PopupsDisabled(), step.count_after > 0);
    }
}

TEST_F(MainPageAndPopups, ABannerRequestWaitsForTheLastHoldToGo) {
    engine::GameObject* place = engine->scene().CreateGameObject("CenterPlace");
    // The manager needs a target for the place, otherwise it would refuse the request for that
    // reason and the holds would not be tested.
    popups->m_popup_location_data.push_back({PopupManager::PopupLocations::Center, place->transform()});
    auto banner = engine::GameObject::CreateTemplate("SingleCoin");
    banner->AddComponent<Popup>()->m_popup_id = "SingleCoin";
    // The registry path is built from the group and the id that the request passes, here Basic and
    // SingleCoin.
    ResourceRegistry::RegisterTemplate("Popups/Basic/SingleCoin", std::move(banner));
    // Requests are refused off the main page, so the page is shown first to leave the holds as the
    // only obstacle.
    page->Show(false);
    auto shows = [&] {
        return popups->request_popup(false, PopupManager::PopupLocations::Center, "SingleCoin", "Basic",
                                     nullptr, 0) != nullptr;
    };
    popups->disable_popups();
    popups->disable_popups();
    EXPECT_FALSE(shows());
    popups->enable_popups(false);
    EXPECT_FALSE(shows());
    popups->enable_popups(false);
    EXPECT_TRUE(shows());
    // The registry is reached through static calls and not owned by the engine, so the template is
    // removed here and not left for later tests.
    ResourceRegistry::Clear();
}

}  // namespace
