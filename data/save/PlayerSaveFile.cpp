#include "data/save/PlayerSaveFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "data/save/FileUtils.h"
#include "data/save/SaveErrorReporter.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr int kMaxCorruptCopies = 1000;
// The framing values: any fixed numbers, the same in every build that frames its saves.
constexpr std::uint64_t kStartMark = 0x43505341564531ull;  // "CPSAVE1"
constexpr std::uint64_t kEndMark = 0x454e444f4653ull;      // "ENDOFS"

std::string MarkBytes(bool start) {
    coinpusher::save::PlayerSave mark;
    if (start)
        mark.set_startmark(kStartMark);
    else
        mark.set_endmark(kEndMark);
    return mark.SerializeAsString();
}

const std::string& StartMarkBytes() {
    static const std::string bytes = MarkBytes(true);
    return bytes;
}

const std::string& EndMarkBytes() {
    static const std::string bytes = MarkBytes(false);
    return bytes;
}
}  // namespace

bool PlayerSaveFile::Encode(const Record& record, std::string& bytes) {
    bytes.clear();
    {
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        if (!record.SerializeToCodedStream(&coded))
            return false;
    }
    return true;
}

bool PlayerSaveFile::Frame(const Record& record, std::string& bytes) {
    std::string body;
    if (record.startmark() != 0 || record.endmark() != 0) {
        Record unmarked = record;
        unmarked.clear_startmark();
        unmarked.clear_endmark();
        if (!Encode(unmarked, body))
            return false;
    } else if (!Encode(record, body)) {
        return false;
    }
    bytes.clear();
    bytes.reserve(StartMarkBytes().size() + body.size() + EndMarkBytes().size());
    bytes += StartMarkBytes();
    bytes += body;
    bytes += EndMarkBytes();
    return true;
}

PlayerSaveFile::Framing PlayerSaveFile::FramingOf(const Record& decoded, std::string_view bytes) {
    if (decoded.startmark() != kStartMark)
        return Framing::Unframed;
    // The mark decodes from wherever it stands; only as the file's last bytes does it say the
    // write reached its end. (An older build writing a framed record back keeps both marks as
    // unknown fields after its own, so its file still ends with the end mark.)
    const bool whole = decoded.endmark() == kEndMark && bytes.ends_with(EndMarkBytes());
    return whole ? Framing::Whole : Framing::Cut;
}

std::optional<SaveFileCheck> PlayerSaveFile::ReadCheck(std::string& problem) const {
    problem.clear();
    const FileUtils::ReadResult read = FileUtils::ReadFile(CheckPath());
    if (read.status == FileUtils::ReadResult::Status::Missing)
        return std::nullopt;
    if (read.status == FileUtils::ReadResult::Status::Unreadable) {
        problem = read.error;
        return std::nullopt;
    }
    std::optional<SaveFileCheck> check = SaveFileCheck::Parse(read.bytes);
    if (!check)
        problem = CheckPath() + " is not a check file";
    return check;
}

PlayerSaveFile::Attempt PlayerSaveFile::TryRead(const std::string& path) {
    Attempt attempt;
    attempt.path = path;
    FileUtils::ReadResult read = FileUtils::ReadFile(path);
    switch (read.status) {
        case FileUtils::ReadResult::Status::Missing:
            return attempt;
        case FileUtils::ReadResult::Status::Unreadable:
            attempt.state = Attempt::State::Unreadable;
            attempt.problem = read.error;
            return attempt;
        case FileUtils::ReadResult::Status::Read:
            break;
    }
    if (read.bytes.empty()) {
        attempt.state = Attempt::State::Empty;
        attempt.problem = path + " is empty";
        return attempt;
    }
    auto record = std::make_unique<Record>();
    if (!record->ParseFromString(read.bytes)) {
        attempt.state = Attempt::State::Undecodable;
        attempt.problem = path + " does not decode (" + std::to_string(read.bytes.size()) + " bytes)";
        return attempt;
    }
    // A write cut short on a field boundary still decodes, as a shorter record: the end mark (and,
    // where there is one, the check) tells it from the whole file.
    if (FramingOf(*record, read.bytes) == Framing::Cut) {
        attempt.state = Attempt::State::Undecodable;
        attempt.problem =
            path + " lacks its end mark (" + std::to_string(read.bytes.size()) + " bytes; cut short)";
        return attempt;
    }
    // The framing is the file's, not the record's: the game never sees it.
    record->clear_startmark();
    record->clear_endmark();
    attempt.state = Attempt::State::Decoded;
    attempt.record = std::move(record);
    attempt.bytes = std::move(read.bytes);
    return attempt;
}

