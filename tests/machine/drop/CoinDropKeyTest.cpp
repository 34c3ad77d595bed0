/*
 * Checks that the space key drops a coin as a tap in the middle of the drop zone would. Keystrokes
 * are fed to the input system between frames of the full headless game, and a listener on the drop
 * event counts the coins. One test covers a short press and a held key; the other lays a dialog
 * over the machine and expects it to stop the key just as it stops a tap.
 */
#include <gtest/gtest.h>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPopup.h"
#include "data/progression/PlayerStats.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "machine/drop/CoinDropKey.h"
#include "machine/drop/CoinDropSystem.h"
#include "tests/support/GameHarness.h"

namespace {

class CoinDropKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        input = game.engine().GetSystem<engine::InputSystem>();
        CoinDropSystem::coin_drop_event.Add([this](Coin*) { ++drops; });
        // Set once the game has loaded, so the tests start from a known amount that pays for
        // several drops.
        PlayerStats::SetAmount(PlayerResourceType::PrimaryCurrency, 100);
    }
    /// Presses and releases a key between two frames, as a quick keystroke does.
    void Press(engine::KeyCode key) {
        // Down and up both arrive before the next frame, so code that only asked whether the key
        // is held during a frame would miss the stroke.
        input->OnKey(key, true);
        input->OnKey(key, false);
        game.Frame();
        game.Frame();
    }

    GameHarness game;
    engine::InputSystem* input = nullptr;
    int drops = 0;
};

TEST_F(CoinDropKeyTest, SpaceDropsOneCoinAtTheMiddleOfTheDropZone) {
    engine::Vector2 centre;
    ASSERT_TRUE(CoinDropKey::DropZoneCentre(centre));
    Press(engine::KeyCode::Space);
    EXPECT_EQ(drops, 1);
    EXPECT_LT(PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency), 100) << "the drop is paid";
    // Held down: one drop, not one per frame.
    input->OnKey(engine::KeyCode::Space, true);
    game.RunFrames(30);
    input->OnKey(engine::KeyCode::Space, false);
    game.Frame();
    // One drop from the short press above and one from the whole hold of 30 frames.
    EXPECT_EQ(drops, 2);
}

// A dialog whose clear full-screen cover catches every tap, as a dialog over the machine does.
class CoveringDialog : public GUIPopup {
    DECLARE_COMPONENT(CoveringDialog)
public:
    void Show() { ShowInternal(nullptr); }
};

TEST_F(CoinDropKeyTest, ADialogOverTheMachineTakesTheKeyAsItTakesATap) {
    engine::GameObject* object = GUIManager::UIRoot()->gameObject()->CreateChild("CoveringDialog");
    object->set_layer(engine::UIRoot::kLayer);
    auto* cover = object->AddComponent<engine::UISprite>();
    // Far larger than the tapped area and fully transparent, so it is the collider that blocks and
    // not anything visible. The size is set before the collider is fitted to it.
    cover->SetDimensions(4000, 4000);
    cover->color.a = 0.0f;
    object->AddComponent<engine::UICollider>()->FitToWidget(*cover);
    auto* dialog = object->AddComponent<CoveringDialog>();
    dialog->Show();
    ASSERT_EQ(GUIPopup::CurrentPopup(), dialog);

    engine::Vector2 centre;
    ASSERT_TRUE(CoinDropKey::DropZoneCentre(centre));
    // A real tap at the same point goes first. It proves that the cover blocks touches there,
    // which gives the key something to be compared with.
    game.TapScreenPoint(centre);
    ASSERT_EQ(drops, 0) << "the cover does not take a tap";
    Press(engine::KeyCode::Space);
    EXPECT_EQ(drops, 0) << "the key went through the dialog";

    // Escape, the back key, closes the top dialog; the key drops again.
    Press(engine::KeyCode::Escape);
    // Checked before the next press, so the coin that follows is known to fall with the dialog
    // gone.
    EXPECT_FALSE(dialog->enabled());
    EXPECT_FALSE(object->activeSelf());
    Press(engine::KeyCode::Space);
    EXPECT_EQ(drops, 1);
}

}  // namespace
