#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "app/modules/Module.h"
#include "data/config/DataManagerServices.h"
#include "data/config/TableTypes.h"
#include "data/progression/PlayerResourceData.h"
#include "data/rows/BadgeData.h"
#include "data/rows/BadgeThemeData.h"
#include "data/rows/BadgeTimerData.h"
#include "data/rows/BonusTestData.h"
#include "data/rows/BoostData.h"
#include "data/rows/ChestData.h"
#include "data/rows/ChestRewardData.h"
#include "data/rows/CollectionData.h"
#include "data/rows/DashPointData.h"
#include "data/rows/DetainmentData.h"
#include "data/rows/IncentVideoData.h"
#include "data/rows/ItemData.h"
#include "data/rows/LevelData.h"
#include "data/rows/MachineThemeData.h"
#include "data/rows/PigData.h"
#include "data/rows/PrizeData.h"
#include "data/rows/QuestData.h"
#include "data/rows/ShopData.h"
#include "data/rows/SlotResultData.h"
#include "data/rows/ToastData.h"
#include "data/rows/UpgradeData.h"
#include "data/rows/VIPData.h"

/// Every configuration table of the game, read once at start-up (the first module of the start-up list)
/// into lists and maps of shared rows, with the configuration version and A/B group fixed once per device.
/// Lookups give the row or null; a table whose file is missing is logged and its lookups find nothing.
/// The state is static, as the game reads the tables from everywhere; main thread only.
class DataManager : public Module<DataManager> {
    DECLARE_COMPONENT(DataManager)

public:
    /// The name of every table file the game reads ("Data/<name>.csv"), so a start-up can tell a
    /// missing table set before any is read.
    static constexpr std::array<const char*, 24> kTableNames{
        "LevelData",     "ItemData",         "PrizeData",      "BonusTestData",   "IncentVideoData",
        "VIPData",       "QuestData",        "ChestData",      "ChestRewardData", "PlayerResourcesData",
        "DashPointData", "ShopData",         "UpgradeData",    "PigData",         "CollectionData",
        "ToastData",     "SlotResultData",   "BadgeData",      "BadgeThemeData",  "BadgeTimerData",
        "BoostData",     "MachineThemeData", "DetainmentData", "DetainmentDataB"};

    // Tables, in load order. A table held in two containers holds the same row objects in both.
    static inline RowList<LevelData> levelDataList;
    static inline KeyedRows<std::string, ItemData> itemDataDic;
    static inline KeyedRows<std::string, PrizeData> prizeDataDic;
    static inline KeyedRows<BonusTestType, BonusTestData> bonusTestDataDic;
    static inline RowList<IncentVideoData> incentiveDataList;
    static inline RowList<VIPData> vipDataList;
    static inline GroupedRows<int, QuestData> questDataDic_GropID;
    static inline KeyedRows<std::string, QuestData> questDataDic_ID;
    static inline KeyedRows<std::string, ChestData> chestDataDic;
    static inline GroupedRows<std::string, ChestRewardData> chestRewardDataDic_GroupID;
    static inline KeyedRows<std::string, ChestRewardData> chestRewardDataDic_ID;
    static inline KeyedRows<PlayerResourceType, PlayerResourceData> playerResourceDataDic;
    static inline RowList<DashPointData> dashPointDataList;
    static inline GroupedRows<ShopDataType, ShopData> shopDataDic_Type;
    static inline RowList<UpgradeData> upgradeList;
    static inline KeyedRows<int, UpgradeData> upgradeDataDic;
    static inline RowList<PigData> pigDataList;
    static inline KeyedRows<std::string, CollectionData> collectionDataDic;
    static inline KeyedRows<std::string, ToastData> toastDataDic;
    static inline RowList<SlotResultData> slotResultDataList;
    static inline KeyedRows<std::string, BadgeData> badgeDataDic;
    static inline RowList<BadgeThemeData> badgeThemeList;
    static inline KeyedRows<BadgeThemeType, BadgeThemeData> badgeThemeDataDic;
    static inline RowList<BadgeTimerData> badgeTimerDataList;  // ascending by timer
    static inline KeyedRows<std::string, BoostData> boostDataDic;
    static inline RowList<MachineThemeData> machineThemeDataList;  // ascending by unlock_level
    static inline KeyedRows<int, MachineThemeData> machineThemeDataDic;
    static inline GroupedRows<DetainmentType, DetainmentData> detainmentDataDicGroupByType;

    static inline bool initFlag = false;
    static inline bool useBConfig = false;
    static inline bool modifyExitReward = false;
    /// The save's configuration version as it was before this load.
    static inline std::string lastVersion;

    /// The preference key that fixes the version and A/B group on a device's first run of this version.
    static constexpr std::string_view kVersion = "6.9";
    static std::string NewPlayerVersionKey() { return "IsNewPlayerV" + std::string(kVersion); }

    /// Replaces the services used by the next LoadData (host, player state, save, analytics).
    static void SetServices(DataManagerServices services);
    /// Loads every table once; a second call does nothing.
    static void LoadData();
    /// Forgets every table and the loaded flag, so that LoadData reads again (tests and tools).
    static void Unload();

    static RowPtr<ItemData> GetItemDataByID(const std::string& id);
    static RowPtr<PrizeData> GetPrizeDataByID(const std::string& id);
    static RowPtr<BonusTestData> GetBonusTestDataByType(BonusTestType type);
    /// The first row, in file order, of the placement.
    static RowPtr<IncentVideoData> GetIncentVideoDataByType(IncentVideoPlacement placement);
    static RowPtr<QuestData> GetQuestDataByID(const std::string& id);
    static RowPtr<ChestData> GetChestDataByID(const std::string& id);
    /// The rows of a reward group in file order; empty for an unknown group.
    static RowList<ChestRewardData> GetChestRewardDataListByChestGroupID(const std::string& groupID);
    static RowPtr<ChestRewardData> GetChestRewrdDataByID(const std::string& id);
    /// `id` read as a PlayerResourceType name or number; an unreadable id is logged and finds nothing.
    static RowPtr<PlayerResourceData> GetPlayerResourceDataByID(std::string_view id);
    static RowList<ShopData> GetShopDataListByShopDataType(ShopDataType type);
    static RowPtr<UpgradeData> GetUpgradeDataByType(UpgradeType upgradeType);
    static RowPtr<CollectionData> GetCollectionDataByID(const std::string& id);
    static RowPtr<BadgeData> GetBadgeDataByID(const std::string& id);
    static RowPtr<BoostData> GetBoostDataByID(const std::string& id);
    static RowPtr<MachineThemeData> GetMachineThemeDataByID(int id);
    /// The first row of the type, in file order, whose `level` is at least `level`.
    static RowPtr<DetainmentData> GetDetainmentDataByTypeAndLevel(DetainmentType type, int level);

    /// Consistency checks for the tables' editors (the game never runs them): each problem is logged as
    /// an error and returned.
    static std::vector<std::string> CheckChestDataUnlockLevel();
    static std::vector<std::string> CheckChestRewardData();
    static std::vector<std::string> CheckCollectionAndUpgradeData();

protected:
    void AttemptToInitialize() override { LoadData(); }

private:
    static void FixVersionAndGroup();
    static void LoadTables();
    static void LoadLateTables();
};
