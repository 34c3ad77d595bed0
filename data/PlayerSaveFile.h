#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "PlayerSave.pb.h"

/// A save file that exists but neither it nor its backup can be used. The files are left in place,
/// so nothing the player had is overwritten; the start-up guard catches this.
class SaveLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The save record's file with its safety copies: "<path>.tmp" while a write is in flight,
/// "<path>.bak" holding the previous good file, "<path>.corrupt" holding a file that could not be
/// read or decoded. A write never leaves a partial file behind; a damaged file is never replaced
/// before a copy of it has been kept.
class PlayerSaveFile {
public:
    using Record = coinpusher::save::PlayerSave;

    enum class Source { NoFile, Main, Backup };
    struct LoadResult {
        Source source = Source::NoFile;
        std::unique_ptr<Record> record;  ///< empty for NoFile
    };

    explicit PlayerSaveFile(std::string path) : m_path(std::move(path)) {}

    /// Reads the file, falling back to the backup when the file is damaged. A damaged file is kept
    /// as "<path>.corrupt" and reported; a good backup is restored as the file at once. NoFile only
    /// when there is no file and no backup (or the file is empty and there is no backup). Throws
    /// SaveLoadError when a file exists but nothing usable could be read.
    LoadResult Load() const;

    /// Keeps the current file as the backup, then replaces the file with the encoded record. On
    /// failure `error` says why and the current file is left as it was.
    bool Write(const Record& record, std::string& error) const;

    const std::string& path() const { return m_path; }
    std::string BackupPath() const { return m_path + ".bak"; }
    std::string CorruptPath() const { return m_path + ".corrupt"; }

    /// Deterministic encoding (map entries sorted by key), so equal records give equal files.
    static bool Encode(const Record& record, std::string& bytes);

private:
    /// Decodes `path`; on failure fills `problem` and tells whether the file exists at all.
    std::unique_ptr<Record> TryRead(const std::string& path, bool& exists, bool& empty,
                                    std::string& problem) const;
    /// Copies a damaged file aside; false when no copy could be made.
    bool KeepDamagedCopy() const;
    void RestoreFromBackup(const Record& record) const;
    void KeepPreviousAsBackup() const;

    std::string m_path;
};
