/*
 * Runs a queue of prompts, one at a time. show_tutorial stores the callback on the template,
 * queues it and starts ProcessQueue if it is idle; that coroutine polls until the player is free,
 * then DisplayCurrent applies the holds and shows a copy. dismiss_current_tutorial hides the copy,
 * records the shown flag, lifts the holds and runs the callback. m_current_tutorial refers to the
 * template and m_tutorial_object to its copy, so request state must be read from the former.
 */
#include "app/tutorials/TutorialManager.h"

#include <algorithm>

#include "app/framework/save/SaveCounters.h"
#include "app/gui/GUIManager.h"
#include "app/gui/GUIPopup.h"
#include "app/startup/GameShell.h"
#include "app/startup/GameSpeed.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIPanel.h"

void TutorialManager::AttemptToInitialize() {
    Module<TutorialManager>::AttemptToInitialize();
    m_tutorial_prompts.clear();
    m_shown_tutorial_ids.clear();
    if (engine::UIButton* button = button_Screen.get()) {
        button->gameObject()->SetActive(false);
        button->onClick.Add(this, &TutorialManager::button_clicked);
    }
    if (engine::UIPanel* panel = mask.get())
        panel->gameObject()->SetActive(false);
    // TutorialsEnabled starts out false, so requests made before this point are ignored.
    TutorialsEnabled = tutorialEnable;
}

// ---- requests ----

void TutorialManager::show_tutorial(TutorialPrompt* tutorial, Callback on_tutorial_dismissed_callback) {
    if (!TutorialsEnabled)
        return;
    if (!tutorial) {
        engine::Log::Warning("TutorialManager: a tutorial was requested with no prompt");
        return;
    }
    // A template requested twice before it is dismissed is queued twice and keeps the later
    // callback. ProcessQueue drops the second entry if the first dismissal managed to record the
    // shown flag.
    tutorial->on_dismiss_callback = std::move(on_tutorial_dismissed_callback);
    if (!get_has_been_shown(tutorial))
        m_tutorial_prompts.emplace_back(tutorial);
    tutorial->ShowIfReady = true;
    if (!IsProcessing())
        m_routine = StartCoroutine(ProcessQueue(), "TutorialManager.ProcessQueue");
}

engine::Routine TutorialManager::ProcessQueue() {
    // A current prompt not yet on screen keeps the routine going even when the queue is empty, so
    // it is never left waiting with nothing to poll it.
    while (!m_tutorial_prompts.empty() || (m_current_tutorial && !m_tutorial_object)) {
        if (!m_current_tutorial) {
            m_current_tutorial = m_tutorial_prompts.front();
            m_tutorial_prompts.pop_front();
            // A template destroyed while queued leaves an empty entry.
            if (!m_current_tutorial)
                continue;
        }
        while (MustWaitForCurrent())
            co_await engine::WaitForSeconds{kPollSeconds};
        // Dismissed (or its template destroyed) while waiting: take the next one.
        TutorialPrompt* current = m_current_tutorial.get();
        if (!current)
            continue;
        // This test is true for every prompt while tutorials are skipped, so entries queued before
        // the skip are discarded here one by one.
        if (get_has_been_shown(current)) {
            m_current_tutorial.reset();
            continue;
        }
        // With a copy already on screen this pass only waits. The routine then ends if the queue
        // is empty, and show_tutorial starts it again later; otherwise it polls until the
        // dismissal clears the current prompt.
        if (!m_tutorial_object)
            DisplayCurrent();
        co_await engine::WaitForSeconds{kPollSeconds};
    }
}

bool TutorialManager::MustWaitForCurrent() const {
    const TutorialPrompt* current = m_current_tutorial.get();
    if (!current)
        return false;
    if (!current->ShowIfReady || !IsPlayerReadyForTutorial())
        return true;
    if (current->ShowAfterMainPageAnimationDone)
        return !IsMainPageShowingAnimationComplete();
    return false;
}

bool TutorialManager::IsPlayerReadyForTutorial() const {
    // This blocks even prompts that do not ask for the main screen. For those that do, a missing
    // game shell counts as not ready.
    if (IgnorePlayerRedirects)
        return false;
    const TutorialPrompt* current = m_current_tutorial.get();
    if (!current || !current->MainScreenNoDialogsOnly)
        return true;
    const GameShell* game = GameShell::Current();
    return game && game->IsReadyToExcuteInterrupt() && !GUIManager::IsScreenLocked() &&
           !GUIPopup::IsScreenLocked();
}

// ---- display and dismissal ----

