/*
 * Reaches the running game through an installed function, asked afresh on each Current() call so
 * no game pointer is kept here; ResetStatics leaves that function installed.
 */
#include "app/startup/GameShell.h"

namespace {
GameShell::Source g_source = nullptr;
}

GameShell* GameShell::Current() {
    return g_source ? g_source() : nullptr;
}

void GameShell::SetSource(Source source) {
    g_source = source;
}

void GameShell::ResetStatics() {
    on_before_save_event.Clear();
    onPlayerLogInEvent.Clear();
    OnTimeChangeEvent.Clear();
    on_hardware_button_pressed_event.Clear();
    on_loading_complete_event.Clear();
}
