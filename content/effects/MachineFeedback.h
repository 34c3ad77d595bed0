#pragma once

namespace engine {
class GameObject;
}
class Machine;

namespace content {

/// Which parts of the machine's feedback are built. Lower quality levels can leave the particles out;
/// the sounds cost nothing per frame and always stay.
struct FeedbackOptions {
    bool particles = true;
};

/// What the machine's parts play when something happens on the field, authored onto the machine
/// template: the front edge's payout sounds (plain coin, special coin, prize, badge) and its sparkle;
/// the gutters' splash and the sound of a lost special; the landing triggers' clink and the giant
/// coin's landing effect; the level-up effect where a level's reward coins come in; the wall and
/// indicator sounds; and the coin templates' own activators (content/coins/CoinTemplateActivators).
/// Call once the detectors, landing triggers, walls and coin templates exist.
void BuildMachineFeedback(engine::GameObject* machine_template, Machine* machine,
                          const FeedbackOptions& options = {});

}  // namespace content
