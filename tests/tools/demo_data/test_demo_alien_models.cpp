// The alien and demon models posed by their takes: every fall ends with
// the body down on the floor, neither standing nor sunk into it; when the
// bolt leaves, the muzzle is ahead of the body and near enough to the eye
// for the game to fire from it. A disabled
// case draws each model in a row of poses into a picture for a look.
#include <gtest/gtest.h>

#include "tools/demo_data/quorvantis_demo_rig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "game/vek_test_game_interface.h"
#include "tests/tools/demo_data/vek_test_posed_model.h"
#include "vek_common/serialization/vek_object_files.h"

namespace test_demo_alien_models {

using vek_test::Owned;

// Loads each creature model from the generated demo data, poses it with one of its takes at a
// chosen time, and measures or draws the resulting triangles. The fixture first requires the
// generator to have run well, then keeps the loaded objects alive while a test uses their roots.
// Two tests compare heights and the muzzle's place with fractions of the rig's height. The third,
// disabled one sends the same posed triangles through a small software rasterizer with a depth
// buffer, one square of the picture for each pose.
const char* const kCreatureModels[4] = {"ALN1", "ALN2", "DEV1", "DEV2"};
constexpr float kRigHeight = quorvantis::demo::kRigModelHeight;

class AlienModelsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion here keeps the test body from running, so no test looks for models in
        // a tree that was not written.
        const vek_test::ToolResult& run = vek_test::gameDemoDataRun();
        ASSERT_TRUE(run.m_ran);
        ASSERT_EQ(run.m_status, 0) << run.m_output;
    }

    // The model's root as the game loads it; null when it does not load.
    vek::IElement3D<float>* load(const char* p_name)
    {
        const std::string file = vek_test::gameDemoData() + "/gfx/enemies/" + p_name + ".v3d";
        vek::IObject* loaded = vek_loadFromFile(vek::String(file.c_str()), vek::String("v3d"), vek::String());
        // The fixture owns the loaded object and the caller only borrows the root, which stays
        // valid until the test ends.
        m_loaded.emplace_back(loaded);
        return quorvantis::interfaceOf<vek::IElement3D<float>>(loaded);
    }

    // Take 1 bears the bare default name and later ones add their number after a space, so take 4
    // is looked up as the default name followed by " 4". Null means that the model has no
    // animation or no such take, which the falls' loops use to skip missing numbers.
    static vek::IAnimationAction<float>* take(vek::IElement3D<float>* p_root, int p_take)
    {
        std::string name = quorvantis::kEnemyRigNames.m_defaultTake;
        if (p_take > 1) {
            name += " " + std::to_string(p_take);
        }
        vek::IAnimation<float>* animation = p_root->getAnimation();
        return animation != nullptr ? EnemyEncounter::findClip(animation->getActions(), vek::String(name.c_str()))
                                    : nullptr;
    }

    // Declared before m_loaded, so that it is destroyed after it: the models go while the graphics
    // setup still stands.
    vek_test::GraphicsSetup m_setup;
    std::deque<Owned<vek::IObject>> m_loaded;
};

// The lowest and highest y of the triangles, with the elements they
// belong to.
struct HeightRange {
    // The infinities make the first corner replace both limits; an empty list leaves the low above
    // the high.
    float m_low = INFINITY;
    float m_high = -INFINITY;
    std::string m_lowest;
    std::string m_highest;
};

HeightRange heightRange(const std::vector<vek_test::PosedTriangle>& p_triangles)
{
    HeightRange range;
    for (const vek_test::PosedTriangle& triangle : p_triangles) {
        for (const vek::Vector3<float>& corner : triangle.m_corners) {
            if (corner.y < range.m_low) {
                range.m_low = corner.y;
                range.m_lowest = triangle.m_element;
            }
            if (corner.y > range.m_high) {
                range.m_high = corner.y;
                range.m_highest = triangle.m_element;
            }
        }
    }
    return range;
}

TEST_F(AlienModelsTest, EveryFallEndsLyingOnTheFloor)
{
    for (const char* name : kCreatureModels) {
        SCOPED_TRACE(name);
        vek::IElement3D<float>* root = load(name);
        ASSERT_NE(root, nullptr);
        // No take at time 0 gives the rest pose. Its feet at y 0 and its top at the rig's height
        // are what give the fractions for the lying body their meaning.
        const HeightRange rest = heightRange(vek_test::posedModel(root, nullptr, 0.0));
        EXPECT_NEAR(rest.m_low, 0.0f, 0.01f * kRigHeight) << rest.m_lowest;
        EXPECT_NEAR(rest.m_high, kRigHeight, 0.02f * kRigHeight) << rest.m_highest;
        int falls = 0;
        // The falls have the numbers 6 to 11. A model may lack some of them, but needs at least
        // two.
        for (int number = 6; number <= 11; ++number) {
            vek::IAnimationAction<float>* fall = take(root, number);
            if (fall == nullptr) {
                continue;
            }
            SCOPED_TRACE(number);
            ++falls;
            // The time equal to the take's duration is its last pose, in which the body stays.
            const HeightRange lying = heightRange(vek_test::posedModel(root, fall, fall->getDuration()));
            EXPECT_LT(lying.m_high, 0.6f * kRigHeight) << lying.m_highest;
            EXPECT_GT(lying.m_low, -0.05f * kRigHeight) << lying.m_lowest;
        }
        EXPECT_GE(falls, 2);
    }
}

