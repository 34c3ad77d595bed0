#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "app/gui/GUIManager.h"
#include "data/config/DataManager.h"
#include "hud/page/Loading.h"
#include "hud/page/LoadingCosmetic.h"
#include "root/startup/AppMain.h"
#include "tests/support/GameHarness.h"
#include "tools/BootLoader.h"

namespace {

using Step = BootLoader::Step;

// The percent the player sees this frame: the boot screen's, then the cover's.
int ShownPercent(engine::Scene& scene) {
    if (const Loading* boot = scene.FindObjectOfType<Loading>())
        return boot->displayProgress;
    const LoadingCosmetic* cover = GUIManager::LoadingCosmetic();
    return cover ? cover->Percent() : -1;
}

// A headless run holds its frame while the files are read; a windowed one draws on.
TEST(BootLoader, TheBootScreenHandsOverToTheMainSceneStepByStepWithoutLosingAPercent) {
    for (const bool holds_frame : {true, false}) {
        SCOPED_TRACE(holds_frame ? "headless" : "windowed");
        GameHarnessOptions options;
        options.build_main_scene = false;
        GameHarness game(options);
        game.Boot();
        BootLoader boot(game.engine(), std::chrono::steady_clock::now(), nullptr, nullptr);
        boot.Begin();
        std::vector<int> shown;
        for (int frame = 0; frame < 400 && !boot.IsDone(); ++frame) {
            while (holds_frame && boot.HoldsFrame()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                boot.Advance();
            }
            if (!holds_frame)  // a drawn frame takes its time
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
            game.Frame();
            shown.push_back(ShownPercent(game.engine().scene()));
            boot.Advance();
        }
        ASSERT_TRUE(boot.IsDone());

        // Every step once, the main scene only after it was asked for and its files were in.
        std::vector<Step> order;
        for (const BootLoader::Report& report : boot.Reports())
            order.push_back(report.step);
        ASSERT_EQ(order.size(), static_cast<size_t>(BootLoader::kStepCount));
        EXPECT_EQ(order.front(), Step::BootScreenShown);
        EXPECT_EQ(order[3], Step::MainSceneBuilt);
        EXPECT_EQ(order[4], Step::MainSceneStarted);
        EXPECT_EQ(order[5], Step::LoadingComplete);
        EXPECT_EQ(boot.Reports()[0].frame, 1);
        if (holds_frame) {
            EXPECT_EQ(boot.Reports()[3].frame, 3) << "two idle frames, then the switch";
        }
        ASSERT_NE(AppMain::Instance(), nullptr);
        EXPECT_TRUE(AppMain::Instance()->IsStartupComplete());
        EXPECT_GE(boot.FilesFromReadAhead(), DataManager::kTableNames.size());

        // From the boot screen's first count to the cover's 100, one percent a frame, none skipped.
        auto first = std::find(shown.begin(), shown.end(), 1);
        ASSERT_NE(first, shown.end());
        for (auto it = first + 1; it != shown.end() && *(it - 1) < 100; ++it)
            EXPECT_EQ(*it, *(it - 1) + 1) << "frame " << (it - shown.begin() + 1);
        EXPECT_EQ(shown.back(), 100);
    }
}

}  // namespace
