#pragma once
#include <string>

#include "app/gui/GUIPopup.h"

/// The dialog that greets a returning player with the coins earned away.
class WelcomeBackDialog : public GUIPopup {
    DECLARE_COMPONENT(WelcomeBackDialog)
public:
    enum class ActiveItem { Invalid = -1 };

    /// Raised with ("Welcomback", Invalid) each time the dialog shows.
    static inline engine::Event<std::string, ActiveItem> on_welcome_back_displayed_event;

    void Show(int regenAmount);
    /// The hide has ended: then the celebration commands kept in the save are queued again.
    void GUIHideComplete() override;
    int RegenAmount() const { return m_regen_amount; }

private:
    int m_regen_amount = 0;
};
