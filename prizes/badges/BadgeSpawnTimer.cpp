/*
 * Drives the timed badge drops. Initialize either starts the repeating timer at once or, while the
 * system is locked, waits for a level change to start it. Update advances the timer and, when an
 * interval ends, launches a spawn and replaces the timer. A separate coroutine delivers the
 * first-time piece, guarded by a flag in the player save.
 */
#include "prizes/badges/BadgeSpawnTimer.h"

#include "data/progression/Progression.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "prizes/badges/BadgeManager.h"

namespace {

bool FirstBadgeSpawned() {
    const SavedDataManager::PlayerSave* save = SavedDataManager::playerSave();
    // Without a save the piece counts as already given, so nothing is owed that could not be
    // recorded.
    return !save || save->record().isfirstbadgespawned();
}

}  // namespace

void BadgeSpawnTimer::Initialize() {
    if (m_is_initialized)
        return;
    m_is_initialized = true;
    GameShell::on_before_save_event.Add(this, &BadgeSpawnTimer::save);
    BadgeManager* badges = BadgeManager::Instance();
    if (!badges || badges->IsLocked()) {
        Progression::on_level_change_event.Add(this, &BadgeSpawnTimer::OnLevelChange);
        return;
    }
    // The timer must exist before load, which does nothing without one.
    init_new_timer();
    load();
    StartFirstTimeSpawnWhenOwed();
}

void BadgeSpawnTimer::OnLevelChange(int current, int previous) {
    // A level-up that passes 5 in one step unlocks the system as one that ends on 5 does.
    if (m_timer || previous >= BadgeManager::UnlockLevel || current < BadgeManager::UnlockLevel)
        return;
    BadgeManager* badges = BadgeManager::Instance();
    if (badges && badges->IsBadgeCollected())
        return;
    init_new_timer();
    StartFirstTimeSpawnWhenOwed();
}

void BadgeSpawnTimer::init_new_timer() {
    m_timer = std::make_unique<Timer>(nullptr, saveKey);
    // The callback just sets a flag because init_new_timer destroys the very timer that is calling
    // it.
    m_timer->init_repeating_timer(spawnRate, [this] { m_restart_requested = true; });
}

void BadgeSpawnTimer::load() {
    if (m_timer)
        m_timer->load();
}

void BadgeSpawnTimer::save() {
    if (m_timer)
        m_timer->save();
}

void BadgeSpawnTimer::Update() {
    if (!m_timer)
        return;
    m_timer->update();
    if (!m_restart_requested)
        return;
    // The heartbeat: a piece now and a fresh interval from 0 (the timer is replaced outside its own
    // update).
    m_restart_requested = false;
    if (BadgeManager* badges = BadgeManager::Instance())
        badges->LaunchBadgeSpawnRoutine();
    init_new_timer();
}

void BadgeSpawnTimer::StartFirstTimeSpawnWhenOwed() {
    // The running check keeps a second call from starting another routine while the first still
    // waits for a free screen.
    if (!FirstBadgeSpawned() && !m_first_spawn.IsRunning())
        m_first_spawn = StartCoroutine(FirstTimeSpawn(), "FirstTimeBadgeSpawn");
}

engine::Routine BadgeSpawnTimer::FirstTimeSpawn() {
    for (;;) {
        const GameShell* shell = GameShell::Current();
        if (shell && shell->IsReadyToExcuteInterrupt())
            break;
        co_await engine::WaitForSeconds{1.0f};
    }
    if (BadgeManager* badges = BadgeManager::Instance())
        badges->LaunchBadgeSpawnRoutine();
    // Set only after the wait, so quitting before a free screen leaves the piece owed for the next
    // start.
    if (SavedDataManager::PlayerSave* save = SavedDataManager::playerSave())
        save->record().set_isfirstbadgespawned(true);
}
