#pragma once
// Minimal version; replaced by the full class.
#include <map>
#include <string>

/// Owner of the player's save record and its file.
class SavedDataManager {
public:
    /// Which map of the typed store a key is looked up in.
    enum class SaveKeyType { Int, Float, String, Other };

    /// The save record: a few flags and the typed key-value store of every subsystem.
    class PlayerSave {
    public:
        bool payedWithRealMoney = false;
        bool rateClicked = false;
        bool isFreeCoinClaimed = false;
        bool musicON = true;
        bool sfxON = true;
        int dailyPlayDuration = 0;

        int get_int(const std::string& save_key, int default_value) const;
        void set_int(const std::string& save_key, int save_value);
        float get_float(const std::string& save_key, float default_value) const;
        void set_float(const std::string& save_key, float save_value);
        std::string get_string(const std::string& save_key, const std::string& default_value) const;
        void set_string(const std::string& save_key, const std::string& save_value);
        bool has_key(const std::string& save_key, SaveKeyType type) const;
        void delete_key(const std::string& save_key, SaveKeyType type);

        std::map<std::string, int> int_save_data;
        std::map<std::string, float> float_save_data;
        std::map<std::string, std::string> string_save_data;
    };

    /// The loaded record, or null before `LoadPlayerData`.
    static PlayerSave* playerSave();
    static const std::string& playerSavePath();
    /// Loads the record from the save file of the data directory, or starts a new one.
    static void LoadPlayerData();
    /// Writes the record to its file and commits the preference store.
    static void SavePlayerData();
    /// Forgets the loaded record (the start of a new run in the same process).
    static void Unload();
};
