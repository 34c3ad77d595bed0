#pragma once
#include "engine/core/Component.h"

namespace engine {

/// The ear of the scene (usually on the main camera). Its static volume scales every sound and its
/// static pause holds every source (the game pauses audio with the application).
class AudioListener : public Component {
    DECLARE_COMPONENT(AudioListener)

public:
    static float volume();
    /// Clamped to 0..1.
    static void set_volume(float volume);
    static bool pause();
    static void set_pause(bool paused);
};

}  // namespace engine
