#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

class GUIManager;

namespace content {

/// The game's own synthesised sounds (no recorded asset is used): bells, ticks and sweeps for the GUI,
/// and a soft looping tune for the background music.
class GameSounds {
public:
    /// Peak sample of every effect clip: -6 dBFS.
    static constexpr float kEffectPeak = 0.5f;
    /// Peak sample of the music: -12 dBFS, so the effects stand out over it.
    static constexpr float kMusicPeak = 0.25f;

    /// Gives the GUI manager its eleven clips.
    static void AssignGuiClips(GUIManager& gui);
    /// A calm arpeggio over a pad, 16 seconds, made to loop without a seam.
    static std::shared_ptr<engine::AudioClip> BackgroundMusic();
};

}  // namespace content
