/*
 * Runs the theme picker from opening to closing. Opening it copies the stored theme id into both
 * the selected and the used id, builds the entries if they are not there yet, then redraws and
 * centres the list. A click writes the choice to the save data at once but leaves the machine's
 * skin alone. The skin changes in GUIHideComplete, once the page has hidden, and only when the
 * selected id differs from the used one.
 */
#include "machine/themes/MachineThemePage.h"

#include "app/host/FlurryAnalysis.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIPanel.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/themes/MachineThemeController.h"

namespace {

MachineThemeController* CurrentThemes() {
    return MachineThemeController::OfMachine(MachineManager::CurrentMachine());
}

int UsedThemeID() {
    const SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    return core ? core->usedThemeID : MachineThemeController::DEFAULT_THEME_ID;
}

}  // namespace

void MachineThemePage::AttemptInitializeGUIPopup() {
    if (engine::UIButton* back = backButton.get())
        back->transform()->set_localScale(engine::Vector3::zero());
    GUIPage::AttemptInitializeGUIPopup();
}

void MachineThemePage::Show(Callback onHide) {
    // The callback is moved out and the member cleared before it runs, so a second Show finds
    // nothing to run. A moved-from std::function need not be empty, hence the explicit null.
    if (prepareResources) {
        auto prepare = std::move(prepareResources);
        prepareResources = nullptr;
        prepare();
    }
    currentUsedThemeID = currentSelectedThemeID = UsedThemeID();
    if (engine::UIPanel* p = panel.get())
        p->alpha = 1.0f;
    ShowInternal(std::move(onHide));
    BuildList();
    RefreshList();
    CenterOnUsedTheme();
    if (MachineThemeController* themes = CurrentThemes())
        themes->OnMachineThemePageShowed();
}

void MachineThemePage::BuildList() {
    if (isThemeItemInitialize)
        return;
    // Without a template or a grid the flag stays false, so the next Show tries again.
    engine::GameObject* first = themeItemTemplate.get();
    engine::UIGrid* list = grid.get();
    if (!first || !list)
        return;
    isThemeItemInitialize = true;
    MachineThemeController* themes = CurrentThemes();
    int index = 0;
    for (const auto& row : DataManager::machineThemeDataList) {
        if (!row)
            continue;
        engine::GameObject* target =
            index == 0 ? first : gameObject()->scene()->Instantiate(first, list->transform());
        target->set_name("Theme " + std::to_string(row->id));
        auto item = std::make_shared<GUIMachineThemeItem>();
        item->Initialize(
            *row, target, index, [this](int i) { OnThemeItemClick(i); }, themes);
        themeItemList.push_back(std::move(item));
        ++index;
    }
    list->Reposition();
}

void MachineThemePage::RefreshList() {
    const int level = Progression::CurrentPlayerLevel();
    const int used = UsedThemeID();
    const auto& rows = DataManager::machineThemeDataList;
    for (size_t i = 0; i < themeItemList.size() && i < rows.size(); ++i)
        if (rows[i])
            themeItemList[i]->UpdateDisplay(rows[i]->id == used, level < rows[i]->unlock_level);
}

void MachineThemePage::CenterOnUsedTheme() {
    const auto& rows = DataManager::machineThemeDataList;
    for (size_t i = 0; i < themeItemList.size() && i < rows.size(); ++i) {
        if (rows[i] && rows[i]->id == currentUsedThemeID) {
            themeItemList[i]->CenterOn(true);
            return;
        }
    }
}

void MachineThemePage::OnThemeItemClick(int index) {
    const auto& rows = DataManager::machineThemeDataList;
    if (index < 0 || static_cast<size_t>(index) >= rows.size() || !rows[static_cast<size_t>(index)])
        return;
    const auto& row = rows[static_cast<size_t>(index)];
    // A theme opens at its unlock level, not after it: with unlock_level 8, a click at level 7
    // does nothing and one at level 8 selects.
    if (Progression::CurrentPlayerLevel() < row->unlock_level)
        return;
    currentSelectedThemeID = row->id;
    if (SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData())
        core->usedThemeID = currentSelectedThemeID;
    RefreshList();
}

void MachineThemePage::GUIShowComplete() {
    GUIPage::GUIShowComplete();
    if (engine::UIButton* back = backButton.get()) {
        engine::Transform* t = back->transform();
        engine::Tweens::Kill(t);
        t->set_localScale(engine::Vector3::zero());
        engine::Tweens::Scale(t, 1.0f, BACK_BUTTON_SECONDS)->SetEase(engine::Ease::OutBounce);
    }
}

void MachineThemePage::GUIHideComplete() {
    // Read before the base class runs, so the test below sees the state as it was when the call
    // came in.
    const bool was_hiding = IsHiding();
    GUIPage::GUIHideComplete();
    if (!was_hiding)
        return;
    if (engine::UIButton* back = backButton.get())
        back->transform()->set_localScale(engine::Vector3::zero());
    // Compares only the end result: with theme 1 worn, clicking 3 and then 1 again changes no skin
    // and logs nothing.
    if (currentSelectedThemeID == currentUsedThemeID)
        return;
    if (MachineThemeController* themes = CurrentThemes())
        themes->ChangeTheme(currentSelectedThemeID);
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogMachineThemeUseCount(currentSelectedThemeID);
    currentUsedThemeID = currentSelectedThemeID;
}
