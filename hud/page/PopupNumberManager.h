#pragma once
#include <memory>

#include "app/framework/resources/SceneObjectPool.h"
#include "app/gui/FloatingNumbers.h"

class PopupNumber;

/// The floating "+N" numbers over the machine: pooled labels that rise and fade in a second. The pool
/// starts with `INITIAL_POOL_SIZE` labels and grows while every label floats, up to `MAX_POOL_SIZE`, so
/// a wave of payouts shows a number for each coin without the pool growing without bound.
class PopupNumberManager : public FloatingNumbers {
    DECLARE_COMPONENT(PopupNumberManager)
public:
    static constexpr int INITIAL_POOL_SIZE = 5;
    static constexpr int MAX_POOL_SIZE = 24;
    static constexpr float DefaultPopupLocalScale = 1.0f;
    /// The two heights numbers show at: above `HIGH_BAND_FROM` they float from the upper band.
    static constexpr float HIGH_BAND_FROM = -300.0f;
    static constexpr float HIGH_BAND = -330.0f;
    static constexpr float LOW_BAND = -530.0f;

    /// The number template; its pool is built from one instance under `PopupNumberPool`.
    engine::Handle<PopupNumber> popupNumberTemplate;
    engine::Handle<engine::Transform> PopupNumberPool;

    void Initialize() override;
    void CreateNewPopup(const engine::Vector3& popupCreationPoint, const std::string& textToDisplay,
                        const engine::Color& textColor, float size) override;
    void Recycle(PopupNumber* number);

    /// The height a number requested at `height` shows at.
    static float BandHeight(float height) { return height > HIGH_BAND_FROM ? HIGH_BAND : LOW_BAND; }
    int PoolSize() const { return m_pool ? m_pool->PoolSize() : 0; }
    int FloatingCount() const;

    /// Takes back the numbers that have faded.
    void Update() override;
    void OnDestroy() override;

private:
    /// A clone of the manager starts without a pool of its own (its `Initialize` builds one).
    struct PoolHolder {
        PoolHolder() = default;
        PoolHolder(const PoolHolder&) {}
        PoolHolder& operator=(const PoolHolder&) { return *this; }
        std::unique_ptr<SceneObjectPool<PopupNumber>> pool;
        SceneObjectPool<PopupNumber>* operator->() const { return pool.get(); }
        explicit operator bool() const { return static_cast<bool>(pool); }
    };
    PoolHolder m_pool;
    std::vector<engine::Handle<PopupNumber>> m_floating;
};
