#pragma once
#include <functional>

#include "app/gui/GUIPopup.h"

namespace engine {
class UIButton;
}  // namespace engine

/// What the out-of-coins and out-of-premium-currency dialogs share: a window that scales in on opening
/// and out before closing (on the unscaled clock, so a tutorial prompt that stops the game clock over
/// the dialog does not freeze it), one hide at a time, and the welcome-pack offer: the pack shows over
/// the dialog with the dialog's mask hidden meanwhile, and buying it closes the dialog.
class CurrencyShortageDialog : public GUIPopup {
public:
    static constexpr float SHOW_SECONDS = 0.4f;
    static constexpr float HIDE_SECONDS = 0.3f;

    engine::Handle<engine::UIButton> button_Shop;
    engine::Handle<engine::UIButton> button_WelcomePack;
    engine::Handle<engine::GameObject> mask;
    /// The transform scaled in when the dialog opens.
    engine::Handle<engine::Transform> window;

    /// Scales the window out, then closes (`FinishHide`). A second tap or the back key during the
    /// scale-out changes nothing.
    void HideGUIPopup(Callback onHideComplete) override;
    void OnWelcomePackClick();

protected:
    /// Binds the welcome-pack button.
    void AttemptInitializeGUIPopup() override;
    /// Opens the dialog with its mask shown (the window still to be scaled in).
    void Open();
    /// Scales the window in from nothing; `onScaledIn` runs when it has. False without a window
    /// (`onScaledIn` is not run then).
    bool ScaleInWindow(std::function<void()> onScaledIn = nullptr);
    /// Closes the dialog once its window has scaled out.
    virtual void FinishHide(Callback onHideComplete);
    /// Listens (or stops listening) for the welcome pack being bought.
    void ListenForWelcomePack(bool on);
    bool Closing() const { return m_closing; }

    template <class T>
    static void SetShown(const engine::Handle<T>& part, bool shown) {
        if (T* p = part.get())
            p->gameObject()->SetActive(shown);
    }
    static void SetShown(const engine::Handle<engine::GameObject>& part, bool shown) {
        if (engine::GameObject* go = part.get())
            go->SetActive(shown);
    }

private:
    void OnWelcomePackPurchased();
    void WindowScaledOut(Callback onHideComplete);

    bool m_closing = false;
};
