#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "RenderSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/DiscImpostor.h"
#include "engine/render/MeshAssembler.h"

namespace engine::testing {
namespace {

// The mesh and the impostor description both take their size from these two constants. They must
// agree, or the two pictures would differ for reasons unrelated to the drawing.
constexpr float kRadius = 0.5f;
constexpr float kHalfThickness = 0.08f;

/// A plain thick disc: flat faces and a straight edge, finely divided so its outline is round.
std::shared_ptr<Mesh> DiscMesh() {
    // The two faces and the edge strip use the same 96 divisions, so their rims meet. Every call
    // builds a new mesh with its own id, even though the shape is the same.
    MeshAssembler m;
    m.Disc(kRadius, kHalfThickness, true, 96, {0, 0, 1, 1});
    m.Disc(kRadius, -kHalfThickness, false, 96, {0, 0, 1, 1});
    m.Lathe({{kRadius, kHalfThickness, {1, 0}, 1.0f}, {kRadius, -kHalfThickness, {1, 0}, 0.0f}}, 96);
    return m.Build("Disc");
}

std::shared_ptr<DiscImpostor> ImpostorOf(const Mesh& mesh) {
    auto disc = std::make_shared<DiscImpostor>();
    // The id and version tie the description to one mesh in one state; the fit test refuses it for
    // anything else.
    disc->source_id = mesh.id();
    disc->source_version = mesh.version();
    disc->radius = kRadius;
    disc->half_thickness = kHalfThickness;
    disc->field_radius = disc->border_radius = 1.0f;  // flat faces
    disc->edge_half_height = kHalfThickness;
    return disc;
}

CameraView LookingAt(Vector3 eye, Vector3 target, bool orthographic = false) {
    // The target must differ from the eye, since their difference gives the viewing direction.
    const Quaternion look = Quaternion::LookRotation(target - eye);
    return {eye, look * Vector3::forward(), look * Vector3::right(), look * Vector3::up(), orthographic};
}

TEST(DiscImpostorTest, FitsRoundPosesSeenFromOutsideTheFacesWithinTheWidestAngle) {
    auto mesh = DiscMesh();
    auto disc = ImpostorOf(*mesh);
    const Matrix4x4 flat = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), Vector3::one());
    struct Case {
        const char* name;
        Matrix4x4 model;
        CameraView view;
        bool fits;
    };
    // The angled cases place the eye 3 units away at (3 cos a, -3 sin a) in y and z: 0.4226 and
    // 0.9063 belong to 65 degrees, 0.2588 and 0.9659 to 75, so the accepted limit lies between
    // them. The small z of the straight-down case keeps the view from running exactly along the up
    // axis, where the roll is undefined. Tipping the disc by 45 degrees puts its axis at a right
    // angle to an eye that would otherwise fit.
    const Case cases[] = {
        {"from above at 45 degrees", flat, LookingAt({0, 3, -3}, {0, 0, 0}), true},
        {"from below", flat, LookingAt({0, -3, -3}, {0, 0, 0}), true},
        {"straight down", flat, LookingAt({0, 4, 0.001f}, {0, 0, 0}), true},
        {"65 degrees off the axis", flat, LookingAt({0, 3 * 0.4226f, -3 * 0.9063f}, {0, 0, 0}), true},
        {"75 degrees off the axis", flat, LookingAt({0, 3 * 0.2588f, -3 * 0.9659f}, {0, 0, 0}), false},
        {"edge-on", flat, LookingAt({0, 0, -3}, {0, 0, 0}), false},
        {"eye between the face planes", flat, LookingAt({0, 0.05f, -0.2f}, {0, 0.05f, 0.5f}), false},
        {"orthographic", flat, LookingAt({0, 3, -3}, {0, 0, 0}, true), false},
        {"turned and scaled evenly",
         Matrix4x4::TRS({1, 0.2f, -0.5f}, Quaternion::Euler(20, 130, -10), {1.5f, 1.5f, 1.5f}),
         LookingAt({0, 4, -4}, {0, 0, 0}), true},
        {"tipped so the eye is edge-on",
         Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(45, 0, 0), Vector3::one()),
         LookingAt({0, 3, -3}, {0, 0, 0}), false},
        {"squashed", Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {1, 0.5f, 1}),
         LookingAt({0, 3, -3}, {0, 0, 0}), false},
        {"mirrored", Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {-1, 1, 1}),
         LookingAt({0, 3, -3}, {0, 0, 0}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DiscImpostorFits(*disc, *mesh, c.model, c.view), c.fits) << c.name;

    // Made from another mesh, or from this one before it changed: never.
    const CameraView above = LookingAt({0, 3, -3}, {0, 0, 0});
    EXPECT_FALSE(DiscImpostorFits(*disc, *DiscMesh(), flat, above));
    // Writing the same vertices back leaves the shape unchanged but advances the mesh's version,
    // and that alone must rule the impostor out.
    mesh->SetVertices(mesh->vertices());
    EXPECT_FALSE(DiscImpostorFits(*disc, *mesh, flat, above));
}

