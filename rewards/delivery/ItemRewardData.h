#pragma once
#include <optional>

class ItemCollectable;

/// What an item's configuration row says it pays, by the item's system: a coin's `ItemData` (with its
/// upgrade bonuses), a prize's `PrizeData`, a badge piece's `BadgeData`. None when the item has no row
/// (another kind of item, or an unknown data id): the reward then falls back to its own amount. A row
/// that says 0 pays 0.
namespace ItemRewardData {

std::optional<int> Coins(const ItemCollectable& item);
std::optional<int> XP(const ItemCollectable& item);
std::optional<int> ShakePoints(const ItemCollectable& item);

}  // namespace ItemRewardData
