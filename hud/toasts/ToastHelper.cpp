/*
 * Turns a message id into either a native short toast or one of two dialogs. Both overloads record
 * the id first, then look up its row; the plain one tests the dialog ids before it uses the text.
 * An id without a row is logged and shows no toast.
 */
#include "hud/toasts/ToastHelper.h"

#include "app/gui/GUIManager.h"
#include "app/gui/MessageDialog.h"
#include "app/host/Platform.h"
#include "data/config/DataManager.h"
#include "engine/core/Log.h"

namespace {

// The search resumes after the inserted text, so a "{0}" inside `detail` is not expanded again and
// the loop ends. With detail "5", "Need {0}" matches at 5, becomes "Need 5" and the search goes on
// from 6.
std::string ReplacePlaceholder(std::string text, const std::string& detail) {
    static const std::string placeholder = "{0}";
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + detail.size()))
        text.replace(at, placeholder.size(), detail);
    return text;
}

}  // namespace

// The result points into the table's row, so use it at once. A null row counts as missing.
const std::string* ToastHelper::find_description(const std::string& id) {
    const auto row = DataManager::toastDataDic.find(id);
    if (row == DataManager::toastDataDic.end() || !row->second) {
        engine::Log::Warning("ToastHelper: no toast text for id " + id);
        return nullptr;
    }
    engine::Log::Debug("toast " + id + ": " + row->second->description);
    return &row->second->description;
}

void ToastHelper::ShowToast(const std::string& id) {
    s_last_toast_id = id;
    const std::string* description = find_description(id);
    // The two dialogs carry their own texts, so they open even without a row.
    if (id == Toast_NoCash) {
        show_no_cash_dialog();
        return;
    }
    if (id == Toast_ADNotAvailable) {
        show_no_video_dialog();
        return;
    }
    if (description)
        Platform::ToastShort(*description);
}

// This overload has no dialog branch: ids "2" and "8" show their row's text here.
void ToastHelper::ShowToast(const std::string& id, const std::string& detail) {
    s_last_toast_id = id;
    if (const std::string* description = find_description(id))
        Platform::ToastShort(ReplacePlaceholder(*description, detail));
}

void ToastHelper::show_no_cash_dialog() {
    if (!ShowNotEnoughCashDialog) {
        engine::Log::Warning("ToastHelper: the out-of-premium-currency dialog is not available");
        return;
    }
    ShowNotEnoughCashDialog(false);
}

void ToastHelper::show_no_video_dialog() {
    ::MessageDialog* dialog = GUIManager::MessageDialog();
    if (!dialog) {
        engine::Log::Warning("ToastHelper: no message dialog for the no-video message");
        return;
    }
    dialog->Show(NO_VIDEO_TITLE, NO_VIDEO_TEXT, nullptr, nullptr, false, nullptr);
}
