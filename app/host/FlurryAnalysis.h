/*
 * Holds the fixed texts of the analytics events and the state that limits and totals them. Callers
 * take the shared object from Instance and use its Log methods, passing a Name or Value constant
 * where a method accepts free text. Preference keys hold the once-only marks and theme use counts;
 * the save record holds the ad counters, their reset date and the daily play time; two flags are
 * not stored at all. Several constants are both event text and part of a stored key, so editing
 * one changes the reports and also loses track of what was stored.
 */
#pragma once
#include <array>
#include <string>

#include "app/modules/MSingletonNormal.h"
#include "engine/platform/DateTime.h"

/// The analytics facade: every event is a (title, name, value) triple sent through the host bridge.
/// Once-only events are guarded by a preference key that is stored before the event is sent, also
/// without a host. Ten daily counters of completed rewarded videos live in the save record.
class FlurryAnalysis {
public:
    // Callers should share this object: a second one would keep its own counters and write them to
    // the same save keys.
    static FlurryAnalysis* Instance() { return MSingletonNormal<FlurryAnalysis>::Instance(); }
    // Reads nothing from storage; saved totals and the reset date come in through
    // LoadAdsAnalysics.
    FlurryAnalysis();

    // Titles.
    static constexpr const char* Title_Player = "Player";
    static constexpr const char* Title_Ads = "Ads";
    // Title of the daily totals: the name is a counter's report name, such as
    // "Ads_Reward_Wheel_D", and the value its capped total.
    static constexpr const char* Title_AdsRewardDistributed = "Ads_Reward_Distributed";
    static constexpr const char* Title_Button = "Button";
    static constexpr const char* Title_Recharge = "Recharge";
    static constexpr const char* Title_Quest = "Quest";
    static constexpr const char* Title_Prize = "Prize";
    // Also begins the once-only keys for collections and tiers; after a change, pairs already
    // reported would be sent again.
    static constexpr const char* Title_PrizeUpgradeable = "Prize_Upgradeable";
    static constexpr const char* Title_Cash = "Cash";
    static constexpr const char* Title_Coins = "Coins";
    // Shared by two kinds of event: spawns and collects, named "BadgeSpawn_" plus the theme id,
    // and the once-only completion, named "Level_" plus the theme id.
    static constexpr const char* Title_BadgeRate = "BadgeRate";
    static constexpr const char* Title_BadgeLevel = "BadgeLevel";
    static constexpr const char* Title_Debug = "Debug";
    // Part of the guard key of the coin tower event as well as its title.
    static constexpr const char* Title_SpecialEvent = "SpecialEvent";
    // Covers the two first-launch events, whose keys begin with this text, and the loading
    // duration, which has no key.
    static constexpr const char* Title_LoadingAnalyze = "LoadingAnalyze";
    static constexpr const char* Title_CraftingKey = "CraftingKey";
    // Three events under this title share the name "Times" and differ in value; continuing and
    // claiming have their own names and carry the chest level.
    static constexpr const char* Title_Egg = "Egg";
    static constexpr const char* Title_SpawnSpecialCoin = "SpawnSpecialCoin";
    // Used for gifts collected below level 50; the next title takes over from there.
    static constexpr const char* Title_DialyGift = "DialyGift";
    static constexpr const char* Title_DialyGiftB = "DialyGift_B";
    static constexpr const char* Title_PlayerNoCoin = "PlayerNoCoin";
    static constexpr const char* Title_VideoADsCountPerLevel = "VideoADsCountPerLevel";
    // The theme name appears in two roles here: as the value of a "FirstUse" event, and as the
    // event name when uses are counted.
    static constexpr const char* Title_MachineTheme = "MachineTheme";
    // Holds two parallel series, "FirstNoCoin" and "EveryTimeNoCoin", with the same kinds of
    // value: "Counter", a change type or "Exit".
    static constexpr const char* Title_NoCoinAction = "NoCoinAction";
    // Player names.
    static constexpr const char* Name_PlayerLevel = "Player_level";
    static constexpr const char* Name_PlayerFirstNoCoin = "Player_FirstNoCoin";
    static constexpr const char* Name_PlayerFirstNoCoinXPRequiredForLevelup =
        "Player_FirstNoCoin_XPRequiredForLevelup";
    static constexpr const char* Name_PlayerFirstPay = "Player_FirstPay";
    static constexpr const char* Name_PlayerFirstRewardAds = "Player_FirstRewardAds";
    static constexpr const char* Name_PlayerVIPLevel = "Player_VIPLevel";
    // Names the play-time milestones and is also built into moreThan180MinSaveKey.
    static constexpr const char* Name_PlayerDailyTime = "Player_DailyTime";
    static constexpr const char* Name_PlayerSpawnCoinDropBonus = "Player_SpawnCoinDropBonus";
    // Rewarded-video values.
    static constexpr const char* Value_ADsSum = "Ads_Reward_Sum";
    static constexpr const char* Value_ADsSkill = "Ads_Reward_Skill";
    static constexpr const char* Value_ADsWheel = "Ads_Reward_Wheel";
    static constexpr const char* Value_ADsSlot = "Ads_Reward_Slot";
    static constexpr const char* Value_ADsMysteryBox = "Ads_Reward_MysteryBox";
    static constexpr const char* Value_ADsPushEvent = "Ads_Reward_PushEvent";
    static constexpr const char* Value_ADsShopCash = "Ads_Reward_ShopCash";
    static constexpr const char* Value_ADsNoCoin = "Ads_Reward_NoCoin";
    static constexpr const char* Value_ADsNoCash = "Ads_Reward_NoCash";
    static constexpr const char* Value_ADsWelcomeBackX2 = "Ads_Reward_WelcomeBack_X2";
    static constexpr const char* Value_ADsWelcomeBackFree = "Ads_Reward_WelcomeBack_Free";
    static constexpr const char* Value_ADsToys = "Ads_Reward_Toys";
    static constexpr const char* Value_ADsCommonKey = "Ads_Reward_Common_Key";
    static constexpr const char* Value_ADsFreeEgg = "Ads_Reward_Free_Egg";
    static constexpr const char* Value_ADsFreeEggReplay = "Ads_Reward_Free_Egg_Replay";
    static constexpr const char* Value_ADsFreeCoinExit = "Ads_Reward_Free_Coin_Exit";
    // The ten daily counters compare against texts from this success group; the plain values above
    // do not match a counter.
    static constexpr const char* Value_ADsSumSuccess = "Ads_Reward_SumSuccess";
    static constexpr const char* Value_ADsSkillSuccess = "Ads_Reward_SkillSuccess";
    static constexpr const char* Value_ADsWheelSuccess = "Ads_Reward_WheelSuccess";
    static constexpr const char* Value_ADsSlotSuccess = "Ads_Reward_SlotSuccess";
    static constexpr const char* Value_ADsMysteryBoxSuccess = "Ads_Reward_MysteryBoxSuccess";
    static constexpr const char* Value_ADsPushEventSuccess = "Ads_Reward_PushEventSuccess";
    static constexpr const char* Value_ADsShopCashSuccess = "Ads_Reward_ShopCashSuccess";
    static constexpr const char* Value_ADsNoCoinSuccess = "Ads_Reward_NoCoinSuccess";
    // No counter lists this value, so such a reward is sent as an event but not totalled for the
    // day. The same holds for the toys, common key, free egg, egg replay and coin exit successes.
    static constexpr const char* Value_ADsNoCashSuccess = "Ads_Reward_NoCashSuccess";
    static constexpr const char* Value_ADsWelcomeBackX2Success = "Ads_Reward_WelcomeBack_X2Success";
    static constexpr const char* Value_ADsWelcomeBackFreeSuccess = "Ads_Reward_WelcomeBack_FreeSuccess";
    static constexpr const char* Value_ADsToysSuccess = "Ads_Reward_ToysSuccess";
    static constexpr const char* Value_ADsCommonKeySuccess = "Ads_Reward_Common_Key_Success";
    static constexpr const char* Value_ADsFreeEggSuccess = "Ads_Reward_Free_Egg_Success";
    static constexpr const char* Value_ADsFreeEggReplaySuccess = "Ads_Reward_Free_Egg_Replay_Success";
    static constexpr const char* Value_ADsFreeCoinExitSuccess = "Ads_Reward_Free_Coin_Exit_Success";
    // Event names of the button, recharge and spending families.
    static constexpr const char* Name_ButtonMain = "Button_Main";
    static constexpr const char* Name_ButtonPushEvent = "Button_PushEvent";
    static constexpr const char* Name_ButtonFreeCoin = "Button_FreeCoin";
    static constexpr const char* Name_RechargeShop = "Recharge_Shop";
    static constexpr const char* Name_RechargePiggyBank = "Recharge_PiggyBank";
    static constexpr const char* Name_CashConsumptionRoute = "Cash_Consumption_Route";
    static constexpr const char* Name_AdsReward = "Ads_Reward";
    // Sent by LogADsIncentiveSuccessEvent, which also counts the reward; LogADsIncentiveEvent
    // sends the name above and counts nothing.
    static constexpr const char* Name_AdsRewardSuccess = "Ads_RewardSuccess";
    // Main-page buttons (name "Button_Main").
    static constexpr const char* Value_MainButtonQuest = "MainButton_Quest";
    static constexpr const char* Value_MainButtonPrize = "MainButton_Prize";
    static constexpr const char* Value_MainButtonSlot = "MainButton_Slot";
    static constexpr const char* Value_MainButtonGaintCoinFree = "MainButton_GaintCoin_Free";
    static constexpr const char* Value_MainButtonGaintCoinCash = "MainButton_GaintCoin_Cash";
    static constexpr const char* Value_MainButtonCoinShowerFree = "MainButton_CoinShower_Free";
    static constexpr const char* Value_MainButtonCoinShowerCash = "MainButton_CoinShower_Cash";
    static constexpr const char* Value_MainButtonWallFree = "MainButton_Wall_Free";
    static constexpr const char* Value_MainButtonWallCash = "MainButton_Wall_Cash";
    static constexpr const char* Value_MainButtonLevel = "MainButton_Level";
    static constexpr const char* Value_MainButtonVIP = "MainButton_VIP";
    static constexpr const char* Value_MainButtonPiggyBank = "MainButton_PiggyBank";
    static constexpr const char* Value_MainButtonCraftingKey = "MainButton_CraftingKey";
    static constexpr const char* Value_MainButtonActiveBoost = "MainButton_ActiveBoost";
    static constexpr const char* Value_MainButtonMahcineTheme = "MainButton_MahcineTheme";
    // Push-event buttons (name "Button_PushEvent").
    static constexpr const char* Value_PushEventQuestPushReady = "PushEvent_QuestPush_Ready";
    static constexpr const char* Value_PushEventQuestPushClick = "PushEvent_QuestPush_Click";
    static constexpr const char* Value_PushEventGaintCoinADReady = "PushEvent_GaintCoin_ADReady";
    static constexpr const char* Value_PushEventGaintCoinADClick = "PushEvent_GaintCoin_ADClick";
    static constexpr const char* Value_PushEventGaintCoinADSuccess = "PushEvent_GaintCoin_ADSuccess";
    static constexpr const char* Value_PushEventCoinShowerADReady = "PushEvent_CoinShower_ADReady";
    static constexpr const char* Value_PushEventCoinShowerADClick = "PushEvent_CoinShower_ADClick";
    static constexpr const char* Value_PushEventCoinShowerADSuccess = "PushEvent_CoinShower_ADSuccess";
    static constexpr const char* Value_PushEventWallADReady = "PushEvent_Wall_ADReady";
    static constexpr const char* Value_PushEventWallADClick = "PushEvent_Wall_ADClick";
    static constexpr const char* Value_PushEventWallADSuccess = "PushEvent_Wall_ADSuccess";
    static constexpr const char* Value_PushEventPiggyBankReady = "PushEvent_PiggyBank_Ready";
    static constexpr const char* Value_PushEventPiggyBankClick = "PushEvent_PiggyBank_Click";
    static constexpr const char* Value_PushEventFreePremiumCurrencyVideoReady =
        "PushEvent_FreePremiumCurrencyVideo_Ready";
    static constexpr const char* Value_PushEventFreePremiumCurrencyVideoClick =
        "PushEvent_FreePremiumCurrencyVideo_Click";
    static constexpr const char* Value_PushEventFreeCoinsShopReady = "PushEvent_FreeCoinsShop_Ready";
    static constexpr const char* Value_PushEventFreeCoinsShopClick = "PushEvent_FreeCoinsShop_Click";
    static constexpr const char* Value_PushEventFreeCoinsVideoReady = "PushEvent_FreeCoinsVideo_Ready";
    static constexpr const char* Value_PushEventFreeCoinsVideoClick = "PushEvent_FreeCoinsVideo_Click";
    static constexpr const char* Value_PushEventBadgeExpenseReady = "PushEvent_BadgeExpense_Ready";
    static constexpr const char* Value_PushEventBadgeExpenseClick = "PushEvent_BadgeExpense_Click";
    static constexpr const char* Value_PushEventSkillPackageReady = "PushEvent_SkillPackage_Ready";
    static constexpr const char* Value_PushEventSkillPackageClick = "PushEvent_SkillPackage_Click";
    static constexpr const char* Value_PushEventWelcomePackageReady = "PushEvent_WelcomePackage_Ready";
    static constexpr const char* Value_PushEventWelcomePackageClick = "PushEvent_WelcomePackage_Click";
    // Free-coin buttons (name "Button_FreeCoin").
    static constexpr const char* Value_FreeCoinNotEnoughCoinDialogShow = "FreeCoin_NotEnoughCoinDialog_Show";
    static constexpr const char* Value_FreeCoinNotEnoughCoinDialogClick =
        "FreeCoin_NotEnoughCoinDialog_Click";
    static constexpr const char* Value_FreeCoinVideoNotEnoughCoinDialogShow =
        "FreeCoinVideo_NotEnoughCoinDialog_Show";
    static constexpr const char* Value_FreeCoinVideoNotEnoughCoinDialogClick =
        "FreeCoinVideo_NotEnoughCoinDialog_Click";
    static constexpr const char* Value_FreeCoinExitDialogShow = "FreeCoin_ExitDialog_Show";
    static constexpr const char* Value_FreeCoinExitDialogClick = "FreeCoin_ExitDialog_Click";
    static constexpr const char* Value_FreeCoinVideoExitDialogShow = "FreeCoinVideo_ExitDialog_Show";
    static constexpr const char* Value_FreeCoinVideoExitDialogClick = "FreeCoinVideo_ExitDialog_Click";
    // Recharge value prefixes: the shop's first and later purchases, the piggy bank's.
    static constexpr const char* Value_FirstRechargePrefix = "FirstRecharge_";
    static constexpr const char* Value_RechargePrefix = "Recharge_";
    // Premium-currency spending routes (name "Cash_Consumption_Route"); the badge route takes the
    // badge theme in place of {0}.
    static constexpr const char* Value_CashSkillGaintCoin = "Cash_Skill_GaintCoin";
    static constexpr const char* Value_CashSkillCoinShower = "Cash_Skill_CoinShower";
    static constexpr const char* Value_CashSkillWall = "Cash_Skill_Wall";
    static constexpr const char* Value_CashShop50 = "Cash_Shop_50";
    static constexpr const char* Value_CashShop300 = "Cash_Shop_300";
    static constexpr const char* Value_CashShop1500 = "Cash_Shop_1500";
    static constexpr const char* Value_CashWelcomebackX3 = "Cash_Welcomeback*3";
    static constexpr const char* Value_CashToysUpgrade = "Cash_Toys_Upgrade";
    static constexpr const char* Value_CashToysGetNow = "Cash_Toys_GetNow";
    // Nothing in this class replaces {0}; LogCashEvent sends its text unchanged, so the caller has
    // to fill it in first.
    static constexpr const char* Value_CashBadgeFormat = "Cash_Badge_{0}";
    // Coin-level names (title "Coins").
    static constexpr const char* Name_Coin0To20 = "Coin0_20";
    static constexpr const char* Name_Coin21To50 = "Coin21_50";
    static constexpr const char* Name_Coin51To100 = "Coin51_100";
    static constexpr const char* Name_Coin101To300 = "Coin101_300";
    static constexpr const char* Name_Coin300Plus = "Coin300+";

