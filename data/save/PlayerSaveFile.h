#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "PlayerSave.pb.h"

/// A save file or backup that exists but could not be read (an I/O fault that may pass) or could
/// not be moved aside. The files are left in place, so nothing the player had is overwritten; the
/// start-up guard catches this.
class SaveLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The save record's file with its safety copies: "<path>.tmp" while a write is in flight,
/// "<path>.bak" holding the previous good file, "<path>.corrupt" (and "<path>.bak.corrupt") holding
/// a file that could not be used, moved aside under a name never taken before. A write never leaves
/// a partial file behind; a damaged file is never overwritten or deleted.
class PlayerSaveFile {
public:
    using Record = coinpusher::save::PlayerSave;

    enum class Source { NoFile, Main, Backup };
    struct LoadResult {
        Source source = Source::NoFile;
        std::unique_ptr<Record> record;  ///< empty for NoFile
    };

    explicit PlayerSaveFile(std::string path) : m_path(std::move(path)) {}

    /// Reads the file, falling back to the backup when the file is damaged; a good backup is
    /// restored as the file at once. Every unusable file is reported. When neither holds a record
    /// because their content is damaged, both are moved aside (".corrupt") and NoFile is answered,
    /// so the game starts over instead of refusing every later start; an empty file counts as
    /// nothing. Throws SaveLoadError, moving nothing more, when a file could not be read at all
    /// (the fault may pass) or could not be moved aside.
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
    /// What reading one file gave.
    struct Attempt {
        enum class State { Missing, Empty, Unreadable, Undecodable, Decoded };
        State state = State::Missing;
        std::unique_ptr<Record> record;  ///< Decoded only
        std::string problem;             ///< why it is unusable
        bool Damaged() const { return state == State::Unreadable || state == State::Undecodable; }
    };
    static Attempt TryRead(const std::string& path);
    /// Moves a damaged file to "<file>.corrupt" (".corrupt.N" when taken); throws SaveLoadError
    /// when it cannot be moved, since it must then not be replaced.
    static void MoveAside(const std::string& file, const std::string& problem);
    void RestoreFromBackup(const Record& record) const;
    void KeepPreviousAsBackup() const;

    std::string m_path;
};
