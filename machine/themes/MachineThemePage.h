#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "app/gui/GUIPage.h"
#include "engine/core/Core.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"
#include "machine/themes/GUIMachineThemeItem.h"

/// The page where the player picks an unlocked machine theme: the choice is stored at once and worn
/// when the page has closed.
class MachineThemePage : public GUIPage {
    DECLARE_COMPONENT(MachineThemePage)
public:
    static constexpr float BACK_BUTTON_SECONDS = 0.5f;

    engine::Handle<engine::UIButton> button_PrimaryCurrency, button_PremiumCurrency;
    /// The list's scroll view (its clipping panel is the window) and the grid of entries inside it.
    engine::Handle<engine::UIScrollView> scrollView;
    engine::Handle<engine::UIGrid> grid;
    /// The first entry; the others are copies of it under the grid.
    engine::Handle<engine::GameObject> themeItemTemplate;
    /// Runs once before the page first shows (the content paints the page's sprites).
    std::function<void()> prepareResources;

    void Show(Callback onHide);
    void GUIShowComplete() override;
    void GUIHideComplete() override;

    /// A click on entry `index`: selects its theme when the player's level reaches its unlock level.
    void OnThemeItemClick(int index);
    int CurrentSelectedThemeID() const { return currentSelectedThemeID; }
    int CurrentUsedThemeID() const { return currentUsedThemeID; }
    const std::vector<std::shared_ptr<GUIMachineThemeItem>>& ThemeItems() const { return themeItemList; }

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void BuildList();
    void RefreshList();
    /// Centres the list at once on the entry of the theme in use.
    void CenterOnUsedTheme();

    std::vector<std::shared_ptr<GUIMachineThemeItem>> themeItemList;
    int currentUsedThemeID = 0;
    int currentSelectedThemeID = 0;
    bool isThemeItemInitialize = false;
};
