#include "content/themes/MachineThemePageContent.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/gui/GUIManager.h"
#include "app/host/FlurryAnalysis.h"
#include "app/widgets/UICenterOnClickConstrain.h"
#include "content/looks/TextureCanvas.h"
#include "content/screens/ScreenKit.h"
#include "engine/core/Core.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIFont.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteCatalogue.h"
#include "engine/ui/UITexture.h"
#include "machine/themes/GUIMachineThemeItem.h"
#include "machine/themes/MachineThemePage.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

constexpr int kEntryWidth = 620;
constexpr int kEntryHeight = 190;
constexpr int kEntryGap = 20;
// The list's window: about four entries; the rest scroll into view.
constexpr int kWindowWidth = 660;
constexpr int kWindowHeight = 880;
// Centred on the page: the centring component centres entries on the window's own origin.
constexpr float kWindowY = 0.0f;

const Color kTitleColors[] = {{0.75f, 0.1f, 0.12f, 1},
                              {0.95f, 0.45f, 0.7f, 1},
                              {0.1f, 0.45f, 0.7f, 1},
                              {0.2f, 0.55f, 0.2f, 1},
                              {0.35f, 0.2f, 0.6f, 1}};

const char* const kTitleNames[] = {"CLASSIC", "CANDY", "OCEAN", "JUNGLE", "SPACE"};

/// A title plate: the theme's name in white on a pill of its colour with a white rim.
void AddTitleSprite(engine::UISpriteCatalogue& atlas, const std::string& sprite, const char* title,
                    Color color) {
    constexpr int kW = 220, kH = 52;
    content::looks::TextureCanvas canvas(kW, kH, Color::white());
    auto pill = [](float inset) {
        return [inset](engine::Vector2 p) {
            const float r = kH * 0.5f - inset;
            const float cx = std::clamp(p.x, kH * 0.5f, kW - kH * 0.5f);
            const float dx = p.x - cx, dy = p.y - kH * 0.5f;
            return std::sqrt(dx * dx + dy * dy) - r;
        };
    };
    // The canvas paints colour only: the outline of the pill becomes the sprite's alpha.
    const content::looks::TextureCanvas::Mask outline = canvas.Cover(pill(0.5f));
    canvas.Paint(pill(3.5f), color);
    if (const auto& font = engine::UIFont::DefaultBold()) {
        const std::u32string text = engine::UIFont::DecodeUtf8(title);
        canvas.Paint(canvas.CoverText(*font, text, 30, {kW * 0.5f + 1.5f, kH * 0.5f - 1.5f}),
                     Color{0, 0, 0, 0.45f});
        canvas.Paint(canvas.CoverText(*font, text, 30, {kW * 0.5f, kH * 0.5f}), Color::white());
    }
    // The canvas keeps its rows from the bottom; sprites want the top row first.
    const std::vector<uint8_t> bottom_up = canvas.ColorBytes();
    std::vector<uint8_t> top_down(bottom_up.size());
    const size_t row = static_cast<size_t>(kW) * 4;
    for (int y = 0; y < kH; ++y) {
        std::copy_n(bottom_up.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    top_down.begin() + static_cast<std::ptrdiff_t>((kH - 1 - y) * row));
        for (int x = 0; x < kW; ++x)
            top_down[static_cast<size_t>((kH - 1 - y) * kW + x) * 4 + 3] = static_cast<uint8_t>(
                std::clamp(outline[static_cast<size_t>(y * kW + x)], 0.0f, 1.0f) * 255.0f);
    }
    atlas.AddImage(sprite, kW, kH, std::move(top_down));
}

void RegisterSprites() {
    auto& atlas = *engine::UISpriteCatalogue::Default();
    if (atlas.Contains("theme_entry"))
        return;
    atlas.AddRoundedRect("theme_entry", 64, 64, 18.0f, Color{0.12f, 0.13f, 0.2f, 0.95f}, 3.0f,
                         Color{0.5f, 0.55f, 0.7f, 1});
    atlas.AddRoundedRect("theme_selected", 64, 64, 18.0f, Color{0, 0, 0, 0}, 6.0f,
                         Color{1.0f, 0.85f, 0.25f, 1});
    atlas.AddRoundedRect("theme_lock", 48, 48, 10.0f, Color{0.05f, 0.05f, 0.08f, 0.78f});
    atlas.AddRoundedRect("theme_page_back", 64, 64, 20.0f, Color{0.07f, 0.08f, 0.14f, 0.97f});
    atlas.AddCircle("theme_button", 64, Color{0.9f, 0.3f, 0.3f, 1}, 4.0f, Color::white());
    for (size_t i = 0; i < GUIMachineThemeItem::titleSpriteNames.size(); ++i)
        AddTitleSprite(atlas, GUIMachineThemeItem::titleSpriteNames[i], kTitleNames[i], kTitleColors[i]);
}

