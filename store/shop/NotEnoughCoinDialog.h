#pragma once
#include "app/gui/GUIPopup.h"
#include "engine/ui/UIButton.h"

/// The out-of-coins dialog, opened by the coin drop when the wallet cannot pay for a coin. Until the
/// free coins, the video offer and the welcome pack come with the store, it tells the player that the
/// coins have run out and offers the shop's coin tab.
class NotEnoughCoinDialog : public GUIPopup {
    DECLARE_COMPONENT(NotEnoughCoinDialog)
public:
    static constexpr float SHOW_SECONDS = 0.4f;

    /// The transform scaled in when the dialog opens.
    engine::Handle<engine::Transform> window;
    /// Opens the shop on its coin tab.
    engine::Handle<engine::UIButton> button_Shop;

    /// Opens the dialog: its window scales in over `SHOW_SECONDS` with the out-of-coins sound.
    void Show();
    /// How many times the dialog has opened in this run.
    int ShowCount() const { return m_show_count; }

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void OnShopClick();

    int m_show_count = 0;
};
