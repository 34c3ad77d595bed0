/*
 * Dresses a machine in a theme, keeps built themes for reuse and counts the themes unlocked since
 * the theme page was last seen. InitializeTheme must run first: it picks a usable stored theme and
 * passes it to ChangeTheme, which takes off the worn theme, builds or reuses the next and records
 * its id. Update then drives two timers, one that releases idle themes and one that ends the
 * jackpot effect. The effect's state belongs to the controller, so it carries over when the theme
 * changes.
 */
#include "machine/themes/MachineThemeController.h"

#include <limits>

#include "app/host/FlurryAnalysis.h"
#include "data/config/DataManager.h"
#include "data/progression/Progression.h"
#include "data/save/PlayerCoreData.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "machine/core/Machine.h"
#include "machine/themes/TextureAsset.h"

// Counts unlock levels above startLevel and up to and including endLevel. With levels 1, 5, 10 and
// 15, the range 1 to 10 gives 2 (5 and 10).
int MachineThemeController::RefreshCachedTheme(int startLevel, int endLevel) {
    int count = 0;
    for (const auto& row : DataManager::machineThemeDataList)
        if (row && startLevel < row->unlock_level && row->unlock_level <= endLevel)
            ++count;
    return count;
}

// An unknown id counts as locked.
bool MachineThemeController::IsThemeUnlocked(int themeID, int level) {
    const auto row = DataManager::GetMachineThemeDataByID(themeID);
    return row && level >= row->unlock_level;
}

// The default theme is returned without a check of its own, so its row has to exist for
// ChangeTheme to accept it.
int MachineThemeController::UsableThemeID(int stored_id, int level) {
    if (IsThemeUnlocked(stored_id, level))
        return stored_id;
    if (stored_id != DEFAULT_THEME_ID)
        engine::Log::Warning("Stored machine theme " + std::to_string(stored_id) +
                             " is unknown or locked; wearing the default theme");
    return DEFAULT_THEME_ID;
}

MachineThemeController* MachineThemeController::OfMachine(const engine::Component* machine) {
    return machine ? machine->gameObject()->GetComponent<MachineThemeController>() : nullptr;
}

void MachineThemeController::InitializeTheme() {
    // The callback is moved out and cleared before it is called, so it runs once even if
    // InitializeTheme is called again.
    if (prepareResources) {
        auto prepare = std::move(prepareResources);
        prepareResources = nullptr;
        prepare();
    }
    m_MachineThemeMap.clear();
    m_MachineDrawing.clear();
    // Id 0 stands for no theme worn, so the ChangeTheme call below finds nothing to take off.
    m_current_id = 0;
    // The progress lights share the machine's light material: the theme paints it.
    if (!machineLightIndicatorMaterial)
        if (const Machine* machine = gameObject()->GetComponent<Machine>())
            machineLightIndicatorMaterial = machine->machineLightIndicatorMaterial;
    const int level = Progression::CurrentPlayerLevel();
    SavedDataManager::PlayerCoreData* core = SavedDataManager::playerCoreData();
    const int stored = core ? core->usedThemeID : DEFAULT_THEME_ID;
    const int usable = UsableThemeID(stored, level);
    // The corrected id is written back, so a locked or unknown choice does not stay in the player
    // data.
    if (core)
        core->usedThemeID = usable;
    ChangeTheme(usable);
    const auto& rows = DataManager::machineThemeDataList;
    // Listening is needed only while something is left to unlock. The test looks at the last row
    // alone and so relies on it having the highest unlock level; the flag prevents a second
    // subscription.
    if (!rows.empty() && rows.back() && level < rows.back()->unlock_level && !m_listening_for_levels) {
        Progression::on_level_change_event.Add(this, &MachineThemeController::CheckNewUnlockTheme);
        m_listening_for_levels = true;
    }
    lastThemePageShowLevel = engine::PlayerPrefs::GetInt(LastThemePageShowLevelKey, 1);
    // Set directly and not through SetCachedCount, so no change event is raised during setup.
    m_cached_count = RefreshCachedTheme(lastThemePageShowLevel, level);
}

