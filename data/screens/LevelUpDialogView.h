#pragma once
#include "data/config/TableTypes.h"
#include "data/rows/LevelData.h"

/// What the progression asks of the level-up dialog: whether it is open, show it, and refresh it
/// with the row and level of the latest level-up. The dialog binds itself with
/// `Progression::SetLevelUpDialog` and unbinds itself before it is destroyed.
class LevelUpDialogView {
public:
    virtual ~LevelUpDialogView() = default;
    virtual bool IsLevelUpDialogActive() const = 0;
    virtual void ShowLevelUpDialog(const RowPtr<LevelData>& row, int level) = 0;
    virtual void RefreshLevelUpDialog(const RowPtr<LevelData>& row, int level) = 0;
};
