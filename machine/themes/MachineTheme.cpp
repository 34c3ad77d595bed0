/*
 * Loads the parts of one machine skin by numbered asset name and switches them on and off as a
 * set. Create instantiates the parts, Spawn and Unspawn then alternate while the skin is put on
 * and taken off, and Destroy ends its life. The use flag and time stamp kept here let an owner
 * decide which idle skins to drop.
 */
#include "machine/themes/MachineTheme.h"

#include "app/framework/resources/ResourceRegistry.h"
#include "engine/core/Log.h"
#include "machine/themes/TextureAsset.h"

std::string MachineTheme::AssetName(const char* stem, int themeID) {
    return std::string(stem) + std::to_string(themeID);
}

// A missing asset yields a warning and null, so one absent part does not stop the rest of the
// theme from being built.
engine::GameObject* MachineTheme::LoadPart(const std::string& asset_name, engine::Scene& scene) {
    const engine::GameObject* original = ResourceRegistry::FindTemplate(RESOURCE_FOLDER + asset_name);
    if (!original) {
        engine::Log::Warning("Machine theme part is null. AssetName: " + asset_name);
        return nullptr;
    }
    return scene.Instantiate(original);
}

std::unique_ptr<MachineTheme> MachineTheme::Create(int themeID, engine::Scene& scene) {
    auto theme = std::make_unique<MachineTheme>();
    theme->ThemeID = themeID;
    theme->Body = LoadPart(AssetName("theme_machineBody_", themeID), scene);
    theme->Plow = LoadPart(AssetName("theme_machinePlow_", themeID), scene);
    engine::GameObject* left = LoadPart(AssetName("theme_machineWall_", themeID), scene);
    theme->LeftWall = left;
    // Both walls share one asset: the right wall is a second copy made from the left instance.
    if (left)
        theme->RightWall = scene.Instantiate(left);
    theme->LightIndicatorTexture =
        TextureAsset::Load(RESOURCE_FOLDER + AssetName("theme_machineIndicatorTexture_", themeID));
    // The effect starts hidden and is left out of ShowParts, so putting the theme on does not show
    // it.
    if (engine::GameObject* fx = LoadPart(AssetName("theme_jackportFX_", themeID), scene)) {
        theme->JackportFX = fx->GetComponent<engine::Animation>();
        fx->SetActive(false);
    }
    return theme;
}

void MachineTheme::ShowParts(bool shown) {
    for (const auto* part : {&Body, &Plow, &LeftWall, &RightWall})
        if (engine::GameObject* object = part->get())
            object->SetActive(shown);
}

void MachineTheme::Spawn() {
    LastUseTime = engine::DateTime::Now();
    IsInUse = true;
    ShowParts(true);
}

// Stamps the time again, so idle time counts from when the skin was taken off and not from when it
// was put on.
void MachineTheme::Unspawn() {
    LastUseTime = engine::DateTime::Now();
    IsInUse = false;
    ShowParts(false);
}

// The effect object is reached through its animation, as no separate handle to it is kept.
void MachineTheme::Destroy() {
    for (const auto* part : {&Body, &Plow, &LeftWall, &RightWall})
        if (engine::GameObject* object = part->get())
            engine::Object::Destroy(object);
    if (engine::Animation* fx = JackportFX.get())
        engine::Object::Destroy(fx->gameObject());
}
