/*
 * Checks that the overlay model camera drives the Camera beside it: one layer, depth-only clear
 * and one unit per pixel, also after a screen resize.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayModelCamera.h"
#include "engine/render/Screen.h"

using namespace engine;

TEST(OverlayModelCamera, DrawsOnlyItsLayerOverWhatIsDrawnOneUnitPerPixel) {
    Engine engine;
    Screen::SetSize(540, 960);
    GameObject* object = engine.scene().CreateGameObject("ModelCamera");
    auto* camera = object->AddComponent<Camera>();
    auto* model = object->AddComponent<OverlayModelCamera>();
    model->modelLayer = 18;
    model->Sync();
    EXPECT_TRUE(camera->orthographic);
    // Half the screen height: 960 / 2.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 480.0f);
    EXPECT_EQ(camera->cullingMask, 1u << 18);
    EXPECT_EQ(camera->clearFlags, Camera::ClearFlags::Depth);
    Screen::SetSize(720, 1280);
    // No second Sync call, so the frame itself must pick up the new height.
    engine.RunFrames(1, 0.02);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 640.0f);
}
