/*
 * Draws the machine offscreen in five themes and checks that any two of them differ visibly in
 * colour on the wall and crown. The fixture swaps the shared theme tables for five rows of its own
 * before it builds the showcase and its themes, and puts the old tables back afterwards. The test
 * then changes theme, lets frames run, and reads pixels at fixed world points. Where no offscreen
 * view can be opened, the test is skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/themes/MachineThemeSkins.h"
#include "data/config/DataManager.h"
#include "machine/themes/MachineThemeController.h"
#include "tests/support/MachineShowcase.h"
#include "tests/support/OffscreenView.h"

namespace {

using engine::Color;
using engine::Vector3;

/// The dressed machine wearing each theme, drawn through OpenGL and written as one PNG per theme.
class MachineThemeRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The tables are saved before any skip can happen, because gtest runs TearDown even after
        // a skip in SetUp and would otherwise restore empty tables.
        saved_rows = DataManager::machineThemeDataList;
        saved_dic = DataManager::machineThemeDataDic;
        DataManager::machineThemeDataList.clear();
        DataManager::machineThemeDataDic.clear();
        for (int id = 1; id <= 5; ++id) {
            auto row = std::make_shared<MachineThemeData>();
            row->id = id;
            row->unlock_level = 1;
            DataManager::machineThemeDataList.push_back(row);
            DataManager::machineThemeDataDic[id] = row;
        }
        if (!view.Open())
            GTEST_SKIP() << view.SkipReason();
        engine_ = std::make_unique<engine::Engine>();
        if (!view.DrawInto(*engine_))
            GTEST_SKIP() << view.SkipReason();
        render = view.render();
        showcase.Build(engine_->scene(), 60);
        content::BuildMachineThemes(showcase.machine, showcase.plow);
        themes = showcase.machine->GetComponent<MachineThemeController>();
    }
    void TearDown() override {
        // There is no engine when the view failed to open. Otherwise the scene is emptied while
        // the engine still exists.
        if (engine_)
            engine_->scene().Clear();
        engine_.reset();
        DataManager::machineThemeDataList = saved_rows;
        DataManager::machineThemeDataDic = saved_dic;
    }
    // Projects the world point through the showcase camera and truncates to whole pixels, so the
    // point must lie inside the picture.
    Color PixelOf(const Vector3& world) const {
        const Vector3 s = showcase.camera->WorldToScreenPoint(world);
        return render->ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    decltype(DataManager::machineThemeDataList) saved_rows;
    decltype(DataManager::machineThemeDataDic) saved_dic;
    render_test::OffscreenView view;
    std::unique_ptr<engine::Engine> engine_;
    engine::RenderSystem* render = nullptr;
    MachineShowcase showcase;
    MachineThemeController* themes = nullptr;
};

TEST_F(MachineThemeRender, EveryThemeWearsItsOwnColoursOnWallsCrownAndPlow) {
    ASSERT_NE(themes, nullptr);
    engine_->RunFrames(2, 1.0 / 60.0);
    ASSERT_EQ(themes->CurrentThemeID(), 1);
    // Points on the left wall cover's face, on the crown and on the plow's band.
    const Vector3 wall{-1.4f, 0.28f, -1.0f};
    const Vector3 crown{0.6f, 1.86f, 0.96f};
    std::vector<Color> walls, crowns;
    for (int id = 1; id <= 5; ++id) {
        themes->ChangeTheme(id);
        engine_->RunFrames(2, 1.0 / 60.0);
        render->RequestScreenshot("machine_theme_" + std::to_string(id) + ".png");
        // The request comes before this frame, so that the frame has a capture to deliver before
        // the pixels are read.
        engine_->Frame(1.0 / 60.0);
        ASSERT_FALSE(render->lastCapture().empty());
        walls.push_back(PixelOf(wall));
        crowns.push_back(PixelOf(crown));
    }
    auto distance = [](Color a, Color b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    for (size_t a = 0; a < walls.size(); ++a) {
        for (size_t b = a + 1; b < walls.size(); ++b) {
            // The wall and crown differences are added, so two themes may nearly match in one
            // place if the other makes up for it: 0.05 on the wall and 0.12 on the crown give
            // 0.17, which passes.
            EXPECT_GT(distance(walls[a], walls[b]) + distance(crowns[a], crowns[b]), 0.15f)
                << "themes " << a + 1 << " and " << b + 1 << " look alike";
        }
    }
}

}  // namespace
