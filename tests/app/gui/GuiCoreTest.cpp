/*
 * Drives dialogs and pages through showing and hiding, and checks the popup stack, the screen
 * locks, the camera's culling mask and the callbacks at each step. GuiCore builds a bare engine
 * with a GUIManager; dialogs with clips need frames to run before a step completes, those without
 * complete inside the call. The stack, the current popup and page, the lock counters and the
 * change events are static, so the fixture resets the game's statics around each test. MessageBox
 * covers a dialog that scales its window instead of playing clips, and GuiSound starts the full
 * game and measures the mixer's output.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/gui/GUIPage.h"
#include "app/gui/GUIPopup.h"
#include "app/gui/MessageDialog.h"
#include "root/startup/GameStatics.h"
#include "data/save/SavedDataManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "tests/support/GameHarness.h"

namespace {

using Calls = std::vector<std::string>;

// Adds nothing to GUIPopup but a Show that forwards to ShowInternal. With no clips on its object,
// showing and hiding finish inside the call, so tests can check the result without running frames.
class TestDialog : public GUIPopup {
    DECLARE_COMPONENT(TestDialog)
public:
    void Show(Callback onHide = nullptr) { ShowInternal(std::move(onHide)); }
};

class TestPage : public GUIPage {
    DECLARE_COMPONENT(TestPage)
public:
    void Show(Callback onHide = nullptr) { ShowInternal(std::move(onHide)); }
    void ShowWithOption(Callback onHide, bool closePrevious) {
        ShowInternalWithOption(std::move(onHide), closePrevious);
    }
};

// Differs from TestPage in IsMainPage alone; the page tests show that this selects GUIMode::Main
// and keeps the page from locking the screen.
class TestMainPage : public TestPage {
    DECLARE_COMPONENT(TestMainPage)
public:
    bool IsMainPage() const override { return true; }
};

/// A bare engine with an initialised GUI manager and a main camera; dialogs are made per test.
class GuiCore : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.1;
    static constexpr float kClipSeconds = 0.5f;

    void SetUp() override {
        GameStatics::ResetForNewRun();
        engine = std::make_unique<engine::Engine>();
        engine::GameObject* camera = scene().CreateGameObject("Main Camera");
        gui = scene().CreateGameObject("GUIManager")->AddComponent<GUIManager>();
        gui->mainCamera = camera->AddComponent<engine::Camera>();
        gui->Initialize();
    }
    void TearDown() override {
        // The engine goes first, because destroying an open dialog still changes the static stack
        // and lock. Resetting the statics afterwards leaves none of that for the next test.
        engine.reset();
        GameStatics::ResetForNewRun();
    }

    engine::Scene& scene() { return engine->scene(); }
    template <class T>
    T* Make(const char* name) {
        return scene().CreateGameObject(name)->AddComponent<T>();
    }
    /// A dialog whose object plays "Show" and "Hide" clips of half a second.
    TestDialog* MakeAnimated(const char* name) {
        engine::GameObject* go = scene().CreateGameObject(name);
        auto* animation = go->AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        for (const char* clip_name : {GUIPopup::SHOW_CLIP, GUIPopup::HIDE_CLIP}) {
            auto clip = std::make_shared<engine::AnimationClip>(clip_name);
            clip->set_length(kClipSeconds);
            animation->AddClip(clip);
        }
        return go->AddComponent<TestDialog>();
    }
    // Rounds to the nearest frame because the division is inexact: 0.6 / 0.1 gives slightly less
    // than 6, and a plain cast would run 5 frames. For half a clip, 0.25 / 0.1 + 0.5 = 3 frames
    // run, which is 0.3 seconds.
    void RunSeconds(double seconds) { engine->RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
    static std::vector<GUIPopup*> Stack() {
        std::vector<GUIPopup*> out;
        for (const auto& h : GUIPopup::PopupStack())
            out.push_back(h.get());
        return out;
    }
    uint32_t CullingMask() const { return gui->mainCamera->cullingMask; }

    std::unique_ptr<engine::Engine> engine;
    // Owned by the engine's scene; a test that replaces engine has to assign gui again.
    GUIManager* gui = nullptr;
};

TEST_F(GuiCore, ShowThenHideRunTheTwoCallbacksAtTheirPoints) {
    auto* a = Make<TestDialog>("A");
    Calls calls;
    a->Show([&] {
        calls.push_back("onHide");
        EXPECT_TRUE(Stack().empty());  // already off the stack
        EXPECT_EQ(GUIPopup::CurrentPopup(), nullptr);
    });
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(GUIPopup::CurrentPopup(), a);
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 1);
    EXPECT_TRUE(GUIPopup::IsScreenLocked());

    // Without a clip the whole hide runs before this call returns: removal from the stack, onHide,
    // onHideComplete, then deactivation and release of the lock.
    a->HideGUIPopup([&] {
        calls.push_back("onHideComplete");
        EXPECT_TRUE(a->gameObject()->activeSelf());  // still visible
        EXPECT_TRUE(GUIPopup::IsScreenLocked());     // lock released after the callback
    });
    EXPECT_EQ(calls, (Calls{"onHide", "onHideComplete"}));
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
}

TEST_F(GuiCore, TheHideAndShowClipsCompleteTheStepsWhenTheyEnd) {
    auto* a = MakeAnimated("A");
    a->doCullingWhenShowing = true;
    a->Show();
    EXPECT_EQ(CullingMask() & GUIManager::EXPENSIVE_RENDER_LAYERS, GUIManager::EXPENSIVE_RENDER_LAYERS);
    RunSeconds(kClipSeconds + 0.1);
    EXPECT_EQ(CullingMask() & GUIManager::EXPENSIVE_RENDER_LAYERS, 0u);  // show complete: layers off

    Calls calls;
    a->HideGUIPopup([&] { calls.push_back("complete"); });
    // The layers return as soon as the hide starts, while the callback, the deactivation and the
    // lock release wait for the end of the clip.
    EXPECT_EQ(CullingMask() & GUIManager::EXPENSIVE_RENDER_LAYERS, GUIManager::EXPENSIVE_RENDER_LAYERS);
    EXPECT_TRUE(a->IsHiding());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(GUIPopup::IsScreenLocked());
    RunSeconds(kClipSeconds + 0.1);
    EXPECT_EQ(calls, Calls{"complete"});
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

TEST_F(GuiCore, HidingTheTopDialogEmptiesCurrentAndLeavesTheOneBelowForTheBackKey) {
    auto* a = Make<TestDialog>("A");
    auto* b = Make<TestDialog>("B");
    a->Show();
    b->Show();
    EXPECT_EQ(Stack(), (std::vector<GUIPopup*>{a, b}));
    b->HideGUIPopup(nullptr);
    EXPECT_EQ(GUIPopup::CurrentPopup(), nullptr);  // not set back to A
    // CurrentPopup and the stack are separate: hiding the dialog that is current clears the first,
    // while the stack still holds A. Code that needs the open dialog underneath has to read the
    // stack.
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 1);
    EXPECT_EQ(Stack(), std::vector<GUIPopup*>{a});
}

TEST_F(GuiCore, ADialogHiddenOutOfOrderTakesOnlyItsOwnEntry) {
    auto* a = Make<TestDialog>("A");
    auto* b = Make<TestDialog>("B");
    auto* c = Make<TestDialog>("C");
    a->Show();
    b->Show();
    c->Show();
    // B is in the middle of the stack, so removal has to go by identity; popping the top would
    // take C off and leave the hidden B behind.
    b->HideGUIPopup(nullptr);
    EXPECT_EQ(Stack(), (std::vector<GUIPopup*>{a, c}));
    EXPECT_EQ(GUIPopup::CurrentPopup(), c);  // the hidden one was not current
    a->HideGUIPopup(nullptr);
    EXPECT_EQ(Stack(), std::vector<GUIPopup*>{c});
    c->HideGUIPopup(nullptr);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

TEST_F(GuiCore, ShowingTheCurrentDialogAgainChangesNothing) {
    auto* a = Make<TestDialog>("A");
    Calls calls;
    a->Show([&] { calls.push_back("first"); });
    int changes = 0;
    // Added after the first Show, so the count covers the second one alone. That call is dropped
    // whole, its callback included, and the later hide runs the first callback.
    GUIPopup::OnPopupChangeEvent.Add([&] { ++changes; });
    a->Show([&] { calls.push_back("second"); });
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 1);
    a->HideGUIPopup(nullptr);
    EXPECT_EQ(calls, Calls{"first"});
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

TEST_F(GuiCore, ReshowingAnOpenDialogThatIsNotCurrentNeitherPushesNorLocksTwice) {
    auto* a = Make<TestDialog>("A");
    auto* b = Make<TestDialog>("B");
    a->Show();
    b->Show();
    // With B hidden nothing is current, so the next Show of A does not meet the rule that skips
    // the current dialog. A still has its stack entry and its lock, so it must become current
    // without gaining a second of either; a single hide then has to release everything.
    b->HideGUIPopup(nullptr);
    ASSERT_EQ(GUIPopup::CurrentPopup(), nullptr);
    a->Show();
    EXPECT_EQ(GUIPopup::CurrentPopup(), a);  // shown last and not hidden since
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 1);
    a->HideGUIPopup(nullptr);
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
    EXPECT_TRUE(Stack().empty());
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

// A raise does not prove that the current popup differs, so a listener that cares has to remember
// the previous one.
TEST_F(GuiCore, ThePopupChangeEventIsRaisedOnEveryWrite) {
    auto* a = Make<TestDialog>("A");
    auto* b = Make<TestDialog>("B");
    int changes = 0;
    GUIPopup::OnPopupChangeEvent.Add([&] { ++changes; });
    a->Show();                 // A
    b->Show();                 // B
    b->HideGUIPopup(nullptr);  // empty
    a->HideGUIPopup(nullptr);  // empty again: raised although nothing changes
    EXPECT_EQ(changes, 4);
}

TEST_F(GuiCore, ShowingDuringTheHideClipCompletesThatHideFirst) {
    auto* a = MakeAnimated("A");
    a->Show();
    RunSeconds(kClipSeconds + 0.1);
    Calls calls;
    a->HideGUIPopup([&] { calls.push_back("old hide complete"); });
    // Three frames of 0.1 seconds run, which leaves the 0.5 second hide clip unfinished when Show
    // is called.
    RunSeconds(kClipSeconds / 2);
    a->Show();
    EXPECT_EQ(calls, Calls{"old hide complete"});
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    RunSeconds(kClipSeconds + 0.1);  // no stale hide end deactivates the reopened dialog
    EXPECT_TRUE(a->gameObject()->activeSelf());
    a->OnAnimationEnd(GUIPopup::HIDE_CLIP);  // a stray end event is ignored too
    EXPECT_TRUE(a->gameObject()->activeSelf());

    a->HideGUIPopup(nullptr);
    RunSeconds(kClipSeconds + 0.1);
    EXPECT_FALSE(GUIPopup::IsScreenLocked());  // one lock per show, none leaked
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(GuiCore, HidingADialogThatIsNotOpenDropsTheCallback) {
    auto* a = Make<TestDialog>("A");
    bool ran = false;
    // The dialog was not shown, so the call does nothing: the callback is neither run nor kept for
    // later, and a caller must not wait for it.
    a->HideGUIPopup([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

TEST_F(GuiCore, ACallbackMayShowTheSameDialogAgain) {
    auto* a = Make<TestDialog>("A");
    // onHide runs inside HideGUIPopup, so this Show re-enters the dialog in the middle of a hide,
    // and the outer hide must then leave the object active. The inner Show passes no callback, so
    // the second hide ends the chain.
    a->Show([&] { a->Show(); });
    a->HideGUIPopup(nullptr);
    EXPECT_TRUE(a->enabled());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 1);
    a->HideGUIPopup(nullptr);
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(GuiCore, ADialogShownBeforeTheManagersSetUpStaysOpen) {
    // The fixture's manager is already initialised, so engine and statics are replaced to get one
    // that is not. Old pointers, gui among them, end with the old engine.
    engine.reset();
    GameStatics::ResetForNewRun();
    engine = std::make_unique<engine::Engine>();
    gui = Make<GUIManager>("GUIManager");
    auto* a = Make<TestDialog>("A");
    gui->allPopups.emplace_back(a);
    a->Show();
    // Initialize deactivates listed dialogs, as the next test shows, but has to spare one that is
    // already open, or its stack entry and lock would belong to an inactive object.
    gui->Initialize();
    EXPECT_TRUE(a->gameObject()->activeSelf());
    a->HideGUIPopup(nullptr);
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(GuiCore, TheManagersSetUpStartsEveryDialogInactiveAndBindsItsBackButton) {
    engine.reset();
    GameStatics::ResetForNewRun();
    engine = std::make_unique<engine::Engine>();
    gui = Make<GUIManager>("GUIManager");
    auto* a = Make<TestDialog>("A");
    // The button has to be in place before Initialize, which binds its click to hiding the dialog.
    a->backButton = a->gameObject()->CreateChild("Close")->AddComponent<engine::UIButton>();
    gui->allPopups.emplace_back(a);
    gui->Initialize();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    a->Show();
    a->backButton->OnClick();
    EXPECT_FALSE(a->enabled());
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
}

TEST_F(GuiCore, ADestroyedOpenDialogLeavesTheStackAndTheLock) {
    auto* a = Make<TestDialog>("A");
    a->Show();
    // No hide is called, so destruction alone has to remove the entry and release the lock, or the
    // screen would stay locked. The pointer a dangles from here on, which is why the checks read
    // static state.
    engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

TEST_F(GuiCore, TheExpensiveLayersStayOffWhileAnyCullingDialogIsOpen) {
    auto* a = Make<TestDialog>("A");
    auto* b = Make<TestDialog>("B");
    a->doCullingWhenShowing = b->doCullingWhenShowing = true;
    a->Show();
    b->Show();
    b->HideGUIPopup(nullptr);
    // A still wants the layers off, so hiding B must not bring them back. They return with the
    // last culling dialog, and the full mask then shows that no other bit was lost.
    EXPECT_EQ(CullingMask() & GUIManager::EXPENSIVE_RENDER_LAYERS, 0u);
    a->HideGUIPopup(nullptr);
    EXPECT_EQ(CullingMask(), 0xFFFFFFFFu);
}

// Both counters: true adds one, false removes one and never goes below 0.
struct LockCase {
    const char* name;
    bool (*isLocked)();
    void (*setLocked)(bool);
};

class ScreenLock : public GuiCore, public ::testing::WithParamInterface<LockCase> {};

TEST_P(ScreenLock, NeverGoesBelowZero) {
    const LockCase& c = GetParam();
    c.setLocked(false);
    c.setLocked(false);
    EXPECT_FALSE(c.isLocked());
    c.setLocked(true);
    EXPECT_TRUE(c.isLocked());  // a counter below 0 would still read unlocked here
    c.setLocked(true);
    c.setLocked(false);
    // Two locks less one release leave 1, so the screen stays locked until each holder has let go.
    EXPECT_TRUE(c.isLocked());
    c.setLocked(false);
    EXPECT_FALSE(c.isLocked());
}

// googletest builds the test names from the returned suffix, which has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Counters, ScreenLock,
    ::testing::Values(LockCase{"GUIPopup", &GUIPopup::IsScreenLocked, &GUIPopup::set_IsScreenLocked},
                      LockCase{"GUIManager", &GUIManager::IsScreenLocked, &GUIManager::set_IsScreenLocked}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuiCore, TheTwoScreenLocksAreSeparate) {
    auto* a = Make<TestDialog>("A");
    a->Show();
    EXPECT_TRUE(GUIPopup::IsScreenLocked());
    EXPECT_FALSE(GUIManager::IsScreenLocked());
    GUIManager::set_IsScreenLocked(true);
    a->HideGUIPopup(nullptr);
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
    EXPECT_TRUE(GUIManager::IsScreenLocked());
}

TEST_F(GuiCore, TheEscapeLockIsAFlagTheLastWriteWins) {
    GUIManager::LockEscapeButton = true;
    GUIManager::LockEscapeButton = true;   // set twice (a tutorial and a dialog)
    GUIManager::LockEscapeButton = false;  // one clear frees it
    EXPECT_FALSE(GUIManager::LockEscapeButton);
}

TEST_F(GuiCore, APageSwitchRaisesThePageEventTwiceAndTheModeFollowsTheMainPage) {
    auto* main_page = Make<TestMainPage>("MainPage");
    auto* other = Make<TestPage>("Other");
    std::vector<GUIPage*> seen;
    std::vector<GUIMode> modes;
    main_page->Show();
    EXPECT_EQ(GUIManager::CurrentGUIMode(), GUIMode::Main);
    // Added once the main page is open, so the lists hold the raises of the switch alone. Closing
    // the old page sets the current page to null, then the new page is set; neither state is the
    // main page, hence Invalid twice.
    GUIPage::OnPageChangeEvent.Add([&] {
        seen.push_back(GUIPage::CurrentPage());
        modes.push_back(GUIManager::CurrentGUIMode());
    });
    other->Show();
    EXPECT_EQ(seen, (std::vector<GUIPage*>{nullptr, other}));
    EXPECT_EQ(modes, (std::vector<GUIMode>{GUIMode::Invalid, GUIMode::Invalid}));
    EXPECT_FALSE(main_page->enabled());
    EXPECT_TRUE(Stack().empty());  // pages never go on the dialog stack
    seen.clear();
    main_page->Show();
    EXPECT_EQ(seen, (std::vector<GUIPage*>{nullptr, main_page}));
    EXPECT_EQ(GUIManager::CurrentGUIMode(), GUIMode::Main);
}

TEST_F(GuiCore, OnlyPagesOtherThanTheMainPageLockTheScreen) {
    auto* main_page = Make<TestMainPage>("MainPage");
    auto* other = Make<TestPage>("Other");
    main_page->Show();
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
    other->Show();
    EXPECT_TRUE(GUIPopup::IsScreenLocked());
    // Going back closes Other, which releases its lock, and the main page takes none.
    main_page->Show();
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
    main_page->HideGUIPopup(nullptr);
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

TEST_F(GuiCore, ShowWithOptionOpensThePageAfterThePreviousHasClosedOrAtOnce) {
    auto* p = Make<TestPage>("P");
    auto* q = Make<TestPage>("Q");
    auto* r = Make<TestPage>("R");
    p->Show();
    q->ShowWithOption(nullptr, true);
    EXPECT_FALSE(p->enabled());
    EXPECT_TRUE(q->enabled());
    EXPECT_EQ(GUIPage::CurrentPage(), q);
    r->ShowWithOption(nullptr, false);  // over Q, which stays open
    EXPECT_TRUE(r->enabled());
    EXPECT_TRUE(q->enabled());
    // The current page is the one shown last, not the single page open: Q is enabled as well.
    EXPECT_EQ(GUIPage::CurrentPage(), r);
}

/// The message box with its window and buttons.
class MessageBox : public GuiCore {
protected:
    void SetUp() override {
        GuiCore::SetUp();
        dialog = Make<MessageDialog>("MessageDialog");
        engine::GameObject* w = dialog->gameObject()->CreateChild("Window");
        dialog->window = w->transform();
        dialog->label_Title = w->CreateChild("Title")->AddComponent<engine::UILabel>();
        dialog->label_Description = w->CreateChild("Description")->AddComponent<engine::UILabel>();
        dialog->affirmativeButton = w->CreateChild("Yes")->AddComponent<engine::UIButton>();
        dialog->negativeButton = w->CreateChild("No")->AddComponent<engine::UIButton>();
        gui->allPopups.emplace_back(dialog);
        // The base SetUp has already run gui->Initialize(), so a dialog listed afterwards must be
        // initialised by hand.
        dialog->InitializeGUIPopup();
    }
    // title is captured as a pointer and read when the box closes, so callers must pass text that
    // lives that long, such as a literal. The false leaves out the negative button.
    void ShowBox(const char* title) {
        dialog->Show(
            title, "text", [this, title] { calls.push_back(std::string("onHide ") + title); },
            [this] { calls.push_back("yes"); }, false, nullptr);
    }
    float WindowScale() const { return dialog->window->localScale().x; }

    MessageDialog* dialog = nullptr;
    Calls calls;
};

TEST_F(MessageBox, ShowSetsTheTextsAndScalesTheWindowIn) {
    dialog->Show("Title", "Body", nullptr, nullptr, false, nullptr);
    EXPECT_EQ(dialog->label_Title->text(), "Title");
    EXPECT_EQ(dialog->label_Description->text(), "Body");
    EXPECT_FALSE(dialog->negativeButton->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(WindowScale(), 0.0f);
    RunSeconds(MessageDialog::SHOW_SECONDS + 0.1);
    EXPECT_FLOAT_EQ(WindowScale(), 1.0f);
    // The box is still open, yet a new Show applies its own negative-button flag.
    dialog->Show("Title", "Body", nullptr, nullptr, true, nullptr);
    EXPECT_TRUE(dialog->negativeButton->gameObject()->activeSelf());
}

TEST_F(MessageBox, TheButtonCallbackRunsBeforeTheDialogClosesAfterItsWindow) {
    ShowBox("one");
    RunSeconds(MessageDialog::SHOW_SECONDS + 0.1);
    dialog->affirmativeButton->OnClick();
    EXPECT_EQ(calls, Calls{"yes"});
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 1);  // still on the stack while scaling out
    dialog->HideGUIPopup(nullptr);                  // the back key meanwhile: ignored
    RunSeconds(MessageDialog::HIDE_SECONDS + 0.1);
    EXPECT_EQ(calls, (Calls{"yes", "onHide one"}));
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 0);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

TEST_F(MessageBox, ATapWhileTheWindowScalesOutRunsNoButtonCallbackAgain) {
    int yes = 0, no = 0;
    dialog->Show(
        "t", "d", nullptr, [&yes] { ++yes; }, true, [&no] { ++no; });
    RunSeconds(MessageDialog::SHOW_SECONDS + 0.1);
    dialog->affirmativeButton->OnClick();
    // The first tap used up the answer: neither button runs a callback while the box hides or
    // after it has closed.
    dialog->affirmativeButton->OnClick();  // a double tap
    dialog->negativeButton->OnClick();
    RunSeconds(MessageDialog::HIDE_SECONDS + 0.1);
    dialog->affirmativeButton->OnClick();  // closed
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
}

TEST_F(MessageBox, ShownAgainWhileScalingOutItCompletesTheHideFirst) {
    ShowBox("one");
    RunSeconds(MessageDialog::SHOW_SECONDS + 0.1);
    dialog->HideGUIPopup(nullptr);
    RunSeconds(MessageDialog::HIDE_SECONDS / 3);
    // This Show completes the running hide first, so the onHide given with "one" runs before "two"
    // takes its place.
    ShowBox("two");
    EXPECT_EQ(calls, Calls{"onHide one"});
    EXPECT_TRUE(dialog->enabled());
    EXPECT_EQ(GUIPopup::ActivatedPopupCount(), 1);
    RunSeconds(MessageDialog::HIDE_SECONDS + 0.1);  // the finished tween does not close it again
    EXPECT_TRUE(dialog->enabled());
    dialog->HideGUIPopup(nullptr);
    RunSeconds(MessageDialog::HIDE_SECONDS + 0.1);
    EXPECT_EQ(calls, (Calls{"onHide one", "onHide two"}));
    EXPECT_FALSE(GUIPopup::IsScreenLocked());
}

// The three 3D cameras get their field of view from the screen's shape.
struct FovCase {
    int width, height;
    float fov;
};

class FieldOfView : public GuiCore, public ::testing::WithParamInterface<FovCase> {
protected:
    void TearDown() override {
        // The screen size is static, so it is set back here before later tests read it.
        engine::Screen::SetSize(540, 960);
        GuiCore::TearDown();
    }
};

TEST_P(FieldOfView, FollowsTheAspectRatio) {
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    gui->frontCamera = Make<engine::Camera>("Front");
    gui->suitcaseCamera = Make<engine::Camera>("Suitcase");
    gui->SetAppropriateCameraFieldOfViewForAspectRatio();
    for (engine::Camera* camera : {gui->mainCamera.get(), gui->frontCamera.get(), gui->suitcaseCamera.get()})
        EXPECT_FLOAT_EQ(camera->fieldOfView, GetParam().fov);
}

// Height over width decides: 2160 / 1080 = 2 gives 70, while 1920 / 1080 and 960 / 540 are both
// about 1.78 and give 65 whatever the pixel count.
INSTANTIATE_TEST_SUITE_P(Screens, FieldOfView,
                         ::testing::Values(FovCase{1080, 2160, 70.0f}, FovCase{1080, 1920, 65.0f},
                                           FovCase{540, 960, 65.0f}));

/// Sounds through the full game with a silent audio back end.
class GuiSound : public ::testing::Test {
protected:
    void SetUp() override {
        game.Start();
        audio = game.engine().GetSystem<engine::AudioSystem>();  // the harness runs the silent back end
        gui = GUIManager::Instance();
        // A fatal failure in SetUp makes googletest skip the test body, so tests can use gui
        // without checking it.
        ASSERT_NE(gui, nullptr);
        ASSERT_TRUE(gui->guiAudioSource);
    }
    /// Loudest sample the mixer gives over the next few milliseconds.
    float Loudness() {
        // Two channels of 256 frames each. At 44100 frames a second that is about 5.8 ms, more
        // than two periods of a 440 Hz tone, so a playing tone cannot be missed by its phase.
        std::vector<float> out(2 * 256);
        audio->mixer().Mix(out.data(), 256, 2, 44100);
        float peak = 0.0f;
        for (float s : out)
            peak = std::max(peak, std::abs(s));
        return peak;
    }
    static std::shared_ptr<engine::AudioClip> Tone() { return engine::AudioClip::Tone("tone", 440.0f, 0.5f); }
    static std::shared_ptr<engine::AudioClip> Silence() {
        return engine::AudioClip::Create("silence", std::vector<float>(22050, 0.0f));
    }

    GameHarness game;
    engine::AudioSystem* audio = nullptr;
    GUIManager* gui = nullptr;
};

TEST_F(GuiSound, SoundEffectsOffPlaySilentlyButStillSetThePitch) {
    SavedDataManager::playerSave()->record().set_sfxon(false);
    // The silent call comes first: a tone already sounding would spoil the check for 0.
    GUIManager::PlayGUISound(Tone(), 1.0f, 1.5f);
    EXPECT_FLOAT_EQ(gui->guiAudioSource->pitch, 1.5f);
    EXPECT_FLOAT_EQ(Loudness(), 0.0f);
    SavedDataManager::playerSave()->record().set_sfxon(true);
    GUIManager::PlayGUISound(Tone(), 1.0f, 1.0f);
    EXPECT_GT(Loudness(), 0.0f);
}

TEST_F(GuiSound, AButtonPressPlaysTheSkillClickOnlyForSkillButtons) {
    // The clips differ in loudness so that the mixer's output tells them apart: the tone stands
    // for the ordinary click. The silent skill click is tested first, before a tone is sounding.
    gui->buttonClick = Tone();
    gui->buttonSkillClick = Silence();
    auto* button = game.engine().scene().CreateGameObject("Button")->AddComponent<engine::UIButton>();
    button->isSkillButton = true;
    button->OnPress(true);
    EXPECT_FLOAT_EQ(Loudness(), 0.0f);
    button->OnPress(false);
    button->isSkillButton = false;
    button->OnPress(true);
    EXPECT_GT(Loudness(), 0.0f);
}

}  // namespace
