/*
 * Builds analytics events from game actions and passes each as title, name and value to the
 * platform bridge through Send. Many methods only format their arguments; others cap or bucket a
 * number, or use a PlayerPrefs key to send something once. A completed ad reward also raises a
 * counter kept in the save record. LoadAdsAnalysics must run before counting starts, or a stored
 * total would be overwritten by a count from zero. CheckToRecord then advances the play time,
 * reports milestones and, after the reset date, sends the counters and opens a new 24-hour period.
 */
#include "app/host/FlurryAnalysis.h"

#include <algorithm>
#include <cmath>

#include "app/framework/save/SaveCounters.h"
#include "app/host/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TimeSpan.h"

using engine::PlayerPrefs;
using std::to_string;

// These texts also end the preference keys for first use and use count, so renaming a theme starts
// both afresh for it.
const std::array<std::string, 5> FlurryAnalysis::ThemeNames = {"Classic", "Candy", "Ocean", "Jungle",
                                                               "Space"};

namespace {
// Two spellings are in use, "Level7" from this helper and "Level_7" from the next; swapping them
// changes the values an event reports.
std::string Level(int n) {
    return "Level" + to_string(n);
}
std::string LevelUnderscore(int n) {
    return "Level_" + to_string(n);
}
}  // namespace

// Pairs each report name with the success value it counts; times is left out and so starts at 0.
// The preference key comes out as "Player_Player_DailyTime_180+min".
FlurryAnalysis::FlurryAnalysis()
    : moreThan180MinSaveKey(std::string(Title_Player) + "_" + Name_PlayerDailyTime + "_180+min"),
      m_counters{{{"Ads_Reward_Sum_D", Value_ADsSumSuccess},
                  {"Ads_Reward_Skill_D", Value_ADsSkillSuccess},
                  {"Ads_Reward_Wheel_D", Value_ADsWheelSuccess},
                  {"Ads_Reward_Slot_D", Value_ADsSlotSuccess},
                  {"Ads_Reward_MysteryBox_D", Value_ADsMysteryBoxSuccess},
                  {"Ads_Reward_PushEvent_D", Value_ADsPushEventSuccess},
                  {"Ads_Reward_ShopCash_D", Value_ADsShopCashSuccess},
                  {"Ads_Reward_NoCoin_D", Value_ADsNoCoinSuccess},
                  {"Ads_Reward_WelcomeBack_X2_D", Value_ADsWelcomeBackX2Success},
                  {"Ads_Reward_WelcomeBack_Free_D", Value_ADsWelcomeBackFreeSuccess}}} {}

void FlurryAnalysis::Send(const std::string& title, const std::string& name, const std::string& value) {
    Platform::FlurryLogEventMap(title, name, value);
}

// Theme ids start at 1 and the array at 0. The clamp keeps odd ids inside the array: id 0 gives
// "Classic" and id 9 gives "Space".
std::string FlurryAnalysis::ThemeName(int themeID) {
    return ThemeNames[static_cast<size_t>(std::clamp(themeID - 1, 0, 4))];
}

// The key decides what "once" means: whatever the caller builds into it, such as a tier, gets its
// own single event.
void FlurryAnalysis::LogEventOnce(const std::string& title, const std::string& name, const std::string& value,
                                  const std::string& saveKey) {
    if (PlayerPrefs::HasKey(saveKey))
        return;
    PlayerPrefs::SetInt(saveKey, 1);
    Send(title, name, value);
}

void FlurryAnalysis::LogPlayerEvent(const std::string& name, int level) {
    Send(Title_Player, name, Level(level));
}

void FlurryAnalysis::LogPlayerSpawnCoinDropBonus(int level) {
    // Both ends are inclusive: level 49 is sent, level 50 is dropped.
    if (level >= 0 && level <= 49)
        Send(Title_Player, Name_PlayerSpawnCoinDropBonus, LevelUnderscore(level));
}

void FlurryAnalysis::LogCoinEvent(const std::string& name, int level) {
    Send(Title_Coins, name, Level(level));
}

