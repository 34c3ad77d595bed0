/*
 * Renders reward models inside the running game and saves pictures of them. The first test goes
 * through the real level-up dialog and checks where its coin model ends up on screen. The other
 * two clone chests and badges onto a holder under the interface, lay them out in a grid and freeze
 * them, so that one picture shows them all. Their assertions cover only that the models exist; the
 * look of them is left to the person viewing the PNG.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/gui/GUIManager.h"
#include "data/config/DataManager.h"
#include "data/screens/LevelUpDialog.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "prizes/badges/BadgeManager.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/chests/RewardItem.h"
#include "tests/support/GameRender.h"

namespace {

/// The running game drawn through OpenGL with the interface's 3D models on show; each picture is
/// written as a PNG to look at.
class RewardModelsRender : public ::testing::Test, protected render_test::GameRender {
protected:
    void SetUp() override {
        // Where no rendering is possible the test is skipped with the reason, not failed, and its
        // body does not run.
        if (!Open())
            GTEST_SKIP() << SkipReason();
        CloseWelcomeBack();
    }
};

TEST_F(RewardModelsRender, TheLevelUpDialogShowsItsChestRewardsModel) {
    LevelUpDialog* dialog = GUIManager::LevelUpDialog();
    ASSERT_NE(dialog, nullptr);
    RowPtr<LevelData> row;
    // There is no break, so the last row that starts at level 6 or below is kept, not the first.
    for (const auto& level : DataManager::levelDataList)
        if (level && level->level_min <= 6)
            row = level;
    ASSERT_NE(row, nullptr);
    dialog->Show(row, 6);
    game->RunSeconds(1.0);
    auto* item = dialog->rewardItem.get()->GetComponent<RewardItem>();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsActuted());
    ASSERT_NE(item->CoinObject(), nullptr) << "the level's chest holds coins: their model shows";
    const engine::GameObject* giant = item->giantCoinLocation.get()->gameObject();
    const engine::GameObject* normal = item->normalCoinLocation.get()->gameObject();
    // The coin model hangs under one of two places, depending on its size. An empty giant place
    // means the model is under the normal one.
    const engine::GameObject* anchor = giant->children().empty() ? normal : giant;
    ASSERT_FALSE(anchor->children().empty());
    engine::Camera* models = GUIManager::ModelCamera();
    ASSERT_NE(models, nullptr);
    const engine::Transform* model = anchor->children().front()->transform();
    EXPECT_EQ(model->gameObject()->layer(), GUIManager::MODEL_LAYER);
    // The z of a screen point is its distance in front of the camera, so it must exceed the near
    // plane for the model to be drawn. The x checks keep it from lying off to the side.
    const engine::Vector3 screen = models->WorldToScreenPoint(model->position());
    EXPECT_GT(screen.z, models->nearClipPlane);
    EXPECT_GT(screen.x, 0.0f);
    EXPECT_LT(screen.x, 540.0f);
    Shoot("levelup_reward.png");
    dialog->HideGUIPopup(nullptr);
    // The item is released only after the hide has run its course, so time has to pass before the
    // check.
    game->RunSeconds(1.0);
    EXPECT_FALSE(item->IsActuted()) << "the model goes back when the dialog has hidden";
}

// A holder under the interface, over everything, whose children are moved onto the model layer.
engine::GameObject* Showcase(const char* name) {
    engine::GameObject* root = GUIManager::UIRoot()->gameObject();
    engine::GameObject* holder = root->CreateChild(name);
    holder->transform()->set_localPosition({0, 0, -40});
    return holder;
}

// Freezes a cloned model for the picture. A kinematic body no longer falls, disabled colliders
// keep crowded neighbours from pushing each other, and the layer makes the model camera draw it.
void Hold(engine::GameObject* model) {
    if (auto* body = model->GetComponent<engine::Rigidbody>())
        body->set_isKinematic(true);
    for (engine::Collider* collider : model->GetComponents<engine::Collider>())
        collider->set_enabled(false);
    model->SetLayerRecursively(GUIManager::MODEL_LAYER);
}

TEST_F(RewardModelsRender, TheTwelveChestModelsClosedAndOpen) {
    ChestManager* chests = ChestManager::Instance();
    ASSERT_NE(chests, nullptr);
    ASSERT_EQ(chests->chestDisplayTemplates.size(), 12u);
    engine::GameObject* holder = Showcase("ChestShowcase");
    int i = 0;
    for (const auto& chest_template : chests->chestDisplayTemplates) {
        // Template ids start at 1 while the loop counts from 0.
        ASSERT_NE(ChestManager::GetChestDisplayTemplateByID(i + 1), nullptr);
        for (bool open : {false, true}) {
            engine::GameObject* clone =
                game->engine().scene().Instantiate(chest_template->gameObject(), holder->transform());
            clone->SetActive(true);
            auto* display = clone->GetComponent<ChestDisplay>();
            display->SetChestState(open ? ChestState::NormalOpen : ChestState::NormalClose);
            // Three templates to a row, each shown closed on the left and open on the right. For i
            // = 4 the column and row are both 1, so the cell is at x 0, y 110; the closed clone
            // goes to (-45, 130) and the open one to (45, 70).
            const int column = i % 3, row = i / 3;
            clone->transform()->set_localPosition({-180.0f + 180.0f * column + (open ? 45.0f : -45.0f),
                                                   330.0f - 220.0f * row + (open ? -40.0f : 20.0f), 0});
            clone->transform()->set_localEulerAngles({-20.0f, open ? 25.0f : -25.0f, 0});
            clone->transform()->set_localScale({0.62f, 0.62f, 0.62f});
            Hold(clone);
        }
        ++i;
    }
    game->RunFrames(2);
    Shoot("chest_models.png");
}

TEST_F(RewardModelsRender, TheNinetyBadgePiecesOnTheirBoards) {
    BadgeManager* badges = BadgeManager::Instance();
    ASSERT_NE(badges, nullptr);
    engine::GameObject* holder = Showcase("BadgeShowcase");
    int row = 0;
    for (const auto& theme : badges->ThemeSet()->AllBadgeThemes()) {
        int column = 0;
        for (const auto& piece : theme->AllBadgePiece()) {
            // The returned item serves as the pattern for a clone, so the placing, scaling and
            // freezing below apply to the copy.
            ItemCollectable* display = piece->create_item(true);
            ASSERT_NE(display, nullptr);
            engine::GameObject* clone =
                game->engine().scene().Instantiate(display->gameObject(), holder->transform());
            // One line per theme and one column per piece: the fourth piece of the second theme
            // lands at x = -232 + 174 = -58 and y = 420 - 92 = 328.
            clone->transform()->set_localPosition({-232.0f + 58.0f * column, 420.0f - 92.0f * row, 0});
            clone->transform()->set_localEulerAngles({-70.0f, 0, 0});
            clone->transform()->set_localScale({120.0f, 120.0f, 120.0f});
            Hold(clone);
            ++column;
        }
        ++row;
    }
    game->RunFrames(2);
    Shoot("badge_pieces.png");
}

}  // namespace
