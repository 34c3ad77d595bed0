#pragma once
#include "app/gui/GUIPopup.h"

/// Base of the small system dialogs (exit, rate, settings): the `window` scales from 0 to 1 in 0.4 s
/// when shown and back to 0 in 0.3 s when hidden, on real time so a dialog still opens and closes while
/// the game's clock stands.
///
/// Two hide orders: `ScaleThenHide` keeps the dialog open (on the dialog stack, its buttons ignored)
/// while the window scales out and closes it at the end; `HideThenScale` closes it at once and scales
/// the window out before it goes invisible.
class SystemDialog : public GUIPopup {
public:
    static constexpr float SHOW_SECONDS = 0.4f;
    static constexpr float HIDE_SECONDS = 0.3f;
    enum class HideOrder { ScaleThenHide, HideThenScale };

    /// The transform scaled in and out.
    engine::Handle<engine::Transform> window;

    void HideGUIPopup(Callback onHideComplete) override;
    void GUIHideComplete() override;
    /// The window is scaling out.
    bool IsScalingOut() const { return m_scaling_out; }

protected:
    explicit SystemDialog(HideOrder order) : m_hide_order(order) {}
    /// Opens the dialog and scales its window in; `banner` shows the banner ad with it.
    void ShowScaled(Callback onHide, bool banner);
    /// The window has scaled out, just before the dialog closes (`ScaleThenHide`).
    virtual void OnWindowScaledOut() {}
    /// Open and not closing: a button press may act.
    bool AcceptsButtonTap() const { return enabled() && !m_scaling_out; }

private:
    void ScaleOut(Callback done);

    HideOrder m_hide_order;
    bool m_scaling_out = false;
};
