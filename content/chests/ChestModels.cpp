#include "content/chests/ChestModels.h"

#include <memory>
#include <string>

#include "content/looks/ShapeKit.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "rewards/chests/ChestDisplay.h"
#include "rewards/chests/ChestManager.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using looks::ShapeKit;
using Pose = ShapeKit::Pose;

enum class LidKind { Dome, Flat, Suitcase };
enum class Decoration { None, Gems, Ribbon, Stars, Medallion, CoinSlot, Coins, QuestionMark };

struct ChestStyle {
    int id;
    const char* name;
    LidKind lid;
    Color body, trim, accent;
    Decoration decoration;
    float width = 0.5f;  // chest units across; the variants' scale makes them UI units
};

const ChestStyle kStyles[] = {
    {1,
     "Level",
     LidKind::Dome,
     {0.55f, 0.33f, 0.16f},
     {0.42f, 0.43f, 0.48f},
     {0.9f, 0.75f, 0.3f},
     Decoration::None},
    {2,
     "QuestSmall",
     LidKind::Dome,
     {0.62f, 0.4f, 0.2f},
     {0.78f, 0.45f, 0.22f},
     {1.0f, 0.85f, 0.4f},
     Decoration::None,
     0.44f},
    {3,
     "QuestBig",
     LidKind::Dome,
     {0.45f, 0.27f, 0.12f},
     {0.8f, 0.82f, 0.88f},
     {0.3f, 0.6f, 1.0f},
     Decoration::Gems,
     0.54f},
    {4,
     "QuestAdvance",
     LidKind::Dome,
     {0.95f, 0.72f, 0.2f},
     {0.75f, 0.2f, 0.15f},
     {0.3f, 0.9f, 0.5f},
     Decoration::Gems,
     0.58f},
    {5,
     "DashFirst",
     LidKind::Dome,
     {0.15f, 0.35f, 0.8f},
     {1.0f, 0.8f, 0.25f},
     {1.0f, 1.0f, 1.0f},
     Decoration::Stars},
    {6,
     "DashSecond",
     LidKind::Dome,
     {0.45f, 0.15f, 0.65f},
     {1.0f, 0.8f, 0.25f},
     {1.0f, 0.3f, 0.4f},
     Decoration::Gems,
     0.58f},
    {7,
     "MysteryBox",
     LidKind::Flat,
     {0.2f, 0.7f, 0.85f},
     {1.0f, 0.3f, 0.55f},
     {1.0f, 0.95f, 0.4f},
     Decoration::QuestionMark,
     0.5f},
    {8,
     "BadgeStars",
     LidKind::Dome,
     {0.1f, 0.14f, 0.35f},
     {0.85f, 0.85f, 0.92f},
     {1.0f, 0.85f, 0.2f},
     Decoration::Stars,
     0.54f},
    {9,
     "BadgeBoard",
     LidKind::Dome,
     {0.1f, 0.55f, 0.55f},
     {0.95f, 0.78f, 0.3f},
     {0.9f, 0.2f, 0.25f},
     Decoration::Medallion},
    {10,
     "PiggyBank",
     LidKind::Flat,
     {0.95f, 0.55f, 0.65f},
     {0.95f, 0.85f, 0.9f},
     {1.0f, 0.8f, 0.2f},
     Decoration::CoinSlot},
    {11,
     "ShopCash",
     LidKind::Suitcase,
     {0.15f, 0.55f, 0.3f},
     {0.8f, 0.82f, 0.86f},
     {0.95f, 0.95f, 0.95f},
     Decoration::None,
     1.0f},
    {12,
     "ShopCoin",
     LidKind::Flat,
     {0.55f, 0.4f, 0.22f},
     {0.4f, 0.4f, 0.44f},
     {1.0f, 0.8f, 0.2f},
     Decoration::Coins,
     0.56f},
};

std::shared_ptr<engine::Material> Lit(const std::string& name, Color color, float metallic, float shininess) {
    auto m = engine::Material::Create(engine::ShaderType::Lit, color, name);
    m->SetFloat("_Specular", 0.5f + metallic);
    m->SetFloat("_Shininess", shininess);
    m->SetFloat("_Metallic", metallic);
    m->SetFloat("_Reflection", metallic * 0.3f);
    return m;
}

