/*
 * Reads a font file into memory, rasterises glyphs through stb_truetype into a CPU coverage atlas
 * and mirrors that atlas into a texture. `Glyph` looks in the cache first, and on a miss it
 * reserves a place, copies the bitmap in and widens the range of changed rows. `FlushTexture`
 * later sends that range, so it has to run after the glyphs of a batch were requested. The define
 * makes the stb header emit its function bodies, which may happen in one source file only.
 */
#define STB_TRUETYPE_IMPLEMENTATION
#include "engine/ui/UIFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

// `info` keeps pointers into `bytes`, so the buffer must stay unchanged for as long as the font is
// used.
struct UIFont::Impl {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, line_gap = 0;
};

// Defined here because `unique_ptr` needs the complete `Impl` to delete it.
UIFont::~UIFont() = default;

std::shared_ptr<UIFont> UIFont::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("UIFont: cannot open " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The constructor is private, which rules out `make_shared`.
    std::shared_ptr<UIFont> font(new UIFont());
    if (!font->Init(std::move(bytes))) {
        Log::Error("UIFont: not a usable TrueType font: " + path);
        return nullptr;
    }
    return font;
}

namespace {

// A function-local static exists from its first use, so the folder can be set even during static
// initialisation.
std::filesystem::path& FontFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void UIFont::SetFontFolder(std::filesystem::path folder) {
    FontFolder() = std::move(folder);
}

std::string UIFont::FontPath(std::string_view file_name) {
    if (!FontFolder().empty()) {
        std::filesystem::path own = FontFolder() / file_name;
        // The `error_code` overload reports a failed check as false instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(own, ec))
            return own.string();
    }
    return (std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file_name).string();
}

const std::shared_ptr<UIFont>& UIFont::Default() {
    // Runs once: a failed load stays null for the rest of the run, and a folder set later has no
    // effect on this font.
    static const std::shared_ptr<UIFont> font = Load(FontPath("DejaVuSans.ttf"));
    return font;
}

const std::shared_ptr<UIFont>& UIFont::DefaultBold() {
    static const std::shared_ptr<UIFont> font = Load(FontPath("DejaVuSans-Bold.ttf"));
    return font;
}

// The bytes move into `Impl` before stb sees them, so that its pointers refer to the final buffer.
// On false the font is unusable and `Load` drops it.
bool UIFont::Init(std::vector<uint8_t> bytes) {
    m_impl = std::make_unique<Impl>();
    m_impl->bytes = std::move(bytes);
    if (m_impl->bytes.empty())
        return false;
    // Index 0 is the first font of a collection, or the only one in a plain file; a negative
    // offset means the data is not a font.
    int offset = stbtt_GetFontOffsetForIndex(m_impl->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&m_impl->info, m_impl->bytes.data(), offset))
        return false;
    stbtt_GetFontVMetrics(&m_impl->info, &m_impl->ascent, &m_impl->descent, &m_impl->line_gap);
    m_coverage.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    return true;
}

namespace {

/// White texels with the atlas's coverage in alpha, rows [first, end).
std::vector<uint8_t> AtlasRows(const std::vector<uint8_t>& coverage, int first, int end) {
    const size_t begin = static_cast<size_t>(first) * UIFont::kAtlasSize;
    const size_t texels = static_cast<size_t>(end - first) * UIFont::kAtlasSize;
    std::vector<uint8_t> rgba(texels * 4, 255);
    for (size_t i = 0; i < texels; ++i)
        rgba[i * 4 + 3] = coverage[begin + i];
    return rgba;
}

}  // namespace

const std::shared_ptr<Texture>& UIFont::texture() const {
    if (!m_texture) {
        m_texture =
            Texture::Create(kAtlasSize, kAtlasSize, AtlasRows(m_coverage, 0, kAtlasSize), "font atlas");
        m_changed_first = m_changed_end = 0;  // the new texture has every glyph placed so far
    }
    return m_texture;
}

// The range is half open and empty when both ends are equal. It stays one span: [1, 13) and then
// [40, 52) become [1, 52), including the untouched rows between.
void UIFont::MarkRowsChanged(int first, int end) {
    if (m_changed_first == m_changed_end) {
        m_changed_first = first;
        m_changed_end = end;
    } else {
        m_changed_first = std::min(m_changed_first, first);
        m_changed_end = std::max(m_changed_end, end);
    }
}

// Pixels per font unit, such that ascent minus descent spans `pixel_size`. Sizes below 1 count as
// 1.
float UIFont::Scale(int pixel_size) const {
    return stbtt_ScaleForPixelHeight(&m_impl->info, static_cast<float>(std::max(1, pixel_size)));
}

float UIFont::Ascent(int pixel_size) const {
    return static_cast<float>(m_impl->ascent) * Scale(pixel_size);
}

float UIFont::Descent(int pixel_size) const {
    return static_cast<float>(m_impl->descent) * Scale(pixel_size);
}

float UIFont::LineHeight(int pixel_size) const {
    // Descent is negative, so subtracting it adds its depth. Ascent 800, descent -200 and gap 100
    // at 20 pixels give a scale of 0.02 and a height of 22.
    return static_cast<float>(m_impl->ascent - m_impl->descent + m_impl->line_gap) * Scale(pixel_size);
}

