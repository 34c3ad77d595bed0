#pragma once

/// Plays an audio source when it exists.
class ZvExtensionMethods {
public:
    template <class AudioSource>
    static void ZvPlay(AudioSource* source) {
        if (source)
            source->Play();
    }
};
