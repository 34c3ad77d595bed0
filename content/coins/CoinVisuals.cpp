#include "content/coins/CoinVisuals.h"

#include "content/coins/CoinTemplates.h"
#include "content/looks/CoinDressing.h"
#include "content/looks/CoinLook.h"

namespace content {

engine::Transform* DressCoinTemplate(engine::GameObject* coin, const CoinKind& kind) {
    return looks::DressCoin(coin, looks::CoinLookForItem(kind.data_id));
}

}  // namespace content
