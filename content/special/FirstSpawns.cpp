#include "content/special/FirstSpawns.h"

#include "machine/core/MachineOriginal.h"
#include "machine/special/FTUESpawnManager.h"

namespace content {

void AuthorFirstSpawns(FTUESpawnManager* manager, const Machine* machine_template) {
    const auto* machine = dynamic_cast<const MachineOriginal*>(machine_template);
    if (!manager || !machine)
        return;
    auto entry = [](const engine::Handle<Coin>& coin, const engine::Vector3& at) {
        FTUECoinSpawn spawn;
        spawn.m_coin = coin.get() ? coin->gameObject() : nullptr;
        spawn.m_spawn_point = at;
        return spawn;
    };
    // Points on the board (y is the resting height of a coin) within reach of the plow's push.
    manager->m_coin_list = {
        entry(machine->m_shower_coin_template, {0.0f, 0.0913f, -1.0f}),
        entry(machine->m_gift_coin_template, {0.4f, 0.0913f, -0.7f}),
        entry(machine->m_wall_coin_template, {-0.4f, 0.0913f, -0.7f}),
    };
    manager->m_prize_list.clear();
}

}  // namespace content
