#pragma once
#include <array>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

/// Six drop indicators that each recharge one plow cycle after use. Nothing in the game uses them;
/// they are kept for machines that limit drops. The speed boost scales their cooldowns while it runs.
class CoinDropLimiter : public Module<CoinDropLimiter> {
    DECLARE_COMPONENT(CoinDropLimiter)
public:
    static constexpr int TotalIndicators = 6;

    engine::Event<int> onUsedIndicatorChangedEvent;

    int NumUsedIndicators() const { return m_num_used_indicators; }
    void set_NumUsedIndicators(int value);
    int NumAvailableIndicators() const { return std::max(TotalIndicators - m_num_used_indicators, 0); }
    bool IsInstantRegenOn() const { return m_is_instant_regen_on; }
    void set_IsInstantRegenOn(bool on);
    /// Uses one indicator (with a machine, a free slot and no instant regeneration).
    void remove_indicator();
    /// When the last used indicator is full again; minus infinity when none is used.
    float NextFullIndicatorsTime() const;
    /// The speed boost's factor on every cooldown, 1 without the boost (values below 0 count as 0).
    float CooldownFactor() const { return m_cooldown_factor; }
    void set_CooldownFactor(float factor) { m_cooldown_factor = factor > 0.0f ? factor : 0.0f; }

    void Update() override;

private:
    std::array<float, TotalIndicators> m_indicator_start_times{};
    std::array<float, TotalIndicators> m_indicator_cooldowns{};
    int m_num_used_indicators = 0;
    bool m_is_instant_regen_on = false;
    float m_cooldown_factor = 1.0f;
};
