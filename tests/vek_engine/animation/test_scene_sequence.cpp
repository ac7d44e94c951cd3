// The scene sequence: clips looked up through their owners, one target's
// active entries cross-faded, and the frame's pose that writes the samples,
// stops the owners and puts everything back when it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "vek_engine/animation/vek_scene_sequence_sampling.h"
#include "vek_engine/animation/vek_test_scene_sequence.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_scene_sequence {

using namespace vek;
using namespace vek_test;

namespace {

// A target with an owner holding clips and a driven part, both below it.
struct SequenceTarget {
    SequenceTarget()
        : m_target(newElement3D("target")), m_owner(addChild3D(m_target, "owner")), m_part(addChild3D(m_target, "part"))
    {
        m_part->getMutableTransform().position = Vector3<float>(7, 0, 0);
    }
    ~SequenceTarget() { m_target->release(); }
    SequenceTarget(const SequenceTarget&) = delete;
    SequenceTarget& operator=(const SequenceTarget&) = delete;

    const GUID_t& target() { return m_target->getGUID(); }
    const GUID_t& owner() { return m_owner->getGUID(); }
    const GUID_t& part() { return m_part->getGUID(); }

    // The part's sample at p_time; the element's own x (7) when none.
    Transform3D<float> sample(const Array<SceneSequenceEntry>& p_sequence, double p_time, size_t p_expected = 1)
    {
        Array<SceneSequenceSample<float>> samples;
        samples.pushBack(SceneSequenceSample<float>());
        vek_sampleSceneSequenceTarget<float>(m_target, target(), p_sequence, p_time, samples);
        EXPECT_EQ(p_expected, samples.getSize());
        for (size_t index = 0; index < samples.getSize(); ++index) {
            if (samples.getData()[index].m_element == m_part) {
                return samples.getData()[index].m_transform;
            }
        }
        return m_part->getTransform();
    }

    IElement3D<float>* m_target;
    IElement3D<float>* m_owner;
    IElement3D<float>* m_part;
};

}  // namespace

// Clip lookup: the owner below the root, the action by name, a positive
// duration.
TEST(SceneSequenceTest, ClipLookup)
{
    EngineSetup setup;
    SequenceTarget t;
    addPoseClip<float>(t.m_owner, "A", 1000, t.part(), 0);
    addPoseClip<float>(t.m_owner, "still", 0, t.part(), 0);
    SceneSequenceEntry entry;
    entry.owner = t.owner();
    entry.clip = String("A");
    EXPECT_NE(nullptr, vek_findSceneSequenceClip<float>(t.m_target, entry));
    EXPECT_EQ(nullptr, vek_findSceneSequenceClip<float>(nullptr, entry));
    EXPECT_EQ(nullptr, vek_findSceneSequenceClip<float>(t.m_part, entry));
    entry.clip = String("still");
    EXPECT_EQ(nullptr, vek_findSceneSequenceClip<float>(t.m_target, entry));
    entry.clip = String("missing");
    EXPECT_EQ(nullptr, vek_findSceneSequenceClip<float>(t.m_target, entry));
    entry.clip = String("A");
    entry.owner = GUID_t{};
    EXPECT_EQ(nullptr, vek_findSceneSequenceClip<float>(t.m_target, entry));
}

