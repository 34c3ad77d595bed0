#pragma once

class MainPage;

namespace content {

/// The main page's shake control at the bottom right: a round button that shakes the machine, ringed
/// by the shake meter that fills with the points and takes the colour of the level reached (blue
/// below Small, then green, yellow and red), and the anchor the shake tutorial points at.
void BuildShakeButton(MainPage* mainPage);

}  // namespace content
