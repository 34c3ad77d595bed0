// The editors' consistency checks of DataManager (declared in DataManager.h).
#include <algorithm>
#include <cctype>

#include "data/config/DataManager.h"
#include "data/rows/ChestRewardWindow.h"
#include "engine/core/Log.h"

namespace {

// The log call comes first because the text is moved into the list afterwards.
void Report(std::vector<std::string>& problems, std::string text) {
    engine::Log::Error(text);
    problems.push_back(std::move(text));
}

std::string Lower(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The target-id tests shared by the chest checks: the row's reward must name an existing item, prize,
/// resource or badge. Rows that draw their reward from a child group are tested through the child rows.
void CheckTargetId(const ChestRewardData& row, bool badges, std::vector<std::string>& problems) {
    // Child rows are entries of the same table, so the loops that call this test them on their own
    // turn.
    if (!row.children_reward_group.empty())
        return;
    bool missing = false;
    switch (row.reward_type) {
        case ChestRewardType::Coin:
            missing = !DataManager::GetItemDataByID(row.reward_id);
            break;
        case ChestRewardType::Prize:
            missing = !DataManager::GetPrizeDataByID(row.reward_id);
            break;
        case ChestRewardType::PlayerResource: {
            // Fails either when the text is no resource type or when the type has no row. The map
            // is asked directly because GetPlayerResourceDataByID would log an unreadable id a
            // second time.
            auto type = ParseEnum<PlayerResourceType>(row.reward_id);
            missing = !type || !DataManager::playerResourceDataDic.count(*type);
            break;
        }
        case ChestRewardType::Badge:
            // Tested only when the caller asks for it: CheckChestDataUnlockLevel does,
            // CheckChestRewardData does not.
            missing = badges && !DataManager::GetBadgeDataByID(row.reward_id);
            break;
        default:
            break;
    }
    if (missing)
        Report(problems, "Chest reward " + row.id + ": target id " + row.reward_id + " does not exist");
}

}  // namespace

// Finds chest rewards that could be drawn before the collection or badge theme they belong to is
// unlocked. The tables must be loaded first, as empty ones yield no problems.
std::vector<std::string> DataManager::CheckChestDataUnlockLevel() {
    std::vector<std::string> problems;
    for (const auto& [id, row] : chestRewardDataDic_ID) {
        CheckTargetId(*row, true, problems);
        if (row->reward_type == ChestRewardType::Prize) {
            auto prize = GetPrizeDataByID(row->reward_id);
            // CheckTargetId has already reported this, unless the row draws from a child group,
            // where its own id is not tested.
            if (!prize)
                continue;
            for (const auto& [collection_id, collection] : collectionDataDic) {
                // A prize belongs to a collection when its name contains the collection id. Only
                // the id is lowered, so an id "Cats" matches a name holding "cats" but not "Cats".
                // A name that contains several ids is compared with each collection.
                if (prize->name.find(Lower(collection_id)) == std::string::npos)
                    continue;
                // Equal levels pass: with unlock level 12, a minimum of 12 is accepted and 11 is
                // reported.
                if (row->level_min < collection->unlock_level)
                    Report(problems, "Prize Chest Reward ID: " + row->id +
                                         " level min less than unlock level - " +
                                         std::to_string(collection->unlock_level));
            }
        } else if (row->reward_type == ChestRewardType::Badge) {
            for (const auto& theme : badgeThemeList) {
                const auto& badges = theme->Badges();
                if (std::find(badges.begin(), badges.end(), row->reward_id) == badges.end())
                    continue;
                if (row->level_min < theme->unlock_level)
                    Report(problems,
                           "Badge Chest Reward ID: " + row->id + " level min less than unlock level");
            }
        }
    }
    return problems;
}

// Checks the reward rows first, with their child groups, then counts what each chest can offer.
std::vector<std::string> DataManager::CheckChestRewardData() {
    std::vector<std::string> problems;
    for (const auto& [id, row] : chestRewardDataDic_ID) {
        CheckTargetId(*row, false, problems);
        // Coin 1031 may start at level 7 at the earliest; a minimum of 6 is reported.
        if (row->reward_type == ChestRewardType::Coin && row->reward_id == "1031" && row->level_min <= 6)
            Report(problems,
                   "Chest reward " + row->id + ": coin 1031 from level " + std::to_string(row->level_min));
        if (row->children_reward_group.empty())
            continue;
        const RowList<ChestRewardData>* children =
            chestRewardDataDic_GroupID.Find(row->children_reward_group);
        if (!children) {
            Report(problems, "children reward group doesn't exits. Parent Reward id:" + row->id +
                                 ", Child Reward Group id:" + row->children_reward_group + ".");
            continue;
        }
        // Each child of another type adds its own report, so two such children give the same text
        // twice.
        for (const auto& child : *children)
            if (child->reward_type != row->reward_type)
                Report(problems, "reward group contains different type reward. Parent Reward id:" + row->id +
                                     ", Child Reward Group id:" + row->children_reward_group + ".");
    }
    // Every chest must fill its reward count at every level and every VIP level a player can have.
    for (const auto& [chest_id, chest] : chestDataDic) {
        const RowList<ChestRewardData>* group = chestRewardDataDic_GroupID.Find(chest->rewards_group_id);
        // Ends both loops at the first shortage, so a chest is reported at most once, with its
        // lowest failing level and the lowest VIP level failing there. A chest needing 3 rewards
        // that finds 2 at level 4, VIP 1 is not tested further.
        bool reported = false;
        for (int level = 1; level <= ChestRewardWindow::kHighestCheckedLevel && !reported; ++level) {
            for (int vip = 0; vip <= ChestRewardWindow::kHighestVipLevel && !reported; ++vip) {
                // An unknown group counts as zero rewards, so a chest that needs at least one is
                // reported at level 1, VIP level 0.
                int available = group ? ChestRewardWindow::CountAvailable(*group, level, vip) : 0;
                if (available < chest->num_rewards) {
                    Report(problems, "ConfigTable Error:: ChestId:" + chest_id +
                                         " is wrong, AvailabelRewardsCount:" + std::to_string(available) +
                                         " TargetrewardsCount:" + std::to_string(chest->num_rewards) +
                                         " (level " + std::to_string(level) + ", VIP level " +
                                         std::to_string(vip) + ")");
                    reported = true;
                }
            }
        }
    }
    return problems;
}

// Follows each collection to its upgrade row, which must exist and be paid for in prizes. Upgrade
// rows that no collection names are not looked at.
std::vector<std::string> DataManager::CheckCollectionAndUpgradeData() {
    std::vector<std::string> problems;
    for (const auto& [id, collection] : collectionDataDic) {
        auto upgrade = GetUpgradeDataByType(collection->upgrade_type);
        if (!upgrade) {
            Report(problems,
                   "Collection " + id + ": no upgrade row for " + EnumText(collection->upgrade_type));
            continue;
        }
        if (upgrade->cost_type != UpgradeCostType::Prize)
            Report(problems, "Collection upgrade type must has cost type as prize. upgrade.xlsx, id: " +
                                 std::to_string(upgrade->id));
    }
    return problems;
}
