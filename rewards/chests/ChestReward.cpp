/*
 * Turns a configured row into a concrete reward, describes it for display and books it in the
 * save. Draw fixes the amount and then the reward id from one private random stream, while Restore
 * takes both from saved values and draws nothing. Initialize then looks up the picture and text
 * for the fixed id, and SaveReward adds the amount to the pending map of the row's type. A reward
 * without a row is a valid empty value that grants nothing, and one with an empty id grants
 * nothing either.
 */
#include "rewards/chests/ChestReward.h"

#include <algorithm>
#include <optional>

#include "app/framework/values/WeightedObjectHelper.h"
#include "data/config/DataManager.h"
#include "data/config/EnumNames.h"
#include "data/progression/Progression.h"
#include "data/rows/ChestRewardWindow.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"

namespace {

// A chain of child groups longer than this is a configuration loop.
constexpr int kMaxChildDepth = 8;

// Types without a picture give null, which makes Initialize leave the icon empty and the reward
// dialog use its general chest picture.
const char* ResourceIcon(PlayerResourceType type) {
    switch (type) {
        case PlayerResourceType::DashPoint:
            return "bx_dash";
        case PlayerResourceType::PrimaryCurrency:
            return "bx_coin";
        case PlayerResourceType::PremiumCurrency:
            return "bx_cash";
        case PlayerResourceType::XP:
            return "bx_level";
        case PlayerResourceType::RaiseWallCount:
            return "bx_coinWalls";
        case PlayerResourceType::CoinShowerCount:
            return "bx_shower";
        case PlayerResourceType::DropGiantCount:
            return "bx_giantCoin";
        case PlayerResourceType::VIPPoints:
            return "bx_VIP";
        case PlayerResourceType::UpgradePoint:
            return "jiNeng";
        case PlayerResourceType::SlotMachineSpins:
            return "slot_7_icon";
        default:
            return nullptr;
    }
}

// The number appears from two upward: 3 gives "3 Coins", while 1 gives just "Coin". Zero and
// negative amounts also give the bare singular.
std::string Counted(int amount, const std::string& singular, const std::string& plural) {
    return amount >= 2 ? std::to_string(amount) + " " + plural : singular;
}

template <class Map>
void AddPending(Map& map, const typename Map::key_type& key, int amount) {
    // A missing key starts at zero and an existing one grows, so several rewards of one id add up:
    // 5 pending plus 3 more makes 8.
    map[key] += amount;
}

}  // namespace

namespace {
// Holding the stream in an optional lets ResetStream empty it, and the next call to Stream then
// seeds it afresh.
std::optional<engine::Random>& StreamSlot() {
    static std::optional<engine::Random> stream;
    return stream;
}
}  // namespace

engine::Random& ChestReward::Stream() {
    std::optional<engine::Random>& stream = StreamSlot();
    if (!stream) {
        // The number is taken from a copy, so the shared stream keeps its position. The xor makes
        // the seed differ from the value that stream hands out next.
        engine::Random probe = engine::Random::Default();
        stream.emplace(probe.NextUInt() ^ 0x9e3779b9u);
    }
    return *stream;
}

void ChestReward::ResetStream() {
    StreamSlot().reset();
}

ChestReward::Window ChestReward::CurrentWindow() {
    Window window;
    // Without a progression instance the defaults stand: level 1 and VIP level 0.
    if (Progression* progression = Progression::Instance()) {
        window.level = progression->CurrentLevel();
        window.vip = progression->VipLevel();
    }
    return window;
}

ChestReward ChestReward::Draw(RowPtr<ChestRewardData> row, const Window& window) {
    ChestReward reward;
    if (!row)
        return reward;
    // The amount is drawn before the id and both use the same stream, so swapping these lines
    // would change what a given seed yields. The row is moved away last because both draws read
    // it.
    reward.m_amount = DrawAmount(*row);
    reward.m_reward_id = DrawRewardID(*row, window);
    reward.m_row = std::move(row);
    return reward;
}

ChestReward ChestReward::Restore(RowPtr<ChestRewardData> row, int amount, std::string reward_id) {
    ChestReward reward;
    if (!row)
        return reward;
    // Clamping needs ordered bounds, so a row with its limits swapped still works. For a row of 5
    // to 10, a saved amount of 20 comes back as 10 and a saved 7 stays 7.
    const int low = std::min(row->min_spawn_num, row->max_spawn_num);
    const int high = std::max(row->min_spawn_num, row->max_spawn_num);
    reward.m_amount = std::clamp(amount, low, high);
    reward.m_reward_id = std::move(reward_id);
    reward.m_row = std::move(row);
    return reward;
}

ChestReward ChestReward::DashPoints(int amount) {
    auto row = std::make_shared<ChestRewardData>();
    row->reward_type = ChestRewardType::PlayerResource;
    row->reward_id = "1";  // DashPoint
    // Equal limits make the clamp in Restore return exactly this amount.
    row->min_spawn_num = row->max_spawn_num = amount;
    ChestReward reward = Restore(std::move(row), amount, "1");
    reward.m_dash_point_row = true;
    return reward;
}

int ChestReward::DrawAmount(const ChestRewardData& row) {
    // A fixed amount uses up no random number, so the later draws of the stream do not shift.
    if (row.min_spawn_num == row.max_spawn_num)
        return row.min_spawn_num;
    const int low = std::min(row.min_spawn_num, row.max_spawn_num);
    const int high = std::max(row.min_spawn_num, row.max_spawn_num);
    // The upper end of Range is exclusive, hence the added one: limits of 2 and 5 call Range(2, 6)
    // and can give 5.
    return Stream().Range(low, high + 1);
}

