#pragma once

class FTUESpawnManager;
class Machine;

namespace content {

/// A new player's scripted first special spawns on the machine "Tolvane": a shower coin in the middle
/// of the front area, then a gift coin and a wall coin to either side, each replacing the plain coin
/// nearest its point. The machine carries no prizes yet, so the prize list stays empty.
void AuthorFirstSpawns(FTUESpawnManager* manager, const Machine* machine_template);

}  // namespace content
