/*
 * Shows the current level and the progress through it, driven by Progression's events. Actuate
 * subscribes the three handlers and Deactuate removes them, while Show fills the widgets from the
 * present state without waiting for an event. The level and percentage labels take turns: ShowXP
 * sets a deadline in `switchTimer`, and Update compares it with the clock to pick the visible one.
 * Widget references are checked before use, so an absent part is skipped.
 */
#include "data/screens/GUILevelProgressBar.h"

#include <cmath>

#include "data/progression/Progression.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"

void GUILevelProgressBar::Actuate() {
    Progression* progression = Progression::Instance();
    // The flag prevents double subscription; it stays false while there is no Progression, so a
    // later call can still subscribe.
    if (m_actuated || !progression)
        return;
    m_actuated = true;
    progression->onCurrentLevelChangeEvent.Add(this, &GUILevelProgressBar::OnCurrentLevelChange);
    progression->onLevelProgressChangeEvent.Add(this, &GUILevelProgressBar::OnLevelProgressChange);
    progression->OnLevelUpChangeEvent.Add(this, &GUILevelProgressBar::OnLevelUpChange);
}

void GUILevelProgressBar::Deactuate() {
    if (!m_actuated)
        return;
    m_actuated = false;
    if (Progression* progression = Progression::Instance()) {
        progression->onCurrentLevelChangeEvent.RemoveAll(this);
        progression->onLevelProgressChangeEvent.RemoveAll(this);
        progression->OnLevelUpChangeEvent.RemoveAll(this);
    }
}

void GUILevelProgressBar::Show() {
    const Progression* progression = Progression::Instance();
    const int level = progression ? progression->CurrentLevel() : 0;
    const float progress = progression ? progression->LevelProgress() : 0.0f;
    OnCurrentLevelChange(level);
    UpdateXPFill(progress);
    if (engine::UILabel* label = label_XP.get())
        label->set_text(std::to_string(progression ? progression->LevelProgressPercentage() : 0) + "%");
    ShowPercentage(false);
}

void GUILevelProgressBar::UpdateXPFill(float progress) {
    if (engine::UIProgressBar* bar = levelProgress.get())
        bar->set_value(progress);
    if (engine::Transform* container = p_xp_bar_container.get())
        container->set_localScale({progress, 1.0f, 1.0f});
    if (engine::ParticleSystem* particles = p_xp_bar.get())
        particles->emissionRate = progress * PARTICLES_PER_FILL;
}

void GUILevelProgressBar::HideXP() {
    // A deadline of zero has already passed, so Update goes on showing the level instead of the
    // percentage.
    switchTimer = 0.0f;
    ShowPercentage(false);
    if (engine::ParticleSystem* particles = p_xp_bar.get())
        particles->Clear();
}

void GUILevelProgressBar::ShowXP() {
    // The deadline is absolute, so a further call restarts the duration instead of adding to it:
    // at time 12 with a duration of 3, the percentage stays until 15.
    switchTimer = engine::Time::time() + xpDisplayDuration;
}

engine::Transform* GUILevelProgressBar::IconLocation() const {
    engine::UISprite* sprite = icon.get();
    return sprite ? sprite->transform() : nullptr;
}

void GUILevelProgressBar::Update() {
    if (IsInitialized)
        ShowPercentage(engine::Time::time() < switchTimer);
}

void GUILevelProgressBar::OnCurrentLevelChange(int level) {
    if (engine::UILabel* label = label_CurrentLevel.get())
        label->set_text(LEVEL_PREFIX + std::to_string(level));
}

void GUILevelProgressBar::OnLevelProgressChange(float progress) {
    UpdateXPFill(progress);
    // The cast drops the fraction: 0.999 shows as 99%, so 100% does not appear before the level is
    // full.
    if (engine::UILabel* label = label_XP.get())
        label->set_text(std::to_string(static_cast<int>(progress * 100.0f)) + "%");
}

// A level-up cuts the percentage short so that the level number is visible at once.
void GUILevelProgressBar::OnLevelUpChange(bool leveled) {
    if (leveled)
        HideXP();
    else
        ShowXP();
}

// Both labels are switched in one place with opposite values, so they are never active together.
void GUILevelProgressBar::ShowPercentage(bool percentage) {
    if (engine::UILabel* label = label_XP.get())
        label->gameObject()->SetActive(percentage);
    if (engine::UILabel* label = label_CurrentLevel.get())
        label->gameObject()->SetActive(!percentage);
}
