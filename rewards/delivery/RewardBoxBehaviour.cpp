/*
 * Turns the box's lid towards the open or closed angle for a named state, first ending any turn
 * still running.
 */
#include "rewards/delivery/RewardBoxBehaviour.h"

#include "engine/tween/Tweens.h"

namespace {
constexpr float kLidSeconds = 0.35f;
}

void RewardBoxBehaviour::Play(const std::string& state) {
    m_state = state;
    engine::Transform* top = lid.get();
    if (!top)
        return;
    // A prefix test, so "Open Collect" and "Open Spawn" both open the lid and other states close
    // it.
    const bool open = state.rfind("Open", 0) == 0;
    engine::Tweens::Kill(top);
    engine::Tweens::LocalRotate(top, open ? openLid : engine::Vector3{0, 0, 0}, kLidSeconds)
        ->SetEase(open ? engine::Ease::OutBack : engine::Ease::InQuad);
}
