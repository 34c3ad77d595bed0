#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "PlayerSave.pb.h"
#include "data/save/SaveFileCheck.h"

/// A save file or backup that exists but could not be read (an I/O fault that may pass) or could
/// not be moved aside. The files are left in place, so nothing the player had is overwritten; the
/// start-up guard catches this.
class SaveLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The save record's file with its safety copies: "<path>.tmp" while a write is in flight,
/// "<path>.bak" holding the previous good file, "<path>.check" holding the length and digest of
/// both (SaveFileCheck), "<path>.corrupt" (and "<path>.bak.corrupt") holding a file that could not
/// be used, moved aside under a name never taken before. A write never leaves a partial file
/// behind, never writes bytes that do not decode, and never lets a file that fails its check
/// replace the backup; a damaged file is never overwritten or deleted.
class PlayerSaveFile {
public:
    using Record = coinpusher::save::PlayerSave;

    enum class Source { NoFile, Main, Backup };
    struct LoadResult {
        Source source = Source::NoFile;
        std::unique_ptr<Record> record;  ///< empty for NoFile
    };

    explicit PlayerSaveFile(std::string path) : m_path(std::move(path)) {}

    /// Reads the file, falling back to the backup when the file is missing or damaged (it does not
    /// decode or does not match its check: a write cut short); a good backup is restored as the
    /// file at once and reported. When neither holds a record because their content is damaged,
    /// both are moved aside (".corrupt") and NoFile is answered, so the game starts over instead of
    /// refusing every later start; an empty file counts as nothing. Throws SaveLoadError, moving
    /// nothing more, when a file could not be read at all (the fault may pass) or could not be
    /// moved aside. A save written before check files existed is taken when it decodes; one that
    /// starts with the start mark is taken only with its end mark. A check file that matches
    /// neither of two files that both decode whole is reported and set aside, never the files.
    LoadResult Load() const;

    /// Whether the file or its backup would load (decodes and passes its check); reads only.
    bool HoldsLoadableSave() const;

    /// Verifies that the encoded record decodes, keeps the current file as the backup when it
    /// passes its check, records both in the check file, then replaces the file. On failure
    /// `error` says why and the current file is left as it was.
    bool Write(const Record& record, std::string& error) const;
    /// Write with the bytes already framed (`Frame`): what the save writer thread runs.
    bool WriteFramed(const std::string& bytes, std::string& error) const;

    /// Deletes the file, its backup, its check file and any temporary file; false when one of
    /// them could not be deleted.
    bool DeleteAllCopies() const;

    const std::string& path() const { return m_path; }
    std::string BackupPath() const { return m_path + ".bak"; }
    std::string CheckPath() const { return m_path + ".check"; }
    std::string CorruptPath() const { return m_path + ".corrupt"; }

    /// Deterministic encoding (map entries sorted by key), so equal records give equal files.
    static bool Encode(const Record& record, std::string& bytes);
    /// What a file holds: the encoded record between its start mark and its end mark. Older builds
    /// read both marks as unknown fields; `Frame` clears them from the record it encodes.
    static bool Frame(const Record& record, std::string& bytes);

    /// How a decoded file is framed.
    enum class Framing {
        Unframed,  ///< no start mark: written by an older build (or nothing tells)
        Whole,     ///< start mark, end mark, and the bytes end with the end mark
        Cut,       ///< the start mark without the end: the write was cut short
    };
    static Framing FramingOf(const Record& decoded, std::string_view bytes);

private:
    /// What reading one file gave.
    struct Attempt {
        enum class State { Missing, Empty, Unreadable, Undecodable, Decoded };
        State state = State::Missing;
        std::string path;
        std::unique_ptr<Record> record;  ///< Decoded only
        std::string bytes;               ///< the file's content, Decoded only
        std::string problem;             ///< why it is unusable
        bool Damaged() const { return state == State::Unreadable || state == State::Undecodable; }
    };
    /// The file, its backup and what their check says of them.
    struct Judgement {
        Attempt main;
        Attempt backup;
        std::optional<SaveFileCheck> check;
        std::string checkProblem;  ///< why the check file is unusable (empty when it is fine or absent)
        bool checkMatchedNeither = false;
    };
    /// The check file: nullopt when there is none (a save of an older build) or it is unreadable,
    /// which `problem` then says.
    std::optional<SaveFileCheck> ReadCheck(std::string& problem) const;
    /// Reads and decodes one file; a file cut short (a start mark without its end) is Undecodable.
    static Attempt TryRead(const std::string& path);
    /// Marks a decoded file that its check does not know as damaged.
    static void RefuseUnchecked(Attempt& attempt, const std::optional<SaveFileCheck>& check);
    /// Reads both files and applies the check. A check that matches neither of two files that
    /// both decode whole is the damaged one: it is set aside and the files are taken as they are.
    Judgement Judge() const;
    /// Moves a damaged file to "<file>.corrupt" (".corrupt.N" when taken); throws SaveLoadError
    /// when it cannot be moved, since it must then not be replaced.
    static void MoveAside(const std::string& file, const std::string& problem);
    void RestoreFromBackup(const std::string& bytes) const;
    /// Hard-links (or copies) the current file to the backup, replacing it in one rename.
    bool KeepCurrentAsBackup(std::string& error) const;
    /// Writes a check that knows exactly the files that were taken.
    void RewriteCheck(const Judgement& judged) const;

    std::string m_path;
};
