#pragma once
#include <string>
#include "app/modules/Module.h"

#include "data/rows/Rarity.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemCollectable.h"

class ItemCollectable;
class Machine;

/// Prize line kinds, used as bit flags.
enum class PrizeLineType : int {
    Prize = 1024,
    Treasure = 2048,
};
constexpr PrizeLineType operator|(PrizeLineType a, PrizeLineType b) {
    return static_cast<PrizeLineType>(static_cast<int>(a) | static_cast<int>(b));
}

/// The prize item system.
class PrizeManager : public Module<PrizeManager> {
    DECLARE_COMPONENT(PrizeManager)
public:
    // Until the prize lines exist, a prize the collector has delisted leaves the field at once, so no
    // untracked body stays behind on the board.
    void collect_item(ItemCollectable* item) { RemoveFromField(item); }
    void gutter_item(ItemCollectable* item) { RemoveFromField(item); }
    void discard_item(ItemCollectable* item) { RemoveFromField(item); }
    ItemCollectable* create_item(const std::string&, const std::string&, bool) { return nullptr; }
    bool HasSpawnedBefore() const { return false; }

    enum class PrizeSpawnType {
        Normal = 0,
        GiantCoinPrizeLineBonus = 1,
        Debug = 2,
        BonusItemPrizeBox = 3,
        RewardPrizeSpawn = 4,
        FeaturedNewPrizeLine = 5,
        FTUE = 6,
        FullMoonTransform = 7,
        FullMoonTransformRevert = 8,
        FullMoonTransformNearMiss = 9,
        ScratchOffReward = 10,
        SpinWheel = 11,
        DailyQuestReward = 12,
        RewardedChest = 13,
        PrizelineSpawn = 14,
    };
    /// (metrics id, spawn type, first-time index or -1) after a prize was placed on the field.
    static inline engine::Event<std::string, PrizeSpawnType, int> on_prize_spawned_event;

    /// A random prize on the field when the prize limit allows one. The machine carries no prize
    /// templates yet, so there is never one to place: none.
    ItemCollectable* spawn_random_prize_within_limits(const std::string& /*machine*/, PrizeSpawnType) {
        return nullptr;
    }
    /// A random prize of the given line kinds and rarities (0: any) on the field, whatever the prize
    /// limit; placed at a random marker when asked. None while the machine carries no prize templates.
    ItemCollectable* spawn_random_prize(const std::string& /*machine*/, PrizeSpawnType,
                                        PrizeLineType /*lines*/, Rarity /*rarities*/,
                                        bool /*use_random_spawn_location*/) {
        return nullptr;
    }

protected:
    void AttemptToInitialize() override {
        MachineManager::onPostMachineSetEvent.Add(this, &PrizeManager::OnPostMachineSet);
    }

private:
    void OnPostMachineSet(Machine*, std::string) {}
    static void RemoveFromField(ItemCollectable* item) {
        if (item)
            engine::Object::Destroy(item->gameObject());
    }
};