struct Materials {
    std::shared_ptr<engine::Material> body, trim, accent, glow;
};

/// One model part: one mesh per material under `parent`.
struct PartBuilder {
    engine::MeshAssembler body, trim, accent, glow;
    ShapeKit b{body}, t{trim}, a{accent}, g{glow};

    void Emit(GameObject* parent, const Materials& m, const std::string& name) {
        const std::pair<engine::MeshAssembler*, std::shared_ptr<engine::Material>> parts[] = {
            {&body, m.body}, {&trim, m.trim}, {&accent, m.accent}, {&glow, m.glow}};
        int i = 0;
        for (const auto& [assembler, material] : parts) {
            ++i;
            if (assembler->vertexCount() == 0)
                continue;
            GameObject* part = parent->CreateChild(name + "_" + std::to_string(i));
            part->AddComponent<engine::MeshRenderer>(assembler->Build(name), material);
        }
    }
};

Pose P(Vector3 position, Vector3 scale, Vector3 euler = {0, 0, 0}) {
    return {position, euler, scale};
}

// Chest units: width 1 along x, the body from y 0 to 0.55, depth 0.62 along z (+z the back).
constexpr float kBodyHeight = 0.55f;
constexpr float kDepth = 0.62f;
/// How high a dome lid rises over the body's top.
constexpr float kDomeHeight = 0.26f;

// The suitcase lies flat: a low lower shell and a lid shell of about the same height.
constexpr float kCaseHeight = 0.24f;
constexpr float kCaseLidHeight = 0.18f;

/// The metal edge round a shell's open side at height `y`: four bars, so the inside stays open.
void Rim(PartBuilder& p, float y, float z = 0.0f) {
    for (float side : {-1.0f, 1.0f}) {
        p.t.Box(P({0, y, z + side * (kDepth * 0.5f)}, {1.02f, 0.035f, 0.04f}));
        p.t.Box(P({side * 0.5f, y, z}, {0.04f, 0.035f, kDepth + 0.02f}));
    }
}

float BodyHeight(const ChestStyle& style) {
    return style.lid == LidKind::Suitcase ? kCaseHeight : kBodyHeight;
}

void Body(PartBuilder& p, const ChestStyle& style) {
    if (style.lid == LidKind::Suitcase) {
        p.b.Box(P({0, kCaseHeight * 0.5f, 0}, {1.0f, kCaseHeight, kDepth}), 0.08f);
        Rim(p, kCaseHeight - 0.01f);
        for (float x : {-0.47f, 0.47f})
            p.t.Box(P({x, kCaseHeight * 0.5f, 0}, {0.07f, kCaseHeight + 0.01f, kDepth + 0.02f}), 0.2f);
        for (float x : {-0.3f, 0.3f})  // the clasps' lower halves
            p.a.Box(P({x, kCaseHeight - 0.05f, -kDepth * 0.5f - 0.015f}, {0.1f, 0.1f, 0.04f}), 0.1f);
        // The handle arches out of the front.
        p.t.Torus(P({0, kCaseHeight * 0.55f, -kDepth * 0.5f - 0.02f}, {0.3f, 0.3f, 0.3f}, {90, 0, 0}), 0.1f,
                  16, 180.0f);
        return;
    }
    p.b.Box(P({0, kBodyHeight * 0.5f, 0}, {1.0f, kBodyHeight, kDepth}), 0.04f);
    // Bands round the body and its corners.
    for (float x : {-0.32f, 0.32f})
        p.t.Box(P({x, kBodyHeight * 0.5f, 0}, {0.09f, kBodyHeight + 0.02f, kDepth + 0.03f}));
    p.t.Box(P({0, 0.03f, 0}, {1.03f, 0.06f, kDepth + 0.03f}));
    // The lock plate on the front.
    p.t.Box(P({0, kBodyHeight - 0.08f, -kDepth * 0.5f - 0.02f}, {0.16f, 0.2f, 0.04f}), 0.1f);
    p.a.Box(P({0, kBodyHeight - 0.1f, -kDepth * 0.5f - 0.045f}, {0.04f, 0.08f, 0.02f}));
}

