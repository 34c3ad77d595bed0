#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIFont.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// A widget that prints UTF-8 text with a TrueType font. Lines wrap at the widget's width (unless the
/// label resizes freely); what does not fit is shrunk, clamped or grows the widget as `overflow` says.
/// With `supportEncoding`, "[rrggbb]" switches the colour of what follows and "[-]" switches back.
class UILabel : public UIWidget {
    DECLARE_COMPONENT(UILabel)

public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Alignment { Automatic, Left, Center, Right };
    enum class Effect { None, Shadow, Outline };

    /// Null means `UIFont::Default()` (or `UIFont::DefaultBold()` with `bold`).
    std::shared_ptr<UIFont> font;
    bool bold = false;
    Overflow overflow = Overflow::ShrinkContent;
    /// Automatic follows the pivot: left, centre or right.
    Alignment alignment = Alignment::Automatic;
    Effect effectStyle = Effect::None;
    Color effectColor = Color::black();
    Vector2 effectDistance{1, 1};
    int spacingX = 0;
    int spacingY = 0;
    /// 0: no limit.
    int maxLineCount = 0;
    bool supportEncoding = true;

    const std::string& text() const { return m_text; }
    void set_text(std::string text);
    int fontSize() const { return m_font_size; }
    void set_fontSize(int size);

    /// Size of the printed text in local units after wrapping and shrinking.
    Vector2 printedSize();
    /// The font size actually printed (smaller than fontSize when shrunk).
    int finalFontSize();
    /// Lines after wrapping and clamping, as UTF-8 without markup.
    std::vector<std::string> printedLines();

    std::shared_ptr<Texture> mainTexture() const override;
    void OnFill(UIGeometry& geometry) override;
    /// Resizes to the printed size.
    void MakePixelPerfect() override;

private:
    struct Char {
        char32_t code;
        Color tint;
        bool tinted;
    };
    struct Line {
        std::vector<Char> chars;
        float width = 0.0f;
    };
    UIFont* ResolveFont() const;
    void Layout();
    std::vector<Line> Wrap(const std::vector<Char>& chars, int size, float max_width) const;
    float Advance(const std::vector<Char>& chars, size_t i, int size) const;
    void EmitGlyphs(UIGeometry& g, Vector2 offset, const Color* override_color);

    std::string m_text;
    int m_font_size = 30;
    // Layout cache, rebuilt when any input changes.
    std::string m_layout_key;
    std::vector<Line> m_lines;
    int m_final_size = 0;
    Vector2 m_printed;
};

}  // namespace engine
