#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class BadgeManager;

namespace content {

/// The ten badge boards' looks: the plaque's colours and outline shared by a board's nine pieces.
struct BadgeBoardLook {
    const char* board;  // the board identifier ("Egypt")
    int outline_sides;  // 0: round
};
const std::vector<BadgeBoardLook>& BadgeBoardLooks();

/// One badge piece template ("Badge", board, data id) with its model as first child, a convex
/// collider over plaque and emblem, a rigid body and its collection rewards (the row's coins, XP and
/// shake points).
std::unique_ptr<engine::GameObject> BuildBadgePieceTemplate(const std::string& board, int slot,
                                                            const std::string& data_id);

/// Gives the badge manager the builder of its piece templates (it registers one per board slot at
/// "Badges/{board}/Badge_{board}_{slot:00}" once the boards are read), its spawn setting and effects.
void BuildBadgePieces(BadgeManager& badges);

}  // namespace content
