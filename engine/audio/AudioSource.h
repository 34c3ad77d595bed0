#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays clips on its object through the engine's `AudioSystem` (nothing happens without one). `Play`
/// restarts the source's own clip; `PlayOneShot` adds overlapping sounds that `Stop` also ends.
/// Changes to volume, pitch, loop and mute reach the playing clip each frame.
class AudioSource : public Component {
    DECLARE_COMPONENT(AudioSource)

public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once on top of whatever plays, at `volumeScale` times this source's volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// The source's own clip is playing (not paused), or any of its one-shots.
    bool isPlaying() const;
    /// Seconds into the source's own clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// An id that copies do not inherit: a cloned source owns its own voices.
    struct OwnerKey {
        uint64_t value;
        OwnerKey();
        OwnerKey(const OwnerKey&) : OwnerKey() {}
        OwnerKey& operator=(const OwnerKey&) { return *this; }
    };
    struct VoiceId {
        uint64_t value = 0;
        VoiceId() = default;
        VoiceId(const VoiceId&) {}
        VoiceId& operator=(const VoiceId&) { return *this; }
    };

    VoiceSettings CurrentSettings() const { return {volume, pitch, loop, mute}; }

    OwnerKey m_owner;
    VoiceId m_voice;
    /// What the playing voice was last given; Update looks the audio system up only when it changes.
    VoiceSettings m_sent;
    bool m_paused = false;
};

}  // namespace engine
