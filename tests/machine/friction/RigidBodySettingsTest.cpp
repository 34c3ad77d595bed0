// Rigid-body settings by type and text, applied at once or for a while, and the friction levels that
// follow the number of coins on the field.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "machine/friction/CoinFriction.h"
#include "machine/friction/FloorFriction.h"
#include "machine/friction/RigidBodySetting.h"
#include "machine/friction/RigidBodySettingsApplier.h"

namespace {

using SettingType = RigidBodySetting::SettingType;

constexpr double kRealFrame = 1.0 / 60.0;  // 0.015 s of game time at time scale 0.9
constexpr float kGameTimeScale = 0.9f;

// Gives each test an engine at the game's time scale and one body. No applier is made here,
// because one test needs a scene without any and another needs two.
class RigidBodySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::set_timeScale(kGameTimeScale);
        body = engine.scene().CreateGameObject("Coin")->AddComponent<engine::Rigidbody>();
    }
    // Creating an applier also makes it the one that Instance() returns, so a test calls this
    // before it starts a temporary setting.
    RigidBodySettingsApplier* AddApplier() {
        return engine.scene().CreateGameObject("Applier")->AddComponent<RigidBodySettingsApplier>();
    }
    // Turns game seconds into whole frames of 0.015 s, rounded to the nearest: 0.9 s is 60 frames,
    // and 0.2 s is 13.3, so 13 frames or 0.195 s. Checks therefore stay some frames away from the
    // moment a setting ends.
    void RunGameSeconds(double seconds) {
        engine.RunFrames(static_cast<int>(seconds / (kRealFrame * kGameTimeScale) + 0.5), kRealFrame);
    }

    engine::Engine engine;
    // Owned by the scene, not by the fixture; a test that destroys the body sets this to null.
    engine::Rigidbody* body = nullptr;
};

struct TextCase {
    SettingType type;
    const char* value;
    // The expected answer of set_setting; false also means that the body must stay as it was.
    bool applies;
};

// Each case starts from a fresh body: mass 1, drag 0, angular drag 0.05, gravity on, not kinematic,
// no constraints.
const TextCase kTextCases[] = {
    {SettingType::Mass, "2.5", true},
    {SettingType::Mass, "abc", false},
    {SettingType::Drag, "15", true},
    {SettingType::Drag, "fast", false},
    {SettingType::Drag, "", false},
    {SettingType::AngularDrag, " 0.25 ", true},
    {SettingType::UseGravity, "False", true},
    {SettingType::UseGravity, "false", true},
    {SettingType::UseGravity, "0", false},
    {SettingType::IsKinematic, "True", true},
    {SettingType::IsKinematic, "yes", false},
    // No per-body mode exists for these two: refused, not reported as done.
    {SettingType::Interpolate, "Interpolate", false},
    {SettingType::Interpolate, "Bogus", false},
    {SettingType::CollisionDetection, "ContinuousDynamic", false},
    {SettingType::Constraints, "90", true},
    {SettingType::Constraints, "-1", false},
    {SettingType::Constraints, "1", false},
    {SettingType::Constraints, "x", false},
};

// A snapshot of the values that settings can change. The defaulted comparison is exact, floats
// included, so even a rounding difference counts as a change.
struct BodyValues {
    float mass, drag, angular_drag;
    bool gravity, kinematic;
    int constraints;
    bool operator==(const BodyValues&) const = default;
};

BodyValues ValuesOf(const engine::Rigidbody& b) {
    return {b.mass(), b.drag(), b.angularDrag(), b.useGravity(), b.isKinematic(), b.constraints()};
}

// A text that does not fit its type is refused as a whole: the answer is false and no value moves.
// Booleans are accepted as words in either case shown, but not as "0" or "yes".
TEST_F(RigidBodySettingsTest, ValueTextsApplyByTypeOrLeaveTheBodyUnchanged) {
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " \"" + c.value + "\"");
        // A new body per row, so a value applied by one row cannot hide or cause a change in the
        // next.
        auto* fresh = engine.scene().CreateGameObject("Fresh")->AddComponent<engine::Rigidbody>();
        const BodyValues before = ValuesOf(*fresh);
        engine::LogCapture log;
        EXPECT_EQ(RigidBodySetting::set_setting(fresh, RigidBodySetting(c.type, c.value)), c.applies);
        if (!c.applies) {
            EXPECT_EQ(ValuesOf(*fresh), before);
        }
    }
}

