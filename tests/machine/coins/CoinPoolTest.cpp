// The coin pool and the rules of a coin's reuse (headless game, real Bullet).
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "machine/coins/CoinManager.h"
#include "machine/friction/RigidBodySettingsApplier.h"
#include "tests/support/MachineGame.h"

namespace {

// Each test gets a started game whose field has been emptied, so board and pool counts can be
// compared with exact numbers.
class CoinPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.ClearField();
        game.machine()->pause(true, false);
    }
    const engine::GameObject* Gold() { return game.machine()->get_default_coin_template(); }
    // The box argument is a request passed on to Coin::spawn: true asks for a box collider, false
    // for a coin without one, and nullopt leaves the choice open. A coin that comes back from a
    // pool keeps the collider it already has, whatever is asked.
    Coin* Spawn(const engine::Vector3& at, std::optional<bool> box,
                CoinSpawnType type = CoinSpawnType::Normal) {
        return Coin::spawn(Gold(), at, engine::Quaternion::identity(), type, false, box);
    }
    void Remove(Coin* coin) { CoinManager::Instance()->remove_coin(coin->gameObject()); }

    MachineGame game;
};

TEST_F(CoinPoolTest, AReusedCoinKeepsItsFirstColliderAndStartsAtRestAtTheWorldPose) {
    Coin* coin = Spawn({0.0f, 0.5f, -1.0f}, true);
    ASSERT_TRUE(coin->uses_box_collider());
    // The landed flag and the velocity are set so that the reused coin has old state to lose.
    // Without them the checks for rest and for HasLanded below would prove nothing.
    coin->set_HasLanded(true);
    coin->Body()->set_velocity({1.0f, 2.0f, 3.0f});
    game.RunFrames(2);
    Remove(coin);
    game.RunFrames(1);
    ASSERT_EQ(Coin::PooledCount("Gold"), 1);

    // The storage that holds pooled coins is moved: a reused coin still lands where it was asked to.
    game.storage()->transform()->set_position({5.0f, 1.0f, -2.0f});
    const engine::Quaternion turned = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // This request differs from the first spawn in pose, type and collider. Pose and type must
    // follow the new request, while the collider must not.
    Coin* again = Coin::spawn(Gold(), {0.4f, 0.6f, -0.8f}, turned, CoinSpawnType::Reward, false, false);
    EXPECT_EQ(again, coin);
    EXPECT_TRUE(again->uses_box_collider()) << "the collider chosen at the first spawn stays";
    EXPECT_EQ(again->GetComponent<engine::MeshCollider>(), nullptr);
    const engine::Vector3 at = again->transform()->position();
    EXPECT_NEAR(at.x, 0.4f, 1e-4f);
    EXPECT_NEAR(at.y, 0.6f, 1e-4f);
    EXPECT_NEAR(at.z, -0.8f, 1e-4f);
    // The rotations are compared by the angle between them, because a quaternion and its negation
    // describe the same turn and a comparison by component could fail on equal poses.
    EXPECT_NEAR(engine::Quaternion::Angle(again->transform()->rotation(), turned), 0.0f, 0.01f);
    EXPECT_EQ(again->Body()->velocity(), engine::Vector3::zero());
    EXPECT_FALSE(again->HasLanded());
    EXPECT_EQ(again->SpawnType(), CoinSpawnType::Reward);
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 1);
}

TEST_F(CoinPoolTest, ABoxCoinOfAStartingBoardHasAPoolOfItsOwn) {
    ItemCollectable* item = game.machine()->CreateItem("Basic", "Box", false, false);
    auto* box_coin = dynamic_cast<Coin*>(item);
    ASSERT_NE(box_coin, nullptr);
    EXPECT_EQ(box_coin->ItemId(), "Box");
    EXPECT_TRUE(box_coin->uses_box_collider());
    // The item from CreateItem is handed to the storage here, before it is removed like any other
    // coin.
    game.storage()->add_item_collectable(box_coin);
    Coin* disc_coin = Spawn({0.0f, 0.5f, -1.0f}, false);
    Remove(box_coin);
    Remove(disc_coin);
    // The pool key separates the two collider shapes: both coins are gold, yet each removal raises
    // a different count.
    EXPECT_EQ(Coin::PooledCount("GoldBox"), 1);
    EXPECT_EQ(Coin::PooledCount("Gold"), 1);

    // A box request takes the box coin back; a plain request never gets it.
    auto* again = dynamic_cast<Coin*>(game.machine()->CreateItem("Basic", "Box", false, false));
    EXPECT_EQ(again, box_coin);
    EXPECT_TRUE(again->uses_box_collider());
    Coin* plain = Spawn({0.0f, 0.5f, -1.0f}, std::nullopt);
    EXPECT_EQ(plain, disc_coin);
    EXPECT_EQ(Coin::PooledCount("GoldBox"), 0);
}

