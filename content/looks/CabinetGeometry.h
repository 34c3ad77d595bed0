#pragma once
#include "content/machine/TolvaneGeometry.h"

// The looks place every visual part from the machine's own geometry, the numbers its physics content
// is built from, so a change there moves the visuals with it.
namespace content::looks {
namespace geometry = ::tolvane;
}
