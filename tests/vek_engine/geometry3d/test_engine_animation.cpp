// Animations and the scene sequence through the engine's frames: elements
// looping, instances animating their poses or their own copies, nested
// instances held, sequence targets and owners for one frame only, and the
// sequence camera.
#include <gtest/gtest.h>

#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_engine/animation/vek_test_scene_sequence.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_engine_animation {

using namespace vek;
using namespace vek_test;

namespace {

Matrix4x4<float> translation(float p_x, float p_y, float p_z)
{
    Matrix4x4<float> matrix;
    matrix.setTranslation(Vector3<float>(p_x, p_y, p_z));
    return matrix;
}

// A 1000 ms clip on p_holder moving p_target along x by the clip time.
void addRamp(IElement3D<float>* p_holder, const GUID_t& p_target)
{
    IAnimationAction<float>* action = addAnimationAction<float>(p_holder, "ramp", 1000);
    IAnimationNode<float>* node = addAnimationNode(action, p_target);
    setKeys(node->getMutablePositionKeys(),
            {std::pair{0.0, Vector3<float>(0, 0, 0)}, {1000.0, Vector3<float>(1000, 0, 0)}});
}

void expectNear(const Matrix4x4<float>& p_expected, const Matrix4x4<float>& p_actual)
{
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(p_expected.v[k], p_actual.v[k], 1e-3) << "element " << k;
    }
}

const Matrix4x4<float>& poseMatrix(const InstancePose3D<float>& p_pose, const IElement3D<float>* p_element)
{
    static const Matrix4x4<float> s_none;
    auto found = const_cast<InstancePose3D<float>&>(p_pose).m_matrices.find(p_element);
    return found != const_cast<InstancePose3D<float>&>(p_pose).m_matrices.end() ? found->m_second : s_none;
}

}  // namespace

// A looping child of a placed parent: its world matrix follows the clip
// time frame by frame, wrapping after the end.
TEST(EngineAnimationTest, LoopingElementsOverFrames)
{
    EngineSetup setup;
    EngineFixture fixture;
    IElement3D<float>* parent = addChild3D(fixture.space(), "parent");
    parent->getMutableTransform().position = Vector3<float>(0, 0, 10);
    IElement3D<float>* mover = addChild3D(parent, "mover");
    mover->setParentTransform(1);
    addRamp(mover, mover->getGUID());
    setPlayback(mover, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 0);
    for (float expected : {300.0f, 600.0f, 900.0f, 200.0f, 500.0f}) {
        ASSERT_TRUE(fixture.frame(0.3));
        expectNear(translation(expected, 0, 10), mover->getElement3DReserved()->getWorldMatrix());
    }
    EXPECT_NEAR(500.0, mover->getAnimationTime(), 1e-6);
}

