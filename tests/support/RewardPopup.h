#pragma once
#include <gtest/gtest.h>

#include "app/gui/GUIManager.h"
#include "store/ads/IncentiveRewardDialog.h"
#include "tests/support/GameHarness.h"

/// Collects the reward popup a completed video opened (it pays on its hide) and lets it close.
inline void CollectRewardPopup(GameHarness& game) {
    auto* popup = dynamic_cast<IncentiveRewardDialog*>(GUIManager::IncentiveRewardDialog());
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->enabled());
    popup->HideGUIPopup(nullptr);
    game.RunSeconds(1.0);
}
