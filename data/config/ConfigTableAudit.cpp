/*
 * Checks the loaded configuration tables against each other and returns the problems as text, an
 * empty list meaning that no check failed. Run() creates one Audit and calls its checks in turn;
 * they read the tables of DataManager, which must be filled beforehand, and send each finding
 * through Report(), which logs it and adds it to the shared list. A finding does not stop the
 * later checks, so one run covers all of the tables examined here. The checks do not depend on
 * each other's results, and their order only sets the order of the messages.
 */
#include "data/config/ConfigTableAudit.h"

#include <cmath>
#include <limits>
#include <set>

#include "data/config/DataManager.h"
#include "data/rows/ChestRewardWindow.h"
#include "data/rows/SlotSymbol.h"
#include "data/screens/ListCell.h"
#include "engine/core/Log.h"

namespace {

// Holds the state of a single run. Checks return nothing; their sole output is what they pass to
// Report().
class Audit {
public:
    std::vector<std::string> problems;

    // Logging has to come before the move, because a moved-from string has unspecified contents.
    void Report(std::string text) {
        engine::Log::Error(text);
        problems.push_back(std::move(text));
    }
    // Reports a dangling chest id but does not stop the caller, so code that goes on to use the
    // chest must look it up again and test the result. An empty id is printed as "(empty)" to keep
    // the message readable.
    void RequireChest(const std::string& chest_id, const std::string& where) {
        if (!DataManager::GetChestDataByID(chest_id))
            Report(where + ": chest " + (chest_id.empty() ? "(empty)" : chest_id) + " does not exist");
    }

