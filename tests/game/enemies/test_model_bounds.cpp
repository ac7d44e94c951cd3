// Model bounds: every vertex of skinned and parented trees under rotation,
// translation and scale clips stays inside the clip box at 1,000 sampled
// times, and the box stays close to the sampled one; trees the bounds
// cannot follow, weight-0 vertices, keys only at the ends, clips of
// duration 0; and the interval transform's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/enemies/quorvantis_model_bounds.h"
#include "game/enemies/vek_test_enemy_fixtures.h"
#include "vek_common/engine/vek_animation_node_sampling.h"

namespace test_model_bounds {

using quorvantis::BoundingBox;
using quorvantis::ModelBounds;
using V3 = vek::Vector3<float>;
using namespace vek_test;

// Checks computed bounding boxes against brute force. A ModelBounds is built by listing the tree's
// nodes from the root and then including each node's vertices, stopping as soon as the tree turns
// out invalid. computeClipBounds then gives one box for a whole clip, while samplePoints poses the
// same node list at many times and works out each vertex itself. The box must hold every sampled
// point and may exceed the sampled extent only by a given factor. Further tests cover trees that
// must be refused and the per-node interval bounds.
ModelBounds boundsOf(vek::IElement3D<float>* p_root)
{
    ModelBounds bounds;
    bounds.addNode(p_root, 0);
    for (size_t k = 0; k < bounds.m_nodes.size() && bounds.m_valid; ++k) {
        bounds.includeNode(k);
    }
    return bounds;
}

// Finds the clip's node that drives the element with this GUID by a linear search. The result is
// null when the clip has no node list or does not animate the element, and the caller then keeps
// the element's own transform.
vek::IAnimationNode<float>* nodeFor(vek::IAnimationAction<float>* p_clip, const GUID_t& p_guid)
{
    const vek::IArrayOfObjects* nodes = p_clip->getNodes();
    for (uint64_t i = 0; nodes != nullptr && i < nodes->getSize(); ++i) {
        vek::IAnimationNode<float>* node = dynamic_cast<vek::IAnimationNode<float>*>(nodes->get(uint32_t(i)));
        if (node != nullptr && node->getNodeRef().getGUID() == p_guid) {
            return node;
        }
    }
    return nullptr;
}

// The model-space positions of every vertex at clip time p_time, skinned
// vertices through their bone (weights 1 in the fixtures).
void samplePoints(const ModelBounds& p_bounds, vek::IAnimationAction<float>* p_clip, double p_time,
                  std::vector<V3>& p_points)
{
    std::vector<vek::Matrix4x4<float>> world(p_bounds.m_nodes.size());
    for (size_t k = 0; k < p_bounds.m_nodes.size(); ++k) {
        // A copy, so that sampling a clip does not change the element that the bounds were built
        // from.
        vek::Transform3D<float> transform = p_bounds.m_nodes[k].m_element->getTransform();
        vek::IAnimationNode<float>* node = p_clip != nullptr ? nodeFor(p_clip, p_bounds.m_nodes[k].m_element->getGUID())
                                                              : nullptr;
        if (node != nullptr) {
            vek::vek_sampleAnimationNode(node, &transform, p_time);
        }
        const vek::Matrix4x4<float> local = quorvantis::elementLocalMatrix(transform);
        // Relies on m_nodes listing a parent before its children, so that the parent's matrix is
        // ready here. The root has no parent in the list and must not be multiplied by itself.
        world[k] = k == 0 ? local : world[p_bounds.m_nodes[k].m_parentIndex] * local;
    }
    // A second pass is needed because a mesh may stand before its bone in the list, as in the
    // fixture model, and its vertices need the bone's finished matrix.
    for (size_t k = 0; k < p_bounds.m_nodes.size(); ++k) {
        auto* mesh = dynamic_cast<vek::IPolygonHullElement3D<float>*>(p_bounds.m_nodes[k].m_element);
        if (mesh == nullptr || mesh->getPolygonHull3D() == nullptr) {
            continue;
        }
        const vek::Array<V3>& points = mesh->getPolygonHull3D()->points;
        // -1 marks a vertex that no bone moves. There is one entry per vertex, so if several bones
        // had a weight above 0 on it, the last one would win; the fixtures bind a vertex to one
        // bone at most.
        std::vector<int> boneOf(points.getSize(), -1);
        std::vector<vek::Matrix4x4<float>> offsets(points.getSize());
        const vek::IListOfObjects* bindings = mesh->getBoneBindings();
        for (auto it = bindings != nullptr ? bindings->begin() : vek::IListOfObjects::const_iterator();
             bindings != nullptr && it != bindings->end(); ++it) {
            auto* binding = dynamic_cast<vek::IBoneBinding3D<float>*>(*it);
            const size_t bone = p_bounds.findNodeOfGUID(binding->getNodeRef().getGUID());
            for (size_t w = 0; w < binding->getWeights().getSize(); ++w) {
                const vek::BoneWeight<float>& weight = binding->getWeights().m_data[w];
                if (weight.weight > 0.0f) {
                    boneOf[weight.pointIndex] = int(bone);
                    offsets[weight.pointIndex] = binding->getOffsetMatrix();
                }
            }
        }
        for (size_t v = 0; v < points.getSize(); ++v) {
            // The offset matrix takes the vertex into the bone's space first, then the bone's
            // matrix places it in the model. At rest an upper corner at y = 2 goes to 2 - 1 = 1
            // and, with the bone at height 1, back to 2. An unbound vertex uses the mesh's own
            // matrix.
            p_points.push_back(boneOf[v] >= 0 ? world[size_t(boneOf[v])] * (offsets[v] * points.m_data[v])
                                              : world[k] * points.m_data[v]);
        }
    }
}

// Tests the box from both sides: no sampled vertex may lie outside it, and it may not be larger
// than p_factor times the sampled extent on any axis. Without the second check a needlessly huge
// box would pass.
void expectContainsSamples(ModelBounds& p_bounds, vek::IAnimationAction<float>* p_clip, float p_factor)
{
    const BoundingBox box = p_bounds.computeClipBounds(p_clip);
    // A fatal assertion leaves only this helper; the calling test is marked as failed but goes on.
    ASSERT_FALSE(quorvantis::isBoundingBoxEmpty(box));
    BoundingBox sampled = quorvantis::makeEmptyBoundingBox();
    std::vector<V3> points;
    // Runs to 1000 inclusive so that both the start and the exact end of the clip are sampled. For
    // a clip of 1200 the step is 1.2.
    for (int i = 0; i <= 1000; ++i) {
        points.clear();
        samplePoints(p_bounds, p_clip, p_clip->getDuration() * i / 1000.0, points);
        for (const V3& p : points) {
            quorvantis::includePointInBox(sampled, p);
            // Room for float rounding, since the box and the samples are reached by different
            // calculations.
            const float e = 1e-4f;
            ASSERT_TRUE(p.x >= box.m_minimum.x - e && p.x <= box.m_maximum.x + e && p.y >= box.m_minimum.y - e &&
                        p.y <= box.m_maximum.y + e && p.z >= box.m_minimum.z - e && p.z <= box.m_maximum.z + e)
                << "sample " << i << " point " << p.x << " " << p.y << " " << p.z;
        }
    }
    const V3 boxExtent = box.m_maximum - box.m_minimum;
    const V3 sampledExtent = sampled.m_maximum - sampled.m_minimum;
    EXPECT_LE(boxExtent.x, sampledExtent.x * p_factor);
    EXPECT_LE(boxExtent.y, sampledExtent.y * p_factor);
    EXPECT_LE(boxExtent.z, sampledExtent.z * p_factor);
}

// Needs a tree with the default bone name "Bone". The callers use the result without a null check.
vek::IElement3D<float>* boneOf(vek::IElement3D<float>* p_root)
{
    return dynamic_cast<vek::IElement3D<float>*>(p_root->findByNameAndIndex(vek::String("Bone"), 0xFFFFFFFEu, 1));
}

class ModelBoundsTest : public ::testing::Test {
protected:
    GraphicsSetup m_setup;
};

// The skinned fixture (bone turned a quarter and lifted), and a parented
// chain under a scaled, translated and turned parent.
TEST_F(ModelBoundsTest, ClipBoxesHoldEverySampledVertex)
{
    Owned<vek::IElement3D<float>> root(makeEnemyModelTree(EnemyModelSpec()));
    ModelBounds bounds = boundsOf(root.get());
    ASSERT_TRUE(bounds.m_valid);
    vek::IAnimationAction<float>* walk = quorvantis::interfaceOf<vek::IAnimationAction<float>>(
        root->getAnimation()->getActions()->find(vek::String("Walk"))->m_second);
    expectContainsSamples(bounds, walk, 1.6f);

    // A parent that scales, moves and turns, a child mesh offset from it.
    Owned<vek::IElement3D<float>> chain(vek_createObject<vek::IElement3D<float>>());
    vek::IElement3D<float>* arm = vek_createObject<vek::IElement3D<float>>();
    arm->getMutableTransform().position = V3(1.0f, 0.0f, 0.0f);
    vek::IMeshElement3D<float>* hand = vek_createObject<vek::IMeshElement3D<float>>();
    hand->getMutableTransform().position = V3(0.5f, 0.2f, 0.0f);
    hand->getMutableTransform().rotation = V3(0.0f, 0.0f, 30.0f);
    vek::Array<V3>& points = hand->getMutablePolygonHull3D(0, 1)->points;
    points.resize(4);
    points.m_data[0] = V3(-0.2f, 0.0f, 0.1f);
    points.m_data[1] = V3(0.2f, 0.3f, -0.1f);
    points.m_data[2] = V3(0.0f, -0.3f, 0.4f);
    points.m_data[3] = V3(0.1f, 0.1f, -0.4f);
    arm->pushBack(hand);
    chain->pushBack(arm);
    vek::IAnimationAction<float>* clip = addAnimationAction(chain.get(), "Swing", 1200.0);
    vek::IAnimationNode<float>* armNode = addAnimationNode(clip, arm->getGUID());
    // The turn axis changes from z to x between the keys, so the motion is not a plain turn about
    // one axis.
    setKeys(armNode->getMutableRotationKeys(), {std::pair{0.0, turnQuaternion<float>(0.0, 0, 0, 1)},
                                                 {400.0, turnQuaternion<float>(120.0, 0, 0, 1)},
                                                 {1200.0, turnQuaternion<float>(-60.0, 1, 0, 0)}});
    setKeys(armNode->getMutableScaleKeys(), {std::pair{0.0, V3(1.0f, 1.0f, 1.0f)}, {1200.0, V3(2.0f, 0.5f, 1.5f)}});
    // The last position key is at 600 in a clip of 1200, so half of the samples lie after it.
    setKeys(armNode->getMutablePositionKeys(), {std::pair{0.0, V3(1.0f, 0.0f, 0.0f)}, {600.0, V3(1.0f, 1.0f, -1.0f)}});
    vek::IAnimationNode<float>* handNode = addAnimationNode(clip, hand->getGUID());
    // Only the rotation is animated here; the hand's position must come from its element. The
    // first key equals the 30 degree turn set on the element.
    setKeys(handNode->getMutableRotationKeys(), {std::pair{0.0, turnQuaternion<float>(30.0, 0, 0, 1)},
                                                  {1200.0, turnQuaternion<float>(200.0, 0, 1, 0)}});
    hand->release();
    arm->release();
    ModelBounds chainBounds = boundsOf(chain.get());
    expectContainsSamples(chainBounds, clip, 2.5f);
}

// What the bounds cannot follow gives empty boxes; weight 0 counts for the
// mesh; keys only at the ends and duration 0 are measured.
TEST_F(ModelBoundsTest, TreesTheBoundsCannotFollowAndClipEdges)
{
    struct Case {
        const char* m_name;
        void (*m_change)(vek::IElement3D<float>* p_root);
    };
    const Case cases[] = {
        {"an instance element", [](vek::IElement3D<float>* p_root) {
             vek::IInstanceElement3D<float>* instance = vek_createObject<vek::IInstanceElement3D<float>>();
             p_root->pushBack(instance);
             instance->release();
         }},
        {"a child that does not follow its parent", [](vek::IElement3D<float>* p_root) {
             auto* bone = boneOf(p_root);
             // The bone's matrix is then no longer its parent's times its own, which is what the
             // bounds assume for each child.
             bone->setParentTransform(0);
         }},
        {"a bone outside the tree", [](vek::IElement3D<float>* p_root) {
             auto* bone = boneOf(p_root);
             // The mesh still has a binding with the bone's GUID, but no node in the tree answers
             // to it.
             p_root->remove(bone);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A fresh tree for each case, because the change damages it for good.
        Owned<vek::IElement3D<float>> root(makeEnemyModelTree(EnemyModelSpec()));
        c.m_change(root.get());
        ModelBounds bounds = boundsOf(root.get());
        EXPECT_FALSE(bounds.m_valid);
        vek::IAnimationAction<float>* idle = quorvantis::interfaceOf<vek::IAnimationAction<float>>(
            root->getAnimation()->getActions()->find(vek::String("Idle"))->m_second);
        EXPECT_TRUE(quorvantis::isBoundingBoxEmpty(bounds.computeClipBounds(idle)));
    }

    // The weight-0 vertex (index 0, at (-0.5, 0, -0.5)) is the mesh's own: the
    // mesh box holds the four lower corners, the bone box the upper ones.
    Owned<vek::IElement3D<float>> root(makeEnemyModelTree(EnemyModelSpec()));
    ModelBounds bounds = boundsOf(root.get());
    // Root, mesh, bone and muzzle. The checks below rely on the mesh being node 1 and the bone
    // node 2.
    ASSERT_EQ(4u, bounds.m_nodes.size());
    EXPECT_EQ(0.0f, bounds.m_nodes[1].m_boundsMin.y);
    EXPECT_EQ(0.0f, bounds.m_nodes[1].m_boundsMax.y);
    EXPECT_EQ(-0.5f, bounds.m_nodes[1].m_boundsMin.x);
    // Bone boxes are kept in the bone's space, after the offset: upper corners at 2 - 1 = 1. Had
    // the weight-0 vertex counted for the bone, the minimum would be 0 - 1 = -1.
    EXPECT_EQ(1.0f, bounds.m_nodes[2].m_boundsMin.y);
    EXPECT_EQ(1.0f, bounds.m_nodes[2].m_boundsMax.y);
    // The rest box: the mesh's lower corners and the bone's upper ones at 1 + 1.
    const BoundingBox rest = bounds.computeBounds(0.0, 0.0);
    EXPECT_FLOAT_EQ(0.0f, rest.m_minimum.y);
    EXPECT_FLOAT_EQ(2.0f, rest.m_maximum.y);
    EXPECT_FLOAT_EQ(-0.5f, rest.m_minimum.x);

    // Keys only at 0 and the end: the box over [0, D] holds both ends; a
    // clip of duration 0 is the pose at time 0.
    vek::IAnimationAction<float>* ends = addAnimationAction(root.get(), "Ends", 400.0);
    vek::IElement3D<float>* bone = boneOf(root.get());
    setKeys(addAnimationNode(ends, bone->getGUID())->getMutablePositionKeys(),
            {std::pair{0.0, V3(0.0f, 1.0f, 0.0f)}, {400.0, V3(0.0f, 3.0f, 0.0f)}});
    const BoundingBox endsBox = bounds.computeClipBounds(ends);
    // At the last key the bone is at 3 and its vertices 1 above it, so the true top is 4; the box
    // may exceed it by 0.2 at most.
    EXPECT_GE(endsBox.m_maximum.y, 4.0f);
    EXPECT_LE(endsBox.m_maximum.y, 4.2f);
    vek::IAnimationAction<float>* still = addAnimationAction(root.get(), "Still", 0.0);
    setKeys(addAnimationNode(still, bone->getGUID())->getMutablePositionKeys(), {std::pair{0.0, V3(0.0f, 5.0f, 0.0f)}});
    const BoundingBox stillBox = bounds.computeClipBounds(still);
    EXPECT_FLOAT_EQ(6.0f, stillBox.m_maximum.y);
    // After a clip has been measured, the nodes must not keep pointers into it.
    EXPECT_EQ(nullptr, bounds.m_nodes[2].m_animationNode);
}

// The interval transform of one node: no animation with scale (1, 2, -3);
// equal rotation keys, a half turn, a zero quaternion, t0 = t1.
TEST_F(ModelBoundsTest, IntervalTransformBounds)
{
    Owned<vek::IElement3D<float>> element(vek_createObject<vek::IElement3D<float>>());
    // The scale bound takes the largest magnitude, here 3 from the z axis, and ignores the sign.
    element->getMutableTransform().scale = V3(1.0f, 2.0f, -3.0f);
    ModelBounds::Node node{element.get(), 0, 1.5f, V3(), V3(), nullptr};
    ModelBounds::IntervalTransform still = ModelBounds::localIntervalTransform(node, 0.0, 100.0);
    EXPECT_FLOAT_EQ(3.0f * 1.5f, still.m_scaleBound);
    EXPECT_EQ(0.0f, still.m_angularBound);
    EXPECT_EQ(0.0f, still.m_translationBound);
    // The z entry of the matrix diagonal keeps the sign that the scale bound drops.
    EXPECT_FLOAT_EQ(-3.0f, still.m_transform.v[10]);

    // Keys at 0, 100 and 200.
    struct Case {
        const char* m_name;
        vek::Vector4<float> m_q0;
        vek::Vector4<float> m_qm;
        vek::Vector4<float> m_q1;
        double m_t0;
        double m_t1;
        // The angular bound expected at scale 1; the check multiplies it by S = 3.
        float m_h;
    };
    const vek::Vector4<float> turned = turnQuaternion<float>(40.0, 0, 1, 0);
    const vek::Vector4<float> zero(0, 0, 0, 0);
    // Two rotations can move a unit vector at most 2 apart, which a half turn reaches, hence 2
    // plus a margin of 0.0005. A zero quaternion has no direction to normalise, so the worst case
    // of 2 is expected for it too. With t0 = t1 nothing turns within the interval, although the
    // keys around it differ.
    const Case cases[] = {
        {"equal keys", turned, turned, turned, 0.0, 200.0, 0.0005f},
        {"half turn", vek::Vector4<float>(0, 0, 0, 1), turnQuaternion<float>(180.0, 0, 1, 0),
         vek::Vector4<float>(0, 0, 0, -1), 0.0, 200.0, 2.0005f},
        {"zero quaternion at an end", zero, turned, turned, 0.0, 200.0, 2.0005f},
        {"zero quaternion in the middle", turned, zero, turned, 0.0, 200.0, 2.0005f},
        {"t0 = t1", turned, turnQuaternion<float>(90.0, 0, 1, 0), turned, 50.0, 50.0, 0.0005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Owned<vek::IAnimationNode<float>> animation(vek_createObject<vek::IAnimationNode<float>>());
        setKeys(animation->getMutableRotationKeys(), {std::pair{0.0, c.m_q0}, {100.0, c.m_qm}, {200.0, c.m_q1}});
        ModelBounds::Node animated{element.get(), 0, 1.0f, V3(), V3(), animation.get()};
        const ModelBounds::IntervalTransform t = ModelBounds::localIntervalTransform(animated, c.m_t0, c.m_t1);
        // Without scale keys the element's scale holds: S = 3, no spread.
        EXPECT_FLOAT_EQ(3.0f, t.m_scaleBound);
        // For the half turn this is 3 x 2.0005 = 6.0015, for equal keys 0.0015.
        EXPECT_NEAR(3.0f * c.m_h, t.m_angularBound, 2e-4f);
        EXPECT_EQ(0.0f, t.m_translationBound);
    }
}

}  // namespace test_model_bounds
