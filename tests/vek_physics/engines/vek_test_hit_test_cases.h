// The scenes both hit-test engines are asked about, built on either
// fixture of vek_test_hit_test_scenes.h (the canvas or the 2D scene, whose
// top element is named "scene"), and the points with the answers as
// takeEventText writes them.
#ifndef VEK_TEST_HIT_TEST_CASES_H
#define VEK_TEST_HIT_TEST_CASES_H

#include <gtest/gtest.h>

#include <vector>

#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_physics/engines/vek_test_hit_test_scenes.h"

namespace vek_test {

struct HitPoint {
    double m_x;
    double m_y;
    const char* m_expected;
};

// Each point of p_points asked of p_fixture; once their events are
// destroyed, every element has the count it had before.
template <class F>
void expectHits(F& p_fixture, const std::vector<HitPoint>& p_points)
{
    typedef typename F::Number T;
    const std::vector<uint32_t> counts = p_fixture.counts();
    for (const HitPoint& point : p_points) {
        SCOPED_TRACE(testing::Message() << "at (" << point.m_x << ", " << point.m_y << ")");
        EXPECT_EQ(point.m_expected, p_fixture.hitAt(static_cast<T>(point.m_x), static_cast<T>(point.m_y)));
    }
    EXPECT_EQ(counts, p_fixture.counts());
}

// The floor under everything: (0, 0, 400, 300), "Floor", no event parent.
template <class F>
void addFloor(F& p_fixture)
{
    typedef typename F::Number T;
    p_fixture.addHitBox(p_fixture.top(), "floor", vek::Rect<T>(0, 0, 400, 300), "Floor", 0);
}

// Over the floor: "low" (10, 20, 100, 50) and "high" (60, 40, 100, 50)
// drawn after it; "bare" (200, 200, 50, 50) without an attribute and
// "rigid" (300, 20, 50, 50) with a rigid body at slot 0.
template <class F>
void buildOverlaps(F& p_fixture)
{
    typedef typename F::Number T;
    addFloor(p_fixture);
    p_fixture.addHitBox(p_fixture.top(), "low", vek::Rect<T>(10, 20, 100, 50), "Low");
    p_fixture.addHitBox(p_fixture.top(), "high", vek::Rect<T>(60, 40, 100, 50), "High");
    p_fixture.addHitBox(p_fixture.top(), "bare", vek::Rect<T>(200, 200, 50, 50), nullptr);
    vek::IElement2D<T>* rigid = p_fixture.addHitBox(p_fixture.top(), "rigid", vek::Rect<T>(300, 20, 50, 50), nullptr);
    vek::IRigidBody3DAttribute<T>* body = vek_createObject<vek::IRigidBody3DAttribute<T>>();
    EXPECT_NE(nullptr, body);
    rigid->setPhysicsAttribute(0, body);
    body->release();
    EXPECT_EQ(body, rigid->getPhysicsAttribute(0));
}

inline const std::vector<HitPoint>& overlapPoints()
{
    static const std::vector<HitPoint> points = {
        {5, 5, "floor Floor 0 <"},
        {30, 30, "low Low 0 <scene"},
        {10, 20, "low Low 0 <scene"},
        {70, 50, "high High 0 <scene"},
        {160, 90, "high High 0 <scene"},
        {160.5, 90, "floor Floor 0 <"},
        {160, 90.5, "floor Floor 0 <"},
        {110, 30, "low Low 0 <scene"},
        {110.5, 30, "floor Floor 0 <"},
        {210, 210, "floor Floor 0 <"},
        {310, 30, "floor Floor 0 <"},
        {400, 300, "floor Floor 0 <"},
        {-0.5, 10, "-"},
        {10, 300.5, "-"},
    };
    return points;
}

// Over the floor: "panel" (50, 50, 100, 100), clipping its content, with
// "child" (60, 60, 100, 100) in it and "inner" (0, 0, 50, 50), clipping too,
// with "deep" (-20, -20, 100, 100) in it; "after" (300, 0, 50, 50) on top.
template <class F>
void buildClipping(F& p_fixture)
{
    typedef typename F::Number T;
    addFloor(p_fixture);
    vek::IElement2D<T>* panel =
        p_fixture.addHitBox(p_fixture.top(), "panel", vek::Rect<T>(50, 50, 100, 100), "Panel", 0);
    panel->setClipContent(1);
    p_fixture.addHitBox(panel, "child", vek::Rect<T>(60, 60, 100, 100), "Child");
    vek::IElement2D<T>* inner = p_fixture.addHitBox(panel, "inner", vek::Rect<T>(0, 0, 50, 50), nullptr);
    inner->setClipContent(1);
    p_fixture.addHitBox(inner, "deep", vek::Rect<T>(-20, -20, 100, 100), "Deep");
    p_fixture.addHitBox(p_fixture.top(), "after", vek::Rect<T>(300, 0, 50, 50), "After");
}

// One box "box" (0, 0, 50, 50) in "group" (100, 100, 100, 100) over the
// floor, asked at (120, 120), with the flags of the group and the box.
struct FlagCase {
    const char* m_name;
    bool_t m_groupEnabled;
    bool_t m_groupCollision;
    bool_t m_groupPrivate;
    bool_t m_groupClips;
    bool_t m_boxEnabled;
    bool_t m_boxCollision;
    bool_t m_boxPrivate;
    const char* m_expected;
};

inline const std::vector<FlagCase>& flagCases()
{
    static const std::vector<FlagCase> cases = {
        {"all on", 1, 1, 0, 0, 1, 1, 0, "box Box 0 <scene"},
        {"box disabled hides the floor", 1, 1, 0, 0, 0, 1, 0, "-"},
        {"box disabled with its private flag", 1, 1, 0, 0, 0, 1, 1, "box Box 0 <scene"},
        {"group disabled", 0, 1, 0, 0, 1, 1, 0, "-"},
        {"group disabled with its private flag", 0, 1, 1, 0, 1, 1, 0, "box Box 0 <scene"},
        {"box collision off", 1, 1, 0, 0, 1, 0, 0, "floor Floor 0 <"},
        {"box disabled and collision off", 1, 1, 0, 0, 0, 0, 0, "floor Floor 0 <"},
        {"group collision off", 1, 0, 0, 0, 1, 1, 0, "floor Floor 0 <"},
        {"clipping group collision off", 1, 0, 0, 1, 1, 1, 0, "floor Floor 0 <"},
        {"clipping group", 1, 1, 0, 1, 1, 1, 0, "box Box 0 <scene"},
    };
    return cases;
}

template <class F>
void buildFlagCase(F& p_fixture, const FlagCase& p_case)
{
    typedef typename F::Number T;
    addFloor(p_fixture);
    vek::IElement2D<T>* group =
        p_fixture.addHitBox(p_fixture.top(), "group", vek::Rect<T>(100, 100, 100, 100), nullptr);
    group->setEnabled(p_case.m_groupEnabled);
    group->setCollision(p_case.m_groupCollision);
    group->getElementReserved()->setHiddenApplied(p_case.m_groupPrivate);
    group->setClipContent(p_case.m_groupClips);
    vek::IElement2D<T>* box = p_fixture.addHitBox(group, "box", vek::Rect<T>(0, 0, 50, 50), "Box", 2);
    box->setEnabled(p_case.m_boxEnabled);
    box->setCollision(p_case.m_boxCollision);
    box->getElementReserved()->setHiddenApplied(p_case.m_boxPrivate);
}

// "panel" (0, 0, 300, 300) > "mid" (10, 10, 200, 200) > boxes 20 x 20 at
// x 0, 30, 60, 90 and 120 with event parents 0, 1, 2, 3 and 9, and the
// multi-aspect "owner" at x 150 showing the layer "layer" (event parent 1).
template <class F>
void buildEventParents(F& p_fixture)
{
    typedef typename F::Number T;
    vek::IElement2D<T>* panel = p_fixture.addHitBox(p_fixture.top(), "panel", vek::Rect<T>(0, 0, 300, 300), nullptr);
    vek::IElement2D<T>* mid = p_fixture.addHitBox(panel, "mid", vek::Rect<T>(10, 10, 200, 200), nullptr);
    const char* const names[] = {"a", "b", "c", "d", "e"};
    const uint32_t counts[] = {0, 1, 2, 3, 9};
    for (int index = 0; index < 5; ++index) {
        p_fixture.addHitBox(mid, names[index], vek::Rect<T>(T(30 * index), 0, 20, 20), "Box", counts[index]);
    }
    addAspectLayer(p_fixture, mid, "owner", "layer", vek::Rect<T>(150, 0, 20, 20), "Layer");
}

inline const std::vector<HitPoint>& eventParentPoints()
{
    static const std::vector<HitPoint> points = {
        {15, 15, "a Box 0 <"},        {45, 15, "b Box 0 <mid"},  {75, 15, "c Box 0 <panel"},
        {105, 15, "d Box 0 <scene"}, {135, 15, "e Box 0 <"},    {165, 15, "layer Layer 0 <mid"},
        {15, 35, "-"},
    };
    return points;
}

// On a scene of buildEventParents: each event holds one reference on its
// element and one on its event parent until it is destroyed (the
// multi-aspect owner passed over keeps its count); walks without a hit
// leave every count as it was.
template <class F>
void expectEventReferences(F& p_fixture)
{
    typedef typename F::Number T;
    const char* const names[] = {"panel", "mid", "a", "b", "c", "owner", "layer"};
    std::vector<uint32_t> before;
    for (const char* name : names) {
        before.push_back(p_fixture.countOf(name));
    }
    struct Case {
        T m_x;
        const char* m_element;
        const char* m_parent;
    };
    const Case cases[] = {{45, "b", "mid"}, {75, "c", "panel"}, {165, "layer", "mid"}, {15, "a", nullptr}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.m_element);
        const uint32_t element = p_fixture.countOf(row.m_element);
        const uint32_t parent = row.m_parent != nullptr ? p_fixture.countOf(row.m_parent) : 0u;
        const uint32_t owner = p_fixture.countOf("owner");
        vek::HitTestEvent* event = p_fixture.hitEvent(row.m_x, 15);
        ASSERT_NE(nullptr, event);
        EXPECT_EQ(element + 1, p_fixture.countOf(row.m_element));
        if (row.m_parent != nullptr) {
            EXPECT_EQ(parent + 1, p_fixture.countOf(row.m_parent));
        }
        EXPECT_EQ(owner, p_fixture.countOf("owner"));
        event->destroy();
    }
    EXPECT_EQ(nullptr, p_fixture.hitEvent(15, 35));
    EXPECT_EQ(nullptr, p_fixture.hitEvent(-5, -5));
    for (size_t index = 0; index < before.size(); ++index) {
        EXPECT_EQ(before[index], p_fixture.countOf(names[index])) << names[index];
    }
}

}  // namespace vek_test

#endif
