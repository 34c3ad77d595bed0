#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/config/TableTypes.h"
#include "data/rows/BadgeThemeData.h"
#include "engine/core/Event.h"
#include "prizes/badges/BadgePiece.h"
#include "rewards/chests/Chest.h"

class ItemCollectable;

/// One badge board: nine pieces, its completion chest and whether that chest was claimed.
class BadgeTheme {
public:
    static constexpr int kPiecesPerBoard = 9;

    /// Loads the pieces and the claimed flag and rolls (or restores) the completion chest.
    explicit BadgeTheme(RowPtr<BadgeThemeData> data);

    void load();
    void save();

    const std::string& Identifier() const;
    const RowPtr<BadgeThemeData>& ThemeData() const { return m_data; }
    const std::vector<std::unique_ptr<BadgePiece>>& AllBadgePiece() const { return m_pieces; }
    /// Pieces collected at least once, at most 9.
    int NumPieccesCollected() const;
    bool IsComplete() const { return NumPieccesCollected() > kPiecesPerBoard - 1; }
    /// Below its unlock level with nothing collected yet.
    bool IsLocked() const;
    bool IsClaimed() const { return m_is_claimed; }
    /// Stores the flag and raises `OnClaimStateChangeEvent`.
    void set_IsClaimed(bool claimed);
    const std::shared_ptr<Chest>& RewardChest() const { return m_reward_chest; }
    const std::string& RewardDescription() const { return m_reward_description; }

    BadgePiece* get_piece(const std::string& piece_id) const;
    /// Index of the piece (0 when unknown).
    int get_piece_index(const std::string& piece_id) const;
    /// The piece's item (analytics logged, created event raised); null for an unknown piece.
    ItemCollectable* create_item(const std::string& item_id, bool display_only);
    /// Counts a collection of the item's piece: false for an unknown piece. Raises the collected event,
    /// and the completed event while the board is complete.
    bool collect_item(ItemCollectable* item);
    bool gutter_item(ItemCollectable* item);
    bool discard_item(ItemCollectable* item);

    engine::Event<BadgeThemeType> on_badge_board_completed_event;
    /// (board id, piece id, metrics id)
    engine::Event<std::string, std::string, std::string> on_badge_piece_created_event;
    /// (board id, piece id, number collected, is ride piece, metrics id)
    engine::Event<std::string, std::string, int, bool, std::string> on_badge_piece_collected_event;
    engine::Event<std::string, std::string, std::string> on_badge_piece_guttered_event;
    engine::Event<std::string, std::string> on_badge_piece_discarded_event;
    engine::Event<bool> OnClaimStateChangeEvent;

    std::string ClaimedKey() const;

private:
    RowPtr<BadgeThemeData> m_data;
    std::vector<std::unique_ptr<BadgePiece>> m_pieces;
    std::map<std::string, size_t> m_index;
    std::shared_ptr<Chest> m_reward_chest;
    std::string m_reward_description;
    bool m_loaded = false;
    bool m_is_claimed = false;
};
