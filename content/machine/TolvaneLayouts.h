#pragma once
#include <vector>

#include "machine/field/ItemCollectableSaveData.h"

namespace content {

/// The coins every starting board of "Tolvane" holds: a pile that a running machine left from the
/// plow's face to the front edge, resting as it lies, so the first pushes carry coins over the edge.
std::vector<ItemCollectableSaveData> TolvaneBasicLayout();
/// The extra layouts a starting board adds one of (chosen by the "StartingLayoutIndex" test group).
std::vector<ItemCollectableSaveDataCollection> TolvaneVariableLayouts();

}  // namespace content
