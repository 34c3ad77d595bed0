// A system dialog's hide in both hide orders, with its window and without one.
#include <gtest/gtest.h>

#include <memory>

#include "app/gui/GUIManager.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "hud/dialogs/SystemDialog.h"
#include "root/startup/GameStatics.h"

namespace {

// Fixes the hide order through the base constructor and offers ShowScaled to the test as a public
// Show. The class below does the same for the opposite order.
class ScaleThenHideDialog : public SystemDialog {
    DECLARE_COMPONENT(ScaleThenHideDialog)
public:
    ScaleThenHideDialog() : SystemDialog(HideOrder::ScaleThenHide) {}
    void Show() { ShowScaled(nullptr, false); }
};

class HideThenScaleDialog : public SystemDialog {
    DECLARE_COMPONENT(HideThenScaleDialog)
public:
    HideThenScaleDialog() : SystemDialog(HideOrder::HideThenScale) {}
    void Show() { ShowScaled(nullptr, false); }
};

struct HideCase {
    const char* name;
    bool scale_then_hide;
    bool with_window;
};

class SystemDialogHide : public ::testing::TestWithParam<HideCase> {
protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        // Static game state is cleared before the engine is built and again after it is destroyed,
        // so one case can't affect the next.
        GameStatics::ResetForNewRun();
        engine = std::make_unique<engine::Engine>();
        engine::GameObject* camera = engine->scene().CreateGameObject("Main Camera");
        GUIManager* gui = engine->scene().CreateGameObject("GUIManager")->AddComponent<GUIManager>();
        // The camera is assigned before Initialize runs.
        gui->mainCamera = camera->AddComponent<engine::Camera>();
        gui->Initialize();

        engine::GameObject* go = engine->scene().CreateGameObject("Dialog");
        if (GetParam().scale_then_hide) {
            auto* d = go->AddComponent<ScaleThenHideDialog>();
            // Show belongs to the two test classes and not to SystemDialog, so the concrete
            // pointer is captured here while the rest of the fixture uses the base type.
            show = [d] { d->Show(); };
            dialog = d;
        } else {
            auto* d = go->AddComponent<HideThenScaleDialog>();
            show = [d] { d->Show(); };
            dialog = d;
        }
        if (GetParam().with_window)
            dialog->window = go->CreateChild("Window")->transform();
        // The dialog is built by hand, so it is added to the popup list and initialised here,
        // after its window has been set.
        gui->allPopups.emplace_back(dialog);
        dialog->InitializeGUIPopup();
    }
    void TearDown() override {
        // The dialog pointer and the captured one in show are dangling from here on.
        engine.reset();
        GameStatics::ResetForNewRun();
    }
    // Adding 0.5 rounds to the nearest frame, so a quotient of 2.9999 still runs 3 frames instead
    // of 2.
    void RunSeconds(double seconds) { engine->RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    // Needs all three: the component disabled, no hide in progress and the object inactive. Part
    // way through a hide at least one is still missing.
    bool Gone() const {
        return !dialog->enabled() && !dialog->IsHiding() && !dialog->gameObject()->activeSelf();
    }

    std::unique_ptr<engine::Engine> engine;
    SystemDialog* dialog = nullptr;
    std::function<void()> show;
};

TEST_P(SystemDialogHide, EndsWithTheDialogClosedAndItsCallbackRunOnce) {
    show();
    RunSeconds(SystemDialog::SHOW_SECONDS + 0.1);
    ASSERT_TRUE(dialog->enabled());
    int hidden = 0;

    dialog->HideGUIPopup([&] { ++hidden; });
    // Without a window there is nothing to scale, so only the windowed cases are checked in
    // mid-animation, a third of the way through.
    if (GetParam().with_window) {
        RunSeconds(SystemDialog::HIDE_SECONDS / 3);
        EXPECT_FALSE(Gone()) << "the window is still scaling out";
    }
    RunSeconds(SystemDialog::HIDE_SECONDS + 0.1);

    EXPECT_TRUE(Gone());
    EXPECT_FALSE(dialog->IsScalingOut());
    // Counted after the full hide time and a margin, so a second call from a later step of the
    // hide would show up.
    EXPECT_EQ(hidden, 1);
    if (GetParam().with_window) {
        EXPECT_NEAR(dialog->window->localScale().x, 0.0f, 1e-3f);
    }
}

// The last argument names each case by its text, which has to be made of letters and digits to be
// a valid test name.
INSTANTIATE_TEST_SUITE_P(Orders, SystemDialogHide,
                         ::testing::Values(HideCase{"ScaleThenHideWithWindow", true, true},
                                           HideCase{"ScaleThenHideWithoutWindow", true, false},
                                           HideCase{"HideThenScaleWithWindow", false, true},
                                           HideCase{"HideThenScaleWithoutWindow", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