TEST_F(CoinPoolTest, ACoinPooledDuringItsTimedEffectsComesBackWithItsOwnDragAndMaterial) {
    Coin* coin = Spawn({0.0f, 0.5f, -1.0f}, false);
    engine::Rigidbody* body = coin->Body();
    // Drag and material are read before any effect starts, since they are the values that must
    // return.
    const float drag = body->drag();
    const auto material = coin->ChosenCollider()->sharedMaterial();
    coin->temporarily_increase_drag();
    coin->arrive_from_shower(true);
    coin->temporarily_decrease_friction(5.0f);
    RigidBodySettingsApplier::apply_temporary_setting(
        body, RigidBodySetting(RigidBodySetting::SettingType::Mass, "3"), 5.0f);
    // The two drag effects add up: 15 from the temporary increase and 3 from this shower arrival
    // give 18. The coin's own drag is not a term of the sum.
    EXPECT_FLOAT_EQ(body->drag(), Coin::TEMPORARY_INCREASED_DRAG + 3.0f);
    EXPECT_NE(coin->ChosenCollider()->sharedMaterial(), material);
    Remove(coin);
    // No frame runs between the removal and these checks, so the values must be restored by the
    // removal itself and not by a timer that ends later.
    EXPECT_FLOAT_EQ(body->drag(), drag);
    EXPECT_EQ(coin->ChosenCollider()->sharedMaterial(), material);
    EXPECT_FLOAT_EQ(body->mass(), 0.01f);
    // The stopped effects never write their old values over the reused coin.
    Coin* again = Spawn({0.0f, 0.5f, -1.0f}, std::nullopt);
    ASSERT_EQ(again, coin);
    // Six seconds outlast the longest effects above, which were started for five, so a timer that
    // had survived the pooling would have fired by now.
    game.RunSeconds(6.0);
    EXPECT_FLOAT_EQ(body->drag(), drag);
    EXPECT_EQ(coin->ChosenCollider()->sharedMaterial(), material);
    EXPECT_FLOAT_EQ(body->mass(), 0.01f);
}

TEST_F(CoinPoolTest, OverlappingDragEffectsRestoreTheDragWhateverOrderTheyEndIn) {
    Coin* coin = Spawn({0.0f, 0.5f, -1.0f}, false);
    engine::Rigidbody* body = coin->Body();
    const float drag = body->drag();
    coin->arrive_from_shower(false);  // +2 for 1 s
    game.RunSeconds(0.5);
    coin->temporarily_increase_drag();  // 15 for 1 s, ends after the shower's
    // Half a second in, both effects are active: 15 + 2 = 17. The shower's part ends at 1.0 s and
    // the increase at 1.5 s, so the check at 1.3 s finds 15 and the one at 2.3 s the coin's own
    // drag.
    EXPECT_FLOAT_EQ(body->drag(), Coin::TEMPORARY_INCREASED_DRAG + Coin::COIN_SHOWER_DRAG_INCREASE);
    game.RunSeconds(0.8);  // the shower's part has ended
    EXPECT_FLOAT_EQ(body->drag(), Coin::TEMPORARY_INCREASED_DRAG);
    game.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(body->drag(), drag);
    coin->temporarily_increase_drag();
    game.RunSeconds(0.5);
    coin->temporarily_increase_drag();  // nested: the first end must not drop the second
    // Counted from the first of these two calls, this check falls at 1.2 s: the first increase
    // ended at 1.0 s, the second lasts until 1.5 s. Two increases do not add up, so the drag is 15
    // and not 30.
    game.RunSeconds(0.7);
    EXPECT_FLOAT_EQ(body->drag(), Coin::TEMPORARY_INCREASED_DRAG);
    game.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(body->drag(), drag);
}

TEST_F(CoinPoolTest, ATemplateWithoutACoinMakesNothing) {
    engine::GameObject* bare = game.scene().CreateGameObject("NotACoin");
    // Both a template that lacks the Coin component and a null template give a null result, and
    // neither may leave anything counted on the board.
    EXPECT_EQ(Coin::spawn(bare, {}, engine::Quaternion::identity(), CoinSpawnType::Normal, false), nullptr);
    EXPECT_EQ(Coin::spawn(nullptr, {}, engine::Quaternion::identity(), CoinSpawnType::Normal, false),
              nullptr);
    EXPECT_EQ(game.storage()->NumCoinsOnBoard(), 0);
}

TEST_F(CoinPoolTest, LegacyKindsMapToTheirIndex) {
    EXPECT_EQ(Coin::type_to_legacy_index("Gold"), 0);
    EXPECT_EQ(Coin::type_to_legacy_index("Giant"), 12);
    EXPECT_EQ(Coin::type_to_legacy_index("SilverBurst"), 16);
    // An unknown kind falls back to 0, which is also Gold's index, so a caller cannot tell the two
    // apart by the result.
    EXPECT_EQ(Coin::type_to_legacy_index("Unknown"), 0);
    EXPECT_EQ(Coin::legacy_index_to_type(4), "Silver");
    EXPECT_EQ(Coin::legacy_index_to_type(17), "");
}

}  // namespace
