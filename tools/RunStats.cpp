/*
 * Counts what happens on the machine during one run and turns it into CSV rows and two lines of
 * summary text. Handlers registered in Awake bump counters as events arrive, while Update polls
 * the rest, either as a change against what the previous frame saw or as a plain reading. Both
 * paths write to one shared RunCounters, from which Update cuts a text row at each interval.
 * GameRunner keeps its own share of that object and hands it to the static writers once the frame
 * loop has ended. The probe for the output path runs earlier, before the game boots.
 */
#include "tools/RunStats.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/tutorials/TutorialManager.h"
#include "daily/piggy/PiggyBankManager.h"
#include "daily/quests/DailyQuestManager.h"
#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "data/screens/LevelPage.h"
#include "hud/page/PopupManager.h"
#include "machine/coins/Coin.h"
#include "machine/coins/CoinManager.h"
#include "machine/commands/SpecialCollectEffectManager.h"
#include "machine/converter/CoinConverter.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/core/ServiceLocator.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/effects/EarthquakeSystem.h"
#include "machine/field/ItemStorage.h"
#include "machine/shake/ShakeSystem.h"
#include "machine/themes/MachineThemeController.h"
#include "machine/tower/CoinTowerCreator.h"
#include "prizes/badges/BadgeManager.h"
#include "prizes/lines/PrizeManager.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/boosts/InstantBoostBase.h"
#include "rewards/boosts/TimedBoostBase.h"
#include "rewards/chests/ChestManager.h"
#include "rewards/delivery/PendingRewardManager.h"
#include "store/shop/NotEnoughCoinDialog.h"
#include "tools/autoplay/ScreenRules.h"

void RunStats::Awake() {
    // The handlers capture this shared pointer and never read through the component, so the object
    // they write to lives at least as long as they do.
    std::shared_ptr<RunCounters> c = counters;
    CoinDropSystem::coin_drop_event.Add(this, [c](Coin*) { ++c->dropped; });
    CoinManager::on_coin_collected_event.Add(this, [c](Coin*, int, bool) { ++c->collected; });
    PlayerStats::on_player_resource_changed_event.Add(
        this, [c](PlayerResourceType type, int delta, PlayerResourceChangeType reason) {
            // Gains alone are added: spending 5 after earning 20 leaves the total at 20, while the
            // wallet reading taken in Sample does go down.
            if (type == PlayerResourceType::PremiumCurrency && delta > 0)
                c->premium_earned += delta;
            if (type != PlayerResourceType::PrimaryCurrency)
                return;
            if (reason == PlayerResourceChangeType::RegenOnline ||
                reason == PlayerResourceChangeType::RegenOffline)
                c->coins_regenerated += delta;
            // The reason decides the column, so a coin amount lands in one total at most. The
            // 12-hour bonus is counted as one claim, whatever its delta.
            if (reason == PlayerResourceChangeType::CollectItem)
                c->paid_out += delta;
            else if (reason == PlayerResourceChangeType::Levelup)
                c->level_rewards += delta;
            else if (reason == PlayerResourceChangeType::BonusEvery12Hours)
                ++c->free_coins_taken;
        });
    CoinManager::on_coin_guttered_event.Add(this, [c](Coin*) { ++c->guttered; });
    CoinConverter::on_special_coin_spawned_event.Add(
        this, [c](std::string, std::string group, CoinSpawnType) { ++c->specials[SpecialColumn(group)]; });
    // The last known meter value is shared between this handler and Sample, because the event is
    // used only as a signal and the change has to be worked out here.
    std::shared_ptr<int> last_points = m_shake_points;
    ShakeSystem::on_shake_points_changed_event.Add(
        this, [c, last_points](float, ShakeSystem::ShakePointsTransactionType) {
            const ShakeSystem* shake = ShakeSystem::Instance();
            if (!shake)
                return;
            const int points = shake->CurrentShakePoints();
            // With a baseline of 40, a meter now at 55 adds 15 to earned; a drop from 55 to 30
            // then adds 25 to spent. An unchanged meter takes the second branch and adds 0.
            if (points > *last_points)
                c->shake_points_earned += points - *last_points;
            else
                c->shake_points_spent += *last_points - points;
            *last_points = points;
        });
    Coin::on_special_coin_spawned_event.Add(this, [c](Coin* coin) {
        if (coin && coin->m_type == "Giant")
            ++c->giant_coins;
    });
    CoinTowerCreator::on_coin_tower_collected_event.Add(this, [c](int) { ++c->towers; });
    Machine::OnRaiseWallEvent.Add(this, [c] { ++c->walls_raised; });
    ShakeSystem::on_shake_applied_event.Add(this, [c](ShakeSystem::ShakeLevel) { ++c->shakes; });
    CoinDropSystem::on_out_of_coins_event.Add(this, [c] { ++c->refused_taps; });
    PopupManager::on_popup_displayed_event.Add(this, [c](std::string) { ++c->popups_shown; });
    PrizeManager::OnPrizeSpawnedEvent.Add(this, [c](Prize*) { ++c->prizes_spawned; });
    // A null item still raises the total but has no line to be booked under, so the counts by line
    // may add up to less than prizes_collected.
    PrizeManager::on_prize_collected_event.Add(this, [c](ItemCollectable* item, int, bool) {
        ++c->prizes_collected;
        if (item)
            ++c->prizes_by_line[item->GroupId()];
    });
    PrizeManager::on_prize_guttered_event.Add(this, [c](ItemCollectable*) { ++c->prizes_guttered; });
    QuestBase::OnClaimButtonClickEvent.Add(this, [c](std::string) { ++c->quests_claimed; });
}

