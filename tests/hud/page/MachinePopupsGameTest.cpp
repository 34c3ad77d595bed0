// The machine popups and the floating numbers in the whole game: the scene's popup places and
// templates, the coin bonus banners, the coin-attack tutorial they lead to, and the numbers over payouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/tutorials/TutorialManager.h"
#include "engine/ui/UILabel.h"
#include "hud/page/MainPage.h"
#include "hud/page/Popup.h"
#include "hud/page/PopupManager.h"
#include "hud/page/PopupNumber.h"
#include "machine/coins/CoinManager.h"
#include "machine/special/CoinBonusSystem.h"
#include "tests/support/MachineGame.h"

namespace {

// Runs the popups in the whole game, where the locations and templates come from the scene and not
// from the test. The tests start only once the main page is current and nothing lies over it.
class MachinePopupsGame : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        // Until the loading cover has finished and the main page is current.
        for (int i = 0; i < 400 && !OnMainPage(); ++i)
            game.Frame();
        ASSERT_TRUE(OnMainPage());
    }
    // Being current is not enough: an open popup such as a welcome dialog also counts against it.
    // A null page, as during loading, gives false.
    static bool OnMainPage() {
        const GUIPage* page = GUIPage::CurrentPage();
        return page && page->IsMainPage() && GUIPopup::ActivatedPopupCount() == 0;
    }
    // Numbers resting in the pool are components too, so they are filtered out by their floating
    // state.
    std::vector<const PopupNumber*> FloatingNumbers() {
        std::vector<const PopupNumber*> out;
        for (const PopupNumber* number : game.scene().FindObjectsOfType<PopupNumber>())
            if (number->IsFloating())
                out.push_back(number);
        return out;
    }

    MachineGame game;
};

TEST_F(MachinePopupsGame, TheCoinAttackBannerShowsAndItsMiddleBringsTheCoinAttackTutorialOnce) {
    PopupManager* popups = PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
    std::vector<std::string> shown;
    // The handler collects ids in a local vector, so it has to be gone before the vector is; the
    // clearing at the end of the test takes care of that.
    PopupManager::on_popup_displayed_event.Add([&](std::string id) { shown.push_back(id); });
    CoinBonusSystem::Instance()->play_coin_bonus(2, nullptr);
    // Bonus 2 shows DoubleCoin and bonus 4 shows CoinAttack. No frame runs between them, so the
    // second banner must take the place of the first at once.
    EXPECT_EQ(popups->CurrentPopup(PopupManager::PopupLocations::BottomRight)->PopupId(), "DoubleCoin");
    CoinBonusSystem::Instance()->play_coin_bonus(4, nullptr);
    const Popup* attack = popups->CurrentPopup(PopupManager::PopupLocations::BottomRight);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->PopupId(), "CoinAttack");
    EXPECT_TRUE(attack->gameObject()->activeInHierarchy());
    EXPECT_EQ(shown, (std::vector<std::string>{"DoubleCoin", "CoinAttack"}));
    TutorialPrompt* prompt = TutorialManager::CoinAttackTutorial();
    // The tutorial comes only once, so a save in which it was already shown would make the wait
    // below pointless.
    ASSERT_FALSE(TutorialManager::Instance()->get_has_been_shown(prompt));
    // The prompt appears only when the banner reaches its middle, so frames are run until then,
    // with 240 as the limit.
    for (int i = 0; i < 240 && !TutorialManager::IsTutorialShowing(); ++i)
        game.Frame();
    ASSERT_TRUE(TutorialManager::IsTutorialShowing()) << "the banner's middle brings the tutorial";
    EXPECT_EQ(TutorialManager::Instance()->CurrentTutorial(), prompt);
    // While the prompt is up, banner requests are held back, so no new banner can cover it.
    EXPECT_TRUE(popups->PopupsDisabled()) << "the prompt holds the banners back";
    PopupManager::on_popup_displayed_event.Clear();
}

TEST_F(MachinePopupsGame, ACollectedCoinShowsTheCoinsItPaidAsAFloatingNumber) {
    std::vector<Coin*> coins = game.Coins();
    ASSERT_FALSE(coins.empty());
    // The start value of -1 cannot come from a real payout, so the assert below also fails when
    // the event was never sent.
    int paid = -1;
    CoinManager::on_coin_collected_event.Add([&](Coin*, int gained, bool) { paid = gained; });
    // The wallet is read before the coin is collected; its gain must equal the amount in the
    // event, and the number on screen must show the same amount.
    const int before = MachineGame::Wallet();
    CoinManager::Instance()->collect_item(coins.front());
    ASSERT_GT(paid, 0);
    EXPECT_EQ(MachineGame::Wallet() - before, paid);
    const std::vector<const PopupNumber*> numbers = FloatingNumbers();
    // Exactly one number may float for one coin, and the assert protects the indexing below.
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->label.get()->text(), "+" + std::to_string(paid));
    const float y = numbers[0]->transform()->localPosition().y;
    // A number starts in one of two bands, chosen by where the coin lay. Which coin comes first in
    // the list is not fixed, so both heights are accepted.
    EXPECT_TRUE(y == -330.0f || y == -530.0f) << y;
    // A number lives for about one second, so 1.2 s is enough for it to return.
    game.RunSeconds(1.2);
    EXPECT_TRUE(FloatingNumbers().empty()) << "it has faded back into its pool";
}

}  // namespace
