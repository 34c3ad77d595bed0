#include "tools/autoplay/ScreenRules.h"

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "app/gui/MessageDialog.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/regen/UpdateCompensationDialog.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/ui/UIButton.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/ExitDialogWithFreeCoin.h"
#include "hud/dialogs/OptionDialog.h"
#include "hud/dialogs/RateDialogs.h"
#include "machine/commands/SpecialCollectEffectManager.h"
#include "machine/themes/MachineThemePage.h"
#include "store/shop/IAPManager.h"
#include "store/shop/NotEnoughCoinDialog.h"
#include "store/shop/ShopDialog.h"

namespace {

bool CelebrationShowing() {
    const SpecialCollectEffectManager* manager = SpecialCollectEffectManager::Instance();
    return manager && manager->IsShowing();
}

template <typename Dialog>
bool IsTopDialog(const Dialog* dialog) {
    return dialog && GUIPopup::CurrentPopup() == dialog && dialog->enabled();
}

/// On the theme page: the entry of the newest theme the player's level has unlocked while another
/// theme is picked, or null (the page is then left with its back button).
engine::UIButton* NewestUnlockedThemeButton() {
    const auto* page = dynamic_cast<const MachineThemePage*>(GUIPage::CurrentPage());
    if (!page || !page->enabled())
        return nullptr;
    const int level = Progression::CurrentPlayerLevel();
    const auto& rows = DataManager::machineThemeDataList;
    const auto& items = page->ThemeItems();
    int newest = -1;
    for (size_t i = 0; i < rows.size() && i < items.size(); ++i)
        if (rows[i] && rows[i]->unlock_level <= level &&
            (newest < 0 || rows[i]->unlock_level >= rows[static_cast<size_t>(newest)]->unlock_level))
            newest = static_cast<int>(i);
    if (newest < 0 || rows[static_cast<size_t>(newest)]->id == page->CurrentSelectedThemeID())
        return nullptr;
    const auto& item = items[static_cast<size_t>(newest)];
    return item ? item->m_Btn_GUIThemeTemplate.get() : nullptr;
}

}  // namespace

std::vector<ScreenRule> DefaultScreenRules() {
    std::vector<ScreenRule> rules;
    rules.push_back({"celebration", CelebrationShowing,
                     [] {
                         SpecialCollectEffectManager* manager = SpecialCollectEffectManager::Instance();
                         return manager ? manager->inputBlock.get() : nullptr;
                     },
                     false});
    rules.push_back({"tutorial", [] { return TutorialManager::IsTutorialShowing(); },
                     [] {
                         const TutorialManager* tutorials = TutorialManager::Instance();
                         return tutorials ? tutorials->ButtonScreen() : nullptr;
                     },
                     false});
    rules.push_back({"level-up", [] { return IsTopDialog(GUIManager::LevelUpDialog()); },
                     [] { return GUIManager::LevelUpDialog()->button_collect.get(); }});
    rules.push_back({"message", [] { return IsTopDialog(GUIManager::MessageDialog()); },
                     [] { return GUIManager::MessageDialog()->affirmativeButton.get(); }});
    // The exit dialogs: a player who came to play stays; offered free coins, takes them.
    rules.push_back({"exit", [] { return IsTopDialog(GUIManager::ExitDialog()); },
                     [] { return GUIManager::ExitDialog()->negativeButton.get(); }});
    rules.push_back({"exit-free-coin", [] { return IsTopDialog(GUIManager::ExitDialogWithFreeCoin()); },
                     [] {
                         ExitDialogWithFreeCoin* dialog = GUIManager::ExitDialogWithFreeCoin();
                         engine::UIButton* coins = dialog->btn_FreeCoin.get();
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
             if (iap && iap->IsFreeCoinClaimable() && dialog->button_Shop)
                 return dialog->button_Shop.get();
             return dialog->backButton.get();
         }});
    // Out of coins the dialog is closed (the "dialog" rule) and the wallet waits for regeneration.
    rules.push_back({"compensation", [] { return IsTopDialog(GUIManager::UpdateCompensationDialog()); },
                     [] {
                         auto* dialog =
                             dynamic_cast<UpdateCompensationDialog*>(GUIManager::UpdateCompensationDialog());
                         return dialog ? dialog->button_Collect.get() : nullptr;
                     }});
    rules.push_back({"dialog", [] { return GUIPopup::CurrentPopup() != nullptr; },
                     [] { return GUIPopup::CurrentPopup()->backButton.get(); }});
    // A newly unlocked theme is worn: picked on the page, then the page closes.
    rules.push_back({"theme-pick", [] { return NewestUnlockedThemeButton() != nullptr; },
                     [] { return NewestUnlockedThemeButton(); }, false});
    rules.push_back({"page",
                     [] {
                         const GUIPage* page = GUIPage::CurrentPage();
                         return page && !page->IsMainPage();
                     },
                     [] { return GUIPage::CurrentPage()->backButton.get(); }});
    return rules;
}

const ScreenRule* ScreenUp(const std::vector<ScreenRule>& rules) {
    for (const ScreenRule& rule : rules)
        if (rule.is_up())
            return &rule;
    return nullptr;
}

bool MachineCovered() {
    const GUIPage* page = GUIPage::CurrentPage();
    return !page || !page->IsMainPage() || GUIPopup::ActivatedPopupCount() > 0 ||
           TutorialManager::IsTutorialShowing() || CelebrationShowing();
}
