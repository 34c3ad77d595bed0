#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>
#include "engine/platform/PreferenceBackend.h"

struct sqlite3;

namespace engine {

/// The key-value preference store: int, float and string values under text keys, kept in an
/// SQLite file (table "prefs": key TEXT PRIMARY KEY, kind, value). Reads and writes go to an
/// in-memory copy at once; `Save` writes the changed keys (deletions included) in one transaction,
/// then refreshes "<name>.bak", a checked copy made with SQLite's online backup.
/// A file that cannot be opened or fails its integrity check is moved aside to "<name>.corrupt";
/// the backup then takes its place when it passes the same check, else a fresh store is started. A
/// missing file beside a good backup is restored from it too. What was recovered is kept for
/// `TakeRecoveryReport`. When even a fresh file fails the store keeps working in memory and every
/// `Save` reports failure. Main thread only, but for the commits `TakeCommit` hands out.
class PreferenceStore final : public PreferenceBackend {
public:
    /// The path ":memory:" gives a store that lives only as long as this object (tests).
    static constexpr std::string_view InMemoryPath = ":memory:";

    explicit PreferenceStore(std::filesystem::path path);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The value under `key`, or `defaultValue` when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;

    /// Stores the value, replacing whatever the key held (of any type).
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    /// Writes every change since the last successful save in one transaction. False (with an
    /// error logged) when nothing could be written; the changes stay pending for the next save.
    bool Save() override;
    /// Takes the changes since the last save and returns their commit, which may run on another
    /// thread (one SQLite transaction and the backup's refresh, under the store's own lock). A
    /// commit that fails puts its keys back as pending. `Save` waits for commits taken earlier.
    std::function<bool()> TakeCommit() override;

    /// What opening had to recover (a restored backup, a damaged store started over); empty when
    /// the store opened as it was. Cleared by the call.
    std::string TakeRecoveryReport() override;
    /// Looks `key` up in "<name>.bak" (read only; the live store is not touched).
    std::optional<int> BackupInt(std::string_view key) const override;

    /// Whether the values are backed by a database (false after an unrecoverable open failure).
    bool IsDurable() const { return m_db != nullptr; }
    const std::filesystem::path& Path() const { return m_path; }
    /// Where the checked copy of the last successful save lives.
    std::filesystem::path BackupPath() const;

private:
    using Value = std::variant<int, float, std::string>;
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    // Heterogeneous lookup so string_view keys need no temporary string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    void Open();
    /// Opens, checks and loads the file; on failure fills `error` and tells whether the file
    /// itself is damaged (and so may be moved aside).
    Database TryOpen(std::string& error, bool& fileIsDamaged);
    bool LoadAll(sqlite3* db, std::string& error);
    bool MoveAside(const std::string& reason);
    /// Replaces the (missing or moved-aside) file with the backup when the backup passes the
    /// integrity check; false, with the file left absent, otherwise.
    bool RestoreFromBackup(std::string& problem);
    /// Copies the open database to the backup path: a temporary copy, checked, then renamed.
    void RefreshBackup();
    void Store(std::string_view key, Value value);
    /// The changed keys with a copy of their values (none: deleted), taken on the main thread.
    struct Changes {
        bool clearAll = false;
        std::vector<std::pair<std::string, std::optional<Value>>> entries;
        bool Empty() const { return !clearAll && entries.empty(); }
    };
    /// A commit handed out: counted while it exists, its changes returned when it never ran.
    struct PendingCommit {
        PendingCommit(PreferenceStore* owner, std::shared_ptr<const Changes> taken)
            : store(owner), changes(std::move(taken)) {}
        ~PendingCommit();
        PendingCommit(const PendingCommit&) = delete;
        PendingCommit& operator=(const PendingCommit&) = delete;
        PreferenceStore* store;
        std::shared_ptr<const Changes> changes;
        bool ran = false;
    };
    Changes TakeChanges();
    bool Commit(const Changes& changes);
    void ReturnChanges(const Changes& changes);
    void FinishedCommit();
    bool WriteChanges(const Changes& changes, std::string& error);
    const Value* Find(std::string_view key) const;

    std::filesystem::path m_path;
    Database m_db;
    ValueMap m_values;
    std::unordered_set<std::string> m_dirty;
    bool m_clearAll = false;
    // Shared with the thread a commit may run on.
    mutable std::mutex m_dbMutex;  ///< the connection and the backup file
    std::mutex m_returnedMutex;    ///< the three below
    std::condition_variable m_commitsDone;
    std::vector<std::string> m_returned;  ///< keys of failed commits, pending again
    bool m_returnedClearAll = false;
    int m_commitsInFlight = 0;
    bool m_isInMemory = false;
    std::string m_recoveryReport;
};

}  // namespace engine
