#include "content/looks/CabinetDressing.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "content/looks/CabinetArt.h"
#include "content/looks/CabinetGeometry.h"
#include "content/looks/TextureScroller.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/InterpolatedPose.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAssembler.h"
#include "engine/render/MeshRenderer.h"
#include "machine/plow/Plow.h"
#include "machine/walls/CoinWall.h"

namespace content::looks {
namespace {

namespace g = geometry;
using engine::Color;
using engine::Material;
using engine::MeshAssembler;
using engine::ShaderType;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kCabinetName = "Cabinet";
constexpr const char* kModelName = "Model";
constexpr const char* kStandInName = "Visual";
constexpr const char* kMachineName = "Tolvane";
// Lamps stand taller than the segment's nominal height, so a light reads from across the field.
constexpr float kLampHeight = g::kIndicatorSegmentHeight * 1.7f;

// ---- materials ----

// Big surfaces behind everything that moves (board, body, scraper) draw after the other surfaces of the
// cabinet's static layer, which covers part of them.
constexpr int kBackdropQueue = 2400;

std::shared_ptr<Material> Backdrop(std::shared_ptr<Material> m) {
    m->set_renderQueue(kBackdropQueue);
    return m;
}

std::shared_ptr<Material> Lit(const char* name, Color color, float specular, float shininess,
                              float metallic = 0.0f, float reflection = 0.0f) {
    auto m = Material::Create(ShaderType::Lit, color, name);
    m->SetFloat("_Specular", specular);
    m->SetFloat("_Shininess", shininess);
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Reflection", reflection);
    return m;
}

std::shared_ptr<Material> Chrome() {
    return Lit("Chrome", {0.86f, 0.87f, 0.92f, 1}, 1.6f, 140.0f, 1.0f, 0.7f);
}

std::shared_ptr<Material> BrushedSteel(Color tint = {0.8f, 0.82f, 0.86f, 1}) {
    auto m = Lit("Brushed steel", tint, 0.9f, 40.0f, 0.85f, 0.35f);
    m->set_mainTexture(CabinetArt::BrushedMetal());
    m->set_bumpMap(CabinetArt::BrushedMetalNormals());
    return m;
}

std::shared_ptr<Material> Lacquer() {
    // The cabinet's theme colour: a deep glossy magenta.
    return Lit("Cabinet lacquer", {0.42f, 0.04f, 0.2f, 1}, 0.9f, 70.0f, 0.0f, 0.18f);
}

std::shared_ptr<Material> Interior() {
    return Lit("Cabinet interior", {0.035f, 0.035f, 0.06f, 1}, 0.2f, 20.0f);
}

std::shared_ptr<Material> Glass(Color tint = {0.65f, 0.85f, 1.0f, 0.07f}) {
    auto m = Material::Create(ShaderType::Transparent, tint, "Glass");
    m->SetFloat("_Specular", 1.4f);
    m->SetFloat("_Shininess", 120.0f);
    m->SetFloat("_Rim", 0.08f);
    m->SetFloat("_Reflection", 0.12f);
    return m;
}

std::shared_ptr<Material> Neon(const char* name, Color color) {
    return Material::Create(ShaderType::Unlit, color, name);
}

std::shared_ptr<Material> Halo(const char* name, Color color) {
    auto m = Material::Create(ShaderType::Additive, color, name);
    m->set_mainTexture(CabinetArt::Glow());
    return m;
}

// ---- building ----

bool IsOpaque(const Material& material) {
    return material.shader() == ShaderType::Lit || material.shader() == ShaderType::Unlit;
}

/// Geometry sorted by material: each material's pieces become one mesh and one draw.
class PartsBuilder {
public:
    MeshAssembler& With(const std::shared_ptr<Material>& material) {
        for (auto& [m, assembler] : m_groups)
            if (m == material)
                return assembler;
        m_groups.emplace_back(material, MeshAssembler{});
        return m_groups.back().second;
    }