TEST(DiscImpostorTest, DrawListTakesTheQuadWhereItFitsAndTheMeshOtherwise) {
    Engine engine;
    GameObject* cam_go = engine.scene().CreateGameObject("Camera");
    auto* camera = cam_go->AddComponent<Camera>();
    auto mesh = DiscMesh();
    auto disc = ImpostorOf(*mesh);
    GameObject* coin = engine.scene().CreateGameObject("Coin");
    auto* renderer =
        coin->AddComponent<MeshRenderer>(mesh, Material::Create(ShaderType::Lit, Color::white()));
    renderer->discImpostor = disc;

    struct Case {
        const char* name;
        Vector3 camera_at;
        bool impostor;
    };
    for (const Case& c : {Case{"from above", {0, 3, -3}, true}, Case{"edge-on", {0, 0, -3}, false}}) {
        cam_go->transform()->set_position(c.camera_at);
        // The coin sits at the origin, so the negated camera position is the direction towards it.
        cam_go->transform()->set_rotation(Quaternion::LookRotation(-c.camera_at));
        CameraDrawList list;
        RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
        ASSERT_EQ(list.batches.size(), 1u) << c.name;
        // A batch drawn as an impostor carries the cover mesh and a pointer to the disc; an
        // ordinary batch carries the source mesh and a null disc.
        EXPECT_EQ(list.batches[0].mesh, c.impostor ? disc->cover.get() : mesh.get()) << c.name;
        EXPECT_EQ(list.batches[0].disc, c.impostor ? disc.get() : nullptr) << c.name;
    }
}