// The entries are applied in list order, so the drag goes to 3 and then to 15. The Default entry
// names no value and leaves the results of the others alone.
TEST_F(RigidBodySettingsTest, AppliedValuesReachTheBody) {
    RigidBodySettingsApplier::apply(body, {{SettingType::Mass, "2.5"},
                                           {SettingType::Drag, "3"},
                                           {SettingType::Drag, "15"},  // later entries win
                                           {SettingType::UseGravity, "False"},
                                           {SettingType::Constraints, "90"},
                                           {SettingType::Default, "anything"}});
    EXPECT_FLOAT_EQ(body->mass(), 2.5f);
    EXPECT_FLOAT_EQ(body->drag(), 15.0f);
    EXPECT_FALSE(body->useGravity());
    // The constraint text is the sum of the axis flags: 90 = 2 + 8 + 16 + 64, which are position X
    // and Z and rotation X and Z. The lowest flag is 2, which is why the table above has "1"
    // refused.
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezePositionX |
                                       engine::RigidbodyConstraints::FreezePositionZ |
                                       engine::RigidbodyConstraints::FreezeRotationX |
                                       engine::RigidbodyConstraints::FreezeRotationZ);
    RigidBodySettingsApplier::apply(nullptr, {{SettingType::Mass, "3"}});  // no body: nothing
}

// Reading a setting and applying it again must be lossless, since a value that was read can serve
// to restore the body later.
TEST_F(RigidBodySettingsTest, ReadValuesRoundTripWithoutChangingTheBody) {
    // Neither 0.1 nor a third has an exact binary form, so the value's text must carry enough
    // digits to parse back to the very same float; a text cut to "0.333333" would fail the exact
    // comparison below.
    body->set_mass(0.1f);
    body->set_drag(1.0f / 3.0f);
    body->set_isKinematic(true);
    body->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
    const BodyValues before = ValuesOf(*body);
    for (SettingType type : {SettingType::Mass, SettingType::Drag, SettingType::AngularDrag,
                             SettingType::UseGravity, SettingType::IsKinematic, SettingType::Constraints}) {
        const std::optional<RigidBodySetting> read = RigidBodySetting::get_setting(body, type);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Type(), type);
        EXPECT_TRUE(RigidBodySetting::set_setting(body, *read)) << read->Value();
    }
    EXPECT_EQ(ValuesOf(*body), before);
    EXPECT_EQ(RigidBodySetting::get_setting(body, SettingType::IsKinematic)->Value(), "True");
    // FreezeRotation is the sum of the three rotation flags, 16 + 32 + 64.
    EXPECT_EQ(RigidBodySetting::get_setting(body, SettingType::Constraints)->Value(), "112");
    // Default on a real body gives a setting with an empty text, while a null body gives no
    // setting at all.
    EXPECT_TRUE(RigidBodySetting::get_setting(body, SettingType::Default)->Value().empty());
    EXPECT_FALSE(RigidBodySetting::get_setting(nullptr, SettingType::Mass));
}

TEST_F(RigidBodySettingsTest, TemporarySettingAppliesAtOnceAndRestoresAfterItsGameTime) {
    AddApplier();
    body->set_drag(0.5f);
    RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "15"}, 1.0f);
    EXPECT_FLOAT_EQ(body->drag(), 15.0f);
    RunGameSeconds(0.9);
    EXPECT_FLOAT_EQ(body->drag(), 15.0f);
    RunGameSeconds(0.2);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    // The finished setting must also leave the applier's count, not just give the value back.
    EXPECT_EQ(RigidBodySettingsApplier::Instance()->RunningTemporarySettings(), 0);
}

// Times are in game seconds, and second_start is measured from the start of the first setting,
// which starts at 0.
struct OverlapCase {
    const char* name;
    float first_duration;
    float second_start;
    float second_duration;
};

// Whichever of two overlapping drag settings ends first, the body carries the one still running
// and gets its own drag back once both have ended.
const OverlapCase kOverlaps[] = {
    {"earlier ends first", 1.0f, 0.3f, 1.0f},
    {"later ends first", 1.0f, 0.3f, 0.4f},
};