float UIFont::Advance(char32_t codepoint, int pixel_size) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&m_impl->info, static_cast<int>(codepoint), &advance, &bearing);
    // Uses the same clamp as `Glyph`, so measured and drawn advances agree.
    return static_cast<float>(advance) * Scale(std::clamp(pixel_size, 1, 512));
}

float UIFont::Kerning(char32_t left, char32_t right, int pixel_size) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&m_impl->info, static_cast<int>(left),
                                                            static_cast<int>(right))) *
           Scale(pixel_size);
}

// Every position handed out earlier becomes invalid, so the cache goes together with the pixels.
// All rows are marked because the old glyphs must vanish from the texture too.
void UIFont::ResetAtlas() {
    m_glyphs.clear();
    std::fill(m_coverage.begin(), m_coverage.end(), 0);
    m_shelf_x = m_shelf_y = 1;
    m_shelf_h = 0;
    MarkRowsChanged(0, kAtlasSize);
    ++m_resets;
}

// Fills shelves left to right and top to bottom, with an empty texel around each glyph so that
// filtered sampling at an edge does not pick up a neighbour. After a 10x12 glyph at (1, 1) the
// next starts at x = 12, and the next shelf at y = 14.
bool UIFont::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize)
        return false;
    if (m_shelf_x + w + 1 > kAtlasSize) {
        m_shelf_x = 1;
        m_shelf_y += m_shelf_h + 1;
        m_shelf_h = 0;
    }
    if (m_shelf_y + h + 1 > kAtlasSize)
        return false;
    x = m_shelf_x;
    y = m_shelf_y;
    m_shelf_x += w + 1;
    m_shelf_h = std::max(m_shelf_h, h);
    return true;
}

UIGlyph UIFont::Glyph(char32_t codepoint, int pixel_size) {
    pixel_size = std::clamp(pixel_size, 1, 512);
    auto key = std::make_pair(codepoint, pixel_size);
    if (auto it = m_glyphs.find(key); it != m_glyphs.end())
        return it->second;
    float scale = Scale(pixel_size);
    int cp = static_cast<int>(codepoint);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&m_impl->info, cp, &advance, &bearing);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&m_impl->info, cp, scale, scale, &x0, &y0, &x1, &y1);
    UIGlyph glyph;
    glyph.advance = static_cast<float>(advance) * scale;
    glyph.width = std::max(0, x1 - x0);
    glyph.height = std::max(0, y1 - y0);
    glyph.offset_x = static_cast<float>(x0);
    // stb measures y downwards from the baseline: a box from -12 to 3 gives height 15 and a top
    // edge 12 above the baseline.
    glyph.offset_y = static_cast<float>(-y0);
    // Blank glyphs such as the space take no atlas room but are still cached for their advance.
    if (glyph.width > 0 && glyph.height > 0) {
        int ax = 0, ay = 0;
        if (!Place(glyph.width, glyph.height, ax, ay)) {
            Log::Warning("UIFont: glyph atlas full; clearing it");
            ResetAtlas();
            // On an empty atlas this fails only for a glyph larger than the atlas. It is cached
            // without a bitmap and keeps its advance, so the text after it stays in place.
            if (!Place(glyph.width, glyph.height, ax, ay)) {
                glyph.width = glyph.height = 0;
                return m_glyphs[key] = glyph;
            }
        }
        std::vector<uint8_t> coverage(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
        stbtt_MakeCodepointBitmap(&m_impl->info, coverage.data(), glyph.width, glyph.height, glyph.width,
                                  scale, scale, cp);
        for (int row = 0; row < glyph.height; ++row)
            std::copy_n(coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width, glyph.width,
                        m_coverage.begin() + static_cast<std::ptrdiff_t>(ay + row) * kAtlasSize + ax);
        glyph.atlas_x = ax;
        glyph.atlas_y = ay;
        MarkRowsChanged(ay, ay + glyph.height);
    }
    return m_glyphs[key] = glyph;
}

void UIFont::FlushTexture() {
    // Without a texture there is nothing to bring up to date: it is made with every glyph so far.
    if (!m_texture || m_changed_first == m_changed_end)
        return;
    m_texture->SetRows(m_changed_first, AtlasRows(m_coverage, m_changed_first, m_changed_end));
    m_changed_first = m_changed_end = 0;
}

std::u32string UIFont::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = byte < 0x80           ? 0
                    : (byte >> 5) == 0x6  ? 1
                    : (byte >> 4) == 0xE  ? 2
                    : (byte >> 3) == 0x1E ? 3
                                          : -1;
        // Rejects a sequence cut off by the end of the text before its bytes are read.
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each continuation byte adds six more:
        // E2 82 AC gives 0x2, 0x82, then 0x20AC.
        char32_t cp = extra == 0 ? byte : (byte & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Surrogates and values above U+10FFFF are not characters. Only one byte is skipped, so
        // decoding picks up again at the next valid lead byte.
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