    // A key of the save record, not of the preferences, so the date stays with the counters it
    // belongs to.
    static constexpr const char* ADS_RESET_DATE_KEY = "FlurryAnalysis::AdsAnalysicsResetDate";
    // A preference key whose presence means the first no-coin moment has already been reported.
    static constexpr const char* FIRST_NO_COIN_KEY = "FirstTimePlayerNoCoinCounter";
    // Must match the number of entries in the constructor. With fewer entries the rest would have
    // null names, from which AdCounterKey cannot build a string; with more, the code does not
    // compile.
    static constexpr int AD_COUNTER_COUNT = 10;
    /// The machine theme names by theme id 1 to 5.
    static const std::array<std::string, 5> ThemeNames;

    /// One daily ad counter: its report name (also in its save key) and the success value it counts.
    struct AdCounter {
        // Changing this text also changes the save key, so the running total under the old key
        // would no longer be read.
        const char* name;
        // Has to differ from the other counters' values, because the search stops at the first
        // match.
        const char* success_value;
        // Completed rewards since the last reset; it is written to the save after each change.
        int times = 0;
    };
    // Gives a view of the live counters, not a copy: later rewards and resets show through it.
    const std::array<AdCounter, AD_COUNTER_COUNT>& AdCounters() const { return m_counters; }
    // For example, "Ads_Reward_Sum_D" gives "Flurry::Ads_Reward_Sum_D::WatchTimes".
    static std::string AdCounterKey(const std::string& name) { return "Flurry::" + name + "::WatchTimes"; }