    void Chests();
    void Levels();
    void Quests();
    void DashPoints();
    void Vip();
    void Shop();
    void Piggy();
    void Badges();
    void MachineThemes();
    void Upgrades();
    void Collections();
    void SlotResults();
    void Misc();
};

// The first two ids are required by literal value; the loops then follow the links from chest to
// reward group and from reward row to child group.
void Audit::Chests() {
    RequireChest("2", "Mystery box");
    RequireChest("99", "Badge stars");
    for (const auto& [id, chest] : DataManager::chestDataDic)
        if (!DataManager::chestRewardDataDic_GroupID.Find(chest->rewards_group_id))
            Report("Chest " + id + ": reward group " + chest->rewards_group_id + " has no rows");
    // A row drawing from a child group must find a child wherever the row itself can be drawn.
    for (const auto& [id, row] : DataManager::chestRewardDataDic_ID) {
        if (row->children_reward_group.empty())
            continue;
        const auto* children = DataManager::chestRewardDataDic_GroupID.Find(row->children_reward_group);
        if (!children)
            continue;  // reported by CheckChestRewardData
        // Ends both loops at the first gap, so a row with a bad child group yields one message
        // instead of one for each level and VIP combination.
        bool reported = false;
        for (int level = 1; level <= ChestRewardWindow::kHighestCheckedLevel && !reported; ++level)
            for (int vip = 0; vip <= ChestRewardWindow::kHighestVipLevel && !reported; ++vip) {
                // A guaranteed row skips its own window test, so its children are checked at every
                // level and VIP combination. Other rows are checked only where their window admits
                // them.
                if (!row->guarantee && !ChestRewardWindow::Admits(*row, level, vip))
                    continue;
                bool any = false;
                // One admitted child is enough; the || stops further window tests once a match is
                // found.
                for (const auto& child : *children)
                    any = any || ChestRewardWindow::Admits(*child, std::max(level, 1), vip);
                if (!any) {
                    Report("Chest reward " + id + ": child group " + row->children_reward_group +
                           " has no row at level " + std::to_string(level) + ", VIP level " +
                           std::to_string(vip));
                    reported = true;
                }
            }
    }
}

void Audit::Levels() {
    const auto& levels = DataManager::levelDataList;
    // Leaving early is necessary: the code below calls levels.back(), which is undefined on an
    // empty vector.
    if (levels.empty()) {
        Report("LevelData has no rows");
        return;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& row = *levels[i];
        // Strictly ascending bounds are needed because the band search below takes the first row
        // that fits; an equal or smaller bound would never be chosen after its predecessor.
        if (i > 0 && row.level_min <= levels[i - 1]->level_min)
            Report("LevelData " + std::to_string(row.id) + ": level_min not ascending");
        RequireChest(row.reward_chest, "LevelData " + std::to_string(row.id));
        auto chest = DataManager::GetChestDataByID(row.reward_chest);
        if (chest) {
            // A level-up chest pays out as coins dropped on the machine: one coin reward.
            for (const auto& reward :
                 DataManager::GetChestRewardDataListByChestGroupID(chest->rewards_group_id))
                if (reward->reward_type != ChestRewardType::Coin)
                    Report("LevelData " + std::to_string(row.id) + ": level-up reward " + reward->id +
                           " is not a coin");
            if (chest->num_rewards != 1)
                Report("LevelData " + std::to_string(row.id) + ": level-up chest must hold one reward");
        }
    }
    // level_min acts as the last level a band covers, so the final row's value tells how far the
    // table reaches.
    if (levels.back()->level_min < 99)
        Report("LevelData: the last band ends below level 99");
    // The XP requirement of every level, as the progression computes it, must be at least 1.
    int previous = 0;
    // Each requirement builds on the previous one, starting from 0. With parameter_a 1.5 and
    // parameter_b 10 in one band, level 1 needs 10, level 2 needs 1.5 * 10 + 10 = 25, and level 3
    // needs 47.5, rounded up to 48.
    for (int level = 1; level <= ChestRewardWindow::kHighestCheckedLevel; ++level) {
        // The last band is the default for levels beyond its bound. With bounds 5 and 10, level 5
        // uses the first row, level 6 the second, and level 11 the second as well.
        const LevelData* band = levels.back().get();
        for (const auto& row : levels)
            if (row->level_min >= level) {
                band = row.get();
                break;
            }
        // Single precision as the progression computes it; the rounded result is checked in double,
        // since a steep curve passes what an int holds long before level 9999.
        const float product = band->parameter_a * static_cast<float>(previous) + band->parameter_b;
        const double requirement = std::ceil(static_cast<double>(product));
        // Written as a negated comparison so that a NaN requirement is caught too; "requirement <
        // 1.0" would be false for NaN and let it through.
        if (!(requirement >= 1.0)) {
            Report("LevelData " + std::to_string(band->id) + ": level " + std::to_string(level) +
                   " needs less than 1 XP");
            break;
        }
        // Must precede the cast below, since converting a double outside the int range is
        // undefined. The loop also ends here because later levels would build on a value that
        // cannot be stored.
        if (requirement >= static_cast<double>(std::numeric_limits<int>::max())) {
            Report("LevelData " + std::to_string(band->id) + ": level " + std::to_string(level) +
                   " needs more XP than the XP counter can hold");
            break;
        }
        previous = static_cast<int>(requirement);
    }
}

void Audit::Quests() {
    if (DataManager::questDataDic_GropID.size() != 10)
        Report("QuestData: " + std::to_string(DataManager::questDataDic_GropID.size()) + " groups, not 10");
    for (const auto& [group_id, rows] : DataManager::questDataDic_GropID) {
        for (const auto& row : rows) {
            // The enum is turned back into a number because it may hold a value outside the named
            // range.
            int type = static_cast<int>(row->quest_type);
            if (type < 1 || type > 19)
                Report("QuestData " + row->id + ": quest type out of 1..19");
            RequireChest(row->chest_id, "QuestData " + row->id);
            // The advance chest is required only when its probability is not zero, so a row that
            // never advances may leave the id empty.
            if (row->advance_quest_probability != 0.0f)
                RequireChest(row->advance_quest_chest_id, "QuestData " + row->id + " advance");
        }
        bool reported = false;
        for (int level = 1; level <= ChestRewardWindow::kHighestCheckedLevel && !reported; ++level)
            for (int vip = 0; vip <= ChestRewardWindow::kHighestVipLevel && !reported; ++vip) {
                // Sums the weights of the rows unlocked at this level, both bounds included.
                // Negative weights count as 0; otherwise weights of -2 and 2 would cancel out and
                // report a group that still has a row to draw.
                float total = 0.0f;
                for (const auto& row : rows)
                    if (row->unlock_level_min <= level && level <= row->unlock_level_max)
                        total += std::max(0.0f, row->Weight(vip));
                // A small threshold instead of 0 also treats a vanishing float total as nothing to
                // draw.
                if (total <= 1e-7f) {
                    Report("QuestData group " + std::to_string(group_id) + ": nothing to draw at level " +
                           std::to_string(level) + ", VIP level " + std::to_string(vip));
                    reported = true;
                }
            }
    }
}

void Audit::DashPoints() {
    const auto& days = DataManager::dashPointDataList;
    if (days.size() < 7)
        Report("DashPointData: fewer than 7 days");
    for (const auto& day : days) {
        std::string where = "DashPointData " + std::to_string(day->id);
        RequireChest(day->chest_id_1, where);
        RequireChest(day->chest_id_2, where);
        // Targets must rise strictly and the second may equal the cap: 50 and 150 pass, while 50
        // and 50 or 100 and 160 fail.
        if (!(0 < day->target_1 && day->target_1 < day->target_2 && day->target_2 <= 150))
            Report(where + ": targets must rise within the cap of 150 dash points");
    }
}

void Audit::Vip() {
    const auto& vip = DataManager::vipDataList;
    if (vip.size() != 8)
        Report("VIPData: " + std::to_string(vip.size()) + " rows, not 8 (VIP levels 0 to 7)");
    for (const auto& row : vip) {
        if (row->vip_points <= 0)
            Report("VIPData " + std::to_string(row->id) + ": vip_points must be above 0");
        // Both ends are allowed: with 6 piggy bank rows, values 0 to 6 pass and 7 is reported.
        if (row->piggy_bank < 0 || row->piggy_bank > static_cast<int>(DataManager::pigDataList.size()))
            Report("VIPData " + std::to_string(row->id) + ": piggy_bank exceeds the piggy bank rows");
    }
}

void Audit::Shop() {
    static const char* kCashProducts[] = {"cash_199",  "cash_499",  "cash_999",
                                          "cash_1999", "cash_4999", "cash_9999"};
    for (ShopDataType type : {ShopDataType::Cash, ShopDataType::Coin}) {
        auto rows = DataManager::GetShopDataListByShopDataType(type);
        // Sorts a local copy of the list, leaving the table's order alone. The ids are strings and
        // compare as text, so "10" comes before "2"; the position after this sort decides which
        // product a cash row must bill.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a->id < b->id; });
        if (type == ShopDataType::Cash) {
            if (rows.size() != 6)
                Report("ShopData: " + std::to_string(rows.size()) + " cash rows, not 6");
            // The bound of 6 protects the product array when the table has extra rows, which the
            // size check has already reported.
            for (std::size_t i = 0; i < rows.size() && i < 6; ++i)
                if (rows[i]->product_id != kCashProducts[i])
                    Report("ShopData " + rows[i]->id + ": cash row " + std::to_string(i) + " must bill " +
                           kCashProducts[i]);
        } else if (rows.empty()) {
            Report("ShopData: no coin rows");
        }
        for (const auto& row : rows) {
            RequireChest(row->chest_id, "ShopData " + row->id);
            auto chest = DataManager::GetChestDataByID(row->chest_id);
            // RequireChest has already reported the missing chest; skipping avoids dereferencing a
            // null result.
            if (!chest)
                continue;
            for (const auto& reward :
                 DataManager::GetChestRewardDataListByChestGroupID(chest->rewards_group_id))
                if (reward->reward_type != ChestRewardType::PlayerResource)
                    Report("ShopData " + row->id + ": reward " + reward->id + " is not a player resource");
        }
    }
}

void Audit::Piggy() {
    static const char* kPigProducts[] = {"pig_199", "pig_499", "pig_999", "pig_1999", "pig_4999", "pig_9999"};
    const auto& pigs = DataManager::pigDataList;
    if (pigs.size() != 6)
        Report("PigData: " + std::to_string(pigs.size()) + " rows, not 6");
    for (std::size_t i = 0; i < pigs.size(); ++i) {
        RequireChest(pigs[i]->chest_id, "PigData " + pigs[i]->id);
        if (i < 6 && pigs[i]->product_id != kPigProducts[i])
            Report("PigData " + pigs[i]->id + ": must bill " + kPigProducts[i]);
        // The first two rows are measured by gold and the later ones by cash, so a row's position
        // decides which capacity field must be positive.
        bool coin_bank = i < 2;
        if (coin_bank ? pigs[i]->gold <= 0.0f : pigs[i]->cash <= 0)
            Report("PigData " + pigs[i]->id + ": capacity must be above 0");
    }
}

void Audit::Badges() {
    const auto& themes = DataManager::badgeThemeList;
    if (themes.size() != 10)
        Report("BadgeThemeData: " + std::to_string(themes.size()) + " themes, not 10");
    // Shared by all themes, so a badge repeated on another board is found, and so is one listed
    // twice on the same board.
    std::set<std::string> seen;
    for (const auto& theme : themes) {
        std::string where = "BadgeThemeData " + EnumText(theme->id);
        if (theme->GroupID().empty())
            Report(where + ": id is not a theme");
        if (theme->Badges().size() != 9)
            Report(where + ": " + std::to_string(theme->Badges().size()) + " badges, not 9");
        for (const auto& badge : theme->Badges()) {
            if (!DataManager::GetBadgeDataByID(badge))
                Report(where + ": badge " + badge + " does not exist");
            if (!seen.insert(badge).second)
                Report(where + ": badge " + badge + " is on two boards");
        }
        RequireChest(theme->chest_id, where);
    }
    for (const auto& [id, badge] : DataManager::badgeDataDic)
        if (badge->GetCurrentWeight(1) < 0)
            Report("BadgeData " + id + ": negative weight");
}

void Audit::MachineThemes() {
    // The list counts rows and the dictionary counts distinct ids: five rows of which two share an
    // id give 5 and 4, and are reported.
    if (DataManager::machineThemeDataList.size() != 5 || DataManager::machineThemeDataDic.size() != 5)
        Report("MachineThemeData: five themes with distinct ids needed");
}

void Audit::Upgrades() {
    // The types are listed one by one because the sequence has gaps: 22 and 24 are not required to
    // have a row.
    for (int type : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 25, 26}) {
        auto upgrade = DataManager::GetUpgradeDataByType(static_cast<UpgradeType>(type));
        if (!upgrade) {
            Report("UpgradeData: no row for " + EnumText(static_cast<UpgradeType>(type)));
            continue;
        }
        if (upgrade->Amounts().empty())
            Report("UpgradeData " + std::to_string(upgrade->id) + ": no amounts");
        // Equal lengths let one index address both the amount and its display value.
        if (upgrade->DisplayAmounts().size() != upgrade->Amounts().size())
            Report("UpgradeData " + std::to_string(upgrade->id) + ": display_amount differs in length");
    }
}

