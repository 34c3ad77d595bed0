/*
 * Acts as a simulated player that sends at most one new press per frame through the input system.
 * Update first releases the press of an earlier frame, then deals with a screen covering the
 * machine, then tries the shake, the free coins, a page visit and the quests, and drops coins only
 * when none of these has claimed the frame. Waits are deadlines on the unscaled clock, kept in
 * members and compared again on later frames, so nothing blocks. A refused drop only raises a
 * flag, which PlayTheMachine clears once the wallet has refilled.
 */
#include "tools/autoplay/Autoplayer.h"
#include <algorithm>

#include "app/gui/GUIManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "daily/regen/RegenManager.h"
#include "data/progression/PlayerStats.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UIButton.h"
#include "hud/page/MainPage.h"
#include "machine/coins/Coin.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/drop/CoinDropButton.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/shake/ShakeSystem.h"
#include "store/shop/IAPManager.h"
#include "tools/autoplay/TapTargets.h"

void Autoplayer::Awake() {
    CoinDropSystem::on_out_of_coins_event.Add(this, [this] { m_out_of_coins = true; });
}

float Autoplayer::Now() const {
    return engine::Time::unscaledTime();
}

void Autoplayer::Update() {
    // The release takes a frame of its own, so a new press cannot start while the finger or key is
    // down; m_release has room for one press only.
    if (FinishPress())
        return;
    if (const ScreenRule* rule = ScreenUp(rules)) {
        HandleScreen(*rule);
        return;
    }
    if (!m_screen.empty()) {
        // Back on the machine: a moment to look before the hand goes back to it.
        m_screen.clear();
        // Half a reading time, 0.5 to 1.5 s at the default pace. The max keeps a longer pause that
        // is already running from being cut short.
        m_next_tap = std::max(m_next_tap, Now() + Between(pace.read_min, pace.read_max) * 0.5f);
    }
    // TryFreeCoins can claim the frame without tapping: it does so while the options panel it
    // opened waits for the next tap.
    if (TryShake() || TryFreeCoins())
        return;
    if (TryVisitPage())
        return;
    if (TryQuests())
        return;
    PlayTheMachine();
}

bool Autoplayer::FinishPress() {
    engine::InputSystem* input = engine::InputSystem::Active();
    switch (m_release) {
        case Release::None:
            return false;
        case Release::Finger:
            // The finger lifts exactly where it went down, so the pair reads as a tap and not as a
            // drag.
            if (input)
                input->OnPointerUp(kFinger, m_finger_at);
            break;
        case Release::BackKey:
            if (input)
                input->OnKey(engine::KeyCode::Escape, false);
            break;
    }
    // Cleared even when no input system is active, so a press that can no longer be released does
    // not hold up later frames.
    m_release = Release::None;
    return true;
}

// Works over several frames: the first sight of a screen only sets the deadline, and a later call
// presses. Screens are told apart by rule name, so two in a row under one name count as the same
// screen still up.
void Autoplayer::HandleScreen(const ScreenRule& rule) {
    const float read = rule.read_share;
    if (m_screen != rule.name) {
        m_screen = rule.name;
        m_press_at = Now() + Between(pace.read_min, pace.read_max) * read;
        return;
    }
    if (Now() < m_press_at)
        return;
    // Pressed too early (a button that takes taps after a delay) or the screen is still up: read on.
    m_press_at = Now() + Between(pace.read_min, pace.read_max) * read;
    // The back key is the fallback for a missing button and for one without a screen point. If the
    // rule forbids it, nothing is pressed until the next deadline.
    if (engine::UIButton* button = rule.button ? rule.button() : nullptr) {
        if (std::optional<engine::Vector2> point = ScreenPointOfButton(*button)) {
            ++m_button_presses;
            Tap(*point);
            return;
        }
    }
    if (rule.back_key_closes)
        PressBackKey();
}

