// Shadow views of lights checked against GLM: six cube faces of a point
// light, the perspective view of a spot light, the orthographic view and
// the cascades of a directional light, each remapped to 0..1 depth, and
// the cases that give no views.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"

namespace test_shadow_views {

using namespace vek;
using namespace vek_test;

glm::mat4 remapped(glm::mat4 p_projection)
{
    for (int column = 0; column < 4; ++column) {
        p_projection[column][2] = (p_projection[column][2] + p_projection[column][3]) * 0.5f;
    }
    return p_projection;
}

glm::vec3 glmOf(const Vector3<float>& p_vector)
{
    return glm::vec3(p_vector.x, p_vector.y, p_vector.z);
}

// The shadow camera's view as GLM builds it: looking along -direction.
glm::mat4 glmLightView(glm::vec3 p_eye, glm::vec3 p_direction)
{
    const glm::vec3 up = std::fabs(p_direction.y) >= 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::lookAt(p_eye, p_eye - p_direction, up);
}

void expectMatrix(const glm::mat4& p_expected, const Matrix4x4<float>& p_actual, float p_tolerance = 1e-4f)
{
    const float* expected = glm::value_ptr(p_expected);
    for (int index = 0; index < 16; ++index) {
        EXPECT_NEAR(expected[index], p_actual.v[index], p_tolerance * (1.0f + std::fabs(expected[index]))) << index;
    }
}

class ShadowViewsTest : public ::testing::Test {
protected:
    ShadowViewsTest()
    {
        m_environment.m_shadowResolution = 1024;
        m_light.m_castShadows = 1;
        m_light.m_position = Vector3<float>(1.0f, 2.0f, 3.0f);
        m_light.m_shadowBias = -0.5f;
    }

    bool_t compute() { return m_fixture.engine().computeShadowViews(m_light, m_settings, m_environment); }
    const Array<Draw3DShadow>& views() const { return m_environment.m_shadows; }

    GraphicsEngine3DFixture m_fixture;
    GraphicsEngine3DSettings m_settings;
    Draw3DEnvironment m_environment;
    Draw3DLight m_light;
};

TEST_F(ShadowViewsTest, LightLookAtMatchesGLM)
{
    const Vector3<float> directions[] = {Vector3<float>(0.0f, 0.0f, 1.0f), Vector3<float>(0.6f, 0.0f, 0.8f),
                                         Vector3<float>(0.0f, 1.0f, 0.0f), Vector3<float>(0.0f, -1.0f, 0.0f)};
    for (const Vector3<float>& direction : directions) {
        expectMatrix(glmLightView(glm::vec3(1, 2, 3), glmOf(direction)),
                     GraphicsEngine3D::lightLookAt(Vector3<float>(1.0f, 2.0f, 3.0f), direction));
    }
}

// A point light of range 500: near 0.05 (not 5), far 500, six faces of a
// frustum of half-size 1.015873 x near at 1024 texels; no room for six
// views next to five.
TEST_F(ShadowViewsTest, PointLightCubeFaces)
{
    m_light.m_type = 2;
    m_light.m_range = 500.0f;
    m_environment.m_lights.pushBack(Draw3DLight());
    ASSERT_EQ(1, compute());
    ASSERT_EQ(6u, views().getSize());
    const float t = 1024.0f * 0.05f / 1008.0f;
    EXPECT_NEAR(1.015873f * 0.05f, t, 1e-6f);
    const glm::mat4 projection = remapped(glm::frustum(-t, t, -t, t, 0.05f, 500.0f));
    const glm::vec3 faces[] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};
    for (int face = 0; face < 6; ++face) {
        const Draw3DShadow& view = views().m_data[face];
        expectMatrix(projection * glmLightView(glm::vec3(1, 2, 3), faces[face]), view.m_viewProjection, 1e-3f);
        EXPECT_EQ(1, view.m_lightIndex);
        EXPECT_EQ(0.0f, view.m_bias);
        EXPECT_FLOAT_EQ(0.05f, view.m_nearDistance);
        EXPECT_EQ(500.0f, view.m_farDistance);
        EXPECT_EQ(0.0f, view.m_cascadeEnd);
    }
    m_environment.m_shadows.resize(5);
    EXPECT_EQ(0, compute());
    EXPECT_EQ(5u, views().getSize());
    // A small range gives near = range / 100.
    m_environment.m_shadows.clear();
    m_light.m_range = 2.0f;
    ASSERT_EQ(1, compute());
    EXPECT_FLOAT_EQ(0.02f, views().m_data[0].m_nearDistance);
}

