/*
 * Runs the whole game and checks how the machine's themes are built, worn, swapped, released and
 * chosen on the theme page. Each test starts from a loaded game and reaches the theme controller
 * and page through the running machine and GUI. The chosen theme lives in the player's data, while
 * the controller holds the one worn, so the two can differ while the page is open. Several tests
 * walk the shared theme table and rely on its order and unlock levels.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/gui/GUIManager.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "engine/render/Animation.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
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
    // Looked up afresh on each call, so a test that restarts the game does not go on using a
    // controller from before the restart.
    static MachineThemeController* themes() {
        return MachineThemeController::OfMachine(MachineManager::CurrentMachine());
    }
    static MachineThemePage* page() {
        return dynamic_cast<MachineThemePage*>(GUIManager::MachineThemePage());
    }
    static int StoredTheme() { return SavedDataManager::playerCoreData()->usedThemeID; }
    /// The texture the body's first renderer shows.
    static const engine::Texture* BodyTexture(const MachineTheme& theme) {
        // Gives null when the body, its renderer or its material is absent, so callers assert on
        // the result before they use it.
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
        // The set holds texture addresses, so two themes sharing one texture would leave it
        // smaller than the theme table.
        textures.insert(texture);
        if (previous) {
            EXPECT_FALSE(previous->IsInUse);
            // Reading the previous theme after the switch works because a switch hides the old
            // skin and does not destroy it at once.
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
    // Comparing addresses shows that the same object came back; a rebuilt theme that merely looked
    // alike would not satisfy this.
    EXPECT_EQ(themes()->CurrentMachineTheme(), first);
    EXPECT_TRUE(themes()->IsThemeBuilt(2));
    themes()->ChangeTheme(3);
    themes()->ChangeTheme(1);
    // Out of use for more than the expiry: the next release destroys the themes not worn.
    game.AdvanceWallClock(engine::TimeSpan::FromSeconds(61));
    // The clock stands 61 seconds on, just past the one-minute expiry. Themes 2 and 3 are both out
    // of use by then, while theme 1 is worn and must survive however old it is.
    themes()->Release();
    EXPECT_FALSE(themes()->IsThemeBuilt(2));
    EXPECT_FALSE(themes()->IsThemeBuilt(3));
    EXPECT_TRUE(themes()->IsThemeBuilt(1)) << "the worn theme is never released";
}

TEST_F(MachineThemes, LockedThemesCannotBeChosenBelowTheirLevel) {
    ASSERT_NE(page(), nullptr);
    // Level 12 falls between the unlock levels 10 and 20, so the page shows open and locked
    // entries side by side.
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
            // The new player's theme 1 must still be stored after each click on a locked entry.
            EXPECT_EQ(StoredTheme(), 1);
        }
    }
    const int unlocked_index = 1;  // unlock level 10
    ASSERT_EQ(rows[unlocked_index]->unlock_level, 10);
    page()->OnThemeItemClick(unlocked_index);
    EXPECT_EQ(StoredTheme(), rows[unlocked_index]->id);
    EXPECT_TRUE(page()->ThemeItems()[unlocked_index]->IsSelectedShown());
    // Choosing has two stages: the click updates the player's data and the selection mark, and the
    // machine changes its skin once the popup has closed. The half second below gives the closing
    // time to finish.
    EXPECT_EQ(themes()->CurrentThemeID(), 1) << "the skin changes when the page has closed";
    page()->HideGUIPopup(nullptr);
    game.RunSeconds(0.5);
    EXPECT_EQ(themes()->CurrentThemeID(), rows[unlocked_index]->id);
}

TEST_F(MachineThemes, AStoredThemeThatIsUnknownOrLockedFallsBackToTheDefault) {
    // 99 matches no theme, and 5 exists but unlocks at level 50, which a new player has not
    // reached. Both kinds of bad value must end the same way.
    for (int stored : {99, 5}) {
        SavedDataManager::playerCoreData()->usedThemeID = stored;
        game.Restart();
        game.RunUntilLoaded();
        ASSERT_NE(themes(), nullptr);
        EXPECT_EQ(themes()->CurrentThemeID(), MachineThemeController::DEFAULT_THEME_ID)
            << "stored " << stored;
        // The fallback also has to reach the player's data; otherwise the bad id would stay stored
        // while the default is worn.
        EXPECT_EQ(StoredTheme(), MachineThemeController::DEFAULT_THEME_ID);
    }
}

TEST_F(MachineThemes, TitleSpritesAreLookedUpOnlyInsideTheirTable) {
    // Ids count from 1 and the table from 0, so id 5 reads entry 4. Ids 0 and 6 lie just outside
    // on either side and give an empty name.
    EXPECT_EQ(GUIMachineThemeItem::TitleSpriteName(1), GUIMachineThemeItem::titleSpriteNames[0]);
    EXPECT_EQ(GUIMachineThemeItem::TitleSpriteName(5), GUIMachineThemeItem::titleSpriteNames[4]);
    EXPECT_EQ(GUIMachineThemeItem::TitleSpriteName(0), "");
    EXPECT_EQ(GUIMachineThemeItem::TitleSpriteName(6), "");
}

TEST_F(MachineThemes, AThemeWithoutPartsIsBuiltEmptyAndSpawnsWithoutThem) {
    auto theme = MachineTheme::Create(42, game.engine().scene());
    EXPECT_EQ(theme->Body.get(), nullptr);
    EXPECT_EQ(theme->RightWall.get(), nullptr);
    // The parts are null here, so spawning, unspawning and destroying must each cope with that.
    // The use flag is set even though there is nothing to show.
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
    // No theme unlocks between 20 and 21, yet the count is 2: it covers levels 10 and 20, because
    // the page has not been opened since they were passed.
    EXPECT_EQ(themes()->CachedButNotShowedThemeCount(), 2);
    themes()->OnMachineThemePageShowed();
    EXPECT_EQ(themes()->CachedButNotShowedThemeCount(), 0);
    // Showing the page clears the count and keeps the level in the preferences, as the starting
    // point for later counts.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MachineThemeController::LastThemePageShowLevelKey, 0), 21);
}

TEST_F(MachineThemes, TheJackpotPlaysOnTheWornThemeAndMovesWithASwitch) {
    Machine* machine = MachineManager::CurrentMachine();
    MachineTheme* first = themes()->CurrentMachineTheme();
    ASSERT_NE(first->JackportFX.get(), nullptr);
    // The effect is built along with its theme but stays inactive until a jackpot is shown.
    EXPECT_FALSE(first->JackportFX.get()->gameObject()->activeSelf());
    machine->ShowJackportEffect();
    EXPECT_TRUE(machine->IsShowingJackportEffect());
    EXPECT_TRUE(themes()->IsShowingJackportEffect());
    EXPECT_TRUE(first->JackportFX.get()->gameObject()->activeInHierarchy());
    EXPECT_TRUE(first->JackportFX.get()->isPlaying());
    // A switch while it shows hands the effect to the new theme.
    themes()->ChangeTheme(2);
    MachineTheme* second = themes()->CurrentMachineTheme();
    EXPECT_FALSE(first->JackportFX.get()->gameObject()->activeSelf());
    EXPECT_TRUE(second->JackportFX.get()->gameObject()->activeInHierarchy());
    // Game time: the game runs a little slower than real time.
    game.RunSeconds(themes()->jackportEffectDuration * 1.5);
    EXPECT_FALSE(machine->IsShowingJackportEffect());
    EXPECT_FALSE(second->JackportFX.get()->gameObject()->activeSelf()) << "the effect ends on its own";
}

TEST_F(MachineThemes, EachThemePaintsTheProgressLights) {
    // The lights keep this one material through every switch and only its main texture changes. A
    // theme that replaced the material instead would leave the lights showing the old one.
    const auto& material = MachineManager::CurrentMachine()->machineLightIndicatorMaterial;
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(themes()->machineLightIndicatorMaterial, material) << "the lights' shared material";
    std::set<const engine::Texture*> textures;
    for (const auto& row : DataManager::machineThemeDataList) {
        themes()->ChangeTheme(row->id);
        const MachineTheme* worn = themes()->CurrentMachineTheme();
        ASSERT_NE(worn->LightIndicatorTexture, nullptr);
        EXPECT_EQ(material->mainTexture(), worn->LightIndicatorTexture);
        textures.insert(material->mainTexture().get());
    }
    EXPECT_EQ(textures.size(), DataManager::machineThemeDataList.size());
}

/// The page opens centred on the entry of the theme in use, as far as the list's bounds allow: the
/// entry always shows whole in the list's window.
class ThemePageCentring : public MachineThemes, public ::testing::WithParamInterface<int> {};

TEST_P(ThemePageCentring, OpensOnTheEntryOfTheThemeInUse) {
    const int used = GetParam();
    Progression::Instance()->set_CurrentLevel(60);
    // The theme is stored before the page is shown, since opening is when the page picks the entry
    // to centre on. Level 60 unlocks all the themes, so none of the tested ids is locked.
    SavedDataManager::playerCoreData()->usedThemeID = used;
    ASSERT_NE(page(), nullptr);
    page()->Show(nullptr);
    game.Frame();
    engine::UIScrollView* scroll_view = page()->scrollView.get();
    ASSERT_NE(scroll_view, nullptr);
    engine::UIPanel* window = scroll_view->panel();
    ASSERT_NE(window, nullptr);
    const auto& rows = DataManager::machineThemeDataList;
    const auto& items = page()->ThemeItems();
    ASSERT_EQ(items.size(), rows.size());
    const engine::Vector4 clip = window->finalClipRegion();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]->id != used)
            continue;
        const engine::Transform* entry = items[i]->m_Btn_GUIThemeTemplate.get()->transform();
        // The entry's position is brought into the window's local space, where the clip region is
        // given: y is its centre and w its height.
        const float y = window->transform()->InverseTransformPoint(entry->position()).y;
        // Half an entry's height, so both its edges are tested, with half a unit of tolerance. For
        // a window centred on 0 and 600 high, y may go up to 205.5, since 205.5 + 95 = 300.5.
        const float half = 95.0f;
        EXPECT_LE(y + half, clip.y + clip.w * 0.5f + 0.5f) << "entry " << i << " fits under the top";
        EXPECT_GE(y - half, clip.y - clip.w * 0.5f - 0.5f) << "entry " << i << " fits above the bottom";
        // The middle entry can be centred exactly; the first and last stop at the list's ends.
        if (i == rows.size() / 2) {
            EXPECT_NEAR(y, clip.y, 1.0f);
        }
    }
    // Were the list shorter than its window, every entry would fit without scrolling and the
    // checks above would prove nothing.
    EXPECT_GT(scroll_view->bounds().size().y, clip.w) << "the list is longer than its window";
}

// The first, middle and last themes cover both ends of the list, where scrolling is limited, and
// the free position between them.
INSTANTIATE_TEST_SUITE_P(Themes, ThemePageCentring, ::testing::Values(1, 3, 5));

}  // namespace
