#pragma once
#include "data/rows/MachineThemeData.h"
#include "data/screens/MachineThemeDisplayView.h"
#include "engine/core/Core.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

/// One theme shown on the level page and the level-up dialog: its drawing, its unlock level and a lock.
class GUIMachineThemeDisplay : public MachineThemeDisplayView {
public:
    engine::Handle<engine::UITexture> m_Tex_Theme;
    engine::Handle<engine::Transform> m_Trans_Lock;
    engine::Handle<engine::UILabel> m_Label_UnlockLevel;

    /// Binds the picture ("drawing"), the lock ("lock") and the label ("unlockLevel") below the target.
    void Initialize(engine::GameObject* target);
    void UpdateDisplay(const MachineThemeData& machineTheme, bool isLocked) override;
};