void Audit::Collections() {
    std::set<int> keys;
    for (const auto& [id, collection] : DataManager::collectionDataDic) {
        // The range test runs first, so an out-of-range key is never stored in the set. Of two
        // collections with key 3, the second one visited is reported.
        if (collection->save_key < 1 || collection->save_key > 17 ||
            !keys.insert(collection->save_key).second)
            Report("CollectionData " + id + ": save_key must be a distinct 1..17");
        // Initialize() runs on a copy so that the audit does not alter the loaded row; the tier
        // list is then read from that copy.
        CollectionData copy = *collection;
        copy.Initialize();
        // Tiers are separated by '|' and the counts within a tier by ';', so "1;2;3;4|2;3;4;5"
        // describes two tiers with four counts each.
        auto groups = ListCell::Split(collection->require_prize_counts, '|');
        if (groups.size() != copy.TierRequirementsData().size())
            Report("CollectionData " + id + ": one prize-count group per tier cost needed");
        for (const auto& group : groups)
            if (ListCell::Split(group, ';').size() != 4)
                Report("CollectionData " + id + ": a tier needs four prize counts");
        auto upgrade = DataManager::GetUpgradeDataByType(collection->upgrade_type);
        // One more amount than tiers is the minimum: three tiers need at least four amounts, and
        // extra ones are accepted. A missing upgrade is passed over here.
        if (upgrade && upgrade->Amounts().size() < copy.TierRequirementsData().size() + 1)
            Report("CollectionData " + id + ": upgrade " + std::to_string(upgrade->id) +
                   " needs a value for every tier");
    }
}

