/*
 * Models one badge board: it builds the pieces and the reward chest from its data row, answers
 * lookups by piece id and keeps the claimed flag. Creating, collecting, guttering or discarding an
 * item goes through the matching piece and then out as an event carrying the board id. Collecting
 * is the one outcome that changes a count, and it also tests for completion. Counts are stored by
 * the pieces, while the claimed flag goes to the player save.
 */
#include "prizes/badges/BadgeTheme.h"

#include <algorithm>

#include "app/host/FlurryAnalysis.h"
#include "data/config/DataManager.h"
#include "data/config/EnumNames.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "machine/field/ItemCollectable.h"
#include "rewards/chests/ChestManager.h"

namespace {
const std::string kEmpty;
}

// Without a row the board stays empty: no pieces, no chest and an empty identifier.
BadgeTheme::BadgeTheme(RowPtr<BadgeThemeData> data) : m_data(std::move(data)) {
    load();
    if (!m_data)
        return;
    m_reward_chest = ChestManager::GenerateChest(m_data->chest_id, std::string(EnumName(m_data->id)));
    if (m_reward_chest) {
        const auto& rewards = m_reward_chest->Rewards();
        // A chest with fewer than two rewards leaves the missing part of the text empty instead of
        // reading past the list.
        const std::string first = rewards.size() > 0 ? rewards[0].Description() : std::string();
        const std::string second = rewards.size() > 1 ? rewards[1].Description() : std::string();
        m_reward_description = "Complete the set to win\n[ffd200]" + first + "[-] [00ee11]" + second + "[-]";
    }
}

const std::string& BadgeTheme::Identifier() const {
    return m_data ? m_data->GroupID() : kEmpty;
}

std::string BadgeTheme::ClaimedKey() const {
    return "BadgeThemeReward." + Identifier() + ".IsClaimed";
}

void BadgeTheme::load() {
    // Pieces are appended below, so a second run would double them; m_loaded prevents that.
    if (m_loaded || !m_data)
        return;
    const auto& ids = m_data->Badges();
    for (size_t i = 0; i < ids.size(); ++i) {
        RowPtr<BadgeData> row = DataManager::GetBadgeDataByID(ids[i]);
        // The slot is kept even without a row. If the third id is unknown, the fourth is still
        // slot 4, so its save key and template path do not shift.
        if (!row)
            engine::Log::Error("Badge board " + Identifier() + ": no badge row " + ids[i]);
        auto piece = std::make_unique<BadgePiece>(Identifier(), static_cast<int>(i), std::move(row));
        piece->load();
        // The size is read before push_back, which makes it the position the new piece is about to
        // take.
        m_index.emplace(ids[i], m_pieces.size());
        m_pieces.push_back(std::move(piece));
    }
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    m_is_claimed = save && save->get_bool(ClaimedKey(), false);
    m_loaded = true;
}

void BadgeTheme::save() {
    // Before loading, the claimed flag is just its initial value, and writing it would replace the
    // stored one.
    if (!m_loaded)
        return;
    for (const auto& piece : m_pieces)
        if (piece->IsLoaded())
            piece->save();
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->set_bool(ClaimedKey(), m_is_claimed);
}

// Counts different pieces, not collections: three copies of one piece add 1.
int BadgeTheme::NumPieccesCollected() const {
    const auto collected = std::count_if(m_pieces.begin(), m_pieces.end(),
                                         [](const auto& piece) { return piece->NumCollected() > 0; });
    return std::min(static_cast<int>(collected), kPiecesPerBoard);
}

bool BadgeTheme::IsLocked() const {
    // One collected piece opens the board early. With unlock level 10 and a player at level 8, it
    // is locked at 0 pieces and open from the first one on.
    return m_data && Progression::CurrentPlayerLevel() < m_data->unlock_level && NumPieccesCollected() == 0;
}

void BadgeTheme::set_IsClaimed(bool claimed) {
    m_is_claimed = claimed;
    // Stored at once and before the event, so a listener already finds the new state in the save.
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->set_bool(ClaimedKey(), claimed);
    OnClaimStateChangeEvent.Raise(claimed);
}

BadgePiece* BadgeTheme::get_piece(const std::string& piece_id) const {
    const auto it = m_index.find(piece_id);
    return it == m_index.end() ? nullptr : m_pieces[it->second].get();
}

// A result of 0 means either the first piece or an unknown id; get_piece tells the two apart.
int BadgeTheme::get_piece_index(const std::string& piece_id) const {
    const auto it = m_index.find(piece_id);
    return it == m_index.end() ? 0 : static_cast<int>(it->second);
}

ItemCollectable* BadgeTheme::create_item(const std::string& item_id, bool display_only) {
    BadgePiece* piece = get_piece(item_id);
    if (!piece)
        return nullptr;
    if (!display_only)
        if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
            analytics->LogBadgeRateEvent(static_cast<int>(m_data->id), piece->Slot(), false);
    ItemCollectable* item = piece->create_item(display_only);
    if (item && !display_only)
        on_badge_piece_created_event.Raise(Identifier(), item_id, item->MetricsId());
    return item;
}

bool BadgeTheme::collect_item(ItemCollectable* item) {
    BadgePiece* piece = item ? get_piece(item->ItemId()) : nullptr;
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogBadgeRateEvent(static_cast<int>(m_data->id), piece ? piece->Slot() : 1, true);
    if (!piece)
        return false;
    // Counted first, so the event below carries the new total and the completion test includes
    // this piece.
    piece->collect_item();
    on_badge_piece_collected_event.Raise(Identifier(), piece->Identifier(), piece->NumCollected(), false,
                                         item->MetricsId());
    // Also true for each duplicate collected on a full board, so the completed event is raised
    // again then. A listener that wants only the first completion has to compare states itself, as
    // BadgeManager::collect_item does.
    if (NumPieccesCollected() == kPiecesPerBoard) {
        if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
            analytics->LogBadgeCompleteEventOnce(static_cast<int>(m_data->id),
                                                 Progression::CurrentPlayerLevel(), m_data->unlock_level);
        on_badge_board_completed_event.Raise(m_data->id);
    }
    return true;
}

// Leaves the piece's count alone; false means that the item is null or not from this board, and no
// event is raised.
bool BadgeTheme::gutter_item(ItemCollectable* item) {
    if (!item || !get_piece(item->ItemId()))
        return false;
    on_badge_piece_guttered_event.Raise(Identifier(), item->ItemId(), item->MetricsId());
    return true;
}

bool BadgeTheme::discard_item(ItemCollectable* item) {
    if (!item || !get_piece(item->ItemId()))
        return false;
    // Unlike the guttered event, this one carries no metrics id.
    on_badge_piece_discarded_event.Raise(Identifier(), item->ItemId());
    return true;
}
