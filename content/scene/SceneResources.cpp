/*
 * Registers the counter icons and flyoffs as resources built in code, and sets up the spawn pools
 * for the icons. One table drives both steps: RegisterResources makes a template and a catalogue
 * row per icon under the same path, and BuildSpawnPools later finds the template by that path.
 * RegisterResources therefore has to run first.
 */
#include "content/scene/SceneResources.h"

#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceRecords.h"
#include "app/framework/resources/ResourceRegistry.h"
#include "app/framework/resources/SpawnPoolManager.h"
#include "content/screens/FlyoffContent.h"
#include "engine/core/Core.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace content {
namespace {

struct IconResource {
    int id;
    const char* path;
    const char* sprite;
    int pooled;  // made at start-up by the spawn pools
};

// Icons are 56 UI units across: readable at a glance beside a counter.
constexpr int kIconSize = 56;

constexpr IconResource kIcons[] = {
    {ResourceIds::IconCoin, "Widgets/IconCoin", "icon_coin", 12},
    {ResourceIds::IconCash, "Widgets/IconCash", "icon_cash", 6},
    {ResourceIds::IconXP, "Widgets/IconXP", "icon_xp", 6},
    {ResourceIds::IconVipPoint, "Widgets/IconVipPoint", "icon_vippoint", 0},
};

// Gives the part after the last slash: "Widgets/IconCoin" has it at index 7, so the name starts at
// 8, "IconCoin". Without a slash, npos + 1 wraps to 0 and the whole path is returned.
std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

std::unique_ptr<engine::GameObject> IconTemplate(const IconResource& icon) {
    auto object = engine::GameObject::CreateTemplate(NameOf(icon.path));
    object->set_layer(engine::UIRoot::kLayer);
    auto* sprite = object->AddComponent<engine::UISprite>();
    sprite->set_spriteName(icon.sprite);
    sprite->SetDimensions(kIconSize, kIconSize);
    return object;
}

}  // namespace

void RegisterResources() {
    std::vector<ResourceRecords::ResourceMetaData> rows;
    for (const IconResource& icon : kIcons) {
        rows.emplace_back(icon.id, icon.path, "prefab");
        ResourceRegistry::RegisterTemplate(icon.path, IconTemplate(icon));
    }
    // Takes the same rows, so it must come before they are moved into the catalogue below.
    RegisterFlyoffTemplates(rows);
    ResourceRegistry::RegisterRecords(ResourceRecords::ASSET_FILE_NAME,
                                      std::make_shared<ResourceRecords>(std::move(rows)));
    // A catalogue loaded by an earlier run answers from the old rows; the next request loads these.
    ResourceRecords::ResetInstance();
}

void BuildSpawnPools(SpawnPoolManager& pools) {
    for (const IconResource& icon : kIcons) {
        // An icon with a count of 0, such as IconVipPoint, gets no pool entry but keeps its
        // registered template.
        if (icon.pooled <= 0)
            continue;
        SpawnPoolManager::SpawnPoolElement element;
        element.templateToSpawn = ResourceRegistry::FindTemplate(icon.path);
        element.amountToSpawn = icon.pooled;
        pools.spawnPoolElements.push_back(std::move(element));
    }
}

}  // namespace content