// Polls completion and counts a quest once, however many frames it stays complete. Until the
// manager exists nothing is recorded, and the first pass that finds it serves as the baseline.
void RunStats::WatchQuests() {
    const DailyQuestManager* quests = DailyQuestManager::Instance();
    if (!quests)
        return;
    const std::string set = std::to_string(quests->StartDate().Ticks());
    for (int i = 0; i < DailyQuestManager::kQuestCount; ++i) {
        const QuestBase* quest = quests->Quest(i);
        if (!quest || !quest->IsComplete())
            continue;
        // The key joins the set's start, the slot and the kind: start ticks 500, slot 1 and a
        // normal quest give "500:1N". An advanced quest in that slot gives "500:1A" and counts
        // separately, as does the same slot in a set with another start.
        const bool first =
            m_quests_counted.insert(set + ":" + std::to_string(i) + (quest->IsAdvanceQuest() ? "A" : "N"))
                .second;
        // Quests the save brought in complete were completed by an earlier run.
        if (first && m_quests_seen)
            ++counters->quests_completed;
    }
    // Set after the loop, so the whole first pass fills the set without counting.
    m_quests_seen = true;
}

// Turns states that last many frames into single counts by comparing them with the previous call.
// It has to run once per frame: a state that starts and ends between two calls is not seen.
void RunStats::WatchStates() {
    const bool quake = EarthquakeSystem::InProgress();
    if (quake && !m_quake_was_on)
        ++counters->quakes;
    m_quake_was_on = quake;
    const SpecialCollectEffectManager* celebrations = SpecialCollectEffectManager::Instance();
    // Null while nothing is showing, so the same effect shown again after a gap counts as a new
    // celebration.
    const void* shown = celebrations && celebrations->IsShowing() ? celebrations->CurrentEffect() : nullptr;
    if (shown && shown != m_celebration_shown)
        ++counters->celebrations;
    m_celebration_shown = shown;
    const SequenceCommandInvoker* invoker = ServiceLocator::SequenceCommandInvoker();
    const CelebrationCommand* command = invoker ? invoker->CurrentCommand() : nullptr;
    // A finished command can stay current for several frames; it is counted on the first and then
    // remembered by address. An unfinished command clears that memory, so a later one at the same
    // address is counted too.
    if (command && !command->IsDone()) {
        m_command_counted = nullptr;
    } else if (command && command != m_command_counted) {
        ++counters->celebrations_completed;
        m_command_counted = command;
    }
    const GUIPage* page = GUIPage::CurrentPage();
    if (page && page != m_page_seen) {
        if (page == static_cast<const GUIPage*>(GUIManager::LevelPage()))
            ++counters->level_page_opens;
        else if (page == GUIManager::MachineThemePage())
            ++counters->theme_page_opens;
    }
    // Stored even when null, so closing a page and opening the same one again counts as two
    // openings.
    m_page_seen = page;
    if (const MachineThemeController* themes =
            MachineThemeController::OfMachine(MachineManager::CurrentMachine())) {
        // Zero means no theme has been noted yet. Going from 0 to 3 sets the baseline, and from 3
        // to 5 counts one switch. Without a controller the old value stays, so a change across
        // such a gap still counts.
        if (m_theme_worn != 0 && themes->CurrentThemeID() != m_theme_worn)
            ++counters->theme_switches;
        m_theme_worn = themes->CurrentThemeID();
    }
    const TutorialManager* tutorials = TutorialManager::Instance();
    const bool tutorial = tutorials && tutorials->TutorialIsOnScreen();
    if (tutorial && !m_tutorial_was_on_screen)
        ++counters->tutorials_shown;
    m_tutorial_was_on_screen = tutorial;
    // Adds up unscaled time, the same clock that decides when a row is due.
    if (MachineCovered())
        counters->dialog_seconds += engine::Time::unscaledDeltaTime();
}