void TutorialManager::DisplayCurrent() {
    // The holds are chosen from the template's options, and dismiss_current_tutorial reads the
    // same options to lift them, so they must not change while the prompt is up.
    TutorialPrompt* current = m_current_tutorial.get();
    if (!current)
        return;
    if (current->ClearAndDisablePopups)
        HoldGamePopups();
    if (current->Pause)
        engine::Time::set_timeScale(0.0f);
    if (!current->AllowHardwareButtonsWhenShown && !GUIManager::LockEscapeButton) {
        GUIManager::LockEscapeButton = true;
        m_holds_escape_lock = true;
    }
    TutorialPrompt* copy = gameObject()->scene()->Instantiate(current, transform());
    if (!copy) {
        engine::Log::Error("TutorialManager: the prompt could not be copied");
        return;
    }
    copy->transform()->set_localScale(engine::Vector3::one());
    // Recorded before Show, so TutorialIsOnScreen() is already true for code that Show calls.
    m_tutorial_object = copy;
    copy->Initialize();
    copy->Show();
}

void TutorialManager::dismiss_current_tutorial() {
    if (TutorialPrompt* shown = m_tutorial_object.get()) {
        // Cleared before hiding, so a nested dismissal cannot hide the copy twice. HideTutorial
        // may merely start a pop-out, in which case the copy outlives this call although
        // TutorialIsOnScreen() is already false.
        m_tutorial_object.reset();
        shown->HideTutorial();
    }
    m_tutorial_object.reset();
    TutorialPrompt* current = m_current_tutorial.get();
    if (!current)
        return;
    set_has_been_shown(current, true);
    if (current->Pause)
        GameSpeed::resume_default_game_speed();
    if (current->ClearAndDisablePopups)
        ReleaseGamePopups();
    // Give the back key back only when this manager took it; a lock someone else set stays.
    if (!current->AllowHardwareButtonsWhenShown && m_holds_escape_lock)
        GUIManager::LockEscapeButton = false;
    m_holds_escape_lock = false;
    // The callback is moved out and the current prompt cleared before it runs, so it may call
    // show_tutorial itself, even for the same template, without its new request being wiped.
    Callback callback = std::move(current->on_dismiss_callback);
    current->on_dismiss_callback = nullptr;
    m_current_tutorial.reset();
    if (callback)
        callback();
}

void TutorialManager::dismiss_all_tutorials() {
    // Emptied before the dismissal, so a prompt requested by the dismissal callback stays queued.
    m_tutorial_prompts.clear();
    dismiss_current_tutorial();
}

// ---- shown flag ----

bool TutorialManager::get_has_been_shown(const TutorialPrompt* tutorial) const {
    // Tested first, so even a null prompt counts as shown while tutorials are skipped. A prompt
    // with a save key counts as not shown when no save is loaded.
    if (TutorialsSkipped())
        return true;
    if (!tutorial)
        return false;
    if (tutorial->SaveKey.empty())
        return HasShownEntry(tutorial);
    const SaveCounters* save = SaveCounters::Current();
    return save && save->get_bool(tutorial->SaveKey, false);
}

void TutorialManager::set_has_been_shown(TutorialPrompt* tutorial, bool value) {
    if (!tutorial)
        return;
    if (!tutorial->SaveKey.empty()) {
        if (SaveCounters* save = SaveCounters::Current())
            save->set_bool(tutorial->SaveKey, value);
        else
            engine::Log::Warning("TutorialManager: no save loaded; the shown flag of \"" + tutorial->SaveKey +
                                 "\" is not kept");
    } else if (value) {
        if (!HasShownEntry(tutorial))
            m_shown_tutorial_ids.push_back(tutorial->GetInstanceID());
    } else {
        std::erase(m_shown_tutorial_ids, tutorial->GetInstanceID());
    }
    // Without this, a current prompt whose ShowIfReady is false would keep ProcessQueue polling
    // instead of reaching the shown test that drops it.
    if (value)
        tutorial->ShowIfReady = true;
}

bool TutorialManager::HasShownEntry(const TutorialPrompt* tutorial) const {
    // Dismissal records the template's ID, so pass the template here, not the copy on screen.
    return std::ranges::find(m_shown_tutorial_ids, tutorial->GetInstanceID()) != m_shown_tutorial_ids.end();
}

bool TutorialManager::TutorialsSkipped() {
    // Once cached, the answer does not follow a save loaded later; it stays until
    // set_TutorialsSkipped or ResetStatics replaces it.
    if (s_tutorials_skipped)
        return *s_tutorials_skipped;
    const SaveCounters* save = SaveCounters::Current();
    if (!save)
        return false;  // not cached: the save may not be loaded yet
    s_tutorials_skipped = save->get_bool(kTutorialsSkippedKey, false);
    return *s_tutorials_skipped;
}

void TutorialManager::set_TutorialsSkipped(bool skipped) {
    // The cache is set even without a save, so the choice then holds for this run but is not
    // stored.
    s_tutorials_skipped = skipped;
    if (SaveCounters* save = SaveCounters::Current())
        save->set_bool(kTutorialsSkippedKey, skipped);
}

void TutorialManager::ResetStatics() {
    // Statics outlive the manager object. Requests are ignored from here until AttemptToInitialize
    // copies tutorialEnable again.
    TutorialsEnabled = false;
    IgnorePlayerRedirects = false;
    s_tutorials_skipped.reset();
}
