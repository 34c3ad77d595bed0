#pragma once
// A small pusher field for item tests: a fresh save record in a temporary directory, a scene with the
// machine "Tolvane" and the item storage, and item hubs whose systems record what reaches them.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/modules/MSingletonNormal.h"
#include "root/startup/GameStatics.h"
#include "content/machine/MachineTolvane.h"
#include "data/save/PlayerSave.h"
#include "data/save/SavedDataManager.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/field/ItemCollectable.h"
#include "machine/field/ItemCollector.h"
#include "machine/field/ItemHandler.h"
#include "machine/field/ItemLayers.h"
#include "machine/field/ItemStorage.h"

namespace field_test {

/// The manager of one item system as the hubs see it: creates plain items of its system and records
/// "collect:", "gutter:" and "discard:" followed by the item's text form.
class RecordingSystem {
public:
    RecordingSystem(std::string system, std::vector<std::string>* log)
        : m_system(std::move(system)), m_log(log) {}

    ItemCollectable* create_item(const std::string& group, const std::string& item, bool) {
        engine::Engine* engine = engine::Engine::Current();
        if (!engine)
            return nullptr;
        engine::GameObject* object = engine->scene().CreateGameObject(m_system + "." + group + "." + item);
        object->set_layer(ItemLayers::Field);
        auto* collectable = object->AddComponent<ItemCollectable>();
        collectable->SetItemCollectableID({m_system, group, item});
        collectable->set_DefaultMetricsId(group + "_metrics");
        return collectable;
    }
    void collect_item(ItemCollectable* item) { Record("collect:", item); }
    void gutter_item(ItemCollectable* item) { Record("gutter:", item); }
    void discard_item(ItemCollectable* item) { Record("discard:", item); }

private:
    void Record(const char* what, ItemCollectable* item) {
        m_log->push_back(what + item->GetItemCollectableID().ToString());
    }
    std::string m_system;
    std::vector<std::string>* m_log;
};

class FieldItemsWorld {
public:
    FieldItemsWorld() {
        GameStatics::ResetForNewRun();
        std::string pattern = (std::filesystem::temp_directory_path() / "field-items-XXXXXX").string();
        m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
        SavedDataManager::SetPathProvider([this] {
            return SavedDataManager::Directories{m_dir / "files", m_dir};
        });
        SavedDataManager::LoadPlayerData();
        BuildScene();
    }
    ~FieldItemsWorld() {
        // Listeners of the tests die before the world: clear them before the scene goes.
        ItemStorage::on_num_coins_set_event.Clear();
        ItemStorage::on_collectables_on_field_loaded_event.Clear();
        MSingletonNormal<ItemCollector>::Destroy();
        m_engine.reset();
        GameStatics::ResetForNewRun();
        SavedDataManager::SetPathProvider({});
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    /// Writes the save file and starts again as after a restart: a new scene, hubs and record.
    void Restart() {
        SavedDataManager::SavePlayerData();
        m_engine.reset();
        MSingletonNormal<ItemCollector>::Destroy();
        MSingletonNormal<ItemHandler>::Destroy();
        SavedDataManager::Unload();
        SavedDataManager::LoadPlayerData();
        log.clear();
        BuildScene();
    }

    /// An item of `system` made by its hub, listed on the field at `position`.
    ItemCollectable* Spawn(const std::string& system, const std::string& group, const std::string& item,
                           const engine::Vector3& position = {}) {
        ItemCollectable* made = ItemCollector::Instance()->create_item(system, group, item, false);
        if (made) {
            made->transform()->set_position(position);
            storage->add_item_collectable(made);
        }
        return made;
    }

    /// Gives an item a falling box body of coin size.
    static engine::Rigidbody* AddBody(ItemCollectable* item) {
        item->gameObject()->AddComponent<engine::BoxCollider>()->set_size({0.2f, 0.06f, 0.2f});
        return item->gameObject()->AddComponent<engine::Rigidbody>();
    }

    void Steps(int n) { m_engine->RunFrames(n, engine::Time::fixedDeltaTime()); }
    engine::Scene& scene() { return m_engine->scene(); }
    SavedDataManager::PlayerSave& record() { return *SavedDataManager::playerSave(); }

    ItemStorage* storage = nullptr;
    std::vector<std::string> log;

private:
    void BuildScene() {
        m_engine = std::make_unique<engine::Engine>();
        m_engine->AddSystem<engine::PhysicsSystem>();
        auto* manager = scene().CreateGameObject("MachineManager")->AddComponent<MachineManager>();
        manager->machineDatas.push_back({"Tolvane", content::BuildMachineTolvane(manager->gameObject()), {}});
        manager->LoadMachine(MachineManager::DEFAULT_MACHINE, MachineManager::LOAD_SOURCE);
        storage = scene().CreateGameObject("ItemStorage")->AddComponent<ItemStorage>();
        storage->Initialize();
        m_systems.clear();
        for (const char* system : {"Coin", "Prize", "Badge", "MysteryBox"})
            RegisterHub(system, std::string(system) != "Coin");
    }

    void RegisterHub(const std::string& system, bool delists) {
        auto recording = std::make_unique<RecordingSystem>(system, &log);
        RecordingSystem* sys = recording.get();
        m_systems.push_back(std::move(recording));
        auto hub = std::make_unique<ItemInterface>();
        hub->on_item_collected_event.Add([sys](ItemCollectable* i) { sys->collect_item(i); });
        hub->on_item_guttered_event.Add([sys](ItemCollectable* i) { sys->gutter_item(i); });
        hub->on_item_discarded_event.Add([sys](ItemCollectable* i) { sys->discard_item(i); });
        hub->on_item_created_event = [sys](const std::string& g, const std::string& i, bool d) {
            return sys->create_item(g, i, d);
        };
        if (delists)
            hub->on_item_delist_event.Add(storage, &ItemStorage::remove_item_collectable);
        ItemCollector::Instance()->add_interface(ItemInterface::get_system_type_from_id(system),
                                                 std::move(hub));
    }

    std::filesystem::path m_dir;
    std::unique_ptr<engine::Engine> m_engine;
    std::vector<std::unique_ptr<RecordingSystem>> m_systems;
};

}  // namespace field_test