void FlurryAnalysis::LogPlayerNoCoinCounter(int level, int count) {
    // Counts up to 49 are sent exactly and larger ones share "50+", which limits the number of
    // distinct values.
    if (level <= 30)
        Send(Title_PlayerNoCoin, LevelUnderscore(level), count >= 50 ? "50+" : to_string(count));
}

void FlurryAnalysis::LogVideoADsCountPerLevel(int level, int count) {
    // The same cut-offs as in LogPlayerNoCoinCounter, but written separately: changing one leaves
    // the other as it is.
    if (level <= 30)
        Send(Title_VideoADsCountPerLevel, LevelUnderscore(level), count >= 50 ? "50+" : to_string(count));
}

void FlurryAnalysis::LogADsIncentiveEvent(const std::string& adsType) {
    Send(Title_Ads, Name_AdsReward, adsType);
}

void FlurryAnalysis::LogADsIncentiveSuccessEvent(const std::string& adsType) {
    Send(Title_Ads, Name_AdsRewardSuccess, adsType);
    SaveAdsWatchTimes(adsType);
}

void FlurryAnalysis::LogAdsFrequency(const std::string& type, int times) {
    // Exactly 40 is still sent as "40"; 41 is the first total sent as "more than 40".
    Send(Title_AdsRewardDistributed, type, times > 40 ? "more than 40" : to_string(times));
}

void FlurryAnalysis::LogMainButtonEvent(const std::string& buttonType) {
    Send(Title_Button, Name_ButtonMain, buttonType);
}
void FlurryAnalysis::LogEventButtonEvent(const std::string& buttonType) {
    Send(Title_Button, Name_ButtonPushEvent, buttonType);
}
void FlurryAnalysis::LogFreeCoinButtonEvent(const std::string& value) {
    Send(Title_Button, Name_ButtonFreeCoin, value);
}
void FlurryAnalysis::LogCashRechargeEvent(const std::string& cashType) {
    Send(Title_Recharge, Name_RechargeShop, cashType);
}
void FlurryAnalysis::LogPiggyBankRechargeEvent(const std::string& pigType) {
    Send(Title_Recharge, Name_RechargePiggyBank, pigType);
}
void FlurryAnalysis::LogCashEvent(const std::string& value) {
    Send(Title_Cash, Name_CashConsumptionRoute, value);
}
void FlurryAnalysis::LogFirstDayQuestCompleteEventByGroupID(int groupid) {
    // Converting to text picks the string overload, so both build the value in one place: 2 gives
    // "DailyQuest2_Complete".
    LogFirstDayQuestCompleteEventByGroupID(to_string(groupid));
}
void FlurryAnalysis::LogFirstDayQuestCompleteEventByGroupID(const std::string& groupid) {
    Send(Title_Quest, "Quest_FirstDaily_Complete", "DailyQuest" + groupid + "_Complete");
}
void FlurryAnalysis::LogRepeatQuestCompleteEventByType(const std::string& questTypeName) {
    Send(Title_Quest, "Quest_Repeat_Complete", "Type_" + questTypeName + "_Complete");
}
void FlurryAnalysis::LogCollectionTierEvent(const std::string& collectionName, int tier) {
    Send(Title_Prize, collectionName, Level(tier));
}
void FlurryAnalysis::LogCollectionUpgradableEventOnce(const std::string& collectionName, int tier) {
    // The tier is part of the key, so a collection "X" is reported once for tier 3 under
    // "Prize_Upgradeable-X-3" and again for tier 4.
    LogEventOnce(Title_PrizeUpgradeable, collectionName, Level(tier),
                 std::string(Title_PrizeUpgradeable) + "-" + collectionName + "-" + to_string(tier));
}
void FlurryAnalysis::LogBadgeRateEvent(int themeID, int index, bool isCollectEvent) {
    // Theme 2, index 3 and a collect event give the name "BadgeSpawn_2" and the value "collect3".
    Send(Title_BadgeRate, "BadgeSpawn_" + to_string(themeID),
         (isCollectEvent ? "collect" : "spawn") + to_string(index));
}

