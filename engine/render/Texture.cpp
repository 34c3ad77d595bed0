#include "engine/render/Texture.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
uint64_t g_next_texture_id = 1;
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : m_width(width),
      m_height(height),
      m_rgba(std::move(rgba)),
      m_name(std::move(name)),
      m_id(g_next_texture_id++) {
    const size_t expected =
        static_cast<size_t>(width > 0 ? width : 0) * static_cast<size_t>(height > 0 ? height : 0) * 4;
    if (m_rgba.size() != expected) {
        Log::Error("Texture '" + m_name + "': pixel data does not match its size; using a blank image");
        m_rgba.assign(expected, 0);
    }
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<uint8_t> rgba, std::string name) {
    return std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = Create(1, 1, {255, 255, 255, 255}, "white");
    return white;
}

bool Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != m_rgba.size()) {
        Log::Error("Texture '" + m_name + "': SetPixels with the wrong size refused");
        return false;
    }
    m_rgba = std::move(rgba);
    ++m_version;
    return true;
}

}  // namespace engine
