#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/modules/Module.h"
#include "app/startup/GameShell.h"
#include "data/progression/Progression.h"
#include "engine/core/Core.h"
#include "machine/field/ItemCollectable.h"
#include "machine/friction/RigidBodySetting.h"
#include "prizes/badges/BadgeSpawnTimer.h"
#include "prizes/badges/BadgeThemeSet.h"

class Badge;
class Machine;

/// The badge item system: ten boards of nine pieces that drop onto the field one at a time (on the
/// play-time timer, once when the system unlocks, and as delivered rewards), count their collections
/// and pay their board's chest once complete.
class BadgeManager : public Module<BadgeManager> {
    DECLARE_COMPONENT(BadgeManager)
public:
    static constexpr const char* LOCK_KEY = "BadgeSystem::IsLocked";
    static constexpr int UnlockLevel = 5;
    static constexpr int badgeSpawnNum = 1;
    static constexpr float kSpawnInterval = 0.5f;
    static constexpr float kNewEffectDelay = 1.0f;
    static inline const engine::Vector3 BADGE_ITEM_SPAWN_VELOCITY{0.0f, -1.15f, 0.0f};
    static inline const engine::Vector3 DEFAULT_SPAWN_POSITION{0.1865917f, 0.2784545f, -1.350929f};

    enum class BadgeSpawnType {
        Normal = 0,
        SystemUnlocked = 1,
        BoardUnlocked = 2,
        TimerDone = 3,
        TimerPaid = 4,
        ImpulseSpawn = 5,
        Reward = 6,
        Cheat = 7,
        MasteryCompletion = 8,
        ScratchOff = 9,
        RewardedChest = 10,
    };

    // Set in the scene.
    /// Held for 1 s on a spawned piece.
    RigidBodySetting m_spawn_puzzle_temporary_rigid_body_setting;
    /// Pooled effect templates: the spawn puffs by where the piece drops, the new-piece glow.
    engine::Handle<engine::GameObject> fx_PrizeSpawn_Left, fx_PrizeSpawn_Mid, fx_PrizeSpawn_Right,
        fx_NewBadge;
    std::string debug_Group_ID, debug_Item_ID;
    /// Makes the template of a board slot (board, slot from 1, data id) where none is registered yet;
    /// set by the scene, run once the boards are built.
    std::function<std::unique_ptr<engine::GameObject>(const std::string&, int, const std::string&)>
        pieceTemplateBuilder;

    /// (group id, item id, metrics id, spawn type)
    static inline engine::Event<std::string, std::string, std::string, BadgeSpawnType>
        on_puzzle_piece_spawned_event;
    static inline engine::Event<BadgeThemeType> on_badge_board_completed_event;
    static inline engine::Event<std::string, std::string, int, bool, std::string>
        on_badge_piece_collected_event;

    // The item system.
    void collect_item(ItemCollectable* item);
    void gutter_item(ItemCollectable* item);
    void discard_item(ItemCollectable* item);
    /// The piece's item (null for an unknown board or piece). A new piece gets the new-piece glow 1 s
    /// later while it has never been collected, and the system counts as unlocked from then on.
    ItemCollectable* create_item(const std::string& group_id, const std::string& item_id, bool display_only);

    /// Locked while the level is 4 or less, no piece was ever collected and the stored lock is set.
    bool IsLocked() const;
    bool IsBadgeCollected() const;
    /// Complete boards whose chest is not claimed yet.
    int AvailableChest() const;
    BadgeTheme* GetCliamableBadgeTheme() const;
    /// Premium currency for a piece now, by the time left on the spawn timer; 0 without a timer.
    int GetCurrentPurchasePrice() const;
    /// Claims a complete board's chest: marks it claimed and opens the chest. False when the board is
    /// not complete or already claimed.
    bool ClaimBoardChest(BadgeTheme& theme);

    void LaunchBadgeSpawnRoutine();
    engine::Routine SpawnBadges();
    /// Creates the piece of that data id on its board and drops it; false when none came.
    bool SpawnBadgeByDataID(const std::string& dataID);
    /// Drops a created piece at its marker, with its velocity and registered on the field.
    void spawn_puzzle_item(ItemCollectable* badge, BadgeSpawnType spawn_type);
    void SpawnFX(ItemCollectable* item, bool isNew);
    void DespawnFX(ItemCollectable* item);

    BadgeTheme* get_board(const std::string& board_id) const;
    BadgeThemeSet* ThemeSet();
    ::BadgeSpawnTimer* BadgeSpawnTimer();
    void save();

    /// Pieces spawned and collected and boards completed this run.
    static inline int s_badges_spawned = 0;
    static inline int s_badges_collected = 0;
    static inline int s_boards_completed = 0;
    static void ResetStatics() {
        s_badges_spawned = 0;
        s_badges_collected = 0;
        s_boards_completed = 0;
    }

protected:
    void AttemptToInitialize() override;

private:
    void RegisterPieceTemplates();
    void OnBoardCompleted(BadgeTheme* theme, bool first_completion);
    engine::Routine ClaimWhenFree(std::string board_id);
    void RemoveFromField(ItemCollectable* item);
    engine::Vector3 SpawnPosition(Machine& machine) const;

    bool isLocked = true;
    struct NewBadgeEffects {
        engine::Handle<ItemCollectable> item;
        std::vector<engine::Handle<engine::GameObject>> effects;
    };
    /// By the item's instance id.
    std::map<int, NewBadgeEffects> badgeFXDictionary;
    engine::Handle<engine::GameObject> badgeFXContainer;
};