// The second setting starts while the body has the drag 15 of the first. If it took that 15 as the
// value to restore, the row where it ends last would finish at 15 and not at the body's own 0.5.
TEST_F(RigidBodySettingsTest, OverlappingTemporarySettingsRestoreTheBodysOwnValue) {
    AddApplier();
    for (const OverlapCase& c : kOverlaps) {
        SCOPED_TRACE(c.name);
        // The rows share one body, so its own drag is put back before each.
        body->set_drag(0.5f);
        RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "15"}, c.first_duration);
        RunGameSeconds(c.second_start);
        RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "20"}, c.second_duration);
        // While both run, the one started last decides.
        EXPECT_FLOAT_EQ(body->drag(), 20.0f);
        const float first_end = c.first_duration;
        const float second_end = c.second_start + c.second_duration;
        // In the first row the ends are 1.0 and 1.3, so 20 remains; in the second they are 1.0 and
        // 0.7, so the older 15 has to come back.
        const float still_running_value = first_end < second_end ? 20.0f : 15.0f;
        // Runs to 0.05 s past the first end. In the first row that is 1.0 - 0.3 + 0.05 = 0.75 s
        // more, which reaches 1.05; the next run adds 0.3 and passes 1.3 by the same margin.
        RunGameSeconds(std::min(first_end, second_end) - c.second_start + 0.05f);
        EXPECT_FLOAT_EQ(body->drag(), still_running_value);
        RunGameSeconds(std::abs(second_end - first_end));
        EXPECT_FLOAT_EQ(body->drag(), 0.5f);
        EXPECT_EQ(RigidBodySettingsApplier::Instance()->RunningTemporarySettings(), 0);
    }
}

// Overlap matters only within one type: gravity returns after 0.5 s while the drag keeps its 15
// until 1.0 s, then falls back to a new body's 0.
TEST_F(RigidBodySettingsTest, TemporarySettingsOfDifferentTypesRestoreIndependently) {
    AddApplier();
    RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "15"}, 1.0f);
    RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::UseGravity, "False"}, 0.5f);
    RunGameSeconds(0.6);
    EXPECT_TRUE(body->useGravity());
    EXPECT_FLOAT_EQ(body->drag(), 15.0f);
    RunGameSeconds(0.5);
    EXPECT_FLOAT_EQ(body->drag(), 0.0f);
}

// The restore comes due when its body is gone. It has to notice that and skip the write, yet still
// take itself off the running count.
TEST_F(RigidBodySettingsTest, ABodyDestroyedBeforeTheRestoreIsLeftAlone) {
    AddApplier();
    RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "15"}, 1.0f);
    engine::Object::Destroy(body->gameObject());
    body = nullptr;
    RunGameSeconds(1.2);
    EXPECT_EQ(RigidBodySettingsApplier::Instance()->RunningTemporarySettings(), 0);
}

// A refused text must not start a timer or displace the setting that is running: 15 stays in force
// and ends on its own time at 1.0 s.
TEST_F(RigidBodySettingsTest, ATemporaryValueThatDoesNotParseChangesNothingThenOrLater) {
    AddApplier();
    body->set_drag(0.5f);
    engine::LogCapture log;
    RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "15"}, 1.0f);
    RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "fast"}, 2.0f);
    EXPECT_FLOAT_EQ(body->drag(), 15.0f);
    RunGameSeconds(1.1);
    EXPECT_FLOAT_EQ(body->drag(), 0.5f);
    // The new drag makes a late restore visible. The runs add up to 2.1 s, past the 2.0 s at which
    // the refused setting would have ended.
    body->set_drag(3.0f);
    RunGameSeconds(1.0);
    EXPECT_FLOAT_EQ(body->drag(), 3.0f);  // the bad setting's end puts nothing back
}

// With no applier nothing could put the old value back, so the setting is not applied at all;
// applied anyway, it would be permanent.
TEST_F(RigidBodySettingsTest, WithoutAnApplierTemporarySettingsAreNotApplied) {
    ASSERT_EQ(RigidBodySettingsApplier::Instance(), nullptr);
    engine::LogCapture log;
    RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "15"}, 1.0f);
    EXPECT_FLOAT_EQ(body->drag(), 0.0f);
}

// The static call uses the current Instance(), so a later applier takes over and the routine
// counts as running on it.
TEST_F(RigidBodySettingsTest, TheLastCreatedApplierHostsTheRoutines) {
    AddApplier();
    RigidBodySettingsApplier* second = AddApplier();
    EXPECT_EQ(RigidBodySettingsApplier::Instance(), second);
    RigidBodySettingsApplier::apply_temporary_setting(body, {SettingType::Drag, "15"}, 1.0f);
    EXPECT_EQ(second->RunningTemporarySettings(), 1);
}

/// A friction component that records the materials it is handed.
class RecordingFriction final : public Friction {
    DECLARE_COMPONENT(RecordingFriction)
public:
    std::vector<std::string> received;

protected:
    // The base class calls this when a level change has a material to hand out. The name is read
    // without a null check, so the base must not pass null; the missing-material test below relies
    // on the same rule.
    void set_physic_material(const std::shared_ptr<engine::PhysicMaterial>& material) override {
        received.push_back(material->name);
    }
};