/// Unlit discs of distinct colours in a loose pile, drawn once by their meshes and once as impostors.
class DiscImpostorPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping returns from SetUp at once and the test body does not run, so the members set
        // below stay empty in that case.
        if (!view.Open())
            GTEST_SKIP() << view.SkipReason();
        Scene& scene = engine.scene();
        GameObject* cam_go = scene.CreateGameObject("Camera");
        cam_go->transform()->set_position({0, 3.2f, -3.0f});
        cam_go->transform()->set_rotation(
            Quaternion::LookRotation(Vector3{0, 0, 0.3f} - Vector3{0, 3.2f, -3.0f}));
        camera = cam_go->AddComponent<Camera>();
        camera->backgroundColor = Color{0, 0, 0, 1};
        view.DrawInto(engine);
        render = view.render();

        mesh = DiscMesh();
        disc = ImpostorOf(*mesh);
        // A pile without overlaps: side by side and one behind another at the same height (where an
        // edge band drawn at its face's depth would fight the neighbour's face), one resting on two,
        // one tipped above them, one steep (the mesh draws it), one upside down, one turned.
        struct Pose {
            Vector3 at;
            Vector3 euler;
            Color colour;
        };
        // The spacing is tight on purpose. Red ends at x = -0.05 and green begins at 0.02, while
        // green and white are 1.01 apart with a diameter of 1. Blue's centre at 0.24 puts its
        // underside at 0.16, exactly the top of the discs below. Moving a disc or changing the
        // size constants can make them overlap.
        const Pose poses[] = {
            {{-0.55f, 0.08f, 0.0f}, {0, 0, 0}, Color::red()},
            {{0.52f, 0.08f, 0.05f}, {0, 40, 0}, Color::green()},
            {{0.52f, 0.08f, 1.06f}, {0, 0, 0}, Color::white()},
            {{0.0f, 0.24f, 0.45f}, {0, 0, 0}, Color::blue()},
            {{-0.1f, 0.34f, -0.6f}, {18, 0, 7}, Color::yellow()},
            {{1.35f, 0.5f, 0.6f}, {0, 0, -80}, Color{1, 0, 1, 1}},
            {{-1.05f, 0.25f, 0.95f}, {180, 10, 0}, Color{0, 1, 1, 1}},
            {{-0.5f, 0.08f, 1.75f}, {0, 25, 0}, Color{1, 0.5f, 0, 1}},
        };
        for (const Pose& p : poses) {
            GameObject* coin = scene.CreateGameObject("Coin");
            coin->transform()->set_position(p.at);
            coin->transform()->set_rotation(Quaternion::Euler(p.euler.x, p.euler.y, p.euler.z));
            // The renderers are kept so that Draw can switch them and the quality test can replace
            // their materials.
            renderers.push_back(
                coin->AddComponent<MeshRenderer>(mesh, Material::Create(ShaderType::Unlit, p.colour)));
        }
    }
    // This also runs after a skipped SetUp, so it may use only the engine, not the pointers that
    // SetUp fills in.
    void TearDown() override { engine.scene().Clear(); }

    FrameImage Draw(bool impostors) {
        for (MeshRenderer* r : renderers)
            r->discImpostor = impostors ? disc : nullptr;
        // The request has to come before the frame that fulfils it. The image is returned by
        // value, so a second Draw leaves the first picture intact.
        render->RequestCapture();
        engine.Frame(1.0 / 60.0);
        return render->lastCapture();
    }

    // Members are destroyed in reverse order: declaring the view first keeps it alive until the
    // engine and the shared mesh and disc references are gone.
    render_test::OffscreenView view;
    Engine engine;
    Camera* camera = nullptr;
    RenderSystem* render = nullptr;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<DiscImpostor> disc;
    std::vector<MeshRenderer*> renderers;
};

/// Whether the 3x3 block round (x, y) has one colour: pixels on an outline may differ by rasterising.
bool Uniform(const FrameImage& image, int x, int y) {
    // Reads one pixel in every direction, so callers must keep x and y at least one pixel inside
    // the image. Exact comparison works because an unlit disc has a single flat colour.
    const Color c = image.At(x, y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Color n = image.At(x + dx, y + dy);
            if (n.r != c.r || n.g != c.g || n.b != c.b)
                return false;
        }
    return true;
}

TEST_F(DiscImpostorPictureTest, ImpostorsShowTheSamePileAsTheMeshes) {
    const FrameImage meshes = Draw(false);
    // The impostors are drawn second so that the renderers are still switched to them when the
    // draw list is built below.
    const FrameImage impostors = Draw(true);
    if (std::getenv("DISC_TEST_PNG")) {
        meshes.SavePng("disc_meshes.png");
        impostors.SavePng("disc_impostors.png");
    }
    ASSERT_FALSE(meshes.empty());
    // Both images are read with the same coordinates, so a difference in size has to end the test
    // before the loops.
    ASSERT_EQ(meshes.width, impostors.width);
    ASSERT_EQ(meshes.height, impostors.height);

    CameraDrawList list;
    RenderSystem::BuildDrawList(*camera, &engine.scene(), list);
    size_t drawn_as_quads = 0;
    // A batch may hold several discs, so its instance count is added rather than one per batch.
    // With eight discs the sum must be seven.
    for (const RenderBatch& b : list.batches)
        drawn_as_quads += b.disc ? b.count : 0;
    EXPECT_EQ(drawn_as_quads, renderers.size() - 1) << "all but the steep disc";

    // Every pixel away from the outlines belongs to the same disc (or to none) in both pictures: a
    // wrong depth on the edge band would paint one disc's edge over a neighbour's face.
    int covered = 0, wrong = 0;
    for (int y = 1; y + 1 < meshes.height; ++y)
        for (int x = 1; x + 1 < meshes.width; ++x) {
            const Color a = meshes.At(x, y), b = impostors.At(x, y);
            // The background is black, so any colour at all means that a disc covers this pixel in
            // the mesh picture. This is counted before outline pixels are left out.
            if (a.r + a.g + a.b > 0.0f)
                ++covered;
            if (!Uniform(meshes, x, y) || !Uniform(impostors, x, y))
                continue;
            // Unlit colours; a step of rounding is not another disc.
            if (std::fabs(a.r - b.r) > 0.02f || std::fabs(a.g - b.g) > 0.02f || std::fabs(a.b - b.b) > 0.02f)
                ++wrong;
        }
    EXPECT_GT(covered, 20000) << "the pile is in view";
    // One pixel in 500 may disagree: 40 for 20000 covered pixels.
    EXPECT_LE(wrong, covered / 500) << "of " << covered << " covered pixels";
}