// Clip A holds the part at x 0, unturned, scale 1; B at x 100, a quarter
// turn, scale 3. The earlier start plays first; while the later one
// overlaps it they blend by w, from 0 at the later start to 1 at the
// earlier clip's end.
TEST(SceneSequenceTest, OverlappingClipsCrossFade)
{
    EngineSetup setup;
    SequenceTarget t;
    addPoseClip<float>(t.m_owner, "A", 1000, t.part(), 0);
    addPoseClip<float>(t.m_owner, "B", 1000, t.part(), 100, 90, 3);
    addPoseClip<float>(t.m_owner, "still", 0, t.part(), 50);
    addPoseClip<float>(t.m_owner, "elsewhere", 1000, GUID_t{}, 0);
    const GUID_t g = t.target();
    const GUID_t o = t.owner();
    struct Case {
        const char* m_name;
        Array<SceneSequenceEntry> m_sequence;
        double m_time;
        double m_x;
        size_t m_samples;
    };
    const Case cases[] = {
        {"A then B, halfway", sequenceOf({{g, o, "A", 0, 0, 1000}, {g, o, "B", 800, 0, 1000}}), 900, 50, 1},
        {"A then B, listed the other way", sequenceOf({{g, o, "B", 800, 0, 1000}, {g, o, "A", 0, 0, 1000}}), 900, 50,
         1},
        {"only B after A's end", sequenceOf({{g, o, "A", 0, 0, 1000}, {g, o, "B", 800, 0, 1000}}), 1100, 100, 1},
        {"B starts at A's end", sequenceOf({{g, o, "A", 0, 0, 1000}, {g, o, "B", 1000, 0, 1000}}), 1000, 100, 1},
        {"equal starts at the start", sequenceOf({{g, o, "A", 0, 0, 1000}, {g, o, "B", 0, 0, 1000}}), 0, 0, 1},
        {"equal starts halfway", sequenceOf({{g, o, "A", 0, 0, 1000}, {g, o, "B", 0, 0, 1000}}), 250, 25, 1},
        {"equal starts at the end", sequenceOf({{g, o, "B", 0, 0, 1000}, {g, o, "A", 0, 0, 1000}}), 1000, 0, 1},
        {"a zero-duration clip is never active", sequenceOf({{g, o, "A", 0, 0, 1000}, {g, o, "still", 800, 0, 1000}}),
         900, 0, 1},
        {"B fades the part back to its own", sequenceOf({{g, o, "A", 0, 0, 1000}, {g, o, "elsewhere", 800, 0, 1000}}),
         900, 3.5, 1},
        {"B fades in from the part's own", sequenceOf({{g, o, "elsewhere", 0, 0, 1000}, {g, o, "B", 800, 0, 1000}}),
         900, 53.5, 1},
        {"outside every window", sequenceOf({{g, o, "A", 0, 0, 1000}}), 1000.5, 7, 0},
        {"another target or no clip", sequenceOf({{o, o, "A", 0, 0, 1000}, {g, o, "", 0, 0, 1000}}), 10, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        const Transform3D<float> sampled = t.sample(c.m_sequence, c.m_time, c.m_samples);
        EXPECT_NEAR(c.m_x, sampled.position.x, 1e-4);
    }

    // Halfway between A and B: scale 2, an eighth of a turn (the engine's
    // quaternion matrix turns the other way: 315 degrees).
    const Transform3D<float> halfway = t.sample(sequenceOf({{g, o, "A", 0, 0, 1000}, {g, o, "B", 800, 0, 1000}}), 900);
    EXPECT_NEAR(2.0, halfway.scale.x, 1e-5);
    EXPECT_NEAR(315.0, halfway.rotation.z, 1e-3);
    EXPECT_NEAR(0.0, halfway.rotation.x, 1e-3);
}

// An entry plays clip time t - start + in inside its window start to start
// + (out - in).
TEST(SceneSequenceTest, EntriesPlayTheirClipWindow)
{
    EngineSetup setup;
    SequenceTarget t;
    IAnimationAction<float>* action = addAnimationAction<float>(t.m_owner, "ramp", 1000);
    IAnimationNode<float>* node = addAnimationNode(action, t.part());
    setKeys(node->getMutablePositionKeys(),
            {std::pair{0.0, Vector3<float>(0, 0, 0)}, {1000.0, Vector3<float>(1000, 0, 0)}});
    const Array<SceneSequenceEntry> sequence = sequenceOf({{t.target(), t.owner(), "ramp", 100, 200, 700}});
    EXPECT_NEAR(400, t.sample(sequence, 300).position.x, 1e-3);
    EXPECT_NEAR(200, t.sample(sequence, 100).position.x, 1e-3);
    EXPECT_NEAR(700, t.sample(sequence, 600).position.x, 1e-3);
    t.sample(sequence, 99.5, 0);
    t.sample(sequence, 600.5, 0);
}

namespace {

// A float scene whose space holds a target (with owners and a part), and
// the pose of its sequence.
struct SequenceScene {
    SequenceScene() : m_scene(vek_createObject<IScene3D<float>>())
    {
        m_target = addChild3D(m_scene->getMutableSpace(0), "target");
        m_owner = addChild3D(m_target, "owner");
        m_second = addChild3D(m_target, "second");
        m_part = addChild3D(m_target, "part");
        m_part->getMutableTransform().position = Vector3<float>(7, 0, 0);
        addPoseClip<float>(m_owner, "A", 1000, m_part->getGUID(), 10);
        addPoseClip<float>(m_second, "B", 1000, m_part->getGUID(), 20);
        m_owner->setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);
        m_second->setAnimationStatus(VEK_ANIMATION_STATUS_PAUSE);
    }
    ~SequenceScene() { m_scene->release(); }
    SequenceScene(const SequenceScene&) = delete;
    SequenceScene& operator=(const SequenceScene&) = delete;

    void setSequence(std::initializer_list<SequenceEntrySpec> p_entries)
    {
        m_scene->getScene3DReserved()->setSequence(sequenceOf(p_entries));
    }

    IScene3D<float>* m_scene;
    IElement3D<float>* m_target;
    IElement3D<float>* m_owner;
    IElement3D<float>* m_second;
    IElement3D<float>* m_part;
};

}  // namespace

