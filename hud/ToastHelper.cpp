#include "hud/ToastHelper.h"

#include "app/Platform.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"

void ToastHelper::ShowToast(const std::string& id) {
    s_last_toast_id = id;
    engine::Log::Debug("toast " + id);
    // Ids "2" and "8" open dialogs (out of premium currency, no video); every other id is a native
    // short toast with the text of its row.
    if (id == "2" || id == "8")
        return;
    const auto row = DataManager::toastDataDic.find(id);
    if (row == DataManager::toastDataDic.end() || !row->second) {
        engine::Log::Warning("ToastHelper: no toast text for id " + id);
        return;
    }
    Platform::ToastShort(row->second->description);
}
