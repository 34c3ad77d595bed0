/*
 * One texture holds all pictures side by side, and the display shows one by scaling and shifting
 * the material's texture coordinates. BuildPictureStrip() draws the strip, and Update() picks the
 * picture from the material's wave properties, either cycling or holding still.
 */
#include "machine/special/SpecialSpawnDisplay.h"

#include <cmath>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace {
/// A bright colour of `hue` (0..1) at saturation 0.75.
engine::Color HueColor(float hue) {
    // The offsets 5, 3 and 1 give red, green and blue of an HSV colour with value 0.95. At hue 0,
    // red has k = 5 and f = 0, so it stays 0.95; green and blue have f = 1 and drop to 0.2375.
    auto channel = [hue](float offset) {
        const float k = std::fmod(offset + hue * 6.0f, 6.0f);
        const float f = std::fmax(0.0f, std::fmin(std::fmin(k, 4.0f - k), 1.0f));
        return 0.95f * (1.0f - 0.75f * f);
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f)};
}
}  // namespace

std::shared_ptr<engine::Texture> SpecialSpawnDisplay::BuildPictureStrip() {
    constexpr int kCell = 16;
    const int width = kCell * kPictureCount;
    std::vector<uint8_t> rgba(static_cast<size_t>(width * kCell * 4));
    for (int picture = 0; picture < kPictureCount; ++picture) {
        // Hues spread by the golden angle, so neighbouring pictures never look alike.
        const float hue = std::fmod(static_cast<float>(picture) * 0.618034f, 1.0f);
        const engine::Color base = HueColor(hue);
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const float dx = static_cast<float>(x) - 7.5f, dy = static_cast<float>(y) - 7.5f;
                // The centre of a 16-pixel cell lies at 7.5, so this is a disc of radius 4.
                const bool mark = dx * dx + dy * dy < 16.0f;
                const bool rim = x == 0 || y == 0 || x == kCell - 1 || y == kCell - 1;
                const engine::Color c = rim    ? engine::Color(0.1f, 0.08f, 0.06f)
                                        : mark ? engine::Color::white()
                                               : base;
                // Rows span the whole strip, so a cell's pixels are not contiguous in the buffer.
                const size_t at = static_cast<size_t>(((y * width) + picture * kCell + x) * 4);
                rgba[at + 0] = static_cast<uint8_t>(c.r * 255.0f);
                rgba[at + 1] = static_cast<uint8_t>(c.g * 255.0f);
                rgba[at + 2] = static_cast<uint8_t>(c.b * 255.0f);
                rgba[at + 3] = 255;
            }
        }
    }
    return engine::Texture::Create(width, kCell, std::move(rgba));
}

void SpecialSpawnDisplay::Update() {
    engine::Material* m = material.get();
    if (!m)
        return;
    const float wave_scale = m->GetFloat("_WaveScale");
    int picture = 0;
    if (wave_scale > 0.0f) {
        m_wave_phase += engine::Time::deltaTime() * kIdlePicturesPerSecond * wave_scale;
        // Wrapping keeps the truncated phase a valid picture index.
        m_wave_phase = std::fmod(m_wave_phase, static_cast<float>(kPictureCount));
        picture = static_cast<int>(m_wave_phase);
        // The excluded picture's turn shows its successor instead, wrapping from the last to the
        // first.
        if (picture == m->GetInt("_ExcludeIndex"))
            picture = (picture + 1) % kPictureCount;
    } else {
        // The remainder keeps its sign in C++, so the count is added and the remainder taken
        // again: with 8 pictures, -1 would give 7.
        picture = ((m->GetInt("_WaveOffset") % kPictureCount) + kPictureCount) % kPictureCount;
    }
    m_shown = picture;
    m->set_mainTextureScale({1.0f / static_cast<float>(kPictureCount), 1.0f});
    m->set_mainTextureOffset({static_cast<float>(picture) / static_cast<float>(kPictureCount), 0.0f});
}
