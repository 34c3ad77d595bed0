// Replaces one of the 24 configuration tables with arbitrary text, then loads every table the way
// start-up does and runs the consistency checks over them: nothing may crash or be undefined.
//
// The input's first byte picks the table (modulo 24); the rest is that table's text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "data/config/ConfigTableAudit.h"
#include "data/config/DataManager.h"
#include "data/config/DataReader.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::array<std::string_view, 24> kTables = {
    "BadgeData",       "BadgeThemeData",      "BadgeTimerData", "BonusTestData", "BoostData",
    "ChestData",       "ChestRewardData",     "CollectionData", "DashPointData", "DetainmentData",
    "DetainmentDataB", "IncentVideoData",     "ItemData",       "LevelData",     "MachineThemeData",
    "PigData",         "PlayerResourcesData", "PrizeData",      "QuestData",     "ShopData",
    "SlotResultData",  "ToastData",           "UpgradeData",    "VIPData"};

// The tables get their own copy under the scratch root, so a run can overwrite them without
// touching the checked-in files.
std::filesystem::path TableDirectory() {
    return fuzz::ScratchDirectory() / "Data";
}

std::filesystem::path ShippedTable(std::string_view name) {
    return std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets" / "Data" / (std::string(name) + ".csv");
}

// Taking an error code keeps a failed copy from throwing; the failure is then ignored.
void RestoreShippedTable(std::string_view name) {
    std::error_code ignored;
    std::filesystem::copy_file(ShippedTable(name), TableDirectory() / (std::string(name) + ".csv"),
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    std::error_code ignored;
    std::filesystem::create_directories(TableDirectory(), ignored);
    // The other 23 tables stay as shipped, so the loader meets arbitrary text in one table at a
    // time.
    for (std::string_view name : kTables)
        RestoreShippedTable(name);
    DataReader::SetAssetRoot(fuzz::ScratchDirectory());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Without a first byte no table can be picked, and size - 1 below would wrap round to a huge
    // length.
    if (size == 0)
        return 0;
    // One store serves all runs; DeleteAll empties it, so no preference carries over from one
    // input to the next.
    static engine::MemoryPreferences prefs;
    engine::PlayerPrefs::Bind(&prefs);
    prefs.DeleteAll();

    // A first byte of 30 gives 30 % 24 = 6, which is ChestRewardData.
    const std::string_view table = kTables[data[0] % kTables.size()];
    fuzz::WriteFile(TableDirectory() / (std::string(table) + ".csv"),
                    std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    // Drops whatever is loaded, so that LoadData has to read the text just written.
    DataManager::Unload();
    DataManager::LoadData();
    ConfigTableAudit::Run();
    DataManager::CheckChestDataUnlockLevel();
    DataManager::CheckChestRewardData();
    DataManager::CheckCollectionAndUpgradeData();
    DataManager::Unload();
    // The next input may pick another table, so this one must be back in its shipped state by
    // then.
    RestoreShippedTable(table);
    engine::PlayerPrefs::Bind(nullptr);
    return 0;
}
