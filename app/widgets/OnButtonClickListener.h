#pragma once
#include <string>

/// Receives the clicks a `ButtonClickListener` relays: the button object's name and its numeric id.
class OnButtonClickListener {
public:
    virtual ~OnButtonClickListener() = default;
    virtual void OnButtonClick(const std::string& buttonName, int buttonId) = 0;
};
