// What a save costs: the main thread's share (the snapshot; with background writes nothing else) and
// the time until the file, its check, its backup and the preference store are on disk, for a record
// of about the size one hour of autoplay leaves. Run from a directory on the disk the game uses:
// the data goes to a temporary directory under TMPDIR (default /tmp).
//   COINPUSHER_BENCH_SAVE=path/PlayerSave.data  measures with that save instead of the synthetic one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

/// The field of a long session: `items` items on the field, each with its transform (nine floats)
/// and ids, the typed store's other keys, pending rewards and upgrade levels.
void FillLikeAnHourOfPlay(SavedDataManager::PlayerSave& save, int items) {
    auto& record = save.record();
    const std::string machine = "Tolvane";
    record.mutable_int_save_data()->insert({"ItemStorage.NumCollectables." + machine, items});
    for (int i = 0; i < items; ++i) {
        char index[16];
        std::snprintf(index, sizeof index, "%02d", i);
        const std::string base = machine + ".Item[" + index + "]";
        for (const char* part : {"T", "R", "S"})
            for (const char* axis : {"X", "Y", "Z"})
                save.set_float(base + part + axis, 0.1f * static_cast<float>(i) + 0.37f);
        save.set_string(base + ".SystemID", i % 7 == 0 ? "Prize" : "Coin");
        save.set_string(base + ".GroupID", "Basic");
        save.set_string(base + ".ItemID", i % 3 == 0 ? "Gold" : "Silver");
        save.set_int(base + ".FTUEIndex", i % 11);
    }
    for (int i = 0; i < 400; ++i) {
        save.set_int("Quest.Progress." + std::to_string(i), i * 13);
        save.set_string("Dates.Key" + std::to_string(i), "638464320000000000");
    }
    for (int i = 0; i < 40; ++i)
        (*record.mutable_pendingrewardcoin())["coin" + std::to_string(i)] = i;
}

/// A player's data directory with a loaded, large record; removed afterwards.
class SaveBench {
public:
    SaveBench() {
        engine::Log::SetEnabled(false);
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/coinpusher-bench-save-XXXXXX";
        m_dir = mkdtemp(pattern.data());
        if (const char* given = std::getenv("COINPUSHER_BENCH_SAVE")) {
            std::error_code ignored;
            fs::copy_file(given, m_dir / "PlayerSave.data", ignored);
        }
        SavedDataManager::SetPathProvider([dir = m_dir] { return SavedDataManager::Directories{{}, dir}; });
        m_prefs = std::make_unique<engine::PreferenceStore>(m_dir / "prefs.sqlite3");
        engine::PlayerPrefs::Bind(m_prefs.get());
        SavedDataManager::LoadPlayerData();
        if (!std::getenv("COINPUSHER_BENCH_SAVE"))
            FillLikeAnHourOfPlay(*SavedDataManager::playerSave(), 260);
        SavedDataManager::SavePlayerData();
    }
    ~SaveBench() {
        SavedDataManager::SetBackgroundWrites(false);
        SavedDataManager::Unload();
        engine::PlayerPrefs::Bind(nullptr);
        m_prefs.reset();
        SavedDataManager::SetPathProvider({});
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }
    std::uintmax_t RecordBytes() const { return fs::file_size(m_dir / "PlayerSave.data"); }
    /// A change a real save carries: the wallet and one field value.
    void Play(int step) {
        SavedDataManager::playerCoreData()->primaryCurrencyAmount = 1000 + step;
        SavedDataManager::playerSave()->set_float("Tolvane.Item[00]TX", static_cast<float>(step));
    }

private:
    fs::path m_dir;
    std::unique_ptr<engine::PreferenceStore> m_prefs;
};

// Today's save on the main thread: everything, synced, before the frame goes on.
void BM_SaveOnTheMainThread(benchmark::State& state) {
    SaveBench bench;
    int step = 0;
    for (auto _ : state) {
        bench.Play(++step);
        benchmark::DoNotOptimize(SavedDataManager::SavePlayerData());
    }
    state.counters["record_kB"] = static_cast<double>(bench.RecordBytes()) / 1024.0;
}
BENCHMARK(BM_SaveOnTheMainThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The main thread's share with background writes: the snapshot only. The write of each save is
// awaited outside the timing, so saves never pile up behind one another.
void BM_SaveMainThreadShare(benchmark::State& state) {
    SaveBench bench;
    SavedDataManager::SetBackgroundWrites(true);
    int step = 0;
    for (auto _ : state) {
        bench.Play(++step);
        benchmark::DoNotOptimize(SavedDataManager::SavePlayerData());
        state.PauseTiming();
        SavedDataManager::FinishWrites();
        state.ResumeTiming();
    }
    state.counters["record_kB"] = static_cast<double>(bench.RecordBytes()) / 1024.0;
}
BENCHMARK(BM_SaveMainThreadShare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// From the save's start until the last of its files is on disk, with background writes.
void BM_SaveUntilOnDisk(benchmark::State& state) {
    SaveBench bench;
    SavedDataManager::SetBackgroundWrites(true);
    int step = 0;
    for (auto _ : state) {
        bench.Play(++step);
        SavedDataManager::SavePlayerData();
        benchmark::DoNotOptimize(SavedDataManager::FinishWrites());
    }
    state.counters["record_kB"] = static_cast<double>(bench.RecordBytes()) / 1024.0;
}
BENCHMARK(BM_SaveUntilOnDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
