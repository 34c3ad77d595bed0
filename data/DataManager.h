#pragma once
// Minimal version; replaced by the full class.
#include <vector>

#include "data/DetainmentData.h"

/// The configuration tables.
class DataManager {
public:
    static void LoadData() { s_loaded = true; }
    static bool IsLoaded() { return s_loaded; }
    /// The retention row of the type for the level, or null.
    static const DetainmentData* GetDetainmentDataByTypeAndLevel(DetainmentType type, int level) {
        for (const auto& row : s_detainment_rows)
            if (row.type == type && row.level == level)
                return &row;
        return nullptr;
    }
    static void AddDetainmentData(const DetainmentData& row) { s_detainment_rows.push_back(row); }
    static void ResetStatics() {
        s_loaded = false;
        s_detainment_rows.clear();
    }

private:
    static inline bool s_loaded = false;
    static inline std::vector<DetainmentData> s_detainment_rows;
};
