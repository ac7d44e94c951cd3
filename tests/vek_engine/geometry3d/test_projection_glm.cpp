// The projected rectangles and the wrapped copies of looping shapes, checked
// against GLM under a perspective camera: a rotated, scaled parent, a
// looping hull child that leaves the screen to the left and the top, and a
// depth-clearing hull that stays on it.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_projection_glm {

using namespace vek;
using namespace vek_test;

// Sets position, rotation and scale and leaves baseMatrix and skew as constructed. localOf has no
// term for those two, so the expected matrices hold only while their defaults change nothing.
Transform3D<float> transformOf(glm::vec3 p_position, glm::vec3 p_rotation, glm::vec3 p_scale)
{
    Transform3D<float> transform;
    transform.position = Vector3<float>(p_position.x, p_position.y, p_position.z);
    transform.rotation = Vector3<float>(p_rotation.x, p_rotation.y, p_rotation.z);
    transform.scale = Vector3<float>(p_scale.x, p_scale.y, p_scale.z);
    return transform;
}

// translate x rotate z x rotate y x rotate x (degrees) x scale.
glm::mat4 localOf(glm::vec3 p_position, glm::vec3 p_rotation, glm::vec3 p_scale)
{
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), p_position);
    matrix = glm::rotate(matrix, glm::radians(p_rotation.z), glm::vec3(0, 0, 1));
    matrix = glm::rotate(matrix, glm::radians(p_rotation.y), glm::vec3(0, 1, 0));
    matrix = glm::rotate(matrix, glm::radians(p_rotation.x), glm::vec3(1, 0, 0));
    return glm::scale(matrix, p_scale);
}

// A plain copy of the 16 values, which relies on both types storing them in the same order: column
// by column in GLM, the translation in elements 12 to 14. expectRecord relies on the same order
// when it compares by index.
Matrix4x4<double> doubleMatrixOf(const glm::dmat4& p_matrix)
{
    Matrix4x4<double> matrix;
    std::copy(glm::value_ptr(p_matrix), glm::value_ptr(p_matrix) + 16, matrix.v);
    return matrix;
}

// The corners of the cube from -1 to 1, which are also the hull's points.
std::vector<glm::vec4> cubeCorners()
{
    std::vector<glm::vec4> corners;
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                corners.push_back(glm::vec4(x, y, z, 1.0f));
            }
        }
    }
    return corners;
}

// Takes its points from cubeCorners, the same corners projectedRect projects, so the two must
// change together. The parent transform is switched on because the expected matrices multiply
// parentWorld in; the caller sets the child's own transform afterwards.
IPolygonHullElement3D<float>* addCube(IElement* p_parent, const char* p_name)
{
    IPolygonHullElement3D<float>* hull = addChild3D<IPolygonHullElement3D<float>>(p_parent, p_name);
    PolygonHull3D<float>* shape = hull->getMutablePolygonHull3D(0, 1);
    for (const glm::vec4& corner : cubeCorners()) {
        shape->points.pushBack(Vector3<float>(corner.x, corner.y, corner.z));
    }
    hull->setParentTransform(1);
    return hull;
}

// (x, y, width, height) of the corners under p_matrix, each divided by w.
glm::vec4 projectedRect(const glm::mat4& p_matrix)
{
    // Inverted infinite bounds let the first corner set all four. The division by w gives a usable
    // rectangle only with every corner in front of the camera (w above 0).
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const glm::vec4& corner : cubeCorners()) {
        const glm::vec4 q = p_matrix * corner;
        minX = std::min(minX, q.x / q.w);
        maxX = std::max(maxX, q.x / q.w);
        minY = std::min(minY, q.y / q.w);
        maxY = std::max(maxY, q.y / q.w);
    }
    return glm::vec4(minX, minY, maxX - minX, maxY - minY);
}

// One record the frame should give. m_kind is 1 for a wrapped copy and 0 for an element's own
// record; m_rect holds x, y, width, height, so its z and w are sizes.
struct Expected {
    uint32_t m_kind;
    std::string m_name;
    glm::mat4 m_matrix;
    glm::vec4 m_rect;
};

void expectRecord(const Expected& p_expected, const UnfoldedElement3DMetadata<float>& p_record)
{
    EXPECT_EQ(p_expected.m_kind, p_record.m_kind);
    EXPECT_EQ(p_expected.m_name, p_record.m_element->getName().getData());
    const float* expected = glm::value_ptr(p_expected.m_matrix);
    for (int index = 0; index < 16; ++index) {
        // The tolerance is relative above 1 and absolute below: an expected 7.5 may be off by
        // 7.5e-4, an expected 0.2 by 1e-4.
        EXPECT_NEAR(expected[index], p_record.m_matrix.v[index], 1e-4f * std::max(1.0f, std::fabs(expected[index])))
            << "matrix element " << index;
    }
    const Rect<float>& rect = p_record.m_clearDepthRect;
    const float actual[] = {rect.x, rect.y, rect.width, rect.height};
    for (int index = 0; index < 4; ++index) {
        EXPECT_NEAR(p_expected.m_rect[index], actual[index], 1e-4f) << "rectangle value " << index;
    }
}

