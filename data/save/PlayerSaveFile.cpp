#include "data/save/PlayerSaveFile.h"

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

PlayerSaveFile::Attempt PlayerSaveFile::TryRead(const std::string& path,
                                                const std::optional<SaveFileCheck>& check) {
    Attempt attempt;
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
    // A write cut short on a field boundary still decodes, as a shorter record: only the check
    // tells it from the whole file.
    if (check && !check->Matches(read.bytes)) {
        attempt.state = Attempt::State::Undecodable;
        attempt.problem = path + " does not match its check file (" + std::to_string(read.bytes.size()) +
                          " bytes; cut short or changed)";
        return attempt;
    }
    attempt.state = Attempt::State::Decoded;
    attempt.record = std::move(record);
    attempt.bytes = std::move(read.bytes);
    return attempt;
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
    std::string checkProblem;
    const std::optional<SaveFileCheck> check = ReadCheck(checkProblem);
    if (!checkProblem.empty())
        SaveErrorReporter::Report("save check unusable: " + checkProblem +
                                  "; the save is taken as it decodes");

    Attempt main = TryRead(m_path, check);
    if (main.record) {
        result.source = Source::Main;
        result.record = std::move(main.record);
        return result;
    }
    if (main.state != Attempt::State::Missing)
        SaveErrorReporter::Report("save file unusable: " + main.problem);

    Attempt backup = TryRead(BackupPath(), check);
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
    std::string ignored;
    const std::optional<SaveFileCheck> check = ReadCheck(ignored);
    return TryRead(m_path, check).record || TryRead(BackupPath(), check).record;
}

bool PlayerSaveFile::KeepCurrentAsBackup(std::string& error) const {
    const std::string backup = BackupPath();
    const std::string temporary = backup + ".tmp";
    std::error_code ec;
    fs::remove(temporary, ec);
    // A hard link keeps the file without copying it; the rename replaces the old backup at once.
    fs::create_hard_link(m_path, temporary, ec);
    if (ec && !FileUtils::CopyFile(m_path, temporary)) {
        error = "cannot copy " + m_path + " to " + temporary;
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
    if (!Encode(record, bytes)) {
        error = "the record could not be encoded";
        return false;
    }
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
    const Attempt current = TryRead(m_path, previousCheck);
    std::string backupError;
    if (current.record && KeepCurrentAsBackup(backupError)) {
        check.Add(SaveFileCheck::FingerprintOf(current.bytes));
    } else {
        if (!backupError.empty())
            engine::Log::Warning("PlayerSave: previous save not kept as backup: " + backupError);
        const Attempt backup = TryRead(BackupPath(), previousCheck);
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