void MachineThemeController::OnDestroy() {
    // Unsubscribing keeps the level event from calling a destroyed controller.
    if (m_listening_for_levels)
        Progression::on_level_change_event.Remove(this, &MachineThemeController::CheckNewUnlockTheme);
    for (auto& [id, theme] : m_MachineThemeMap)
        theme->Destroy();
    m_MachineThemeMap.clear();
    m_current_id = 0;
}

// Null before the first theme is worn, because id 0 is then not in the map.
MachineTheme* MachineThemeController::CurrentMachineTheme() const {
    auto found = m_MachineThemeMap.find(m_current_id);
    return found != m_MachineThemeMap.end() ? found->second.get() : nullptr;
}

// Checks the id before touching anything, so an unknown one leaves the worn theme in place.
// Choosing the worn theme again hides it and shows it once more from the cache.
void MachineThemeController::ChangeTheme(int themeID) {
    if (!DataManager::GetMachineThemeDataByID(themeID)) {
        engine::Log::Warning("No machine theme with id " + std::to_string(themeID));
        return;
    }
    if (FlurryAnalysis* analytics = FlurryAnalysis::Instance())
        analytics->LogMachineThemeFirstUse(themeID);
    if (MachineTheme* worn = CurrentMachineTheme()) {
        // The old parts are hidden before the new ones appear, and a running effect is stopped on
        // the old theme because each theme has its own.
        worn->Unspawn();
        if (m_showing_jackport)
            StopJackport(worn);
    }
    MachineTheme* theme = BuildTheme(themeID);
    // The start time is not reset, so the effect still ends when it would have without the change.
    if (m_showing_jackport)
        PlayJackport(theme);
    // A theme without an indicator texture leaves the lights with the previous one.
    if (machineLightIndicatorMaterial && theme->LightIndicatorTexture)
        machineLightIndicatorMaterial->set_mainTexture(theme->LightIndicatorTexture);
    theme->Spawn();
    m_current_id = themeID;
}

// Each theme is built at most once while it stays in the map; the returned pointer is valid until
// Release or OnDestroy removes it.
MachineTheme* MachineThemeController::BuildTheme(int themeID) {
    if (auto found = m_MachineThemeMap.find(themeID); found != m_MachineThemeMap.end())
        return found->second.get();
    std::shared_ptr<MachineTheme> theme = MachineTheme::Create(themeID, *gameObject()->scene());
    Attach(theme->Body.get(), m_Trans_Body.get());
    Attach(theme->Plow.get(), m_Trans_Plow.get());
    Attach(theme->LeftWall.get(), m_Trans_WallLeft.get());
    Attach(theme->RightWall.get(), m_Trans_WallRight.get());
    if (engine::Animation* fx = theme->JackportFX.get())
        Attach(fx->gameObject(), m_Trans_JackportEffectLocation.get());
    MachineTheme* raw = theme.get();
    m_MachineThemeMap[themeID] = std::move(theme);
    return raw;
}

// Puts the part exactly on its anchor. The local position, rotation and scale are reset because
// the instance would otherwise keep the values of its template.
void MachineThemeController::Attach(engine::GameObject* part, engine::Transform* anchor) {
    if (!part || !anchor)
        return;
    engine::Transform* t = part->transform();
    t->SetParent(anchor, false);
    t->set_localPosition(engine::Vector3::zero());
    t->set_localRotation(engine::Quaternion::identity());
    t->set_localScale(engine::Vector3::one());
}

std::shared_ptr<engine::Texture> MachineThemeController::GetThemeDrawing(int themeID) {
    if (auto cached = m_MachineDrawing.find(themeID); cached != m_MachineDrawing.end())
        return cached->second;
    const std::string path = DRAWING_PATH + std::to_string(themeID);
    auto drawing = TextureAsset::Load(path);
    if (!drawing)
        engine::Log::Warning("Machine theme drawing is null. Asset path: " + path);
    // A failed load is stored as well, so a missing drawing is looked up and warned about once and
    // not at each request.
    m_MachineDrawing[themeID] = drawing;
    return drawing;
}

