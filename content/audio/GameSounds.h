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

    /// The machine's own sounds, made once and shared by every machine built after.
    struct MachineClips {
        std::shared_ptr<engine::AudioClip> coinCollect;         // a plain coin paid out: a short bright ding
        std::shared_ptr<engine::AudioClip> specialCoinCollect;  // a special coin paid out: a rising sparkle
        std::shared_ptr<engine::AudioClip> prizeCollect;        // a prize won: a bell chord
        std::shared_ptr<engine::AudioClip> badgeCollect;        // a badge piece won: a snap and two chimes
        std::shared_ptr<engine::AudioClip> itemLost;           // a special item into a gutter: a falling wail
        std::shared_ptr<engine::AudioClip> coinGutter;         // a plain coin into a gutter: a dull clunk
        std::shared_ptr<engine::AudioClip> coinLanding;        // a coin settling on the board: a soft clink
        std::shared_ptr<engine::AudioClip> giantCoinImpact;    // the giant coin hitting the board: a boom
        std::shared_ptr<engine::AudioClip> specialCoinAppear;  // a special coin turning up: a twinkle
        std::shared_ptr<engine::AudioClip> levelUpReward;      // level-up coins dropping in: a rising swoosh
        std::shared_ptr<engine::AudioClip> raiseWall;          // the side walls rising: a motor whirr
        std::shared_ptr<engine::AudioClip> indicatorComplete;  // a light bar filled: a triple ding
    };
    static const MachineClips& MachineSounds();
};

}  // namespace content
