#pragma once

namespace content {

/// The daily quests' sprites: the quest kinds' icons, the rows' panels and bars, the dash fill and the
/// quest button's count badge. Registered once.
void RegisterQuestSprites();

}  // namespace content
