/*
 * Holds the drawable size and sleep setting as process-wide values that other code sets and reads.
 */
#include "engine/render/Screen.h"

namespace engine {
namespace {
int g_width = 540;
int g_height = 960;
int g_sleep_timeout = Screen::SystemSetting;
}  // namespace

int Screen::width() {
    return g_width;
}
int Screen::height() {
    return g_height;
}
void Screen::SetSize(int width, int height) {
    // Each dimension is checked alone: SetSize(800, 0) changes the width and keeps the old height.
    if (width > 0)
        g_width = width;
    if (height > 0)
        g_height = height;
}

int Screen::sleepTimeout() {
    return g_sleep_timeout;
}
void Screen::set_sleepTimeout(int timeout) {
    g_sleep_timeout = timeout;
}

}  // namespace engine
