#include "hud/ToastHelper.h"

#include "engine/core/Log.h"

void ToastHelper::ShowToast(const std::string& id) {
    s_last_toast_id = id;
    engine::Log::Debug("toast " + id);
}
