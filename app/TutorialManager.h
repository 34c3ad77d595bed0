#pragma once
#include "app/Module.h"

/// The queue of one-at-a-time tutorial prompts.
class TutorialManager : public Module<TutorialManager> {
    DECLARE_COMPONENT(TutorialManager)
public:
    /// Whether a tutorial prompt is on screen.
    static bool IsTutorialShowing() { return s_is_tutorial_showing; }
    static void set_IsTutorialShowing(bool showing) { s_is_tutorial_showing = showing; }
    static void ResetStatics() { s_is_tutorial_showing = false; }

private:
    static inline bool s_is_tutorial_showing = false;
};
