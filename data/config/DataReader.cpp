/*
 * Locates configuration tables on disk, fetches their bytes and words the log lines for the
 * reader's templates. A single root path is shared by the process and TablePath builds each
 * location from it, so another root must be set before the tables that need it are read.
 */
#include "data/config/DataReader.h"

#include <fstream>
#include <sstream>

#include "engine/platform/FileReadAhead.h"

namespace {

// Built on the first call, so the path is ready even when another static initialiser asks for it.
std::filesystem::path& AssetRootStorage() {
    static std::filesystem::path root = std::filesystem::path(COINPUSHER_SOURCE_DIR) / "assets";
    return root;
}

}  // namespace

void DataReader::SetAssetRoot(std::filesystem::path root) {
    AssetRootStorage() = std::move(root);
}

const std::filesystem::path& DataReader::AssetRoot() {
    return AssetRootStorage();
}

std::filesystem::path DataReader::TablePath(std::string_view fileName) {
    return AssetRoot() / "Data" / (std::string(fileName) + ".csv");
}

std::optional<std::string> DataReader::ReadTableText(std::string_view fileName) {
    const std::filesystem::path path = TablePath(fileName);
    // A taken entry settles the read either way: a recorded absence returns nothing without trying
    // the disk.
    if (std::optional<engine::FileReadAhead::File> ahead = engine::FileReadAhead::Take(path.string())) {
        if (!ahead->exists)
            return std::nullopt;
        return std::move(ahead->bytes);
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    // Only the input stream is checked. Streaming an empty file sets failbit on content, so an
    // empty table still returns empty text, not nothing.
    if (file.bad())
        return std::nullopt;
    return content.str();
}

void DataReader::LogBadCell(std::string_view field, std::string_view cell, const std::string* rowId) {
    std::string text = " fieldinfo=" + std::string(field) + " fieldinfoValue=" + std::string(cell);
    if (rowId)
        text += "  ID " + *rowId;
    engine::Log::Warning(text);
}

void DataReader::LogWideRow(std::string_view table, std::string_view cell, std::string_view rowId) {
    engine::Log::Warning("Data/" + std::string(table) + ": cell beyond the header ignored, value=" +
                         std::string(cell) + "  ID " + std::string(rowId));
}

void DataReader::LogMissingHeader(std::string_view table) {
    engine::Log::Error("Data/" + std::string(table) +
                       ": no header record (first cell with \"*\"); no rows read");
}

void DataReader::LogBadKey(std::string_view keyName, std::string_view rowType, std::size_t index,
                           std::string_view key) {
    engine::Log::Error(std::string(keyName) + " " + std::string(keyName) + " " + std::string(rowType) + " " +
                       std::to_string(index) + " " + std::string(key));
}
