#include "content/machine/TapHereHint.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "content/looks/TextureCanvas.h"
#include "content/machine/TolvaneGeometry.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIFont.h"
#include "machine/drop/TapHereIndicator.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;

constexpr int kTextureWidth = 256;
constexpr int kTextureHeight = 160;
// The sign is 1.1 wide, floating above the middle of the strip.
constexpr float kSignWidth = 1.1f;
constexpr float kSignHeight = kSignWidth * kTextureHeight / kTextureWidth;
constexpr float kSignLift = 0.45f;
// Faces a player looking down at the board at about 45 degrees.
const engine::Vector3 kFacing{0.0f, -0.71f, 0.71f};

// "TAP HERE" in a heavy face with a dark edge, over a chevron pointing down at the strip; the rest is
// clear. The canvas paints colour only, so the picture's alpha is the cover of the shapes and their edge.
std::shared_ptr<engine::Texture> SignTexture() {
    looks::TextureCanvas canvas(kTextureWidth, kTextureHeight, Color{0.35f, 0.12f, 0.02f, 1.0f});
    const Color glow{1.0f, 0.86f, 0.25f, 1.0f};
    const std::vector<Vector2> chevron = {{88, 58}, {128, 18}, {168, 58}, {150, 58}, {128, 36}, {106, 58}};
    looks::TextureCanvas::Mask ink = canvas.Cover(looks::TextureCanvas::Polygon(chevron));
    if (engine::UIFont* font = engine::UIFont::DefaultBold().get()) {
        const looks::TextureCanvas::Mask text = canvas.CoverText(*font, U"TAP HERE", 46, {128, 112});
        for (size_t i = 0; i < ink.size() && i < text.size(); ++i)
            ink[i] = std::max(ink[i], text[i]);
    }
    canvas.Paint(ink, glow);
    const looks::TextureCanvas::Mask edge = canvas.Blur(ink, 3);
    std::vector<uint8_t> rgba = canvas.ColorBytes();
    for (size_t i = 0; i < ink.size(); ++i) {
        const float alpha = std::min(1.0f, std::max(ink[i], edge[i] * 1.6f));
        rgba[i * 4 + 3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
    }
    return engine::Texture::Create(kTextureWidth, kTextureHeight, std::move(rgba), "tap_here_sign");
}

}  // namespace

TapHereIndicator* BuildTapHereHint(engine::GameObject* machine) {
    if (!machine)
        return nullptr;
    engine::GameObject* hint = machine->CreateChild("TapHereIndicator");
    const float middle_z = (tolvane::kDropStripFrontZ + tolvane::kDropStripBackZ) * 0.5f;
    hint->transform()->set_localPosition({0.0f, tolvane::kDropStripY + kSignLift, middle_z});
    hint->transform()->set_localRotation(engine::Quaternion::LookRotation(kFacing));
    hint->transform()->set_localScale({kSignWidth, kSignHeight, 1.0f});
    auto material = engine::Material::Create(engine::ShaderType::Transparent, Color::white(), "TapHere");
    material->set_mainTexture(SignTexture());
    material->SetFloat("_Emission", 1.0f);  // stays bright whatever the light
    hint->AddComponent<engine::MeshRenderer>(engine::Mesh::CreatePrimitive(engine::PrimitiveType::Quad),
                                             material);
    return hint->AddComponent<TapHereIndicator>();
}

}  // namespace content