size_t RunStats::SpecialColumn(const std::string& group) {
    for (size_t i = 0; i < SPECIAL_KINDS.size(); ++i)
        if (group == SPECIAL_KINDS[i])
            return i;
    // An unlisted group gets the index after the last kind, so the specials array needs one slot
    // more than SPECIAL_KINDS.
    return SPECIAL_KINDS.size();
}

// Overwrites the fields that are readings of the present, not sums over the run. The summaries
// therefore show them as the last Update found them.
void RunStats::Sample() {
    const ItemStorage* storage = ItemStorage::Instance();
    counters->on_field = storage ? storage->NumCoinsOnBoard() : 0;
    counters->specials_on_field = storage ? storage->count_special_coins() : 0;
    counters->wallet = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    counters->premium_wallet = PlayerStats::GetAmount(PlayerResourceType::PremiumCurrency);
    // Every change of the meter raises its event; loading a saved meter does not, so the baseline
    // follows the meter between changes.
    if (const ShakeSystem* shake = ShakeSystem::Instance())
        *m_shake_points = shake->CurrentShakePoints();
    counters->level = Progression::CurrentPlayerLevel();
    counters->piggy_bank = PiggyBankManager::CurrentSavedAmount();
    // When the cast gives null, the count read earlier is kept rather than reset to zero.
    if (const auto* dialog = dynamic_cast<const NotEnoughCoinDialog*>(GUIManager::NotEnoughCoinDialog()))
        counters->out_of_coins_dialogs = dialog->ShowCount();
    counters->prizes_on_field = storage ? storage->count_items("Prize") : 0;
    int tiers = 0;
    if (const PrizeManager* prizes = PrizeManager::Instance())
        for (const Collection* line : prizes->Collections())
            tiers += line->TierLimit();
    counters->prize_tiers_unlocked = tiers;
    counters->chests_granted = ChestManager::s_chests_rolled;
    counters->chests_opened = ChestManager::s_chests_opened;
    counters->badges_spawned = BadgeManager::s_badges_spawned;
    counters->badges_collected = BadgeManager::s_badges_collected;
    counters->boards_completed = BadgeManager::s_boards_completed;
    counters->pending_delivered = PendingRewardManager::s_units_delivered;
    counters->dash_points = PlayerStats::GetAmount(PlayerResourceType::DashPoint);
}

// An interval of 30 puts rows at 30, 60 and 90 seconds; zero or a negative value keeps the current
// setting. Call it before the first Update: a later call moves the next row's time back to the
// interval itself.
void RunStats::SetInterval(double seconds) {
    if (seconds > 0.0)
        m_interval = m_next_row = seconds;
}

void RunStats::WatchBoosts() {
    for (BoostBase* boost : BoostManager::all_boosts()) {
        const int type = static_cast<int>(boost->Type());
        // The type indexes both boost arrays, so a value outside the remembered flags is skipped
        // before it can reach either.
        if (type < 0 || type >= static_cast<int>(m_boost_was_active.size()))
            continue;
        // A boost that is neither timed nor instant stays inactive here and is never counted.
        bool active = false;
        if (const auto* timed = dynamic_cast<const TimedBoostBase*>(boost))
            active = timed->IsActive();
        else if (const auto* instant = dynamic_cast<const InstantBoostBase*>(boost))
            active = instant->IsActive();
        // Only the step from inactive to active counts: a boost active for 300 frames in a row
        // adds one.
        if (active && !m_boost_was_active[static_cast<size_t>(type)]) {
            ++counters->boosts_started;
            ++counters->boosts_by_type[static_cast<size_t>(type)];
        }
        m_boost_was_active[static_cast<size_t>(type)] = active;
    }
}

