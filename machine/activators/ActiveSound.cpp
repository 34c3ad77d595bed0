/*
 * Reads the player's sound setting afresh at each activation before it starts the source.
 */
#include "machine/activators/ActiveSound.h"

#include "data/save/SavedDataManager.h"
#include "engine/audio/AudioSource.h"

void ActiveSound::activate() {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    // Without a player save, effects count as on.
    const bool sound_on = save ? save->record().sfxon() : true;
    engine::AudioSource* source = audioSource.get();
    if (sound_on && source && !source->isPlaying())
        source->Play();
}
