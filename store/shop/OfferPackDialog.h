#pragma once
#include <string>

#include "app/gui/GUIPopup.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
class UIWidget;
}  // namespace engine
class OfferPack;

/// The layout of one pack in the offer dialog: where the purchase and close buttons sit, and a
/// decorative countdown that loops below `duration` seconds (it is not the pack's reset date).
class GUIOfferPackTemplate : public engine::Component {
    DECLARE_COMPONENT(GUIOfferPackTemplate)
public:
    engine::Handle<engine::UIWidget> purchaseButtonLocation;
    engine::Handle<engine::Transform> closeButtonLocation;
    engine::Handle<engine::UILabel> countdown;
    /// Seconds the decorative countdown loops through; below 61 it runs as 61.
    int duration = 3600;

    /// Places the purchase and close buttons and starts the countdown.
    void Actuate(engine::UIWidget* purchaseButton, engine::UIButton* closeButton);
    /// "hh:mm:ss" of a count of seconds.
    static std::string FormatCountdown(int seconds);
    int CountdownValue() const { return m_value; }

private:
    int m_value = 0;
    engine::RoutineHandle m_routine;
};

/// Presents one offer pack and starts its purchase. For its first 2 s the close button is hidden
/// and the back key is locked, so the offer is seen before it can be dismissed.
class OfferPackDialog : public GUIPopup {
    DECLARE_COMPONENT(OfferPackDialog)
public:
    static constexpr float SHOW_SECONDS = 0.4f;
    static constexpr float HIDE_SECONDS = 0.3f;
    static constexpr float CLOSE_LOCK_SECONDS = 2.0f;

    engine::Handle<engine::Transform> window;
    engine::Handle<engine::UIButton> purchaseButton;
    engine::Handle<GUIOfferPackTemplate> skillPack;
    engine::Handle<GUIOfferPackTemplate> welcomePack;
    engine::Handle<engine::UISprite> closeButtonSprite;

    void Show(OfferPack* offerPack, Callback onHide);
    void HideGUIPopup(Callback onHideComplete) override;
    void GUIHideComplete() override;
    OfferPack* CurrentOfferPack() const { return currentOfferPack.get(); }
    /// The close lock of the opening is still on.
    bool IsCloseLocked() const { return m_close_locked; }

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void OnPurchaseClick();
    void OnPackPurchased();
    void EndCloseLock();
    void SetLayoutsOff();

    engine::Handle<OfferPack> currentOfferPack;
    engine::ListenerKey m_purchase_key;
    bool m_close_locked = false;
    engine::RoutineHandle m_close_lock_routine;
    bool m_hide_tweening = false;
};
