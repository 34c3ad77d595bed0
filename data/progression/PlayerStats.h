#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "data/config/TableTypes.h"
#include "data/progression/PlayerResource.h"
#include "data/progression/PlayerResourceChangeType.h"
#include "data/progression/PlayerResourceData.h"
#include "data/progression/PlayerResourceType.h"

/// The wallet: the one place through which every counted player resource changes (each change with
/// its reason) and the one place that answers how much of each the player holds. It keeps no amounts
/// of its own: they live in the core counters and the save record, VIP points in `Progression`. It
/// needs no initialisation, so its operations are static. Main thread only.
class PlayerStats : public Module<PlayerStats> {
    DECLARE_COMPONENT(PlayerStats)
public:
    static constexpr int kMaxDashPoints = 150;

    /// Raised once by every `AddAmount`, after the stored value changed, with the requested delta.
    static inline engine::Event<PlayerResourceType, int, PlayerResourceChangeType>
        on_player_resource_changed_event;

    /// Changes one resource by a signed delta and raises the change event. The two texts are unused.
    static void AddAmount(PlayerResourceType type, int delta, PlayerResourceChangeType reason,
                          const std::optional<std::string>& metrics_source = std::nullopt,
                          const std::optional<std::string>& metrics_id = std::nullopt);
    /// The amount held; -1 for a type the wallet does not keep (and 0 before the save is loaded).
    static int GetAmount(PlayerResourceType type);
    static bool HasAmount(PlayerResourceType type, int quantity) { return GetAmount(type) >= quantity; }
    /// Writes a stored amount directly, without an event (development and tests).
    static void SetAmount(PlayerResourceType type, int amount);

    /// Set while the coins stand at 0 after having been above 0; not saved.
    static bool RecordNoCoinAction() { return s_record_no_coin_action; }
    static void set_RecordNoCoinAction(bool value) { s_record_no_coin_action = value; }

    // Per-resource adders; the game reaches them through `AddAmount`.
    static void AddToDashPoints(int amount, PlayerResourceChangeType reason);
    static void AddToPrimaryCurrency(int amount, PlayerResourceChangeType reason);
    static void AddToPremiumCurrency(int amount, PlayerResourceChangeType reason);
    static void AddToRaiseWallCount(int amount, PlayerResourceChangeType reason);
    static void AddToCoinShowerCount(int amount, PlayerResourceChangeType reason);
    static void AddToDropGiantCoinCount(int amount, PlayerResourceChangeType reason);
    static void AddToSpinWheelSpins(int amount, PlayerResourceChangeType reason);
    static void AddToVIPPoints(int amount, PlayerResourceChangeType reason);
    static void AddToPotionCount(int amount, PlayerResourceChangeType reason);
    static void AddToSlotSpins(int amount, PlayerResourceChangeType reason);
    static void AddToBadgeStars(int amount, PlayerResourceChangeType reason);
    static void AddToScratchOffTokens(int amount, PlayerResourceChangeType reason);
    static void AddToLotteryTokens(int amount, PlayerResourceChangeType reason);
    static void AddToQuestTokens(int amount, PlayerResourceChangeType reason);
    /// Adds to the crafting counter of types 13 to 16; other types are ignored.
    static void AddToCraftingKey(int amount, PlayerResourceChangeType reason, PlayerResourceType type);

    /// The scene's description of a resource; logs an error and gives null when none is registered.
    PlayerResource* GetResource(PlayerResourceType type) const;
    /// Display names: the registered component's, else the resource table's row; none when neither has it.
    std::optional<std::string> GetNameSingular(PlayerResourceType type) const;
    std::optional<std::string> GetNamePlural(PlayerResourceType type) const;

    /// `counter + delta`, held at the limits of a 32-bit int instead of wrapping.
    static int SaturatingAdd(int counter, int delta);

    static void ResetStatics();

    /// Scene list of resource descriptions; registered by type when the wallet wakes.
    std::vector<engine::Handle<PlayerResource>> m_player_resources;

protected:
    void AttemptToInitialize() override;
    bool OnCreated() override;

private:
    /// The stored amount of a kept type; none for a type the wallet does not keep or before the load.
    static std::optional<int> ReadStored(PlayerResourceType type);
    /// Writes the stored amount of a kept type; false when there is nowhere to write it.
    static bool WriteStored(PlayerResourceType type, int amount);
    static void PlainAdd(PlayerResourceType type, int amount);
    static void LogDashStageAnalytics(bool first_before, bool second_before);
    const PlayerResource* FindNamed(PlayerResourceType type) const;
    RowPtr<PlayerResourceData> FindNameRow(PlayerResourceType type) const;

    std::map<PlayerResourceType, engine::Handle<PlayerResource>> m_player_resources_dic;
    static inline bool s_record_no_coin_action = false;
};
