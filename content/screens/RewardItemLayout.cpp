/*
 * Hangs a reward item's parts on an object and hands the widgets and anchors to its RewardItem
 * component. Anchor makes each model mount at the same depth and tilt, and varies only the scale,
 * so models of different world sizes read alike in the interface.
 */
#include "content/screens/RewardItemLayout.h"

#include <string>

#include "content/machine/TolvaneGeometry.h"
#include "engine/core/Core.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "rewards/chests/RewardItem.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

// The models stand between the interface's plane and the model camera, which sits 100 units in front.
constexpr float kModelDepth = -50.0f;
constexpr float kModelSize = 72.0f;  // UI units across
// Faces turned to the viewer, then tipped back a little so the rim shows.
const Vector3 kFaceTheViewer{-68.0f, 0.0f, 0.0f};

engine::Transform* Anchor(GameObject* parent, const char* name, float world_size, float y = 18.0f) {
    GameObject* anchor = parent->CreateChild(name);
    anchor->transform()->set_localPosition({0.0f, y, kModelDepth});
    anchor->transform()->set_localEulerAngles(kFaceTheViewer);
    // The scale is interface units per world unit, so a larger world_size gives a smaller scale.
    // With 0.4 it is 72 / 0.4 = 180, and a model 0.4 across measures 72 units.
    const float scale = kModelSize / world_size;
    anchor->transform()->set_localScale({scale, scale, scale});
    return anchor->transform();
}

}  // namespace

RewardItem* BuildRewardItem(GameObject* target) {
    auto* item = target->AddComponent<RewardItem>();
    GameObject* icon = target->CreateChild("Icon");
    icon->transform()->set_localPosition({0, 20, 0});
    item->sprite_Icon = icon->AddComponent<engine::UISprite>();
    item->sprite_Icon->SetDimensions(84, 84);
    // Starts inactive, so the icon draws nothing until something activates it.
    icon->SetActive(false);
    GameObject* label = target->CreateChild("label_Description");
    label->transform()->set_localPosition({0, -45, 0});
    item->label_Description = label->AddComponent<engine::UILabel>();
    item->label_Description->set_fontSize(26);
    item->label_Description->overflow = engine::UILabel::Overflow::ResizeFreely;
    item->normalCoinLocation = Anchor(target, "normalCoinLocation", tolvane::kCoinDiameter);
    // Understating the diameter enlarges the coin: it comes out 72 / 0.85, about 85 units across,
    // against 72 for the normal coin.
    item->giantCoinLocation = Anchor(target, "giantCoinLocation", tolvane::kGiantCoinDiameter * 0.85f);
    item->prizeLocation = Anchor(target, "prizeLocation", 0.4f);
    item->keyLocation = Anchor(target, "keyLocation", 0.4f);
    item->badgeLocation = Anchor(target, "badgeLocation", 0.44f);
    return item;
}

}  // namespace content