/// The lid, built round its hinge at the back of the body's top (the lid's local origin).
void Lid(PartBuilder& p, const ChestStyle& style) {
    const float half = kDepth * 0.5f;
    switch (style.lid) {
        case LidKind::Dome:
            // A half-round cap over the whole top, flat underneath: swung open it stands as a lid, not
            // as a barrel behind the chest.
            p.b.HalfCylinder(P({0, 0, -half}, {1.0f, kDomeHeight * 2.0f, kDepth + 0.02f}), 16);
            for (float x : {-0.32f, 0.32f})
                p.t.HalfCylinder(P({x, 0, -half}, {0.09f, kDomeHeight * 2.0f + 0.03f, kDepth + 0.05f}), 16);
            p.t.Box(P({0, 0.02f, -kDepth - 0.01f}, {0.14f, 0.1f, 0.04f}), 0.1f);  // the hasp
            break;
        case LidKind::Flat:
            p.b.Box(P({0, 0.06f, -half}, {1.04f, 0.12f, kDepth + 0.04f}), 0.08f);
            break;
        case LidKind::Suitcase:
            // The upper shell with its rim and the clasps' upper halves.
            p.b.Box(P({0, kCaseLidHeight * 0.5f, -half}, {1.0f, kCaseLidHeight, kDepth}), 0.08f);
            Rim(p, 0.01f, -half);
            p.a.Box(P({0, -0.004f, -half}, {0.92f, 0.01f, kDepth - 0.06f}));  // the lining
            for (float x : {-0.47f, 0.47f})
                p.t.Box(P({x, kCaseLidHeight * 0.5f, -half}, {0.07f, kCaseLidHeight + 0.01f, kDepth + 0.02f}),
                        0.2f);
            for (float x : {-0.3f, 0.3f})
                p.a.Box(P({x, 0.03f, -kDepth - 0.015f}, {0.1f, 0.06f, 0.04f}), 0.1f);
            break;
    }
}

void Decorate(PartBuilder& p, const ChestStyle& style) {
    const float front = -kDepth * 0.5f - 0.03f;
    switch (style.decoration) {
        case Decoration::None:
            break;
        case Decoration::Gems:
            for (float x : {-0.18f, 0.18f})
                p.a.Lathe(P({x, 0.25f, front}, {0.12f, 0.12f, 0.12f}, {-90, 0, 0}),
                          {{0, 0}, {0.5f, 0.35f}, {0.38f, 0.55f}, {0, 0.55f}}, 6);
            break;
        case Decoration::Ribbon:
        case Decoration::QuestionMark:
            p.t.Box(P({0, kBodyHeight * 0.5f, 0}, {0.12f, kBodyHeight + 0.03f, kDepth + 0.04f}));
            if (style.decoration == Decoration::QuestionMark) {
                p.a.Torus(P({0, 0.34f, front - 0.02f}, {0.18f, 0.18f, 0.18f}, {90, 0, 0}), 0.2f, 14, 240.0f);
                p.a.Sphere(P({0, 0.13f, front - 0.02f}, {0.05f, 0.05f, 0.05f}));
            }
            break;
        case Decoration::Stars:
            for (float x : {-0.18f, 0.18f})
                p.a.Prism(P({x, 0.26f, front}, {0.1f, 0.03f, 0.1f}, {-90, 0, 0}),
                          ShapeKit::Star(5, 1.0f, 0.45f));
            break;
        case Decoration::Medallion:
            p.a.Cylinder(P({0, 0.26f, front}, {0.2f, 0.03f, 0.2f}, {-90, 0, 0}), 20);
            p.t.Prism(P({0, 0.26f, front - 0.015f}, {0.07f, 0.02f, 0.07f}, {-90, 0, 0}),
                      ShapeKit::Star(6, 1.0f, 0.5f));
            break;
        case Decoration::CoinSlot:
            p.a.Cylinder(P({0, 0.26f, front}, {0.18f, 0.02f, 0.18f}, {-90, 0, 0}), 20);
            break;
        case Decoration::Coins:
            for (int i = 0; i < 3; ++i)
                p.a.Cylinder(P({-0.15f + 0.15f * i, 0.2f + 0.04f * (i % 2), front}, {0.13f, 0.02f, 0.13f},
                               {-90, 0, 0}),
                             16);
            break;
    }
}

