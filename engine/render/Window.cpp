/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into WindowEvents for one
 * callback. Creation runs in stages (video driver, window, context, version check), and a failure
 * returns null with a reason. After that the owner calls PumpEvents regularly: it applies the
 * screen-saver setting, then empties the queue, updating the stored drawable size and mouse state
 * before the callback sees the event. The stored height also flips pointer positions to a
 * bottom-left origin, so it has to follow every resize.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/StderrSilencer.h"
#include "engine/render/Screen.h"

namespace engine {

// Owns the SDL handles and keeps SDL's types out of the header. Create fills it step by step, so
// either handle may still be null on destruction; the context goes first because it was made for
// the window.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int applied_sleep_timeout = 0;  // the screen-saver setting last handed to SDL
    ~Impl() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        // The video subsystem stays initialised for the rest of the process: quitting it unloads the GL
        // driver, and reloading it for every window (tests, benchmarks) costs time and leaves the driver's
        // own allocations unreachable.
    }
};

namespace {

// Maps an SDL key to the engine's key; Android's back button counts as Escape and the keypad's
// Enter as Return. Unlisted keys give None, and PumpEvents still emits a Key event for them.
KeyCode ToKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        default:
            break;
    }
    // Relies on F1 to F12 being consecutive in both tables: SDLK_F5 is four past SDLK_F1, so it
    // becomes KeyCode::F1 + 4.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    // Digits and letters carry their ASCII numbers in both tables (the developer shortcuts use them).
    if ((key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_a && key <= SDLK_z))
        return static_cast<KeyCode>(key);
    return KeyCode::None;
}

