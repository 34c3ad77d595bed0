#pragma once
#include "engine/core/Core.h"

class Chest;

/// How the quest screens show a chest's display model: under an anchor with the local transform reset,
/// closed or opened, playing its complete or its in-progress idle. Nothing for a chest without a
/// model or no chest.
class QuestChestView {
public:
    QuestChestView() = delete;

    /// The clip chest (the quest rows).
    static void Show(Chest* chest, engine::Transform* anchor, bool open, bool complete);
    /// The normal chest (the dash stages and the pop-out).
    static void ShowNormal(Chest* chest, engine::Transform* anchor, bool open, bool complete);
    static void Hide(Chest* chest);
    /// A copy of the chest's model under `anchor`, closed and playing its complete idle (the pop-out's
    /// own copy); null without a model.
    static engine::GameObject* MakeCopy(Chest* chest, engine::Transform* anchor);
    /// Back to the model's resting pose.
    static void Reset(Chest* chest);
};
