#pragma once
#include <vector>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

class Coin;

/// The coin wave: a designed layout of plain coins placed over the field that fall straight down for
/// a moment (they may only drop and turn about the vertical) and are then set free. The machine's
/// wave landing trigger marks them landed while they fall.
class CoinEffectWave : public Module<CoinEffectWave> {
    DECLARE_COMPONENT(CoinEffectWave)
public:
    /// One coin of the layout.
    struct CoinWaveObjectData {
        engine::Vector3 Position;
        engine::Quaternion Rotation = engine::Quaternion::identity();
    };
    /// Freeze x and z position and x and z rotation.
    static constexpr int WAVE_CONSTRAINTS = 90;

    /// The layout of one wave (set by the scene).
    std::vector<CoinWaveObjectData> m_coin_wave_object_data;
    float m_coin_wave_constraint_duration = 1.35f;

    /// Starts a wave; nothing without an open machine.
    void activate();
    /// One wave as a routine that can be waited for: placed, pinned, then freed.
    engine::Routine activate_routine();
    /// Replaces the layout with the poses of the given coins, in order; an empty list changes nothing.
    void set_coin_wave_selection(const std::vector<engine::GameObject*>& coin_objects);
    /// Whether `coin` was placed by the last wave and has not left the field since.
    bool IsWaveCoin(const Coin* coin) const;
    /// The coins of the last wave that are still on the field.
    std::vector<Coin*> WaveCoins() const;

    void OnDisable() override;

private:
    void release_wave_coins();
    static void ShowLandingTrigger(bool on);

    std::vector<engine::Handle<Coin>> tempCoinList;
};
