#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"

class Coin;

/// The machine's counters over one run: coins dropped, collected and guttered, the latest coins on
/// the field, wallet and level, and how often the machine's effects and screens came up.
struct RunCounters {
    int dropped = 0;
    int collected = 0;
    int guttered = 0;
    /// Coins that collected items paid into the wallet (the front-edge payouts).
    int paid_out = 0;
    /// Coins that level-ups paid into the wallet.
    int level_rewards = 0;
    int on_field = 0;
    int wallet = 0;
    int level = 0;
    /// Coins turned into special coins, by the kinds of `SPECIAL_KINDS` (the last counts every other).
    std::array<int, 9> specials{};
    int specials_on_field = 0;
    /// Giant coins spawned (kind "Giant", the one whose landing shakes the board).
    int giant_coins = 0;
    /// Earthquakes started.
    int quakes = 0;
    /// Coin towers paid out.
    int towers = 0;
    /// Celebration overlays shown.
    int celebrations = 0;
    /// Raisings of the side walls (both walls rising together count once).
    int walls_raised = 0;
    /// Shakes applied.
    int shakes = 0;
    /// Real seconds during which a dialog, a prompt, a celebration or another page covered the machine.
    double dialog_seconds = 0.0;
    /// Drop taps the wallet could not pay.
    int refused_taps = 0;
    /// Premium currency: the latest wallet and what the run earned.
    int premium_wallet = 0;
    int premium_earned = 0;
    /// Shake-meter points earned (collected items) and spent (shakes).
    int shake_points_earned = 0;
    int shake_points_spent = 0;
    /// Boost starts (a boost turning active), in all and by boost type 0..8.
    int boosts_started = 0;
    std::array<int, 9> boosts_by_type{};
    /// Celebration commands that ran to their end (the queue's current command turning done).
    int celebrations_completed = 0;
    /// Openings of the level page and the theme page, and changes of the machine's worn theme.
    int level_page_opens = 0;
    int theme_page_opens = 0;
    int theme_switches = 0;
    /// Machine popups put on screen, and tutorial prompts put on screen.
    int popups_shown = 0;
    int tutorials_shown = 0;
    /// Prizes placed on the field, collected over the front edge and lost in the gutters; the latest
    /// number on the field; the tiers the prize lines have opened (all lines together).
    int prizes_spawned = 0;
    int prizes_collected = 0;
    int prizes_guttered = 0;
    int prizes_on_field = 0;
    int prize_tiers_unlocked = 0;
    /// Collected prizes by prize line.
    std::map<std::string, int> prizes_by_line;
    /// The shop's free coins taken (every 12 hours).
    int free_coins_taken = 0;
    /// Chests whose rewards were rolled for the player, and chests opened (their rewards made pending).
    int chests_granted = 0;
    int chests_opened = 0;
    /// Badge pieces dropped onto the field and collected, and badge boards completed.
    int badges_spawned = 0;
    int badges_collected = 0;
    int boards_completed = 0;
    /// Pending rewards delivered into the machine (coins, prizes and badge pieces, one by one).
    int pending_delivered = 0;
    /// Coins regeneration paid into the wallet, while playing and for the time away.
    int coins_regenerated = 0;
    /// The piggy bank's content at the latest sample.
    int piggy_bank = 0;
    /// Openings of the out-of-coins dialog.
    int out_of_coins_dialogs = 0;
    /// Daily quests that reached their target (a quest's advance form counts again), chests of quests
    /// claimed, and the latest dash points.
    int quests_completed = 0;
    int quests_claimed = 0;
    int dash_points = 0;
    /// One CSV row per sampling interval (without the header).
    std::vector<std::string> minute_rows;
};

/// Counts the machine's coins for the run summary and, once per sampling interval (a simulated
/// minute unless told otherwise), takes a row of the statistics table.
class RunStats : public engine::Component {
    DECLARE_COMPONENT(RunStats)
public:
    static constexpr const char* CSV_HEADER =
        "minute,simulated_s,dropped,collected,guttered,on_field,wallet,level,special_shower,special_gift,"
        "special_wall,special_xp,special_reward_giant,special_premium,special_silver,special_silver_burst,"
        "special_other,specials_on_field,paid_out,level_rewards,giant_coins,quakes,towers,celebrations,"
        "walls_raised,shakes,dialog_seconds,refused_taps,premium_wallet,premium_earned,shake_points_earned,"
        "shake_points_spent,boosts_started,boost_shake_points,boost_crafting_spawn_rate,boost_crafting_rare_"
        "weight,"
        "boost_bonus_mode,boost_offline_regen,boost_speed,boost_giant_coin_shower,boost_mega_push,boost_"
        "jackpot,celebrations_completed,level_page_opens,theme_page_opens,theme_switches,popups_shown,"
        "tutorials_shown,prizes_spawned,prizes_collected,prizes_guttered,prizes_on_field,prize_tiers_"
        "unlocked,free_coins_taken,chests_granted,chests_opened,badges_spawned,badges_collected,"
        "boards_completed,pending_delivered,coins_regenerated,piggy_bank,out_of_coins_dialogs,"
        "quests_completed,quests_claimed,dash_points";
    /// The coin groups counted in the special columns, in column order.
    static constexpr std::array<const char*, 8> SPECIAL_KINDS{"Blue", "Gift",   "Wall",   "XP",
                                                              "Red",  "Dollar", "Silver", "SilverBurst"};
    /// The column of a coin group among the special columns.
    static size_t SpecialColumn(const std::string& group);

    std::shared_ptr<RunCounters> counters = std::make_shared<RunCounters>();

    /// Simulated seconds between two rows; set before the first frame.
    void SetInterval(double seconds);

    void Awake() override;
    void Update() override;

    /// Writes the header and every minute's row; false when the file cannot be written.
    static bool WriteCsv(const RunCounters& counters, const std::string& path);
    /// Whether the table could be written at `path` when the run ends: empty when it could, else why
    /// not. Leaves no file behind.
    static std::string ProbeWritable(const std::string& path);
    /// The summary's machine part: "dropped D, collected C, guttered G, on field F, wallet W, level L".
    static std::string SummaryText(const RunCounters& counters);
    /// The summary's prize part: "prizes spawned S, collected C (Line xN, ...), guttered G, ...".
    static std::string PrizeSummaryText(const RunCounters& counters);

private:
    void Sample();
    /// Counts the starts of the effects the game shows as states rather than events.
    void WatchStates();
    double m_interval = 60.0;
    double m_next_row = 60.0;
    bool m_quake_was_on = false;
    const void* m_celebration_shown = nullptr;
    /// The finished command last counted; cleared while a command runs, so a new command at a reused
    /// address still counts.
    const void* m_command_counted = nullptr;
    /// The shake meter at its last change, to split changes into earned and spent points.
    std::shared_ptr<int> m_shake_points = std::make_shared<int>(0);
    /// Which boosts were active at the last frame, by type.
    void WatchBoosts();
    std::array<bool, 9> m_boost_was_active{};
    const void* m_page_seen = nullptr;
    int m_theme_worn = 0;
    bool m_tutorial_was_on_screen = false;
    /// Counts quests that turned complete since the last frame.
    void WatchQuests();
    /// The quests counted complete: the set's start date, the slot and the form.
    std::set<std::string> m_quests_counted;
    bool m_quests_seen = false;
};
