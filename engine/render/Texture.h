#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// RGBA8 image in memory. Back ends upload it on first use and again whenever `version` changes.
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba,
                                           std::string name = {});
    /// A 1x1 opaque white texture shared by untextured draws.
    static const std::shared_ptr<Texture>& White();

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::string& name() const { return m_name; }
    const std::vector<uint8_t>& pixels() const { return m_rgba; }
    /// Replaces the pixels; the size must match or the call is refused (returns false).
    bool SetPixels(std::vector<uint8_t> rgba);
    uint64_t id() const { return m_id; }
    uint64_t version() const { return m_version; }
    bool filter_linear = true;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_rgba;
    std::string m_name;
    uint64_t m_id;
    uint64_t m_version = 1;
};

}  // namespace engine
