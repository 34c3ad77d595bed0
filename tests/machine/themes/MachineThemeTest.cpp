#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/gui/GUIManager.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "engine/render/MeshRenderer.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/themes/GUIMachineThemeItem.h"
#include "machine/themes/MachineThemeController.h"
#include "machine/themes/MachineThemePage.h"
#include "tests/support/GameHarness.h"

namespace {

/// The whole game with its machine wearing a theme.
class MachineThemes : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        game.RunUntilLoaded();
        ASSERT_NE(themes(), nullptr);
    }
    static MachineThemeController* themes() {
        return MachineThemeController::OfMachine(MachineManager::CurrentMachine());
    }
    static MachineThemePage* page() {
        return dynamic_cast<MachineThemePage*>(GUIManager::MachineThemePage());
    }
    static int StoredTheme() { return SavedDataManager::playerCoreData()->usedThemeID; }
    /// The texture the body's first renderer shows.
    static const engine::Texture* BodyTexture(const MachineTheme& theme) {
        const engine::GameObject* body = theme.Body.get();
        const auto* renderer = body ? body->GetComponentInChildren<engine::MeshRenderer>() : nullptr;
        return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->mainTexture().get()
                                                      : nullptr;
    }

    GameHarness game;
};

TEST_F(MachineThemes, ANewPlayerWearsTheDefaultTheme) {
    EXPECT_EQ(themes()->CurrentThemeID(), MachineThemeController::DEFAULT_THEME_ID);
    MachineTheme* worn = themes()->CurrentMachineTheme();
    ASSERT_NE(worn, nullptr);
    EXPECT_TRUE(worn->IsInUse);
    for (const auto* part : {&worn->Body, &worn->Plow, &worn->LeftWall, &worn->RightWall}) {
        ASSERT_NE(part->get(), nullptr);
        EXPECT_TRUE(part->get()->activeInHierarchy());
    }
    // The plow cover rides on the plow.
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine->plow.get(), nullptr);
    EXPECT_TRUE(worn->Plow.get()->transform()->IsChildOf(machine->plow.get()->transform()));
}

TEST_F(MachineThemes, EachThemeChangesTheMachinesMaterials) {
    std::set<const engine::Texture*> textures;
    MachineTheme* previous = nullptr;
    for (const auto& row : DataManager::machineThemeDataList) {
        themes()->ChangeTheme(row->id);
        MachineTheme* worn = themes()->CurrentMachineTheme();
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(worn->ThemeID, row->id);
        const engine::Texture* texture = BodyTexture(*worn);
        ASSERT_NE(texture, nullptr);
        textures.insert(texture);
        if (previous) {
            EXPECT_FALSE(previous->IsInUse);
            EXPECT_FALSE(previous->Body.get()->activeSelf()) << "the skin taken off is hidden";
        }
        previous = worn;
    }
    EXPECT_EQ(textures.size(), DataManager::machineThemeDataList.size()) << "every theme has its own skin";
}

TEST_F(MachineThemes, SwitchingBackWithinAMinuteReusesTheBuiltTheme) {
    MachineTheme* first = themes()->CurrentMachineTheme();
    themes()->ChangeTheme(2);
    themes()->ChangeTheme(1);
    EXPECT_EQ(themes()->CurrentMachineTheme(), first);
    EXPECT_TRUE(themes()->IsThemeBuilt(2));
    themes()->ChangeTheme(3);
    themes()->ChangeTheme(1);
    // Out of use for more than the expiry: the next release destroys the themes not worn.
    game.AdvanceWallClock(engine::TimeSpan::FromSeconds(61));
    themes()->Release();
    EXPECT_FALSE(themes()->IsThemeBuilt(2));
    EXPECT_FALSE(themes()->IsThemeBuilt(3));
    EXPECT_TRUE(themes()->IsThemeBuilt(1)) << "the worn theme is never released";
}