// No sequence time, two owners of one target, one owner twice, an owner
// whose window is elsewhere: the owners are stopped once each while the
// pose lives, the part is sampled once, and all is as before afterwards.
TEST(SceneSequenceTest, PosesStopOwnersAndPutThemBack)
{
    EngineSetup setup;
    SequenceScene s;
    const GUID_t g = s.m_target->getGUID();
    const GUID_t a = s.m_owner->getGUID();
    const GUID_t b = s.m_second->getGUID();
    s.m_second->setAnimationStatus(VEK_ANIMATION_STATUS_STOP);
    for (double time : {-1.0, std::nan("")}) {
        s.setSequence({{g, a, "A", 0, 0, 1000}});
        SceneSequencePose<float> pose = vek_sampleSceneSequence<float>(s.m_scene, time);
        EXPECT_EQ(0u, pose.m_samples.getSize());
        EXPECT_EQ(0u, pose.m_owners.getSize());
        EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, s.m_owner->getAnimationStatus());
    }
    for (AnimationStatusEnum before : {VEK_ANIMATION_STATUS_PAUSE, VEK_ANIMATION_STATUS_STOP}) {
        s.m_second->setAnimationStatus(before);
        s.setSequence({{g, a, "A", 0, 0, 1000},
                       {g, a, "A", 2000, 0, 1000},
                       {g, b, "B", 5000, 0, 1000},
                       {g, GUID_t{}, "B", 0, 0, 1000}});
        {
            SceneSequencePose<float> pose = vek_sampleSceneSequence<float>(s.m_scene, 500);
            ASSERT_EQ(2u, pose.m_owners.getSize());
            EXPECT_EQ(s.m_owner, pose.m_owners.getData()[0].m_owner);
            EXPECT_EQ(s.m_second, pose.m_owners.getData()[1].m_owner);
            EXPECT_EQ(int32_t(before), pose.m_owners.getData()[1].m_status);
            EXPECT_EQ(VEK_ANIMATION_STATUS_STOP, s.m_owner->getAnimationStatus());
            EXPECT_EQ(VEK_ANIMATION_STATUS_STOP, s.m_second->getAnimationStatus());
            ASSERT_EQ(1u, pose.m_samples.getSize());
            EXPECT_EQ(Vector3<float>(7, 0, 0), pose.m_samples.getData()[0].m_transform.position);
            EXPECT_EQ(Vector3<float>(10, 0, 0), s.m_part->getTransform().position);
        }
        EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, s.m_owner->getAnimationStatus());
        EXPECT_EQ(before, s.m_second->getAnimationStatus());
        EXPECT_EQ(Vector3<float>(7, 0, 0), s.m_part->getTransform().position);
    }
}

// A target is handled at its first entry with a clip only; a hidden target
// and a non-molded instance are passed over (their owners keep their
// status); a molded instance is sampled through its own copy.
TEST(SceneSequenceTest, PosesPassOverHiddenTargetsAndSharedInstances)
{
    EngineSetup setup;
    SequenceScene s;
    const GUID_t g = s.m_target->getGUID();
    const GUID_t a = s.m_owner->getGUID();
    s.setSequence({{g, GUID_t{}, "", 0, 0, 1000}, {g, a, "A", 0, 0, 1000}, {g, s.m_second->getGUID(), "B", 0, 0, 1000}});
    {
        SceneSequencePose<float> pose = vek_sampleSceneSequence<float>(s.m_scene, 500);
        EXPECT_EQ(2u, pose.m_owners.getSize());
        EXPECT_NEAR(15, s.m_part->getTransform().position.x, 1e-4);
    }
    s.m_target->setHidden(1);
    {
        SceneSequencePose<float> pose = vek_sampleSceneSequence<float>(s.m_scene, 500);
        EXPECT_EQ(0u, pose.m_owners.getSize());
        EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, s.m_owner->getAnimationStatus());
        EXPECT_EQ(Vector3<float>(7, 0, 0), s.m_part->getTransform().position);
    }
    s.m_target->setHidden(0);

    // The target's content as an instance's template root.
    for (bool molded : {false, true}) {
        SCOPED_TRACE(molded ? "molded" : "shared");
        IInstanceElement3D<float>* instance =
            addChild3D<IInstanceElement3D<float>>(s.m_scene->getMutableSpace(0), "instance");
        instance->setMoldedAspect(molded);
        instance->setUnfoldedAspect(s.m_target);
        IElement3D<float>* root = instance->getUnfoldedAspect();
        ASSERT_NE(nullptr, root);
        IElement3D<float>* part = dynamic_cast<IElement3D<float>*>(root->findByNameAndIndex(String("part"), 0, 1));
        IElement3D<float>* owner = dynamic_cast<IElement3D<float>*>(root->findByNameAndIndex(String("owner"), 0, 1));
        ASSERT_NE(nullptr, part);
        ASSERT_NE(nullptr, owner);
        s.setSequence({{instance->getGUID(), owner->getGUID(), "A", 0, 0, 1000}});
        {
            SceneSequencePose<float> pose = vek_sampleSceneSequence<float>(s.m_scene, 500);
            EXPECT_EQ(molded ? 1u : 0u, pose.m_owners.getSize());
            EXPECT_EQ(molded ? 1u : 0u, pose.m_samples.getSize());
            EXPECT_EQ(molded ? 10.0f : 7.0f, part->getTransform().position.x);
            EXPECT_EQ(Vector3<float>(7, 0, 0), s.m_part->getTransform().position);
        }
        EXPECT_EQ(Vector3<float>(7, 0, 0), part->getTransform().position);
        EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, owner->getAnimationStatus());
        s.m_scene->getMutableSpace(0)->remove(instance);
    }
}

}  // namespace test_scene_sequence
