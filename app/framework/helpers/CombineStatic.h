#pragma once
#include "engine/core/Core.h"

/// Marks its object and children for static batching. This renderer batches by material on its own,
/// so there is nothing further to ask of it.
class CombineStatic : public engine::Component {
    DECLARE_COMPONENT(CombineStatic)
};