void PlayerSaveFile::RefuseUnchecked(Attempt& attempt, const std::optional<SaveFileCheck>& check) {
    if (!attempt.record || !check || check->Matches(attempt.bytes))
        return;
    attempt.state = Attempt::State::Undecodable;
    attempt.problem = attempt.path + " does not match its check file (" +
                      std::to_string(attempt.bytes.size()) + " bytes; cut short or changed)";
    attempt.record.reset();
}

PlayerSaveFile::Judgement PlayerSaveFile::Judge() const {
    Judgement judged;
    judged.check = ReadCheck(judged.checkProblem);
    judged.main = TryRead(m_path);
    judged.backup = TryRead(BackupPath());
    if (!judged.check)
        return judged;
    const auto matches = [&](const Attempt& attempt) {
        return attempt.record && judged.check->Matches(attempt.bytes);
    };
    if (!matches(judged.main) && !matches(judged.backup) && judged.main.record && judged.backup.record) {
        // The check was written first on every save and knows both files; one that knows neither
        // of two files that both decode whole is stale or foreign (saves restored by hand, a check
        // from elsewhere). It is what is damaged, not the files. A single file that its check does
        // not know stays refused: that is a file changed in place.
        judged.checkMatchedNeither = true;
        judged.check.reset();
        return judged;
    }
    RefuseUnchecked(judged.main, judged.check);
    RefuseUnchecked(judged.backup, judged.check);
    return judged;
}

void PlayerSaveFile::RewriteCheck(const Judgement& judged) const {
    SaveFileCheck check;
    for (const Attempt* attempt : {&judged.main, &judged.backup})
        if (attempt->record)
            check.Add(SaveFileCheck::FingerprintOf(attempt->bytes));
    std::string error;
    if (check.fingerprints().empty() || !FileUtils::SaveFile(CheckPath(), check.Format(), error))
        engine::Log::Warning("PlayerSave: the check file was not rewritten" +
                             (error.empty() ? std::string() : ": " + error));
}

void PlayerSaveFile::MoveAside(const std::string& file, const std::string& problem) {
    const std::string base = file + ".corrupt";
    std::string target = base;
    for (int n = 1; FileUtils::CheckFileExist(target) && n <= kMaxCorruptCopies; ++n)
        target = base + "." + std::to_string(n);
    if (FileUtils::CheckFileExist(target) || !FileUtils::MoveFile(file, target)) {
        throw SaveLoadError("PlayerSave: " + problem +
                            "; it could not be moved aside, so it is left untouched");
    }
    engine::Log::Warning("PlayerSave: damaged save kept as " + target);
}

void PlayerSaveFile::RestoreFromBackup(const std::string& bytes) const {
    std::string error;
    if (!FileUtils::SaveFile(m_path, bytes, error))
        engine::Log::Warning("PlayerSave: backup not restored as " + m_path + ": " + error);
}

PlayerSaveFile::LoadResult PlayerSaveFile::Load() const {
    LoadResult result;
    Judgement judged = Judge();
    if (!judged.checkProblem.empty())
        SaveErrorReporter::Report("save check unusable: " + judged.checkProblem +
                                  "; the save is taken as it decodes");
    if (judged.checkMatchedNeither) {
        SaveErrorReporter::Report("save check " + CheckPath() +
                                  " matches neither the save file nor its backup (stale or foreign); it is "
                                  "set aside and the files are taken as they decode whole");
        RewriteCheck(judged);
    }
    const std::optional<SaveFileCheck>& check = judged.check;
    Attempt& main = judged.main;
    Attempt& backup = judged.backup;

    if (main.record) {
        result.source = Source::Main;
        result.record = std::move(main.record);
        return result;
    }
    if (main.state != Attempt::State::Missing)
        SaveErrorReporter::Report("save file unusable: " + main.problem);

    if (backup.state != Attempt::State::Missing && !backup.record)
        SaveErrorReporter::Report("backup unusable: " + backup.problem);
    if (backup.record) {
        // The damaged file goes aside before the backup takes its name. An empty one holds nothing
        // (it is what a write cut short by an older build leaves).
        if (main.Damaged())
            MoveAside(m_path, main.problem);
        SaveErrorReporter::Report(
            (main.state == Attempt::State::Missing ? "save file missing" : "save file damaged") +
            std::string("; the player continues from the backup ") + BackupPath() + ", one save older");
        RestoreFromBackup(backup.bytes);
        result.source = Source::Backup;
        result.record = std::move(backup.record);
        return result;
    }

    // Nothing usable. A file that could not be read at all may read on a later start: leave both.
    if (main.state == Attempt::State::Unreadable || backup.state == Attempt::State::Unreadable)
        throw SaveLoadError("PlayerSave: the save file or its backup cannot be read; both are left in place");
    // Damaged content never heals. Both files are kept aside, never overwritten, and the player
    // starts over rather than being refused on every later start.
    if (main.Damaged())
        MoveAside(m_path, main.problem);
    if (backup.Damaged())
        MoveAside(BackupPath(), backup.problem);
    if (main.Damaged() || backup.Damaged())
        SaveErrorReporter::Report("neither the save file nor its backup can be read; a new player starts");
    else if (check && main.state == Attempt::State::Missing && backup.state == Attempt::State::Missing)
        SaveErrorReporter::Report(
            "the save file and its backup are gone though a check file remains; a new player starts");
    result.source = Source::NoFile;
    return result;
}