bool Autoplayer::TryShake() {
    const ShakeSystem* shake = ShakeSystem::Instance();
    const MainPage* page = GUIManager::MainPage();
    engine::UIButton* button = page ? page->button_Shake.get() : nullptr;
    // Losing any condition drops the deadline, so a meter that fills again gets a fresh delay.
    if (!shake || !button || shake->GetShakeMeterPercent() < 1.0f || !shake->HasEnoughPointsToShake()) {
        m_shake_at.reset();
        return false;
    }
    if (!m_shake_at) {
        m_shake_at = Now() + Between(pace.read_min, pace.read_max) * 0.5f;  // the full meter catches the eye
        return false;
    }
    if (Now() < *m_shake_at)
        return false;
    // Reset before the screen point is known: with the button out of reach, the next frame starts
    // a new delay instead of retrying at once.
    m_shake_at.reset();
    const std::optional<engine::Vector2> point = ScreenPointOfButton(*button);
    if (!point)
        return false;
    ++m_shake_presses;
    ++m_button_presses;
    Tap(*point);
    return true;
}

// Takes up to two taps, each after its own delay: one on the options button if the shop button is
// hidden, then one on the shop button. m_options_opened links them and is the return value while
// waiting, so coin drops go on before the first tap but stop between the two.
bool Autoplayer::TryFreeCoins() {
    const IAPManager* iap = IAPManager::Instance();
    const MainPage* page = GUIManager::MainPage();
    if (!iap || !page || !iap->IsFreeCoinClaimable() || Now() < m_shop_retry_at) {
        m_shop_at.reset();
        m_options_opened = false;
        return false;
    }
    // The main page's shop button sits in its options panel: open the panel first when it is closed.
    // While the panel is open nothing else is tapped, since a tap elsewhere closes it.
    engine::UIButton* shop = page->button_Shop.get();
    const bool shop_shown = shop && shop->gameObject()->activeInHierarchy();
    const bool opens_options = !shop_shown;
    if (opens_options)
        shop = page->button_OpenOption.get();
    if (!shop || !shop->gameObject()->activeInHierarchy())
        return m_options_opened;
    if (!m_shop_at) {
        m_shop_at = Now() + Between(pace.read_min, pace.read_max);  // the ready marker catches the eye
        return m_options_opened;
    }
    if (Now() < *m_shop_at)
        return m_options_opened;
    m_shop_at.reset();
    const std::optional<engine::Vector2> point = ScreenPointOfButton(*shop);
    if (!point) {
        // Out of reach: close the panel if it was opened, and try a while later, not at every look.
        m_shop_retry_at = Now() + SHOP_RETRY_SECONDS;
        const bool was_open = m_options_opened;
        m_options_opened = false;
        engine::UIButton* close = was_open ? page->button_CloseOption.get() : nullptr;
        const std::optional<engine::Vector2> close_at = close ? ScreenPointOfButton(*close) : std::nullopt;
        if (!close_at)
            return false;
        ++m_button_presses;
        Tap(*close_at);
        return true;
    }
    // True after the tap that opens the panel, false after the tap on the shop button, which ends
    // the hold on other taps.
    m_options_opened = opens_options;
    ++m_shop_visits;
    ++m_button_presses;
    Tap(*point);
    return true;
}

bool Autoplayer::TryVisitPage() {
    if (!m_visit_at)
        m_visit_at = Now() + Between(pace.visit_min, pace.visit_max);
    if (Now() < *m_visit_at || m_out_of_coins || MachineCovered())
        return false;
    // Set again before the remaining checks, so a visit that fails for lack of a button waits a
    // whole interval. The test above leaves the deadline alone, so a visit that falls due during a
    // wait for coins happens soon after it.
    m_visit_at = Now() + Between(pace.visit_min, pace.visit_max);
    const MainPage* page = GUIManager::MainPage();
    if (!page)
        return false;
    engine::UIButton* themes = page->button_MachineTheme.get();
    const bool themes_shown = themes && themes->gameObject()->activeInHierarchy();
    engine::UIButton* button = m_visit_themes_next && themes_shown ? themes : page->button_Level.get();
    // Flips even when the theme button was hidden and the level page took its turn. The first
    // visit goes to the level page.
    m_visit_themes_next = !m_visit_themes_next;
    const std::optional<engine::Vector2> point = button ? ScreenPointOfButton(*button) : std::nullopt;
    if (!point)
        return false;
    ++m_page_visits;
    ++m_button_presses;
    Tap(*point);
    return true;
}

