#pragma once
#include <vector>

#include "machine/field/ItemCollectableSaveData.h"

namespace content {

/// The coins every starting board of "Tolvane" holds: one flat layer over the board in front of the
/// plow, so the first drops already push coins over the edge.
std::vector<ItemCollectableSaveData> TolvaneBasicLayout();
/// The extra layouts a starting board adds one of (chosen by the "StartingLayoutIndex" test group).
std::vector<ItemCollectableSaveDataCollection> TolvaneVariableLayouts();

}  // namespace content
