// Minimal version; replaced by the full class.
#include "data/SavedDataManager.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/ApplicationPaths.h"
#include "engine/platform/NumberFormat.h"
#include "engine/platform/PlayerPrefs.h"

namespace {
// The one loaded record, null until LoadPlayerData and again after Unload. Either call destroys
// the record held before, so a pointer from playerSave() must not be kept across them.
std::unique_ptr<SavedDataManager::PlayerSave> g_save;
std::string g_path;

// Parses one line made of kind, tab, key, tab, value. For example kind "i", key "coins" and value
// "25" put 25 in int_save_data under "coins". An unknown kind or flag name changes nothing.
void ReadLine(SavedDataManager::PlayerSave& save, const std::string& line) {
    std::istringstream in(line);
    std::string kind, key, value;
    // An empty line, or one with a kind but no key, is dropped here.
    if (!std::getline(in, kind, '\t') || !std::getline(in, key, '\t'))
        return;
    // Takes the rest of the line, so tabs inside a string value survive. The result is not checked
    // because an empty string is written as nothing after the second tab and must still load.
    std::getline(in, value);
    if (kind == "i") {
        // Text that does not parse still creates the key, with value 0.
        save.int_save_data[key] = engine::NumberFormat::ParseInt(value).value_or(0);
    } else if (kind == "f") {
        save.float_save_data[key] = engine::NumberFormat::ParseFloat(value).value_or(0.0f);
    } else if (kind == "s") {
        save.string_save_data[key] = value;
    } else if (kind == "b") {
        // Only the exact text "1" means true. A flag with no line in the file keeps its default
        // from the class, so musicON and sfxON stay true.
        const bool on = value == "1";
        if (key == "payedWithRealMoney")
            save.payedWithRealMoney = on;
        else if (key == "rateClicked")
            save.rateClicked = on;
        else if (key == "isFreeCoinClaimed")
            save.isFreeCoinClaimed = on;
        else if (key == "musicON")
            save.musicON = on;
        else if (key == "sfxON")
            save.sfxON = on;
    } else if (kind == "n" && key == "dailyPlayDuration") {
        save.dailyPlayDuration = engine::NumberFormat::ParseInt(value).value_or(0);
    }
}
}  // namespace

int SavedDataManager::PlayerSave::get_int(const std::string& save_key, int default_value) const {
    // Looks up with find, since operator[] would insert the missing key and is not allowed in a
    // const method.
    auto it = int_save_data.find(save_key);
    return it == int_save_data.end() ? default_value : it->second;
}
void SavedDataManager::PlayerSave::set_int(const std::string& save_key, int save_value) {
    int_save_data[save_key] = save_value;
}
float SavedDataManager::PlayerSave::get_float(const std::string& save_key, float default_value) const {
    auto it = float_save_data.find(save_key);
    return it == float_save_data.end() ? default_value : it->second;
}
void SavedDataManager::PlayerSave::set_float(const std::string& save_key, float save_value) {
    float_save_data[save_key] = save_value;
}
std::string SavedDataManager::PlayerSave::get_string(const std::string& save_key,
                                                     const std::string& default_value) const {
    auto it = string_save_data.find(save_key);
    return it == string_save_data.end() ? default_value : it->second;
}
void SavedDataManager::PlayerSave::set_string(const std::string& save_key, const std::string& save_value) {
    string_save_data[save_key] = save_value;
}
bool SavedDataManager::PlayerSave::has_key(const std::string& save_key, SaveKeyType type) const {
    switch (type) {
        case SaveKeyType::Int:
            return int_save_data.count(save_key) > 0;
        case SaveKeyType::Float:
            return float_save_data.count(save_key) > 0;
        case SaveKeyType::String:
        // Other shares the string map with String, so text saved by set_string is found under
        // either type.
        case SaveKeyType::Other:
            return string_save_data.count(save_key) > 0;
    }
    return false;
}
void SavedDataManager::PlayerSave::delete_key(const std::string& save_key, SaveKeyType type) {
    switch (type) {
        case SaveKeyType::Int:
            int_save_data.erase(save_key);
            break;
        case SaveKeyType::Float:
            float_save_data.erase(save_key);
            break;
        case SaveKeyType::String:
        case SaveKeyType::Other:
            string_save_data.erase(save_key);
            break;
    }
}

// The caller borrows the record; g_save keeps ownership.
SavedDataManager::PlayerSave* SavedDataManager::playerSave() {
    return g_save.get();
}

const std::string& SavedDataManager::playerSavePath() {
    return g_path;
}

void SavedDataManager::LoadPlayerData() {
    const auto& paths = engine::ApplicationPaths::Current();
    // The directories must exist before the first save, because opening a stream for writing does
    // not create them.
    paths.EnsureDirectories();
    g_path = (paths.FilesPath() / "PlayerSave.data").string();
    // Starts from a fresh record, so keys of an earlier load do not mix with the ones read now.
    g_save = std::make_unique<PlayerSave>();
    std::ifstream in(g_path);
    // With no file yet, the record still holds its defaults and is written out at once.
    if (!in) {
        SavePlayerData();
        return;
    }
    std::string line;
    while (std::getline(in, line))
        ReadLine(*g_save, line);
}

void SavedDataManager::SavePlayerData() {
    // Without a record nothing is written and the preference store is not committed either.
    if (!g_save)
        return;
    // Each save rewrites the whole record, which is how a key removed by delete_key also leaves
    // the file.
    std::ofstream out(g_path, std::ios::trunc);
    // The names passed here must match the ones compared in ReadLine, or the flag is ignored on
    // the next load.
    auto flag = [&](const char* name, bool on) { out << "b\t" << name << '\t' << (on ? 1 : 0) << '\n'; };
    flag("payedWithRealMoney", g_save->payedWithRealMoney);
    flag("rateClicked", g_save->rateClicked);
    flag("isFreeCoinClaimed", g_save->isFreeCoinClaimed);
    flag("musicON", g_save->musicON);
    flag("sfxON", g_save->sfxON);
    out << "n\tdailyPlayDuration\t" << g_save->dailyPlayDuration << '\n';
    // The maps iterate in key order, so the line order does not depend on the order in which keys
    // were set.
    for (const auto& [k, v] : g_save->int_save_data)
        out << "i\t" << k << '\t' << v << '\n';
    for (const auto& [k, v] : g_save->float_save_data)
        out << "f\t" << k << '\t' << engine::NumberFormat::FormatFloat(v) << '\n';
    for (const auto& [k, v] : g_save->string_save_data)
        out << "s\t" << k << '\t' << v << '\n';
    // Stream errors stay set, so this check also reports a file that could not be opened.
    if (!out)
        engine::Log::Error("could not write the save file " + g_path);
    engine::PlayerPrefs::Save();
}

// Writes nothing: changes made since the last SavePlayerData are dropped.
void SavedDataManager::Unload() {
    g_save.reset();
    g_path.clear();
}
