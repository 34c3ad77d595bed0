#include "engine/render/RenderSettings.h"

namespace engine {
namespace {
struct Settings {
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
    Color sky_top{0.18f, 0.32f, 0.62f, 1.0f};
    Color sky_horizon{0.65f, 0.78f, 0.92f, 1.0f};
};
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
void RenderSettings::Reset() {
    Current() = Settings{};
}

}  // namespace engine
