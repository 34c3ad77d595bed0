/*
 * Builds the badge pieces as templates: a bevelled plaque in the board's shape and colours, a
 * raised emblem, a collider, a body and the collection rewards. BuildBadgePieces stores the
 * builder in the manager, and a later call with board, slot and data id makes one template. One
 * palette table supplies both that builder and BadgeBoardLooks, so colours and outlines are edited
 * in a single place. Shapes are modelled on a plaque of radius 1; the model is scaled by its
 * transform, while the collider points are scaled by hand.
 */
#include "content/badges/BadgePieces.h"

#include <cmath>
#include <cstdio>

#include "app/framework/resources/ResourceRegistry.h"
#include "content/badges/BadgeEmblems.h"
#include "content/looks/ShapeKit.h"
#include "engine/core/Core.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "machine/activators/ActiveReward.h"
#include "machine/field/ItemLayers.h"
#include "prizes/badges/Badge.h"
#include "prizes/badges/BadgeManager.h"
#include "rewards/delivery/RewardCoin.h"
#include "rewards/delivery/RewardShakePoints.h"
#include "rewards/delivery/RewardXP.h"

namespace content {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using looks::ShapeKit;

/// A piece is a plaque a little wider than a coin (0.35) and about twice as thick, with its emblem.
constexpr float kPlaqueRadius = 0.22f;
// Must stay above kBadgeFace: the rim's top at 0.16 stands 0.04 over the field at 0.12. Scaled by
// the radius, the whole plaque is 2 * 0.16 * 0.22 = 0.0704 thick.
constexpr float kPlaqueHalfThickness = 0.16f;  // in plaque radii
// Fixed, not measured from the emblem's mesh, so a taller emblem would stick out of the collider.
// In piece units it is 0.62 * 0.22 = 0.1364.
constexpr float kEmblemTop = 0.62f;            // the collider's top, in plaque radii
constexpr float kPieceMass = 0.03f;

struct BoardPalette {
    const char* board;
    // Zero is drawn with 32 segments but collides as a 12-sided outline.
    int sides;  // 0: round
    Color plaque, emblem, accent;
};

const std::vector<BoardPalette>& Palettes() {
    // Built on the first call and kept until the program ends, so the pointers PaletteOf returns
    // and the board names BadgeBoardLooks copies stay valid.
    static const std::vector<BoardPalette> palettes = {
        {"Egypt", 6, {0.86f, 0.68f, 0.28f}, {0.12f, 0.25f, 0.72f}, {0.2f, 0.78f, 0.72f}},
        {"Horse", 0, {0.55f, 0.3f, 0.14f}, {0.96f, 0.88f, 0.7f}, {0.85f, 0.16f, 0.16f}},
        {"Farm", 8, {0.36f, 0.66f, 0.24f}, {0.78f, 0.18f, 0.12f}, {1.0f, 0.85f, 0.2f}},
        {"Roadster", 0, {0.82f, 0.1f, 0.1f}, {0.88f, 0.9f, 0.95f}, {0.1f, 0.1f, 0.12f}},
        {"Hero", 5, {0.15f, 0.3f, 0.88f}, {1.0f, 0.8f, 0.2f}, {0.88f, 0.1f, 0.15f}},
        {"Aquarium", 0, {0.08f, 0.55f, 0.72f}, {1.0f, 0.5f, 0.3f}, {0.95f, 0.96f, 1.0f}},
        {"Cowboy", 12, {0.72f, 0.5f, 0.28f}, {0.82f, 0.82f, 0.88f}, {0.32f, 0.18f, 0.1f}},
        {"Gang", 4, {0.2f, 0.2f, 0.26f}, {0.22f, 0.78f, 0.32f}, {1.0f, 0.8f, 0.25f}},
        {"Pirate", 8, {0.36f, 0.2f, 0.1f}, {0.93f, 0.9f, 0.82f}, {0.96f, 0.76f, 0.2f}},
        {"WeirdScience", 6, {0.46f, 0.2f, 0.72f}, {0.58f, 1.0f, 0.3f}, {0.3f, 0.9f, 1.0f}},
    };
    return palettes;
}

const BoardPalette* PaletteOf(const std::string& board) {
    for (const BoardPalette& p : Palettes())
        if (board == p.board)
            return &p;
    // An unknown board is no error: the builder falls back to a plain grey look.
    return nullptr;
}

std::shared_ptr<engine::Material> Shiny(const std::string& name, Color color, float metallic) {
    auto m = engine::Material::Create(engine::ShaderType::Lit, color, name);
    m->SetFloat("_Specular", 1.1f);
    m->SetFloat("_Shininess", 60.0f);
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Reflection", 0.2f);
    return m;
}

// The plaque's outline points (radius 1), round or with the board's sides.
std::vector<Vector2> Outline(int sides) {
    // A square starts at 45 degrees, other outlines at 90. A positive count is used as given.
    return ShapeKit::Polygon(sides > 0 ? sides : 32, 1.0f, sides == 4 ? 45.0f : 90.0f);
}

void Plaque(ShapeKit& kit, int sides) {
    const int segments = sides > 0 ? sides : 32;
    const float h = kPlaqueHalfThickness;
    // Bevelled edge, a raised rim and a flat field the emblem stands on.
    const std::vector<Vector2> profile = {{0, -h},    {0.94f, -h}, {1.0f, -h + 0.05f}, {1.0f, h - 0.06f},
                                          {0.95f, h}, {0.84f, h},  {0.8f, kBadgeFace}, {0.0f, kBadgeFace}};
    // A polygon plaque points a corner up (a square one stands on its corner, a diamond).
    const float yaw =
        sides > 0 ? (sides == 4 ? 45.0f : 90.0f - 360.0f / static_cast<float>(segments) * 0.0f) : 0.0f;
    kit.Lathe({{0, 0, 0}, {0, yaw, 0}, {1, 1, 1}}, profile, segments);
}

engine::GameObject* Part(engine::GameObject* parent, const char* name, const engine::MeshAssembler& assembler,
                         std::shared_ptr<engine::Material> material) {
    engine::GameObject* part = parent->CreateChild(name);
    // The material is moved in, so it must not be used here after this line.
    part->AddComponent<engine::MeshRenderer>(assembler.Build(name), std::move(material));
    return part;
}

std::shared_ptr<engine::PhysicMaterial> PieceMaterial() {
    // Created once and shared by the pieces, so changing it for one piece changes the others too.
    static const auto material = [] {
        auto m = std::make_shared<engine::PhysicMaterial>("BadgePiece");
        m->dynamicFriction = m->staticFriction = 0.35f;
        m->bounciness = 0.05f;
        return m;
    }();
    return material;
}

std::unique_ptr<engine::GameObject> NewBadgeGlowTemplate() {
    auto glow = engine::GameObject::CreateTemplate("fx_NewBadge");
    auto* fx = glow->AddComponent<engine::ParticleSystem>();
    fx->startColor = engine::ColorRange(Color{1.0f, 0.95f, 0.5f}, Color::white());
    fx->startLifetime = engine::FloatRange(0.5f, 0.9f);
    fx->startSize = engine::FloatRange(0.04f, 0.08f);
    fx->startSpeed = engine::FloatRange(0.15f, 0.35f);
    return glow;
}

}  // namespace