TEST(ProjectionGlmTest, RectanglesAndWrappedCopiesMatchGlm)
{
    EngineSetup setup;
    EngineFixture fixture;
    const glm::dmat4 view = glm::lookAt(glm::dvec3(0, 1, 10), glm::dvec3(0, 0, 0), glm::dvec3(0, 1, 0));
    const glm::dmat4 projection = glm::perspective(glm::radians(45.0), 4.0 / 3.0, 0.1, 1000.0);
    fixture.m_engine->setViewMatrix(doubleMatrixOf(view));
    fixture.m_engine->setProjectionMatrix(doubleMatrixOf(projection));

    const glm::vec3 parentPosition(1.0f, 0.5f, -2.0f), parentRotation(0.0f, 30.0f, 10.0f), parentScale(1.5f);
    const glm::vec3 loopPosition(-5.0f, 3.5f, 1.0f), loopRotation(20.0f, -15.0f, 5.0f), loopScale(0.5f, 0.8f, 0.6f);
    const glm::vec3 keptPosition(0.5f, -0.5f, 0.0f), keptRotation(0.0f, 45.0f, 0.0f), keptScale(0.4f);
    IElement3D<float>* parent = addChild3D(fixture.space(), "parent");
    parent->setTransform(transformOf(parentPosition, parentRotation, parentScale));
    IPolygonHullElement3D<float>* looping = addCube(parent, "looping");
    looping->setTransform(transformOf(loopPosition, loopRotation, loopScale));
    looping->setHLoop(1);
    looping->setVLoop(1);
    IPolygonHullElement3D<float>* kept = addCube(parent, "kept");
    kept->setTransform(transformOf(keptPosition, keptRotation, keptScale));
    kept->setClearDepthBuffer(1);
    ASSERT_TRUE(fixture.frame());

    // The same in GLM, from the matrices the scene got (converted to float).
    const glm::mat4 camera = glm::mat4(projection) * glm::mat4(view);
    const glm::mat4 parentWorld = localOf(parentPosition, parentRotation, parentScale);
    const glm::mat4 loopWorld = parentWorld * localOf(loopPosition, loopRotation, loopScale);
    const glm::vec4 loopRect = projectedRect(camera * loopWorld);
    // The case is meant to leave the screen to the left and the top.
    ASSERT_LT(loopRect.x, -1.0f);
    // With the checks around it this fixes which copies to expect: the hull crosses the left and
    // top edges but not the bottom one. loopRect.w is the height, so y + w is the top.
    ASSERT_GE(loopRect.y, -1.0f);
    ASSERT_GT(loopRect.y + loopRect.w, 1.0f);
    // Steps of one screen: what leaves at the left comes back to the right (+1), what leaves at
    // the top comes back further down (-1).
    const int a = 1, b = -1;
    const glm::mat4 toScreen = camera * parentWorld;
    const glm::mat4 fromScreen = glm::inverse(toScreen);
    // The looping element's origin, taken from its parent's space to clip space, where the wrap is
    // a plain shift.
    const glm::vec4 p = toScreen * glm::vec4(loopPosition, 1.0f);
    std::vector<Expected> expected = {{0, "parent", parentWorld, glm::vec4(0)}};
    // The order matters, as records are compared by index: the horizontal copy, the vertical one,
    // then the diagonal one.
    for (const std::pair<int, int>& step : {std::make_pair(a, 0), std::make_pair(0, b), std::make_pair(a, b)}) {
        // The screen is 2 wide after the division by w, so a step adds 2 * w before it. With x =
        // -9.6 and w = 8, x / w goes from -1.2 to (-9.6 + 16) / 8 = 0.8. Keeping z and w keeps the
        // depth.
        const glm::vec4 v(p.x + 2.0f * float(step.first) * p.w, p.y + 2.0f * float(step.second) * p.w, p.z, p.w);
        // No division by w is needed: under this perspective camera the w that comes back depends
        // on the clip z and w alone, which the shift left as they were, so u.w is 1 up to
        // rounding.
        const glm::vec4 u = fromScreen * v;
        // Only the position changes. Corners nearer the camera move further on screen than distant
        // ones, so the copy's rectangle is projected anew, not taken as loopRect moved by 2.
        const glm::mat4 copy = parentWorld * localOf(glm::vec3(u), loopRotation, loopScale);
        expected.push_back({1, "looping", copy, projectedRect(camera * copy)});
    }
    // The element's own record follows its copies. Its rectangle is not cut at the screen edge: x
    // stays below -1.
    expected.push_back({0, "looping", loopWorld, loopRect});
    const glm::mat4 keptWorld = parentWorld * localOf(keptPosition, keptRotation, keptScale);
    const glm::vec4 keptRect = projectedRect(camera * keptWorld);
    ASSERT_GT(keptRect.x, -1.0f);
    ASSERT_LT(keptRect.x + keptRect.z, 1.0f);
    expected.push_back({0, "kept", keptWorld, keptRect});

    const UnfoldedScene3DData<float>& data = fixture.data();
    // Six records: the parent, three copies, the looping hull and the kept one. This has to stop
    // the test on a mismatch, since the loop below indexes the raw array by the expected count.
    ASSERT_EQ(expected.size(), data.m_elements.getSize());
    for (size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        expectRecord(expected[index], const_cast<Array<UnfoldedElement3DMetadata<float>>&>(data.m_elements).getData()[index]);
    }
}

}  // namespace test_projection_glm
