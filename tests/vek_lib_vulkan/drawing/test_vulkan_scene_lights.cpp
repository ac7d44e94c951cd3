// uploadSceneLights completes a 3D layer's environment block: at most eight
// packed lights with their cone cosines and shadow views, the shadow views'
// matrices and parameters and the atlas parameters, then the device buffer
// (read back from the device).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "vek_lib_vulkan/device/vek_test_vulkan_readback.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_3d_setup.h"

namespace test_vulkan_scene_lights {

using namespace vek;

// std140 offsets in the environment block.
const size_t kLightCountOffset = 236;
// The light count ends at byte 240, a multiple of 16, so the first light matrix follows it with no
// padding. Each light takes 64 bytes.
const size_t kFirstLightOffset = 240;
// The offset follows from the members before it: eight light matrices from 240 end at 752, ten
// shadow matrices of 64 bytes end at 1392, and ten parameter vectors of 16 bytes end at 1552.
// Changing the number of lights or views moves it.
const size_t kAtlasOffset = 1552;

// Each test uploads an environment and checks the members set on the uniform buffer object by
// index: 10 is the light count, 11 to 18 the lights, 19 to 28 the shadow matrices, 29 to 38 their
// parameters and 39 the atlas. Some also read the device's bytes, which shows that the layout
// agrees.
class VulkanSceneLights : public vek_test::VulkanRecord3DTest {
protected:
    // A layer of p_environment whose lights are uploaded.
    VulkanCommandBuffer3D* uploaded(const Draw3DEnvironment& p_environment)
    {
        VulkanCommandBuffer3D* layer3D = layer(p_environment);
        // A null layer is passed on for the caller to assert on. The fatal checks of the test
        // library need a function that returns void, so this helper can only use EXPECT.
        if (layer3D != nullptr) {
            EXPECT_TRUE(m_device->uploadSceneLights(layer3D)) << logText();
        }
        return layer3D;
    }

    static VariableValue* member(VulkanCommandBuffer3D* p_layer, uint32_t p_index)
    {
        // The tests rely on a null result for a member that was never set, which is how they show
        // that an unused light or view was not written.
        return p_layer->m_environmentUniformBuffer->getUniform(p_index);
    }

    // The device buffer's bytes, once the uploads have run.
    std::vector<uint8_t> deviceBytes(VulkanCommandBuffer3D* p_layer)
    {
        EXPECT_TRUE(m_device->flushPendingUploads());
        const VulkanUniformBuffer* buffer =
            vek_classObjectOf<VulkanUniformBuffer>(p_layer->m_environmentDeviceUniformBuffer);
        // Reading back needs memory the host can map. Where it cannot be mapped the test fails
        // with this reason, and the empty result makes at() report each offset instead of reading
        // past the end.
        if (!vek_test::mappableBlock(m_device, buffer->getVkDeviceMemory())) {
            ADD_FAILURE() << "the buffer's memory cannot be mapped here";
            return std::vector<uint8_t>();
        }
        // The buffer may start anywhere in its memory block, so its own offset has to go into the
        // read. The offsets used by the tests count from the start of the buffer.
        return vek_test::readBackMemory(m_device, buffer->getVkDeviceMemory(), buffer->getBufferSize(),
                                        buffer->getBufferOffset());
    }

    template <typename T>
    static T at(const std::vector<uint8_t>& p_bytes, size_t p_offset)
    {
        T value = T();
        // The bytes are copied rather than cast, so the offset needs no alignment for T. An offset
        // past the end fails the test and yields a zero value.
        if (p_offset + sizeof(T) <= p_bytes.size()) {
            std::memcpy(&value, p_bytes.data() + p_offset, sizeof(T));
        } else {
            ADD_FAILURE() << "offset " << p_offset << " past " << p_bytes.size() << " bytes";
        }
        return value;
    }

