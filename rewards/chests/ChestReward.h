#pragma once
#include <string>

#include "data/config/TableTypes.h"
#include "data/rows/ChestRewardData.h"
#include "engine/platform/Random.h"

/// One reward of a chest, pack or dialog: its configured row and what was drawn from it, the amount
/// and the reward id (the row's own, or the one its child group gave). The draws live here, not on the
/// row the tables share, so two holders of one row never change each other's rewards, and a saved
/// chest restores exactly what it showed.
class ChestReward {
public:
    /// Player level and VIP level (stored, from 0) that window the child draws.
    struct Window {
        int level = 1;
        int vip = 0;
    };
    /// The current player's window.
    static Window CurrentWindow();

    ChestReward() = default;
    /// Draws the amount and, through the child groups, the reward id now.
    static ChestReward Draw(RowPtr<ChestRewardData> row, const Window& window = CurrentWindow());
    /// What a saved chest drew; the amount is clamped into the row's range.
    static ChestReward Restore(RowPtr<ChestRewardData> row, int amount, std::string reward_id);
    /// The extra dash-point row of a chest: never saved, always its chest's last reward.
    static ChestReward DashPoints(int amount);

    const RowPtr<ChestRewardData>& Row() const { return m_row; }
    bool IsValid() const { return m_row != nullptr; }
    ChestRewardType Type() const;
    /// The id to grant; empty when the child group had nothing to give (the reward then grants nothing).
    const std::string& RewardID() const { return m_reward_id; }
    int SpawnNum() const { return m_amount; }
    const std::string& Icon() const { return m_icon; }
    const std::string& Description() const { return m_description; }
    bool IsDashPointRow() const { return m_dash_point_row; }

    /// Sets the icon and the description from the reward's rows.
    void Initialize();
    /// Adds `multiplier` x the amount to the save's pending rewards; false when nothing was added.
    bool SaveReward(int multiplier) const;
    /// A player resource of the three skill kinds (walls, shower, giant coin).
    bool IsSkillReward() const;
    std::string ToString() const;

    /// Draws a row's reward id through its child groups (each child from its own group, windowed by
    /// max(level, 1) and the VIP level + 1); empty, logged, when a group has no candidate.
    static std::string DrawRewardID(const ChestRewardData& row, const Window& window);
    /// A uniform amount from the row's inclusive range.
    static int DrawAmount(const ChestRewardData& row);

    /// The stream chest rolls draw from: its own, so rolling chests never shifts the draws of the
    /// machine; seeded at first use from (without advancing) the shared stream.
    static engine::Random& Stream();
    static void ResetStream();

private:
    RowPtr<ChestRewardData> m_row;
    std::string m_reward_id;
    int m_amount = 0;
    std::string m_icon;
    std::string m_description;
    bool m_dash_point_row = false;
};