// Counts from the level at which the page was last shown, so unlocks from several level-ups add up
// until the page is opened.
void MachineThemeController::CheckNewUnlockTheme(int current_level, int) {
    SetCachedCount(RefreshCachedTheme(lastThemePageShowLevel, current_level));
}

void MachineThemeController::OnMachineThemePageShowed() {
    // The level is stored first so that the next count starts from here; the player preference
    // keeps it across sessions.
    lastThemePageShowLevel = Progression::CurrentPlayerLevel();
    engine::PlayerPrefs::SetInt(LastThemePageShowLevelKey, lastThemePageShowLevel);
    SetCachedCount(0);
}

// Listeners are told on each call, even when the number is the same as before.
void MachineThemeController::SetCachedCount(int count) {
    m_cached_count = count;
    on_cached_theme_count_changed_event.Raise(count);
}

// Destroys themes that have been off for at least the expiry time. With 60 seconds, a theme taken
// off 90 seconds ago goes and one taken off 30 seconds ago stays. The largest float value means
// themes never expire and maps to the minimum date.
void MachineThemeController::Release() {
    const engine::DateTime expiry = m_ExpireTime >= std::numeric_limits<float>::max()
                                        ? engine::DateTime::MinValue()
                                        : engine::DateTime::Now().AddSeconds(-m_ExpireTime);
    // Reset before the early return, so the next attempt waits a full interval even when nothing
    // can expire.
    m_AutoReleaseTime = 0.0f;
    if (expiry <= engine::DateTime::MinValue())
        return;
    // Ids are gathered first because erasing from the map while looping over it would invalidate
    // the loop's iterator.
    std::vector<int> released;
    for (const auto& [id, theme] : m_MachineThemeMap)
        if (!theme->IsInUse && id != m_current_id && theme->LastUseTime <= expiry)
            released.push_back(id);
    for (auto it = released.rbegin(); it != released.rend(); ++it) {
        // The scene objects are destroyed explicitly before the entry that holds their handles is
        // erased.
        m_MachineThemeMap[*it]->Destroy();
        m_MachineThemeMap.erase(*it);
    }
}

void MachineThemeController::MachineThemeUpdate(float, float realElapseSeconds) {
    // Uses unscaled time, so idle themes are still released while the game's time scale is zero.
    m_AutoReleaseTime += realElapseSeconds;
    if (m_AutoReleaseTime >= m_AutoReleaseInterval)
        Release();
}

void MachineThemeController::ShowJackportEffect() {
    // A call during a running effect is ignored and does not extend it.
    if (m_showing_jackport)
        return;
    m_showing_jackport = true;
    m_jackport_start = engine::Time::time();
    PlayJackport(CurrentMachineTheme());
}

// Themes without an effect are skipped here, while the controller's timer runs on as usual.
void MachineThemeController::PlayJackport(MachineTheme* theme) {
    engine::Animation* fx = theme ? theme->JackportFX.get() : nullptr;
    if (!fx)
        return;
    // Activated before playing, since an animation on an inactive object does not run.
    fx->gameObject()->SetActive(true);
    fx->Play();
}

void MachineThemeController::StopJackport(MachineTheme* theme) {
    engine::Animation* fx = theme ? theme->JackportFX.get() : nullptr;
    if (!fx)
        return;
    fx->Stop();
    fx->gameObject()->SetActive(false);
}

void MachineThemeController::Update() {
    MachineThemeUpdate(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    // Measured in scaled game time, unlike the release timer, so a slowed or paused game lengthens
    // the effect.
    if (m_showing_jackport && engine::Time::time() - m_jackport_start >= jackportEffectDuration) {
        // Stops the effect on the theme worn now, which may differ from the one it began on;
        // ChangeTheme has already stopped the earlier one.
        StopJackport(CurrentMachineTheme());
        m_showing_jackport = false;
    }
}
