/*
 * Turns a quest data row into the object that counts progress for that kind of quest.
 * MakeQuestOfType picks the class from the row's type and Make builds it; the quest counts nothing
 * until connect has run, because that is where Listen ties game events to AddProgress. Most of the
 * classes differ only in which events they follow and how much each event adds. QuestGameDuration
 * also keeps state of its own, a tick count towards the next minute. The listeners capture the raw
 * quest pointer, so a subscription must not outlive its quest.
 */
#include "daily/quests/QuestTypes.h"

#include "app/startup/GameShell.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "machine/coins/CoinManager.h"
#include "machine/core/Machine.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/effects/CoinEffectDropGiant.h"
#include "machine/effects/CoinEffectShower.h"
#include "machine/field/ItemCollectable.h"
#include "machine/shake/ShakeSystem.h"
#include "machine/special/CoinBonusSystem.h"
#include "machine/tower/CoinTowerCreator.h"
#include "prizes/lines/PrizeManager.h"

namespace {

/// The common shape of a quest type: a constructor and the events its `connect` counts. A +1
/// listener never looks at the amount an event carries.
#define QUEST_TYPE(Name)                                                                 \
    class Name final : public QuestBase {                                                \
    public:                                                                              \
        Name(RowPtr<::QuestData> data, int index) : QuestBase(std::move(data), index) {} \
                                                                                         \
    protected:                                                                           \
        void connect() override;                                                         \
    }

// A quest type needs its line here, a connect body below and a case in MakeQuestOfType. Without
// the body the program does not link, and without the case the type yields a null quest.
QUEST_TYPE(QuestLogIn);
QUEST_TYPE(QuestCollectCoins);
QUEST_TYPE(QuestDropCoins);
QUEST_TYPE(QuestCollectPrizes);
QUEST_TYPE(QuestCollectMysteryBoxes);
QUEST_TYPE(QuestShakeAtFullPower);
QUEST_TYPE(QuestShake);
QUEST_TYPE(QuestWatchVideo);
QUEST_TYPE(QuestUseBoosts);
QUEST_TYPE(QuestUseCoinWallBoosts);
QUEST_TYPE(QuestUseCoinShowerBoosts);
QUEST_TYPE(QuestUseGiantCoinBoosts);
QUEST_TYPE(QuestLevelUp);
QUEST_TYPE(QuestCoinAttack);
QUEST_TYPE(QuestSlotSpins);
QUEST_TYPE(QuestCollectRarePrize);
QUEST_TYPE(QuestUseCash);
QUEST_TYPE(QuestUpgradeBoosts);
#undef QUEST_TYPE

void QuestLogIn::connect() {
    Listen(GameShell::onPlayerLogInEvent, [this] { AddProgress(1); });
}

void QuestCollectCoins::connect() {
    // Each event is one coin, so the int it carries is left out of the count. The tower event
    // below arrives once for many coins and must use its number: a tower of 25 adds 25 in one
    // call.
    Listen(CoinManager::on_coin_collected_event, [this](Coin*, int, bool) { AddProgress(1); });
    // A collected tower counts every coin it held.
    Listen(CoinTowerCreator::on_coin_tower_collected_event, [this](int coins) { AddProgress(coins); });
}

void QuestDropCoins::connect() {
    Listen(CoinDropSystem::coin_drop_event, [this](Coin*) { AddProgress(1); });
}

void QuestShakeAtFullPower::connect() {
    Listen(ShakeSystem::on_shake_applied_event, [this](ShakeSystem::ShakeLevel level) {
        // Other levels are dropped here but still count for QuestShake, so one Large shake
        // advances both kinds of quest if both are connected.
        if (level == ShakeSystem::ShakeLevel::Large)
            AddProgress(1);
    });
}

void QuestShake::connect() {
    Listen(ShakeSystem::on_shake_applied_event, [this](ShakeSystem::ShakeLevel) { AddProgress(1); });
}

// Counts the three boosts together by following the same events as the three single-boost quests
// below. One raised wall therefore advances this quest and a connected QuestUseCoinWallBoosts
// alike. A further kind of boost would need its own Listen here as well as its own quest class.
void QuestUseBoosts::connect() {
    Listen(CoinEffectDropGiant::OnDropGaintCoinApplyEvent, [this] { AddProgress(1); });
    Listen(CoinEffectShower::OnCoinShowerApplyEvent, [this] { AddProgress(1); });
    Listen(Machine::OnRaiseWallEvent, [this] { AddProgress(1); });
}

void QuestUseCoinWallBoosts::connect() {
    Listen(Machine::OnRaiseWallEvent, [this] { AddProgress(1); });
}

void QuestUseCoinShowerBoosts::connect() {
    Listen(CoinEffectShower::OnCoinShowerApplyEvent, [this] { AddProgress(1); });
}

void QuestUseGiantCoinBoosts::connect() {
    Listen(CoinEffectDropGiant::OnDropGaintCoinApplyEvent, [this] { AddProgress(1); });
}

void QuestLevelUp::connect() {
    // Both level numbers are ignored: progress is the number of level-change events, not the level
    // reached.
    Listen(Progression::on_level_change_event, [this](int, int) { AddProgress(1); });
}

void QuestCoinAttack::connect() {
    Listen(CoinBonusSystem::OnCoinAttackEvent, [this] { AddProgress(1); });
}

void QuestCollectPrizes::connect() {
    // A prize rescued from the gutter is collected too.
    Listen(PrizeManager::on_prize_collected_event, [this](ItemCollectable*, int, bool) { AddProgress(1); });
}

void QuestCollectRarePrize::connect() {
    Listen(PrizeManager::on_prize_collected_event, [this](ItemCollectable* item, int, bool) {
        // The item can be null and is tested before its rarity is read; a null item counts nothing
        // here, while QuestCollectPrizes never reads the item and counts it. Rarities other than
        // these two are ignored.
        if (item && (item->Rarity() == Rarity::Rare || item->Rarity() == Rarity::SuperRare))
            AddProgress(1);
    });
}

void QuestUseCash::connect() {
    // Every spend of premium currency counts its amount; gains count nothing.
    Listen(PlayerStats::on_player_resource_changed_event,
           [this](PlayerResourceType type, int delta, PlayerResourceChangeType) {
               // Spending arrives as a negative delta and is negated so that progress grows: a
               // delta of -30 adds 30, while +50 fails the test. The reason for the change is not
               // looked at.
               if (type == PlayerResourceType::PremiumCurrency && delta < 0)
                   AddProgress(-delta);
           });
}

// The events these types count are raised by subsystems the game does not have yet (the mystery
// box, rewarded videos, the slot machine, prize-line upgrades); each connects here when its event
// exists. Until then such a quest is drawn and shown but counts nothing.
void QuestCollectMysteryBoxes::connect() {}
void QuestWatchVideo::connect() {}
void QuestSlotSpins::connect() {}
void QuestUpgradeBoosts::connect() {}

// Gives every case of the factory the same return type, whatever class it builds. The quest
// receives its own copy of the row pointer, so the caller's stays valid.
template <class Quest>
std::unique_ptr<QuestBase> Make(const RowPtr<::QuestData>& data, int index) {
    return std::make_unique<Quest>(data, index);
}

}  // namespace

