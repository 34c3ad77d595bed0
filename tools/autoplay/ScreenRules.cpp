#include "tools/autoplay/ScreenRules.h"

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "app/gui/MessageDialog.h"
#include "app/tutorials/TutorialManager.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/ui/UIButton.h"
#include "machine/commands/SpecialCollectEffectManager.h"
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
    rules.push_back({"dialog", [] { return GUIPopup::CurrentPopup() != nullptr; },
                     [] { return GUIPopup::CurrentPopup()->backButton.get(); }});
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
