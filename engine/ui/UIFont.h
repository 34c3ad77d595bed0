#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

/// One rasterised glyph: where it sits in the atlas and how it is placed on the line.
struct UIGlyph {
    int atlas_x = 0, atlas_y = 0, width = 0, height = 0;  // texels, y from the top
    float offset_x = 0.0f;                                // from the pen position to the bitmap's left edge
    float offset_y = 0.0f;                                // from the baseline up to the bitmap's top edge
    float advance = 0.0f;
};

/// A TrueType font rasterised on demand into one glyph atlas (one coverage byte per texel). Glyphs are
/// cached per code point and pixel size; a full atlas is cleared and refilled. The atlas texture (white,
/// coverage in alpha) is made when something first draws with the font, so a font that only paints
/// pictures never holds one, and each flush sends it only the rows that changed.
class UIFont {
public:
    static constexpr int kAtlasSize = 1024;

    /// Loads a TTF file; null (and a logged error) when it cannot be read or parsed.
    static std::shared_ptr<UIFont> Load(const std::string& path);
    /// DejaVu Sans and DejaVu Sans Bold from the font folder or the system fonts (null when missing).
    static const std::shared_ptr<UIFont>& Default();
    static const std::shared_ptr<UIFont>& DefaultBold();

    /// The folder searched first for a font file (the game's installed fonts); set before the first
    /// font is loaded. Empty (the default): only the system's DejaVu folder.
    static void SetFontFolder(std::filesystem::path folder);
    /// The path of the font file `file_name`: in the font folder when it is there, else in the system's
    /// DejaVu folder.
    static std::string FontPath(std::string_view file_name);

    ~UIFont();
    UIFont(const UIFont&) = delete;
    UIFont& operator=(const UIFont&) = delete;

    /// The glyph of `codepoint` at `pixel_size`, by value: a later call may clear the atlas (a missing
    /// glyph rasterises the font's notdef box).
    UIGlyph Glyph(char32_t codepoint, int pixel_size);
    /// Horizontal advance of `codepoint` at `pixel_size`, without rasterising it (for measuring).
    float Advance(char32_t codepoint, int pixel_size) const;
    float Kerning(char32_t left, char32_t right, int pixel_size) const;
    float Ascent(int pixel_size) const;
    float Descent(int pixel_size) const;  // negative
    float LineHeight(int pixel_size) const;
    /// The atlas texture, made on the first call.
    const std::shared_ptr<Texture>& texture() const;
    /// Copies glyphs added since the last call into the texture (bumps its version once per batch).
    void FlushTexture();
    /// The coverage of each atlas texel (0 to 255), `kAtlasSize` texels a row, rows from the top.
    const std::vector<uint8_t>& coverage() const { return m_coverage; }
    /// How many times the atlas filled up and was cleared.
    int atlas_resets() const { return m_resets; }

    /// Decodes UTF-8; malformed bytes become U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);

private:
    UIFont() = default;
    bool Init(std::vector<uint8_t> bytes);
    float Scale(int pixel_size) const;
    bool Place(int w, int h, int& x, int& y);
    void ResetAtlas();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    void MarkRowsChanged(int first, int end);

    std::vector<uint8_t> m_coverage;
    mutable std::shared_ptr<Texture> m_texture;
    std::map<std::pair<char32_t, int>, UIGlyph> m_glyphs;
    int m_shelf_x = 1, m_shelf_y = 1, m_shelf_h = 0;
    mutable int m_changed_first = 0, m_changed_end = 0;  // atlas rows the texture has not had yet
    int m_resets = 0;
};

}  // namespace engine