TEST_F(MachineThemes, LockedThemesCannotBeChosenBelowTheirLevel) {
    ASSERT_NE(page(), nullptr);
    Progression::Instance()->set_CurrentLevel(12);
    page()->Show(nullptr);
    game.RunSeconds(0.5);
    const auto& rows = DataManager::machineThemeDataList;
    ASSERT_EQ(page()->ThemeItems().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(page()->ThemeItems()[i]->IsLockShown(), rows[i]->unlock_level > 12) << "entry " << i;
    // A locked entry changes nothing; an unlocked one is stored at once and worn after the page closes.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->unlock_level > 12) {
            page()->OnThemeItemClick(static_cast<int>(i));
            EXPECT_EQ(StoredTheme(), 1);
        }
    }
    const int unlocked_index = 1;  // unlock level 10
    ASSERT_EQ(rows[unlocked_index]->unlock_level, 10);
    page()->OnThemeItemClick(unlocked_index);
    EXPECT_EQ(StoredTheme(), rows[unlocked_index]->id);
    EXPECT_TRUE(page()->ThemeItems()[unlocked_index]->IsSelectedShown());
    EXPECT_EQ(themes()->CurrentThemeID(), 1) << "the skin changes when the page has closed";
    page()->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    EXPECT_EQ(themes()->CurrentThemeID(), rows[unlocked_index]->id);
}

TEST_F(MachineThemes, AStoredThemeThatIsUnknownOrLockedFallsBackToTheDefault) {
    for (int stored : {99, 5}) {
        SavedDataManager::playerCoreData()->usedThemeID = stored;
        game.Restart();
        game.RunUntilLoaded();
        ASSERT_NE(themes(), nullptr);
        EXPECT_EQ(themes()->CurrentThemeID(), MachineThemeController::DEFAULT_THEME_ID)
            << "stored " << stored;
        EXPECT_EQ(StoredTheme(), MachineThemeController::DEFAULT_THEME_ID);
    }
}

TEST_F(MachineThemes, TitleSpritesAreLookedUpOnlyInsideTheirTable) {
    EXPECT_EQ(GUIMachineThemeItem::TitleSpriteName(1), GUIMachineThemeItem::titleSpriteNames[0]);
    EXPECT_EQ(GUIMachineThemeItem::TitleSpriteName(5), GUIMachineThemeItem::titleSpriteNames[4]);
    EXPECT_EQ(GUIMachineThemeItem::TitleSpriteName(0), "");
    EXPECT_EQ(GUIMachineThemeItem::TitleSpriteName(6), "");
}

TEST_F(MachineThemes, AThemeWithoutPartsIsBuiltEmptyAndSpawnsWithoutThem) {
    auto theme = MachineTheme::Create(42, game.engine().scene());
    EXPECT_EQ(theme->Body.get(), nullptr);
    EXPECT_EQ(theme->RightWall.get(), nullptr);
    theme->Spawn();
    EXPECT_TRUE(theme->IsInUse);
    theme->Unspawn();
    theme->Destroy();
}

TEST_F(MachineThemes, CountsThemesUnlockedSinceThePageWasLastOpened) {
    // Themes unlock at levels 1, 10, 20, 35 and 50.
    EXPECT_EQ(MachineThemeController::RefreshCachedTheme(4, 11), 1);
    EXPECT_EQ(MachineThemeController::RefreshCachedTheme(1, 50), 4);
    EXPECT_EQ(MachineThemeController::RefreshCachedTheme(50, 60), 0);
    Progression::Instance()->set_CurrentLevel(21);
    themes()->CheckNewUnlockTheme(21, 20);
    EXPECT_EQ(themes()->CachedButNotShowedThemeCount(), 2);
    themes()->OnMachineThemePageShowed();
    EXPECT_EQ(themes()->CachedButNotShowedThemeCount(), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MachineThemeController::LastThemePageShowLevelKey, 0), 21);
}

}  // namespace
