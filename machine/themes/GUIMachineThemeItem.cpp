/*
 * Binds one theme entry to its widgets, fills in the fixed content once and afterwards only
 * toggles the marks. Initialize must come first, since UpdateDisplay, CenterOn and the two queries
 * work on the handles it stores. Clicks travel from the button through a stored callback that
 * receives the entry's index, so the owner decides what selecting means. Missing children leave
 * empty handles, which the methods skip.
 */
#include "machine/themes/GUIMachineThemeItem.h"

#include "engine/core/Log.h"
#include "machine/themes/MachineThemeController.h"

const std::array<std::string, 5> GUIMachineThemeItem::titleSpriteNames = {
    "theme_title_classic", "theme_title_candy", "theme_title_ocean", "theme_title_jungle",
    "theme_title_space"};

std::string GUIMachineThemeItem::TitleSpriteName(int themeID) {
    // Ids count from 1 while the array counts from 0, so id 1 reads entry 0 and id 5 reads entry
    // 4; ids 0 and 6 are turned away here.
    if (themeID < 1 || themeID > static_cast<int>(titleSpriteNames.size())) {
        engine::Log::Warning("No title sprite for machine theme " + std::to_string(themeID));
        return {};
    }
    return titleSpriteNames[static_cast<size_t>(themeID - 1)];
}

namespace {

// Returns null when the target, the child or the component is absent, so callers can store the
// result without checking.
template <class T>
T* ChildComponent(engine::GameObject* target, const char* name) {
    engine::Transform* child = target ? target->transform()->Find(name) : nullptr;
    return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

engine::Transform* ChildTransform(engine::GameObject* target, const char* name) {
    return target ? target->transform()->Find(name) : nullptr;
}

}  // namespace

void GUIMachineThemeItem::Initialize(const MachineThemeData& data, engine::GameObject* target, int index,
                                     ClickAction click, MachineThemeController* themes) {
    m_Btn_GUIThemeTemplate = ChildComponent<engine::UIButton>(target, "button");
    m_CenterOnClickConstrain_GUIThemeTemplate = ChildComponent<UICenterOnClickConstrain>(target, "button");
    m_Trans_Selected = ChildTransform(target, "selected");
    m_Tex_Theme = ChildComponent<engine::UITexture>(target, "drawing");
    m_Trans_Lock = ChildTransform(target, "lock");
    m_Label_UnlockLevel = ChildComponent<engine::UILabel>(target, "unlockLevel");
    m_Sprite_Title = ChildComponent<engine::UISprite>(target, "title");
    m_Index = index;
    m_ButtonClickAction = std::move(click);
    if (engine::UILabel* label = m_Label_UnlockLevel.get())
        label->set_text("Required level " + std::to_string(data.unlock_level));
    // The controller may be null; the entry then keeps the texture its object came with.
    if (engine::UITexture* picture = m_Tex_Theme.get(); picture && themes)
        picture->set_mainTexture(themes->GetThemeDrawing(data.id));
    if (engine::UIButton* button = m_Btn_GUIThemeTemplate.get()) {
        // The handler captures this, so the item must stay at the same address for as long as the
        // button can be clicked. Each Initialize call adds another handler, so a second call on
        // the same button would report clicks twice.
        button->onClick.Add([this] {
            if (m_ButtonClickAction)
                m_ButtonClickAction(m_Index);
        });
    }
    if (engine::UISprite* title = m_Sprite_Title.get()) {
        const std::string name = TitleSpriteName(data.id);
        // An id outside the table leaves the sprite unchanged.
        if (!name.empty()) {
            title->set_spriteName(name);
            // Follows the name change because the size is taken from the sprite now set.
            title->MakePixelPerfect();
        }
    }
}

void GUIMachineThemeItem::SetShown(const engine::Handle<engine::Transform>& mark, bool shown) {
    if (engine::Transform* t = mark.get())
        t->gameObject()->SetActive(shown);
}

void GUIMachineThemeItem::UpdateDisplay(bool isSelected, bool isLocked) {
    SetShown(m_Trans_Selected, isSelected);
    SetShown(m_Trans_Lock, isLocked);
}

void GUIMachineThemeItem::CenterOn(bool immediately) {
    if (UICenterOnClickConstrain* centre = m_CenterOnClickConstrain_GUIThemeTemplate.get())
        centre->CenterOn(immediately);
}

// Reads the mark's own active flag, so the answer holds even while a parent is hidden; an unbound
// mark counts as not shown.
bool GUIMachineThemeItem::IsSelectedShown() const {
    const engine::Transform* t = m_Trans_Selected.get();
    return t && t->gameObject()->activeSelf();
}

bool GUIMachineThemeItem::IsLockShown() const {
    const engine::Transform* t = m_Trans_Lock.get();
    return t && t->gameObject()->activeSelf();
}
