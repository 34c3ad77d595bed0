// The machine registry: the start-up load and its event, reloads, unknown identifiers, the two
// "loaded" flags, closing, and the machine "Tolvane" the main scene registers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/framework/resources/ResourceLoader.h"
#include "content/machine/MachineTolvane.h"
#include "content/machine/TolvaneGeometry.h"
#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "machine/core/Machine.h"
#include "machine/core/MachineManager.h"
#include "machine/core/MachineNames.h"
#include "machine/core/MachineOriginal.h"
#include "machine/plow/Plow.h"
#include "tests/support/GameHarness.h"

namespace {

/// A machine that counts its shut-downs.
class CountingMachine : public MachineOriginal {
    DECLARE_COMPONENT(CountingMachine)
public:
    // Counted per object, so the shut-downs of an instance are not mixed up with those of its
    // template.
    int shutdowns = 0;
    void Shutdown() override {
        // The base shut-down still runs, so the machine behaves as a real one and is only
        // observed.
        ++shutdowns;
        MachineOriginal::Shutdown();
    }
};

/// What a machine-set listener saw.
struct SetCall {
    std::string listener;
    Machine* machine;
    std::string load_source;
    // Both flags are read inside the listener, so they show the state during the event and not
    // after the load has finished.
    bool loaded_flag;
    bool has_current;
};

// The registry keeps its state in statics, so it is reset on both sides of each test. The manager
// starts without records; a test adds its templates before it loads or initialises.
class MachineManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MachineManager::ResetStatics();
        manager = engine.scene().CreateGameObject("MachineManager")->AddComponent<MachineManager>();
    }
    void TearDown() override { MachineManager::ResetStatics(); }

    /// Registers an inactive machine template with `identifier`.
    CountingMachine* AddTemplate(const std::string& identifier, const std::string& record_id = "") {
        engine::GameObject* object = manager->gameObject()->CreateChild("Machine" + identifier);
        // Switched off before the machine component is added, so the template itself does not
        // become a running machine.
        object->SetActive(false);
        auto* machine = object->AddComponent<CountingMachine>();
        machine->identifier = identifier;
        // The third field is the instance. It starts empty, and loading fills it for the records
        // that match.
        manager->machineDatas.push_back({record_id, machine, {}});
        return machine;
    }
    void ListenAs(const std::string& name) {
        // The listener captures the fixture and writes to its call list, so it must not be raised
        // once the test object is gone.
        MachineManager::onPostMachineSetEvent.Add([this, name](Machine* machine, std::string source) {
            calls.push_back({name, machine, source, MachineManager::IsMachineLoaded(),
                             MachineManager::HasCurrentMachine()});
        });
    }
    // Null when no machine is current, and also when the current one is not a counting machine, so
    // tests assert on it before they use it.
    CountingMachine* Current() { return dynamic_cast<CountingMachine*>(MachineManager::CurrentMachine()); }

    engine::Engine engine;
    MachineManager* manager = nullptr;
    std::vector<SetCall> calls;
};

TEST_F(MachineManagerTest, NothingIsCurrentBeforeTheFirstLoad) {
    AddTemplate("Tolvane");
    EXPECT_EQ(MachineManager::CurrentMachine(), nullptr);
    EXPECT_FALSE(MachineManager::HasCurrentMachine());
    EXPECT_FALSE(MachineManager::IsMachineLoaded());
    // Without a machine the identifier is the word "Unloaded" and not an empty string, and the
    // enum value is Invalid, which is -1.
    EXPECT_EQ(MachineManager::CurrentMachineIdentifier(), "Unloaded");
    EXPECT_EQ(static_cast<int>(MachineManager::CurrentMachineNameEnum()), -1);
}