void RunStats::Update() {
    WatchStates();
    WatchBoosts();
    WatchQuests();
    // Sampled last, after the watchers and before the rows, so a row holds this frame's readings.
    Sample();
    const double now = engine::Time::unscaledTime();
    // The small tolerance lets a clock summed from 1/60 steps reach 60 despite rounding. A frame
    // that passes several row times writes a row for each, all with the same current counters.
    while (now + 1e-9 >= m_next_row) {
        const RunCounters& c = *counters;
        char row[160];
        // Rows carry their due time, not the clock: the one due at 90 starts "1.5,90" even if the
        // frame came later. The order of the values from here to the last append must match
        // CSV_HEADER.
        std::snprintf(row, sizeof row, "%g,%.0f,%d,%d,%d,%d,%d,%d", m_next_row / 60.0, m_next_row, c.dropped,
                      c.collected, c.guttered, c.on_field, c.wallet, c.level);
        std::string line = row;
        for (int count : c.specials)
            line.append(",").append(std::to_string(count));
        line.append(",").append(std::to_string(c.specials_on_field));
        line.append(",").append(std::to_string(c.paid_out));
        line.append(",").append(std::to_string(c.level_rewards));
        for (int count : {c.giant_coins, c.quakes, c.towers, c.celebrations, c.walls_raised, c.shakes})
            line.append(",").append(std::to_string(count));
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, ",%.1f", c.dialog_seconds);
        line.append(seconds).append(",").append(std::to_string(c.refused_taps));
        for (int count : {c.premium_wallet, c.premium_earned, c.shake_points_earned, c.shake_points_spent,
                          c.boosts_started})
            line.append(",").append(std::to_string(count));
        for (int count : c.boosts_by_type)
            line.append(",").append(std::to_string(count));
        line.append(",").append(std::to_string(c.celebrations_completed));
        for (int count : {c.level_page_opens, c.theme_page_opens, c.theme_switches, c.popups_shown,
                          c.tutorials_shown, c.prizes_spawned, c.prizes_collected, c.prizes_guttered,
                          c.prizes_on_field, c.prize_tiers_unlocked})
            line.append(",").append(std::to_string(count));
        line.append(",").append(std::to_string(c.free_coins_taken));
        for (int count : {c.chests_granted, c.chests_opened, c.badges_spawned, c.badges_collected,
                          c.boards_completed, c.pending_delivered})
            line.append(",").append(std::to_string(count));
        for (int count : {c.coins_regenerated, c.piggy_bank, c.out_of_coins_dialogs})
            line.append(",").append(std::to_string(count));
        for (int count : {c.quests_completed, c.quests_claimed, c.dash_points})
            line.append(",").append(std::to_string(count));
        // Rows stay in memory until WriteCsv, so nothing reaches the disk during play.
        counters->minute_rows.push_back(std::move(line));
        m_next_row += m_interval;
    }
}

// Replaces an earlier table at the path. With no rows the file holds just the header.
bool RunStats::WriteCsv(const RunCounters& counters, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    if (!out)
        return false;
    out << CSV_HEADER << '\n';
    for (const std::string& row : counters.minute_rows)
        out << row << '\n';
    out.close();  // a full disk may only show when the last block is written
    // Stream errors stick, so this one check also covers the header and rows written above.
    return !out.fail();
}

// Returns an empty string when the path can be written, else the system's reason.
std::string RunStats::ProbeWritable(const std::string& path) {
    // O_EXCL makes success mean that this call created the file, so the unlink below cannot remove
    // an earlier table.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(path.c_str());  // made only to ask; the table is written when the run ends
        return {};
    }
    // Opened without O_TRUNC, so the earlier table keeps its contents. A folder fails here with
    // its own error.
    if (errno == EEXIST)  // an earlier table (kept until this run's replaces it) or a folder
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    // errno comes from the last open that failed: the first for a missing parent folder, the
    // second for an existing path that refuses writing.
    return std::strerror(errno);
}

std::string RunStats::SummaryText(const RunCounters& c) {
    // The sum includes the extra slot for unlisted groups.
    int specials = 0;
    for (int count : c.specials)
        specials += count;
    char text[480];
    std::snprintf(
        text, sizeof text,
        "dropped %d, collected %d (paid %d, level rewards %d), guttered %d, on field %d, wallet "
        "%d, level %d, "
        "special coins %d, chests granted %d, chests opened %d, badges spawned %d, badges collected "
        "%d, boards completed %d, pending delivered %d, regenerated %d, piggy bank %d, out-of-coins dialogs "
        "%d",
        c.dropped, c.collected, c.paid_out, c.level_rewards, c.guttered, c.on_field, c.wallet, c.level,
        specials, c.chests_granted, c.chests_opened, c.badges_spawned, c.badges_collected, c.boards_completed,
        c.pending_delivered, c.coins_regenerated, c.piggy_bank, c.out_of_coins_dialogs);
    return text;
}

std::string RunStats::PrizeSummaryText(const RunCounters& c) {
    std::string lines;
    // Counts of 2 for A and 1 for B give "A x2, B x1"; the separator is left out before the first
    // entry.
    for (const auto& [line, count] : c.prizes_by_line)
        lines += (lines.empty() ? "" : ", ") + line + " x" + std::to_string(count);
    // The bracketed list is dropped when no line has a prize, which avoids an empty pair of
    // brackets.
    return "prizes spawned " + std::to_string(c.prizes_spawned) + ", collected " +
           std::to_string(c.prizes_collected) + (lines.empty() ? "" : " (" + lines + ")") + ", guttered " +
           std::to_string(c.prizes_guttered) + ", on field " + std::to_string(c.prizes_on_field) +
           ", tiers unlocked " + std::to_string(c.prize_tiers_unlocked);
}
