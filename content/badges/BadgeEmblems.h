#pragma once
#include <functional>
#include <vector>

#include "content/looks/ShapeKit.h"

namespace content {

/// The raised picture on a badge piece, modelled on a plaque of radius 1 whose face lies at
/// `kBadgeFace`: `main` in the board's emblem colour, `accent` in its accent colour.
using BadgeEmblem = std::function<void(looks::ShapeKit& main, looks::ShapeKit& accent)>;
inline constexpr float kBadgeFace = 0.12f;

/// The nine emblems of a board, by the board identifier (slot order); empty for an unknown board.
const std::vector<BadgeEmblem>& BadgeEmblemsOf(const char* board);

}  // namespace content
