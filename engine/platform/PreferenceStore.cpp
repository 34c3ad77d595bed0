/*
 * Keeps typed preferences in memory and writes the changed ones to a SQLite file with a backup
 * beside it. Opening loads the table into m_values; reads are answered from there, and writes mark
 * their key in m_dirty. Save, or the function TakeCommit returns, commits a copy of the marked
 * entries in one transaction and then refreshes the backup. Changes whose commit failed wait in
 * m_returned and join the next batch. The values in memory have no lock, so reads, writes, Save
 * and TakeCommit belong on one thread; a taken commit may run on another.
 */
#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Stored in the "kind" column.
enum class Kind : int { Int = 0, Float = 1, String = 2 };

// The value column has no declared type, so SQLite keeps an integer, real or text as it was bound.
// LoadAll relies on this when it compares the column type with the kind.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// The conflict clause needs the uniqueness that PRIMARY KEY gives. Kind and value are replaced
// together, so a key can change its type.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
// How long a statement waits for a lock held by another connection before it fails with
// SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 1000;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool IsDamagedFileCode(int code) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB, 267, masks
    // to 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN;
}

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string LastError(sqlite3* db) {
    // SQLite leaves the handle null when it could not allocate one.
    return db != nullptr ? sqlite3_errmsg(db) : "out of memory";
}

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLite takes the length as an int. Passing it lets a view without a terminator be bound, and
    // SQLITE_TRANSIENT has the text copied, so it need not outlive the call.
    if (text.size() > static_cast<std::size_t>(INT_MAX))
        return false;
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before the byte count because the fetch may convert the value, and the
    // count must describe the converted text. It is copied since SQLite's pointer is valid only
    // until the statement moves on or is finalized.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