// A shared instance plays its template root's animation into its pose: the
// template's own transforms and clock stay; the instance's clock advances.
// A molded instance's copy plays its own animation like any subtree. A
// nested instance is sampled at its time, which never advances.
TEST(EngineAnimationTest, InstancesAnimateTheirPoses)
{
    EngineSetup setup;
    EngineFixture fixture;
    IElement3D<float>* innerRoot = newElement3D("innerRoot");
    IElement3D<float>* innerPart = addChild3D(innerRoot, "innerPart");
    innerPart->setParentTransform(1);
    addRamp(innerRoot, innerPart->getGUID());
    setPlayback(innerRoot, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 0);
    ITemplate3D<float>* inner = fixture.addTemplate(innerRoot);
    innerRoot->release();

    IElement3D<float>* outerRoot = newElement3D("outerRoot");
    IInstanceElement3D<float>* nested = fixture.addInstance(outerRoot, "nested", inner->getGUID());
    nested->setMoldedAspect(0);
    nested->setParentTransform(1);
    nested->getMutableTransform().position = Vector3<float>(0, 5, 0);
    setPlayback<float>(nested, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 100);
    ITemplate3D<float>* outer = fixture.addTemplate(outerRoot);
    outerRoot->release();

    IInstanceElement3D<float>* shared = fixture.addInstance(fixture.space(), "shared", inner->getGUID());
    shared->setMoldedAspect(0);
    shared->getMutableTransform().position = Vector3<float>(0, 0, 20);
    setPlayback<float>(shared, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 0);
    IInstanceElement3D<float>* molded = fixture.addInstance(fixture.space(), "molded", inner->getGUID());
    molded->setMoldedAspect(1);
    IInstanceElement3D<float>* holder = fixture.addInstance(fixture.space(), "holder", outer->getGUID());
    holder->setMoldedAspect(0);

    for (float expected : {250.0f, 500.0f}) {
        ASSERT_TRUE(fixture.frame(0.25));
        const UnfoldedScene3DData<float>& data = fixture.data();
        ASSERT_EQ(3u, data.m_instancePoses.getSize());
        auto pose = const_cast<List<InstancePose3D<float>>&>(data.m_instancePoses).begin();
        expectNear(translation(expected, 0, 20), poseMatrix(*pose, innerPart));
        EXPECT_NEAR(expected, shared->getAnimationTime(), 1e-6);
        ++pose;
        ++pose;
        // holder's walk records nested's pose after its own.
        expectNear(translation(100, 5, 0), poseMatrix(*pose, innerPart));
        EXPECT_EQ(100.0, nested->getAnimationTime());

        IElement3D<float>* copy = molded->getUnfoldedAspect();
        ASSERT_NE(nullptr, copy);
        IElement3D<float>* copyPart = dynamic_cast<IElement3D<float>*>(copy->findByNameAndIndex(String("innerPart"), 0, 1));
        ASSERT_NE(nullptr, copyPart);
        EXPECT_NEAR(expected, copyPart->getTransform().position.x, 1e-3);
        expectNear(translation(expected, 0, 0), copyPart->getElement3DReserved()->getWorldMatrix());

        EXPECT_EQ(Vector3<float>(0, 0, 0), innerPart->getTransform().position);
        EXPECT_EQ(0.0, innerRoot->getAnimationTime());
    }
}

// While the sequence runs: an element target's part takes the sampled
// transform for the frame and its owner does not play its own animation;
// a shared instance target takes the sequence's sample into its pose and
// its own clock stands. After each frame everything is as before.
TEST(EngineAnimationTest, SequencesDriveOneFrameAtATime)
{
    EngineSetup setup;
    EngineFixture fixture;
    IElement3D<float>* target = addChild3D(fixture.space(), "target");
    IElement3D<float>* owner = addChild3D(target, "owner");
    IElement3D<float>* part = addChild3D(target, "part");
    part->setParentTransform(1);
    addPoseClip<float>(owner, "pose", 1000, part->getGUID(), 42);
    addRamp(owner, owner->getGUID());
    setPlayback(owner, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 100);
    owner->selectAnimationAction(String("ramp"));
    owner->setAnimationTime(100);

    IElement3D<float>* root = newElement3D("root");
    IElement3D<float>* piece = addChild3D(root, "piece");
    piece->setParentTransform(1);
    addRamp(root, piece->getGUID());
    addPoseClip<float>(root, "pose", 1000, piece->getGUID(), 7);
    ITemplate3D<float>* shown = fixture.addTemplate(root);
    root->release();
    IInstanceElement3D<float>* instance = fixture.addInstance(fixture.space(), "instance", shown->getGUID());
    instance->setMoldedAspect(0);
    setPlayback<float>(instance, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 300);
    instance->selectAnimationAction(String("ramp"));
    instance->setAnimationTime(300);

    fixture.m_scene->getScene3DReserved()->setSequence(
        sequenceOf({{target->getGUID(), owner->getGUID(), "pose", 0, 0, 1000},
                    {instance->getGUID(), root->getGUID(), "pose", 0, 0, 1000}}));
    fixture.m_engine->getGeometryEngine3DReserved()->setSequenceTime(500);
    for (int frame = 0; frame < 2; ++frame) {
        ASSERT_TRUE(fixture.frame(0.25));
        expectNear(translation(42, 0, 0), part->getElement3DReserved()->getWorldMatrix());
        EXPECT_EQ(Vector3<float>(0, 0, 0), part->getTransform().position);
        EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, owner->getAnimationStatus());
        EXPECT_EQ(100.0, owner->getAnimationTime());
        EXPECT_EQ(Vector3<float>(0, 0, 0), owner->getTransform().position);
        const UnfoldedScene3DData<float>& data = fixture.data();
        ASSERT_EQ(1u, data.m_instancePoses.getSize());
        expectNear(translation(7, 0, 0),
                   poseMatrix(const_cast<List<InstancePose3D<float>>&>(data.m_instancePoses).front(), piece));
        EXPECT_EQ(300.0, instance->getAnimationTime());
    }

    // Without the sequence both play their own clocks again.
    fixture.m_engine->getGeometryEngine3DReserved()->setSequenceTime(-1.0);
    ASSERT_TRUE(fixture.frame(0.25));
    EXPECT_EQ(350.0, owner->getAnimationTime());
    EXPECT_EQ(550.0, instance->getAnimationTime());
    expectNear(translation(550, 0, 0),
               poseMatrix(const_cast<List<InstancePose3D<float>>&>(fixture.data().m_instancePoses).front(), piece));
}

