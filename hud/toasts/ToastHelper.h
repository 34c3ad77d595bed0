#pragma once
#include <functional>
#include <string>

/// Short system messages by id: the text of the id's "ToastData" row as the host's native short
/// toast; ids "2" and "8" open dialogs instead. It holds no state but the last id (for tests).
class ToastHelper {
public:
    static constexpr const char* Toast_SkillNotUnlock = "1";
    static constexpr const char* Toast_NoCash = "2";
    static constexpr const char* Toast_NoSkillPoints = "3";
    static constexpr const char* Toast_CollectionNotUnlock = "4";
    static constexpr const char* Toast_PurchaseSuccess = "5";
    static constexpr const char* Toast_PurchaseFailed = "6";
    static constexpr const char* Toast_QuestNotComplete = "7";
    static constexpr const char* Toast_ADNotAvailable = "8";
    static constexpr const char* Toast_ShakePointsNotEnough = "9";
    static constexpr const char* Toast_PurchasePrizeNotAvailable = "10";

    static constexpr const char* NO_VIDEO_TITLE = "Video Reward";
    static constexpr const char* NO_VIDEO_TEXT = "No video are available right now.\nTry again later.";

    static void ShowToast(const std::string& id);
    /// The id's text with `detail` in place of "{0}", as a native short toast.
    static void ShowToast(const std::string& id, const std::string& detail);

    /// Opens the out-of-premium-currency dialog (argument: opened from the shop). The dialog installs
    /// it; until then toast "2" only logs.
    static inline std::function<void(bool)> ShowNotEnoughCashDialog;

    static const std::string& LastToastId() { return s_last_toast_id; }
    static void ResetStatics() {
        s_last_toast_id.clear();
        ShowNotEnoughCashDialog = nullptr;
    }

private:
    /// The description of the id's row (logged), or none when the table has no such row.
    static const std::string* find_description(const std::string& id);
    static void show_no_cash_dialog();
    static void show_no_video_dialog();

    static inline std::string s_last_toast_id;
};