TEST_F(MachineManagerTest, InitialisingLoadsTolvaneAndRaisesTheEventOnceInListenerOrder) {
    CountingMachine* machine_template = AddTemplate("Tolvane");
    ListenAs("start-up");
    ListenAs("prizes");
    ListenAs("boost");
    manager->Initialize();

    CountingMachine* machine = Current();
    ASSERT_NE(machine, nullptr);
    // The manager runs a copy, so the registered template can be used again.
    EXPECT_NE(machine, machine_template);
    ASSERT_EQ(calls.size(), 3u);
    const char* order[] = {"start-up", "prizes", "boost"};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].listener, order[i]);
        EXPECT_EQ(calls[i].machine, machine);
        EXPECT_EQ(calls[i].load_source, "Load");
        // The two flags differ while the listeners run: the machine is current, the load not done.
        EXPECT_FALSE(calls[i].loaded_flag);
        EXPECT_TRUE(calls[i].has_current);
    }
    EXPECT_TRUE(MachineManager::IsMachineLoaded());
    EXPECT_EQ(MachineManager::CurrentMachineIdentifier(), "Tolvane");
    EXPECT_EQ(MachineManager::CurrentMachineNameEnum(), MachineNames::Tolvane);
    // The instance is active at the world origin; the template stays as it was.
    EXPECT_TRUE(machine->gameObject()->activeInHierarchy());
    EXPECT_EQ(machine->transform()->position(), engine::Vector3::zero());
    EXPECT_EQ(machine->transform()->parent(), nullptr);
    EXPECT_FALSE(machine_template->gameObject()->activeSelf());
    EXPECT_EQ(machine->shutdowns, 0);
    // A second initialisation does not load again.
    manager->Initialize();
    // Still three calls, one for each listener, all from the first initialisation.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(MachineManagerTest, ReloadReusesTheInstanceAfterShuttingItDown) {
    AddTemplate("Tolvane");
    manager->LoadMachine("Tolvane", "Load");
    CountingMachine* first = Current();
    // Added after the first load, so the list holds the reload's call alone.
    ListenAs("after");
    manager->LoadMachine("Tolvane", "Reload");
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(first->shutdowns, 1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].load_source, "Reload");
    EXPECT_EQ(calls[0].machine, first);
    int instances = 0;
    // Looks through the whole scene for active counting machines. The template is inactive and
    // does not count, so a total of one shows that the reload made no second copy.
    for (engine::GameObject* object : engine.scene().AllObjects())
        instances += object->GetComponent<CountingMachine>() && object->activeSelf() ? 1 : 0;
    EXPECT_EQ(instances, 1);
    EXPECT_TRUE(MachineManager::IsMachineLoaded());
}

TEST_F(MachineManagerTest, SeveralMatchingRecordsAreAllActivatedAndTheLastIsCurrent) {
    AddTemplate("Tolvane", "first");
    AddTemplate("Merrisk");
    CountingMachine* last_template = AddTemplate("Tolvane", "second");
    manager->machineDatas.push_back({"empty", {}, {}});  // a record without a template is skipped
    manager->LoadMachine("Tolvane", "Load");
    ASSERT_NE(Current(), nullptr);
    // Both Tolvane templates have the same object name, so this shows only that a Tolvane copy is
    // current. The comparison with the third record's instance at the end settles which of the two
    // it is.
    EXPECT_EQ(Current()->gameObject()->name(), last_template->gameObject()->name() + "(Clone)");
    EXPECT_TRUE(manager->machineDatas[0].physicalObject);
    EXPECT_TRUE(manager->machineDatas[0].physicalObject->gameObject()->activeSelf());
    // The record with another identifier is passed over and gets no instance.
    EXPECT_FALSE(manager->machineDatas[1].physicalObject);
    EXPECT_EQ(Current(), manager->machineDatas[2].physicalObject.get());
}