void Audit::SlotResults() {
    const auto& results = DataManager::slotResultDataList;
    if (results.empty())
        Report("SlotResultData has no rows");
    for (std::size_t i = 0; i < results.size(); ++i) {
        const auto& row = *results[i];
        std::string where = "SlotResultData " + std::to_string(row.id);
        // Ids must run 1, 2, 3 in list order without gaps, so the row at index 0 has id 1.
        if (row.id != static_cast<int>(i) + 1)
            Report(where + ": id must be its 1-based position");
        auto symbols = ListCell::Split(row.group, ';');
        // Starts from the count and stays false once a symbol fails to parse, giving one message
        // for a wrong count or an unknown name.
        bool symbols_ok = symbols.size() == 3;
        for (const auto& symbol : symbols)
            symbols_ok = symbols_ok && ParseEnum<SlotSymbol>(symbol).has_value();
        if (!symbols_ok)
            Report(where + ": group must name three symbols");
        // The reward type selects the table that must contain the id: coins are looked up among
        // the items, and other types among the player resources.
        if (row.reward_type == ChestRewardType::Coin ? !DataManager::GetItemDataByID(row.reward_id)
                                                     : !DataManager::GetPlayerResourceDataByID(row.reward_id))
            Report(where + ": reward id " + row.reward_id + " does not exist");
    }
}

void Audit::Misc() {
    if (!DataManager::GetIncentVideoDataByType(IncentVideoPlacement::Global))
        Report("IncentVideoData: no Global row");
    // Toast ids are text keys, so "1" to "10" are looked up as strings.
    for (const char* toast : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
        if (!DataManager::toastDataDic.count(toast))
            Report(std::string("ToastData: no toast ") + toast);
    for (const auto& [id, item] : DataManager::itemDataDic)
        if (item->weight < 0.0f)
            Report("ItemData " + id + ": negative weight");
}

}  // namespace

std::vector<std::string> ConfigTableAudit::Run() {
    // A fresh Audit for each call keeps findings of an earlier run out of the result.
    Audit audit;
    audit.Chests();
    audit.Levels();
    audit.Quests();
    audit.DashPoints();
    audit.Vip();
    audit.Shop();
    audit.Piggy();
    audit.Badges();
    audit.MachineThemes();
    audit.Upgrades();
    audit.Collections();
    audit.SlotResults();
    audit.Misc();
    return audit.problems;
}
