#pragma once
#include <string>

#include "engine/core/Core.h"

/// The premium item "PrizelineSpawn" through which a prize-line drop is bought (four prizes) or earned
/// by a video (one prize). Each request names its line and its size itself, so a second request made
/// while a video plays cannot redirect the first one's reward.
class PrizelineSpawnPremiumItem : public engine::Component {
    DECLARE_COMPONENT(PrizelineSpawnPremiumItem)
public:
    static constexpr const char* IDENTIFIER = "PrizelineSpawn";
    /// The key of the lifetime count of activations.
    static constexpr const char* ACTIVATIONS_KEY = "PremiumItem::ActivationsLifetimePrizelineSpawn";

    /// The line this item drops when run without a request (scene data).
    std::string prizelineIdentifier;

    /// Queues the drop of a line (one prize or four) and counts the activation; nothing for an empty id.
    void apply_effects(const std::string& line_id, bool one_prize);
    /// Drops the item's own line, all four prizes.
    void Excute() { apply_effects(prizelineIdentifier, false); }
    /// The item has no price of its own: the line's drop price is charged.
    int PremiumCurrencyBaseCost() const { return -1; }
    /// A rewarded video is ready for the drop placement.
    bool IsVideoAvailable() const;
    int ActivationsLifetime() const;

    /// The item of the scene (on the drop queue's object), or none.
    static PrizelineSpawnPremiumItem* Find();
};
