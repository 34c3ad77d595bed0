/*
 * Shows a sprite or texture within optional size limits and repeats changes on a linked silhouette
 * icon, which may have a silhouette of its own. Changes start at validate(), which finds the
 * widget and hands the current look on. A new sprite name or texture widget walks the whole chain
 * through for_each_in_chain, while limits and textures loaded by path go on link by link through
 * pass_on. Two flags stop loops: m_in_walk marks icons of a running walk, m_passing_on an icon
 * busy handing a change on.
 */
#include "app/widgets/WidgetIcon2D.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/framework/helpers/GameHelper.h"
#include "app/framework/resources/ResourceRegistry.h"
#include "app/framework/resources/UIHelper.h"
#include "app/framework/routines/GameHelperZv.h"

template <class Fn>
void WidgetIcon2D::for_each_in_chain(Fn&& fn) {
    // Every icon of the walk stays marked until the walk ends, so a silhouette chain that loops back
    // ends the walk.
    std::vector<engine::Handle<WidgetIcon2D>> walked;
    for (WidgetIcon2D* icon = this; icon && !icon->m_in_walk; icon = icon->m_silhouette.get()) {
        // Marked before fn runs, so that validate() inside fn does not push the icon's look down
        // the chain as well.
        icon->m_in_walk = true;
        walked.emplace_back(icon);
        if (!fn(*icon))
            break;
    }
    // The walk keeps handles, not pointers, so an icon destroyed by a callback is skipped here.
    for (const auto& icon : walked)
        if (icon)
            icon->m_in_walk = false;
}

template <class Fn>
void WidgetIcon2D::pass_on(Fn&& fn) {
    WidgetIcon2D* silhouette = m_silhouette.get();
    // A silhouette that is itself passing a change on is upstream of this one: the chain loops.
    if (!silhouette || m_passing_on || silhouette->m_passing_on)
        return;
    m_passing_on = true;
    fn(*silhouette);
    m_passing_on = false;
}

// Not a pure check: outside a walk, each call also copies the look to the silhouette, so even the
// Sprite() and Texture() getters do so.
bool WidgetIcon2D::validate() {
    if (!m_basic_sprite) {
        if (!m_sprite)
            m_sprite = GetComponent<engine::UISprite>();
        if (engine::UISprite* sprite = m_sprite.get()) {
            sprite->type = engine::UISprite::Type::Simple;
            m_basic_sprite = static_cast<engine::UIWidget*>(sprite);
        }
        if (!m_texture)
            m_texture = GetComponent<engine::UITexture>();
        // Runs after the sprite case, so an object with both widgets is sized by its texture.
        if (engine::UITexture* texture = m_texture.get())
            m_basic_sprite = static_cast<engine::UIWidget*>(texture);
    }
    // An icon that is its own silhouette, or shares its object with it, would copy onto itself, so
    // the link is dropped before the copy.
    if (m_silhouette && m_silhouette->gameObject() == gameObject())
        m_silhouette = engine::Handle<WidgetIcon2D>();
    copy_look_to_silhouette();
    return static_cast<bool>(m_basic_sprite);
}

void WidgetIcon2D::copy_look_to_silhouette() {
    if (m_in_walk)
        return;  // the walk of the change in progress reaches the silhouette itself
    pass_on([this](WidgetIcon2D& silhouette) {
        if (engine::UISprite* sprite = m_sprite.get())
            silhouette.change_sprite(sprite->spriteName());
        else
            silhouette.change_texture(m_texture.get());
    });
}

engine::UISprite* WidgetIcon2D::Sprite() {
    validate();
    return m_sprite.get();
}

engine::UITexture* WidgetIcon2D::Texture() {
    validate();
    return m_texture.get();
}

void WidgetIcon2D::set_MaxWidth(int value) {
    m_max_width = value;
    clamp_size();
}

void WidgetIcon2D::set_MaxHeight(int value) {
    m_max_height = value;
    clamp_size();
}

