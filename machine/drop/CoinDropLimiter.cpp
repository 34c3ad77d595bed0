/*
 * Keeps the used indicators packed at the front of two parallel arrays, start times and cooldowns,
 * with the used count as their end. Using one fills the slot just past that end and then raises
 * the count; each update removes those whose scaled cooldown has run out. Changes of the count go
 * through its setter, which clamps it and raises the event.
 */
#include "machine/drop/CoinDropLimiter.h"

#include <algorithm>
#include <limits>

#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"

void CoinDropLimiter::set_NumUsedIndicators(int value) {
    m_num_used_indicators = std::clamp(value, 0, TotalIndicators);
    onUsedIndicatorChangedEvent.Raise(m_num_used_indicators);
}

void CoinDropLimiter::set_IsInstantRegenOn(bool on) {
    m_is_instant_regen_on = on;
    if (on)
        set_NumUsedIndicators(0);
}

void CoinDropLimiter::remove_indicator() {
    Machine* machine = MachineManager::CurrentMachine();
    if (!machine || m_num_used_indicators >= TotalIndicators || m_is_instant_regen_on)
        return;
    const auto slot = static_cast<size_t>(m_num_used_indicators);
    m_indicator_start_times[slot] = engine::Time::time();
    // Without a plow the cooldown is 0, so the next update frees the slot again.
    m_indicator_cooldowns[slot] = machine->Plow() ? machine->Plow()->CycleTime() : 0.0f;
    set_NumUsedIndicators(m_num_used_indicators + 1);
}

float CoinDropLimiter::NextFullIndicatorsTime() const {
    float latest = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < m_num_used_indicators; ++i)
        latest = std::max(latest, m_indicator_start_times[static_cast<size_t>(i)] +
                                      m_indicator_cooldowns[static_cast<size_t>(i)]);
    return latest;
}

void CoinDropLimiter::Update() {
    const float factor = m_cooldown_factor;
    const float now = engine::Time::time();
    for (int i = 0; i < m_num_used_indicators;) {
        const auto slot = static_cast<size_t>(i);
        if (m_indicator_start_times[slot] + factor * m_indicator_cooldowns[slot] <= now) {
            const auto last = static_cast<size_t>(m_num_used_indicators - 1);
            // The last used entry fills the gap and i stays put, so the moved entry is tested in
            // the same pass. With 3 used and slot 0 done, slot 2 moves to slot 0 and the count
            // becomes 2.
            m_indicator_start_times[slot] = m_indicator_start_times[last];
            m_indicator_cooldowns[slot] = m_indicator_cooldowns[last];
            set_NumUsedIndicators(m_num_used_indicators - 1);
        } else {
            ++i;
        }
    }
}
