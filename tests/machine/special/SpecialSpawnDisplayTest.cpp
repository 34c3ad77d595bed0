// The special-spawn display: the idle wave scrolls the picture strip, a spawn holds its picture.
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "machine/special/SpecialSpawnDisplay.h"

TEST(SpecialSpawnDisplayTest, HoldsTheSpawnedPictureAndWavesWhenIdle) {
    engine::Engine engine;
    auto* display = engine.scene().CreateGameObject("Display")->AddComponent<SpecialSpawnDisplay>();
    display->material = engine::Material::Create(engine::ShaderType::Unlit);
    // With the wave scale at 0 the offset alone picks the picture, and running three frames must
    // not move it: offset 26 shows picture 26. The texture scale is one picture's share of the
    // strip, so the texture offset is 26 such shares.
    display->material->SetFloat("_WaveScale", 0.0f);
    display->material->SetFloat("_WaveOffset", 26.0f);
    engine.RunFrames(3, 0.1);
    EXPECT_EQ(display->ShownPicture(), 26);
    EXPECT_FLOAT_EQ(display->material->mainTextureOffset().x, 26.0f / SpecialSpawnDisplay::kPictureCount);
    EXPECT_FLOAT_EQ(display->material->mainTextureScale().x, 1.0f / SpecialSpawnDisplay::kPictureCount);

    // Idle: the strip moves on, skipping the excluded picture.
    display->material->SetFloat("_WaveScale", 3.0f);
    display->material->SetFloat("_ExcludeIndex", 1.0f);
    std::vector<int> shown;
    for (int i = 0; i < 40; ++i) {
        engine.RunFrames(1, 0.1);
        shown.push_back(display->ShownPicture());
    }
    // This compares just the first and last of the forty samples, so it depends on the strip not
    // being back at its starting picture on the last frame.
    EXPECT_NE(shown.front(), shown.back());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), 0);

    const auto strip = SpecialSpawnDisplay::BuildPictureStrip();
    ASSERT_NE(strip, nullptr);
    // Each picture takes 16 pixels of the strip's width.
    EXPECT_EQ(strip->width(), 16 * SpecialSpawnDisplay::kPictureCount);
}
