#pragma once

class MainPage;

namespace content {

/// Builds the HUD on the main page: the level bar, VIP button and option button along the top, the
/// coin and premium-currency counters with the free-coin bar and the income label, the level-gated
/// left column (quests, prizes, badges, themes) with its promotion slot, the piggy bank, and the option
/// panel (slots, shop, settings, rate).
void BuildMainPageScreen(MainPage* page);

}  // namespace content
