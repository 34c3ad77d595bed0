/*
 * Checks the way from a resource id to an object in the scene: the catalogue turns an id into a
 * path, the registry turns the path into a template, and the manager clones the template or takes
 * an instance from a pool. ResourceLoader sits on top and keeps one loaded instance, tied to an
 * event that closes it. The registry and the catalogue instance are shared by the whole process,
 * so the fixture clears both before and after each test. The templates and rows made in SetUp are
 * chosen so that wrong look-ups give visibly different results.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/framework/resources/ResourceLoader.h"
#include "app/framework/resources/ResourceManager.h"
#include "app/framework/resources/ResourceRecords.h"
#include "app/framework/resources/ResourceRegistry.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// return_to_pool receives only the component and no id beside it, so a pooled component has to
// carry the id it was created for.
class Widget : public Component, public IPoolResource {
    DECLARE_COMPONENT(Widget)
public:
    int ResourceID() const override { return m_id; }
    void set_ResourceID(int id) override { m_id = id; }

private:
    // Zero is not a valid id, so it marks a component that was not created through the manager.
    int m_id = 0;
};

class ResourceTest : public ::testing::Test {
protected:
    Engine engine;
    ResourceManager* manager = nullptr;

    void SetUp() override {
        // Clears what an earlier test in the same process may have left behind.
        ResourceRegistry::Clear();
        ResourceRecords::ResetInstance();
        // Two suffixes in the name show that stripping goes on until none is left: removing just
        // one would give "FlyOff(Clone)".
        auto flyoff = GameObject::CreateTemplate("FlyOff(Clone)(Clone)");
        // Position and scale differ from the defaults, so copied template values can be told from
        // reset ones.
        flyoff->transform()->set_localPosition(Vector3{0, 2, 0});
        flyoff->transform()->set_localScale(Vector3{2, 2, 2});
        flyoff->AddComponent<Widget>();
        ResourceRegistry::RegisterTemplate("FlyOffs/Coin", std::move(flyoff));
        // This template has no Widget, which makes it the wrong kind for a typed load.
        ResourceRegistry::RegisterTemplate("FlyOffs/Gem", GameObject::CreateTemplate("Gem"));
        ResourceRegistry::RegisterText("Data/Levels", "*id,*xp");
        // Id 11 appears twice with different paths and extensions, and id 12 names a path that has
        // no template.
        auto records = std::make_shared<ResourceRecords>(std::vector<ResourceRecords::ResourceMetaData>{
            {11, "FlyOffs/Gem", "prefab"}, {11, "FlyOffs/Coin", "asset"}, {12, "Missing/Path", "prefab"}});
        ResourceRegistry::RegisterRecords(ResourceRecords::ASSET_FILE_NAME, records);
        manager = engine.scene().CreateGameObject("ResourceManager")->AddComponent<ResourceManager>();
    }
    void TearDown() override {
        ResourceRegistry::Clear();
        ResourceRecords::ResetInstance();
    }
};

TEST_F(ResourceTest, CatalogueLaterRowWinsForPathFirstRowForExtension) {
    ResourceRecords* records = ResourceRecords::Instance();
    ASSERT_NE(records, nullptr);
    // Path and extension come from different rows here: the second row for 11 supplies the path,
    // the first one the extension.
    EXPECT_EQ(records->get_path(11), "FlyOffs/Coin");
    EXPECT_EQ(records->get_extension(11), "prefab");
    EXPECT_EQ(records->get_path(99), std::nullopt);
}

TEST_F(ResourceTest, MissingCatalogueLogsOnEveryRequest) {
    // Both calls are needed: one removes the registered catalogue, the other drops the instance
    // that may already be held.
    ResourceRegistry::Clear();
    ResourceRecords::ResetInstance();
    LogCapture log;
    EXPECT_EQ(manager->create(ResourceID(11), nullptr, true), nullptr);
    EXPECT_EQ(manager->create(ResourceID(11), nullptr, true), nullptr);
    // Two requests give two errors, so a failed look-up is not remembered as already reported.
    EXPECT_EQ(log.Count(LogLevel::Error, "ResourceRecords.asset does not exists!"), 2);
}

TEST_F(ResourceTest, CreateByIdStripsEveryCloneSuffixAndCopiesTemplateLocals) {
    GameObject* parent = engine.scene().CreateGameObject("parent");
    // The parent is off the origin, so the local position (0, 2, 0) checked below shows that the
    // template's values are applied relative to the parent, not kept as a world position.
    parent->transform()->set_position(Vector3{5, 0, 0});
    GameObject* object = manager->create(ResourceID(11), parent->transform(), false);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->name(), "FlyOff");
    EXPECT_EQ(object->transform()->parent(), parent->transform());
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{0, 2, 0}));
    EXPECT_EQ(object->transform()->localScale(), (Vector3{2, 2, 2}));

    // The last argument chooses between the template's local values (false) and zero position with
    // unit scale (true).
    GameObject* reset = manager->create(ResourceID(11), parent->transform(), true);
    EXPECT_EQ(reset->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(reset->transform()->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(ResourceTest, InvalidOrUnknownIdsGiveNoneSilently) {
    LogCapture log;
    // Four different reasons for null: zero, negative, a catalogued path without a template, and
    // an id that is not in the catalogue. None of them is logged.
    EXPECT_EQ(manager->create(ResourceID(0), nullptr, true), nullptr);
    EXPECT_EQ(manager->create(ResourceID(-4), nullptr, true), nullptr);
    EXPECT_EQ(manager->create(ResourceID(12), nullptr, true), nullptr);
    EXPECT_EQ(manager->create(ResourceID(77), nullptr, true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ResourceTest, LoadByPathResolvesTemplatesAndTextsAndRefusesEscapingPaths) {
    EXPECT_NE(manager->load_template("FlyOffs/Gem"), nullptr);
    ASSERT_NE(manager->load<std::string>("Data/Levels"), nullptr);
    EXPECT_EQ(*manager->load<std::string>("Data/Levels"), "*id,*xp");
    EXPECT_NE(manager->load<Widget>("FlyOffs/Coin"), nullptr);
    EXPECT_EQ(manager->load<Widget>("FlyOffs/Gem"), nullptr);  // wrong kind
    LogCapture log;
    // A leading parent step, one inside the path, and a leading slash are each refused with one
    // error.
    EXPECT_EQ(manager->load_template("../FlyOffs/Gem"), nullptr);
    EXPECT_EQ(manager->load_template("FlyOffs/../../etc/passwd"), nullptr);
    EXPECT_EQ(manager->load_template("/FlyOffs/Gem"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "refused resource path"), 3);
    // An empty path also gives null but is not reported, so the error count stays at 3.
    EXPECT_EQ(manager->load_template(""), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(ResourceTest, ATemplateBuilderRunsOnceAtTheFirstLookUpAndANullBuildLeavesNoTemplate) {
    int builds = 0;
    ResourceRegistry::RegisterTemplateBuilder("Badges/Piece", [&builds] {
        ++builds;
        return GameObject::CreateTemplate("Piece");
    });
    // A builder may return null. The look-up then fails, and the path counts as having no template
    // from then on.
    ResourceRegistry::RegisterTemplateBuilder("Badges/Broken", [&builds] {
        ++builds;
        return std::unique_ptr<GameObject>();
    });
    // A builder that has not run yet already counts as a template.
    EXPECT_TRUE(ResourceRegistry::HasTemplate("Badges/Piece"));
    EXPECT_TRUE(ResourceRegistry::HasTemplate("FlyOffs/Gem"));
    EXPECT_FALSE(ResourceRegistry::HasTemplate("Data/Levels")) << "a text is no template";
    EXPECT_EQ(builds, 0) << "asking whether it is there builds nothing";
    GameObject* piece = ResourceRegistry::FindTemplate("Badges/Piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->name(), "Piece");
    EXPECT_EQ(ResourceRegistry::FindTemplate("Badges/Piece"), piece);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(ResourceRegistry::FindTemplate("Badges/Broken"), nullptr);
    EXPECT_EQ(ResourceRegistry::FindTemplate("Badges/Broken"), nullptr);
    // One run for Piece and one for Broken, although each path was looked up twice.
    EXPECT_EQ(builds, 2) << "a failed build is not retried";
    EXPECT_FALSE(ResourceRegistry::HasTemplate("Badges/Broken"));
}

TEST_F(ResourceTest, PreloadFillsThePoolToItsCountAndCreateReusesIt) {
    // The second argument is the preload count, the size to which preload fills the pool.
    ResourceID id(11, 4);
    Widget* first = manager->create<Widget>(id, nullptr, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ResourceID(), 11);
    first->gameObject()->SetActive(false);
    manager->return_to_pool(first);
    manager->return_to_pool(first);  // a second return is refused
    EXPECT_EQ(manager->fetch_pool_list(11).size(), 1u);
    // One instance is already in the pool, so preload adds three to reach 4, not four more. The
    // repeated call finds the pool at its count and adds nothing.
    manager->preload<Widget>(id, nullptr);
    EXPECT_EQ(manager->fetch_pool_list(11).size(), 4u);
    manager->preload<Widget>(id, nullptr);
    EXPECT_EQ(manager->fetch_pool_list(11).size(), 4u);
    Widget* reused = manager->create<Widget>(id, nullptr, true);
    // 3 instead of 4 shows that create took an instance from the pool and did not clone a new one.
    EXPECT_EQ(manager->fetch_pool_list(11).size(), 3u);
    EXPECT_EQ(reused->object_name(), "FlyOff");
}

TEST_F(ResourceTest, ResourceIdCopyKeepsIdentityButNotBundleType) {
    ResourceID a(5, 2);
    a.m_asset_bundle_type = AssetBundleType::SeasonalEaster;
    // The copy takes the id and the preload count, but its bundle type starts at Invalid again, so
    // code that copies an id must set the type anew.
    ResourceID b(a);
    EXPECT_EQ(b, a);
    EXPECT_EQ(b.PreloadCount(), 2);
    EXPECT_EQ(b.AssetBundleType(), AssetBundleType::Invalid);
    EXPECT_FALSE(ResourceID().IsValid());
}

TEST_F(ResourceTest, CachingLoaderKeepsInstanceAndDestroyingLoaderRemovesItself) {
    Event<> machine_closed;
    // The binding is static and holds a raw pointer to a local event, so it is undone at the end
    // of the test.
    ResourceLoader::BindMachineClosedEvent(nullptr, &machine_closed);
    GameObject* holder = engine.scene().CreateGameObject("holder");
    ResourceLoader* loader = ResourceLoader::create_new_loader("BonusButtons", holder, ResourceID(11));
    EXPECT_EQ(ResourceLoader::get_loader_from_name("BonusButtons"), loader);
    EXPECT_EQ(ResourceLoader::get_loader_from_id(ResourceID(11)), loader);
    // Keeps the loader itself alive through the unloads below. Together with caching, unload then
    // only hides the instance.
    loader->m_destroy_on_unload = false;
    loader->m_is_caching = true;
    GameObject* instance = loader->load();
    ASSERT_NE(instance, nullptr);
    loader->load();
    loader->load();
    loader->unload();
    EXPECT_FALSE(instance->activeSelf());
    EXPECT_EQ(loader->load(), instance);  // the cached instance comes back

    Handle<GameObject> handle(instance);
    // Unlike a plain unload, the close event destroys even a cached instance, and the loader gives
    // up its subscription.
    machine_closed.Raise();  // one subscription however often it loaded: one unload, which destroys
    engine.Frame(0.02);
    EXPECT_FALSE(handle);
    EXPECT_EQ(machine_closed.size(), 0u);

    // Now unload takes the loader's own object as well, after which its name finds nothing.
    loader->m_destroy_on_unload = true;
    Handle<GameObject> loader_object(loader->gameObject());
    loader->load();
    loader->unload();
    engine.Frame(0.02);
    EXPECT_FALSE(loader_object);
    EXPECT_EQ(ResourceLoader::get_loader_from_name("BonusButtons"), nullptr);
    ResourceLoader::BindMachineClosedEvent(nullptr, nullptr);
}

TEST_F(ResourceTest, ALoaderNeverTouchesTheCloseEventOfAManagerThatIsGone) {
    auto machine_closed = std::make_unique<Event<>>();
    // Hides the fixture's member of the same name. This object only serves as the owner that tells
    // whether the event still exists.
    GameObject* manager = engine.scene().CreateGameObject("manager");
    ResourceLoader::BindMachineClosedEvent(manager, machine_closed.get());
    GameObject* holder = engine.scene().CreateGameObject("holder");
    ResourceLoader* loader = ResourceLoader::create_new_loader("Gone", holder, ResourceID(11));
    loader->m_destroy_on_unload = false;
    loader->m_is_caching = true;
    ASSERT_NE(loader->load(), nullptr);
    // Load has subscribed, so the loader now has a link to an event that is about to be freed.
    EXPECT_EQ(machine_closed->size(), 1u);

    // The manager goes, and its event with it; the loader must not reach the freed event.
    Object::DestroyImmediate(manager);
    machine_closed.reset();
    // Unloading, loading again and destroying the holder are the moments when the loader might
    // subscribe or unsubscribe. The test passes by getting through them without touching the freed
    // event.
    loader->unload();
    loader->load();
    Object::DestroyImmediate(holder);
    engine.Frame(0.02);
    ResourceLoader::BindMachineClosedEvent(nullptr, nullptr);
}

}  // namespace
