#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Top of a UI hierarchy. Content is laid out for a virtual screen of `manualWidth` x `manualHeight`
/// UI units (720 x 1280); the root scales itself so that this virtual screen fits the window (the
/// smaller of the two ratios), which makes one world unit below it one screen pixel. On a window of
/// another aspect the visible area (`activeWidth` x `activeHeight`) grows on the longer side; anchors
/// follow it. Every UI object lives on layer `kLayer`.
class UIRoot : public Component {
    DECLARE_COMPONENT(UIRoot)

public:
    static constexpr int kLayer = 5;
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    int manualWidth = kDefaultWidth;
    int manualHeight = kDefaultHeight;

    void Awake() override;
    void Update() override;
    /// Re-reads the screen size and rescales; returns true when the scale changed.
    bool UpdateScale();

    /// Screen pixels per UI unit.
    float pixelScale() const;
    /// UI units per screen pixel.
    float pixelSizeAdjustment() const;
    /// Size of the visible area in UI units.
    float activeWidth() const;
    float activeHeight() const;
};

}  // namespace engine
