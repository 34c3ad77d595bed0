/*
 * Keeps a handful of settings in engine::PlayerPrefs, some of them mirrored in fields. `init`
 * copies the sale end, buy count and coins into the instance, and the setters for count and coins
 * then update field and preference together. Music, sound and score have no field and are read
 * from the preferences on each call. The instance accessors run EnsureInitialized first, so the
 * order in which callers arrive does not matter.
 */
#include "data/save/WexloPref.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Stored values are found under these exact strings; after renaming one, existing players would
// read the default.
constexpr const char* kFirstOpen = "firstOpen";
constexpr const char* kTimeOnSale = "timeOnSale";
constexpr const char* kOnSaleBuyCount = "OnSaleBuyCount";
constexpr const char* kUserCoins = "UserCoins";
constexpr const char* kMusicOn = "MusicOn";
constexpr const char* kSoundOn = "SoundOn";
constexpr const char* kScore = "Score";
constexpr std::int64_t kTicksPerSecond = 10'000'000;

// A function-local static is built on first use, so it does not depend on the initialization order
// of other files.
std::unique_ptr<WexloPref>& Slot() {
    static std::unique_ptr<WexloPref> instance;
    return instance;
}

}  // namespace

WexloPref& WexloPref::Instance() {
    std::unique_ptr<WexloPref>& slot = Slot();
    if (!slot) {
        slot = std::make_unique<WexloPref>();
        slot->init();
        engine::Log::Info("WexloPref: started");
    }
    return *slot;
}

void WexloPref::ResetInstance() {
    Slot().reset();
}

void WexloPref::init() {
    // A repeated call must not read the preferences again, or it would overwrite fields changed
    // since.
    if (initiliazed)
        return;
    initiliazed = true;
    // A missing key reads as 1, which marks the first run; the 0 stored below sends later runs to
    // the other branch.
    isFirstOpen = engine::PlayerPrefs::GetInt(kFirstOpen, 1) == 1;
    if (isFirstOpen) {
        // Two days are 1'728'000'000'000 ticks, too large for a 32-bit integer preference, so the
        // end is kept as text.
        timeOnSale = engine::DateTime::Now().Ticks() + 2 * DAY;
        engine::PlayerPrefs::SetString(kTimeOnSale, std::to_string(timeOnSale));
        engine::PlayerPrefs::SetInt(kFirstOpen, 0);
    } else {
        // A missing or unreadable end counts as a sale that is over.
        const std::optional<long long> stored =
            engine::NumberFormat::ParseLong(engine::PlayerPrefs::GetString(kTimeOnSale));
        timeOnSale = stored ? static_cast<std::int64_t>(*stored) : 0;
        if (!stored)
            engine::Log::Warning("WexloPref: no sale end stored; the sale is over");
    }
    OnSaleBuyCount = engine::PlayerPrefs::GetInt(kOnSaleBuyCount, 0);
    userCoins = engine::PlayerPrefs::GetInt(kUserCoins, 0);
}

void WexloPref::EnsureInitialized() {
    if (!initiliazed)
        init();
}

std::int64_t WexloPref::GetTimeOnSaleLeft() {
    EnsureInitialized();
    // Division truncates toward zero: 25'000'000 ticks left give 2, and less than one second on
    // either side of the end gives 0.
    return (timeOnSale - engine::DateTime::Now().Ticks()) / kTicksPerSecond;
}

int WexloPref::GetOnSaleBuyCount() {
    EnsureInitialized();
    return OnSaleBuyCount;
}

void WexloPref::SetOnSaleBuyCount(int count) {
    EnsureInitialized();
    OnSaleBuyCount = count;
    engine::PlayerPrefs::SetInt(kOnSaleBuyCount, count);
}

void WexloPref::AddCoins(int coins) {
    EnsureInitialized();
    userCoins += coins;
    engine::PlayerPrefs::SetInt(kUserCoins, userCoins);
}

int WexloPref::GetUserCoins() {
    EnsureInitialized();
    return userCoins;
}

// Needed after `userCoins`, a public field, was changed directly; AddCoins already stores its
// result.
void WexloPref::SaveCoins() {
    EnsureInitialized();
    engine::PlayerPrefs::SetInt(kUserCoins, userCoins);
}

bool WexloPref::IsMusicOn() {
    EnsureInitialized();
    return GetBoolValue(kMusicOn, true);
}

void WexloPref::set_IsMusicOn(bool on) {
    EnsureInitialized();
    SetBoolValue(kMusicOn, on);
}

bool WexloPref::IsSoundOn() {
    EnsureInitialized();
    return GetBoolValue(kSoundOn, true);
}

void WexloPref::set_IsSoundOn(bool on) {
    EnsureInitialized();
    SetBoolValue(kSoundOn, on);
}

int WexloPref::Score() {
    EnsureInitialized();
    return engine::PlayerPrefs::GetInt(kScore, 0);
}

void WexloPref::set_Score(int score) {
    EnsureInitialized();
    engine::PlayerPrefs::SetInt(kScore, score);
}

bool WexloPref::GetBoolValue(std::string_view key, bool defaultValue) {
    // Only a stored 1 reads as true; the default matters just for a key that is missing.
    return engine::PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void WexloPref::SetBoolValue(std::string_view key, bool value) {
    engine::PlayerPrefs::SetInt(key, value ? 1 : 0);
}