    // The seed goes into the direction, colour, intensity and position, so the first three columns
    // differ from light to light and a column taken from the wrong light is noticed.
    static Draw3DLight light(float p_seed)
    {
        Draw3DLight made;
        made.m_type = 3;
        made.m_direction = Vector3<float>(p_seed, p_seed + 0.5f, -1.0f);
        made.m_color = ColorRGB<float>(0.25f, 0.5f, p_seed);
        made.m_intensity = 4.0f + p_seed;
        made.m_position = Vector3<float>(5.0f, 6.0f, p_seed);
        made.m_range = 8.0f;
        made.m_innerAngle = 20.0f;
        made.m_outerAngle = 40.0f;
        return made;
    }
};

TEST_F(VulkanSceneLights, NineLightsUploadTheFirstEightPackedColumnByColumn)
{
    Draw3DEnvironment environment;
    // The ninth light, with seed 8, is the one that must not arrive. The upload keeps the first
    // eight in their order.
    for (int i = 0; i < 9; ++i) {
        environment.m_lights.pushBack(light(float(i)));
    }
    VulkanCommandBuffer3D* layer3D = uploaded(environment);
    ASSERT_NE(nullptr, layer3D);
    ASSERT_NE(nullptr, member(layer3D, 10));
    EXPECT_EQ(String("pbrLightCount"), member(layer3D, 10)->getName());
    EXPECT_EQ(8u, member(layer3D, 10)->getValueUInt32());
    for (uint32_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        VariableValue* value = member(layer3D, 11 + i);
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(String(("pbrLight" + std::to_string(i)).c_str()), value->getName());
        const Matrix4x4<float>& packed = value->getValueMatrix4x4Float();
        const float seed = float(i);
        // Each column pairs a vector with a scalar: direction and type, colour and intensity,
        // position and range. The last holds the two cone cosines, then the first shadow view and
        // the view count, both 0 here as there are no shadows. The comparison is exact, so the
        // cosines must come from the same float factor as in the upload.
        const float expected[16] = {seed, seed + 0.5f, -1.0f, 3.0f, 0.25f, 0.5f, seed, 4.0f + seed,
                                    5.0f, 6.0f,        seed,  8.0f, cosf(20.0f * 0.017453292f),
                                    cosf(40.0f * 0.017453292f), 0.0f, 0.0f};
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(expected[k], packed.v[k]) << "element " << k;
        }
    }
    // Member 19 is the first shadow view's, not a ninth light.
    EXPECT_EQ(nullptr, member(layer3D, 19));

    // This checks the same values once more in the buffer itself. Light 7 starts at 240 + 7 * 64 =
    // 688, so its intensity of 4 + 7 lies at byte 716 and its range at 732.
    const std::vector<uint8_t> bytes = deviceBytes(layer3D);
    EXPECT_EQ(8u, at<uint32_t>(bytes, kLightCountOffset));
    // Light 7's intensity (column 1, w) and range (column 2, w).
    EXPECT_EQ(11.0f, at<float>(bytes, kFirstLightOffset + 7 * 64 + 28));
    EXPECT_EQ(8.0f, at<float>(bytes, kFirstLightOffset + 7 * 64 + 44));
}

TEST_F(VulkanSceneLights, ConeAnglesAreClampedToARightAngleAndInnerNeverPassesOuter)
{
    struct Case {
        float m_inner;
        float m_outer;
        float m_cosInner;
        float m_cosOuter;
    };
    // Ninety degrees times the rounded float factor is slightly more than a right angle, so the
    // cosine is a tiny negative number and not 0. It is uploaded as it comes.
    const float cos90 = -4.371139e-8f;
    // The outer angle is clamped to 0 to 90 first and the inner one then to 0 up to the outer. So
    // 100 and 120 both become 90, while 10 with -5 becomes 0 and 0, with a cosine of 1 for both.
    const Case cases[] = {
        {100.0f, 120.0f, cosf(90.0f * 0.017453292f), cos90},
        {10.0f, -5.0f, 1.0f, 1.0f},
        {-1.0f, 60.0f, 1.0f, cosf(60.0f * 0.017453292f)},
        {30.0f, 45.0f, cosf(30.0f * 0.017453292f), cosf(45.0f * 0.017453292f)},
        {50.0f, 90.0f, cosf(50.0f * 0.017453292f), cos90},
    };
    Draw3DEnvironment environment;
    for (const Case& c : cases) {
        Draw3DLight made;
        made.m_innerAngle = c.m_inner;
        made.m_outerAngle = c.m_outer;
        environment.m_lights.pushBack(made);
    }
    VulkanCommandBuffer3D* layer3D = uploaded(environment);
    ASSERT_NE(nullptr, layer3D);
    // There are fewer cases than the eight lights an upload keeps, so case i is always light i and
    // member 11 + i.
    for (uint32_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, member(layer3D, 11 + i));
        const Matrix4x4<float>& packed = member(layer3D, 11 + i)->getValueMatrix4x4Float();
        EXPECT_EQ(cases[i].m_cosInner, packed.v[12]);
        EXPECT_EQ(cases[i].m_cosOuter, packed.v[13]);
    }
}

