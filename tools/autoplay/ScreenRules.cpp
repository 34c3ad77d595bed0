/*
 * Decides what covers the machine and which button answers it. DefaultScreenRules builds an
 * ordered list of rules, each pairing a test with a function that finds the button, and ScreenUp
 * returns the first whose test passes. Order is therefore priority: specific dialogs and pages
 * stand before the catch-all rules for popups and pages. The functions look up live objects at
 * each call and keep no state, so a press that changes a screen also changes the next answer.
 * Several button functions use their dialog without a null check because the rule's test has just
 * passed, so call them only after it.
 */
#include "tools/autoplay/ScreenRules.h"

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "app/gui/MessageDialog.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/quests/DailyQuestPage.h"
#include "daily/quests/DashPointItem.h"
#include "daily/quests/QuestItem.h"
#include "daily/regen/UpdateCompensationDialog.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/ExitDialogWithFreeCoin.h"
#include "hud/dialogs/OptionDialog.h"
#include "hud/dialogs/RateDialogs.h"
#include "machine/commands/SpecialCollectEffectManager.h"
#include "machine/themes/MachineThemePage.h"
#include "rewards/chests/ChestRewardDialog.h"
#include "store/shop/IAPManager.h"
#include "store/shop/NotEnoughCoinDialog.h"
#include "store/shop/ShopDialog.h"

namespace {

bool CelebrationShowing() {
    const SpecialCollectEffectManager* manager = SpecialCollectEffectManager::Instance();
    return manager && manager->IsShowing();
}

// True only for the popup on top, so a dialog lying under another one is left until that one
// closes. A null dialog, including one from a failed dynamic_cast, counts as not up.
template <typename Dialog>
bool IsTopDialog(const Dialog* dialog) {
    return dialog && GUIPopup::CurrentPopup() == dialog && dialog->enabled();
}

/// On the theme page: the entry of the newest theme the player's level has unlocked while another
/// theme is picked, or null (the page is then left with its back button).
engine::UIButton* NewestUnlockedThemeButton() {
    // On any other page the cast or the null check ends the search, which also keeps the
    // "theme-pick" rule down there.
    const auto* page = dynamic_cast<const MachineThemePage*>(GUIPage::CurrentPage());
    if (!page || !page->enabled())
        return nullptr;
    const int level = Progression::CurrentPlayerLevel();
    const auto& rows = DataManager::machineThemeDataList;
    const auto& items = page->ThemeItems();
    int newest = -1;
    // Rows and items are matched by index, so the loop stops at the shorter list. On equal unlock
    // levels the later row wins: with levels 1, 5, 5, 9 and a player at level 6, index 2 is
    // chosen.
    for (size_t i = 0; i < rows.size() && i < items.size(); ++i)
        if (rows[i] && rows[i]->unlock_level <= level &&
            (newest < 0 || rows[i]->unlock_level >= rows[static_cast<size_t>(newest)]->unlock_level))
            newest = static_cast<int>(i);
    // Null once the newest theme is the selected one. This ends the "theme-pick" rule, so the
    // "page" rule below it can press the back button.
    if (newest < 0 || rows[static_cast<size_t>(newest)]->id == page->CurrentSelectedThemeID())
        return nullptr;
    const auto& item = items[static_cast<size_t>(newest)];
    return item ? item->m_Btn_GUIThemeTemplate.get() : nullptr;
}

bool IsCurrentPage(const GUIPage* page) {
    return page && GUIPage::CurrentPage() == page && page->enabled();
}

/// On the quest page: the chest of the first claimable row (the rows sort claimable first), else a
/// claimable dash stage, else the back button.
engine::UIButton* QuestPageButton() {
    const auto* page = dynamic_cast<const DailyQuestPage*>(GUIManager::DailyQuestPage());
    if (!page)
        return nullptr;
    // One button per call: after a claim the rule is asked again, so chests are taken one by one
    // until the search falls through to the dash stages and then to the back button.
    if (const engine::UIGrid* grid = page->grid.get())
        for (engine::Transform* row : grid->GetChildList())
            if (const QuestItem* item = row->GetComponent<QuestItem>(); item && item->ChestButtonAvailable())
                return item->button_Chest.get();
    if (const DashPointItem* dash = page->DashPointItem()) {
        if (dash->IsFirstStageClaimable())
            return dash->button_ChestMid.get();
        if (dash->IsSecondStageClaimable())
            return dash->button_ChestEnd.get();
    }
    return page->backButton.get();
}

}  // namespace

