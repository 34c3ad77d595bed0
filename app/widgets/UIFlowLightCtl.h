#pragma once
#include <map>
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/AnimationCurve.h"

namespace engine {
class Material;
class UISprite;
}  // namespace engine

/// A bright band sweeping across a UI sprite (the flow light). The band's place along the sprite is
/// `mUvAdd` (0..1, advanced by `mUvSpeed` every frame) and its brightness `curve(time / mDuration)` x
/// `mPower`. The sprite draws with `picMat`, and each time it is drawn its render hook writes the band's
/// place and brightness ("_FlowLightOffset", "_FlowLightPower") and the sprite's rectangle in its atlas
/// ("_WidthRate", "_HeightRate", "_XOffset", "_YOffset") to that material; the overlay shader adds the
/// band only where the sprite's texels are opaque, so it takes the sprite's shape. Sprites of one
/// `ShareGroup` (0 or more) share one material; since the rectangle is written per draw, sprites of
/// different rectangles may share a group.
class UIFlowLightCtl : public engine::Component {
    DECLARE_COMPONENT(UIFlowLightCtl)
public:
    float mUvSpeed = 0.02f;
    float mDuration = 3.0f;
    float mPower = 1.0f;
    int ShareGroup = -1;
    engine::AnimationCurve curve =
        engine::AnimationCurve::FromPoints({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.35f, 0.0f}, {1.0f, 0.0f}},
                                           engine::AnimationCurve::Interpolation::Linear);
    /// Set-up (once): the sprite, its material (own or the group's), its atlas rates; starts playing.
    void Initialize();
    /// Writes the atlas rates to the material.
    void Actuate();
    /// The sprite's render hook: this sprite's rates and, while playing, the band to `material`.
    void OnSpriteRender(engine::Material& material) const;
    void PlayFlow();
    void StopFlow();
    /// Writes the band's place and brightness to `material` (the draw call's material).
    void UpdateMaterial(engine::Material* material) const;
    /// Leaves the share group; the group's material goes with its last sprite.
    void UpdateReference();

    bool IsPlaying() const { return mIsPlaying; }
    float UvAdd() const { return mUvAdd; }
    float Power() const { return powerVal; }
    float WidthRate() const { return widthRate; }
    float HeightRate() const { return heightRate; }
    float XOffsetRate() const { return xOffsetRate; }
    float YOffsetRate() const { return yOffsetRate; }
    engine::Material* Material() const { return picMat.get(); }
    /// Sprites still using `group`'s material (0 when the group is gone).
    static int GroupReferences(int group);
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WriteRates(engine::Material& material) const;
    /// Draws the sprite with `picMat` and hooks its renders (undone by `ReleaseSprite`).
    void BindSprite(engine::UISprite* sprite);
    void ReleaseSprite();

    float mUvAdd = 0.0f;
    bool mIsPlaying = false;
    std::shared_ptr<engine::Material> picMat;
    float widthRate = 0.0f, heightRate = 0.0f, xOffsetRate = 0.0f, yOffsetRate = 0.0f;
    engine::Handle<engine::UISprite> sp;
    bool isInitialize = false;
    float timeCount = 0.0f;
    float powerVal = 0.0f;
    bool m_in_group = false;

    static inline std::map<int, std::shared_ptr<engine::Material>> ShareGroudMat;
    static inline std::map<int, int> ReferenceCount;
};