/// One variant: the body, the lid under its hinge (turned by `lid_degrees`), a glow inside when open.
GameObject* Variant(GameObject* parent, const char* name, const ChestStyle& style, const Materials& m,
                    bool open, engine::Handle<engine::Transform>* lid_out, GameObject** decoration_out) {
    GameObject* variant = parent->CreateChild(name);
    const float scale = ChestDisplay::kSuitcaseScale * style.width;
    variant->transform()->set_localScale({scale, scale, scale});
    // The animated roots rest turned half round: the variant turns back, so the front (-z) faces the viewer.
    variant->transform()->set_localEulerAngles({0, 180, 0});
    PartBuilder body;
    Body(body, style);
    const float height = BodyHeight(style);
    // The treasure's shine inside, under the lid until it opens.
    body.g.Box(P({0, height + 0.002f, 0}, {0.9f, 0.02f, kDepth - 0.08f}));
    body.Emit(variant, m, std::string(name) + "_Body");
    GameObject* hinge = variant->CreateChild("Lid");
    hinge->transform()->set_localPosition({0, height, kDepth * 0.5f});
    // A lid opens by turning its front edge up and back about the hinge (+x).
    if (open)
        hinge->transform()->set_localEulerAngles({80.0f, 0, 0});
    PartBuilder lid;
    Lid(lid, style);
    lid.Emit(hinge, m, std::string(name) + "_Lid");
    if (lid_out)
        *lid_out = hinge->transform();
    PartBuilder decoration;
    Decorate(decoration, style);
    GameObject* deco = variant->CreateChild("Decoration");
    decoration.Emit(deco, m, std::string(name) + "_Decoration");
    if (decoration_out)
        *decoration_out = deco;
    return variant;
}

ChestDisplay* BuildChest(GameObject* holder, const ChestStyle& style) {
    GameObject* root = holder->CreateChild(std::string("Chest_") + style.name);
    auto* display = root->AddComponent<ChestDisplay>();
    display->id = style.id;
    display->isSuitCase = style.lid == LidKind::Suitcase;
    display->isFirstOpenAnimationSpecial = style.id == 4 || style.id == 6;
    const std::string tag = std::string("Chest ") + style.name;
    const Materials m{
        Lit(tag + " body", style.body, style.lid == LidKind::Dome && style.id == 4 ? 0.8f : 0.1f, 30.0f),
        Lit(tag + " trim", style.trim, 0.8f, 80.0f), Lit(tag + " accent", style.accent, 0.5f, 90.0f),
        engine::Material::Create(engine::ShaderType::Unlit, Color{1.0f, 0.9f, 0.45f}, tag + " glow")};
    // Both animated roots face the viewer as `Reset` leaves them (turned half round).
    GameObject* clip = root->CreateChild("Clip");
    GameObject* normal = root->CreateChild("Normal");
    for (GameObject* animated : {clip, normal})
        animated->transform()->set_localEulerAngles({0, -180, 0});
    display->animatorClipChest = clip->transform();
    display->animatorNormalChest = normal->transform();
    display->clipClose = Variant(clip, "ClipClose", style, m, false, nullptr, nullptr);
    display->clipOpen = Variant(clip, "ClipOpen", style, m, false, &display->clipOpenChestTop, nullptr);
    GameObject* decoration = nullptr;
    display->normalClose =
        Variant(normal, "NormalClose", style, m, false, &display->normalCloseChestTop, &decoration);
    display->decoration_NC = decoration;
    display->normalOpen = Variant(normal, "NormalOpen", style, m, true, nullptr, nullptr);
    GameObject* count = root->CreateChild("RewardCount");
    // Beside the lid's hinge on the right, where the lid standing open does not cover it.
    const float unit = ChestDisplay::kSuitcaseScale * style.width;
    count->transform()->set_localPosition({unit * 0.66f, unit * 0.72f, 0});
    display->rewardCountLocation = count->transform();
    display->SetChestState(ChestState::ClipClose);
    return display;
}

}  // namespace

void BuildChestDisplayTemplates(GameObject* holder, ChestManager& chests) {
    GameObject* templates = holder->CreateChild("ChestDisplayTemplates");
    // Templates only: the chests take clones of them from the pool.
    templates->SetActive(false);
    for (const ChestStyle& style : kStyles)
        chests.chestDisplayTemplates.emplace_back(BuildChest(templates, style));
}

}  // namespace content
