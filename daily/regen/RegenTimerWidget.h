#pragma once
#include <string>

#include "engine/core/Core.h"

namespace engine {
class UILabel;
class UIProgressBar;
}  // namespace engine

/// The HUD's next-free-coin display under the coin counter: a bar that fills toward the next
/// regenerated coin (1 - seconds / online rate) and the "Next in" seconds; both clear at the limit.
class RegenTimerWidget : public engine::Component {
    DECLARE_COMPONENT(RegenTimerWidget)
public:
    /// The colour-coded countdown text (seconds as two digits).
    static constexpr const char* NEXT_IN_FORMAT = "[b7deff]Next in :[-] [FF0000]%02d";

    engine::Handle<engine::UIProgressBar> onlineRegenProgress;
    engine::Handle<engine::UILabel> label_NextIn;

    /// The countdown text for `seconds` (empty for -1).
    static std::string NextInText(int seconds);
    /// The bar's value for `seconds`: 0 at the limit.
    static float ProgressFor(int seconds);

    void UpdateRegenTimer(int seconds);
    int LastSeconds() const { return m_last_seconds; }

    void Awake() override;

private:
    int m_last_seconds = -1;
};