/// The same pile lit, at each quality level: every level's disc program builds, and the discs cover the
/// pixels the meshes cover (the lowest level shades them the cheap way, so only coverage is compared).
class DiscImpostorQualityTest : public DiscImpostorPictureTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        // The scene is cleared first, then the quality level, which is set through static calls,
        // is put back so that it does not carry over into other tests.
        DiscImpostorPictureTest::TearDown();
        QualitySettings::ResetToDefaults();
    }
};

TEST_P(DiscImpostorQualityTest, EveryLevelCoversThePileAsTheMeshesDo) {
    QualitySettings::SetQualityLevel(GetParam(), true);
    // A shaded disc can come out nearly black, so the black background of the base fixture would
    // not tell it from empty space.
    const Color background{0.13f, 0.71f, 0.29f, 1};
    camera->backgroundColor = background;
    for (MeshRenderer* r : renderers) {
        // The colour is read before the material is replaced, so every disc keeps its own colour
        // under the lit shader.
        const Color colour = r->sharedMaterial()->color();
        auto lit = Material::Create(ShaderType::Lit, colour);
        lit->SetFloat("_Specular", 0.6f);
        lit->SetFloat("_Reflection", 0.3f);
        lit->SetFloat("_Metallic", 0.5f);
        r->set_sharedMaterial(lit);
    }
    // Capturing starts before the first draw, so errors logged during either picture are counted.
    LogCapture log;
    const FrameImage meshes = Draw(false);
    const FrameImage impostors = Draw(true);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a program failed to build";
    ASSERT_FALSE(meshes.empty());
    ASSERT_EQ(meshes.width, impostors.width);
    ASSERT_EQ(meshes.height, impostors.height);
    // Sums the three channel differences, so a slight change spread over the channels counts too;
    // a black pixel differs from this background by 1.13.
    auto covered = [&](const FrameImage& image, int x, int y) {
        const Color c = image.At(x, y);
        return std::fabs(c.r - background.r) + std::fabs(c.g - background.g) + std::fabs(c.b - background.b) >
               0.01f;
    };
    // Does the job of Uniform for coverage: lighting varies across a face, so neighbouring colours
    // need not match, but covered and uncovered must not mix. It has the same one-pixel border
    // requirement.
    auto same_round = [&](const FrameImage& image, int x, int y) {
        const bool here = covered(image, x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (covered(image, x + dx, y + dy) != here)
                    return false;
        return true;
    };
    int in_meshes = 0, differing = 0;
    for (int y = 1; y + 1 < meshes.height; ++y)
        for (int x = 1; x + 1 < meshes.width; ++x) {
            in_meshes += covered(meshes, x, y) ? 1 : 0;
            // A pixel counts as differing only when it lies clear of the outlines in both pictures
            // and just one of them shows a disc there.
            if (same_round(meshes, x, y) && same_round(impostors, x, y) &&
                covered(meshes, x, y) != covered(impostors, x, y))
                ++differing;
        }
    EXPECT_GT(in_meshes, 20000) << "the pile is in view";
    EXPECT_LE(differing, in_meshes / 500) << "of " << in_meshes << " covered pixels";
}

// The end of the range is excluded, so this runs levels 0 to 4.
INSTANTIATE_TEST_SUITE_P(Levels, DiscImpostorQualityTest, ::testing::Range(0, 5));

}  // namespace
}  // namespace engine::testing
