// The window turns SDL's key events into the game's key codes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Window.h"
#include "tests/support/OffscreenView.h"

namespace {

using engine::KeyCode;

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode key;
};

TEST(WindowKeys, EachKeyTheGameReadsArrivesWithItsCode) {
    render_test::OffscreenView view;
    if (!view.Open())
        GTEST_SKIP() << view.SkipReason();
    // Two SDL keys, Escape and the platform's back key, share one code. Caps Lock stands for a key
    // without a code: it must still reach the callback as None, or the size check below fails.
    const std::vector<KeyCase> cases = {
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_BACKQUOTE, KeyCode::BackQuote},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_F1, KeyCode::F1},
        {SDLK_F12, KeyCode::F12},
        {SDLK_0, KeyCode::Alpha0},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_4, KeyCode::Alpha4},
        {SDLK_9, KeyCode::Alpha9},
        {SDLK_a, KeyCode::A},
        {SDLK_h, KeyCode::H},
        {SDLK_j, KeyCode::J},
        {SDLK_w, KeyCode::W},
        {SDLK_CAPSLOCK, KeyCode::None},
    };
    std::vector<engine::WindowEvent> got;
    view.window()->SetEventCallback([&](const engine::WindowEvent& e) {
        if (e.type == engine::WindowEvent::Type::Key)
            got.push_back(e);
    });
    // Key events already in the queue would be delivered ahead of the pushed ones and shift the
    // pairing of got[i] with cases[i].
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const KeyCase& c : cases) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = c.sdl;
        // SDL_PushEvent returns 0 when a filter drops the event and a negative value on error, so
        // only 1 means it was queued.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    view.window()->PumpEvents();

    // This has to stop the test on a mismatch, because the loop below indexes both vectors
    // together.
    ASSERT_EQ(got.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(got[i].key, cases[i].key) << SDL_GetKeyName(cases[i].sdl);
        EXPECT_TRUE(got[i].pressed);
    }
}

}  // namespace
