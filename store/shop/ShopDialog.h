#pragma once
#include "app/gui/GUIPopup.h"
#include "data/rows/ShopDataType.h"
#include "engine/ui/UILabel.h"

/// The shop dialog. Opens on the tab of one product group: coin packages (`Coin`) or premium currency
/// (`Cash`). Its product rows come with the store; until then it shows its window and the open tab.
class ShopDialog : public GUIPopup {
    DECLARE_COMPONENT(ShopDialog)
public:
    /// The transform scaled in when the dialog opens.
    engine::Handle<engine::Transform> window;
    /// Names the open tab.
    engine::Handle<engine::UILabel> label_Tab;

    /// Opens the dialog on the tab of `type`.
    void Show(ShopDataType type);
    ShopDataType CurrentTab() const { return m_current_tab; }

    static constexpr float SHOW_SECONDS = 0.4f;

private:
    ShopDataType m_current_tab = ShopDataType::Coin;
};
