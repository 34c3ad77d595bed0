#pragma once
#include "app/GUIPopup.h"

/// The plain exit dialog.
class ExitDialog : public GUIPopup {
    DECLARE_COMPONENT(ExitDialog)
public:
    void Show();
};
