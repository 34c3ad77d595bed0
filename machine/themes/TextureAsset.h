#pragma once
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Texture.h"

/// A texture registered as a resource: the root component of a resource that is a picture.
class TextureAsset : public engine::Component {
    DECLARE_COMPONENT(TextureAsset)
public:
    std::shared_ptr<engine::Texture> texture;

    /// The texture of the resource at the path, or null when there is none.
    static std::shared_ptr<engine::Texture> Load(const std::string& path);
};