TEST_F(MachineManagerTest, SwitchingMachinesShutsThePreviousDownAndLeavesItActive) {
    AddTemplate("Tolvane");
    AddTemplate("Merrisk");
    manager->LoadMachine("Tolvane", "Load");
    CountingMachine* tolvane = Current();
    manager->LoadMachine("Merrisk", "Switch");
    EXPECT_EQ(tolvane->shutdowns, 1);
    // Switching shuts the old machine down but does not deactivate its object, so an active
    // machine object is not necessarily the current machine.
    EXPECT_TRUE(tolvane->gameObject()->activeSelf());
    EXPECT_EQ(MachineManager::CurrentMachineIdentifier(), "Merrisk");
    EXPECT_EQ(MachineManager::CurrentMachineNameEnum(), MachineNames::Merrisk);
}

TEST_F(MachineManagerTest, UnknownIdentifierIsRefusedAndChangesNothing) {
    AddTemplate("Tolvane");
    manager->LoadMachine("Tolvane", "Load");
    CountingMachine* machine = Current();
    ListenAs("after");
    // Capturing starts after the valid load, so the count covers the refused request alone.
    engine::LogCapture log;
    // "Quillet" is one of the known machine names, so the refusal comes from the lack of a record
    // and not from the spelling. It has to happen before the running machine is shut down, which
    // is why the shut-down count below stays at zero.
    manager->LoadMachine("Quillet", "Load");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No machine registered as Quillet"), 1);
    EXPECT_EQ(Current(), machine);
    EXPECT_EQ(machine->shutdowns, 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(MachineManager::IsMachineLoaded());
}

TEST_F(MachineManagerTest, LoadWithoutAnyRecordLeavesTheManagerUnloaded) {
    ListenAs("start-up");
    engine::LogCapture log;
    // With no records the start-up load finds nothing to instantiate, so the listener is not
    // called and both the flag and the identifier stay as they were before loading.
    manager->Initialize();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(MachineManager::IsMachineLoaded());
    EXPECT_EQ(MachineManager::CurrentMachineIdentifier(), "Unloaded");
}

TEST_F(MachineManagerTest, CloseShutsDownRaisesTheCloseEventAndKeepsTheMachineCurrent) {
    AddTemplate("Tolvane");
    manager->LoadMachine("Tolvane", "Load");
    CountingMachine* machine = Current();
    int closes = 0;
    // Starts as true so that the false checked below can only have been written by the listener.
    bool loaded_during_close = true;
    MachineManager::onMachineCloseEvent.Add([&] {
        ++closes;
        loaded_during_close = MachineManager::IsMachineLoaded();
    });
    manager->CloseMachine();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(loaded_during_close);
    EXPECT_EQ(machine->shutdowns, 1);
    // Closing clears the loaded flag but not the current machine. Code that needs a machine in
    // play has to ask IsMachineLoaded, because HasCurrentMachine stays true after a close.
    EXPECT_FALSE(MachineManager::IsMachineLoaded());
    EXPECT_TRUE(MachineManager::HasCurrentMachine());
    EXPECT_EQ(MachineManager::CurrentMachine(), machine);
}

TEST_F(MachineManagerTest, CloseUnloadsTheResourceLoadersThatAskForIt) {
    // The test owns this template and hands the loader a plain pointer, so it has to live until
    // the loader is done with it.
    std::unique_ptr<engine::GameObject> resource = engine::GameObject::CreateTemplate("Resource");
    ResourceLoader* loader =
        ResourceLoader::create_new_loader("Loader", engine.scene().CreateGameObject("Host"));
    ASSERT_NE(loader, nullptr);
    loader->m_or_template = resource.get();
    // The load has to succeed first; otherwise an empty cache after closing would prove nothing.
    ASSERT_NE(loader->load(), nullptr);
    // No machine was loaded in this test, so closing must also reach the loaders when there is no
    // current machine.
    manager->CloseMachine();
    EXPECT_EQ(loader->CachedResource(), nullptr);
}

TEST_F(MachineManagerTest, MachineNamesParseOnlyTheirExactValueNames) {
    // "Invalid" is a name like the others and parses to -1, so a successful parse alone does not
    // mean that a real machine was named.
    const struct {
        const char* name;
        int value;
    } names[] = {{"Invalid", -1}, {"Tolvane", 0}, {"Merrisk", 1},
                 {"Quillet", 2},  {"Gloamer", 3}, {"Corsivan", 4}};
    for (const auto& n : names) {
        ASSERT_TRUE(MachineNamesFromName(n.name).has_value()) << n.name;
        EXPECT_EQ(static_cast<int>(*MachineNamesFromName(n.name)), n.value) << n.name;
    }
    // Wrong case, an empty string, a trailing space, a number and the manager's own word for no
    // machine are all refused: the match is exact and nothing is trimmed.
    for (const char* other : {"tolvane", "", "Tolvane ", "0", "Unloaded"})
        EXPECT_FALSE(MachineNamesFromName(other).has_value()) << other;

    // A machine may be registered under a name the enum lacks. It loads as usual, and only the
    // question for its enum value falls back to Invalid, with one warning that names it.
    AddTemplate("Prototype");
    manager->LoadMachine("Prototype", "Load");
    engine::LogCapture log;
    EXPECT_EQ(MachineManager::CurrentMachineNameEnum(), MachineNames::Invalid);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Prototype"), 1);
}

/// The machine the main scene registers: "Tolvane" with its plow, a kinematic box at the back.
TEST(MachineTolvane, StartUpMakesTheTolvaneInstanceWithItsOwnPlow) {
    GameHarness game;
    game.Start();
    Machine* machine = MachineManager::CurrentMachine();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->Identifier(), "Tolvane");
    EXPECT_TRUE(MachineManager::IsMachineLoaded());
    EXPECT_EQ(MachineManager::CurrentMachineNameEnum(), MachineNames::Tolvane);
    Plow* plow = machine->Plow();
    ASSERT_NE(plow, nullptr);
    // The plow hangs directly under the machine instance, so it moves and is switched on and off
    // with it.
    EXPECT_EQ(plow->transform()->parent(), machine->transform());
    EXPECT_TRUE(plow->gameObject()->activeInHierarchy());

    auto* body = plow->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Kinematic and without gravity: the plow is moved by code, and the coins it pushes cannot
    // push it back.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    auto* box = plow->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), (engine::Vector3{tolvane::kPlowWidth, tolvane::kPlowHeight, tolvane::kPlowDepth}));
    EXPECT_EQ(box->center(), (engine::Vector3{0.0f, 0.15f, 0.0f}));
    EXPECT_NEAR(plow->CurrentZ(), 1.48f, 1e-4f);
    // Forward means towards smaller z, so the value called MaxZ is the smaller number. The plow
    // starts at 1.48 and sweeps 1.05 units to 0.43.
    EXPECT_FLOAT_EQ(plow->MaxZ(), 0.43f);
    EXPECT_FLOAT_EQ(plow->MinZ(), 1.48f);

    // The registered template stays inactive under the manager.
    const Machine* machine_template = MachineManager::Instance()->machineDatas.at(0).template_.get();
    ASSERT_NE(machine_template, nullptr);
    EXPECT_FALSE(machine_template->gameObject()->activeSelf());
    // The copy must point at its own plow. A reference still aimed at the template's plow would
    // drive an inactive object.
    EXPECT_NE(machine_template->Plow(), plow);

    // The plow sweeps in play and stops while a page covers the field.
    game.RunFrames(30);
    EXPECT_EQ(plow->CurrentState(), Plow::PlowState::Forward);
    EXPECT_LT(plow->CurrentZ(), 1.48f);
    machine->pause(true, false);
    // Read right after the pause with no frame in between, so the plow must not move at all during
    // the next 30 frames.
    const float held = plow->CurrentZ();
    game.RunFrames(30);
    EXPECT_FLOAT_EQ(plow->CurrentZ(), held);
    // The second argument clears every pause request at once, so the machine resumes however many
    // were stacked.
    machine->pause(false, true);
    game.RunFrames(30);
    // The plow goes on from where it was held. After 60 running frames in all it is still on its
    // forward stroke, so z has fallen further.
    EXPECT_LT(plow->CurrentZ(), held);
}

}  // namespace
