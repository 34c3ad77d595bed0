#pragma once
#include <functional>
#include <utility>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

/// The size of a slot machine reward, for its win effect.
enum class SlotRewardFXType {
    DisplaySpecialCoin = 0,
    SmallAmountCoin = 1,
    MediumAmountCoin = 2,
    LargeAmountCoin = 3,
    SmallAmountCash = 4,
    LargeAmountCash = 5,
};
/// The currency a win effect throws.
enum class CurrencyWonType { Coin = 0, Cash = 1 };

/// One entry point for the win effects of the slot machine and the machine's one-off particle effects
/// (the coin-convert sparkle). The slot effects forward to the effect components the slot machine
/// installs (`throwCurrency`); without them they do nothing.
class EffectManager : public Module<EffectManager> {
    DECLARE_COMPONENT(EffectManager)
public:
    static constexpr float kConvertFXLifetime = 2.0f;

    float smallCoinPercent = 0.3f;
    float mediumCoinPercent = 0.6f;
    float largeCoinPercent = 1.0f;
    float smallCashPercent = 0.5f;
    float largeCashPercent = 1.0f;
    /// The coin or cash throw: share of its particles and the currency. Installed by the slot machine.
    std::function<void(float share, CurrencyWonType currency)> throwCurrency;

    /// The share of particles and the currency of a reward size (any other size: none, coins).
    std::pair<float, CurrencyWonType> CurrencyThrowOf(SlotRewardFXType type) const {
        switch (type) {
            case SlotRewardFXType::SmallAmountCoin:
                return {smallCoinPercent, CurrencyWonType::Coin};
            case SlotRewardFXType::MediumAmountCoin:
                return {mediumCoinPercent, CurrencyWonType::Coin};
            case SlotRewardFXType::LargeAmountCoin:
                return {largeCoinPercent, CurrencyWonType::Coin};
            case SlotRewardFXType::SmallAmountCash:
                return {smallCashPercent, CurrencyWonType::Cash};
            case SlotRewardFXType::LargeAmountCash:
                return {largeCashPercent, CurrencyWonType::Cash};
            default:
                return {0.0f, CurrencyWonType::Coin};
        }
    }
    void ActivateSlotCurrencyThrowEffect(SlotRewardFXType fxType) {
        const auto [share, currency] = CurrencyThrowOf(fxType);
        if (throwCurrency)
            throwCurrency(share, currency);
    }

    /// The coin-convert effect; without one the conversion plays nothing.
    engine::Handle<engine::GameObject> m_coin_convert_fx;

    /// Shows the coin-convert effect at `position`, turned -90 degrees about x.
    void PlayCoinConvertFX(const engine::Vector3& position) {
        ++m_convert_fx_count;
        const engine::GameObject* effect = m_coin_convert_fx.get();
        engine::Engine* engine = engine::Engine::Current();
        if (!effect || !engine)
            return;
        engine::GameObject* shown =
            engine->scene().Instantiate(effect, position, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        if (shown)
            engine::Object::Destroy(shown, kConvertFXLifetime);
    }
    int ConvertFXCount() const { return m_convert_fx_count; }

protected:
    void AttemptToInitialize() override {}

private:
    int m_convert_fx_count = 0;
};
