#pragma once
#include <functional>
#include <memory>

#include "data/rows/MachineThemeData.h"

namespace engine {
class GameObject;
}

/// What the level page and the level-up dialog ask of a one-theme display: show a theme row, locked or
/// not. The machine's themes build the display (it needs their drawings); the screens create it on
/// first use through the factory that the scene set-up installs.
class MachineThemeDisplayView {
public:
    virtual ~MachineThemeDisplayView() = default;
    virtual void UpdateDisplay(const MachineThemeData& machineTheme, bool isLocked) = 0;
};

/// Builds a display bound to the widgets below `target`; unset: the screens show no theme picture.
using MachineThemeDisplayFactory =
    std::function<std::shared_ptr<MachineThemeDisplayView>(engine::GameObject* target)>;

/// Creates the display on first use and shows the theme; nothing without a factory or a target.
inline void ShowThemeOnDisplay(std::shared_ptr<MachineThemeDisplayView>& display,
                               const MachineThemeDisplayFactory& factory, engine::GameObject* target,
                               const MachineThemeData& theme, bool isLocked) {
    if (!display && factory && target)
        display = factory(target);
    if (display)
        display->UpdateDisplay(theme, isLocked);
}
