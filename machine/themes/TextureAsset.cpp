/*
 * Looks up a registered template by path and reads the texture off its TextureAsset component,
 * without instantiating the template.
 */
#include "machine/themes/TextureAsset.h"

#include "app/framework/resources/ResourceRegistry.h"

std::shared_ptr<engine::Texture> TextureAsset::Load(const std::string& path) {
    const engine::GameObject* resource = ResourceRegistry::FindTemplate(path);
    const TextureAsset* asset = resource ? resource->GetComponent<TextureAsset>() : nullptr;
    return asset ? asset->texture : nullptr;
}