// Place a new rule before any broader one that would also match: a dialog's rule before "dialog",
// a page's before "page". Names should differ, since the autoplayer starts a new reading time only
// when the name changes.
std::vector<ScreenRule> DefaultScreenRules() {
    std::vector<ScreenRule> rules;
    rules.push_back({"celebration", CelebrationShowing,
                     [] {
                         // The tap goes to the overlay's own input block. The false after this
                         // function turns the back key off, so without a button the autoplayer
                         // simply waits.
                         SpecialCollectEffectManager* manager = SpecialCollectEffectManager::Instance();
                         return manager ? manager->inputBlock.get() : nullptr;
                     },
                     false});
    rules.push_back({"tutorial", [] { return TutorialManager::IsTutorialShowing(); },
                     [] {
                         // ButtonScreen is asked at each press, so a prompt with no button to
                         // offer gives null and, with the back key off, is read for another
                         // interval.
                         const TutorialManager* tutorials = TutorialManager::Instance();
                         return tutorials ? tutorials->ButtonScreen() : nullptr;
                     },
                     false});
    rules.push_back({"level-up", [] { return IsTopDialog(GUIManager::LevelUpDialog()); },
                     [] { return GUIManager::LevelUpDialog()->button_collect.get(); }});
    // Answers with the affirmative button, whatever the message asks.
    rules.push_back({"message", [] { return IsTopDialog(GUIManager::MessageDialog()); },
                     [] { return GUIManager::MessageDialog()->affirmativeButton.get(); }});
    // The exit dialogs: a player who came to play stays; offered free coins, takes them.
    rules.push_back({"exit", [] { return IsTopDialog(GUIManager::ExitDialog()); },
                     [] { return GUIManager::ExitDialog()->negativeButton.get(); }});
    rules.push_back({"exit-free-coin", [] { return IsTopDialog(GUIManager::ExitDialogWithFreeCoin()); },
                     [] {
                         ExitDialogWithFreeCoin* dialog = GUIManager::ExitDialogWithFreeCoin();
                         engine::UIButton* coins = dialog->btn_FreeCoin.get();
                         // A free-coin button that exists but is hidden cannot be tapped, so the
                         // choice depends on its being active, not just present.
                         return coins && coins->gameObject()->activeInHierarchy()
                                    ? coins
                                    : dialog->negativeButton.get();
                     }});
    rules.push_back({"rate-question", [] { return IsTopDialog(GUIManager::RatePrerequisiteDialog()); },
                     [] { return GUIManager::RatePrerequisiteDialog()->affirmativeButton.get(); }});
    rules.push_back({"rate", [] { return IsTopDialog(GUIManager::RateDialog()); },
                     [] { return GUIManager::RateDialog()->button_Confirm.get(); }});
    rules.push_back({"settings", [] { return IsTopDialog(GUIManager::OptionDialog()); },
                     [] { return GUIManager::OptionDialog()->backButton.get(); }});
    // The shop: its free coins when they are ready, else close it.
    rules.push_back({"shop", [] { return IsTopDialog(dynamic_cast<ShopDialog*>(GUIManager::ShopDialog())); },
                     [] {
                         auto* shop = dynamic_cast<ShopDialog*>(GUIManager::ShopDialog());
                         const IAPManager* iap = IAPManager::Instance();
                         // Both the store and the dialog's own countdown must say the coins are
                         // ready. When either does not, the back button is pressed, so the shop is
                         // left after a claim once the coins stop being claimable.
                         if (iap && iap->IsFreeCoinClaimable() &&
                             shop->CountdownState() == FreeCoinCountdownState::TimeEnd)
                             return shop->button_FreeCoin.get();
                         return shop->backButton.get();
                     }});
    // Out of coins: to the shop when its free coins are ready, else close the dialog.
    rules.push_back(
        {"out-of-coins",
         [] { return IsTopDialog(dynamic_cast<NotEnoughCoinDialog*>(GUIManager::NotEnoughCoinDialog())); },
         [] {
             auto* dialog = dynamic_cast<NotEnoughCoinDialog*>(GUIManager::NotEnoughCoinDialog());
             const IAPManager* iap = IAPManager::Instance();
             // Going to the shop hands over to the "shop" rule, which takes the coins and then
             // closes it. A dialog without a shop button is closed even when free coins are ready.
             if (iap && iap->IsFreeCoinClaimable() && dialog->button_Shop)
                 return dialog->button_Shop.get();
             return dialog->backButton.get();
         }});
    // The chest dialog takes a tap anywhere for each reward, its list and its close.
    rules.push_back({"chest", [] { return IsTopDialog(GUIManager::ChestRewardDialog()); },
                     [] {
                         // The 0.3 below is the share of the reading time: at the default 1 to 3 s
                         // each tap comes after 0.3 to 0.9 s, as one chest can need several.
                         auto* chest = dynamic_cast<ChestRewardDialog*>(GUIManager::ChestRewardDialog());
                         return chest ? chest->button_Anywhere.get() : nullptr;
                     },
                     false, 0.3f});
    // Out of coins the dialog is closed (the "dialog" rule) and the wallet waits for regeneration.
    rules.push_back({"compensation", [] { return IsTopDialog(GUIManager::UpdateCompensationDialog()); },
                     [] {
                         // The getter's type is wider than this dialog, so the cast is needed to
                         // reach its collect button.
                         auto* dialog =
                             dynamic_cast<UpdateCompensationDialog*>(GUIManager::UpdateCompensationDialog());
                         return dialog ? dialog->button_Collect.get() : nullptr;
                     }});
    // Catches each popup that no rule above has claimed and closes it with its back button. Placed
    // earlier, it would close the shop or a reward dialog before its own button was pressed.
    rules.push_back({"dialog", [] { return GUIPopup::CurrentPopup() != nullptr; },
                     [] { return GUIPopup::CurrentPopup()->backButton.get(); }});
    // A newly unlocked theme is worn: picked on the page, then the page closes.
    rules.push_back({"theme-pick", [] { return NewestUnlockedThemeButton() != nullptr; },
                     [] { return NewestUnlockedThemeButton(); }, false});
    // Must come before "page", which matches the quest page too and would leave it without
    // claiming.
    rules.push_back(
        {"quest page", [] { return IsCurrentPage(GUIManager::DailyQuestPage()); }, QuestPageButton});
    rules.push_back({"page",
                     [] {
                         // The main page is excluded because it is the machine's own view; without
                         // that test the autoplayer would never get to play.
                         const GUIPage* page = GUIPage::CurrentPage();
                         return page && !page->IsMainPage();
                     },
                     [] { return GUIPage::CurrentPage()->backButton.get(); }});
    return rules;
}

// The pointer refers into the caller's vector and holds only until that vector is changed. Null
// means no rule matches, which the autoplayer takes as leave to play.
const ScreenRule* ScreenUp(const std::vector<ScreenRule>& rules) {
    for (const ScreenRule& rule : rules)
        if (rule.is_up())
            return &rule;
    return nullptr;
}

// Tests the covers directly instead of going through the rules, so it also reports one that a
// custom rule list does not know.
bool MachineCovered() {
    const GUIPage* page = GUIPage::CurrentPage();
    // Having no current page counts as covered, although no default page rule matches then. This
    // also keeps the later tests from reading a null page.
    return !page || !page->IsMainPage() || GUIPopup::ActivatedPopupCount() > 0 ||
           TutorialManager::IsTutorialShowing() || CelebrationShowing();
}