// Spot fields of view: twice the outer cone, 178 from 89 degrees up, 0.02
// below 0.01; no cone or no direction: no view.
TEST_F(ShadowViewsTest, SpotLightFieldsOfView)
{
    m_light.m_type = 3;
    m_light.m_range = 0.0f;
    m_light.m_shadowDistance = 30.0f;
    m_light.m_direction = Vector3<float>(0.0f, 0.0f, -2.0f);
    struct {
        float m_cone;
        float m_fieldOfView;
    } cases[] = {{30.0f, 60.0f}, {95.0f, 178.0f}, {0.001f, 0.02f}};
    for (const auto& entry : cases) {
        m_environment.m_shadows.clear();
        m_light.m_outerAngle = entry.m_cone;
        ASSERT_EQ(1, compute()) << entry.m_cone;
        ASSERT_EQ(1u, views().getSize());
        const glm::mat4 expected =
            remapped(glm::perspective(glm::radians(entry.m_fieldOfView), 1.0f, 0.05f, 30.0f)) *
            glmLightView(glm::vec3(1, 2, 3), glm::vec3(0, 0, -1));
        expectMatrix(expected, views().m_data[0].m_viewProjection, 1e-3f);
        EXPECT_EQ(30.0f, views().m_data[0].m_farDistance);
    }
    m_environment.m_shadows.clear();
    m_light.m_outerAngle = 0.0f;
    EXPECT_EQ(0, compute());
    m_light.m_outerAngle = 30.0f;
    m_light.m_direction = Vector3<float>(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(0, compute());
    EXPECT_TRUE(views().isEmpty());
}

// One cascade, or no room for the cascades asked for: one orthographic view
// of half-size shadowExtent; nothing without shadows, a map size or room.
TEST_F(ShadowViewsTest, DirectionalSingleViewAndRefusals)
{
    m_light.m_type = 1;
    m_light.m_shadowDistance = 15.0f;
    m_light.m_direction = Vector3<float>(0.0f, -3.0f, 4.0f);
    const glm::mat4 expected = remapped(glm::ortho(-15.0f, 15.0f, -15.0f, 15.0f, -15.0f, 15.0f)) *
                               glmLightView(glm::vec3(1, 2, 3), glm::vec3(0, -0.6f, 0.8f));
    ASSERT_EQ(1, compute());
    expectMatrix(expected, views().m_data[0].m_viewProjection);
    m_settings.shadowCascadeCount = 2;
    m_environment.m_projectionMatrix.setPerspective(60.0f, 1.0f, 0.1f, 100.0f);
    m_environment.m_shadows.resize(9);
    ASSERT_EQ(1, compute());
    ASSERT_EQ(10u, views().getSize());
    expectMatrix(expected, views().m_data[9].m_viewProjection);
    EXPECT_EQ(0, compute());

    m_environment.m_shadows.clear();
    m_light.m_castShadows = 0;
    EXPECT_EQ(0, compute());
    m_light.m_castShadows = 1;
    m_environment.m_shadowResolution = 0;
    EXPECT_EQ(0, compute());
    m_environment.m_shadowResolution = 1024;
    m_light.m_shadowDistance = 0.0f;
    EXPECT_EQ(0, compute());
    EXPECT_TRUE(views().isEmpty());
}

// Three cascades of a camera with near 0.1 and far 60: practical splits
// but the last, orthographic boxes of the slices' bounding spheres moved in
// whole texels, and the blend starts a tenth before each end.
TEST_F(ShadowViewsTest, DirectionalCascades)
{
    m_light.m_type = 1;
    m_light.m_direction = Vector3<float>(0.0f, -1.0f, 0.0f);
    m_settings.shadowCascadeCount = 3;
    m_environment.m_projectionMatrix.setPerspective(60.0f, 1.5f, 0.1f, 1000.0f);
    Matrix4x4<float> view;
    view.setTranslation(Vector3<float>(0.3f, -1.7f, 2.0f));
    m_environment.m_worldViewMatrix = view;
    ASSERT_EQ(1, compute());
    ASSERT_EQ(3u, views().getSize());
    const float split1 = 0.45f * 0.1f * std::pow(600.0f, 1.0f / 3.0f) + 0.55f * (0.1f + 59.9f / 3.0f);
    const float split2 = 0.45f * 0.1f * std::pow(600.0f, 2.0f / 3.0f) + 0.55f * (0.1f + 59.9f * 2.0f / 3.0f);
    const float ends[] = {split1, split2, 60.0f};
    float previous = 0.1f;
    const glm::mat4 inverseView = glm::inverse(glm::make_mat4(view.v));
    const glm::mat4 lightView = glmLightView(glm::vec3(0), glm::vec3(0, -1, 0));
    const glm::mat4 projection = glm::make_mat4(m_environment.m_projectionMatrix.v);
    const glm::mat4 inverseProjection = glm::inverse(projection);
    for (int index = 0; index < 3; ++index) {
        const Draw3DShadow& cascade = views().m_data[index];
        EXPECT_NEAR(ends[index], cascade.m_cascadeEnd, 1e-4f) << index;
        EXPECT_NEAR(ends[index] - 0.1f * (ends[index] - previous), cascade.m_cascadeBlendStart, 1e-4f) << index;
        // The slice's corners through GLM: unproject the clip corners at the
        // two view depths.
        glm::vec3 corners[8];
        glm::vec3 centre(0);
        for (int corner = 0; corner < 8; ++corner) {
            const float depth = corner < 4 ? previous : ends[index];
            const glm::vec4 clip = projection * glm::vec4(0, 0, -depth, 1);
            const float ndcZ = clip.z / clip.w;
            glm::vec4 point = inverseProjection * glm::vec4((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, ndcZ, 1);
            corners[corner] = glm::vec3(point) / point.w;
            centre += corners[corner];
        }
        centre *= 0.125f;
        float radius = 0.0f;
        for (const glm::vec3& corner : corners) {
            radius = std::fmax(radius, glm::length(corner - centre));
        }
        const float h = 1024.0f * radius / 1008.0f;
        const float texel = 2.0f * h / 1024.0f;
        const glm::vec3 p = glm::vec3(lightView * inverseView * glm::vec4(centre, 1));
        glm::mat4 snapped = lightView;
        snapped[3] = glm::vec4(-std::round(p.x / texel) * texel, -std::round(p.y / texel) * texel,
                               -std::round(p.z / texel) * texel, 1);
        const glm::mat4 expected = remapped(glm::ortho(-h, h, -h, h, -h - 15.0f, h)) * snapped;
        expectMatrix(expected, cascade.m_viewProjection, 2e-3f);
        previous = ends[index];
    }
    // A radius of 10 gives h = 10.15873 and texels of 0.0198413.
    EXPECT_NEAR(10.15873f, 1024.0f * 10.0f / 1008.0f, 1e-5f);
    EXPECT_NEAR(0.0198413f, 2.0f * 10.15873f / 1024.0f, 1e-6f);

    // Another projection falls back to the single view.
    m_environment.m_shadows.clear();
    m_environment.m_projectionMatrix.v[1] = 0.5f;
    ASSERT_EQ(1, compute());
    EXPECT_EQ(1u, views().getSize());
    EXPECT_EQ(0.0f, views().m_data[0].m_cascadeEnd);
}

}  // namespace test_shadow_views
