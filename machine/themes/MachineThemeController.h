#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "machine/themes/MachineTheme.h"

/// The machine's skins: builds a theme the first time it is used, attaches its parts to the machine's
/// anchors, keeps the themes in use and releases those out of use for a minute; caches the preview
/// drawings; counts the themes unlocked since the theme page was last opened.
class MachineThemeController : public engine::Component {
    DECLARE_COMPONENT(MachineThemeController)
public:
    static constexpr int DEFAULT_THEME_ID = 1;
    static constexpr const char* LastThemePageShowLevelKey = "MachineTheme::LastThemePageShowLevel";
    static constexpr const char* DRAWING_PATH = "MachineThemeTexture/theme_drawing_";

    /// Raised with the number of themes unlocked since the page was last opened (the main page's badge).
    static inline engine::Event<int> on_cached_theme_count_changed_event;

    // Scene data: the anchors the parts attach to.
    engine::Handle<engine::Transform> m_Trans_WallLeft, m_Trans_WallRight, m_Trans_Plow, m_Trans_Body,
        m_Trans_JackportEffectLocation;
    /// The shared material of the progress lights; its "_MainTex" follows the theme.
    std::shared_ptr<engine::Material> machineLightIndicatorMaterial;
    float m_AutoReleaseInterval = 60.0f;
    float m_ExpireTime = 60.0f;
    /// Runs once before the first theme is built (the content paints the themes' textures).
    std::function<void()> prepareResources;
    /// Seconds of game time the jackpot effect plays.
    float jackportEffectDuration = 10.0f;

    /// Set-up, the last step of the machine's: wears the stored theme (or the default one when the
    /// stored id is unknown or still locked), listens for level-ups while themes remain locked, and
    /// counts the themes unlocked since the page was last opened.
    void InitializeTheme();
    /// Switches the skin; an id without a theme row is refused with a warning.
    void ChangeTheme(int themeID);
    /// The preview drawing of the theme, or null (a miss is logged once and cached).
    std::shared_ptr<engine::Texture> GetThemeDrawing(int themeID);
    /// The number of theme rows with startLevel < unlock level <= endLevel.
    static int RefreshCachedTheme(int startLevel, int endLevel);
    void CheckNewUnlockTheme(int current_level, int previous_level);
    void OnMachineThemePageShowed();
    /// Destroys the themes out of use since at least `m_ExpireTime` seconds.
    void Release();
    void MachineThemeUpdate(float elapseSeconds, float realElapseSeconds);
    /// Shows the current theme's jackpot effect for `jackportEffectDuration` seconds.
    void ShowJackportEffect();
    bool IsShowingJackportEffect() const { return m_showing_jackport; }

    /// The theme worn, or null.
    MachineTheme* CurrentMachineTheme() const;
    int CurrentThemeID() const { return m_current_id; }
    bool IsThemeBuilt(int themeID) const { return m_MachineThemeMap.count(themeID) != 0; }
    int CachedButNotShowedThemeCount() const { return m_cached_count; }
    int LastThemePageShowLevel() const { return lastThemePageShowLevel; }

    /// The theme a player of `level` wears for a stored id: the stored one when it has a row and is
    /// unlocked, else the default.
    static int UsableThemeID(int stored_id, int level);
    static bool IsThemeUnlocked(int themeID, int level);

    /// The controller of the machine (on its object), or null.
    static MachineThemeController* OfMachine(const engine::Component* machine);

    /// The machine's set-up has ended by its first frame: the theme set-up runs then.
    void Start() override { InitializeTheme(); }
    void Update() override;
    void OnDestroy() override;

private:
    MachineTheme* BuildTheme(int themeID);
    static void Attach(engine::GameObject* part, engine::Transform* anchor);
    void PlayJackport(MachineTheme* theme);
    void StopJackport(MachineTheme* theme);
    void SetCachedCount(int count);

    std::map<int, std::shared_ptr<MachineTheme>> m_MachineThemeMap;
    std::map<int, std::shared_ptr<engine::Texture>> m_MachineDrawing;
    int m_current_id = 0;
    float m_AutoReleaseTime = 0.0f;
    int lastThemePageShowLevel = 1;
    int m_cached_count = 0;
    bool m_listening_for_levels = false;
    bool m_showing_jackport = false;
    float m_jackport_start = 0.0f;
};