void WidgetIcon2D::clamp_size() {
    if (!validate())
        return;
    engine::UIWidget* widget = m_basic_sprite.get();
    widget->keepAspectRatio = engine::UIWidget::AspectRatioSource::Free;
    // Measured afresh after this call, so that repeated clamping does not scale an already scaled
    // size.
    widget->MakePixelPerfect();
    const float width = static_cast<float>(widget->width());
    const float height = static_cast<float>(widget->height());

    // A side of no size sets no limit (a missing sprite or texture must not divide by zero).
    float scale = 1.0f;
    if (m_max_width > 0 && width > 0.0f)
        scale = static_cast<float>(m_max_width) / width;
    if (m_max_height > 0 && height > 0.0f) {
        // Without a width limit, infinity lets the height alone decide. A 200 x 100 picture with
        // limits 100 and 80 gets the smaller of 0.5 and 0.8, and so becomes 100 x 50.
        const float limit = m_max_width > 0 && width > 0.0f ? scale : std::numeric_limits<float>::infinity();
        scale = std::fmin(limit, static_cast<float>(m_max_height) / height);
    }
    // Keeps small pictures from growing: 50 x 50 under limits of 100 would otherwise be doubled.
    if (m_clamp_scale)
        scale = engine::Mathf::Clamp01(scale);
    widget->SetDimensions(static_cast<int>(std::floor(scale * width)),
                          static_cast<int>(std::floor(scale * height)));

    pass_on([this](WidgetIcon2D& silhouette) {
        silhouette.set_MaxWidth(m_max_width);
        silhouette.set_MaxHeight(m_max_height);
    });
}

void WidgetIcon2D::change_sprite(const std::string& sprite_name,
                                 std::shared_ptr<engine::UISpriteCatalogue> atlas) {
    if (sprite_name.empty())
        return;
    for_each_in_chain([&](WidgetIcon2D& icon) {
        // Returning false ends the walk, so icons beyond one without a widget keep their old look.
        if (!icon.validate())
            return false;
        engine::UISprite* sprite = icon.m_sprite.get();
        if (sprite && atlas)
            sprite->atlas = atlas;
        GameHelper::SetActive(icon.gameObject(), true);
        if (sprite)
            sprite->set_spriteName(sprite_name);
        // The new sprite may have another size, so the limits are applied again after the name is
        // set.
        icon.clamp_size();
        return true;
    });
}

std::shared_ptr<engine::Texture> WidgetIcon2D::LoadTexture(const std::string& path) {
    const engine::GameObject* resource = ResourceRegistry::FindTemplate(path);
    const engine::UITexture* widget = resource ? resource->GetComponent<engine::UITexture>() : nullptr;
    return widget ? widget->texture : nullptr;
}

void WidgetIcon2D::show_texture(std::shared_ptr<engine::Texture> texture) {
    GameHelper::SetActive(gameObject(), true);
    if (engine::UITexture* widget = m_texture.get())
        widget->set_mainTexture(std::move(texture));
    clamp_size();
}

void WidgetIcon2D::change_texture(const std::string& path) {
    if (!validate())
        return;
    // A path without a template or texture yields null, which clears the texture widget instead of
    // keeping the old picture.
    show_texture(LoadTexture(path));
    // Hands over the widget just filled, so the silhouette takes the same texture without looking
    // the path up again.
    pass_on([this](WidgetIcon2D& silhouette) { silhouette.change_texture(m_texture.get()); });
}

void WidgetIcon2D::change_texture(const engine::UITexture* widget) {
    if (!widget)
        return;
    // The handle lets each step check that the source still exists; the const_cast only serves to
    // build it, and the source is just read.
    const engine::Handle<engine::UITexture> source(const_cast<engine::UITexture*>(widget));
    for_each_in_chain([&](WidgetIcon2D& icon) {
        if (!source || !icon.validate())
            return false;
        icon.show_texture(source->texture);
        return true;
    });
}

// Empties this icon's widget only; this call neither resizes it nor passes the change to the
// silhouette.
void WidgetIcon2D::unload_texture() {
    if (engine::UITexture* widget = m_texture.get())
        widget->set_mainTexture(nullptr);
}

engine::Transform* WidgetIcon2D::Center() {
    if (!m_center)
        m_center = GameHelperZv::add_child<engine::Transform>(this, "Center");
    // Fills in m_sprite if it was not looked up yet, as the centre below is computed from it.
    validate();
    engine::Transform* center = m_center.get();
    if (center) {
        const engine::Vector2 c = UIHelper::local_center(m_sprite.get());
        // Set again on each call to follow the sprite's current centre; z is kept as it was.
        center->set_localPosition({c.x, c.y, center->localPosition().z});
    }
    return center;
}