bool Autoplayer::TryQuests() {
    const MainPage* page = GUIManager::MainPage();
    engine::UIButton* button = page ? page->button_DailyQuest.get() : nullptr;
    const DailyQuestManager* quests = DailyQuestManager::Instance();
    if (!button || !quests)
        return false;
    // A look every few minutes, to claim what is ready (nothing to claim: the visit is put off). The
    // clock keeps running while another screen hides the button; the look waits for the main page.
    if (!m_quests_at)
        m_quests_at = Now() + (m_quests_claiming ? Between(pace.read_min, pace.read_max)
                                                 : Between(pace.quests_min, pace.quests_max));
    if (Now() < *m_quests_at || !button->gameObject()->activeInHierarchy())
        return false;
    m_quests_at.reset();
    m_quests_claiming = quests->AvailableChest() > 0;
    if (!m_quests_claiming)
        return false;
    const std::optional<engine::Vector2> point = ScreenPointOfButton(*button);
    // m_quests_claiming stays true here, so the next look comes after a reading time rather than
    // minutes later.
    if (!point)
        return false;
    ++m_quest_presses;
    ++m_button_presses;
    Tap(*point);
    return true;
}

void Autoplayer::PlayTheMachine() {
    if (m_out_of_coins) {
        // Watch the machine until the coins it pushes over the edge and the regenerated coins refill the
        // wallet a little, then a moment more.
        if (PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency) < CoinsToResume()) {
            // If the wallet falls below the threshold again during the extra moment, that moment
            // starts over.
            m_resume_at.reset();
            return;
        }
        if (!m_resume_at)
            m_resume_at = Now() + Between(pace.resume_min, pace.resume_max);
        if (Now() < *m_resume_at)
            return;
        m_out_of_coins = false;
        m_resume_at.reset();
        // A full new burst replaces what was left of the interrupted one, and its first tap can
        // come in this same frame.
        StartBurst();
    }
    if (Now() < m_next_tap)
        return;
    // Also the starting state, since the count begins at 0: play opens with a pause before the
    // first tap.
    if (m_burst_left <= 0) {
        StartBurst();
        m_next_tap = Now() + Between(pace.pause_min, pace.pause_max);
        return;
    }
    // A tap that found no zone or no screen point does not use up the burst, but still waits the
    // usual gap before the next try.
    if (TapDropZone())
        --m_burst_left;
    m_next_tap = Now() + Between(pace.tap_min, pace.tap_max);
}

int Autoplayer::CoinsToResume() const {
    // The regeneration limit caps the goal and the cost of a drop is its floor. With resume_coins
    // 5, a limit of 3 and a cost of 1 the wait ends at 3 coins; with a cost of 10 it ends at 10.
    return std::max(Coin::CostToDrop(), std::min(pace.resume_coins, RegenManager::RegenLimit()));
}

void Autoplayer::StartBurst() {
    m_burst_left = m_random.Range(pace.burst_min, pace.burst_max + 1);
}

bool Autoplayer::TapDropZone() {
    const Machine* machine = MachineManager::CurrentMachine();
    if (!machine || machine->coinDropButtons.empty())
        return false;
    const CoinDropButton* zone = machine->coinDropButtons.front().get();
    const engine::BoxCollider* box = zone ? zone->gameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box)
        return false;
    // Anywhere across the middle of the zone's top, front to back: where the machine's front is seen.
    const engine::Vector3 c = box->center(), s = box->size();
    // Local offsets of up to 0.4 of the size cover the middle 80% of the box: a width of 2 centred
    // on 0 gives x from -0.8 to 0.8. Half the height above the centre is the top face.
    // TransformPoint then applies the zone's own position, rotation and scale.
    const engine::Vector3 local{c.x + Between(-0.4f, 0.4f) * s.x, c.y + 0.5f * s.y,
                                c.z + Between(-0.4f, 0.4f) * s.z};
    const std::optional<engine::Vector2> point = ScreenPointOfWorld(zone->transform()->TransformPoint(local));
    if (!point)
        return false;
    ++m_drop_taps;
    Tap(*point);
    return true;
}

// Sends only the press; FinishPress sends the release on the next Update. Without an input system
// no release is scheduled either.
void Autoplayer::Tap(engine::Vector2 screen) {
    engine::InputSystem* input = engine::InputSystem::Active();
    if (!input)
        return;
    input->OnPointerDown(kFinger, screen);
    m_finger_at = screen;
    m_release = Release::Finger;
}

void Autoplayer::PressBackKey() {
    engine::InputSystem* input = engine::InputSystem::Active();
    if (!input)
        return;
    ++m_back_presses;
    input->OnKey(engine::KeyCode::Escape, true);
    m_release = Release::BackKey;
}
