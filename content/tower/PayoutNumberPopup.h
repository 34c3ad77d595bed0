#pragma once
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/UILabel.h"

/// A number that floats up from a point of the UI and fades: the "+N" of the coin tower's payout. One
/// label, reused; a new number replaces the one still floating.
class PayoutNumberPopup : public engine::Component {
    DECLARE_COMPONENT(PayoutNumberPopup)
public:
    static constexpr float RISE = 140.0f;
    static constexpr float HOLD_SECONDS = 0.9f;
    static constexpr float FADE_SECONDS = 0.6f;

    engine::Handle<engine::UILabel> label;

    /// Shows `text` at the UI position in the colour; it rises and fades on real time.
    void Show(const std::string& text, engine::Vector3 position, engine::Color color);
    bool IsShowing() const;

private:
    engine::Routine Float(engine::Vector3 from);
    engine::RoutineHandle m_routine;
};
