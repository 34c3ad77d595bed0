#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class UIButton;
}

/// One screen the autoplayer knows: how to tell that it is up, and the button a player presses on it.
/// A screen that is up but offers no button of its own (answers null) is left with the back key.
struct ScreenRule {
    std::string name;
    /// True while the screen is up.
    std::function<bool()> is_up;
    /// The button to press on it (collect, close, the screen itself), or null for the back key.
    std::function<engine::UIButton*()> button;
    /// Whether the back key may close it when it offers no button (not for the main page's prompts).
    bool back_key_closes = true;
    /// How long the screen is read before its button is pressed, as a share of the usual read (a
    /// chest's rewards are tapped through quickly).
    float read_share = 1.0f;
};

/// The screens the game shows over the machine today, most specific first: the celebration overlay,
/// tutorial prompts, the level-up dialog, the message dialog, the exit, rate and settings dialogs, any
/// other dialog, any page but the main page. Screens built later join this table.
std::vector<ScreenRule> DefaultScreenRules();

/// The first rule whose screen is up, or null while the machine is in plain view.
const ScreenRule* ScreenUp(const std::vector<ScreenRule>& rules);

/// True while a dialog, a prompt, a celebration or a page other than the main page covers the machine
/// (also before the main page has first shown).
bool MachineCovered();
