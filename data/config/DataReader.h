#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/config/CsvRecordReader.h"
#include "data/config/RowSchema.h"
#include "data/config/TableTypes.h"
#include "engine/core/Log.h"

/// Reads configuration tables ("Data/<name>" resources, shipped as <asset root>/Data/<name>.csv) into rows
/// and builds maps keyed or grouped by one field. Row types declare their columns once through a static
/// `Schema()` (a RowSchema); a header name binds to the field of the same name, exact case.
/// Bad cells, over-wide rows and duplicate keys are logged and skipped; nothing here throws on table text.
class DataReader {
public:
    /// The folder that holds "Data/"; the source tree's assets/ until the game sets another.
    static void SetAssetRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetRoot();

    /// Where the table resource "Data/" + fileName lies.
    static std::filesystem::path TablePath(std::string_view fileName);
    /// The text of the table resource "Data/" + fileName, or nothing when it cannot be read.
    static std::optional<std::string> ReadTableText(std::string_view fileName);

    /// The rows of the resource "Data/" + fileName in file order; nothing (and the warning
    /// "load data file error = " + name) when the resource is missing.
    template <class T>
    static std::optional<RowList<T>> LoadImportData(std::string_view fileName) {
        auto text = ReadTableText(fileName);
        if (!text) {
            engine::Log::Warning("load data file error = " + std::string(fileName));
            return std::nullopt;
        }
        return ParseTable<T>(*text, fileName);
    }

    /// The rows of one table's text (`tableName` names it in logs).
    template <class T>
    static RowList<T> ParseTable(std::string_view text, std::string_view tableName);

    /// Keyed map by the field named keyName; nothing for an absent list, empty when T has no such field.
    /// A repeated or empty key is logged and its row left out of the map (the first row wins).
    template <class K, class T>
    static std::optional<KeyedRows<K, T>> LoadTable(const std::optional<RowList<T>>& list,
                                                    std::string_view keyName);
    template <class K, class T>
    static std::optional<KeyedRows<K, T>> LoadTable(std::string_view fileName, std::string_view keyName) {
        return LoadTable<K, T>(LoadImportData<T>(fileName), keyName);
    }

    /// Grouped map by the field named keyName; empty for an absent list or when T has no such field.
    /// A row without a key value is logged and left out.
    template <class K, class T>
    static GroupedRows<K, T> LoadTableList(const std::optional<RowList<T>>& list, std::string_view keyName);
    template <class K, class T>
    static GroupedRows<K, T> LoadTableList(std::string_view fileName, std::string_view keyName) {
        return LoadTableList<K, T>(LoadImportData<T>(fileName), keyName);
    }

    /// The row under `key`, or null when the map is absent or lacks the key.
    template <class K, class T>
    static RowPtr<T> GetTableRow(const std::optional<KeyedRows<K, T>>& map, const K& key) {
        if (!map)
            return nullptr;
        auto found = map->find(key);
        return found == map->end() ? nullptr : found->second;
    }
    /// The group under `key`, or an empty list.
    template <class K, class T>
    static RowList<T> GetTableList(const GroupedRows<K, T>& map, const K& key) {
        const RowList<T>* group = map.Find(key);
        return group ? *group : RowList<T>{};
    }

private:
    /// The conversion warning; enumeration cells (`rowId` null) do not name the row.
    static void LogBadCell(std::string_view field, std::string_view cell, const std::string* rowId);
    static void LogWideRow(std::string_view table, std::string_view cell, std::string_view rowId);
    static void LogMissingHeader(std::string_view table);
    static void LogBadKey(std::string_view keyName, std::string_view rowType, std::size_t index,
                          std::string_view key);
};

template <class T>
RowList<T> DataReader::ParseTable(std::string_view text, std::string_view tableName) {
    const RowSchema<T>& schema = T::Schema();
    CsvRecordReader reader(text);
    std::vector<std::string> cells;

    bool found_header = false;
    while (reader.Next(cells)) {
        if (!cells.empty() && cells[0].find('*') != std::string::npos) {
            found_header = true;
            break;
        }
    }
    RowList<T> rows;
    if (!found_header) {
        LogMissingHeader(tableName);
        return rows;
    }
    // Bind the header's names to the row's columns once; a name without a field leaves its column unread.
    std::vector<const typename RowSchema<T>::Column*> columns;
    for (std::size_t i = 1; i < cells.size(); ++i)
        columns.push_back(schema.Find(cells[i]));

    while (reader.Next(cells)) {
        if (cells.empty() || cells[0].empty() || cells[0].find('*') == std::string::npos)
            continue;
        const std::string row_id = cells.size() > 1 ? cells[1] : std::string();
        auto row = std::make_shared<T>();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            const std::string& cell = cells[i];
            if (cell.empty())
                continue;
            if (i - 1 >= columns.size()) {
                LogWideRow(tableName, cell, row_id);
                continue;
            }
            const auto* column = columns[i - 1];
            if (!column)
                continue;
            if (!column->parse(*row, cell))
                LogBadCell(column->name, cell, column->enumeration ? nullptr : &row_id);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

template <class K, class T>
std::optional<KeyedRows<K, T>> DataReader::LoadTable(const std::optional<RowList<T>>& list,
                                                     std::string_view keyName) {
    if (!list)
        return std::nullopt;
    KeyedRows<K, T> map;
    const auto* column = T::Schema().Find(keyName);
    if (!column)
        return map;
    for (std::size_t index = 0; index < list->size(); ++index) {
        const RowPtr<T>& row = (*list)[index];
        auto key = RowSchema<T>::template KeyOf<K>(*column, *row);
        if (!key || map.count(*key)) {
            std::string key_text;
            if (column->text)
                key_text = *column->text(*row);
            else if (column->integral)
                key_text = std::to_string(column->integral(*row).value_or(0));
            LogBadKey(keyName, T::TypeName, index, key_text);
            continue;
        }
        map.emplace(*key, row);
    }
    return map;
}

template <class K, class T>
GroupedRows<K, T> DataReader::LoadTableList(const std::optional<RowList<T>>& list, std::string_view keyName) {
    GroupedRows<K, T> map;
    if (!list)
        return map;
    const auto* column = T::Schema().Find(keyName);
    if (!column)
        return map;
    for (std::size_t index = 0; index < list->size(); ++index) {
        const RowPtr<T>& row = (*list)[index];
        auto key = RowSchema<T>::template KeyOf<K>(*column, *row);
        if (!key) {
            LogBadKey(keyName, T::TypeName, index, "");
            continue;
        }
        map.Append(*key, row);
    }
    return map;
}