const std::vector<BadgeBoardLook>& BadgeBoardLooks() {
    static const std::vector<BadgeBoardLook> looks = [] {
        std::vector<BadgeBoardLook> out;
        // Follows the palette table, so the looks come out in the same order and a board added
        // there appears here as well.
        for (const BoardPalette& p : Palettes())
            out.push_back({p.board, p.sides});
        return out;
    }();
    return looks;
}

std::unique_ptr<engine::GameObject> BuildBadgePieceTemplate(const std::string& board, int slot,
                                                            const std::string& data_id) {
    char name[64];
    // Slot 3 of Egypt becomes Badge_Egypt_03. With a two-digit slot the buffer holds board names
    // up to 54 characters; longer ones are cut short, and pieces could then share a name.
    std::snprintf(name, sizeof name, "Badge_%s_%02d", board.c_str(), slot);
    auto piece = engine::GameObject::CreateTemplate(name);
    piece->set_layer(ItemLayers::Field);
    auto* badge = piece->AddComponent<Badge>();
    badge->set_DataID(data_id);
    badge->SetItemCollectableID({"Badge", board, data_id});
    badge->set_DefaultMetricsId(name);
    badge->set_DisplayName(name);

    // The model: the first child, which the interface takes over to show the piece.
    const BoardPalette* palette = PaletteOf(board);
    // Declared outside the choice below because look may refer to it until the function returns.
    const BoardPalette fallback{"", 0, {0.8f, 0.8f, 0.8f}, {0.3f, 0.3f, 0.3f}, {1, 1, 1}};
    const BoardPalette& look = palette ? *palette : fallback;
    engine::GameObject* model = piece->CreateChild("Model");
    model->transform()->set_localScale({kPlaqueRadius, kPlaqueRadius, kPlaqueRadius});
    engine::MeshAssembler plaque, emblem, accent;
    ShapeKit plaque_kit(plaque), emblem_kit(emblem), accent_kit(accent);
    Plaque(plaque_kit, look.sides);
    // Slots count from 1: slot 1 takes emblem 0 and slot 9 takes emblem 8. A slot outside the
    // list, or a board with no emblems, leaves both kits empty and gives a bare plaque.
    const auto& emblems = BadgeEmblemsOf(board.c_str());
    if (slot >= 1 && slot <= static_cast<int>(emblems.size()))
        emblems[static_cast<size_t>(slot - 1)](emblem_kit, accent_kit);
    Part(model, "Plaque", plaque, Shiny(board + " plaque", look.plaque, 0.55f));
    if (emblem.vertexCount() > 0)
        Part(model, "Emblem", emblem, Shiny(board + " emblem", look.emblem, 0.3f));
    // An empty mesh gets no child, so find the parts under the model by name rather than by index.
    if (accent.vertexCount() > 0)
        Part(model, "Accent", accent, Shiny(board + " accent", look.accent, 0.4f));

    // A convex collider over the plaque and the emblem above it.
    std::vector<Vector3> hull;
    // Three points per corner: a hexagon gives 18, a round plaque 36.
    for (const Vector2& p : Outline(look.sides == 0 ? 12 : look.sides)) {
        // The collider sits on the piece, outside the scaled model, hence the factor here. The
        // outline's y becomes z, since the plaque lies flat.
        hull.push_back(Vector3{p.x, -kPlaqueHalfThickness, p.y} * kPlaqueRadius);
        hull.push_back(Vector3{p.x, kPlaqueHalfThickness, p.y} * kPlaqueRadius);
        // The top ring is drawn in to 0.6 of the radius, so the hull tapers from the plaque's edge
        // towards the emblem.
        hull.push_back(Vector3{p.x * 0.6f, kEmblemTop, p.y * 0.6f} * kPlaqueRadius);
    }
    auto* collider = piece->AddComponent<engine::MeshCollider>();
    collider->set_convex(true);
    collider->SetMesh(hull);
    collider->set_sharedMaterial(PieceMaterial());
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->set_mass(kPieceMass);
    body->set_angularDrag(0.6f);

    // What a collected piece pays: its row's coins, XP and shake points.
    auto* pays = piece->AddComponent<ActiveReward>();
    pays->m_trigger_type = Active::TriggerType::OnCollection;
    pays->m_untrigger_type = Active::TriggerType::OnRequest;
    auto* shake_points = piece->AddComponent<RewardShakePoints>();
    shake_points->m_shake_points_type = ShakeSystem::ShakePointsTransactionType::GutterPrize;
    // The shake points are created beforehand because their type has to be set; the list still
    // puts coins first, then XP, then shake points.
    pays->m_rewards = {piece->AddComponent<RewardCoin>(), piece->AddComponent<RewardXP>(), shake_points};
    return piece;
}

void BuildBadgePieces(BadgeManager& badges) {
    // The boards come from the tables, which load at start-up: the pieces are made then.
    badges.pieceTemplateBuilder = BuildBadgePieceTemplate;
    // A dropped piece falls slowly for its first second, so it settles on the pile instead of bouncing off.
    badges.m_spawn_puzzle_temporary_rigid_body_setting =
        RigidBodySetting(RigidBodySetting::SettingType::Drag, "4");
    constexpr const char* kGlowPath = "Effects/fx_NewBadge";
    if (!ResourceRegistry::FindTemplate(kGlowPath))
        ResourceRegistry::RegisterTemplate(kGlowPath, NewBadgeGlowTemplate());
    // Looked up again because the registry has taken over the template. One already registered
    // under this path is kept and used, so a repeated call adds no second.
    badges.fx_NewBadge = ResourceRegistry::FindTemplate(kGlowPath);
}

}  // namespace content
