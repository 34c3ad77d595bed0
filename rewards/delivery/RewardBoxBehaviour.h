#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"

/// The reward box's model: a lid it opens and closes ("Open Collect", "Close Collect", "Open Spawn",
/// "Close Spawn") and the slots the displayed prizes sit in.
class RewardBoxBehaviour : public engine::Component {
    DECLARE_COMPONENT(RewardBoxBehaviour)
public:
    engine::Handle<engine::Transform> lid;
    std::vector<engine::Handle<engine::Transform>> enterLcoation;
    /// Lid turn (Euler degrees) when open.
    engine::Vector3 openLid{-95.0f, 0.0f, 0.0f};

    void PlayOpenForCollect() { Play("Open Collect"); }
    void PlayCloseForCollect() { Play("Close Collect"); }
    void PlayOpenForSpawn() { Play("Open Spawn"); }
    void PlayCloseForSpawn() { Play("Close Spawn"); }
    const std::vector<engine::Handle<engine::Transform>>& EnterPosition() const { return enterLcoation; }
    /// The state last played (empty: none).
    const std::string& State() const { return m_state; }

private:
    void Play(const std::string& state);
    std::string m_state;
};
