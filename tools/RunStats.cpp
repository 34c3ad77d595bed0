#include "tools/RunStats.h"

#include <cstdio>
#include <fstream>

#include "data/progression/PlayerStats.h"
#include "data/progression/Progression.h"
#include "machine/coins/CoinManager.h"
#include "machine/drop/CoinDropSystem.h"
#include "machine/field/ItemStorage.h"

void RunStats::Awake() {
    std::shared_ptr<RunCounters> c = counters;
    CoinDropSystem::coin_drop_event.Add(this, [c](Coin*) { ++c->dropped; });
    CoinManager::on_coin_collected_event.Add(this, [c](Coin*, int, bool) { ++c->collected; });
    CoinManager::on_coin_guttered_event.Add(this, [c](Coin*) { ++c->guttered; });
}

void RunStats::Sample() {
    const ItemStorage* storage = ItemStorage::Instance();
    counters->on_field = storage ? storage->NumCoinsOnBoard() : 0;
    counters->wallet = PlayerStats::GetAmount(PlayerResourceType::PrimaryCurrency);
    counters->level = Progression::CurrentPlayerLevel();
}

void RunStats::Update() {
    Sample();
    const double now = engine::Time::unscaledTime();
    while (now + 1e-9 >= m_next_minute) {
        const RunCounters& c = *counters;
        char row[160];
        std::snprintf(row, sizeof row, "%d,%.0f,%d,%d,%d,%d,%d,%d", static_cast<int>(m_next_minute / 60.0),
                      m_next_minute, c.dropped, c.collected, c.guttered, c.on_field, c.wallet, c.level);
        counters->minute_rows.emplace_back(row);
        m_next_minute += 60.0;
    }
}

bool RunStats::WriteCsv(const RunCounters& counters, const std::string& path) {
    std::ofstream out(path, std::ios::trunc);
    if (!out)
        return false;
    out << CSV_HEADER << '\n';
    for (const std::string& row : counters.minute_rows)
        out << row << '\n';
    return static_cast<bool>(out.flush());
}

std::string RunStats::SummaryText(const RunCounters& c) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "dropped %d, collected %d, guttered %d, on field %d, wallet %d, level %d", c.dropped,
                  c.collected, c.guttered, c.on_field, c.wallet, c.level);
    return text;
}
