#pragma once
#include <string>

#include "app/gui/GUIPopup.h"

namespace engine {
class UILabel;
}  // namespace engine

/// The shared two-button message box. Its window scales in over 0.4 s when shown and out over 0.3 s
/// when hidden; the dialog leaves the stack only once the window has scaled out.
class MessageDialog : public GUIPopup {
    DECLARE_COMPONENT(MessageDialog)
public:
    static constexpr float SHOW_SECONDS = 0.4f;
    static constexpr float HIDE_SECONDS = 0.3f;

    engine::Handle<engine::UILabel> label_Title;
    engine::Handle<engine::UILabel> label_Description;
    /// The transform scaled in and out.
    engine::Handle<engine::Transform> window;
    engine::Handle<engine::UIButton> affirmativeButton;
    engine::Handle<engine::UIButton> negativeButton;
    Callback onAffirmativeButtonClickEvent;
    Callback onNegativeButtonClickEvent;

    /// Opens the box; a hide still scaling out completes first (its callbacks run).
    void Show(const std::string& title, const std::string& description, Callback onHide,
              Callback onAffirmativeButtonClickEvent, bool showNegativeButton,
              Callback onNegativeButtonClickEvent);
    /// Scales the window out, then closes the dialog; ignored when not open or already closing.
    void HideGUIPopup(Callback onHideComplete) override;

    /// Closes the box, then runs the button's callback (before the show's own callback, which runs when
    /// the window has scaled out).
    void OnAffirmativeButtonClick();
    void OnNegativeButtonClick();

    /// The window is scaling out.
    bool IsScalingOut() const { return m_scaling_out; }

protected:
    void AttemptInitializeGUIPopup() override;

private:
    bool AcceptsButtonTap() const;
    void FinishHide(Callback onHideComplete);

    bool m_scaling_out = false;
};
