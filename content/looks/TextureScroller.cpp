#include "content/looks/TextureScroller.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace content::looks {

void TextureScroller::Update() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer)
        return;
    const auto& material = renderer->sharedMaterial();
    if (!material)
        return;
    engine::Vector2 offset = material->mainTextureOffset() + speed * engine::Time::unscaledDeltaTime();
    // Keep the offset small so float precision never wears the picture down over a long session.
    offset.x -= std::floor(offset.x);
    offset.y -= std::floor(offset.y);
    material->set_mainTextureOffset(offset);
}

}  // namespace content::looks
