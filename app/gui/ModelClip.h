#pragma once
#include <map>

#include "engine/core/Core.h"
#include "engine/render/ClipRange.h"

namespace engine {
class Camera;
class UIPanel;
}  // namespace engine

enum class ModelClipType {
    None = 0,
    BadgeThemeDialog = 1,
    PrizeCollectionPage = 2,
    DialyQuestPage = 3,
    BadgeCollectionPage = 4,
    CraftingKeyPage = 5,
};

/// Clips the 3D models shown inside a scrolling UI panel to the panel's rectangle: the rectangle, in a
/// space where the screen's height runs from -1 to 1 and its width from -aspect to aspect, is published
/// as the global shader vector "clipRange" (and handed to each `ClipController` that asks, so two
/// panels shown at once each clip their own models). Ranges are cached per type for as long as the
/// screen keeps its size.
class ModelClip : public engine::Component {
    DECLARE_COMPONENT(ModelClip)
public:
    static constexpr const char* CLIP_RANGE = engine::ClipRange::kClipRange;

    engine::Handle<engine::UIPanel> targetPanel;

    /// Publishes the range of `type` as the global "clipRange".
    void Clip(ModelClipType type);
    /// The range of `type` (minimum x, minimum y, maximum x, maximum y): cached, else computed from the
    /// panel; an all-zero range is logged and not cached.
    engine::Vector4 GetClipRange(ModelClipType type);

    /// The range of the panel's rectangle, from its world corners 0 and 2 seen by `camera`, on a screen
    /// of `aspect` (width / height).
    static engine::Vector4 ComputeRange(const engine::UIPanel& panel, const engine::Camera& camera,
                                        float aspect);
    static bool IsCached(ModelClipType type) { return cache.count(type) != 0; }
    static void ResetStatics();

private:
    /// Drops every cached range when the screen's size has changed since they were taken.
    static void FollowScreenSize();

    static inline std::map<ModelClipType, engine::Vector4> cache;
    static inline int s_cache_width = 0, s_cache_height = 0;
};
