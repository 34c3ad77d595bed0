#pragma once
#include <string>

#include "engine/core/Core.h"

/// Which of a chest model's four variants shows.
enum class ChestState { ClipClose = 0, ClipOpen = 1, NormalClose = 2, NormalOpen = 3 };

/// A chest's 3D model: a clip chest and a normal chest, each open or closed, with the lids the open
/// states turn, a decoration of the normal chest and where the remaining-reward count shows. The two
/// "animators" are tweens on the variants' roots, played by state name ("Appear", "Open_01",
/// "Open_02", "Idle_DoNothing", "Idle_Complete", "Idle_InProgress").
class ChestDisplay : public engine::Component {
    DECLARE_COMPONENT(ChestDisplay)
public:
    // Set in the template.
    int id = 0;
    bool isSuitCase = false;
    bool isFirstOpenAnimationSpecial = false;
    engine::Handle<engine::GameObject> clipClose, clipOpen, normalClose, normalOpen;
    /// The roots the clip and the normal animations move (each holds its close and open variants).
    engine::Handle<engine::Transform> animatorNormalChest, animatorClipChest;
    engine::Handle<engine::Transform> clipOpenChestTop, normalCloseChestTop;
    /// Reference local rotations (Euler degrees) of an open and a closed lid; a lid hinged at the
    /// back opens by turning about +x (its front edge rises), as far as the open variant stands.
    engine::Vector3 openState{80.0f, 0.0f, 0.0f};
    engine::Vector3 closeState{0.0f, 0.0f, 0.0f};
    engine::Handle<engine::GameObject> decoration_NC;
    engine::Handle<engine::Transform> rewardCountLocation;

    static constexpr float kSuitcasePerspectiveScale = 640.0f;
    static constexpr float kSuitcaseScale = 220.0f;

    int ID() const { return id; }
    bool IsSuitCase() const { return isSuitCase; }
    bool IsFirstOpenAnimationSpecial() const { return isFirstOpenAnimationSpecial; }
    engine::Transform* RewardCountLocation() const { return rewardCountLocation.get(); }

    /// Exactly the state's variant is active; ClipOpen swings the clip lid open.
    void SetChestState(ChestState state);
    ChestState State() const { return m_state; }
    void PlayChestAppearAnimation();
    void PlayOpenChestAnimation_Normal();
    void PlayOpenChestAnimation_Special();
    void PlayCompleteChestAnimation();
    void PlayInProgressChestAnimation();
    void Reset();
    void ResetAnimation();
    void PlayScratchOffAnimation(const std::string& state);
    void ResetScratchOffAnimation();
    void PrepareSuitcaseForPerspectiveDisplay();
    void ResetSuitcaseProperty();

    /// The state each animator plays last (empty: none yet).
    const std::string& NormalAnimatorState() const { return m_normal_state; }
    const std::string& ClipAnimatorState() const { return m_clip_state; }

    void OnDestroy() override;

private:
    void PlayOpen(const char* state, bool showDecoration);
    void PlayNormal(const std::string& state);
    void PlayClip(const std::string& state);
    /// The variants' scale: one chest unit in the animated roots' space.
    float VariantScale() const;
    static void Animate(engine::Transform* root, const std::string& state, float unit);
    void ScaleVariants(float scale);

    ChestState m_state = ChestState::ClipClose;
    std::string m_normal_state;
    std::string m_clip_state;
    engine::RoutineHandle m_restart;
};