// Walks down from the row, picking one weighted child per group, until it reaches a row without a
// child group; that row's id is the result. A row with no group returns its own id without
// drawing.
std::string ChestReward::DrawRewardID(const ChestRewardData& row, const Window& window) {
    const ChestRewardData* current = &row;
    RowPtr<ChestRewardData> held;
    for (int depth = 0; !current->children_reward_group.empty(); ++depth) {
        if (depth >= kMaxChildDepth) {
            engine::Log::Error("Chest reward " + row.id + ": its child groups loop");
            return {};
        }
        // Only children admitted for the player's level and VIP level compete by weight; a level
        // below 1 is checked as 1.
        RowList<ChestRewardData> candidates;
        for (const auto& child :
             DataManager::GetChestRewardDataListByChestGroupID(current->children_reward_group))
            if (child && ChestRewardWindow::Admits(*child, std::max(window.level, 1), window.vip))
                candidates.push_back(child);
        held = WeightedObjectHelper::get_random_weighted_entry(candidates, Stream());
        if (!held) {
            engine::Log::Warning("Cannt find right child reward. ChildGroupID:" +
                                 current->children_reward_group);
            return {};
        }
        current = held.get();
    }
    return current->reward_id;
}

ChestRewardType ChestReward::Type() const {
    // An empty reward answers with the enumerator of value zero, so use IsValid to tell whether a
    // row is set.
    return m_row ? m_row->reward_type : static_cast<ChestRewardType>(0);
}

// A failed lookup leaves the icon and description as they were. Prizes get a text but no icon,
// keys and badges get neither, and the dialog fills such gaps with fallbacks.
void ChestReward::Initialize() {
    if (!m_row || m_reward_id.empty())
        return;
    switch (m_row->reward_type) {
        case ChestRewardType::PlayerResource:
            if (const auto resource = DataManager::GetPlayerResourceDataByID(m_reward_id)) {
                if (const char* icon = ResourceIcon(resource->id))
                    m_icon = icon;
                m_description = Counted(m_amount, resource->name_singular, resource->name_plural);
            }
            break;
        case ChestRewardType::Coin:
            if (const auto item = DataManager::GetItemDataByID(m_reward_id)) {
                m_icon = item->icon;
                m_description = Counted(m_amount, item->name_singular, item->name_plural);
            }
            break;
        case ChestRewardType::Prize:
            // Prizes keep their singular name for any amount.
            if (const auto prize = DataManager::GetPrizeDataByID(m_reward_id))
                m_description = Counted(m_amount, prize->name_singular, prize->name_singular);
            break;
        case ChestRewardType::Key:
        case ChestRewardType::Badge:
            break;
    }
}

bool ChestReward::SaveReward(int multiplier) const {
    SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    // The product is formed in 64 bits so that it cannot overflow before the cap below: 50,000
    // times 100,000 is 5,000,000,000 and is booked as 1,000,000,000. A product of zero or less is
    // refused.
    const long long total = static_cast<long long>(multiplier) * m_amount;
    if (!save || !m_row || m_reward_id.empty() || total <= 0)
        return false;
    const int amount = static_cast<int>(std::min<long long>(total, 1'000'000'000));
    auto& record = save->record();
    switch (m_row->reward_type) {
        case ChestRewardType::PlayerResource: {
            // This map is keyed by the resource's number, while the other four use the id text. An
            // id that does not parse returns false before the save is touched.
            const auto type = ParseEnum<PlayerResourceType>(m_reward_id);
            if (!type || *type == PlayerResourceType::Invalid) {
                engine::Log::Error("Chest reward " + m_row->id + ": unknown player resource " + m_reward_id);
                return false;
            }
            AddPending(*record.mutable_pendingrewardplayerresource(), static_cast<int32_t>(*type), amount);
            return true;
        }
        case ChestRewardType::Coin:
            AddPending(*record.mutable_pendingrewardcoin(), m_reward_id, amount);
            return true;
        case ChestRewardType::Prize:
            AddPending(*record.mutable_pendingrewardprize(), m_reward_id, amount);
            return true;
        case ChestRewardType::Key:
            AddPending(*record.mutable_pendingrewardkey(), m_reward_id, amount);
            return true;
        case ChestRewardType::Badge:
            AddPending(*record.mutable_pendingrewardbadge(), m_reward_id, amount);
            return true;
    }
    return false;
}

bool ChestReward::IsSkillReward() const {
    if (Type() != ChestRewardType::PlayerResource)
        return false;
    // An id that does not parse counts as no skill reward.
    const auto type = ParseEnum<PlayerResourceType>(m_reward_id);
    return type &&
           (*type == PlayerResourceType::RaiseWallCount || *type == PlayerResourceType::CoinShowerCount ||
            *type == PlayerResourceType::DropGiantCount);
}

// Unlike the description, this text also shows the number for a single unit: "1 Coin". A resource
// that is not found gives the number alone, and the other types give the row id and the amount.
std::string ChestReward::ToString() const {
    if (!m_row)
        return {};
    if (m_row->reward_type == ChestRewardType::PlayerResource) {
        if (const auto resource = DataManager::GetPlayerResourceDataByID(m_reward_id))
            return std::to_string(m_amount) + " " +
                   (m_amount > 1 ? resource->name_plural : resource->name_singular);
        return std::to_string(m_amount);
    }
    return m_row->id + " - " + std::to_string(m_amount);
}
