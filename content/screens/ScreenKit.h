#pragma once

#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UIPanel.h"

namespace engine {
class UIButton;
class UILabel;
class UIProgressBar;
class UISprite;
class UITweener;
}  // namespace engine

/// The small builders every screen layout is made of. Each places a new child of `parent` named `name`
/// at `position` (local, UI units) and returns its widget; what a screen sets beyond these it sets at
/// the call.
namespace content::screenkit {

/// The HUD's text colour: a warm white that reads over the machine.
inline const engine::Color kHudTextColour{1.0f, 0.97f, 0.9f, 1.0f};

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 position = {});

/// A simple sprite of `sprite` from the atlas, `width` x `height`, at `depth`.
engine::UISprite* Sprite(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                         engine::Vector3 position, int width, int height, int depth = 0);

/// A label that grows with its text; `text` is set when not empty.
engine::UILabel* Label(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                       int fontSize, int depth = 0, const std::string& text = {});

/// The HUD's text: bold, outlined in dark violet, in `colour`.
engine::UILabel* HudLabel(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                          int fontSize, int depth, const engine::Color& colour = kHudTextColour);

/// Makes `look` a button: a collider on its object and a button whose normal look is the sprite it
/// shows now.
engine::UIButton* MakeButton(engine::UISprite* look);

/// A sprite made a button (see MakeButton).
engine::UIButton* Button(engine::GameObject* parent, const std::string& name, const std::string& sprite,
                         engine::Vector3 position, int width, int height, int depth = 0);

/// A progress bar: the shared background at `depth` under a filled `fill` sprite one depth above.
engine::UIProgressBar* Bar(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                           int width, int height, const std::string& fill, int depth);

/// The pop a counter's icon gives when a gain lands on it: up to 118 % and back in 0.12 s each way, on
/// unscaled time; disabled until played.
engine::UITweener* ImpactTween(engine::GameObject* target);

/// The outline of a star of `points` tips in the unit square (y up, the first tip at the top), its inner
/// corners at `inner` times the tips' radius: the polygon of the atlas's star sprites.
std::vector<engine::Vector2> Star(int points, float inner);

/// A screen or dialog `T` on its own panel under the UI root, in the GUI manager's list of popups.
template <class T>
T* AddScreen(engine::GameObject* ui_root, const char* name, GUIManager* gui) {
    engine::GameObject* go = ui_root->CreateChild(name);
    auto* panel = go->AddComponent<engine::UIPanel>();
    T* screen = go->AddComponent<T>();
    screen->panel = panel;
    gui->allPopups.emplace_back(screen);
    return screen;
}

}  // namespace content::screenkit