struct RawDatabaseCloser {
    // sqlite3_close_v2 puts off the closing while statements are still open, where sqlite3_close
    // would refuse.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using OwnedDatabase = std::unique_ptr<sqlite3, RawDatabaseCloser>;

OwnedDatabase OpenDatabase(const std::filesystem::path& path, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    // Ownership is taken before the code is checked, so the handle of a failed open is closed too,
    // after LastError has copied its message.
    OwnedDatabase db(raw);
    if (code != SQLITE_OK) {
        error = LastError(db.get());
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    return db;
}

/// True when SQLite finds the whole file sound and the table of values readable.
bool PassesChecks(sqlite3* db, std::string& problem) {
    Statement check = Prepare(db, "PRAGMA integrity_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        problem = LastError(db);
        return false;
    }
    const std::string verdict = ColumnText(check.get(), 0);
    // A sound file yields the single row "ok"; otherwise the first row describes a problem.
    if (verdict != "ok") {
        problem = "integrity check failed: " + verdict;
        return false;
    }
    // An empty file is a valid database and passes the integrity check, so it takes this query to
    // reject one without the table.
    Statement count = Prepare(db, "SELECT count(*) FROM prefs");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) {
        problem = "no table of values: " + LastError(db);
        return false;
    }
    return true;
}

/// Makes a rename inside `directory` durable; a failure only weakens durability.
void SyncDirectory(const std::filesystem::path& directory) {
    // A bare file name such as "prefs.db" has an empty parent path, which stands for the working
    // directory.
    const std::string dir = directory.empty() ? std::string(".") : directory.string();
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

/// Creates `path` as a new empty file (an empty file is an empty database). A stale entry of that
/// name goes first; a symlink is removed, never followed, and a file that appears meanwhile is
/// refused rather than shared.
bool CreateEmptyFile(const std::filesystem::path& path, std::string& problem) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        problem = "cannot remove the stale " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot create " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

/// Copies the database `from` to `target` with SQLite's online backup: into "<target>.tmp" first,
/// checked there, then renamed over `target`, so `target` is always a whole, checked database.
bool CopyDatabase(sqlite3* from, const std::filesystem::path& target, std::string& problem) {
    std::filesystem::path temporary = target;
    // Added to the target's own name, so both lie in one directory and the rename can replace the
    // target in a single step.
    temporary += ".tmp";
    std::error_code ignored;
    if (!CreateEmptyFile(temporary, problem))
        return false;
    {
        // Without SQLITE_OPEN_CREATE this opens just the file made above. The block ends before
        // the rename, so the connection to the copy is closed by then.
        OwnedDatabase to = OpenDatabase(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, problem);
        if (!to)
            return false;
        sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from, "main");
        if (backup == nullptr) {
            problem = LastError(to.get());
            to.reset();
            std::filesystem::remove(temporary, ignored);
            return false;
        }
        // -1 copies all pages in one step, which ends with SQLITE_DONE. Finish is called even
        // after a failed step, because it releases the backup object; it comes before the checks,
        // which read through the same connection.
        const int stepCode = sqlite3_backup_step(backup, -1);
        const int finishCode = sqlite3_backup_finish(backup);
        if (stepCode != SQLITE_DONE || finishCode != SQLITE_OK || !PassesChecks(to.get(), problem)) {
            // PassesChecks fills in its own message; when the copying itself failed, the message
            // is taken from the target connection.
            if (problem.empty())
                problem = LastError(to.get());
            to.reset();
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError) {
        problem = "cannot rename the copy: " + renameError.message();
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    SyncDirectory(target.parent_path());
    return true;
}

}  // namespace

void PreferenceStore::DatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PreferenceStore::PreferenceStore(std::filesystem::path path) : m_path(std::move(path)) {
    // A failed open is logged and not passed to the caller: m_db stays null, values still work in
    // memory, and Commit returns false.
    Open();
}

PreferenceStore::~PreferenceStore() {
    // A commit handed to another thread reads this object: it must have run.
    std::unique_lock lock(m_returnedMutex);
    // The count falls when the last copy of a taken function is destroyed, not when it is called,
    // so a copy still held by this thread would block here for good. Nothing is saved here;
    // changes not yet committed are lost with the object.
    m_commitsDone.wait(lock, [this] { return m_commitsInFlight == 0; });
}

std::filesystem::path PreferenceStore::BackupPath() const {
    std::filesystem::path backup = m_path;
    // Appended to the whole name: "prefs.db" becomes "prefs.db.bak".
    backup += ".bak";
    return backup;
}

std::string PreferenceStore::TakeRecoveryReport() {
    // Leaves the member empty, so a second call reports nothing.
    return std::exchange(m_recoveryReport, std::string());
}

std::optional<int> PreferenceStore::BackupInt(std::string_view key) const {
    std::lock_guard lock(m_dbMutex);  // the backup is refreshed under it
    std::error_code ignored;
    if (m_isInMemory || !std::filesystem::exists(BackupPath(), ignored))
        return std::nullopt;
    std::string problem;
    // Opened for this one lookup, read-only, and closed on return; m_values is not consulted.
    OwnedDatabase backup = OpenDatabase(BackupPath(), SQLITE_OPEN_READONLY, problem);
    if (!backup)
        return std::nullopt;
    Statement select = Prepare(backup.get(), "SELECT kind, value FROM prefs WHERE key = ?1");
    if (!select || !BindText(select.get(), 1, key) || sqlite3_step(select.get()) != SQLITE_ROW)
        return std::nullopt;
    if (sqlite3_column_int(select.get(), 0) != static_cast<int>(Kind::Int) ||
        sqlite3_column_type(select.get(), 1) != SQLITE_INTEGER)
        return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
    // SQLite integers have 64 bits. 3000000000 gives nullopt here, where narrowing it unchecked
    // would give another number.
    if (value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// Tries in turn the file as it stands, its backup, and a new store. A missing file is restored
// before the first TryOpen; a damaged one is moved aside, restored and opened again. If nothing
// opens, m_db stays null and the session runs from memory.
void PreferenceStore::Open() {
    m_isInMemory = m_path == std::filesystem::path(InMemoryPath);
    std::string name = "\"";
    name += m_path.string();
    name += '"';
    std::error_code ignored;
    if (!m_isInMemory && !std::filesystem::exists(m_path, ignored) &&
        std::filesystem::exists(BackupPath(), ignored)) {
        // The store is gone but its backup is not: the player's values come back from it.
        std::string problem;
        m_recoveryReport = RestoreFromBackup(problem)
                               ? "preference store " + name + " was missing; restored it from its backup"
                               : "preference store " + name + " was missing and its backup is unusable (" +
                                     problem + "); started a new store";
        Log::Error("PreferenceStore: " + m_recoveryReport);
    }
    std::string error;
    bool fileIsDamaged = false;
    m_db = TryOpen(error, fileIsDamaged);
    if (m_db)
        return;
    m_values.clear();
    // The damaged file has to be moved first, since the restore renames its copy over m_path. If
    // it cannot be moved, no restore is tried and the file stays in place.
    if (fileIsDamaged && MoveAside(error)) {
        std::string problem;
        m_recoveryReport =
            RestoreFromBackup(problem)
                ? "preference store " + name + " was damaged (" + error + "); restored it from its backup"
                : "preference store " + name + " was damaged (" + error + ") and has no usable backup (" +
                      problem + "); started a new store";
        Log::Error("PreferenceStore: " + m_recoveryReport);
        // Opens the restored file, or creates a new one when the restore failed.
        m_db = TryOpen(error, fileIsDamaged);
        if (m_db)
            return;
    }
    Log::Error("PreferenceStore: cannot open " + name + " (" + error +
               "); preferences will not be saved this session");
}

bool PreferenceStore::RestoreFromBackup(std::string& problem) {
    std::error_code ignored;
    const std::filesystem::path backup = BackupPath();
    if (m_isInMemory || !std::filesystem::exists(backup, ignored)) {
        problem = "no backup";
        return false;
    }
    OwnedDatabase source = OpenDatabase(backup, SQLITE_OPEN_READONLY, problem);
    // The backup is checked before the copying starts, so a damaged one never reaches m_path.
    if (!source || !PassesChecks(source.get(), problem))
        return false;
    return CopyDatabase(source.get(), m_path, problem);
}

// Runs inside Commit, with m_dbMutex held and the transaction already committed. A failure here is
// therefore a warning and does not turn the save into a failed one.
void PreferenceStore::RefreshBackup() {
    if (m_isInMemory || !m_db)
        return;
    std::string problem;
    if (!CopyDatabase(m_db.get(), BackupPath(), problem))
        Log::Warning("PreferenceStore: backup \"" + BackupPath().string() + "\" not refreshed (" + problem +
                     "); the previous one is kept");
}

// Returns an open, checked and loaded database, or null with the reason in `error`. fileIsDamaged
// is set for the damage codes and a bad integrity verdict; a file that is just busy leaves it
// false, so Open does not move that file away.
PreferenceStore::Database PreferenceStore::TryOpen(std::string& error, bool& fileIsDamaged) {
    fileIsDamaged = false;
    sqlite3* raw = nullptr;
    // SQLITE_OPEN_CREATE makes a missing file, which is how a first run gets its store.
    const int openCode =
        sqlite3_open_v2(m_path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);  // sqlite3_open_v2 hands out a handle even when it fails
    if (openCode != SQLITE_OK) {
        error = LastError(db.get());
        fileIsDamaged = IsDamagedFileCode(openCode);
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    sqlite3_extended_result_codes(db.get(), 1);

    Statement check = Prepare(db.get(), "PRAGMA integrity_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        error = LastError(db.get());
        fileIsDamaged = IsDamagedFileCode(sqlite3_errcode(db.get()));
        return nullptr;
    }
    const std::string verdict = ColumnText(check.get(), 0);
    // Finalizes the check before the table is created and read. The verdict was copied first,
    // because its text belongs to the statement.
    check.reset();
    if (verdict != "ok") {
        error = "integrity check failed: " + verdict;
        fileIsDamaged = true;
        return nullptr;
    }
    if (!Execute(db.get(), kCreateTable) || !LoadAll(db.get(), error)) {
        if (error.empty())
            error = LastError(db.get());
        fileIsDamaged = IsDamagedFileCode(sqlite3_errcode(db.get()));
        return nullptr;
    }
    return db;
}

// Reads all rows into a separate map and swaps it in at the end, so a read that breaks off leaves
// m_values untouched.
bool PreferenceStore::LoadAll(sqlite3* db, std::string& error) {
    Statement select = Prepare(db, kSelectAll);
    if (!select) {
        error = LastError(db);
        return false;
    }
    ValueMap loaded;
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        const int kind = sqlite3_column_int(select.get(), 1);
        const int valueType = sqlite3_column_type(select.get(), 2);
        // The kind numbers are stored in existing files, so changing one would make old entries
        // unreadable or give them another type.
        if (kind == static_cast<int>(Kind::Int) && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(select.get(), 2);
            // An integer outside the int range falls through to the warning below.
            if (value >= INT_MIN && value <= INT_MAX) {
                loaded.emplace(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (kind == static_cast<int>(Kind::Float) &&
                   (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER || valueType == SQLITE_NULL)) {
            // SQLite stores a NaN as NULL.
            const float value = valueType == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(select.get(), 2));
            loaded.emplace(std::move(key), value);
            continue;
        } else if (kind == static_cast<int>(Kind::String) && valueType == SQLITE_TEXT) {
            loaded.emplace(std::move(key), ColumnText(select.get(), 2));
            continue;
        }
        // The key is still intact here, since the branches that move it also continue. A skipped
        // entry counts as absent in memory, but its row stays in the file until a later commit
        // overwrites or clears it.
        Log::Warning("PreferenceStore: skipped the unreadable entry \"" + key + "\"");
    }
    if (code != SQLITE_DONE) {
        error = LastError(db);
        return false;
    }
    m_values = std::move(loaded);
    return true;
}

// Renames the damaged file (and any journal beside it, which must not be replayed into the new
// file) to "<name>.corrupt", or "<name>.corrupt.N" when an earlier one is still there. False
// when there was no file to move or it could not be moved.
bool PreferenceStore::MoveAside(const std::string& reason) {
    std::error_code ignored;
    if (!std::filesystem::exists(m_path, ignored))
        return false;
    std::filesystem::path target = m_path;
    target += ".corrupt";
    // With ".corrupt" and ".corrupt.1" present, the loop stops at ".corrupt.2". The count is
    // capped: at ".corrupt.99" the search ends and the rename replaces whatever has that name.
    for (int n = 1; std::filesystem::exists(target, ignored) && n < 100; ++n) {
        target = m_path;
        target += ".corrupt." + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(m_path, target, error);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = m_path;
        companion += suffix;
        if (!std::filesystem::exists(companion, ignored))
            continue;
        std::filesystem::path companionTarget = target;
        companionTarget += suffix;
        std::error_code companionError;
        std::filesystem::rename(companion, companionTarget, companionError);
        // Deleting is the second choice when a companion cannot be renamed; left in place, SQLite
        // would take it as belonging to the next file at m_path.
        if (companionError)
            std::filesystem::remove(companion, companionError);
    }
    if (error) {
        Log::Error("PreferenceStore: \"" + m_path.string() + "\" is damaged (" + reason +
                   ") and could not be moved aside: " + error.message());
        return false;
    }
    // What takes its place (the backup or a new store) is said by the recovery report.
    Log::Error("PreferenceStore: \"" + m_path.string() + "\" is damaged (" + reason + "); moved it to \"" +
               target.string() + "\"");
    return true;
}

// The pointer leads into m_values and is good until that entry is erased or the map is cleared or
// replaced.
const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
    const auto it = m_values.find(key);
    return it != m_values.end() ? &it->second : nullptr;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    // A value stored under another type gives the default, although HasKey is true for it.
    const int* stored = value != nullptr ? std::get_if<int>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const float* stored = value != nullptr ? std::get_if<float>(value) : nullptr;
    return stored != nullptr ? *stored : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return stored != nullptr ? *stored : std::string(defaultValue);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Copied into an owned string, because the stored value outlives the caller's view.
    Store(key, std::string(value));
}

// Marks the key even if the value is unchanged. Several writes to one key before a save become one
// entry with the last value, since m_dirty holds keys and TakeChanges looks the values up.
void PreferenceStore::Store(std::string_view key, Value value) {
    const auto it = m_values.find(key);
    if (it != m_values.end()) {
        it->second = std::move(value);
    } else {
        m_values.emplace(std::string(key), std::move(value));
    }
    m_dirty.emplace(key);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    const auto it = m_values.find(key);
    // A key that is not in memory is not marked, so deleting it causes no write.
    if (it == m_values.end())
        return;
    m_values.erase(it);
    m_dirty.emplace(key);  // a dirty key without a value is written as a deletion
}

void PreferenceStore::DeleteAll() {
    m_values.clear();
    // The clear flag covers the earlier marks. After SetInt("a", 1), DeleteAll and SetInt("b", 2),
    // the batch is a clear followed by the one entry "b".
    m_dirty.clear();
    m_clearAll = true;
}

// Empties the pending marks into a batch that holds copies of the values, so later writes do not
// alter it. The caller must commit the batch or give it back with ReturnChanges, or the changes
// never reach the file.
PreferenceStore::Changes PreferenceStore::TakeChanges() {
    {
        // Changes whose commit failed are pending again; their current values are in memory.
        std::lock_guard lock(m_returnedMutex);
        if (m_returnedClearAll) {
            // The store was to be emptied first: only a full rewrite keeps file and memory equal.
            m_clearAll = true;
            // Suppose the clearing batch failed and a later one stored "a": repeating the clear
            // would remove that row, so all values in memory are written again after it.
            for (const auto& [key, value] : m_values)
                m_dirty.insert(key);
        }
        for (std::string& key : m_returned)
            m_dirty.insert(std::move(key));
        m_returned.clear();
        m_returnedClearAll = false;
    }
    Changes changes;
    changes.clearAll = std::exchange(m_clearAll, false);
    changes.entries.reserve(m_dirty.size());
    for (const std::string& key : m_dirty) {
        const Value* value = Find(key);
        // nullopt marks a deletion, for a key that is dirty but has no value any more.
        changes.entries.emplace_back(key, value != nullptr ? std::optional<Value>(*value) : std::nullopt);
    }
    m_dirty.clear();
    return changes;
}

// Keeps the keys and not the values: the next TakeChanges reads what is current, so a value set
// since the failed commit is not undone. It may run on the commit's thread, which is why it fills
// m_returned under its lock and leaves m_dirty alone.
void PreferenceStore::ReturnChanges(const Changes& changes) {
    std::lock_guard lock(m_returnedMutex);
    m_returnedClearAll = m_returnedClearAll || changes.clearAll;
    for (const auto& entry : changes.entries)
        m_returned.push_back(entry.first);
}

bool PreferenceStore::Commit(const Changes& changes) {
    // Keeps commits and BackupInt apart. ReturnChanges takes m_returnedMutex while this lock is
    // held, so no code may take the two in the opposite order.
    std::lock_guard lock(m_dbMutex);
    if (!m_db) {
        Log::Error("PreferenceStore: cannot save to \"" + m_path.string() +
                   "\": the store could not be opened");
        ReturnChanges(changes);
        return false;
    }
    std::string error;
    if (!WriteChanges(changes, error)) {
        Log::Error("PreferenceStore: saving to \"" + m_path.string() + "\" failed: " + error);
        ReturnChanges(changes);
        return false;
    }
    RefreshBackup();
    return true;
}

void PreferenceStore::FinishedCommit() {
    {
        std::lock_guard lock(m_returnedMutex);
        --m_commitsInFlight;
    }
    m_commitsDone.notify_all();
}

bool PreferenceStore::Save() {
    {
        // Changes taken earlier must reach the file first, or they would overwrite these.
        std::unique_lock lock(m_returnedMutex);
        // Waiting before TakeChanges also lets a failed commit hand its changes back in time for
        // this save. The calling thread must not hold on to a function from TakeCommit, or the
        // count never reaches zero.
        m_commitsDone.wait(lock, [this] { return m_commitsInFlight == 0; });
    }
    const Changes changes = TakeChanges();
    // With nothing pending the database is not touched, and the result is true even if the store
    // never opened.
    if (changes.Empty())
        return true;
    return Commit(changes);
}

PreferenceStore::PendingCommit::~PendingCommit() {
    // The changes are handed back before FinishedCommit lowers the count, so a waiting Save finds
    // them when it wakes.
    if (!ran)
        store->ReturnChanges(*changes);  // never run: the changes are pending again
    store->FinishedCommit();
}

// Takes the pending changes now and leaves the writing to the returned function. Functions taken
// one after another must be run in that order: the mutex keeps their commits apart but does not
// order them, and an older batch run last would overwrite newer values in the file.
std::function<bool()> PreferenceStore::TakeCommit() {
    auto changes = std::make_shared<const Changes>(TakeChanges());
    if (changes->Empty())
        return [] { return true; };
    {
        std::lock_guard lock(m_returnedMutex);
        // Counted before the function is handed out, so Save and the destructor wait for it even
        // if it has not started.
        ++m_commitsInFlight;
    }
    // The commit reads only the taken copy and the database, never the values in memory, so it may
    // run on another thread while the game goes on changing them.
    auto pending = std::make_shared<PendingCommit>(this, std::move(changes));
    // Copies of the function share one PendingCommit, whose destructor runs once, when the last
    // copy goes.
    return [pending] {
        pending->ran = true;
        return pending->store->Commit(*pending->changes);
    };
}

// Writes the batch in one transaction, so the file holds either all of it or none. The caller must
// hold m_dbMutex and have an open database.
bool PreferenceStore::WriteChanges(const Changes& changes, std::string& error) {
    sqlite3* db = m_db.get();
    // IMMEDIATE takes the write lock at the start, so a conflict with another connection shows
    // here, before any row is changed.
    if (!Execute(db, "BEGIN IMMEDIATE")) {
        error = LastError(db);
        return false;
    }
    const auto fail = [&] {
        // The message is copied before ROLLBACK, which would replace it.
        error = LastError(db);
        Execute(db, "ROLLBACK");
        return false;
    };
    // The clear runs before the entries, which hold what was set after it and would otherwise be
    // deleted too.
    if (changes.clearAll && !Execute(db, kDeleteAll))
        return fail();
    Statement upsert = Prepare(db, kUpsert);
    Statement remove = Prepare(db, kDeleteOne);
    if (!upsert || !remove)
        return fail();
    for (const auto& [key, stored] : changes.entries) {
        const Value* value = stored ? &*stored : nullptr;
        sqlite3_stmt* statement = value != nullptr ? upsert.get() : remove.get();
        // A statement must be reset before it can be bound again. Bindings survive a reset, so
        // they are cleared to keep one entry's values out of the next.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        if (!BindText(statement, 1, key))
            return fail();
        if (value != nullptr) {
            bool bound = true;
            if (const int* i = std::get_if<int>(value)) {
                bound = sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int)) == SQLITE_OK &&
                        sqlite3_bind_int(statement, 3, *i) == SQLITE_OK;
            } else if (const float* f = std::get_if<float>(value)) {
                // Widening a float to double is exact, so the cast in LoadAll gives back the same
                // float.
                bound = sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Float)) == SQLITE_OK &&
                        sqlite3_bind_double(statement, 3, static_cast<double>(*f)) == SQLITE_OK;
            } else {
                bound = sqlite3_bind_int(statement, 2, static_cast<int>(Kind::String)) == SQLITE_OK &&
                        BindText(statement, 3, std::get<std::string>(*value));
            }
            if (!bound)
                return fail();
        }
        if (sqlite3_step(statement) != SQLITE_DONE)
            return fail();
    }
    upsert.reset();
    remove.reset();
    // A COMMIT refused because the database is busy leaves the transaction open, so this failure
    // needs the rollback as well.
    if (!Execute(db, "COMMIT"))
        return fail();
    return true;
}

}  // namespace engine