// The game fires from the muzzle only within one unit of the enemy's eye
// (at 69 % of its height); the shot aims ahead (+z).
TEST_F(AlienModelsTest, TheShotLeavesTheMuzzleAhead)
{
    for (const char* name : kCreatureModels) {
        SCOPED_TRACE(name);
        vek::IElement3D<float>* root = load(name);
        ASSERT_NE(root, nullptr);
        const quorvantis::EnemyKind* kind = nullptr;
        for (const quorvantis::EnemyKind& candidate : quorvantis::kEnemyKinds) {
            if (std::string(candidate.m_code) == name) {
                kind = &candidate;
            }
        }
        ASSERT_NE(kind, nullptr);
        // With the identity as the model's placement, the muzzle comes out in rig units along the
        // model's own axes.
        vek::Matrix4x4<float> identity;
        identity.setIdentity();
        vek::Vector3<float> muzzle;
        ASSERT_TRUE(
            vek_test::posedPlace(root, identity, "Muzzle", take(root, 4), EnemyEncounter::kShootReleaseMs, muzzle));
        // Turns rig units into the game's units, 64 of the table's height to one. A kind of height
        // 96 would stand 1.5 units tall, so a muzzle half a rig height from the eye would be 0.75
        // units away.
        const float scale = float(kind->m_height) / 64.0f / kRigHeight;
        const vek::Vector3<float> fromEye(muzzle.x, muzzle.y - 0.69f * kRigHeight, muzzle.z);
        // The limit of 0.95 keeps a small margin below the game's one unit.
        EXPECT_LT(std::sqrt(fromEye.x * fromEye.x + fromEye.y * fromEye.y + fromEye.z * fromEye.z) * scale, 0.95f);
        EXPECT_GT(muzzle.z, 0.2f * kRigHeight);
    }
}

// Draws the triangles seen from the yaw (degrees) into a square of the
// picture (RGB rows of p_width pixels), the model's height filling 80 % of
// it.
void drawView(const std::vector<vek_test::PosedTriangle>& p_triangles, float p_yaw, std::vector<unsigned char>& p_rgb,
              int p_width, int p_left, int p_size)
{
    // The depths cover this view's square only, not the whole picture, so each view starts empty.
    std::vector<float> depth(size_t(p_size) * size_t(p_size), INFINITY);
    const float c = std::cos(p_yaw / 57.29578f);
    const float s = std::sin(p_yaw / 57.29578f);
    // For a square of 200 pixels, 160 of them span 1.15 rig heights, so a model of rig height
    // takes about 139 pixels and leaves room for raised parts.
    const float scale = 0.8f * float(p_size) / (kRigHeight * 1.15f);
    const auto project = [&](const vek::Vector3<float>& p) {
        // The camera looks at the model's front from the yaw; screen y down.
        const float x = p.x * c - p.z * s;
        // Negated so that a smaller value is nearer: at yaw 0 a point further along +z, the
        // model's front, wins the depth test.
        const float z = -(p.x * s + p.z * c);
        return vek::Vector3<float>(float(p_size) / 2.0f + x * scale, float(p_size) * 0.9f - p.y * scale, z);
    };
    for (const vek_test::PosedTriangle& triangle : p_triangles) {
        const vek::Vector3<float> a = project(triangle.m_corners[0]);
        const vek::Vector3<float> b = project(triangle.m_corners[1]);
        const vek::Vector3<float> d = project(triangle.m_corners[2]);
        // The normal comes from the corners before projection, so the light stays fixed to the
        // model whatever the yaw.
        const vek::Vector3<float> e1 = triangle.m_corners[1] - triangle.m_corners[0];
        const vek::Vector3<float> e2 = triangle.m_corners[2] - triangle.m_corners[0];
        vek::Vector3<float> normal(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        if (length <= 0.0f) {
            continue;
        }
        // The absolute value lights both sides alike, so the corners' winding does not matter.
        // Brightness runs from 0.35 to about 1.
        const float light = 0.35f + 0.65f * std::fabs((normal.x * 0.3f + normal.y * 0.8f + normal.z * 0.52f) / length);
        // The bounds are clipped to the square, which keeps a wide pose out of its neighbours; a
        // triangle wholly outside leaves the loops empty.
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, d.x}))));
        const int x1 = std::min(p_size - 1, int(std::ceil(std::max({a.x, b.x, d.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, d.y}))));
        const int y1 = std::min(p_size - 1, int(std::ceil(std::max({a.y, b.y, d.y}))));
        const float area = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
        // A triangle seen edge-on covers no pixels, and the weights below divide by this area.
        if (std::fabs(area) < 1e-6f) {
            continue;
        }
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = float(x) + 0.5f;
                const float py = float(y) + 0.5f;
                // Dividing by the signed area makes the weights positive inside for either
                // winding. With a (0,0), b (4,0) and d (0,4) the area is 16, and the pixel centre
                // (0.5,0.5) gets 0.75, 0.125 and 0.125.
                const float w0 = ((b.x - px) * (d.y - py) - (b.y - py) * (d.x - px)) / area;
                const float w1 = ((d.x - px) * (a.y - py) - (d.y - py) * (a.x - px)) / area;
                const float w2 = 1.0f - w0 - w1;
                if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) {
                    continue;
                }
                const float z = w0 * a.z + w1 * b.z + w2 * d.z;
                float& stored = depth[size_t(y) * size_t(p_size) + size_t(x)];
                if (z >= stored) {
                    continue;
                }
                stored = z;
                // The pixel is found by the whole picture's row width plus the square's left edge,
                // while the depth above uses the square's own width.
                unsigned char* pixel = &p_rgb[(size_t(y) * size_t(p_width) + size_t(p_left + x)) * 3];
                pixel[0] = (unsigned char)(std::min(1.0f, triangle.m_color.x * light) * 255.0f);
                pixel[1] = (unsigned char)(std::min(1.0f, triangle.m_color.y * light) * 255.0f);
                pixel[2] = (unsigned char)(std::min(1.0f, triangle.m_color.z * light) * 255.0f);
            }
        }
    }
    // The floor line.
    for (int x = 0; x < p_size; ++x) {
        // The row at 0.9 of the square is where project puts y 0. The line is drawn last and
        // without a depth test, so it shows over the model.
        unsigned char* pixel = &p_rgb[(size_t(p_size * 0.9f) * size_t(p_width) + size_t(p_left + x)) * 3];
        pixel[0] = pixel[1] = pixel[2] = 90;
    }
}

