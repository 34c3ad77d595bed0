/*
 * Turns a fixed table of prize lines into template objects, four per line, and hands them to the
 * prize manager. `BuildPrizeLines` walks the table, fetches each tier's materials and builds a
 * board template with physics and rewards, plus a bare display template from the same mesh and
 * materials. One index from 0 to 3 picks a tier's word, rarity and data id, so those arrays must
 * keep one order. `AuthorFirstPrize` reads the collections left in the manager, so it has to run
 * after `BuildPrizeLines`.
 */
#include "content/prizes/PrizeLines.h"

#include <memory>

#include "app/framework/resources/DestroyAfterTime.h"
#include "content/effects/FeedbackParticles.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "machine/activators/ActiveReward.h"
#include "machine/field/ItemLayers.h"
#include "machine/special/FTUESpawnManager.h"
#include "prizes/lines/Collection.h"
#include "prizes/lines/Prize.h"
#include "prizes/lines/PrizeManager.h"
#include "rewards/delivery/RewardCoin.h"
#include "rewards/delivery/RewardShakePoints.h"
#include "rewards/delivery/RewardXP.h"

namespace content::prizes {
namespace {

using engine::Color;

/// Layer of 3D models shown inside the interface.
constexpr int kInterfaceModelLayer = 18;
/// Seconds a spawn effect lives before it goes back to its pool.
constexpr float kSpawnEffectSeconds = 1.2f;
/// Height above the board at which the spawn effect bursts: where a new prize appears.
constexpr float kSpawnEffectHeight = 1.15f;
/// A rolling or spinning prize slows down instead of wheeling off the board.
constexpr float kPrizeAngularDrag = 0.6f;

// Read with the same index as `kRarities` and a recipe's `data_ids`: index 2 is "Gold",
// `Rarity::Rare` and the line's third id. Reordering one array alone would pair a name with the
// wrong rarity.
constexpr std::array<const char*, 4> kRarityWords = {"Bronze", "Silver", "Gold", "Diamond"};
constexpr std::array<Rarity, 4> kRarities = {Rarity::Common, Rarity::Uncommon, Rarity::Rare,
                                             Rarity::SuperRare};

// One material shared by the colliders of all board prizes. The local static is made on the first
// call and kept, so a change to it reaches every prize.
std::shared_ptr<engine::PhysicMaterial> PrizeSurface() {
    static const auto material = [] {
        auto m = std::make_shared<engine::PhysicMaterial>("Prize");
        m->dynamicFriction = m->staticFriction = 0.35f;
        m->bounciness = 0.05f;
        return m;
    }();
    return material;
}

// Works on its own copy of the text. The cast to unsigned char is needed because `std::tolower` is
// undefined for negative values, which a plain char can hold.
std::string LowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// For the Camera line and index 0 this makes the object "Prize_Camera_Bronze" with metrics id
// "prize_camera_bronze", display name "Bronze Camera" and data id "2055". The index must be 0 to
// 3, since the arrays are read without a bounds check.
Prize* BuildPrizeTemplate(engine::GameObject* holder, const PrizeLineRecipe& line, int index,
                          const std::vector<std::shared_ptr<engine::Material>>& materials) {
    const PrizeModelData& model = PrizeModel(line.shape);
    const std::string word = kRarityWords[static_cast<size_t>(index)];
    engine::GameObject* object = holder->CreateChild("Prize_" + std::string(line.id) + "_" + word);
    object->set_layer(ItemLayers::Field);
    auto* prize = object->AddComponent<Prize>();
    prize->set_DataID(line.data_ids[static_cast<size_t>(index)]);
    prize->SetItemCollectableID({"Prize", line.id, line.data_ids[static_cast<size_t>(index)]});
    prize->set_DefaultMetricsId("prize_" + LowerCase(line.id) + "_" + LowerCase(word));
    // Uses `noun` rather than `id`, because an id has no spaces: "BoxingGloves" is shown as
    // "Boxing Gloves".
    prize->set_DisplayName(word + " " + line.noun);
    prize->set_Rarity(kRarities[static_cast<size_t>(index)]);
    // The materials must follow the mesh's sub-mesh order (body, accent, trim, dark), which is how
    // `PrizeMaterials` returns them.
    object->AddComponent<engine::MeshRenderer>(model.mesh)->set_sharedMaterials(materials);
    for (const PrizeBox& box : model.colliders) {
        auto* collider = object->AddComponent<engine::BoxCollider>();
        collider->set_center(box.center);
        collider->set_size(box.size);
        collider->set_sharedMaterial(PrizeSurface());
    }
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->set_mass(model.mass);
    body->set_angularDrag(kPrizeAngularDrag);
    // What the prize pays when it is collected: its row's coins, XP and shake points.
    auto* pays = object->AddComponent<ActiveReward>();
    pays->m_trigger_type = Active::TriggerType::OnCollection;
    pays->m_untrigger_type = Active::TriggerType::OnRequest;
    auto* shake_points = object->AddComponent<RewardShakePoints>();
    shake_points->m_shake_points_type = ShakeSystem::ShakePointsTransactionType::GutterPrize;
    // A braced list is evaluated left to right, so the coin and XP components are added here in
    // that order, after the shake points component, which had to exist earlier to get its type.
    pays->m_rewards = {object->AddComponent<RewardCoin>(), object->AddComponent<RewardXP>(), shake_points};
    return prize;
}

// The figure alone, without `Prize`, colliders, body or rewards, as it is only looked at. It
// shares its mesh and material objects with the board template of the same tier, so a change to
// one of them shows in both.
engine::GameObject* BuildDisplayTemplate(engine::GameObject* holder, const PrizeLineRecipe& line, int index,
                                         const std::vector<std::shared_ptr<engine::Material>>& materials) {
    engine::GameObject* object = holder->CreateChild("PrizeDisplay_" + std::string(line.id) + "_" +
                                                     kRarityWords[static_cast<size_t>(index)]);
    object->set_layer(kInterfaceModelLayer);
    object->AddComponent<engine::MeshRenderer>(PrizeModel(line.shape).mesh)->set_sharedMaterials(materials);
    return object;
}

engine::GameObject* BuildSpawnEffect(engine::GameObject* holder, const char* name, const Color& tint) {
    engine::GameObject* fx = holder->CreateChild(name);
    fx->AddComponent<DestroyAfterTime>()->TimeBeforeDestroy = kSpawnEffectSeconds;
    ParticleLook look;
    look.shape = engine::ParticleSystem::ShapeType::Sphere;
    look.radius = 0.12f;
    look.burst = 36;
    // The longest life, 0.8 seconds, has to stay below `kSpawnEffectSeconds`, or the effect would
    // end with particles still in view; 1.2 leaves 0.4 to spare.
    look.lifetime = {0.45f, 0.8f};
    look.speed = {0.6f, 1.4f};
    look.size = {0.05f, 0.11f};
    look.color = {tint, Color::white()};
    look.size_over_life = {1.0f, 0.2f};
    look.gravity = 0.6f;
    look.world_space = true;
    AddUpwardParticles(fx, "Burst", {0.0f, kSpawnEffectHeight, 0.0f}, look);
    return fx;
}

}  // namespace

// Built once and returned by reference. The order carries meaning: sort priorities are derived
// from it and the front line supplies a new player's first prize. Data ids are listed by tier and
// need not be consecutive: Ring has 2012, 2014, 2015 and 2016.
const std::vector<PrizeLineRecipe>& PrizeLineRecipes() {
    using S = PrizeShape;
    constexpr auto P = PrizeLineType::Prize;
    constexpr auto T = PrizeLineType::Treasure;
    static const std::vector<PrizeLineRecipe> lines = {
        {"Camera",
         P,
         S::Camera,
         {{0.86f, 0.2f, 0.2f}, {0.96f, 0.9f, 0.78f}},
         {"2055", "2056", "2057", "2058"},
         "Camera"},
        {"Car",
         P,
         S::Car,
         {{0.15f, 0.45f, 0.95f}, {0.72f, 0.9f, 1.0f}},
         {"2022", "2023", "2024", "2025"},
         "Car"},
        {"Ring",
         T,
         S::Ring,
         {{0.95f, 0.45f, 0.7f}, {0.4f, 0.9f, 1.0f}},
         {"2012", "2014", "2015", "2016"},
         "Ring"},
        {"Gyro",
         P,
         S::Gyro,
         {{1.0f, 0.55f, 0.1f}, {1.0f, 0.9f, 0.3f}},
         {"2028", "2029", "2030", "2031"},
         "Gyro"},
        {"Pinata",
         P,
         S::Pinata,
         {{0.9f, 0.3f, 0.8f}, {0.6f, 0.95f, 0.3f}},
         {"2044", "2045", "2046", "2047"},
         "Pinata"},
        {"Lipstick",
         T,
         S::Lipstick,
         {{0.45f, 0.2f, 0.7f}, {0.95f, 0.15f, 0.3f}},
         {"2011", "2017", "2018", "2019"},
         "Lipstick"},
        {"Dagger",
         T,
         S::Dagger,
         {{0.78f, 0.8f, 0.86f}, {0.75f, 0.12f, 0.16f}},
         {"2008", "2009", "2010", "2013"},
         "Dagger"},
        {"Plane",
         P,
         S::Plane,
         {{0.93f, 0.93f, 0.96f}, {0.9f, 0.25f, 0.2f}},
         {"2032", "2033", "2034", "2035"},
         "Plane"},
        {"Lighter",
         P,
         S::Lighter,
         {{0.1f, 0.7f, 0.65f}, {1.0f, 0.6f, 0.15f}},
         {"2050", "2052", "2053", "2054"},
         "Lighter"},
        {"Guitar",
         P,
         S::Guitar,
         {{0.8f, 0.48f, 0.2f}, {0.38f, 0.22f, 0.1f}},
         {"2036", "2037", "2038", "2039"},
         "Guitar"},
        {"Hat",
         P,
         S::Hat,
         {{0.22f, 0.24f, 0.38f}, {0.92f, 0.22f, 0.26f}},
         {"2040", "2041", "2042", "2043"},
         "Hat"},
        {"Marmot",
         P,
         S::Marmot,
         {{0.62f, 0.42f, 0.24f}, {0.92f, 0.8f, 0.62f}},
         {"2027", "2048", "2049", "2051"},
         "Marmot"},
        {"Headphone",
         P,
         S::Headphone,
         {{0.95f, 0.95f, 0.97f}, {0.2f, 0.8f, 0.95f}},
         {"2001", "2002", "2003", "2004"},
         "Headphone"},
        {"Skateboard",
         P,
         S::Skateboard,
         {{0.3f, 0.8f, 0.35f}, {1.0f, 0.85f, 0.2f}},
         {"2005", "2006", "2007", "2020"},
         "Skateboard"},
        {"BoxingGloves",
         P,
         S::BoxingGloves,
         {{0.9f, 0.15f, 0.15f}, {0.96f, 0.96f, 0.96f}},
         {"2021", "2026", "2059", "2060"},
         "Boxing Gloves"},
        {"Cellphone",
         T,
         S::Cellphone,
         {{0.95f, 0.7f, 0.65f}, {0.32f, 0.32f, 0.82f}},
         {"2061", "2062", "2063", "2064"},
         "Cellphone"},
        {"Switch",
         P,
         S::Switch,
         {{0.1f, 0.6f, 0.95f}, {0.95f, 0.3f, 0.3f}},
         {"2065", "2066", "2067", "2068"},
         "Switch"},
    };
    return lines;
}

// Does nothing for a null manager. Otherwise it creates new holders and appends to `m_collections`
// without clearing it, so it is meant to run once per manager.
void BuildPrizeLines(PrizeManager* manager) {
    if (!manager)
        return;
    engine::GameObject* root = manager->gameObject();
    // Templates only: nothing under these holders comes alive; prizes are cloned from them.
    engine::GameObject* templates = root->CreateChild("PrizeTemplates");
    // Switched off before the first child is added, so the templates' components are created under
    // an inactive parent.
    templates->SetActive(false);
    engine::GameObject* displays = root->CreateChild("PrizeDisplayTemplates");
    displays->SetActive(false);
    engine::GameObject* lines = root->CreateChild("PrizeLines");
    // Counts down from the table's size, so earlier lines rank higher: with seventeen recipes
    // Camera gets 17 and Switch, the last, gets 1.
    int sort_priority = static_cast<int>(PrizeLineRecipes().size());
    for (const PrizeLineRecipe& recipe : PrizeLineRecipes()) {
        auto* line = lines->CreateChild(recipe.id)->AddComponent<Collection>();
        line->m_prize_line_identifier = recipe.id;
        line->m_prize_line_type = recipe.type;
        line->m_bonus_identifier = recipe.id;
        line->m_sort_priority = sort_priority--;
        // `kPrizesPerLine` must not exceed 4, the length of the tier arrays and of `data_ids`.
        for (int i = 0; i < Collection::kPrizesPerLine; ++i) {
            // Fetched once per tier for both builders, because each call to `PrizeMaterials` makes
            // new body and accent materials.
            const auto materials = PrizeMaterials(recipe.palette, kRarities[static_cast<size_t>(i)]);
            line->ItemTemplates[static_cast<size_t>(i)] = BuildPrizeTemplate(templates, recipe, i, materials);
            line->ItemDisplayTemplate[static_cast<size_t>(i)] =
                BuildDisplayTemplate(displays, recipe, i, materials);
        }
        manager->m_collections.emplace_back(line);
    }
    engine::GameObject* effects = root->CreateChild("PrizeSpawnEffects");
    effects->SetActive(false);
    manager->fx_PrizeSpawn_Left = BuildSpawnEffect(effects, "fx_PrizeSpawn_Left", {0.6f, 0.8f, 1.0f});
    manager->fx_PrizeSpawn_Mid = BuildSpawnEffect(effects, "fx_PrizeSpawn_Mid", {1.0f, 0.85f, 0.35f});
    manager->fx_PrizeSpawn_Right = BuildSpawnEffect(effects, "fx_PrizeSpawn_Right", {1.0f, 0.6f, 0.8f});
}

// Replaces the list instead of adding to it. With no collections it returns early and leaves the
// list as it was; if the first line has no template, the list ends up empty.
void AuthorFirstPrize(FTUESpawnManager* first_spawns, const PrizeManager* manager) {
    if (!first_spawns || !manager || manager->m_collections.empty())
        return;
    const Collection* first = manager->m_collections.front().get();
    const Prize* prize = first ? first->get_template(0) : nullptr;
    first_spawns->m_prize_list.clear();
    // The prize is reached through a const manager while the list takes non-const objects, hence
    // the cast.
    if (prize)
        first_spawns->m_prize_list.emplace_back(const_cast<engine::GameObject*>(prize->gameObject()));
}

}  // namespace content::prizes
