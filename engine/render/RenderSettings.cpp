/*
 * Keeps the scene-wide colours in one process-wide struct that the static getters and setters read
 * and write directly. Getters return copies, so a change takes effect only through a setter and is
 * seen by the next read.
 */
#include "engine/render/RenderSettings.h"

namespace engine {
namespace {
struct Settings {
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
    Color sky_top{0.18f, 0.32f, 0.62f, 1.0f};
    Color sky_horizon{0.65f, 0.78f, 0.92f, 1.0f};
    Color environment_top{0.9f, 0.9f, 0.95f, 1.0f};
    Color environment_bottom{0.08f, 0.08f, 0.1f, 1.0f};
};
// Created on first use, so code that runs during static initialisation also finds the defaults in
// place.
Settings& Current() {
    static Settings settings;
    return settings;
}
}  // namespace

Color RenderSettings::ambientLight() {
    return Current().ambient;
}
void RenderSettings::set_ambientLight(const Color& c) {
    Current().ambient = c;
}
Color RenderSettings::skyTopColor() {
    return Current().sky_top;
}
void RenderSettings::set_skyTopColor(const Color& c) {
    Current().sky_top = c;
}
Color RenderSettings::skyHorizonColor() {
    return Current().sky_horizon;
}
void RenderSettings::set_skyHorizonColor(const Color& c) {
    Current().sky_horizon = c;
}
Color RenderSettings::environmentTopColor() {
    return Current().environment_top;
}
void RenderSettings::set_environmentTopColor(const Color& c) {
    Current().environment_top = c;
}
Color RenderSettings::environmentBottomColor() {
    return Current().environment_bottom;
}
void RenderSettings::set_environmentBottomColor(const Color& c) {
    Current().environment_bottom = c;
}
// Assigns a fresh struct, so the defaults live only in the initialisers above and a newly added
// field is reset too.
void RenderSettings::Reset() {
    Current() = Settings{};
}

}  // namespace engine
