#pragma once
#include <array>
#include <functional>
#include <string>

#include "app/widgets/UICenterOnClickConstrain.h"
#include "data/rows/MachineThemeData.h"
#include "engine/core/Core.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

class MachineThemeController;

/// One entry of the theme page: the theme's drawing and title, its unlock level, a lock while locked
/// and a mark while selected.
class GUIMachineThemeItem {
public:
    using ClickAction = std::function<void(int index)>;

    /// The title sprite of each theme id 1 to 5 (entry id - 1).
    static const std::array<std::string, 5> titleSpriteNames;
    /// The title sprite of a theme id; empty (with a warning) for an id outside the table.
    static std::string TitleSpriteName(int themeID);

    engine::Handle<engine::UIButton> m_Btn_GUIThemeTemplate;
    /// Centres the page's scroll list on this entry (on the entry's button).
    engine::Handle<UICenterOnClickConstrain> m_CenterOnClickConstrain_GUIThemeTemplate;
    engine::Handle<engine::Transform> m_Trans_Selected;
    engine::Handle<engine::UITexture> m_Tex_Theme;
    engine::Handle<engine::Transform> m_Trans_Lock;
    engine::Handle<engine::UILabel> m_Label_UnlockLevel;
    engine::Handle<engine::UISprite> m_Sprite_Title;
    int m_Index = 0;
    ClickAction m_ButtonClickAction;

    /// Binds the widgets from the entry object's children ("button" with its centring component,
    /// "selected", "drawing", "lock", "unlockLevel", "title"), then shows the row.
    void Initialize(const MachineThemeData& data, engine::GameObject* target, int index, ClickAction click,
                    MachineThemeController* themes);
    void UpdateDisplay(bool isSelected, bool isLocked);
    /// Centres the scroll list on the entry, springing there or at once.
    void CenterOn(bool immediately);
    bool IsSelectedShown() const;
    bool IsLockShown() const;

private:
    static void SetShown(const engine::Handle<engine::Transform>& mark, bool shown);
};
