/*
 * Turns a source's fields into voices of the audio system's mixer. Play keeps the main voice's id,
 * which Pause, UnPause, Update and time then address, while one-shots are tied to the source by
 * its owner id alone. Without an audio system the calls do nothing, or answer false or zero.
 */
#include "engine/audio/AudioSource.h"

#include <atomic>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_next_owner{1};
}

// Copies come here too, as the copy constructor delegates to this one; the atomic counter keeps
// ids distinct across threads.
AudioSource::OwnerKey::OwnerKey() : value(g_next_owner++) {}

void AudioSource::Play() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio)
        return;
    // Ends the main voice alone, so one-shots sound on through a restart.
    if (m_voice.value)
        audio->mixer().Stop(m_voice.value);
    m_paused = false;
    m_sent = CurrentSettings();
    m_voice.value = audio->mixer().Start(m_owner.value, clip, m_sent, false);
}

void AudioSource::Stop() {
    m_paused = false;
    m_voice.value = 0;
    if (AudioSystem* audio = AudioSystem::Current())
        audio->mixer().StopOwner(m_owner.value, true);
}

void AudioSource::Pause() {
    if (AudioSystem* audio = AudioSystem::Current(); audio && m_voice.value) {
        audio->mixer().SetPaused(m_voice.value, true);
        m_paused = true;
    }
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = AudioSystem::Current(); audio && m_voice.value) {
        audio->mixer().SetPaused(m_voice.value, false);
        m_paused = false;
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& one_shot, float volumeScale) {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio || !one_shot)
        return;
    // Fixed at the start: volume 0.5 with scale 0.5 plays at 0.25, and Update later adjusts just
    // the main voice.
    audio->mixer().Start(m_owner.value, one_shot, {volume * volumeScale, pitch, false, mute}, true);
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio)
        return false;
    if (m_voice.value && audio->mixer().IsPlaying(m_voice.value))
        return true;
    // One-shots count too; a paused main clip does not.
    int own = m_voice.value && m_paused ? 1 : 0;
    // A paused main clip plus one one-shot gives 2 > 1, true; the paused clip alone gives 1 > 1,
    // false.
    return audio->mixer().CountOwner(m_owner.value) > own;
}

float AudioSource::time() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio && m_voice.value ? audio->mixer().Time(m_voice.value) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // Runs every frame on every source: stay away from the system lookup and the mixer's lock unless
    // the playing voice has new settings.
    if (!m_voice.value)
        return;
    const VoiceSettings now = CurrentSettings();
    if (now.volume == m_sent.volume && now.pitch == m_sent.pitch && now.loop == m_sent.loop &&
        now.mute == m_sent.mute)
        return;
    if (AudioSystem* audio = AudioSystem::Current()) {
        audio->mixer().Update(m_voice.value, now);
        // Recorded after the mixer has the settings, so a change made without an audio system is
        // retried next frame.
        m_sent = now;
    }
}

}  // namespace engine
