#pragma once

namespace engine {
class GameObject;
}
class RewardItem;

namespace content {

/// A reward item on `target`: the resource icon, the description below it and the anchors its coin,
/// prize and badge models show under (scaled and turned so a model reads about 70 UI units across,
/// tilted towards the viewer).
RewardItem* BuildRewardItem(engine::GameObject* target);

}  // namespace content
