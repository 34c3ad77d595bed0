/*
 * Credits one configurable resource to the wallet and takes its display names from there too.
 * Awake replaces the weight and amounts of two resource types, so it has to run before a payout
 * reads them. Slot-machine spins go on to a page change after the payment.
 */
#include "rewards/delivery/RewardPlayerResource.h"

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/startup/GameShell.h"
#include "data/config/ABVariables.h"
#include "data/progression/PlayerStats.h"

// Without a wallet, or without a name for the type, the result is an empty string.
std::string RewardPlayerResource::NameSingular() const {
    const PlayerStats* wallet = PlayerStats::Instance();
    return wallet ? wallet->GetNameSingular(m_player_resource_type).value_or("") : "";
}

std::string RewardPlayerResource::NamePlural() const {
    const PlayerStats* wallet = PlayerStats::Instance();
    return wallet ? wallet->GetNamePlural(m_player_resource_type).value_or("") : "";
}

void RewardPlayerResource::Awake() {
    if (m_player_resource_type == PlayerResourceType::QuestTokens) {
        m_weight = static_cast<float>(ABVariables::MYSTERY_BOX_WEIGHTS_QUEST_TOKENS.Value());
        // Replaces the whole list with a single entry; other resource types keep the values they
        // were set up with.
        m_amount_per_level = {ABVariables::MYSTERY_BOX_AMOUNTS_QUEST_TOKENS.Value()};
    } else if (m_player_resource_type == PlayerResourceType::SpinWheelSpins) {
        m_weight = static_cast<float>(ABVariables::MYSTERY_BOX_WEIGHTS_WHEEL_SPINS.Value());
        m_amount_per_level = {ABVariables::MYSTERY_BOX_AMOUNTS_WHEEL_SPINS.Value()};
    }
}

void RewardPlayerResource::give_reward_internal(int reward_level) {
    const int amount = get_reward_amount(reward_level);
    if (amount > 0)
        PlayerStats::AddAmount(m_player_resource_type, amount, PlayerResourceChangeType::Reward);
    if (m_player_resource_type != PlayerResourceType::SlotMachineSpins)
        return;
    // The spins are already paid here, so a player who may not be interrupted still keeps them.
    const GameShell* shell = GameShell::Current();
    if (shell && shell->IsReadyToExcuteInterrupt())
        OpenSlotMachinePage();
}

void RewardPlayerResource::OpenSlotMachinePage() {
    // Ready for an interrupt means the main page is the current page.
    const engine::Handle<GUIPage> main_page = GUIPage::CurrentPage();
    const engine::Handle<GUIPage> slots = GUIManager::SlotMachinePage();
    if (!main_page || !slots)
        return;
    // The callbacks capture handles and test them again, because either page may be gone by the
    // time they run.
    main_page->HideGUIPopup([main_page, slots] {
        if (slots)
            slots->ShowInternalWithOption(
                [main_page] {
                    if (main_page)
                        main_page->ShowInternalWithOption(nullptr, false);
                },
                false);
    });
}
