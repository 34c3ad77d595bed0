#include "tools/autoplay/ScreenRules.h"

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "app/gui/MessageDialog.h"
#include "app/tutorials/TutorialManager.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/ui/UIButton.h"
#include "hud/dialogs/ExitDialog.h"
#include "hud/dialogs/ExitDialogWithFreeCoin.h"
#include "hud/dialogs/OptionDialog.h"
#include "hud/dialogs/RateDialogs.h"
#include "machine/commands/SpecialCollectEffectManager.h"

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