TEST_F(VulkanSceneLights, ALightsViewsAreTheFirstRunOfViewsNamingIt)
{
    // The environment comes with one light of its own, so the two added here are lights 1 and 2.
    Draw3DEnvironment environment = shadowEnvironment(4, 16);
    environment.m_lights.pushBack(Draw3DLight());
    environment.m_lights.pushBack(Draw3DLight());
    // A light stores its views as a first index and a count, which can describe one unbroken run
    // only. Light 0 owns views 0, 1 and 3, but view 2 ends the run, so it gets (0, 2). Light 2
    // owns none and gets a count of 0.
    const int32_t owners[4] = {0, 0, 1, 0};
    for (uint32_t v = 0; v < 4; ++v) {
        environment.m_shadows.getData()[v].m_lightIndex = owners[v];
    }
    VulkanCommandBuffer3D* layer3D = uploaded(environment);
    ASSERT_NE(nullptr, layer3D);
    // Views count for a light only when there is an atlas, so without one the expected pairs could
    // not appear.
    ASSERT_NE(nullptr, layer3D->m_shadowAtlas);
    // (first, count) of lights 0, 1 and 2.
    const float expected[3][2] = {{0, 2}, {2, 1}, {0, 0}};
    for (uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, member(layer3D, 11 + i));
        const Matrix4x4<float>& packed = member(layer3D, 11 + i)->getValueMatrix4x4Float();
        EXPECT_EQ(expected[i][0], packed.v[14]);
        EXPECT_EQ(expected[i][1], packed.v[15]);
    }
}

