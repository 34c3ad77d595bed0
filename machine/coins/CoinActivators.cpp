#include "machine/coins/CoinActivators.h"

void run_coin_activators(ItemCollectable*, CoinTrigger) {
    // The activator components and their dispatch come with the item activators; until then the coin
    // templates carry none and there is nothing to run.
}
