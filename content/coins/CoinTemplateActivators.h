#pragma once

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace content {

/// Machine-wide sources that the coins' sound activators play. Coins share them so that a sound many
/// coins ask for at once (a gift's four coins appearing, a run of coins lost) plays once, not stacked.
struct CoinSoundSources {
    engine::AudioSource* coinLost = nullptr;       // a plain or silver coin into a gutter
    engine::AudioSource* specialAppear = nullptr;  // a special coin turning up on the field
};

/// What the coin templates do besides paying (their `ActiveReward`), put together from activators:
/// - the plain and the silver coin clunk when they fall into a gutter (the gutter itself sounds only
///   for the other items);
/// - every other special coin chimes when it turns up;
/// - the giant coin grows out of the air when it is dropped, trails sparks while it falls, booms and
///   is held by a short drag when it lands, so it settles where it hits instead of skidding on;
/// - the XP coin and the premium coin ask for their machine banners ("BonusXP", "CashCoin") when
///   collected.
/// `particles` false leaves the giant coin's trail out (lower quality levels).
void AttachCoinActivators(engine::GameObject* machine_template, const CoinSoundSources& sources,
                          bool particles);

}  // namespace content
