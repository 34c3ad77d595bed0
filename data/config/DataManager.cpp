/*
 * Reads the configuration tables into static containers and answers lookups from them. A load
 * first settles the version and A/B group through the injected services, then reads the main
 * tables, then the late ones, one of which is chosen by that group. The loaders may return nothing
 * for an absent table, which is turned into an empty container here, so a lookup needs no check
 * that its table loaded. Lookups by key return null for an unknown key, while lookups of a group
 * return a list. Unloading resets the containers and flags so that the next load starts over.
 */
#include "data/config/DataManager.h"

#include <algorithm>

#include "data/config/DataReader.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Built on first use, so it exists whatever the order in which static objects are initialised. A
// service in it may be unset, which is why the helpers below test each one before calling it.
DataManagerServices& Services() {
    static DataManagerServices services;
    return services;
}

/// The version kept when no save is wired in (tools and tests without a save record).
std::string& LocalVersion() {
    static std::string version;
    return version;
}

// With no service the answer is 2, the value that FixVersionAndGroup takes as group B.
int AskABTestType() {
    return Services().GetABTestType ? Services().GetABTestType() : 2;
}
bool AskFirstTimeInstall() {
    return Services().GetFirstTimeInstallState && Services().GetFirstTimeInstallState();
}
// Defaults to a new player, so without this service the old-user log in FixVersionAndGroup is
// never sent.
bool AskIsNewPlayer() {
    return Services().IsNewPlayer ? Services().IsNewPlayer() : true;
}

// Reading and writing each test their own service. Supply both or neither, or a version written to
// one place is looked up in the other.
std::string ReadSavedVersion() {
    return Services().GetSavedVersion ? Services().GetSavedVersion() : LocalVersion();
}

void WriteSavedVersion(const std::string& version) {
    if (Services().SetSavedVersion)
        Services().SetSavedVersion(version);
    else
        LocalVersion() = version;
}

/// A list read from its file; an absent table becomes an empty list (its lookups find nothing).
template <class T>
RowList<T> ListOrEmpty(const std::optional<RowList<T>>& list) {
    // The copy is of the list only; its entries still point to the rows the loader made, which is
    // what lets two containers share them.
    return list ? *list : RowList<T>{};
}

template <class K, class T>
KeyedRows<K, T> MapOrEmpty(const std::optional<KeyedRows<K, T>>& map) {
    return map ? *map : KeyedRows<K, T>{};
}

