#pragma once
#include "data/config/TableTypes.h"
#include "data/rows/ChestRewardData.h"
#include "engine/core/Core.h"

/// What the screens ask of a widget that shows one chest reward row (its icon or 3D model and its
/// count); the rewards subsystem writes the widget, the level-up dialog finds it on its reward item.
class RewardDisplayView : public engine::Component {
public:
    /// Shows the row (nothing when a row is already on show).
    virtual void ActuateRow(const RowPtr<ChestRewardData>& row) = 0;
    /// Takes the shown row off and returns its models.
    virtual void Deactuate() = 0;
    virtual bool IsActuted() const = 0;
};
