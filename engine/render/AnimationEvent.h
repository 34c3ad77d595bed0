#pragma once
#include <string>

namespace engine {

/// A named call placed at a time of a clip.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
};

/// Implemented by components that take the animation events of the `Animation` on their object (the
/// clone-safe form of calling a method by name: the receiver switches on `functionName`).
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) {}
    /// A clip reached its end (each pass of a looping clip).
    virtual void OnAnimationEnd(const std::string& clipName) {}
};

}  // namespace engine
