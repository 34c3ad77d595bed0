#pragma once
#include "app/gui/GUIPopup.h"

/// The plain exit dialog.
class ExitDialog : public GUIPopup {
    DECLARE_COMPONENT(ExitDialog)
public:
    void Show();
};
