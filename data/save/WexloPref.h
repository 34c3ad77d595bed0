#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

/// The older in-house preference wrapper used by the template dialogs and the sound and music
/// players: its own coin count, a first-open sale timer, music, sound and score, each under its own
/// preference key. One lazily created instance; every operation runs `init` first.
class WexloPref {
public:
    /// One day in ticks (100 ns).
    static constexpr std::int64_t DAY = 864'000'000'000;

    static WexloPref& Instance();
    /// Drops the instance so the next `Instance` starts afresh (tests).
    static void ResetInstance();

    void init();
    /// Whole seconds from now to the end of the sale; negative after it.
    std::int64_t GetTimeOnSaleLeft();
    int GetOnSaleBuyCount();
    void SetOnSaleBuyCount(int count);
    void AddCoins(int coins);
    int GetUserCoins();
    void SaveCoins();
    bool IsMusicOn();
    void set_IsMusicOn(bool on);
    bool IsSoundOn();
    void set_IsSoundOn(bool on);
    int Score();
    void set_Score(int score);

    static bool GetBoolValue(std::string_view key, bool defaultValue);
    static void SetBoolValue(std::string_view key, bool value);

    int userCoins = 0;
    bool initiliazed = false;
    bool isFirstOpen = false;
    std::int64_t timeOnSale = 0;
    int OnSaleBuyCount = 0;

private:
    void EnsureInitialized();
};
