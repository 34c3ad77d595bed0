/*
 * Turns a string with colour tags into glyph quads. `Layout` decodes the text, strips the tags
 * into a colour per character, wraps the lines and picks the final font size; its result is cached
 * under a key made of its inputs. The size and line queries and `OnFill` go through `Layout`
 * first, and `EmitGlyphs` relies on the lines, size and block height it left behind. `OnFill` ends
 * by flushing the font's atlas, so that glyphs rasterised while filling reach the texture.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Returns -1 for anything that is not a hex digit, which lets the tag parser reject ordinary
// bracketed text.
int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

// Reads "[rrggbb]" at position i; true and the colour when it is one.
bool ParseColourTag(const std::u32string& s, size_t i, Color& out) {
    if (i + 7 >= s.size() || s[i] != U'[' || s[i + 7] != U']')
        return false;
    int v[6];
    for (int k = 0; k < 6; ++k)
        if ((v[k] = HexDigit(s[i + 1 + static_cast<size_t>(k)])) < 0)
            return false;
    // Each pair of digits forms one byte: "[ff8000]" gives 255, 128, 0.
    out = Color::FromBytes(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                           static_cast<uint8_t>(v[4] * 16 + v[5]));
    return true;
}

// The reverse of `UIFont::DecodeUtf8`, six bits to each continuation byte: U+00E9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

}  // namespace

void UILabel::set_text(std::string text) {
    // Setting the same text again costs no rebuild.
    if (text == m_text)
        return;
    m_text = std::move(text);
    MarkAsChanged();
}

void UILabel::set_fontSize(int size) {
    m_font_size = std::clamp(size, 1, 256);
    MarkAsChanged();
}

// An explicit font wins over `bold`. The result is null when the default font could not be loaded,
// so callers must check it before measuring or drawing.
UIFont* UILabel::ResolveFont() const {
    if (font)
        return font.get();
    return bold ? UIFont::DefaultBold().get() : UIFont::Default().get();
}

std::shared_ptr<Texture> UILabel::mainTexture() const {
    UIFont* f = ResolveFont();
    return f ? f->texture() : Texture::White();
}

// Includes the kerning towards the next character, as `EmitGlyphs` does when it moves the pen.
// Needs a resolved font.
float UILabel::Advance(const std::vector<Char>& chars, size_t i, int size) const {
    UIFont* f = ResolveFont();
    float a = f->Advance(chars[i].code, size) + static_cast<float>(spacingX);
    if (i + 1 < chars.size())
        a += f->Kerning(chars[i].code, chars[i + 1].code, size);
    return a;
}

// Breaks at newlines and, when a line gets too wide, at its last space, or before the current
// character if it has none. Character k of the current line is `chars[line_start + k]`, which is
// how widths are recomputed after a split. Empty text gives one empty line.
std::vector<UILabel::Line> UILabel::Wrap(const std::vector<Char>& chars, int size, float max_width) const {
    std::vector<Line> lines(1);
    size_t line_start = 0;  // index in `chars` where the current line began
    std::vector<float> advances(chars.size());
    for (size_t i = 0; i < chars.size(); ++i)
        advances[i] = chars[i].code == U'\n' ? 0.0f : Advance(chars, i, size);
    size_t last_space = std::numeric_limits<size_t>::max();
    for (size_t i = 0; i < chars.size(); ++i) {
        Line& line = lines.back();
        if (chars[i].code == U'\n') {
            lines.emplace_back();
            line_start = i + 1;
            last_space = std::numeric_limits<size_t>::max();
            continue;
        }
        // A line takes at least one character however narrow the limit, and a space never starts a
        // wrap but hangs over the edge until it is trimmed. With advances of 10 and a limit of 45,
        // "ab cd" overflows at "d": "ab" stays with width 20 and "c" moves down with width 10.
        if (line.width + advances[i] > max_width && !line.chars.empty() && chars[i].code != U' ') {
            Line next;
            if (last_space != std::numeric_limits<size_t>::max() && last_space >= line_start) {
                // Move the word after the last space to a new line; the space itself is dropped.
                size_t keep = last_space - line_start;
                next.chars.assign(line.chars.begin() + static_cast<long>(keep) + 1, line.chars.end());
                line.chars.resize(keep);
                line.width = 0;
                for (size_t k = 0; k < keep; ++k)
                    line.width += advances[line_start + k];
                for (size_t k = last_space + 1; k < i; ++k)
                    next.width += advances[k];
                line_start = last_space + 1;
            } else {
                line_start = i;
            }
            // The old space now lies on the finished line and must not be used for another break.
            last_space = std::numeric_limits<size_t>::max();
            lines.push_back(std::move(next));
        }
        if (chars[i].code == U' ')
            last_space = i;
        // Goes through `lines.back()` again, since a wrap has added a line and may have moved the
        // vector's storage.
        lines.back().chars.push_back(chars[i]);
        lines.back().width += advances[i];
    }
    // Trailing spaces take no room at the end of a line.
    for (Line& l : lines) {
        while (!l.chars.empty() && l.chars.back().code == U' ') {
            l.width -= ResolveFont()->Advance(U' ', size) + static_cast<float>(spacingX);
            l.chars.pop_back();
        }
        l.width = std::max(0.0f, l.width);
    }
    return lines;
}

// The key has to hold every setting that affects the result; one left out would keep stale lines
// after it changes. The font's address is part of it, so a label laid out without a font is laid
// out again once it has one.
void UILabel::Layout() {
    UIFont* f = ResolveFont();
    std::string key = m_text + '\x1f' + std::to_string(m_font_size) + ',' + std::to_string(width()) + ',' +
                      std::to_string(height()) + ',' + std::to_string(static_cast<int>(overflow)) + ',' +
                      std::to_string(spacingX) + ',' + std::to_string(spacingY) + ',' +
                      std::to_string(maxLineCount) + (supportEncoding ? "e" : "") + (bold ? "b" : "") +
                      std::to_string(reinterpret_cast<uintptr_t>(f));
    if (key == m_layout_key)
        return;
    m_layout_key = key;
    m_lines.clear();
    m_final_size = m_font_size;
    m_printed = {};
    if (!f)
        return;
    // Characters with their markup colour.
    std::u32string decoded = UIFont::DecodeUtf8(m_text);
    std::vector<Char> chars;
    // Tags nest: in "[ff0000]a[00ff00]b[-]c" the letters are red, green and red again.
    std::vector<Color> stack;
    for (size_t i = 0; i < decoded.size(); ++i) {
        Color tag;
        if (supportEncoding && ParseColourTag(decoded, i, tag)) {
            stack.push_back(tag);
            // Seven here plus the loop's own step skip the eight characters of the tag.
            i += 7;
            continue;
        }
        if (supportEncoding && i + 2 < decoded.size() + 0 && decoded[i] == U'[' && decoded[i + 1] == U'-' &&
            decoded[i + 2] == U']') {
            // A closing tag with nothing open is still removed from the text.
            if (!stack.empty())
                stack.pop_back();
            i += 2;
            continue;
        }
        // Dropped so that "\r\n" counts as one line break.
        if (decoded[i] == U'\r')
            continue;
        chars.push_back({decoded[i], stack.empty() ? Color::white() : stack.back(), !stack.empty()});
    }
    // With no width limit, only newlines in the text break lines.
    float max_w = overflow == Overflow::ResizeFreely ? std::numeric_limits<float>::infinity()
                                                     : static_cast<float>(width());
    float max_h = static_cast<float>(height());
    int size = m_font_size;
    // Shrinking tries one size at a time and wraps afresh, because advances, line breaks and line
    // height all change with the size. It ends at the first size that fits, or at 1.
    while (true) {
        m_lines = Wrap(chars, size, max_w);
        float line_h = f->LineHeight(size) + static_cast<float>(spacingY);
        float total_h = line_h * static_cast<float>(m_lines.size()) - static_cast<float>(spacingY);
        float widest = 0.0f;
        for (const Line& l : m_lines)
            widest = std::max(widest, l.width);
        bool too_many = maxLineCount > 0 && static_cast<int>(m_lines.size()) > maxLineCount;
        if (overflow == Overflow::ShrinkContent && size > 1 &&
            (total_h > max_h || too_many || widest > max_w)) {
            --size;
            continue;
        }
        if (overflow == Overflow::ClampContent || too_many) {
            // The last line has no spacing below it, so one `spacingY` is added to the height
            // before dividing. Lines of 20 with spacing 2 in a height of 64 give 66 / 22 = 3. At
            // least one line is kept.
            size_t fit = line_h > 0
                             ? static_cast<size_t>(std::max(1.0f, std::floor((max_h + spacingY) / line_h)))
                             : m_lines.size();
            if (overflow != Overflow::ClampContent)
                fit = m_lines.size();
            if (maxLineCount > 0)
                fit = std::min(fit, static_cast<size_t>(maxLineCount));
            if (m_lines.size() > fit)
                m_lines.resize(fit);
            total_h = line_h * static_cast<float>(m_lines.size()) - static_cast<float>(spacingY);
            // Measured again, since the widest line may be among those dropped.
            widest = 0.0f;
            for (const Line& l : m_lines)
                widest = std::max(widest, l.width);
        }
        m_final_size = size;
        // Empty text still has one line from `Wrap`, but reports no height.
        m_printed = {widest, chars.empty() ? 0.0f : std::max(0.0f, total_h)};
        break;
    }
}

Vector2 UILabel::printedSize() {
    Layout();
    return m_printed;
}

int UILabel::finalFontSize() {
    Layout();
    return m_final_size;
}

std::vector<std::string> UILabel::printedLines() {
    Layout();
    std::vector<std::string> out;
    for (const Line& l : m_lines) {
        std::string s;
        for (const Char& c : l.chars)
            AppendUtf8(s, c.code);
        out.push_back(std::move(s));
    }
    return out;
}

// Measures the text without a width limit by switching `overflow` for a moment. The mode is part
// of the layout key, so both the switch and its return cause a new layout. Rounding up keeps the
// last fraction of a glyph inside the widget.
void UILabel::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    Overflow kept = overflow;
    overflow = Overflow::ResizeFreely;
    Vector2 size = printedSize();
    overflow = kept;
    SetDimensions(static_cast<int>(std::ceil(size.x)), static_cast<int>(std::ceil(size.y)));
}

// Adds one quad for each visible glyph, moved by `offset`. An override colour replaces the markup
// colours too, so a shadow or outline has a single colour.
void UILabel::EmitGlyphs(UIGeometry& g, Vector2 offset, const Color* override_color) {
    UIFont* f = ResolveFont();
    Vector4 d = drawingDimensions();
    Vector2 po = pivotOffset();
    int size = m_final_size;
    float line_h = f->LineHeight(size) + static_cast<float>(spacingY);
    float block_h = m_printed.y;
    // The text block sits at the top, middle or bottom of the widget as its pivot does.
    float top = po.y >= 1.0f ? d.w : (po.y <= 0.0f ? d.y + block_h : (d.y + d.w) * 0.5f + block_h * 0.5f);
    Alignment align = alignment;
    // Automatic follows the pivot: left pivots align left, right pivots right, the others centre.
    if (align == Alignment::Automatic)
        align = po.x <= 0.0f ? Alignment::Left : (po.x >= 1.0f ? Alignment::Right : Alignment::Center);
    Color base = drawingColor();
    float atlas = static_cast<float>(UIFont::kAtlasSize);
    float baseline = top - f->Ascent(size);
    for (const Line& line : m_lines) {
        float x = align == Alignment::Left    ? d.x
                  : align == Alignment::Right ? d.z - line.width
                                              : (d.x + d.z) * 0.5f - line.width * 0.5f;
        // Starts each line on a whole unit. The baseline is rounded only where it is used, so a
        // fractional line height does not build up an error from line to line.
        x = std::round(x);
        for (size_t i = 0; i < line.chars.size(); ++i) {
            const Char& c = line.chars[i];
            const UIGlyph glyph = f->Glyph(c.code, size);
            if (glyph.width > 0 && glyph.height > 0) {
                float gx = x + glyph.offset_x + offset.x,
                      gy = std::round(baseline) + glyph.offset_y + offset.y;
                Color col = override_color ? *override_color : base;
                // The tag's colour is multiplied by the widget's, while alpha comes from the
                // widget alone, so tinted text fades with the rest.
                if (!override_color && c.tinted)
                    col = {c.tint.r * base.r, c.tint.g * base.g, c.tint.b * base.b, base.a};
                float u0 = static_cast<float>(glyph.atlas_x) / atlas,
                      v0 = static_cast<float>(glyph.atlas_y) / atlas;
                float u1 = static_cast<float>(glyph.atlas_x + glyph.width) / atlas;
                float v1 = static_cast<float>(glyph.atlas_y + glyph.height) / atlas;
                // `gy` is the top edge and the quad hangs down from it: baseline 0, `offset_y` 12
                // and height 15 cover -3 to 12. `v0` belongs to the top because atlas rows count
                // downwards.
                g.AddQuad(gx, gy - static_cast<float>(glyph.height), gx + static_cast<float>(glyph.width), gy,
                          u0, v1, u1, v0, col);
            }
            // Must match `Advance`, or right-aligned and centred lines would miss their edges.
            x += glyph.advance + static_cast<float>(spacingX);
            if (i + 1 < line.chars.size())
                x += f->Kerning(c.code, line.chars[i + 1].code, size);
        }
        baseline -= line_h;
    }
}

void UILabel::OnFill(UIGeometry& geometry) {
    UIFont* f = ResolveFont();
    if (!f)
        return;
    Layout();
    // The resizing modes fit the widget to the text before any quad is made, because the quads are
    // placed from its dimensions. Width and height are in the layout key, so a resize needs a
    // second `Layout`.
    if (overflow == Overflow::ResizeFreely || overflow == Overflow::ResizeHeight) {
        int w = overflow == Overflow::ResizeFreely ? static_cast<int>(std::ceil(m_printed.x)) : width();
        int h = static_cast<int>(std::ceil(m_printed.y));
        if (w != width() || h != height()) {
            SetDimensions(w, h);
            Layout();
        }
    }
    if (effectStyle != Effect::None) {
        Color ec = effectColor;
        // Fades the effect together with the widget.
        ec.a *= finalAlpha();
        Vector2 e = effectDistance;
        // Effect copies come before the text so that they lie beneath it. The first goes right and
        // down for positive distances; an outline adds the other three diagonals.
        EmitGlyphs(geometry, {e.x, -e.y}, &ec);
        if (effectStyle == Effect::Outline) {
            EmitGlyphs(geometry, {-e.x, e.y}, &ec);
            EmitGlyphs(geometry, {e.x, e.y}, &ec);
            EmitGlyphs(geometry, {-e.x, -e.y}, &ec);
        }
    }
    EmitGlyphs(geometry, {}, nullptr);
    // Runs after every pass, so all new glyphs go to the texture in one update.
    f->FlushTexture();
}

}  // namespace engine