void FlurryAnalysis::LogBadgeCompleteEventOnce(int themeID, int currentLevel, int unlockLevel) {
    // The number in this name is the theme id, not a player level: theme 3 gives "Level_3" and the
    // key "BadgeRate-Level_3". With no level in the key, a theme is reported once, with the value
    // of the first call.
    const std::string name = LevelUnderscore(themeID);
    std::string value;
    if (currentLevel < unlockLevel + 105) {
        const int a = ((currentLevel - unlockLevel) % 5) * 5;
        value = "Level_" + to_string(a + 5) + "-" + to_string(a + 10);
    } else {
        // Levels from the limit upwards share one value: unlocked at 10, a theme completed at 115
        // or later reports "115+".
        value = to_string(unlockLevel + 105) + "+";
    }
    LogEventOnce(Title_BadgeRate, name, value, std::string(Title_BadgeRate) + "-" + name);
}

void FlurryAnalysis::LogSpawnSpecialCoin(const std::string& coinName, int level) {
    Send(Title_SpawnSpecialCoin, coinName, LevelUnderscore(level));
}

void FlurryAnalysis::LogFirstTimeTriggerCoinTower(int level) {
    // Level 58 is sent as "Level_58" and 59 as "Level_58+". The key holds no level, so the event
    // goes out once in total.
    LogEventOnce(Title_SpecialEvent, "FirstTimeTriggerCoinTower",
                 level <= 58 ? LevelUnderscore(level) : "Level_58+",
                 std::string(Title_SpecialEvent) + "-FirstTimeTriggerCoinTower");
}

void FlurryAnalysis::LogOldUserVersionB() {
    LogEventOnce(Title_Debug, "ABTest", "B_Override_A", std::string(Title_Debug) + "-ABTest-B_Override_A");
}

void FlurryAnalysis::LogMachineThemeFirstUse(int themeID) {
    const std::string theme = ThemeName(themeID);
    const std::string key = std::string(Title_MachineTheme) + "::FirstUse::" + theme;
    if (PlayerPrefs::HasKey(key))
        return;
    // Only the key's presence is tested, so the stored 0 marks the theme just as well as a 1
    // would.
    PlayerPrefs::SetInt(key, 0);
    Send(Title_MachineTheme, "FirstUse", theme);
}

void FlurryAnalysis::LogMachineThemeUseCount(int themeID) {
    const std::string theme = ThemeName(themeID);
    const std::string key = "MachineThemeUseCount::" + theme;
    const int stored = PlayerPrefs::GetInt(key, 0);
    // The stored count stops at 49. With 48 stored, this use stores 49 and sends "49"; later uses
    // send "49+" and write nothing.
    if (stored >= 49) {
        Send(Title_MachineTheme, theme, "49+");
        return;
    }
    PlayerPrefs::SetInt(key, stored + 1);
    Send(Title_MachineTheme, theme, to_string(stored + 1));
}

void FlurryAnalysis::LogFistNoCounCounter() {
    if (PlayerPrefs::HasKey(FIRST_NO_COIN_KEY)) {
        // The first no-coin moment was in the past, so the flag is lowered to keep the two
        // first-time outcome methods silent.
        IsFirstNoCoinAction = false;
        return;
    }
    PlayerPrefs::SetInt(FIRST_NO_COIN_KEY, 1);
    IsFirstNoCoinAction = true;
    Send(Title_NoCoinAction, "FirstNoCoin", "Counter");
}
void FlurryAnalysis::LogEveryTimeNoCounCounter() {
    Send(Title_NoCoinAction, "EveryTimeNoCoin", "Counter");
}
void FlurryAnalysis::LogFirstNoCoinAction(const std::string& changeTypeName) {
    if (!IsFirstNoCoinAction)
        return;
    // An action and an exit both lower this flag, so whichever comes first is the one outcome
    // reported for the first no-coin moment.
    IsFirstNoCoinAction = false;
    Send(Title_NoCoinAction, "FirstNoCoin", changeTypeName);
}
void FlurryAnalysis::LogEveryTimeNoCoinAction(const std::string& changeTypeName) {
    Send(Title_NoCoinAction, "EveryTimeNoCoin", changeTypeName);
}
void FlurryAnalysis::LogFirstTimeNoCoinExit() {
    if (!IsFirstNoCoinAction)
        return;
    IsFirstNoCoinAction = false;
    Send(Title_NoCoinAction, "FirstNoCoin", "Exit");
}
void FlurryAnalysis::LogEveryTimeNoCoinExit() {
    Send(Title_NoCoinAction, "EveryTimeNoCoin", "Exit");
}

