#pragma once
#include <optional>
#include <string>

#include "app/gui/GUIPopup.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

/// A one-off compensation in coins and premium currency. The collect button (and any other way the
/// dialog closes) grants both amounts once, with the change type `Compensation`, and then runs the
/// caller's grant action (which clears what kept the compensation pending); the window scales out and
/// the kept hide-complete action runs after the dialog is gone, so it may show this dialog again.
class UpdateCompensationDialog : public GUIPopup {
    DECLARE_COMPONENT(UpdateCompensationDialog)
public:
    static constexpr float SHOW_SECONDS = 0.4f;
    static constexpr float HIDE_SECONDS = 0.3f;

    engine::Handle<engine::UILabel> label_Desc;
    engine::Handle<engine::UILabel> label_Cash;
    engine::Handle<engine::Transform> location_CashOrigin;
    engine::Handle<engine::UILabel> label_Coin;
    engine::Handle<engine::Transform> location_CoinOrigin;
    engine::Handle<engine::UIButton> button_Collect;
    engine::Handle<engine::Transform> window;

    /// Shows the amounts; a part with 0 is hidden and the other centred. `description` replaces the
    /// scene's text. `onGranted` runs right after the grant, `onHideComplete` once the dialog is gone.
    void Show(int coins, int cash, std::optional<std::string> description, Callback onHide,
              Callback onHideComplete, Callback onGranted = nullptr);
    void HideGUIPopup(Callback onHideComplete) override;
    void GUIHideComplete() override;

    int CoinAmount() const { return coinAmount; }
    int CashAmount() const { return cashAmount; }
    /// Times a compensation was granted in this run.
    static int GrantCount() { return s_grants; }
    static void ResetStatics() { s_grants = 0; }

protected:
    void AttemptInitializeGUIPopup() override;

private:
    void OnCollectClick();
    void Grant();

    int coinAmount = 0;
    int cashAmount = 0;
    Callback onHideCompleteAction;
    Callback onGrantedAction;
    bool m_granted = true;
    bool m_closing = false;
    std::string m_scene_description;
    bool m_scene_description_kept = false;
    static inline int s_grants = 0;
};
