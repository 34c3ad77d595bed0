#pragma once
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Animation.h"
#include "engine/render/Texture.h"

/// One built machine skin: the body, plow and two side-wall parts, the texture of the progress lights
/// and the jackpot effect. Parts that are missing stay empty and are skipped.
class MachineTheme {
public:
    static constexpr const char* RESOURCE_FOLDER = "MachineTheme/";

    int ThemeID = 0;
    engine::Handle<engine::GameObject> Body, Plow, LeftWall, RightWall;
    std::shared_ptr<engine::Texture> LightIndicatorTexture;
    engine::Handle<engine::Animation> JackportFX;
    engine::DateTime LastUseTime;
    bool IsInUse = false;

    /// Builds the theme's parts from the resources "MachineTheme/theme_machine..._{id}" into the scene.
    static std::unique_ptr<MachineTheme> Create(int themeID, engine::Scene& scene);
    /// Shows the parts and marks the theme in use.
    void Spawn();
    /// Hides the parts and marks the theme out of use.
    void Unspawn();
    /// Destroys every part.
    void Destroy();

    static std::string AssetName(const char* stem, int themeID);

private:
    static engine::GameObject* LoadPart(const std::string& asset_name, engine::Scene& scene);
    void ShowParts(bool shown);
};
