#pragma once
#include "engine/core/Core.h"

class Chest;
class ChestDisplay;
class ClipController;

/// How the quest screens show a chest's display model: under an anchor with the local transform reset,
/// on the UI models' layer, closed or opened, playing its complete or its in-progress idle. The rows'
/// clip chests draw through clipping materials (cut to the page's scrolling list) while they show; a
/// hidden model, and every other use of it, draws with its normal materials. Nothing for a chest
/// without a model or no chest.
class QuestChestView {
public:
    QuestChestView() = delete;

    /// Object layer of 3D models shown inside the UI, and the one they are parked on while the page
    /// that shows them is inactive.
    static constexpr int kUiModelLayer = 18;
    static constexpr int kParkedModelLayer = 17;

    /// The clip chest of a quest row, cut to the list it scrolls in while `clipped` (the page shows).
    static void Show(Chest* chest, engine::Transform* anchor, bool open, bool complete, bool clipped);
    /// The normal chest (the dash stages), not cut.
    static void ShowNormal(Chest* chest, engine::Transform* anchor, bool open, bool complete);
    /// Hides the model and gives it back its normal materials.
    static void Hide(Chest* chest);
    /// Gives the model back its normal materials (it stays where and as it is).
    static void Unclip(Chest* chest);
    /// A copy of the chest's model under `anchor` on `layer`, with its normal materials, closed and
    /// playing its complete idle (the pop-out's own copy); null without a model.
    static engine::GameObject* MakeCopy(Chest* chest, engine::Transform* anchor, int layer);
    /// Back to the model's resting pose.
    static void Reset(Chest* chest);
    /// The model's clip controller: every renderer of the model with its normal material and a
    /// clipping copy of it (made on first use; the model keeps it, in the pool too).
    static ClipController* ClipOf(ChestDisplay& display);
};
