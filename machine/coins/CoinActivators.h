#pragma once

class ItemCollectable;

/// The moments at which the coin system announces a coin to the activators on its template; the
/// values are the activators' trigger types.
enum class CoinTrigger { OnSpawn = 5, OnLanding = 6, OnCollection = 7, OnGutter = 8 };

/// Runs the activators of `coin` for one moment. What a coin does then (pay, sparkle, sound, popup)
/// is assembled on its template from activator components; a coin without them does nothing.
void run_coin_activators(ItemCollectable* coin, CoinTrigger trigger);
