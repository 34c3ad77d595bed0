#pragma once

namespace engine {
class GameObject;
}

class MainPage;
class TutorialManager;

namespace content {

/// The tutorial layer: moves the tutorial manager under the UI root (its object becomes the tutorial
/// panel that hosts the shown prompt), gives it its full-screen button and its mask, and makes the ten
/// prompt templates (kept by the resource registry under "Tutorials/..."), each pointing at its place on
/// the main page.
void BuildTutorials(TutorialManager& manager, engine::GameObject* uiRoot, MainPage* mainPage);

}  // namespace content
