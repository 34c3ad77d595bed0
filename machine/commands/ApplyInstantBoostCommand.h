#pragma once
#include <functional>

#include "machine/commands/CelebrationCommand.h"
#include "rewards/boosts/BoostType.h"

/// A celebration whose effect is an instant boost: its overlay, then the boost runs with factor 1;
/// done when the boost deactivates, or at once (with a warning) when the boost cannot run.
class ApplyInstantBoostCommand : public CelebrationCommand {
public:
    /// Triggers the instant boost of the type with the factor; true when it runs, and then it calls
    /// `on_deactivate` once when it ends.
    using BoostStarter =
        std::function<bool(BoostType type, float factor, std::function<void()> on_deactivate)>;

    ApplyInstantBoostCommand(SequenceCommandCode code, std::string overlay_path, BoostType boost)
        : CelebrationCommand(code, std::move(overlay_path)), m_boost(boost) {}

    void Excute() override;
    BoostType Boost() const { return m_boost; }

    /// How instant boosts are started: installed by the boost registry once its instant boosts exist
    /// (tests script it). Without one every boost counts as missing.
    static void set_BoostStarter(BoostStarter starter) { s_starter = std::move(starter); }
    static void ResetStatics() { s_starter = nullptr; }

protected:
    void StartEffect() override;
    /// Runs right after the boost started (the jackpot adds the machine's effect).
    virtual void OnBoostStarted() {}

private:
    BoostType m_boost;
    static inline BoostStarter s_starter;
};