// SDL's stand-ins for a display: they open no window anyone can see.
bool IsHeadlessVideoDriver(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Starts SDL's video with the system libraries' own complaints (a missing X or Wayland server, no
// runtime directory) kept off the terminal; the caller says in one line what it found.
bool InitVideoQuietly() {
    StderrSilencer quiet;
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const Options& options) {
    std::string failure;
    std::unique_ptr<Window> window = Create(options, failure);
    if (!window)
        Log::Info("Window: " + failure);
    return window;
}

std::unique_ptr<Window> Window::Create(const Options& options, std::string& failure) {
    if (!InitVideoQuietly()) {
        failure = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // With no display SDL falls back to a driver that draws nowhere; that is no display for us.
    if (const char* driver = SDL_GetCurrentVideoDriver(); IsHeadlessVideoDriver(driver)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        failure = std::string("no display, only SDL's ") + (driver ? driver : "unknown") + " video driver";
        return nullptr;
    }
    // From here each early return destroys impl, which releases whatever window and context exist
    // by then.
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (options.resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                   (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (!impl->window) {
        failure = std::string("the window system refused: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        failure = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Epoxy asks the current context, which SDL_GL_CreateContext has just made current. It reports
    // 3.3 as 33, so a 3.2 context gives 32 and is refused.
    if (epoxy_gl_version() < 33) {
        failure = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    window->SetVSync(options.vsync);
    window->ApplySleepTimeout();
    // The size obtained may differ from the one asked for, in fullscreen for instance, so it is
    // read back in pixels. No Resized event is emitted for it.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window->m_impl->window, &w, &h);
    window->HandleResize(w, h);
    return window;
}

Window::Window(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl type, which the header
// only declares.
Window::~Window() = default;

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(m_impl->window, m_impl->context);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(m_impl->window);
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(m_impl->window, title.c_str());
}

// Sets the interval of the GL context current on the calling thread, so with several windows call
// MakeCurrent first.
void Window::SetVSync(bool on) {
    // Adaptive sync first where offered, then plain sync; a driver without either runs unsynced.
    if (on && SDL_GL_SetSwapInterval(-1) == 0)
        return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

bool Window::SetFullscreen(bool on) {
    return SDL_SetWindowFullscreen(m_impl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP has several bits, one shared with SDL_WINDOW_FULLSCREEN, so
    // the whole mask is compared; a plain non-zero test would also accept the other fullscreen
    // mode.
    return (SDL_GetWindowFlags(m_impl->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool Window::SetIcon(int width, int height, const std::vector<uint8_t>& rgba) {
    // SDL will read width * height * 4 bytes from the raw pointer, so the length must match
    // exactly: 32 x 32 needs 4096. Widening to size_t before multiplying keeps large sizes from
    // overflowing int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    // SDL copies the pixels; the surface only borrows them for this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    SDL_SetWindowIcon(m_impl->window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void Window::Emit(const WindowEvent& event) {
    if (m_callback)
        m_callback(event);
}

void Window::HandleResize(int width, int height) {
    m_width = width;
    m_height = height;
    Screen::SetSize(width, height);
}

// Compares with the last applied value, so calling it on each pump reaches SDL only when the
// setting changed. Any value other than NeverSleep lets the screen saver run.
void Window::ApplySleepTimeout() {
    const int wanted = Screen::sleepTimeout();
    if (wanted == m_impl->applied_sleep_timeout)
        return;
    m_impl->applied_sleep_timeout = wanted;
    if (wanted == Screen::NeverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Window::PumpEvents() {
    ApplySleepTimeout();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT:
                // Only reported: the window stays open until its owner destroys it.
                out.type = WindowEvent::Type::CloseRequested;
                Emit(out);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // SDL sends this for changes made by the program as well as by the user, so
                    // SetFullscreen can end up here too. The size is stored before Emit, so a
                    // callback reading width() gets the new one.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int w = 0, h = 0;
                        SDL_GL_GetDrawableSize(m_impl->window, &w, &h);
                        HandleResize(w, h);
                        out.type = WindowEvent::Type::Resized;
                        out.width = w;
                        out.height = h;
                        Emit(out);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.type = WindowEvent::Type::FocusGained;
                        Emit(out);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.type = WindowEvent::Type::FocusLost;
                        Emit(out);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        out.type = WindowEvent::Type::Minimized;
                        Emit(out);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        out.type = WindowEvent::Type::Restored;
                        Emit(out);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches are reported as fingers below; SDL's mouse copies of them are dropped.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                // Remembered so that motion below is reported only while the left button is held.
                m_mouse_down = e.type == SDL_MOUSEBUTTONDOWN;
                out.type = m_mouse_down ? WindowEvent::Type::PointerDown : WindowEvent::Type::PointerUp;
                // SDL counts y from the top: in a window 960 high, y = 100 becomes 860.
                out.position = {static_cast<float>(e.button.x), static_cast<float>(m_height - e.button.y)};
                Emit(out);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m_mouse_down)
                    break;
                out.type = WindowEvent::Type::PointerMove;
                out.position = {static_cast<float>(e.motion.x), static_cast<float>(m_height - e.motion.y)};
                Emit(out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                out.type = e.type == SDL_FINGERDOWN ? WindowEvent::Type::PointerDown
                           : e.type == SDL_FINGERUP ? WindowEvent::Type::PointerUp
                                                    : WindowEvent::Type::PointerMove;
                // Keeps the low 16 bits of the finger id and adds 1, so ids 0 and 1 become
                // pointers 1 and 2, and 0 stays the mouse's.
                out.pointer_id = 1 + static_cast<int>(e.tfinger.fingerId & 0xFFFF);
                // Finger coordinates arrive as fractions of the window: at 540 x 960, (0.25, 0.25)
                // becomes (135, 720).
                out.position = {e.tfinger.x * static_cast<float>(m_width),
                                (1.0f - e.tfinger.y) * static_cast<float>(m_height)};
                Emit(out);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.type = WindowEvent::Type::Key;
                out.key = ToKeyCode(e.key.keysym.sym);
                // Holding a key gives further presses with repeat set, so a one-shot shortcut has
                // to test both fields.
                out.pressed = e.type == SDL_KEYDOWN;
                out.repeat = e.key.repeat != 0;
                out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                Emit(out);
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
