#pragma once
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/save/FileUtils.h"
#include "data/save/LogoffTimeTracking.h"
#include "data/save/SaveErrorReporter.h"
#include "data/save/SavedDataManager.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/TempDirectory.h"

namespace savetest {

/// A player's data directory in a fresh temp dir, a durable preference store inside it, a fixed
/// clock and captured error reports. `Restart` stands for the process ending and starting again.
class SaveTestEnvironment {
public:
    explicit SaveTestEnvironment(std::int64_t utcTicks = engine::DateTime(2024, 3, 10, 12, 0, 0).Ticks())
        : clock(utcTicks) {
        SavedDataManager::SetPathProvider([this] {
            return SavedDataManager::Directories{directory() / "files", directory()};
        });
        OpenPreferences();
        m_previous_sink = SaveErrorReporter::SetSink(
            [this](std::string_view title, std::string_view name, std::string_view value) {
                reports.push_back(std::string(title) + "|" + std::string(name) + "|" + std::string(value));
            });
        engine::DateTime::SetClock(&clock);
    }
    ~SaveTestEnvironment() {
        SavedDataManager::Unload();
        LogoffTimeTracking::Destroy();
        LogoffTimeTracking::SetSessionBinder({});
        SavedDataManager::PlayerSave::SetNotificationSwitch({});
        FileUtils::SetFaultInjector({});
        engine::PlayerPrefs::Bind(nullptr);
        m_prefs.reset();
        SavedDataManager::SetPathProvider({});
        SaveErrorReporter::SetSink(m_previous_sink);
        engine::DateTime::SetClock(nullptr);
    }
    SaveTestEnvironment(const SaveTestEnvironment&) = delete;
    SaveTestEnvironment& operator=(const SaveTestEnvironment&) = delete;

    const std::filesystem::path& directory() const { return m_dir.path(); }
    std::filesystem::path saveFile() const { return directory() / "PlayerSave.data"; }
    std::filesystem::path backupFile() const { return directory() / "PlayerSave.data.bak"; }
    std::filesystem::path corruptFile() const { return directory() / "PlayerSave.data.corrupt"; }

    /// The process ends (nothing more is saved) and starts again with the same files.
    void Restart() {
        SavedDataManager::Unload();
        LogoffTimeTracking::Destroy();
        engine::PlayerPrefs::Bind(nullptr);
        m_prefs.reset();
        OpenPreferences();
    }
    /// The device loses its preference store but keeps the save file.
    void LosePreferences() {
        engine::PlayerPrefs::Bind(nullptr);
        m_prefs.reset();
        std::filesystem::remove(directory() / "prefs.sqlite3");
        OpenPreferences();
    }

    /// Closes the preference store, runs `change` on its files, and opens it again.
    template <class F>
    void ReopenPreferencesAfter(F&& change) {
        engine::PlayerPrefs::Bind(nullptr);
        m_prefs.reset();
        change();
        OpenPreferences();
    }

    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    /// The record stored in a file, or nullopt when it does not decode.
    static std::optional<coinpusher::save::PlayerSave> ReadRecord(const std::filesystem::path& path) {
        coinpusher::save::PlayerSave record;
        if (!std::filesystem::exists(path) || !record.ParseFromString(ReadBytes(path)))
            return std::nullopt;
        return record;
    }

    engine::ManualWallClock clock;
    std::vector<std::string> reports;

private:
    void OpenPreferences() {
        m_prefs = std::make_unique<engine::PreferenceStore>(directory() / "prefs.sqlite3");
        engine::PlayerPrefs::Bind(m_prefs.get());
    }

    engine::test::TempDirectory m_dir;
    std::unique_ptr<engine::PreferenceStore> m_prefs;
    SaveErrorReporter::Sink m_previous_sink;
};

/// Sets TZ for its lifetime and restores the previous value.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_previous)
            setenv("TZ", m_previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

}  // namespace savetest
