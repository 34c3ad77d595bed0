#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Material;
class UIPanel;

/// Where a widget's own origin sits within its rectangle.
enum class UIPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Base of everything the UI kit draws: a rectangle of `width` x `height` UI units around its pivot,
/// a depth ordering it among the widgets of its panel (higher on top), a colour and an alpha that
/// multiplies with its parents'. Subclasses fill geometry in `OnFill`.
class UIWidget : public Component {
    DECLARE_COMPONENT(UIWidget)

public:
    using PostFill = std::function<void(UIWidget* widget, size_t first_vertex, UIGeometry& geometry)>;

    int width() const { return m_width; }
    int height() const { return m_height; }
    void set_width(int w);
    void set_height(int h);
    void SetDimensions(int w, int h);
    int depth() const { return m_depth; }
    void set_depth(int d);
    UIPivot pivot() const { return m_pivot; }
    /// Changes the pivot; with `keep_position` the rectangle stays where it is on screen.
    void set_pivot(UIPivot pivot, bool keep_position = false);
    /// (0, 0) when the pivot is bottom-left, (1, 1) top-right.
    Vector2 pivotOffset() const;
    static Vector2 PivotOffset(UIPivot pivot);

    Color color = Color::white();
    float alpha() const { return color.a; }
    void set_alpha(float a) { color.a = a; }
    /// Alpha multiplied by every parent widget's and panel's alpha.
    float finalAlpha() const;

    /// Rectangle corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;
    /// (x0, y0, x1, y1) of the drawn rectangle in local space.
    Vector4 drawingDimensions() const;
    Vector2 localSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }

    /// The nearest panel at or above this object (null when none).
    UIPanel* panel() const;
    /// True when its panel would draw it: active, visible alpha and not clipped away entirely.
    bool isVisible() const;

    /// Asks for the geometry to be rebuilt (the UI system rebuilds every frame; this bumps `change_count`).
    void MarkAsChanged() { ++m_change_count; }
    uint64_t change_count() const { return m_change_count; }

    /// The texture the geometry samples (white when untextured).
    virtual std::shared_ptr<Texture> mainTexture() const { return Texture::White(); }
    /// Fills `geometry` in local space. The base fills a plain rectangle of the widget's colour.
    virtual void OnFill(UIGeometry& geometry);
    /// Sizes the widget to the native pixel size of what it shows (nothing for the base).
    virtual void MakePixelPerfect();
    /// Runs `OnFill` with the drawing colour and then `onPostFill`.
    void Fill(UIGeometry& geometry);
    /// Widget colour with its final alpha (what `OnFill` should emit).
    Color drawingColor() const;

    /// Called after every fill with the index of the first vertex this widget added.
    PostFill onPostFill;
    /// Keeps a `UICollider` on the same object the size of this widget.
    bool autoResizeBoxCollider = true;
    /// Whether a resize keeps `aspectRatio` (width / height), following the width or the height.
    enum class AspectRatioSource { Free, BasedOnWidth, BasedOnHeight };
    AspectRatioSource keepAspectRatio = AspectRatioSource::Free;
    float aspectRatio = 1.0f;
    /// Minimum size a resize may reach.
    int minWidth = 2;
    int minHeight = 2;

    /// The widget's own draw material, when it has one: the overlay takes its flow-light values
    /// (`UIFlowLight`) for this widget's quads. Null draws the plain overlay. Widgets may share one.
    std::shared_ptr<Material> material;
    /// Runs every frame the widget is drawn, with its material, before the material's values are
    /// taken: a widget of a shared material writes its own values here.
    std::function<void(Material& material)> onRender;

private:
    int m_width = 100;
    int m_height = 100;
    int m_depth = 0;
    UIPivot m_pivot = UIPivot::Center;
    uint64_t m_change_count = 0;
};

}  // namespace engine
