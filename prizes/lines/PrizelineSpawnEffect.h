#pragma once
#include <deque>
#include <string>
#include <utility>

#include "app/modules/Module.h"
#include "engine/core/Core.h"

/// The queue of prize-line drops, kept in the save: each entry drops either all four prizes of a line
/// or one of them, one prize after another at random markers of the machine. An entry leaves the
/// stored queue when its drop begins, so a restart does not drop it twice.
class PrizelineSpawnEffect : public Module<PrizelineSpawnEffect> {
    DECLARE_COMPONENT(PrizelineSpawnEffect)
public:
    static constexpr const char* PRIZELINES_TO_SPAWN_QUEUE_SAVE_KEY = "PrizelineSpawnEffectQueue";
    /// The drop waits this long (game seconds) before its first prize.
    static constexpr float FIRST_PRIZE_DELAY = 0.5f;

    /// One queued drop: the line and whether it drops one prize (else all four).
    struct Entry {
        std::string line_id;
        bool one_prize = false;
        bool operator==(const Entry&) const = default;
    };

    /// Game seconds between two prizes of a drop.
    float m_delay_between_item_spawns = 0.5f;

    void add_prizeline_to_spawn_list(const std::string& line_id, bool one_prize);
    /// Starts dropping the queue unless it is empty or already dropping.
    void start_spawn();
    void on_welcome_back_dimissed_listener() { start_spawn(); }
    void on_prizeline_screen_closed_listener() { start_spawn(); }
    bool IsSpawning() const { return m_routine_is_running; }
    const std::deque<Entry>& Queue() const { return m_prizelines_to_spawn; }

    void load();
    void save() const;
    /// "Camera:False,Car:True": the entries in order; an entry without ":" drops all four prizes,
    /// empty entries are skipped and any letter case of "True" means one prize.
    static std::deque<Entry> ParseQueue(const std::string& text);
    static std::string QueueText(const std::deque<Entry>& queue);

protected:
    void AttemptToInitialize() override;

private:
    engine::Routine drop_routine();
    void drop_prize(const std::string& line_id, int index);

    std::deque<Entry> m_prizelines_to_spawn;
    bool m_routine_is_running = false;
};
