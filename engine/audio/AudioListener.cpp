#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
// Read by the mixing thread; atomics keep the reads well defined.
std::atomic<float> g_volume{1.0f};
std::atomic<bool> g_pause{false};
}  // namespace

float AudioListener::volume() {
    return g_volume.load();
}

void AudioListener::set_volume(float volume) {
    g_volume.store(std::clamp(volume, 0.0f, 1.0f));
}

bool AudioListener::pause() {
    return g_pause.load();
}

void AudioListener::set_pause(bool paused) {
    g_pause.store(paused);
}

}  // namespace engine
