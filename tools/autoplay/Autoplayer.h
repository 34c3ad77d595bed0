#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/platform/Random.h"
#include "tools/autoplay/ScreenRules.h"

/// Plays the machine as a person would, through the window's input path (the taps the game sees from
/// a finger): taps the drop zone in bursts at a human pace with pauses between them, never while a
/// screen covers the machine; reads each screen for one to three seconds, then presses its button
/// (`ScreenRule`) or the back key; presses the shake button once the shake meter is full; after a tap
/// that the wallet could not pay it stops and waits until the coins pushed over the edge, or the coins that
/// regenerate meanwhile, fill the wallet to a few coins again, then plays on.
/// Every interval is real (unscaled) time, so prompts that stop the game clock are read too.
class Autoplayer : public engine::Component {
    DECLARE_COMPONENT(Autoplayer)
public:
    /// The human pace, in seconds and taps.
    struct Pace {
        float tap_min = 0.3f, tap_max = 0.8f;            // between two taps of a burst
        int burst_min = 8, burst_max = 40;               // taps in a burst
        float pause_min = 1.5f, pause_max = 6.0f;        // between two bursts
        float read_min = 1.0f, read_max = 3.0f;          // a screen is read before its button is pressed
        float resume_min = 1.0f, resume_max = 3.0f;      // after the wallet can pay again
        float visit_min = 60.0f, visit_max = 180.0f;     // between two looks at the level or theme page
        float quests_min = 120.0f, quests_max = 360.0f;  // between two looks at the daily quests
        int resume_coins = 5;  // an empty wallet is left to regenerate this many coins (at most its limit)
    };
    Pace pace;
    /// The screens it knows; later screens add their rule here.
    std::vector<ScreenRule> rules = DefaultScreenRules();

    void SetSeed(uint32_t seed) { m_random.InitState(seed); }

    int DropTaps() const { return m_drop_taps; }
    int ButtonPresses() const { return m_button_presses; }
    int BackKeyPresses() const { return m_back_presses; }
    int ShakePresses() const { return m_shake_presses; }
    /// Taps on the HUD's level and theme buttons.
    int PageVisits() const { return m_page_visits; }
    /// Taps towards the shop for its free coins (the options panel, the shop button).
    int ShopVisits() const { return m_shop_visits; }
    int QuestPageOpenings() const { return m_quest_presses; }
    /// True from a refused drop until the wallet can pay one again.
    bool WaitingForCoins() const { return m_out_of_coins; }
    /// The wallet at which a wait for coins ends.
    int CoinsToResume() const;

    void Awake() override;
    void Update() override;

private:
    enum class Release { None, Finger, BackKey };
    static constexpr int kFinger = 7;  // not the mouse (0), so a windowed player's own clicks are apart

    float Now() const;
    float Between(float low, float high) { return m_random.Range(low, high); }
    /// Ends last frame's press; true when one was ended (one press at a time).
    bool FinishPress();
    void HandleScreen(const ScreenRule& rule);
    bool TryShake();
    /// Now and then opens the level page or, once its button shows, the theme page.
    bool TryVisitPage();
    /// Opens the shop from the main page's shop button when its free coins are ready.
    bool TryFreeCoins();
    /// Every few minutes, with a chest to claim, opens the quest page.
    bool TryQuests();
    void PlayTheMachine();
    bool TapDropZone();
    void Tap(engine::Vector2 screen);
    void PressBackKey();
    void StartBurst();

    engine::Random m_random;
    Release m_release = Release::None;
    engine::Vector2 m_finger_at;
    std::string m_screen;  // the screen being read, empty when none
    float m_press_at = 0.0f;
    float m_next_tap = 0.0f;
    int m_burst_left = 0;
    std::optional<float> m_shake_at;
    std::optional<float> m_shop_at;
    /// Real seconds before the shop is tried again when its button was out of reach.
    static constexpr float SHOP_RETRY_SECONDS = 120.0f;
    float m_shop_retry_at = 0.0f;
    bool m_options_opened = false;
    std::optional<float> m_quests_at;
    /// A look at the quests claimed something: the next look comes soon, to claim what is left.
    bool m_quests_claiming = false;
    bool m_out_of_coins = false;
    std::optional<float> m_resume_at;
    std::optional<float> m_visit_at;
    bool m_visit_themes_next = false;
    int m_page_visits = 0;
    int m_drop_taps = 0, m_button_presses = 0, m_back_presses = 0, m_shake_presses = 0, m_shop_visits = 0,
        m_quest_presses = 0;
};
