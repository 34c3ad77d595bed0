/*
 * Animates a light band by keeping its place and brightness per component and writing them to the
 * material the sprite draws with. Initialize picks or creates that material and hooks the sprite,
 * Update advances the band, and the hook writes the values again at each draw. The static maps
 * hold each group's material and user count and must change together. OnDestroy undoes the hook
 * and gives the reference back.
 */
#include "app/widgets/UIFlowLightCtl.h"

#include "engine/render/Material.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteData.h"

void UIFlowLightCtl::Awake() {
    Initialize();
}

void UIFlowLightCtl::Start() {
    Actuate();
}

// Guarded by a flag, so calling it by hand before Awake neither builds a second material nor
// counts the sprite twice.
void UIFlowLightCtl::Initialize() {
    if (isInitialize)
        return;
    isInitialize = true;
    engine::UISprite* sprite = gameObject()->GetComponent<engine::UISprite>();
    sp = sprite;
    // A negative group means a private material, which is never entered in the maps or counted.
    if (ShareGroup < 0) {
        picMat = std::make_shared<engine::Material>(engine::ShaderType::Transparent, "FlowLight");
    } else if (auto found = ShareGroudMat.find(ShareGroup); found != ShareGroudMat.end()) {
        picMat = found->second;
        ++ReferenceCount[ShareGroup];
        m_in_group = true;
    } else {
        picMat = std::make_shared<engine::Material>(engine::ShaderType::Transparent, "FlowLight");
        ShareGroudMat[ShareGroup] = picMat;
        ReferenceCount[ShareGroup] = 1;
        m_in_group = true;
    }
    // The sprite's rectangle in its atlas texture as fractions; the atlas counts y from the top,
    // texture coordinates from the bottom.
    if (const engine::UISpriteData* data =
            sprite ? sprite->catalogue().Find(sprite->spriteName()) : nullptr) {
        const engine::Texture* texture = data->texture.get();
        const float w = texture ? static_cast<float>(texture->width()) : 0.0f;
        const float h = texture ? static_cast<float>(texture->height()) : 0.0f;
        if (w > 0.0f && h > 0.0f) {
            widthRate = static_cast<float>(data->width) / w;
            heightRate = static_cast<float>(data->height) / h;
            xOffsetRate = static_cast<float>(data->x) / w;
            // In a texture 200 high, a sprite at y 50 and 30 high ends 120 above the bottom,
            // giving 0.6.
            yOffsetRate = (h - static_cast<float>(data->y) - static_cast<float>(data->height)) / h;
        }
    }
    BindSprite(sprite);
    mUvAdd = 0.0f;
    mIsPlaying = true;
    Actuate();
}

void UIFlowLightCtl::BindSprite(engine::UISprite* sprite) {
    if (!sprite)
        return;
    sprite->material = picMat;
    // The hook holds a weak handle, so a sprite that outlives this component does not call into a
    // destroyed object.
    sprite->onRender = [self = engine::Handle<UIFlowLightCtl>(this)](engine::Material& material) {
        if (const UIFlowLightCtl* light = self.get())
            light->OnSpriteRender(material);
    };
}

void UIFlowLightCtl::ReleaseSprite() {
    engine::UISprite* sprite = sp.get();
    // If the sprite has been given another material since, both that material and the hook are
    // left alone.
    if (!sprite || sprite->material != picMat)
        return;
    sprite->material.reset();
    sprite->onRender = nullptr;
}

void UIFlowLightCtl::Actuate() {
    if (engine::Material* material = picMat.get())
        WriteRates(*material);
}

void UIFlowLightCtl::WriteRates(engine::Material& material) const {
    material.SetFloat(engine::UIFlowLight::kWidthRate, widthRate);
    material.SetFloat(engine::UIFlowLight::kHeightRate, heightRate);
    material.SetFloat(engine::UIFlowLight::kXOffset, xOffsetRate);
    material.SetFloat(engine::UIFlowLight::kYOffset, yOffsetRate);
}

void UIFlowLightCtl::OnSpriteRender(engine::Material& material) const {
    // A share group's sprites may differ in rectangle, so each draw brings its own.
    WriteRates(material);
    UpdateMaterial(&material);
}

void UIFlowLightCtl::Update() {
    if (!mIsPlaying)
        return;
    timeCount += engine::Time::deltaTime();
    // Per frame, not per second: the band sweeps once every 1 / mUvSpeed frames.
    mUvAdd += mUvSpeed;
    // One subtraction brings the place back below 1 only while mUvSpeed is at most 1.
    if (mUvAdd >= 1.0f)
        mUvAdd -= 1.0f;
    if (mDuration > 0.0f) {
        while (timeCount >= mDuration)
            timeCount -= mDuration;
        // With the default curve and a 3 second duration, the brightness peaks at 0.45 s, is back
        // to zero at 1.05 s and stays there until the cycle restarts.
        powerVal = curve.Evaluate(timeCount / mDuration) * mPower;
    } else {
        // Without a positive duration there is no cycle to divide by, so the band stays dark.
        powerVal = 0.0f;
    }
    UpdateMaterial(picMat.get());
}

void UIFlowLightCtl::UpdateMaterial(engine::Material* material) const {
    if (!material || !mIsPlaying)
        return;
    material->SetFloat(engine::UIFlowLight::kOffset, mUvAdd);
    material->SetFloat(engine::UIFlowLight::kPower, powerVal);
}

void UIFlowLightCtl::PlayFlow() {
    mUvAdd = 0.0f;
    timeCount = 0.0f;
    mIsPlaying = true;
}

void UIFlowLightCtl::StopFlow() {
    mIsPlaying = false;
    mUvAdd = 0.0f;
    timeCount = 0.0f;
    powerVal = 0.0f;
    // Zeros are written directly because UpdateMaterial does nothing once mIsPlaying is false.
    if (engine::Material* material = picMat.get()) {
        material->SetFloat(engine::UIFlowLight::kOffset, 0.0f);
        material->SetFloat(engine::UIFlowLight::kPower, 0.0f);
    }
}

// Clearing m_in_group first makes a second call harmless to the count. ShareGroup must still hold
// the value it had on joining, since it is the key used here.
void UIFlowLightCtl::UpdateReference() {
    if (!m_in_group)
        return;
    m_in_group = false;
    auto count = ReferenceCount.find(ShareGroup);
    // The count can be gone already if ResetStatics ran while this sprite was still in its group.
    if (count == ReferenceCount.end())
        return;
    if (--count->second <= 0) {
        ReferenceCount.erase(count);
        ShareGroudMat.erase(ShareGroup);
    }
}

void UIFlowLightCtl::OnDestroy() {
    // Must come before picMat is reset, because ReleaseSprite compares the sprite's material with
    // it.
    ReleaseSprite();
    UpdateReference();
    picMat.reset();
}

int UIFlowLightCtl::GroupReferences(int group) {
    const auto found = ReferenceCount.find(group);
    return found == ReferenceCount.end() ? 0 : found->second;
}

void UIFlowLightCtl::ResetStatics() {
    ShareGroudMat.clear();
    ReferenceCount.clear();
}
