#pragma once
#include "app/modules/Module.h"
#include "engine/core/Core.h"

/// The machine's one-off particle effects.
class EffectManager : public Module<EffectManager> {
    DECLARE_COMPONENT(EffectManager)
public:
    static constexpr float kConvertFXLifetime = 2.0f;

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