TEST_F(VulkanSceneLights, ShadowViewsAndTheAtlasGetTheirParameters)
{
    struct Case {
        const char* m_name;
        uint32_t m_resolution;
        uint32_t m_filterRadius;
        bool m_views;
    };
    const Case cases[] = {
        {"a radius of 5 is uploaded as 2", 32, 5, true},
        {"a radius of 1 stays", 32, 1, true},
        {"no atlas without a resolution", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Draw3DEnvironment environment = shadowEnvironment(2, c.m_resolution);
        Draw3DShadow* shadows = environment.m_shadows.getData();
        shadows[0].m_cascadeEnd = 30.0f;
        shadows[0].m_bias = 0.001f;
        shadows[0].m_cascadeBlendStart = 25.0f;
        // The parameters depend on whether the view has a cascade end. View 0 does, and uploads
        // its end, bias and blend start. View 1 has 0 there, so its last two places take the near
        // and far distance instead.
        shadows[1].m_cascadeEnd = 0.0f;
        shadows[1].m_bias = 0.002f;
        shadows[1].m_nearDistance = 0.1f;
        shadows[1].m_farDistance = 50.0f;
        environment.m_shadowFilterRadius = c.m_filterRadius;
        environment.m_shadowDistance = 40.0f;
        VulkanCommandBuffer3D* layer3D = uploaded(environment);
        ASSERT_NE(nullptr, layer3D);
        EXPECT_EQ(c.m_views, layer3D->m_shadowAtlas != nullptr);
        // The atlas member is set even when there is no atlas. Its resolution is 0 then, while the
        // radius and distance are uploaded as usual.
        ASSERT_NE(nullptr, member(layer3D, 39));
        EXPECT_EQ(String("shadowAtlas"), member(layer3D, 39)->getName());
        const float radius = float(c.m_filterRadius < 2 ? c.m_filterRadius : 2);
        EXPECT_TRUE(Vector4<float>(float(c.m_resolution), radius, 40.0f, 0.0f) ==
                    member(layer3D, 39)->getValueVector4Float());
        if (!c.m_views) {
            for (uint32_t index = 19; index < 39; ++index) {
                EXPECT_EQ(nullptr, member(layer3D, index)) << index;
            }
            continue;
        }
        for (uint32_t v = 0; v < 2; ++v) {
            ASSERT_NE(nullptr, member(layer3D, 19 + v));
            ASSERT_NE(nullptr, member(layer3D, 29 + v));
            EXPECT_EQ(String(("shadowViewProjection" + std::to_string(v)).c_str()), member(layer3D, 19 + v)->getName());
            EXPECT_EQ(String(("shadowParams" + std::to_string(v)).c_str()), member(layer3D, 29 + v)->getName());
            EXPECT_TRUE(shadows[v].m_viewProjection == member(layer3D, 19 + v)->getValueMatrix4x4Float());
        }
        EXPECT_TRUE(Vector4<float>(30.0f, 0.001f, 25.0f, 0.0f) == member(layer3D, 29)->getValueVector4Float());
        EXPECT_TRUE(Vector4<float>(0.0f, 0.002f, 0.1f, 50.0f) == member(layer3D, 30)->getValueVector4Float());
        // With two views the places of a third stay unset, both the matrix at 19 + 2 and the
        // parameters at 29 + 2.
        EXPECT_EQ(nullptr, member(layer3D, 21));
        EXPECT_EQ(nullptr, member(layer3D, 31));

        const std::vector<uint8_t> bytes = deviceBytes(layer3D);
        EXPECT_EQ(float(c.m_resolution), at<float>(bytes, kAtlasOffset));
        EXPECT_EQ(radius, at<float>(bytes, kAtlasOffset + 4));
        EXPECT_EQ(40.0f, at<float>(bytes, kAtlasOffset + 8));
    }
}

// What the uploaded lights fix in the main-pass pipelines follows what was
// uploaded: the count of at most eight, the kinds (and the one kind), the
// views (and their one number), the radius of at most 2 and the distance.
TEST_F(VulkanSceneLights, TheLightsFixedForThePipelinesFollowTheUploadedOnes)
{
    struct Case {
        const char* m_name;
        // A directional light first, with this many views in an atlas of
        // this resolution.
        bool m_directional;
        uint32_t m_views;
        uint32_t m_resolution;
        std::vector<uint32_t> m_otherKinds;
        uint32_t m_radius;
        float m_distance;
        bool m_unfixed;
        // Count, kinds, kind, views, view number, radius, distance off.
        uint32_t m_expected[7];
    };
    // Most values are stored plus one, so that 0 can mean not fixed: no lights give a count of 1,
    // nine lights give 8 + 1, and a radius of 5 gives 2 + 1. Kinds are bits beside 0x10, so kinds
    // 2 and 3 next to the directional light give 0x1E. An unknown kind leaves both kind values at
    // 0. The common kind and view number are also 0 when the lights differ.
    const Case cases[] = {
        {"no lights", false, 0, 0, {}, 0, 0.0f, false, {1, 0x10, 0, 1, 0, 1, 1}},
        {"one directional light with one view", true, 1, 32, {}, 1, 40.0f, false, {2, 0x12, 2, 3, 2, 2, 0}},
        {"cascades beside a point and a spot light", true, 2, 32, {2, 3}, 5, -1.0f, false,
         {4, 0x1E, 0, 7, 0, 3, 1}},
        {"an unknown kind", true, 0, 0, {9}, 0, 0.0f, false, {3, 0, 0, 1, 1, 1, 1}},
        {"nine lights, the first eight", true, 0, 0, {2, 2, 2, 2, 2, 2, 2, 2}, 2, 0.0f, false,
         {9, 0x16, 0, 1, 1, 3, 1}},
        {"views without an atlas", true, 1, 0, {}, 0, 0.0f, false, {2, 0x12, 2, 1, 1, 1, 1}},
        {"the test's switch", true, 1, 32, {}, 1, 40.0f, true, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Draw3DEnvironment environment = shadowEnvironment(c.m_views, c.m_resolution);
        if (!c.m_directional) {
            // The helper's environment brings a light even when it is asked for no views, so the
            // case without lights has to remove it.
            environment.m_lights.clear();
        }
        for (uint32_t kind : c.m_otherKinds) {
            Draw3DLight other;
            other.m_type = kind;
            environment.m_lights.pushBack(other);
        }
        environment.m_shadowFilterRadius = c.m_radius;
        environment.m_shadowDistance = c.m_distance;
        m_device->m_testUnfixedSceneLights = c.m_unfixed;
        VulkanCommandBuffer3D* layer3D = uploaded(environment);
        // The constants are worked out during the upload, so the switch can be turned off before
        // the checks, and a failing one cannot leave it on.
        m_device->m_testUnfixedSceneLights = 0;
        ASSERT_NE(nullptr, layer3D);
        const VulkanSceneLightConstants& fixed = layer3D->m_sceneLightConstants;
        // The order is that of m_expected, so the index in a failure message names the same value
        // in both lists.
        const uint32_t got[7] = {fixed.m_lightCount,   fixed.m_lightKinds,      fixed.m_lightKind,
                                 fixed.m_shadowViews,  fixed.m_shadowViewCount, fixed.m_filterRadius,
                                 fixed.m_shadowDistanceOff};
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(c.m_expected[k], got[k]) << "value " << k;
        }
    }
}

}  // namespace test_vulkan_scene_lights