// A space without children leaves updateTransforms early: the pose it
// took still puts the space's transform and status back.
TEST(EngineAnimationTest, EarlyExitsRestoreTheSequence)
{
    EngineSetup setup;
    EngineFixture fixture;
    IElement3D<float>* space = fixture.space();
    addPoseClip<float>(space, "pose", 1000, space->getGUID(), 42);
    space->setAnimationStatus(VEK_ANIMATION_STATUS_PAUSE);
    fixture.m_scene->getScene3DReserved()->setSequence(
        sequenceOf({{space->getGUID(), space->getGUID(), "pose", 0, 0, 1000}}));
    fixture.m_engine->getGeometryEngine3DReserved()->setSequenceTime(10);
    ASSERT_TRUE(fixture.frame(0.1));
    EXPECT_EQ(Vector3<float>(0, 0, 0), space->getTransform().position);
    EXPECT_EQ(VEK_ANIMATION_STATUS_PAUSE, space->getAnimationStatus());
}

// The sequence camera: among the entries without a clip, the latest start
// not after the sequence time whose target carries a camera.
TEST(EngineAnimationTest, SequenceCameraFollowsTheTime)
{
    EngineSetup setup;
    EngineFixture fixture;
    ElementCamera3D camera;
    IElement3D<float>* first = addChild3D(fixture.space(), "first");
    first->setCamera(&camera);
    IElement3D<float>* second = addChild3D(fixture.space(), "second");
    second->setCamera(&camera);
    IElement3D<float>* plain = addChild3D(fixture.space(), "plain");
    addPoseClip<float>(plain, "pose", 1000, plain->getGUID(), 1);
    fixture.m_scene->getScene3DReserved()->setSequence(sequenceOf({{first->getGUID(), GUID_t{}, "", 0, 0, 0},
                                                                   {second->getGUID(), GUID_t{}, "", 400, 0, 0},
                                                                   {plain->getGUID(), GUID_t{}, "", 450, 0, 0},
                                                                   {first->getGUID(), plain->getGUID(), "pose", 500, 0, 1000},
                                                                   {first->getGUID(), GUID_t{}, "", 600, 0, 0}}));
    GeometryEngine3DReserved* reserved = fixture.m_engine->getGeometryEngine3DReserved();
    const struct {
        double m_time;
        GUID_t m_camera;
    } cases[] = {{-1, GUID_t{}}, {0, first->getGUID()}, {399, first->getGUID()}, {550, second->getGUID()},
                 {600, first->getGUID()}};
    for (const auto& c : cases) {
        reserved->setSequenceTime(c.m_time);
        EXPECT_EQ(c.m_camera, reserved->findSequenceCameraGUID()) << c.m_time;
        ASSERT_TRUE(fixture.frame(0.1));
    }
}

}  // namespace test_engine_animation