template <class K, class T>
RowPtr<T> Find(const KeyedRows<K, T>& map, const K& key) {
    auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

// Replaces the whole set, so a service left unset in the argument falls back to its default. The
// group and tables of an earlier load stay as they are.
void DataManager::SetServices(DataManagerServices services) {
    Services() = std::move(services);
}

void DataManager::LoadData() {
    if (initFlag)
        return;
    // Must come first: LoadLateTables picks its detainment file by the modifyExitReward flag set
    // here.
    FixVersionAndGroup();
    LoadTables();
    // Set before the late tables are read, so a LoadData call made from then on returns at once.
    initFlag = true;
    LoadLateTables();
}

void DataManager::FixVersionAndGroup() {
    // Read before WriteSavedVersion can replace it below; otherwise the version of the previous
    // run would be lost.
    lastVersion = ReadSavedVersion();
    engine::Log::Info("Last Version: " + lastVersion);

    // Only 2 selects group B; any other answer gives A. The exit reward flag follows the same
    // choice.
    useBConfig = AskABTestType() == 2;
    modifyExitReward = useBConfig;
    engine::Log::Info(std::string("ABTest::ABType:") + (useBConfig ? "B" : "A"));

    // A device keeps the group of its first run with this version.
    const std::string key = NewPlayerVersionKey();
    const bool is_new_player = AskIsNewPlayer();
    if (!engine::PlayerPrefs::HasKey(key)) {
        // The presence of the key marks the first run, so a stored 0 counts as much as a 1. With
        // version 6.9 and answer 2, the key is "IsNewPlayerV6.9" and the saved version becomes
        // "6.9_B"; later runs leave both alone.
        engine::PlayerPrefs::SetInt(key, is_new_player ? 1 : 0);
        WriteSavedVersion(std::string(kVersion) + "_" + (useBConfig ? "B" : "A"));
    }
    engine::Log::Info("ABTest::Version:" + ReadSavedVersion());

    // Stands outside the first-run block, so it is evaluated at every load and relies on the
    // first-install answer to limit it.
    if (!is_new_player && AskFirstTimeInstall() && Services().LogOldUserVersionB)
        Services().LogOldUserVersionB();
}

void DataManager::LoadTables() {
    levelDataList = ListOrEmpty(DataReader::LoadImportData<LevelData>("LevelData"));
    itemDataDic = MapOrEmpty(DataReader::LoadTable<std::string, ItemData>("ItemData", "id"));
    prizeDataDic = MapOrEmpty(DataReader::LoadTable<std::string, PrizeData>("PrizeData", "id"));
    bonusTestDataDic =
        MapOrEmpty(DataReader::LoadTable<BonusTestType, BonusTestData>("BonusTestData", "type"));
    incentiveDataList = ListOrEmpty(DataReader::LoadImportData<IncentVideoData>("IncentVideoData"));
    vipDataList = ListOrEmpty(DataReader::LoadImportData<VIPData>("VIPData"));

    // Tables held in two containers are read once, so both containers share each row.
    auto quests = DataReader::LoadImportData<QuestData>("QuestData");
    // Grouped tables are not wrapped as the others are, since the loader returns the container
    // itself and not an optional.
    questDataDic_GropID = DataReader::LoadTableList<int, QuestData>(quests, "group_id");
    questDataDic_ID = MapOrEmpty(DataReader::LoadTable<std::string, QuestData>(quests, "id"));

    chestDataDic = MapOrEmpty(DataReader::LoadTable<std::string, ChestData>("ChestData", "id"));
    auto chest_rewards = DataReader::LoadImportData<ChestRewardData>("ChestRewardData");
    chestRewardDataDic_GroupID =
        DataReader::LoadTableList<std::string, ChestRewardData>(chest_rewards, "rewards_group_id");
    chestRewardDataDic_ID =
        MapOrEmpty(DataReader::LoadTable<std::string, ChestRewardData>(chest_rewards, "id"));

    playerResourceDataDic = MapOrEmpty(
        DataReader::LoadTable<PlayerResourceType, PlayerResourceData>("PlayerResourcesData", "id"));
    dashPointDataList = ListOrEmpty(DataReader::LoadImportData<DashPointData>("DashPointData"));
    shopDataDic_Type = DataReader::LoadTableList<ShopDataType, ShopData>("ShopData", "type");

    auto upgrades = DataReader::LoadImportData<UpgradeData>("UpgradeData");
    upgradeList = ListOrEmpty(upgrades);
    // Keyed by the plain number of the type, so GetUpgradeDataByType must cast its enum to int
    // before the lookup.
    upgradeDataDic = MapOrEmpty(DataReader::LoadTable<int, UpgradeData>(upgrades, "type"));

    pigDataList = ListOrEmpty(DataReader::LoadImportData<PigData>("PigData"));
    collectionDataDic =
        MapOrEmpty(DataReader::LoadTable<std::string, CollectionData>("CollectionData", "id"));
    toastDataDic = MapOrEmpty(DataReader::LoadTable<std::string, ToastData>("ToastData", "id"));
    slotResultDataList = ListOrEmpty(DataReader::LoadImportData<SlotResultData>("SlotResultData"));
    badgeDataDic = MapOrEmpty(DataReader::LoadTable<std::string, BadgeData>("BadgeData", "id"));

    auto themes = DataReader::LoadImportData<BadgeThemeData>("BadgeThemeData");
    badgeThemeList = ListOrEmpty(themes);
    badgeThemeDataDic = MapOrEmpty(DataReader::LoadTable<BadgeThemeType, BadgeThemeData>(themes, "id"));

    badgeTimerDataList = ListOrEmpty(DataReader::LoadImportData<BadgeTimerData>("BadgeTimerData"));
    // A stable sort, so rows with equal timers keep their file order on every device.
    std::stable_sort(badgeTimerDataList.begin(), badgeTimerDataList.end(),
                     [](const auto& a, const auto& b) { return a->timer < b->timer; });
}

void DataManager::LoadLateTables() {
    boostDataDic = MapOrEmpty(DataReader::LoadTable<std::string, BoostData>("BoostData", "id"));

    machineThemeDataList = ListOrEmpty(DataReader::LoadImportData<MachineThemeData>("MachineThemeData"));
    // Sorted before the map is filled, because emplace keeps the first row of an id. If id 3
    // appears at unlock levels 20 and 5, the level 5 row comes first and enters the map; the level
    // 20 row is logged and stays in the list only.
    std::stable_sort(machineThemeDataList.begin(), machineThemeDataList.end(),
                     [](const auto& a, const auto& b) { return a->unlock_level < b->unlock_level; });
    // This map is filled row by row instead of being assigned, so old entries must go first or
    // they would count as repeats.
    machineThemeDataDic.clear();
    for (const auto& theme : machineThemeDataList) {
        if (!machineThemeDataDic.emplace(theme->id, theme).second)
            engine::Log::Error("MachineThemeData repeats id " + std::to_string(theme->id) +
                               "; the row with the lower unlock level is kept");
    }

    // One of the two files is read per load, and both fill the same container, so callers need not
    // know the group.
    detainmentDataDicGroupByType = DataReader::LoadTableList<DetainmentType, DetainmentData>(
        modifyExitReward ? "DetainmentDataB" : "DetainmentData", "type");
}

// A table added to the loaders must be cleared here too. The services and the first-run preference
// key are kept, so a reload on the same device does not count as a first run.
void DataManager::Unload() {
    levelDataList.clear();
    itemDataDic.clear();
    prizeDataDic.clear();
    bonusTestDataDic.clear();
    incentiveDataList.clear();
    vipDataList.clear();
    questDataDic_GropID.clear();
    questDataDic_ID.clear();
    chestDataDic.clear();
    chestRewardDataDic_GroupID.clear();
    chestRewardDataDic_ID.clear();
    playerResourceDataDic.clear();
    dashPointDataList.clear();
    shopDataDic_Type.clear();
    upgradeList.clear();
    upgradeDataDic.clear();
    pigDataList.clear();
    collectionDataDic.clear();
    toastDataDic.clear();
    slotResultDataList.clear();
    badgeDataDic.clear();
    badgeThemeList.clear();
    badgeThemeDataDic.clear();
    badgeTimerDataList.clear();
    boostDataDic.clear();
    machineThemeDataList.clear();
    machineThemeDataDic.clear();
    detainmentDataDicGroupByType.clear();
    initFlag = false;
    useBConfig = false;
    modifyExitReward = false;
    lastVersion.clear();
    LocalVersion().clear();
}

RowPtr<ItemData> DataManager::GetItemDataByID(const std::string& id) {
    return Find(itemDataDic, id);
}

RowPtr<PrizeData> DataManager::GetPrizeDataByID(const std::string& id) {
    return Find(prizeDataDic, id);
}

RowPtr<BonusTestData> DataManager::GetBonusTestDataByType(BonusTestType type) {
    return Find(bonusTestDataDic, type);
}

RowPtr<IncentVideoData> DataManager::GetIncentVideoDataByType(IncentVideoPlacement placement) {
    // A scan of a list, not a keyed lookup, so several rows may share a placement and the earliest
    // wins.
    for (const auto& row : incentiveDataList)
        if (row->type == placement)
            return row;
    return nullptr;
}

RowPtr<QuestData> DataManager::GetQuestDataByID(const std::string& id) {
    return Find(questDataDic_ID, id);
}

RowPtr<ChestData> DataManager::GetChestDataByID(const std::string& id) {
    return Find(chestDataDic, id);
}

RowList<ChestRewardData> DataManager::GetChestRewardDataListByChestGroupID(const std::string& groupID) {
    return DataReader::GetTableList(chestRewardDataDic_GroupID, groupID);
}

RowPtr<ChestRewardData> DataManager::GetChestRewrdDataByID(const std::string& id) {
    return Find(chestRewardDataDic_ID, id);
}

RowPtr<PlayerResourceData> DataManager::GetPlayerResourceDataByID(std::string_view id) {
    // The text is parsed first because the map is keyed by the enum. A valid id without a row
    // returns null with no log, unlike an unreadable one.
    auto type = ParseEnum<PlayerResourceType>(id);
    if (!type) {
        engine::Log::Error("Unknown player resource id: " + std::string(id));
        return nullptr;
    }
    return Find(playerResourceDataDic, *type);
}

RowList<ShopData> DataManager::GetShopDataListByShopDataType(ShopDataType type) {
    return DataReader::GetTableList(shopDataDic_Type, type);
}

RowPtr<UpgradeData> DataManager::GetUpgradeDataByType(UpgradeType upgradeType) {
    return Find(upgradeDataDic, static_cast<int>(upgradeType));
}

RowPtr<CollectionData> DataManager::GetCollectionDataByID(const std::string& id) {
    return Find(collectionDataDic, id);
}

RowPtr<BadgeData> DataManager::GetBadgeDataByID(const std::string& id) {
    return Find(badgeDataDic, id);
}

RowPtr<BoostData> DataManager::GetBoostDataByID(const std::string& id) {
    return Find(boostDataDic, id);
}

RowPtr<MachineThemeData> DataManager::GetMachineThemeDataByID(int id) {
    return Find(machineThemeDataDic, id);
}

RowPtr<DetainmentData> DataManager::GetDetainmentDataByTypeAndLevel(DetainmentType type, int level) {
    const RowList<DetainmentData>* group = detainmentDataDicGroupByType.Find(type);
    if (!group) {
        engine::Log::Error("Can't find target detainment data. " + EnumText(type));
        return nullptr;
    }
    // With rows at levels 10, 20 and 30, level 15 gives the 20 row, level 20 gives the same row,
    // and level 31 gives null without a log. The rows are not sorted here, so the file must list
    // each type by ascending level for the nearest row to be found.
    for (const auto& row : *group)
        if (row->level >= level)
            return row;
    return nullptr;
}
