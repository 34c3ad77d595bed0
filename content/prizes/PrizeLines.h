#pragma once
#include <array>
#include <string>
#include <vector>

#include "content/prizes/PrizeModel.h"
#include "prizes/lines/PrizeLineType.h"

class FTUESpawnManager;
class PrizeManager;

namespace content::prizes {

/// One prize line as the scene authors it: its id (the configuration row's), its kind, its figure
/// and colours, and the data ids of its four prizes from the commonest to the rarest.
struct PrizeLineRecipe {
    const char* id;
    PrizeLineType type;
    PrizeShape shape;
    PrizePalette palette;
    std::array<const char*, 4> data_ids;
    const char* noun;  // "Camera": the prizes are "Bronze Camera" ... "Diamond Camera"
};

/// The seventeen prize lines in the scene's order.
const std::vector<PrizeLineRecipe>& PrizeLineRecipes();

/// Builds the prize lines under the prize manager: one `Collection` per line with its four prize
/// templates (figure, colliders, body, what a collected prize pays) and display models, and the
/// three spawn effects.
void BuildPrizeLines(PrizeManager* manager);

/// The scripted first prize of a new player: the first prize of the first line.
void AuthorFirstPrize(FTUESpawnManager* first_spawns, const PrizeManager* manager);

}  // namespace content::prizes