void FlurryAnalysis::LogDialyGiftCollectEvent(int day, int level) {
    // Levels 1 to 49 belong to the A series and 50 to 99 to the B series; other levels send
    // nothing. Day 3 at level 50 becomes "Day_3_B" with "Level_50".
    if (level < 1 || level > 99)
        return;
    const bool a = level < 50;
    Send(a ? Title_DialyGift : Title_DialyGiftB, "Day_" + to_string(day) + (a ? "_A" : "_B"),
         LevelUnderscore(level));
}

void FlurryAnalysis::LogPurchaseKey(const std::string& id) {
    Send(Title_CraftingKey, "PurchaseKey", id);
}
void FlurryAnalysis::LogPurchaseChest(const std::string& id) {
    Send(Title_CraftingKey, "PurchaesChest", id);
}
void FlurryAnalysis::LogPurchaseBoostOfTheDay(const std::string& id) {
    Send(Title_CraftingKey, "PurchaseBoostOfTheDay", id);
}
void FlurryAnalysis::LogExtendBoost(const std::string& id) {
    Send(Title_CraftingKey, "ExtendBoost", id);
}

void FlurryAnalysis::LogPlayerLoadingEvent(bool isEnterLoading) {
    const std::string value = isEnterLoading ? "EnterLoadingScene" : "EnterMainScene";
    // The value is part of the key, so entering the loading scene and entering the main scene are
    // each reported once.
    const std::string key = std::string(Title_LoadingAnalyze) + "-PlayerNumberFirstLaunch-" + value;
    if (PlayerPrefs::HasKey(key))
        return;
    PlayerPrefs::SetInt(key, 1);
    Send(Title_LoadingAnalyze, "PlayerNumberFirstLaunch", value);
    // Reached only the first time the loading scene is reported, so later launches do not record a
    // duration.
    if (isEnterLoading)
        recordLoadingDuration = true;
}

void FlurryAnalysis::LogPlayerLoadingDuration() {
    if (!recordLoadingDuration)
        return;
    // The time is rounded to whole seconds before it is bucketed, so 29.6 s counts as 30 and falls
    // into "30s+".
    const int s = static_cast<int>(std::nearbyint(engine::Time::realtimeSinceStartup()));
    if (s >= 30) {
        Send(Title_LoadingAnalyze, "LoadingDuration", "30s+");
        return;
    }
    // Integer division rounds down to a multiple of 5: 12 s gives 10 and is sent as "10s-15s".
    const int b = (s / 5) * 5;
    Send(Title_LoadingAnalyze, "LoadingDuration", to_string(b) + "s-" + to_string(b + 5) + "s");
}

void FlurryAnalysis::LogEggGameFirstPlay() {
    Send(Title_Egg, "Times", "Egg_FirstPlay");
}
void FlurryAnalysis::LogEggGameStartEvent() {
    Send(Title_Egg, "Times", "Egg_Play");
}
void FlurryAnalysis::LogEggGameBuyDoublePointsEvent() {
    Send(Title_Egg, "Times", "Egg_Upgrade");
}
void FlurryAnalysis::LogEggContinueGameEvent(int chestLevel) {
    Send(Title_Egg, "Egg_ContinueGame", Level(chestLevel));
}
void FlurryAnalysis::LogEggRewardClaimEvent(int chestLevel) {
    Send(Title_Egg, "Egg_RewardLevel", Level(chestLevel));
}

