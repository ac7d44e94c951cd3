// Sampled rotations against GLM: random quaternion pairs and weights through
// a node's rotation track (double instance), the resulting angles rebuilt
// into a matrix and compared with GLM's slerp and quaternion matrix. The
// engine's quaternion matrix is the transpose of GLM's (the usual
// column-vector matrix), so GLM's is transposed. Pairs nearer than a dot
// product of 0.9 take the slerp's linear blend, which is not normalised:
// they are checked against that blend.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <random>

#include "vek_common/engine/vek_animation_node_sampling.h"
#include "vek_engine/animation/vek_test_engine_animation.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_rotation_glm {

using namespace vek;
using namespace vek_test;

namespace {

glm::dquat randomQuaternion(std::mt19937& p_random)
{
    std::normal_distribution<double> normal;
    return glm::normalize(glm::dquat(normal(p_random), normal(p_random), normal(p_random), normal(p_random)));
}

Vector4<double> toVek(const glm::dquat& p_q)
{
    return Vector4<double>(p_q.x, p_q.y, p_q.z, p_q.w);
}

Matrix4x4<double> engineMatrixOf(const glm::dquat& p_q)
{
    const glm::dmat4 m = glm::transpose(glm::mat4_cast(p_q));
    Matrix4x4<double> result;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            result.v[column * 4 + row] = m[column][row];
        }
    }
    return result;
}

Matrix4x4<double> matrixOfAngles(const Vector3<double>& p_angles)
{
    Matrix4x4<double> matrix;
    matrix.setRotation(p_angles);
    return matrix;
}

// The angles the node sampler gives for the pair at weight p_weight.
Vector3<double> sampledAngles(IAnimationNode<double>* p_node, const glm::dquat& p_a, const glm::dquat& p_b,
                              double p_weight)
{
    setKeys(p_node->getMutableRotationKeys(), {std::pair{0.0, toVek(p_a)}, {1.0, toVek(p_b)}});
    Transform3D<double> transform;
    vek_sampleAnimationNode<double>(p_node, &transform, p_weight);
    return transform.rotation;
}

void expectSameMatrix(const Matrix4x4<double>& p_expected, const Matrix4x4<double>& p_actual, int p_case)
{
    for (int k = 0; k < 16; ++k) {
        ASSERT_NEAR(p_expected.v[k], p_actual.v[k], 1e-5) << "case " << p_case << " element " << k;
    }
}

}  // namespace

TEST(RotationGlmTest, SlerpedRotationsMatchGlm)
{
    EngineSetup setup;
    IAnimationNode<double>* node = vek_createObject<IAnimationNode<double>>();
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> weight(0.0, 1.0);
    int far = 0;
    while (far < 200) {
        const glm::dquat a = randomQuaternion(random);
        const glm::dquat b = randomQuaternion(random);
        if (std::fabs(glm::dot(a, b)) >= 0.9) {
            continue;
        }
        const double w = weight(random);
        const Vector3<double> angles = sampledAngles(node, a, b, w);
        expectSameMatrix(engineMatrixOf(glm::slerp(a, b, w)), matrixOfAngles(angles), far);
        ++far;
    }

    // Near pairs: the blend (1 - w) a + w b' with b' = -b when the dot
    // product is negative, its matrix as it stands.
    std::normal_distribution<double> nudge(0.0, 0.08);
    int near = 0;
    while (near < 200) {
        const glm::dquat a = randomQuaternion(random);
        glm::dquat b = glm::normalize(a + glm::dquat(nudge(random), nudge(random), nudge(random), nudge(random)));
        if (glm::dot(a, b) < 0.9 || a == b) {
            continue;
        }
        if (near % 2 == 1) {
            b = -b;
        }
        const double w = weight(random);
        const glm::dquat nearB = glm::dot(a, b) < 0.0 ? -b : b;
        const glm::dquat blend = a * (1.0 - w) + nearB * w;
        Vector3<double> expected;
        engineMatrixOf(blend).getRotationAngles(expected);
        const Vector3<double> angles = sampledAngles(node, a, b, w);
        expectSameMatrix(matrixOfAngles(expected), matrixOfAngles(angles), near);
        ++near;
    }
    node->release();
}

}  // namespace test_rotation_glm