    // The mark goes to the preferences, not to the save record that holds the counters.
    void LogEventOnce(const std::string& title, const std::string& name, const std::string& value,
                      const std::string& saveKey);
    void LogPlayerEvent(const std::string& name, int level);
    void LogPlayerSpawnCoinDropBonus(int level);
    // Sends the name as given; choosing the coin range that fits the player's balance is left to
    // the caller.
    void LogCoinEvent(const std::string& name, int level);
    void LogPlayerNoCoinCounter(int level, int count);
    void LogVideoADsCountPerLevel(int level, int count);
    void LogADsIncentiveEvent(const std::string& adsType);
    // One call counts for one value only: the sum counter rises only when a call passes
    // Value_ADsSumSuccess itself.
    void LogADsIncentiveSuccessEvent(const std::string& adsType);
    // Only formats and sends the total it is given; reading and clearing the counters is up to
    // CheckToRecord.
    void LogAdsFrequency(const std::string& type, int times);
    void LogMainButtonEvent(const std::string& buttonType);
    void LogEventButtonEvent(const std::string& buttonType);
    void LogFreeCoinButtonEvent(const std::string& value);
    void LogCashRechargeEvent(const std::string& cashType);
    void LogPiggyBankRechargeEvent(const std::string& pigType);
    void LogCashEvent(const std::string& value);
    void LogFirstDayQuestCompleteEventByGroupID(int groupid);
    /// The same event for a quest stage named by text (the dash stages "Dash1" and "Dash2").
    void LogFirstDayQuestCompleteEventByGroupID(const std::string& groupid);
    void LogRepeatQuestCompleteEventByType(const std::string& questTypeName);
    void LogCollectionTierEvent(const std::string& collectionName, int tier);
    void LogCollectionUpgradableEventOnce(const std::string& collectionName, int tier);
    void LogBadgeRateEvent(int themeID, int index, bool isCollectEvent);
    void LogBadgeCompleteEventOnce(int themeID, int currentLevel, int unlockLevel);
    // Sets no limit on the level, unlike the drop bonus event, so each level is a value of its
    // own.
    void LogSpawnSpecialCoin(const std::string& coinName, int level);
    void LogFirstTimeTriggerCoinTower(int level);
    void LogOldUserVersionB();
    // Keeps its own mark, apart from the use count: neither this method nor the next calls the
    // other, so a theme change that needs both events needs both calls.
    void LogMachineThemeFirstUse(int themeID);
    void LogMachineThemeUseCount(int themeID);
    // Has to come before LogFirstNoCoinAction or LogFirstTimeNoCoinExit, which send nothing until
    // this has raised IsFirstNoCoinAction.
    void LogFistNoCounCounter();
    // Has no guard and leaves the first-time flag alone, so both series can be reported for the
    // same moment.
    void LogEveryTimeNoCounCounter();
    void LogFirstNoCoinAction(const std::string& changeTypeName);
    void LogEveryTimeNoCoinAction(const std::string& changeTypeName);
    void LogFirstTimeNoCoinExit();
    void LogEveryTimeNoCoinExit();
    void LogDialyGiftCollectEvent(int day, int level);
    void LogPurchaseKey(const std::string& id);
    void LogPurchaseChest(const std::string& id);
    void LogPurchaseBoostOfTheDay(const std::string& id);
    void LogExtendBoost(const std::string& id);
    // The call with true must come before LogPlayerLoadingDuration, which otherwise sends nothing.
    void LogPlayerLoadingEvent(bool isEnterLoading);
    // Takes the time since the application started, not since loading was entered, so it belongs
    // at the moment loading ends.
    void LogPlayerLoadingDuration();
    // Stores no mark, so the caller has to know whether this play is the first.
    void LogEggGameFirstPlay();
    void LogEggGameStartEvent();
    void LogEggGameBuyDoublePointsEvent();
    void LogEggContinueGameEvent(int chestLevel);
    void LogEggRewardClaimEvent(int chestLevel);

