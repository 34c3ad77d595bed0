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

PlayerSaveFile::Attempt PlayerSaveFile::TryRead(const std::string& path) {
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
    attempt.state = Attempt::State::Decoded;
    attempt.record = std::move(record);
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

void PlayerSaveFile::RestoreFromBackup(const Record& record) const {
    std::string bytes;
    std::string error;
    if (!Encode(record, bytes) || !FileUtils::SaveFile(m_path, bytes, error))
        engine::Log::Warning("PlayerSave: backup not restored as " + m_path + ": " + error);
}

PlayerSaveFile::LoadResult PlayerSaveFile::Load() const {
    LoadResult result;
    Attempt main = TryRead(m_path);
    if (main.record) {
        result.source = Source::Main;
        result.record = std::move(main.record);
        return result;
    }
    if (main.state != Attempt::State::Missing)
        SaveErrorReporter::Report("save file unusable: " + main.problem);

    Attempt backup = TryRead(BackupPath());
    if (backup.state != Attempt::State::Missing && !backup.record)
        SaveErrorReporter::Report("backup unusable: " + backup.problem);
    if (backup.record) {
        // The damaged file goes aside before the backup takes its name. An empty one holds nothing
        // (it is what a write cut short by an older build leaves).
        if (main.Damaged())
            MoveAside(m_path, main.problem);
        engine::Log::Warning("PlayerSave: loaded the backup " + BackupPath());
        RestoreFromBackup(*backup.record);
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
    result.source = Source::NoFile;
    return result;
}

void PlayerSaveFile::KeepPreviousAsBackup() const {
    std::error_code ec;
    if (!fs::exists(m_path, ec))
        return;
    const std::string backup = BackupPath();
    fs::remove(backup, ec);
    // A hard link keeps the old file without copying it and without a moment where it is missing.
    fs::create_hard_link(m_path, backup, ec);
    if (ec && !FileUtils::CopyFile(m_path, backup))
        engine::Log::Warning("PlayerSave: previous save not kept as " + backup);
}

bool PlayerSaveFile::Write(const Record& record, std::string& error) const {
    std::string bytes;
    if (!Encode(record, bytes)) {
        error = "the record could not be encoded";
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(m_path).parent_path(), ec);
    KeepPreviousAsBackup();
    return FileUtils::SaveFile(m_path, bytes, error);
}