using screenkit::Child;

/// This page's sprites keep their corners and borders at any size.
engine::UISprite* Sprite(GameObject* parent, const std::string& name, const std::string& sprite,
                         Vector3 position, int w, int h, int depth) {
    engine::UISprite* s = screenkit::Sprite(parent, name, sprite, position, w, h, depth);
    s->type = engine::UISprite::Type::Sliced;
    return s;
}

/// The list entry: every theme's entry is a copy of this one.
GameObject* BuildEntryTemplate(GameObject* grid, engine::UIScrollView* scroll_view) {
    GameObject* entry = Child(grid, "Theme");
    engine::UISprite* back = Sprite(entry, "button", "theme_entry", {0, 0, 0}, kEntryWidth, kEntryHeight, 1);
    screenkit::MakeButton(back);
    // A drag over an entry scrolls the list; a click centres the list on it.
    back->gameObject()->AddComponent<engine::UIDragScrollView>()->scrollView = scroll_view;
    back->gameObject()->AddComponent<UICenterOnClickConstrain>();
    auto* drawing = Child(entry, "drawing", {-150, 0, 0})->AddComponent<engine::UITexture>();
    drawing->SetDimensions(256, 160);
    drawing->set_depth(2);
    screenkit::Sprite(entry, "title", GUIMachineThemeItem::titleSpriteNames[0], {150, 40, 0}, 220, 52, 3);
    screenkit::Label(entry, "unlockLevel", {150, -40, 0}, 28, 4, "Required level 1");
    Sprite(entry, "selected", "theme_selected", {0, 0, 0}, kEntryWidth + 8, kEntryHeight + 8, 6);
    GameObject* lock = Child(entry, "lock");
    Sprite(lock, "Shade", "theme_lock", {0, 0, 0}, kEntryWidth, kEntryHeight, 7);
    screenkit::Label(lock, "Text", {0, 0, 0}, 44, 8, "LOCKED");
    return entry;
}

}  // namespace

MachineThemePage* BuildMachineThemePage(GameObject* ui_root, GUIManager* gui) {
    if (!ui_root)
        return nullptr;
    GameObject* go = ui_root->CreateChild("MachineThemePage");
    auto* panel = go->AddComponent<engine::UIPanel>();
    panel->depth = 40;
    auto* page = go->AddComponent<MachineThemePage>();
    // The page's sprites are painted when it first shows, not while the game starts.
    page->prepareResources = RegisterSprites;
    page->panel = panel;
    Sprite(go, "Background", "theme_page_back", {0, 0, 0}, 700, 1260, 0);
    screenkit::Label(go, "Title", {0, 560, 0}, 48, 2, "MACHINE THEMES");
    // The close button shows its cross, as on every other page.
    page->backButton =
        screenkit::MakeButton(Sprite(go, "button_back", "button_close", {-300, 580, 0}, 80, 80, 3));
    GameObject* window = Child(go, "ScrollView", {0, kWindowY, 0});
    auto* clip = window->AddComponent<engine::UIPanel>();
    clip->depth = panel->depth + 1;
    clip->clipping = engine::UIClipping::SoftClip;
    clip->baseClipRegion = {0, 0, kWindowWidth, kWindowHeight};
    clip->clipSoftness = {0, 24};
    auto* scroll_view = window->AddComponent<engine::UIScrollView>();
    scroll_view->movement = engine::UIScrollView::Movement::Vertical;
    page->scrollView = scroll_view;
    // The first entry's centre sits one half entry below the window's top edge.
    const float first_y = kWindowHeight * 0.5f - (kEntryHeight + kEntryGap) * 0.5f;
    auto* grid = Child(window, "grid", {0, first_y, 0})->AddComponent<engine::UIGrid>();
    grid->arrangement = engine::UIGrid::Arrangement::Vertical;
    grid->cellWidth = static_cast<float>(kEntryWidth);
    grid->cellHeight = static_cast<float>(kEntryHeight + kEntryGap);
    page->grid = grid;
    page->themeItemTemplate = BuildEntryTemplate(grid->gameObject(), scroll_view);
    if (gui) {
        gui->machineThemePage = page;
        gui->allPopups.emplace_back(page);
    }
    return page;
}

}  // namespace content
