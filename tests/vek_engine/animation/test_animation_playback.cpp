// Playback: the clock of the selected action under each status and cycle,
// the ping-pong fold over long and endless steps, playing backwards, the
// action picked by name, node targets of elements and of instances.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "vek_engine/animation/vek_animation_playback.h"
#include "vek_engine/animation/vek_test_engine_animation.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_animation_playback {

using namespace vek;
using namespace vek_test;

namespace {

// An action p_name of p_duration ms on p_holder whose node moves the
// element p_target along x by the sample time (x = clip time, from
// p_offset).
template <typename T>
IAnimationNode<T>* addTimeTrack(IElement3D<T>* p_holder, const char* p_name, double p_duration, const GUID_t& p_target,
                                double p_offset = 0.0)
{
    IAnimationAction<T>* action = addAnimationAction(p_holder, p_name, p_duration);
    IAnimationNode<T>* node = addAnimationNode(action, p_target);
    setKeys(node->getMutablePositionKeys(), {std::pair{0.0, Vector3<T>(T(p_offset), 0, 0)},
                                             {p_duration, Vector3<T>(T(p_offset + p_duration), 0, 0)}});
    return node;
}

const double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

// ONCE, LOOP, PINGPONG (with its fold and its turns), PAUSE, STOP, other
// cycles, clamped and negative times, playBackwards and elapsed times that
// are endless or not numbers. x of the element is the sample time; -1 when
// nothing was sampled.
TEST(AnimationPlaybackTest, ClockAdvancesByStatusAndCycle)
{
    EngineSetup setup;
    struct Case {
        const char* m_name;
        AnimationStatusEnum m_status;
        uint32_t m_cycle;
        double m_time;
        bool m_forward;
        bool m_backwards;
        double m_elapsed;
        double m_expectedTime;
        AnimationStatusEnum m_expectedStatus;
        bool m_expectedForward;
        double m_sampled;
    };
    const AnimationStatusEnum PLAY = VEK_ANIMATION_STATUS_PLAY;
    const AnimationStatusEnum PAUSE = VEK_ANIMATION_STATUS_PAUSE;
    const AnimationStatusEnum STOP = VEK_ANIMATION_STATUS_STOP;
    const Case cases[] = {
        {"once to the end", PLAY, 0, 900, true, false, 0.2, 1000, STOP, true, 1000},
        {"once", PLAY, 0, 100, true, false, 0.25, 350, PLAY, true, 350},
        {"other cycles as once", PLAY, 7, 950, true, false, 0.1, 1000, STOP, true, 1000},
        {"loop", PLAY, 1, 900, true, false, 0.25, 150, PLAY, true, 150},
        {"loop over many rounds", PLAY, 1, 900, true, false, 5.25, 150, PLAY, true, 150},
        {"negative time", PLAY, 1, -50, true, false, 0.1, 100, PLAY, true, 100},
        {"ping-pong turns at the end", PLAY, 2, 900, true, false, 0.25, 850, PLAY, false, 850},
        {"ping-pong turns at the start", PLAY, 2, 100, false, false, 0.25, 150, PLAY, true, 150},
        {"ping-pong reaches the end", PLAY, 2, 900, true, false, 0.1, 1000, PLAY, true, 1000},
        {"ping-pong reaches the start", PLAY, 2, 100, false, false, 0.1, 0, PLAY, false, 0},
        {"ping-pong over two rounds", PLAY, 2, 900, true, false, 4.1, 1000, PLAY, true, 1000},
        {"ping-pong over rounds and a half", PLAY, 2, 900, true, false, 5.1, 0, PLAY, false, 0},
        {"ping-pong back over rounds", PLAY, 2, 100, false, false, 4.3, 200, PLAY, true, 200},
        {"ping-pong over 1e12 seconds", PLAY, 2, 900, true, false, 1e12, 900, PLAY, true, 900},
        {"ping-pong endless step", PLAY, 2, 900, true, false, kInfinity, 900, PLAY, true, 900},
        {"loop endless step", PLAY, 1, 900, true, false, kInfinity, 900, PLAY, true, 900},
        {"once step not a number", PLAY, 0, 900, true, false, std::nan(""), 900, PLAY, true, 900},
        {"negative step", PLAY, 0, 900, true, false, -1.0, 900, PLAY, true, 900},
        {"pause", PAUSE, 1, 400, true, false, 0.25, 400, PAUSE, true, 400},
        {"pause beyond the end", PAUSE, 1, 1500, true, false, 0.25, 1500, PAUSE, true, 1000},
        {"stop", STOP, 1, 400, true, false, 0.25, 400, STOP, true, -1},
        {"backwards", PAUSE, 0, 200, true, true, 0.0, 200, PAUSE, true, 800},
        {"backwards while playing", PLAY, 1, 200, true, true, 0.1, 300, PLAY, true, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IElement3D<float>* element = newElement3D("element");
        addTimeTrack<float>(element, "clip", 1000, element->getGUID());
        setPlayback(element, c.m_status, static_cast<AnimationCycleEnum>(c.m_cycle), c.m_time);
        element->setPlayBackwards(c.m_backwards);
        element->getElement3DReserved()->setPingPongForward(c.m_forward);
        element->getMutableTransform().position = Vector3<float>(-1, 0, 0);
        vek_playElementAnimation<float>(element, c.m_elapsed);
        EXPECT_NEAR(c.m_expectedTime, element->getAnimationTime(), 1e-6);
        EXPECT_EQ(c.m_expectedStatus, element->getAnimationStatus());
        EXPECT_EQ(c.m_expectedForward, element->getElement3DReserved()->isPingPongForward() != 0);
        EXPECT_NEAR(c.m_sampled, element->getTransform().position.x, 1e-3);
        element->release();
    }
}

// The selected name picks its action, an empty one the first of the map,
// an unknown one nothing; a zero duration samples at 0 without advancing.
TEST(AnimationPlaybackTest, ActionsByName)
{
    EngineSetup setup;
    IElement3D<double>* element = newElement3D<IElement3D<double>>("element");
    addTimeTrack<double>(element, "first", 1000, element->getGUID());
    addTimeTrack<double>(element, "second", 1000, element->getGUID(), 5000);
    addTimeTrack<double>(element, "still", 0, element->getGUID(), 9000);
    const struct {
        const char* m_name;
        double m_sampled;
        double m_time;
    } cases[] = {{"", 300, 300}, {"second", 5300, 300}, {"still", 9000, 200}, {"missing", -1, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        element->selectAnimationAction(String(c.m_name));
        setPlayback(element, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 200);
        element->getMutableTransform().position = Vector3<double>(-1, 0, 0);
        vek_playElementAnimation<double>(element, 0.1);
        EXPECT_DOUBLE_EQ(c.m_sampled, element->getTransform().position.x);
        EXPECT_DOUBLE_EQ(c.m_time, element->getAnimationTime());
    }
    element->release();
}

// Element playback drives the reference's resolved element, else the
// element of that GUID below it; null nodes, zero GUIDs and GUIDs of no
// element are passed over.
TEST(AnimationPlaybackTest, ElementNodeTargets)
{
    EngineSetup setup;
    IElement3D<float>* element = newElement3D("element");
    IElement3D<float>* child = addChild3D(element, "child");
    IElement3D<float>* outside = newElement3D("outside");
    IAnimationNode<float>* toChild = addTimeTrack<float>(element, "clip", 1000, child->getGUID());
    IAnimationAction<float>* action = vek_findSelectedAnimationAction<float>(element, element);
    ASSERT_NE(nullptr, action);
    action->getMutableNodes(0)->pushBack(nullptr);
    IAnimationNode<float>* zero = addAnimationNode(action, GUID_t{});
    setKeys(zero->getMutablePositionKeys(), {std::pair{0.0, Vector3<float>(5, 5, 5)}});
    GUID_t unknown{};
    unknown.m_bytes[3] = 0x77;
    IAnimationNode<float>* nowhere = addAnimationNode(action, unknown);
    setKeys(nowhere->getMutablePositionKeys(), {std::pair{0.0, Vector3<float>(5, 5, 5)}});
    IAnimationNode<float>* resolved = addAnimationNode(action, child->getGUID());
    resolved->getMutableNodeRef().setObject(outside, child->getGUID());
    setKeys(resolved->getMutablePositionKeys(), {std::pair{0.0, Vector3<float>(0, 9, 0)}});
    setPlayback(element, VEK_ANIMATION_STATUS_PAUSE, VEK_ANIMATION_CYCLE_ONCE, 250);
    vek_playElementAnimation<float>(element, 0.0);
    EXPECT_EQ(Vector3<float>(250, 0, 0), child->getTransform().position);
    EXPECT_EQ(Vector3<float>(0, 9, 0), outside->getTransform().position);
    EXPECT_EQ(Vector3<float>(0, 0, 0), element->getTransform().position);
    (void)toChild;
    outside->release();
    element->release();
}

// Instance playback: the template root holds the animation, the instance
// drives it; samples land in the override map (entries start as copies of
// the targets' transforms), the template's own transforms stay; a stopped
// instance with a positive time is sampled there, at time 0 not at all.
TEST(AnimationPlaybackTest, InstancesPlayIntoTheirOverrides)
{
    EngineSetup setup;
    IElement3D<float>* root = newElement3D("root");
    IElement3D<float>* part = addChild3D(root, "part");
    part->getMutableTransform().scale = Vector3<float>(2, 2, 2);
    addTimeTrack<float>(root, "clip", 1000, part->getGUID());
    IElement3D<float>* instance = newElement3D("instance");
    const struct {
        const char* m_name;
        AnimationStatusEnum m_status;
        double m_time;
        double m_elapsed;
        bool m_sampled;
        double m_x;
    } cases[] = {
        {"playing", VEK_ANIMATION_STATUS_PLAY, 100, 0.2, true, 300},
        {"stopped at a time", VEK_ANIMATION_STATUS_STOP, 400, 0.2, true, 400},
        {"stopped at 0", VEK_ANIMATION_STATUS_STOP, 0, 0.2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        setPlayback(instance, c.m_status, VEK_ANIMATION_CYCLE_ONCE, c.m_time);
        ElementTransformTable3D<float> overrides;
        vek_playInstanceAnimation<float>(root, instance, c.m_elapsed, overrides);
        ASSERT_EQ(c.m_sampled ? 1u : 0u, overrides.getSize());
        if (c.m_sampled) {
            const Transform3D<float>& sampled = *overrides.find(part);
            EXPECT_EQ(Vector3<float>(float(c.m_x), 0, 0), sampled.position);
            EXPECT_EQ(Vector3<float>(2, 2, 2), sampled.scale);
        }
        EXPECT_EQ(Vector3<float>(0, 0, 0), part->getTransform().position);
        EXPECT_EQ(c.m_status == VEK_ANIMATION_STATUS_PLAY ? c.m_x : c.m_time, instance->getAnimationTime());
        EXPECT_EQ(0.0, root->getAnimationTime());
    }
    instance->release();
    root->release();
}

}  // namespace test_animation_playback
