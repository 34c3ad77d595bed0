/*
 * Turns a UI panel's rectangle into a clip range for shaders. Clip asks GetClipRange, which first
 * drops outdated entries through FollowScreenSize, then returns the cached range or projects the
 * panel through the UI camera. The cache is static, so instances share one entry per type: the
 * first range taken for a type serves until the screen size changes or ResetStatics runs, even if
 * the panel moves.
 */
#include "app/gui/ModelClip.h"

#include <string>

#include "app/gui/GUIManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"

namespace {

const char* TypeName(ModelClipType type) {
    switch (type) {
        case ModelClipType::None:
            return "None";
        case ModelClipType::BadgeThemeDialog:
            return "BadgeThemeDialog";
        case ModelClipType::PrizeCollectionPage:
            return "PrizeCollectionPage";
        case ModelClipType::DialyQuestPage:
            return "DialyQuestPage";
        case ModelClipType::BadgeCollectionPage:
            return "BadgeCollectionPage";
        case ModelClipType::CraftingKeyPage:
            return "CraftingKeyPage";
    }
    return "Unknown";
}

bool IsZero(const engine::Vector4& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && v.w == 0.0f;
}

}  // namespace

void ModelClip::Clip(ModelClipType type) {
    engine::Shader::SetGlobalVector(CLIP_RANGE, GetClipRange(type));
}

engine::Vector4 ModelClip::ComputeRange(const engine::UIPanel& panel, const engine::Camera& camera,
                                        float aspect) {
    // Viewport coordinates run from 0 to 1, so 2v - 1 maps them to -1 to 1, and the aspect then
    // scales x. With aspect 0.5, a low corner at (0.25, 0.1) gives x = 0.5 * -0.5 = -0.25 and y =
    // -0.8.
    const auto corners = panel.worldCorners();
    const engine::Vector3 low = camera.WorldToViewportPoint(corners[0]);
    const engine::Vector3 high = camera.WorldToViewportPoint(corners[2]);
    return {aspect * (2.0f * low.x - 1.0f), 2.0f * low.y - 1.0f, aspect * (2.0f * high.x - 1.0f),
            2.0f * high.y - 1.0f};
}

void ModelClip::FollowScreenSize() {
    if (engine::Screen::width() == s_cache_width && engine::Screen::height() == s_cache_height)
        return;
    cache.clear();
    s_cache_width = engine::Screen::width();
    s_cache_height = engine::Screen::height();
}

engine::Vector4 ModelClip::GetClipRange(ModelClipType type) {
    FollowScreenSize();
    if (const auto found = cache.find(type); found != cache.end())
        return found->second;
    engine::Vector4 range;
    const engine::UIPanel* panel = targetPanel.get();
    const engine::UICamera* ui = GUIManager::UiCamera();
    const engine::Camera* camera = ui ? ui->GetComponent<engine::Camera>() : nullptr;
    // The height is tested because it is the divisor of the aspect.
    if (panel && camera && engine::Screen::height() > 0)
        range = ComputeRange(
            *panel, *camera,
            static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height()));
    // All zeros is the failure mark, left when the panel, the camera or the height is missing.
    // Leaving it out of the cache lets a later call try again.
    if (IsZero(range)) {
        engine::Log::Error(std::string("error when calculate clip range. type: ") + TypeName(type));
        return range;
    }
    cache[type] = range;
    return range;
}

void ModelClip::ResetStatics() {
    cache.clear();
    s_cache_width = s_cache_height = 0;
}