// Defined outside the unnamed namespace because the class is declared in the header, where its
// tick count can be reached.
void QuestGameDuration::connect() {
    Listen(GameShell::OnTimeChangeEvent, [this] {
        // Ticks 1 to 59 stop here and the 60th goes on. This makes a minute only while the event
        // is raised once a second.
        if (++secondsCount < 60)
            return;
        // Restarted before AddProgress, so whatever the progress sets off already sees a fresh
        // minute.
        secondsCount = 0;
        AddProgress(1);
    });
}

// The row must not be null, since its type is read at once. The index is passed on to the quest
// unchecked.
std::unique_ptr<QuestBase> MakeQuestOfType(const RowPtr<::QuestData>& data, int index) {
    // There is no default case: a type without a case leaves the switch and reaches the null
    // return, so callers have to test the result before using it.
    switch (data->quest_type) {
        case QuestType::LogInGame:
            return Make<QuestLogIn>(data, index);
        case QuestType::CollectCoins:
            return Make<QuestCollectCoins>(data, index);
        case QuestType::DropCoins:
            return Make<QuestDropCoins>(data, index);
        case QuestType::CollectPrizes:
            return Make<QuestCollectPrizes>(data, index);
        case QuestType::CollectMysteryBoxes:
            return Make<QuestCollectMysteryBoxes>(data, index);
        case QuestType::ShakeAtFullPower:
            return Make<QuestShakeAtFullPower>(data, index);
        case QuestType::Shake:
            return Make<QuestShake>(data, index);
        case QuestType::WatchVideos:
            return Make<QuestWatchVideo>(data, index);
        case QuestType::UseBoosts:
            return Make<QuestUseBoosts>(data, index);
        case QuestType::UseCoinWallBoosts:
            return Make<QuestUseCoinWallBoosts>(data, index);
        case QuestType::UseCoinShowerBoosts:
            return Make<QuestUseCoinShowerBoosts>(data, index);
        case QuestType::UseGiantCoinBoosts:
            return Make<QuestUseGiantCoinBoosts>(data, index);
        case QuestType::LevelUp:
            return Make<QuestLevelUp>(data, index);
        case QuestType::GameDuration:
            return Make<QuestGameDuration>(data, index);
        case QuestType::GetCoinAttack:
            return Make<QuestCoinAttack>(data, index);
        case QuestType::SpinSlot:
            return Make<QuestSlotSpins>(data, index);
        case QuestType::CollectRarePrize:
            return Make<QuestCollectRarePrize>(data, index);
        case QuestType::UseCash:
            return Make<QuestUseCash>(data, index);
        case QuestType::UpgradeBoosts:
            return Make<QuestUpgradeBoosts>(data, index);
    }
    return nullptr;
}