    /// Reads the reset date (setting it to now + 24 h when absent) and the ten counters.
    void LoadAdsAnalysics();
    /// Counts one video success of exactly one of the ten success values.
    void SaveAdsWatchTimes(const std::string& adsType);
    /// Counts one second of play; once the reset date has passed, reports and resets the counters.
    void CheckToRecord();
    // Writes to the log only; nothing is sent and the counters keep their values.
    void DebugLogAdsFrequency() const;

    // End of the current counting period. A reset needs a time strictly later than this, and
    // LoadAdsAnalysics has to set it before CheckToRecord compares against it.
    engine::DateTime AdsAnalysicsResetDate;
    // Preference key that limits "180+min" to once per period; the daily reset deletes it, which
    // allows the event again.
    std::string moreThan180MinSaveKey;
    // True between the first no-coin moment and the action or exit that answers it. It is not
    // stored, so after a restart in between no first-time outcome is sent.
    bool IsFirstNoCoinAction = false;
    // Raised when the loading scene is reported for the first time. It is not stored, so it stays
    // false on later launches.
    bool recordLoadingDuration = false;

private:
    // Every event leaves through this one function, so it is the place for a change that must
    // apply to all of them.
    static void Send(const std::string& title, const std::string& name, const std::string& value);
    // Accepts ids outside 1 to 5 and maps them to the nearest theme, so those ids share that
    // theme's preference keys.
    static std::string ThemeName(int themeID);
    // Writes the value the counter has now, so callers change times first. It can be const because
    // it changes the save record, not this object.
    void StoreCounter(const AdCounter& counter) const;
    void StoreResetDate() const;

    // The order here is the order in which the daily totals are sent; matching goes by success
    // value, so it has no effect there.
    std::array<AdCounter, AD_COUNTER_COUNT> m_counters;
};