// ---- daily ad counters ----

void FlurryAnalysis::StoreCounter(const AdCounter& counter) const {
    // Without a save record the new count stays in memory only, and unlike the reset date this
    // logs no warning.
    if (SaveCounters* save = SaveCounters::Current())
        save->set_int(AdCounterKey(counter.name), counter.times);
}

void FlurryAnalysis::StoreResetDate() const {
    if (SaveCounters* save = SaveCounters::Current())
        save->set_date(ADS_RESET_DATE_KEY, AdsAnalysicsResetDate);
    else
        engine::Log::Warning(std::string("FlurryAnalysis: no save record loaded; date ") +
                             ADS_RESET_DATE_KEY + " not kept");
}

void FlurryAnalysis::LoadAdsAnalysics() {
    SaveCounters* save = SaveCounters::Current();
    AdsAnalysicsResetDate = save ? save->get_date(ADS_RESET_DATE_KEY, engine::DateTime::MinValue())
                                 : engine::DateTime::MinValue();
    // MinValue stands for "no date stored". Without a save record a deadline is still set in
    // memory, so the period can run.
    if (AdsAnalysicsResetDate == engine::DateTime::MinValue()) {
        AdsAnalysicsResetDate = engine::DateTime::Now() + engine::TimeSpan::FromHours(24);
        StoreResetDate();
    }
    for (AdCounter& counter : m_counters)
        counter.times = save ? save->get_int(AdCounterKey(counter.name), 0) : 0;
}

void FlurryAnalysis::SaveAdsWatchTimes(const std::string& adsType) {
    for (AdCounter& counter : m_counters) {
        // The whole text must match, and at most one counter rises for each call.
        if (adsType == counter.success_value) {
            ++counter.times;
            StoreCounter(counter);
            return;
        }
    }
}

void FlurryAnalysis::CheckToRecord() {
    SaveCounters* save = SaveCounters::Current();
    if (!save)
        return;
    save->set_daily_play_duration(save->daily_play_duration() + 1);
    const int duration = save->daily_play_duration();
    // Tests for full 20-minute steps. It relies on the count growing by exactly 1 on each call,
    // since a larger step could jump over a multiple of 1200.
    if (duration % 1200 == 0) {
        // 10800 s is 180 minutes, so the exact milestones run from "20min" to "180min". From 12000
        // s on, "180+min" is sent once and its key blocks repeats until the reset.
        if (duration <= 10800) {
            Send(Title_Player, Name_PlayerDailyTime, to_string(duration / 60) + "min");
        } else if (!PlayerPrefs::HasKey(moreThan180MinSaveKey)) {
            PlayerPrefs::SetInt(moreThan180MinSaveKey, 1);
            Send(Title_Player, Name_PlayerDailyTime, "180+min");
        }
    }
    const engine::DateTime now = engine::DateTime::Now();
    if (now > AdsAnalysicsResetDate) {
        if (PlayerPrefs::HasKey(moreThan180MinSaveKey))
            PlayerPrefs::DeleteKey(moreThan180MinSaveKey);
        save->set_daily_play_duration(0);
        // The totals must be sent before the loop below clears them.
        for (const AdCounter& counter : m_counters)
            LogAdsFrequency(counter.name, counter.times);
        // The new period counts from now, not from the old deadline: a player who returns after
        // three days gets one report, not three.
        AdsAnalysicsResetDate = now + engine::TimeSpan::FromHours(24);
        StoreResetDate();
        for (AdCounter& counter : m_counters) {
            counter.times = 0;
            StoreCounter(counter);
        }
    }
}

void FlurryAnalysis::DebugLogAdsFrequency() const {
    for (const AdCounter& counter : m_counters)
        engine::Log::Debug(std::string(counter.name) + " - " + to_string(counter.times));
}