bool PlayerSaveFile::HoldsLoadableSave() const {
    const Judgement judged = Judge();
    return judged.main.record || judged.backup.record;
}

bool PlayerSaveFile::KeepCurrentAsBackup(std::string& error) const {
    const std::string backup = BackupPath();
    std::error_code ec;
    // A save that failed after this step leaves the backup as a link to the current file; a
    // rename between two names of one file does nothing and would leave the temporary behind.
    if (fs::equivalent(m_path, backup, ec))
        return true;
    const std::string temporary = backup + ".tmp";
    // A hard link keeps the file without copying it; the rename replaces the old backup at once.
    // A stale temporary (or a symlink planted there) is removed first and never followed.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        error = "cannot remove the stale " + temporary + ": " + std::strerror(errno);
        return false;
    }
    if (::link(m_path.c_str(), temporary.c_str()) != 0 &&
        !FileUtils::CopyToNewFile(m_path, temporary, error)) {
        error = "cannot copy " + m_path + " to " + temporary + ": " + error;
        return false;
    }
    fs::rename(temporary, backup, ec);
    if (ec) {
        error = "cannot rename " + temporary + " to " + backup + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

bool PlayerSaveFile::Write(const Record& record, std::string& error) const {
    std::string bytes;
    if (!Frame(record, bytes)) {
        error = "the record could not be encoded";
        return false;
    }
    return WriteFramed(bytes, error);
}

bool PlayerSaveFile::WriteFramed(const std::string& bytes, std::string& error) const {
    // The encoder only logs text that is not UTF-8, and the decoder refuses it: such bytes would
    // cost the player the file and, one save later, the backup.
    if (Record probe; !probe.ParseFromString(bytes)) {
        error = "the encoded record does not decode (a text that is not UTF-8?); the file is left as it was";
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(m_path).parent_path(), ec);

    std::string checkProblem;
    const std::optional<SaveFileCheck> previousCheck = ReadCheck(checkProblem);
    SaveFileCheck check;
    check.Add(SaveFileCheck::FingerprintOf(bytes));
    // Only a file that passes its check may become the backup; otherwise the backup stays.
    Attempt current = TryRead(m_path);
    RefuseUnchecked(current, previousCheck);
    std::string backupError;
    if (current.record && KeepCurrentAsBackup(backupError)) {
        check.Add(SaveFileCheck::FingerprintOf(current.bytes));
    } else {
        if (!backupError.empty())
            engine::Log::Warning("PlayerSave: previous save not kept as backup: " + backupError);
        Attempt backup = TryRead(BackupPath());
        RefuseUnchecked(backup, previousCheck);
        if (backup.record)
            check.Add(SaveFileCheck::FingerprintOf(backup.bytes));
    }
    // The check goes first: until the file is renamed it also matches the file still in place.
    if (!FileUtils::SaveFile(CheckPath(), check.Format(), error))
        return false;
    return FileUtils::SaveFile(m_path, bytes, error);
}

bool PlayerSaveFile::DeleteAllCopies() const {
    bool deleted = true;
    for (const std::string& file :
         {m_path, BackupPath(), CheckPath(), m_path + ".tmp", BackupPath() + ".tmp", CheckPath() + ".tmp"})
        deleted = FileUtils::DeleteFile(file) && deleted;
    return deleted;
}