    /// One child of `parent` per material. `fixed` parts stand still and keep their materials: the
    /// opaque ones are marked static (blended ones, the glass, draw over the coins in their own order).
    void Emit(engine::GameObject* parent, bool fixed = false) {
        for (auto& [material, assembler] : m_groups) {
            if (assembler.triangleCount() == 0)
                continue;
            engine::GameObject* part = parent->CreateChild(material->name());
            part->AddComponent<engine::MeshRenderer>(assembler.Build(material->name()), material);
            part->isStatic = fixed && IsOpaque(*material);
        }
        m_groups.clear();
    }

private:
    std::vector<std::pair<std::shared_ptr<Material>, MeshAssembler>> m_groups;
};

/// A box between two corners.
void BoxBetween(MeshAssembler& m, Vector3 lo, Vector3 hi, float bevel = 0.0f, float uv_per_unit = 0.0f) {
    const Vector3 centre = (lo + hi) * 0.5f, size = hi - lo;
    if (bevel > 0.0f)
        m.BevelledBox(centre, size, bevel);
    else
        m.Box(centre, size, uv_per_unit);
}

/// A flat rectangle facing the player (toward -z), centred on its origin. Equal sizes share one mesh,
/// so the lamps of a light draw instanced.
std::shared_ptr<engine::Mesh> QuadMesh(Vector2 size) {
    static std::map<std::pair<float, float>, std::shared_ptr<engine::Mesh>> cache;
    auto& mesh = cache[{size.x, size.y}];
    if (!mesh) {
        MeshAssembler m;
        m.Quad({0, 0, 0}, {size.x, 0, 0}, {0, size.y, 0});
        mesh = m.Build("Quad");
    }
    return mesh;
}

engine::GameObject* QuadObject(engine::GameObject* parent, const std::string& name, Vector3 centre,
                               Vector2 size, std::shared_ptr<Material> material) {
    engine::GameObject* object = parent->CreateChild(name);
    object->transform()->set_localPosition(centre);
    object->AddComponent<engine::MeshRenderer>(QuadMesh(size), std::move(material));
    return object;
}

void BuildBoardAndChute(PartsBuilder& parts) {
    // Playfield: glossy deep blue with a fine pattern, tiled per metre.
    auto board = Backdrop(Lit("Board", Color::white(), 0.55f, 55.0f, 0.0f, 0.1f));
    board->set_mainTexture(CabinetArt::BoardColor());
    BoxBetween(parts.With(board), {-g::kBoardHalfWidth, g::kBoardTopY - g::kBoardThickness, g::kFrontEdgeZ},
               {g::kBoardHalfWidth, g::kBoardTopY, g::kBoardBackZ}, 0.0f, 1.0f);

    auto chrome = Chrome();
    // The front lip: a chrome nosing flush with the board, the last thing a coin crosses.
    BoxBetween(parts.With(chrome), {-g::kGutterOuterX, g::kBoardTopY - 0.07f, g::kFrontEdgeZ - 0.05f},
               {g::kGutterOuterX, g::kBoardTopY, g::kFrontEdgeZ + 0.005f}, 0.012f);
    // Under it a cyan light line, and the dark collection chute with a warm payout glow at its foot.
    BoxBetween(parts.With(Neon("Front light", {0.35f, 0.95f, 1.0f, 1})),
               {-g::kGutterOuterX, g::kBoardTopY - 0.1f, g::kFrontEdgeZ - 0.052f},
               {g::kGutterOuterX, g::kBoardTopY - 0.08f, g::kFrontEdgeZ - 0.04f});
    auto interior = Backdrop(Interior());
    MeshAssembler& dark = parts.With(interior);
    BoxBetween(dark,
               {-g::kGutterOuterX, g::kCollectionTriggerBottomY - 0.05f, g::kCollectionTriggerFrontZ - 0.1f},
               {g::kGutterOuterX, g::kCollectionTriggerBottomY, g::kFrontEdgeZ});
    BoxBetween(dark, {-g::kGutterOuterX, g::kCollectionTriggerBottomY, g::kFrontEdgeZ - 0.02f},
               {g::kGutterOuterX, g::kBoardTopY - 0.1f, g::kFrontEdgeZ});
    // Gutters: dark channels beside the board with a dim red floor.
    auto gutter = Backdrop(Lit("Gutter floor", {0.22f, 0.03f, 0.05f, 1}, 0.3f, 20.0f));
    for (float side : {-1.0f, 1.0f}) {
        const float inner = g::kGutterInnerX * side, outer = g::kGutterOuterX * side;
        BoxBetween(parts.With(gutter),
                   {std::min(inner, outer), g::kGutterTriggerTopY - 0.25f, g::kFrontEdgeZ - 0.05f},
                   {std::max(inner, outer), g::kGutterTriggerTopY - 0.2f, g::kBackWallZ});
    }
}

void BuildSidesAndBody(PartsBuilder& parts) {
    auto chrome = Chrome();
    auto steel = BrushedSteel();
    auto glass = Glass();
    auto lacquer = Backdrop(Lacquer());
    auto edge_light = Neon("Edge light", {0.55f, 0.9f, 1.0f, 1});
    const float panel_in = g::kGutterOuterX, panel_out = g::kGutterOuterX + g::kSidePanelThickness;
    for (float side : {-1.0f, 1.0f}) {
        auto span = [side](float a, float b) {
            return std::make_pair(std::min(a * side, b * side), std::max(a * side, b * side));
        };
        // Guides beside the plow's stroke: brushed steel rails with a chrome cap.
        auto [gx0, gx1] = span(g::kBoardHalfWidth, g::kBoardHalfWidth + g::kGuideThickness);
        BoxBetween(parts.With(steel), {gx0, g::kBoardTopY, g::kGuideFrontZ},
                   {gx1, g::kGuideTopY - 0.02f, g::kBackWallZ}, 0.006f);
        BoxBetween(parts.With(chrome), {gx0 - 0.005f, g::kGuideTopY - 0.03f, g::kGuideFrontZ - 0.005f},
                   {gx1 + 0.005f, g::kGuideTopY, g::kBackWallZ}, 0.01f);
        // Glass side panel with a bright front edge and a chrome top rail.
        auto [px0, px1] = span(panel_in, panel_out);
        BoxBetween(parts.With(glass), {px0, g::kGutterTriggerTopY - 0.2f, g::kFrontEdgeZ},
                   {px1, g::kSidePanelTopY, g::kBackWallZ});
        BoxBetween(parts.With(edge_light), {px0, g::kGutterTriggerTopY - 0.2f, g::kFrontEdgeZ - 0.012f},
                   {px1, g::kSidePanelTopY, g::kFrontEdgeZ + 0.012f});
        BoxBetween(parts.With(chrome), {px0 - 0.01f, g::kSidePanelTopY, g::kFrontEdgeZ - 0.02f},
                   {px1 + 0.01f, g::kSidePanelTopY + 0.04f, g::kBackWallZ}, 0.012f);
        // The cabinet's body outside the glass, lacquered, a chrome strip along its inner top edge.
        auto [bx0, bx1] = span(panel_out, panel_out + 0.34f);
        BoxBetween(parts.With(lacquer), {bx0, -1.8f, g::kFrontEdgeZ - 0.55f},
                   {bx1, 0.25f, g::kBackWallZ + 0.1f}, 0.03f);
        auto [cx0, cx1] = span(panel_out, panel_out + 0.035f);
        BoxBetween(parts.With(chrome), {cx0, 0.25f, g::kFrontEdgeZ - 0.55f},
                   {cx1, 0.275f, g::kBackWallZ + 0.1f}, 0.01f);
    }
    // Front apron below the collection chute, with a chrome rail and a light line.
    const float apron_z = g::kCollectionTriggerFrontZ - 0.1f;
    const float outer = panel_out + 0.34f;
    BoxBetween(parts.With(lacquer), {-outer, -1.8f, apron_z - 0.08f}, {outer, -0.06f, apron_z}, 0.02f);
    BoxBetween(parts.With(chrome), {-outer, -0.06f, apron_z - 0.1f}, {outer, -0.03f, apron_z - 0.06f},
               0.012f);
    BoxBetween(parts.With(Neon("Apron light", {1.0f, 0.55f, 0.85f, 1})),
               {-outer + 0.05f, -0.16f, apron_z - 0.09f}, {outer - 0.05f, -0.13f, apron_z - 0.08f});
}

IndicatorLook BuildIndicator(engine::GameObject* parent, const std::string& name, float centre_x, Color lit) {
    IndicatorLook look;
    look.active = Material::Create(ShaderType::Unlit, Color::white(), name + " lit");
    look.active->set_mainTexture(CabinetArt::LampSegment());
    // The lit colour sits on the texture through the segment's tint; the material's own colour stays
    // white so that the complete blink (a tween of that colour) reads as on and off.
    look.inactive =
        Lit((name + " unlit").c_str(), {lit.r * 0.18f, lit.g * 0.18f, lit.b * 0.18f, 1}, 0.6f, 60.0f);
    look.inactive->set_mainTexture(CabinetArt::LampSegment());
    auto halo = Halo((name + " glow").c_str(), {lit.r, lit.g, lit.b, 0.75f});
    engine::GameObject* light = parent->CreateChild(name);
    const float pitch = g::kIndicatorSegmentWidth + g::kIndicatorSegmentGap;
    const float first = centre_x - pitch * (g::kIndicatorSegments - 1) * 0.5f;
    for (int i = 0; i < g::kIndicatorSegments; ++i) {
        const Vector3 at{first + pitch * static_cast<float>(i), g::kIndicatorY, g::kIndicatorZ};
        engine::GameObject* segment = QuadObject(light, "Segment " + std::to_string(i), at,
                                                 {g::kIndicatorSegmentWidth, kLampHeight}, look.inactive);
        look.segments.push_back(segment->GetComponent<engine::MeshRenderer>());
        engine::GameObject* glow = QuadObject(light, "Glow " + std::to_string(i), at + Vector3{0, 0, -0.004f},
                                              {pitch * 2.2f, kLampHeight * 2.0f}, halo);
        glow->SetActive(false);
        look.decorations.push_back(glow);
    }
    return look;
}

/// The lit material of a light carries its colour; the shared lamp texture gives the segment its shape.
void TintIndicator(IndicatorLook& look, Color lit) {
    look.active->set_color(lit);
}

void BuildScraper(engine::GameObject* cabinet, PartsBuilder& parts, CabinetLook& out) {
    const float face = g::kScraperFrontZ;
    auto steel = Backdrop(BrushedSteel({0.55f, 0.57f, 0.64f, 1}));
    BoxBetween(parts.With(steel), {-g::kGutterOuterX, g::kScraperBottomY, face},
               {g::kGutterOuterX, g::kScraperTopY, face + g::kScraperDepth}, 0.01f);
    auto chrome = Chrome();
    BoxBetween(parts.With(chrome), {-g::kGutterOuterX, g::kScraperBottomY - 0.005f, face - 0.012f},
               {g::kGutterOuterX, g::kScraperBottomY + 0.03f, face + 0.01f}, 0.01f);
    // Plates behind the three lights.
    auto plate = Lit("Light plate", {0.04f, 0.04f, 0.07f, 1}, 0.8f, 80.0f, 0.0f, 0.1f);
    const float pitch = g::kIndicatorSegmentWidth + g::kIndicatorSegmentGap;
    const float half = pitch * g::kIndicatorSegments * 0.5f + 0.03f;
    for (float x : {g::kPremiumIndicatorX, g::kSpecialIndicatorX, g::kMysteryBoxIndicatorX}) {
        const float plate_half = kLampHeight * 0.5f + 0.02f;
        BoxBetween(parts.With(plate), {x - half, g::kIndicatorY - plate_half, face - 0.008f},
                   {x + half, g::kIndicatorY + plate_half, face}, 0.006f);
        BoxBetween(parts.With(chrome),
                   {x - half - 0.012f, g::kIndicatorY - plate_half - 0.012f, face - 0.004f},
                   {x + half + 0.012f, g::kIndicatorY + plate_half + 0.012f, face + 0.002f}, 0.006f);
    }
    engine::GameObject* lights = cabinet->CreateChild("Lights");
    const Color premium{0.25f, 1.0f, 0.4f, 1}, special{1.0f, 0.7f, 0.12f, 1}, mystery{0.75f, 0.4f, 1.0f, 1};
    out.premium = BuildIndicator(lights, "Premium light", g::kPremiumIndicatorX, premium);
    out.special = BuildIndicator(lights, "Special light", g::kSpecialIndicatorX, special);
    out.mysteryBox = BuildIndicator(lights, "Mystery box light", g::kMysteryBoxIndicatorX, mystery);
    TintIndicator(out.premium, premium);
    TintIndicator(out.special, special);
    TintIndicator(out.mysteryBox, mystery);

    // The name plate above the lights, in a chrome frame.
    const float plate_bottom = g::kIndicatorY + 0.13f, plate_top = g::kScraperTopY - 0.06f;
    const float plate_height = plate_top - plate_bottom, plate_width = std::min(plate_height * 4.0f, 2.2f);
    auto marquee = Material::Create(ShaderType::Unlit, Color::white(), "Name plate");
    marquee->set_mainTexture(CabinetArt::Marquee(kMachineName));
    QuadObject(cabinet, "Name plate", {0, (plate_bottom + plate_top) * 0.5f, face - 0.012f},
               {plate_width, plate_height}, marquee)
        ->isStatic = true;
    BoxBetween(parts.With(chrome), {-plate_width * 0.5f - 0.03f, plate_bottom - 0.03f, face - 0.01f},
               {plate_width * 0.5f + 0.03f, plate_top + 0.03f, face}, 0.012f);

    // The drop strip: flowing chevrons on the scraper just above the plow, pointing down to where coins
    // fall, over a soft glow.
    const float strip_bottom = g::kScraperBottomY + 0.05f, strip_top = g::kIndicatorY - 0.1f;
    auto chevrons = Material::Create(ShaderType::Additive, {1.0f, 0.85f, 0.35f, 0.95f}, "Drop strip");
    chevrons->set_mainTexture(CabinetArt::Chevrons());
    const float strip_width = g::kDropStripHalfWidth * 2.0f, strip_height = strip_top - strip_bottom;
    chevrons->set_mainTextureScale({strip_width / strip_height * 1.0f, 1.0f});
    engine::GameObject* strip =
        QuadObject(cabinet, "Drop strip", {0, (strip_bottom + strip_top) * 0.5f, face - 0.014f},
                   {strip_width, strip_height}, chevrons);
    strip->AddComponent<TextureScroller>()->speed = {0.0f, 0.8f};
    QuadObject(strip, "Drop strip glow", {0, 0, 0.002f}, {strip_width * 1.1f, strip_height * 1.6f},
               Halo("Drop strip glow", {1.0f, 0.6f, 0.2f, 0.35f}));
    out.dropStrip = strip;
}

engine::Vector3 BoxSize(engine::GameObject* object, Vector3 fallback, Vector3& centre) {
    if (auto* box = object->GetComponent<engine::BoxCollider>()) {
        centre = box->center();
        return box->size();
    }
    return fallback;
}

/// Switches off the plain stand-in visuals the physics content may carry: renderers on `owner` itself
/// and on its children named "Visual".
void HideStandIns(engine::GameObject* owner) {
    for (engine::MeshRenderer* stand_in : owner->GetComponents<engine::MeshRenderer>())
        stand_in->set_enabled(false);
    for (int i = 0; i < owner->transform()->childCount(); ++i) {
        engine::GameObject* child = owner->transform()->GetChild(i)->gameObject();
        if (child->name() == kStandInName)
            for (engine::MeshRenderer* stand_in : child->GetComponentsInChildren<engine::MeshRenderer>(true))
                stand_in->set_enabled(false);
    }
}

/// Every stand-in ("Visual" object) under `root`, at any depth.
void HideStandInsBelow(engine::GameObject* root) {
    for (int i = 0; i < root->transform()->childCount(); ++i) {
        engine::GameObject* child = root->transform()->GetChild(i)->gameObject();
        if (child->name() == kStandInName) {
            for (engine::MeshRenderer* stand_in : child->GetComponentsInChildren<engine::MeshRenderer>(true))
                stand_in->set_enabled(false);
        } else {
            HideStandInsBelow(child);
        }
    }
}

engine::GameObject* FreshModel(engine::GameObject* owner) {
    if (engine::Transform* old = owner->transform()->Find(kModelName))
        engine::Object::DestroyImmediate(old->gameObject());
    HideStandIns(owner);
    if (!owner->GetComponent<engine::InterpolatedPose>())
        owner->AddComponent<engine::InterpolatedPose>();
    return owner->CreateChild(kModelName);
}

}  // namespace

void DressPlow(engine::GameObject* plow) {
    if (!plow)
        return;
    Vector3 centre{0, g::kPlowHeight * 0.5f, 0};
    const Vector3 size = BoxSize(plow, {g::kPlowWidth, g::kPlowHeight, g::kPlowDepth}, centre);
    engine::GameObject* model = FreshModel(plow);
    PartsBuilder parts;
    const Vector3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    BoxBetween(parts.With(BrushedSteel({0.62f, 0.64f, 0.7f, 1})), lo, hi, 0.015f);
    // A polished face plate on the pushing side and a glowing trim along its top edge and sides.
    BoxBetween(parts.With(Chrome()), {lo.x + 0.03f, lo.y + 0.025f, lo.z - 0.012f},
               {hi.x - 0.03f, hi.y - 0.05f, lo.z + 0.01f}, 0.008f);
    auto trim = Neon("Plow trim", {1.0f, 0.25f, 0.55f, 1});
    BoxBetween(parts.With(trim), {lo.x, hi.y - 0.035f, lo.z - 0.016f}, {hi.x, hi.y - 0.005f, lo.z + 0.02f});
    for (float x : {lo.x - 0.004f, hi.x - 0.012f})
        BoxBetween(parts.With(trim), {x, hi.y - 0.035f, lo.z}, {x + 0.016f, hi.y - 0.005f, hi.z});
    parts.Emit(model);
}

void DressCoinWall(engine::GameObject* wall) {
    if (!wall)
        return;
    Vector3 centre;
    const Vector3 size = BoxSize(wall, {g::kCoinWallThickness, g::kCoinWallHeight, 2.0f}, centre);
    engine::GameObject* model = FreshModel(wall);
    PartsBuilder parts;
    const Vector3 lo = centre - size * 0.5f, hi = centre + size * 0.5f;
    BoxBetween(parts.With(Glass({0.3f, 0.9f, 1.0f, 0.28f})), lo, hi);
    BoxBetween(parts.With(Neon("Wall edge", {0.45f, 1.0f, 1.0f, 1})), {lo.x - 0.004f, hi.y - 0.02f, lo.z},
               {hi.x + 0.004f, hi.y, hi.z});
    parts.Emit(model);
}

CabinetLook DressCabinet(engine::GameObject* machine_root) {
    CabinetLook out;
    if (!machine_root)
        return out;
    if (engine::Transform* old = machine_root->transform()->Find(kCabinetName))
        engine::Object::DestroyImmediate(old->gameObject());
    engine::GameObject* cabinet = machine_root->CreateChild(kCabinetName);
    out.root = cabinet;
    HideStandInsBelow(machine_root);
    PartsBuilder parts;
    BuildBoardAndChute(parts);
    BuildSidesAndBody(parts);
    BuildScraper(cabinet, parts, out);
    // The board, chute, sides, body and scraper never move or change; the lights, the drop strip, the
    // plow and the coin walls do.
    parts.Emit(cabinet, true);

    for (Plow* plow : machine_root->GetComponentsInChildren<Plow>(true))
        DressPlow(plow->gameObject());
    for (CoinWall* wall : machine_root->GetComponentsInChildren<CoinWall>(true))
        DressCoinWall(wall->gameObject());
    return out;
}

}  // namespace content::looks
