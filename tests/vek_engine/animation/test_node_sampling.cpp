// Key tracks and the node sampler: the search with both ends clamped, exact
// key times, hold, smooth and linear segments (scale always linear), slerped
// rotations written as Euler angles, and what a node leaves alone.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/engine/vek_animation_node_sampling.h"
#include "vek_engine/animation/vek_test_engine_animation.h"
#include "vek_engine/resources/vek_test_engine_setup.h"
#include "vek_project/animations/vek_animation_node.h"
#include "vek_test_owned.h"

namespace test_node_sampling {

using namespace vek;
using namespace vek_test;

namespace {

template <typename T>
void expectNear(const Vector3<T>& p_expected, const Vector3<T>& p_actual, double p_tolerance = 1e-5)
{
    EXPECT_NEAR(p_expected.x, p_actual.x, p_tolerance);
    EXPECT_NEAR(p_expected.y, p_actual.y, p_tolerance);
    EXPECT_NEAR(p_expected.z, p_actual.z, p_tolerance);
}

// Keys at 0 and 2 (positions (0, 0, 0) and (4, 0, 0)) sampled at 0.5 with
// the node's mode at 0: linear without a source, smooth eases, hold keeps
// the first key; scale blends linearly whatever the mode.
template <typename T>
void checkChannels()
{
    struct Case {
        const char* m_name;
        bool m_source;
        AnimationInterpolationEnum m_mode;
        double m_time;
        double m_position;
        double m_scale;
    };
    const Case cases[] = {
        {"no source", false, VEK_ANIMATION_INTERPOLATION_LINEAR, 0.5, 1.0, 1.0},
        {"linear", true, VEK_ANIMATION_INTERPOLATION_LINEAR, 0.5, 1.0, 1.0},
        {"smooth", true, VEK_ANIMATION_INTERPOLATION_SMOOTH, 0.5, 0.625, 1.0},
        {"hold", true, VEK_ANIMATION_INTERPOLATION_STEP, 0.5, 0.0, 1.0},
        {"hold at the next key", true, VEK_ANIMATION_INTERPOLATION_STEP, 2.0, 4.0, 4.0},
        {"smooth at a key", true, VEK_ANIMATION_INTERPOLATION_SMOOTH, 0.0, 0.0, 0.0},
        {"before", true, VEK_ANIMATION_INTERPOLATION_SMOOTH, -1.0, 0.0, 0.0},
        {"after", true, VEK_ANIMATION_INTERPOLATION_STEP, 9.0, 4.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IAnimationNode<T>* node = vek_createObject<IAnimationNode<T>>();
        setKeys(node->getMutablePositionKeys(), {std::pair{0.0, Vector3<T>(0, 0, 0)}, {2.0, Vector3<T>(4, 0, 0)}});
        setKeys(node->getMutableScaleKeys(), {std::pair{0.0, Vector3<T>(0, 0, 0)}, {2.0, Vector3<T>(4, 0, 0)}});
        if (c.m_mode != VEK_ANIMATION_INTERPOLATION_LINEAR) {
            setNodeInterpolation(node, true, c.m_mode, 0.0);
        }
        const IAnimationNodeInterpolation* source = c.m_source ? vek_getNodeInterpolation<T>(node) : nullptr;
        Vector3<T> position(7, 7, 7);
        Vector3<T> scale(7, 7, 7);
        EXPECT_EQ(1, sampleChannel(node->getPositionKeys(), c.m_time, position, source));
        EXPECT_EQ(1, sampleChannel(node->getScaleKeys(), c.m_time, scale, source));
        expectNear(Vector3<T>(T(c.m_position), 0, 0), position);
        expectNear(Vector3<T>(T(c.m_scale), 0, 0), scale);
        node->release();
    }
}

}  // namespace

namespace {

// A node type whose interpolation base comes first among its virtual bases,
// so the base lies at another offset from the node than in AnimationNode.
class ReorderedNode : public virtual IAnimationNodeInterpolation, public AnimationNode<float> {
};

}  // namespace

// The node's interpolation source is the same object dynamic_cast finds,
// for nodes of both number types and of two dynamic types, in turn.
TEST(NodeSamplingTest, InterpolationSourceIsTheNodesOwn)
{
    EngineSetup setup;
    Owned<IAnimationNode<float>> a(vek_createObject<IAnimationNode<float>>());
    Owned<IAnimationNode<double>> b(vek_createObject<IAnimationNode<double>>());
    Owned<IAnimationNode<float>> c(new ReorderedNode());
    Owned<IAnimationNode<float>> d(vek_createObject<IAnimationNode<float>>());
    const auto offset = [](const IAnimationNode<float>* p_node) {
        return reinterpret_cast<const char*>(dynamic_cast<const IAnimationNodeInterpolation*>(p_node)) -
               reinterpret_cast<const char*>(p_node);
    };
    ASSERT_NE(offset(a.get()), offset(c.get()));
    for (int round = 0; round < 2; ++round) {
        for (const IAnimationNode<float>* node : {a.get(), c.get(), c.get(), d.get(), a.get()}) {
            EXPECT_EQ(dynamic_cast<const IAnimationNodeInterpolation*>(node), vek_getNodeInterpolation<float>(node));
        }
        EXPECT_EQ(dynamic_cast<const IAnimationNodeInterpolation*>(b.get()), vek_getNodeInterpolation<double>(b.get()));
    }
    EXPECT_EQ(nullptr, vek_getNodeInterpolation<float>(nullptr));
}

TEST(NodeSamplingTest, ChannelsBlendHoldAndEase)
{
    EngineSetup setup;
    checkChannels<float>();
    checkChannels<double>();
}

// An empty track reports false and leaves the value; a single key holds for
// every time; every time equal to an inner key gives that key, with a
// search over many keys.
TEST(NodeSamplingTest, ChannelEdges)
{
    EngineSetup setup;
    IAnimationNode<float>* node = vek_createObject<IAnimationNode<float>>();
    Vector3<float> value(7, 8, 9);
    Vector4<float> rotation(1, 2, 3, 4);
    EXPECT_EQ(0, sampleChannel(node->getPositionKeys(), 1.0, value, nullptr));
    EXPECT_EQ(0, sampleChannel(node->getRotationKeys(), 1.0, rotation, nullptr));
    EXPECT_EQ(Vector3<float>(7, 8, 9), value);
    EXPECT_EQ(Vector4<float>(1, 2, 3, 4), rotation);

    setKeys(node->getMutableScaleKeys(), {std::pair{5.0, Vector3<float>(2, 2, 2)}});
    for (double time : {-1.0, 5.0, 50.0}) {
        value = Vector3<float>();
        EXPECT_EQ(1, sampleChannel(node->getScaleKeys(), time, value, nullptr));
        EXPECT_EQ(Vector3<float>(2, 2, 2), value) << time;
    }

    Array<AnimationPositionKey<float>>& keys = node->getMutablePositionKeys();
    keys.resize(37);
    for (size_t k = 0; k < keys.getSize(); ++k) {
        keys.getData()[k].time = 10.0 * double(k);
        keys.getData()[k].value = Vector3<float>(float(k * k), 0, 0);
    }
    for (size_t k = 0; k < keys.getSize(); ++k) {
        EXPECT_EQ(k, vek_findAnimationKey(keys.getData(), keys.getSize(), 10.0 * double(k)));
        EXPECT_EQ(k + 1, vek_findAnimationKey(keys.getData(), keys.getSize(), 10.0 * double(k) + 0.5));
        EXPECT_EQ(1, sampleChannel(node->getPositionKeys(), 10.0 * double(k), value, nullptr));
        EXPECT_EQ(float(k * k), value.x) << k;
        EXPECT_EQ(1, sampleChannel(node->getPositionKeys(), 10.0 * double(k) + 5.0, value, nullptr));
        const float next = k + 1 < keys.getSize() ? float((k + 1) * (k + 1)) : float(k * k);
        EXPECT_NEAR(k + 1 < keys.getSize() ? (float(k * k) + next) / 2 : next, value.x, 1e-3) << k;
    }
    node->release();
}

// The node sampler over keys at 0 and 1000: clamped at -5 and 2000, exact
// at 1000, smooth at 250 (h = 0.15625), hold; rotations become angles of
// the (transposed) quaternion matrix; tracks without keys, the base matrix
// and the skew stay.
TEST(NodeSamplingTest, NodeSamplerWritesTheTransform)
{
    EngineSetup setup;
    struct Case {
        const char* m_name;
        AnimationInterpolationEnum m_positionMode;
        AnimationInterpolationEnum m_rotationMode;
        double m_time;
        double m_x;
        double m_angleZ;
    };
    const Case cases[] = {
        {"before", VEK_ANIMATION_INTERPOLATION_LINEAR, VEK_ANIMATION_INTERPOLATION_LINEAR, -5, 0, 0},
        {"at the end", VEK_ANIMATION_INTERPOLATION_LINEAR, VEK_ANIMATION_INTERPOLATION_LINEAR, 1000, 100, 270},
        {"after", VEK_ANIMATION_INTERPOLATION_STEP, VEK_ANIMATION_INTERPOLATION_STEP, 2000, 100, 270},
        {"linear", VEK_ANIMATION_INTERPOLATION_LINEAR, VEK_ANIMATION_INTERPOLATION_LINEAR, 250, 25, 337.5},
        {"smooth", VEK_ANIMATION_INTERPOLATION_SMOOTH, VEK_ANIMATION_INTERPOLATION_SMOOTH, 250, 15.625, 345.9375},
        {"hold", VEK_ANIMATION_INTERPOLATION_STEP, VEK_ANIMATION_INTERPOLATION_STEP, 999, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IAnimationNode<double>* node = vek_createObject<IAnimationNode<double>>();
        setKeys(node->getMutablePositionKeys(),
                {std::pair{0.0, Vector3<double>(0, 0, 0)}, {1000.0, Vector3<double>(100, 0, 0)}});
        // A quarter turn about z, which the engine's quaternion matrix (the
        // transpose of the usual one) turns into -90 degrees.
        setKeys(node->getMutableRotationKeys(),
                {std::pair{0.0, Vector4<double>(0, 0, 0, 1)}, {1000.0, turnQuaternion<double>(90, 0, 0, 1)}});
        if (c.m_positionMode != VEK_ANIMATION_INTERPOLATION_LINEAR) {
            setNodeInterpolation(node, true, c.m_positionMode, 0.0);
        }
        if (c.m_rotationMode != VEK_ANIMATION_INTERPOLATION_LINEAR) {
            setNodeInterpolation(node, false, c.m_rotationMode, 0.0);
        }
        Transform3D<double> transform;
        transform.baseMatrix.setTranslation(Vector3<double>(1, 2, 3));
        transform.skew = Vector3<double>(0.5, 0, 0);
        transform.scale = Vector3<double>(3, 3, 3);
        vek_sampleAnimationNode<double>(node, &transform, c.m_time);
        expectNear(Vector3<double>(c.m_x, 0, 0), transform.position, 1e-9);
        EXPECT_NEAR(c.m_angleZ, transform.rotation.z, 1e-6);
        EXPECT_NEAR(0, transform.rotation.x, 1e-6);
        EXPECT_NEAR(0, transform.rotation.y, 1e-6);
        EXPECT_EQ(Vector3<double>(3, 3, 3), transform.scale);
        EXPECT_EQ(Vector3<double>(0.5, 0, 0), transform.skew);
        Matrix4x4<double> base;
        base.setTranslation(Vector3<double>(1, 2, 3));
        EXPECT_EQ(base, transform.baseMatrix);

        // Without rotation keys the angles stay as they were.
        node->getMutableRotationKeys().clear();
        transform.rotation = Vector3<double>(10, 20, 30);
        vek_sampleAnimationNode<double>(node, &transform, c.m_time);
        EXPECT_EQ(Vector3<double>(10, 20, 30), transform.rotation);
        node->release();
    }
}

}  // namespace test_node_sampling
