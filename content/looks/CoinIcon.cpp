#include "content/looks/CoinIcon.h"

#include <algorithm>
#include <cmath>

#include "content/looks/CoinArt.h"
#include "content/looks/CoinModel.h"
#include "engine/render/Texture.h"

namespace content::looks {
namespace {

constexpr int kFace = CoinModel::kFaceRows;  // the face square's side in texels
constexpr int kSubsamples = 4;               // per axis, per icon pixel

struct Rgb {
    float r = 0, g = 0, b = 0;
};

/// Bilinear read of an RGBA8 picture, `width` texels wide, at texel coordinates (rows from the bottom).
Rgb Sample(const std::vector<uint8_t>& pixels, int width, float x, float y) {
    x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(kFace - 1));
    y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(kFace - 1));
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, kFace - 1), y1 = std::min(y0 + 1, kFace - 1);
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int tx, int ty) {
        const size_t i = (static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx)) * 4;
        return Rgb{pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f};
    };
    const Rgb a = at(x0, y0), b = at(x1, y0), c = at(x0, y1), d = at(x1, y1);
    auto mix = [&](float p, float q, float r, float s) {
        return (p * (1 - fx) + q * fx) * (1 - fy) + (r * (1 - fx) + s * fx) * fy;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b)};
}

/// The colour of the lit face at a texel: diffuse light from the upper left and a metal highlight.
Rgb Lit(const Rgb& color, const Rgb& normal_bytes) {
    float nx = normal_bytes.r * 2 - 1, ny = normal_bytes.g * 2 - 1, nz = normal_bytes.b * 2 - 1;
    const float n_len = std::max(1e-4f, std::sqrt(nx * nx + ny * ny + nz * nz));
    nx /= n_len, ny /= n_len, nz /= n_len;
    constexpr float lx = -0.45f, ly = 0.55f, lz = 0.70f;  // towards the light, unit length near enough
    const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    // Half-way vector between the light and a viewer straight in front.
    const float hx = lx, hy = ly, hz = lz + 1.0f;
    const float h_len = std::sqrt(hx * hx + hy * hy + hz * hz);
    const float highlight = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / h_len), 36.0f) * 0.45f;
    const float light = 0.55f + 0.55f * diffuse;
    return {std::min(1.0f, color.r * light + highlight), std::min(1.0f, color.g * light + highlight),
            std::min(1.0f, color.b * light + highlight)};
}

}  // namespace

std::vector<uint8_t> CoinIcon::Paint(int size) {
    std::vector<uint8_t> out;
    if (size <= 0)
        return out;
    out.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    const auto color_texture = CoinArt::ColorTexture(CoinLook::Gold);
    const auto normal_texture = CoinArt::NormalTexture(CoinLook::Gold);
    const std::vector<uint8_t>& color = color_texture->pixels();
    const std::vector<uint8_t>& normal = normal_texture->pixels();
    const int width = color_texture->width();
    const float radius = kFace * 0.5f;
    const float texels_per_pixel = static_cast<float>(kFace) / static_cast<float>(size);
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < kSubsamples; ++sy) {
                for (int sx = 0; sx < kSubsamples; ++sx) {
                    const float x = (static_cast<float>(col) + (sx + 0.5f) / kSubsamples) * texels_per_pixel;
                    // Icon rows run from the top, texture rows from the bottom.
                    const float y =
                        (static_cast<float>(size - row) - (sy + 0.5f) / kSubsamples) * texels_per_pixel;
                    const float dx = x - radius, dy = y - radius;
                    const float r = std::sqrt(dx * dx + dy * dy) / radius;
                    if (r > 1.0f)
                        continue;
                    Rgb c = Lit(Sample(color, width, x, y), Sample(normal, width, x, y));
                    // A darker lip at the very edge keeps the coin apart from a light desktop.
                    if (r > 0.95f) {
                        const float shade = 1.0f - 0.45f * (r - 0.95f) / 0.05f;
                        c = {c.r * shade, c.g * shade, c.b * shade};
                    }
                    sum.r += c.r, sum.g += c.g, sum.b += c.b;
                    ++covered;
                }
            }
            const size_t i =
                (static_cast<size_t>(row) * static_cast<size_t>(size) + static_cast<size_t>(col)) * 4;
            if (covered == 0)
                continue;
            const float inv = 1.0f / static_cast<float>(covered);
            out[i] = static_cast<uint8_t>(std::lround(sum.r * inv * 255.0f));
            out[i + 1] = static_cast<uint8_t>(std::lround(sum.g * inv * 255.0f));
            out[i + 2] = static_cast<uint8_t>(std::lround(sum.b * inv * 255.0f));
            out[i + 3] = static_cast<uint8_t>(
                std::lround(255.0f * static_cast<float>(covered) / (kSubsamples * kSubsamples)));
        }
    }
    return out;
}

}  // namespace content::looks