// Writes <folder>/<model>.ppm (VEK_TEST_LOOK_FOLDER, else the temporary
// folder): the rest pose from the front and the side, idle, walk and run
// at a quarter cycle, the shot at 350 ms, the end of every fall.
TEST_F(AlienModelsTest, DISABLED_DrawsEveryModelForALook)
{
    const char* folder = std::getenv("VEK_TEST_LOOK_FOLDER");
    const std::string output = folder != nullptr ? folder : "/tmp";
    for (const char* name : kCreatureModels) {
        vek::IElement3D<float>* root = load(name);
        ASSERT_NE(root, nullptr);
        // Take 0 is the rest pose. A fraction from 0 to 1 is a share of the take's duration; a
        // negative one is a fixed time in milliseconds, so -350 means 350 ms.
        struct View {
            int m_take;
            double m_fraction;
            float m_yaw;
        };
        std::vector<View> views = {{0, 0.0, 25.0f},  {0, 0.0, 90.0f},  {1, 0.25, 25.0f},
                                   {2, 0.25, 70.0f}, {3, 0.25, 70.0f}, {4, -350.0, 60.0f}};
        for (int number = 6; number <= 11; ++number) {
            if (take(root, number) != nullptr) {
                views.push_back({number, 1.0, 60.0f});
            }
        }
        const int size = 200;
        const int width = size * int(views.size());
        // The fill of 230 is the light grey background, since drawView writes only covered pixels
        // and the floor line.
        std::vector<unsigned char> rgb(size_t(width) * size_t(size) * 3, 230);
        for (size_t v = 0; v < views.size(); ++v) {
            vek::IAnimationAction<float>* clip = views[v].m_take > 0 ? take(root, views[v].m_take) : nullptr;
            // A missing take falls back to the rest pose at time 0, so its square is still drawn.
            const double time = clip == nullptr             ? 0.0
                                : views[v].m_fraction < 0.0 ? -views[v].m_fraction
                                                            : views[v].m_fraction * clip->getDuration();
            drawView(vek_test::posedModel(root, clip, time), views[v].m_yaw, rgb, width, int(v) * size, size);
        }
        const std::string path = output + "/" + name + ".ppm";
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        // The binary PPM header is followed directly by the rows from the top, three bytes a pixel
        // without padding, just as the buffer holds them.
        std::fprintf(file, "P6\n%d %d\n255\n", width, size);
        std::fwrite(rgb.data(), 1, rgb.size(), file);
        std::fclose(file);
    }
}

}  // namespace test_demo_alien_models
