#pragma once
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

/// An icon that shows either a catalogue sprite or a loose texture (the texture widget wins when the
/// object has both), sized to its native pixels and scaled down to `MaxWidth` x `MaxHeight`. A
/// "silhouette" icon, when set, follows every change of this one.
class WidgetIcon2D : public engine::Component {
    DECLARE_COMPONENT(WidgetIcon2D)

public:
    engine::Handle<engine::UISprite> m_sprite;
    engine::Handle<engine::UITexture> m_texture;
    /// Never the icon's own object.
    engine::Handle<WidgetIcon2D> m_silhouette;
    int m_max_width = 0;
    int m_max_height = 0;
    /// Never enlarge beyond the native pixel size.
    bool m_clamp_scale = false;

    /// Chooses the widget that shows the icon and copies the look to the silhouette; true when there is
    /// a widget to show.
    bool validate();
    engine::UISprite* Sprite();
    engine::UITexture* Texture();
    /// The widget that shows the icon, after `validate`.
    engine::UIWidget* BasicWidget() const { return m_basic_sprite.get(); }

    /// 0 or less: no limit. Setting one re-sizes the icon.
    int MaxWidth() const { return m_max_width; }
    void set_MaxWidth(int value);
    int MaxHeight() const { return m_max_height; }
    void set_MaxHeight(int value);

    /// Native size, scaled down to the limits (floored), then the same limits on the silhouette.
    void clamp_size();
    /// Shows the sprite `sprite_name` (of `atlas` when given) on this icon and its silhouettes.
    void change_sprite(const std::string& sprite_name,
                       std::shared_ptr<engine::UISpriteCatalogue> atlas = nullptr);
    /// Shows the texture resource at `path`: a registered template carrying a texture widget. Nothing
    /// is shown for a missing path or one without a texture.
    void change_texture(const std::string& path);
    /// Shows the same texture as `widget` on this icon and its silhouettes.
    void change_texture(const engine::UITexture* widget);
    /// Takes the texture away from the texture widget (releasing this icon's hold on it).
    void unload_texture();
    /// A child "Center" at the local centre of the sprite widget, made on first use.
    engine::Transform* Center();

    /// The texture of the resource at `path`, or none.
    static std::shared_ptr<engine::Texture> LoadTexture(const std::string& path);

private:
    /// Visits this icon and the chain of silhouettes after it while `fn` answers true.
    template <class Fn>
    void for_each_in_chain(Fn&& fn);
    /// Runs `fn` on the silhouette unless this icon is already passing a change on.
    template <class Fn>
    void pass_on(Fn&& fn);
    void copy_look_to_silhouette();
    void show_texture(std::shared_ptr<engine::Texture> texture);

    engine::Handle<engine::UIWidget> m_basic_sprite;
    engine::Handle<engine::Transform> m_center;
    // Guards against silhouettes that loop back: set while this icon is part of a walk along the chain,
    // and while it passes a change on to its silhouette.
    bool m_in_walk = false;
    bool m_passing_on = false;
};
