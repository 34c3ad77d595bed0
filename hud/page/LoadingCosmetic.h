#pragma once
#include "app/startup/GameShell.h"
#include "engine/core/Core.h"

/// The loading cover: counts its percent up by one a frame to 100, then completes at once for a new
/// player or shows the welcome-back dialog with the coins earned away to a returning one.
class LoadingCosmetic : public engine::Component {
    DECLARE_COMPONENT(LoadingCosmetic)
public:
    static constexpr const char* LOADING_PERCENT_KEY = "LoadingPercent";

    /// Raised once when the cover completes; the game-wide event, so the floors below listen too.
    static inline engine::Event<>& onLoadingCompleteEvent = GameShell::on_loading_complete_event;

    int Percent() const { return m_percent; }
    bool IsComplete() const { return m_complete; }
    void Complete();

    void Start() override;
    void Update() override;

private:
    int m_percent = 0;
    bool m_reached_full = false;
    bool m_complete = false;
};
