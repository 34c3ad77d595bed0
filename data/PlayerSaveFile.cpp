/*
 * Turns the save record into protobuf bytes and back, and keeps one backup beside the main file.
 * Load tries the main file, then the backup, which it also writes back as the main file; a damaged
 * main file is copied aside first. With no readable file, missing or empty ones count as a new
 * start, while damaged ones raise SaveLoadError. Write encodes, keeps the previous file as the
 * backup and then saves.
 */
#include "data/PlayerSaveFile.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

#include "data/FileUtils.h"
#include "data/SaveErrorReporter.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {
constexpr int kMaxCorruptCopies = 1000;
}  // namespace

bool PlayerSaveFile::Encode(const Record& record, std::string& bytes) {
    bytes.clear();
    {
        // The coded stream trims the unused end of the buffer when it is destroyed, so bytes is
        // complete only after this block.
        google::protobuf::io::StringOutputStream stream(&bytes);
        google::protobuf::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        if (!record.SerializeToCodedStream(&coded))
            return false;
    }
    return true;
}

std::unique_ptr<PlayerSaveFile::Record> PlayerSaveFile::TryRead(const std::string& path, bool& exists,
                                                                bool& empty, std::string& problem) const {
    FileUtils::ReadResult read = FileUtils::ReadFile(path);
    exists = read.status != FileUtils::ReadResult::Status::Missing;
    empty = read.status == FileUtils::ReadResult::Status::Read && read.bytes.empty();
    if (read.status == FileUtils::ReadResult::Status::Missing)
        return nullptr;
    if (read.status == FileUtils::ReadResult::Status::Unreadable) {
        problem = read.error;
        return nullptr;
    }
    // Zero bytes can parse as a record with default values, so an empty file is turned away before
    // it passes for a real save.
    if (empty) {
        problem = path + " is empty";
        return nullptr;
    }
    auto record = std::make_unique<Record>();
    if (!record->ParseFromString(read.bytes)) {
        problem = path + " does not decode (" + std::to_string(read.bytes.size()) + " bytes)";
        return nullptr;
    }
    return record;
}

bool PlayerSaveFile::KeepDamagedCopy() const {
    std::string target = CorruptPath();
    // Tries the plain name, then ".1" up to ".1000", so earlier copies are not overwritten; with
    // all of them taken the result is false.
    for (int n = 1; FileUtils::CheckFileExist(target) && n <= kMaxCorruptCopies; ++n)
        target = CorruptPath() + "." + std::to_string(n);
    if (FileUtils::CheckFileExist(target) || !FileUtils::CopyFile(m_path, target))
        return false;
    engine::Log::Warning("PlayerSave: damaged save kept as " + target);
    return true;
}

void PlayerSaveFile::RestoreFromBackup(const Record& record) const {
    std::string bytes;
    std::string error;
    // Not done through Write, which would first put an unusable main file in the backup's place. A
    // failure is only logged, since Load already holds the record.
    if (!Encode(record, bytes) || !FileUtils::SaveFile(m_path, bytes, error))
        engine::Log::Warning("PlayerSave: backup not restored as " + m_path + ": " + error);
}

PlayerSaveFile::LoadResult PlayerSaveFile::Load() const {
    LoadResult result;
    bool mainExists = false;
    bool mainEmpty = false;
    std::string mainProblem;
    result.record = TryRead(m_path, mainExists, mainEmpty, mainProblem);
    if (result.record) {
        result.source = Source::Main;
        return result;
    }
    // An empty file holds nothing worth keeping (it is what a write cut short by an older build
    // leaves); any other damaged file is copied aside before anything may replace it.
    const bool mainDamaged = mainExists && !mainEmpty;
    if (mainExists)
        SaveErrorReporter::Report("save file unusable: " + mainProblem);
    // Has to be settled before the backup is read, because restoring it overwrites the main file.
    if (mainDamaged && !KeepDamagedCopy()) {
        throw SaveLoadError("PlayerSave: " + mainProblem +
                            "; no copy of it could be kept, so it is left untouched");
    }

    bool backupExists = false;
    bool backupEmpty = false;
    std::string backupProblem;
    result.record = TryRead(BackupPath(), backupExists, backupEmpty, backupProblem);
    if (result.record) {
        engine::Log::Warning("PlayerSave: loaded the backup " + BackupPath());
        RestoreFromBackup(*result.record);
        result.source = Source::Backup;
        return result;
    }
    if (backupExists)
        SaveErrorReporter::Report("backup unusable: " + backupProblem);
    // A missing main file with a damaged backup also throws, so the caller does not take it for a
    // first start.
    if (mainDamaged || (backupExists && !backupEmpty))
        throw SaveLoadError("PlayerSave: neither the save file nor its backup can be read");
    result.source = Source::NoFile;
    return result;
}

void PlayerSaveFile::KeepPreviousAsBackup() const {
    std::error_code ec;
    if (!fs::exists(m_path, ec))
        return;
    const std::string backup = BackupPath();
    // create_hard_link fails when the target name exists, so the old backup goes first.
    fs::remove(backup, ec);
    // A hard link keeps the old file without copying it and without a moment where it is missing.
    fs::create_hard_link(m_path, backup, ec);
    if (ec && !FileUtils::CopyFile(m_path, backup))
        engine::Log::Warning("PlayerSave: previous save not kept as " + backup);
}

bool PlayerSaveFile::Write(const Record& record, std::string& error) const {
    std::string bytes;
    // Encoding comes first, so a failure here leaves both files as they were.
    if (!Encode(record, bytes)) {
        error = "the record could not be encoded";
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(m_path).parent_path(), ec);
    KeepPreviousAsBackup();
    return FileUtils::SaveFile(m_path, bytes, error);
}
