#pragma once
#include <string>

/// Short notices: a few ids open dialogs, the others show a native toast.
class ToastHelper {
public:
    static void ShowToast(const std::string& id);
    static const std::string& LastToastId() { return s_last_toast_id; }
    static void ResetStatics() { s_last_toast_id.clear(); }

private:
    static inline std::string s_last_toast_id;
};
