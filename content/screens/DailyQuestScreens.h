#pragma once

namespace engine {
class GameObject;
}
class GUIManager;
class TutorialManager;

namespace content {

/// The daily quest page (its ten rows and the dash track), the main page's quest button with its
/// pop-out chest, and the sprites they show. Call after the main page and the tutorials are built.
void BuildDailyQuestScreens(engine::GameObject* uiRoot, GUIManager* gui, TutorialManager* tutorials);

}  // namespace content