// Five materials, one for each level from 0 to 4, named by index so that the record shows which
// one was handed out.
std::vector<std::shared_ptr<engine::PhysicMaterial>> LevelMaterials() {
    std::vector<std::shared_ptr<engine::PhysicMaterial>> materials;
    for (int i = 0; i < 5; ++i)
        materials.push_back(std::make_shared<engine::PhysicMaterial>("level" + std::to_string(i)));
    return materials;
}

// The cases sit on both sides of each bound. A bound belongs to the upper level: 29 is still level
// 0 and 30 is level 1. From 90 coins on there is no level, which the caller has to handle.
TEST(FrictionLevels, LevelByCoinCount) {
    const struct {
        int total;
        std::optional<int> level;
    } cases[] = {{0, 0},
                 {29, 0},
                 {30, 1},
                 {39, 1},
                 {40, 2},
                 {59, 2},
                 {60, 3},
                 {74, 3},
                 {75, 4},
                 {89, 4},
                 {90, std::nullopt},
                 {500, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Friction::LevelForTotalCoins(c.total), c.level) << c.total;
}

// Ten counts give six materials: 29 and 35 stay within their level, and 90 and 120 have none and
// leave level 4 in place. Before the first count the level is -1, so level 0 also counts as a
// change and its material is handed out.
TEST(FrictionLevels, MaterialChangesOnlyWhenTheLevelChanges) {
    engine::Engine engine;
    auto* friction = engine.scene().CreateGameObject("Friction")->AddComponent<RecordingFriction>();
    friction->m_gameplay_balance_physic_materials = LevelMaterials();
    EXPECT_EQ(friction->FrictionLevel(), -1);
    for (int total : {10, 29, 30, 35, 89, 90, 120, 74, 75, 0})
        friction->set_total_coins(total);
    EXPECT_EQ(friction->received,
              (std::vector<std::string>{"level0", "level1", "level4", "level3", "level4", "level0"}));
    EXPECT_EQ(friction->FrictionLevel(), 0);
}

// 95 coins map to no level, but with no earlier level to keep, the component must not stay at -1
// without a material, so it takes level 4.
TEST(FrictionLevels, ACrowdedFirstCountTakesTheLastLevel) {
    engine::Engine engine;
    auto* friction = engine.scene().CreateGameObject("Friction")->AddComponent<RecordingFriction>();
    friction->m_gameplay_balance_physic_materials = LevelMaterials();
    friction->set_total_coins(95);
    EXPECT_EQ(friction->FrictionLevel(), 4);
    EXPECT_EQ(friction->received, std::vector<std::string>{"level4"});
}

// Two ways to lack a material: the entry for level 1 is null, and after the resize to three
// entries the index 4 lies past the end. The level follows the coins in both cases and nothing is
// handed out.
TEST(FrictionLevels, AMissingMaterialStillMovesTheLevel) {
    engine::Engine engine;
    auto* friction = engine.scene().CreateGameObject("Friction")->AddComponent<RecordingFriction>();
    friction->m_gameplay_balance_physic_materials = LevelMaterials();
    friction->m_gameplay_balance_physic_materials[1] = nullptr;
    friction->m_gameplay_balance_physic_materials.resize(3);
    friction->set_total_coins(35);
    friction->set_total_coins(80);
    EXPECT_EQ(friction->FrictionLevel(), 4);
    EXPECT_TRUE(friction->received.empty());
}

// The friction component finds the collider on its own object. The comparison is by pointer, so
// the collider holds the listed material itself and not a copy.
TEST(FrictionLevels, FloorFrictionGivesTheLevelMaterialToItsCollider) {
    engine::Engine engine;
    engine::GameObject* floor = engine.scene().CreateGameObject("Floor");
    auto* collider = floor->AddComponent<engine::BoxCollider>();
    auto* friction = floor->AddComponent<FloorFriction>();
    const auto materials = LevelMaterials();
    friction->m_gameplay_balance_physic_materials = materials;
    friction->set_total_coins(45);
    EXPECT_EQ(collider->sharedMaterial(), materials[2]);
    friction->set_total_coins(10);
    EXPECT_EQ(collider->sharedMaterial(), materials[0]);

    // This object has no collider, so just the level is checked: 61 coins lie between 60 and 74,
    // which is level 3.
    auto* coins = engine.scene().CreateGameObject("Coins")->AddComponent<CoinFriction>();
    coins->m_gameplay_balance_physic_materials = materials;
    coins->set_total_coins(61);
    EXPECT_EQ(coins->FrictionLevel(), 3);
}

}  // namespace
