#pragma once
#include <string>

#include "engine/core/Core.h"

/// The floating numbers over the machine ("+N" over a payout), as the GUI manager and the machine know
/// them. The HUD's popup-number manager implements it; the GUI manager holds the scene's one instance
/// and sets it up.
class FloatingNumbers : public engine::Component {
public:
    /// Builds the pool of number labels; the GUI manager calls it once at its set-up.
    virtual void Initialize() = 0;
    /// Shows `text` in `color` at a point of the GUI manager's space, `size` times the template's size
    /// (0: the template's size). Nothing when no label is free.
    virtual void CreateNewPopup(const engine::Vector3& popupCreationPoint, const std::string& textToDisplay,
                                const engine::Color& textColor, float size) = 0;
};
