// The element transform update: inherited flags, world matrices, draw
// records with the wrapped copies of looping shapes, instance poses,
// shortcut targets and cycles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_engine/animation/vek_test_engine_animation.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_element_transforms {

using namespace vek;
using namespace vek_test;

namespace {

// Only the position is set; the rest of the transform keeps its default-constructed values. The
// tests rely on this to work out expected matrices by adding positions along the parent chain.
Transform3D<float> placedAt(float p_x, float p_y, float p_z)
{
    Transform3D<float> transform;
    transform.position = Vector3<float>(p_x, p_y, p_z);
    return transform;
}

// Builds the expected matrix for an element that is only moved. The tests compare it with ==
// against computed matrices, so their positions are small whole numbers whose float sums are
// exact.
Matrix4x4<float> translation(float p_x, float p_y, float p_z)
{
    Matrix4x4<float> matrix;
    matrix.setTranslation(Vector3<float>(p_x, p_y, p_z));
    return matrix;
}

// A hull element whose points span the box from p_min to p_max.
IPolygonHullElement3D<float>* addHull(IElement* p_parent, const char* p_name, Vector3<float> p_min,
                                      Vector3<float> p_max)
{
    // Two opposite corners are enough, because the tests need only the bounds of the points and
    // not a real outline. With p_min equal to p_max the box has no size, which the zero-box case
    // uses.
    IPolygonHullElement3D<float>* hull = addChild3D<IPolygonHullElement3D<float>>(p_parent, p_name);
    PolygonHull3D<float>* shape = hull->getMutablePolygonHull3D(0, 1);
    shape->points.pushBack(p_min);
    shape->points.pushBack(p_max);
    return hull;
}

// Lists the records in draw order as "kind:name", for example "1:s" for a wrapped copy and "0:s"
// for the element's own record. Comparing the whole list checks the order, the number of records
// and the elements passed over in one step.
std::vector<std::string> recordNames(const UnfoldedScene3DData<float>& p_data)
{
    std::vector<std::string> names;
    // The cast only gives access to getData(); nothing is written through it.
    auto& elements = const_cast<Array<UnfoldedElement3DMetadata<float>>&>(p_data.m_elements);
    for (size_t index = 0; index < elements.getSize(); ++index) {
        const UnfoldedElement3DMetadata<float>& record = elements.getData()[index];
        names.push_back(std::to_string(record.m_kind) + ":" + record.m_element->getName().getData());
    }
    return names;
}

// There is no bounds check, so a test first asserts the record list or the size and then reads by
// index. The reference points into the scene's own array and must not be used after that array is
// cleared or filled again.
const UnfoldedElement3DMetadata<float>& record(const UnfoldedScene3DData<float>& p_data, size_t p_index)
{
    return const_cast<Array<UnfoldedElement3DMetadata<float>>&>(p_data.m_elements).getData()[p_index];
}

// Every record of p_data (kind, names, pose, flags, references, matrix bits)
// and the pose count, as one line.
std::string recordsSnapshot(const UnfoldedScene3DData<float>& p_data)
{
    // Elements are written by name and a pose only as present or not, because the snapshots
    // compared come from two separate fixtures whose objects lie at different addresses.
    std::string snapshot = " poses " + std::to_string(p_data.m_instancePoses.getSize());
    for (size_t index = 0; index < p_data.m_elements.getSize(); ++index) {
        const UnfoldedElement3DMetadata<float>& entry = record(p_data, index);
        // The element's reference count is part of the text, so a walk that takes or drops one
        // reference more than the other makes the snapshots differ even when the matrices agree.
        snapshot += " | " + std::to_string(entry.m_kind) + ":" + entry.m_element->getName().getData() + " parent " +
                    (entry.m_parent != nullptr ? entry.m_parent->getName().getData() : "-") + " instance " +
                    (entry.m_instance != nullptr ? entry.m_instance->getName().getData() : "-") + " pose " +
                    (entry.m_pose != nullptr ? "1" : "0") + " visible " + std::to_string(entry.m_visible) +
                    " clear " + std::to_string(entry.m_clearDepthBuffer) + " count " +
                    std::to_string(entry.m_element->getReferenceCount());
        // std::to_string writes six decimals per value, so the comparison of matrices works on
        // that text.
        for (uint32_t value = 0; value < Matrix4x4<float>::kElementCount; ++value) {
            snapshot += " " + std::to_string(entry.m_matrix.v[value]);
        }
    }
    return snapshot;
}

}  // namespace

// parentTransform composes with the parent's matrix, without it the local
// matrix stands alone; flags are inherited; a hidden child is not visited;
// every element gets one kind-0 record with a zero rectangle, holding a
// reference until the next frame; endIteration flags the drawn elements.
TEST(ElementTransformTest, WorldMatricesFlagsAndRecords)
{
    EngineSetup setup;
    EngineFixture fixture;
    // Only "a" gets a position and the horizontal loop flag. "b" and "c" have the same local
    // position and differ in parentTransform alone, so any difference between their world matrices
    // comes from that flag.
    IElement3D<float>* a = addChild3D(fixture.space(), "a");
    a->setTransform(placedAt(1, 2, 3));
    a->setHLoop(1);
    IElement3D<float>* b = addChild3D(a, "b");
    b->setTransform(placedAt(0, 1, 0));
    b->setParentTransform(1);
    IElement3D<float>* c = addChild3D(a, "c");
    c->setTransform(placedAt(0, 1, 0));
    c->setParentTransform(0);
    IElement3D<float>* h = addChild3D(a, "h");
    h->setHidden(1);
    h->setTransform(placedAt(9, 9, 9));
    // Cleared after the last change to the tree, so that the 1 expected after the frame can come
    // only from the frame itself.
    a->setUpdateFlag(0);
    // The engine's viewport is in double and the scene's data in float; the check on m_viewport
    // covers the conversion.
    fixture.m_engine->getMutableViewport() = Rect<double>(0, 0, 320, 200);
    ASSERT_TRUE(fixture.frame());

    const UnfoldedScene3DData<float>& data = fixture.data();
    EXPECT_EQ((std::vector<std::string>{"0:a", "0:b", "0:c"}), recordNames(data));
    EXPECT_EQ(Rect<float>(0, 0, 320, 200), data.m_viewport);
    // "b" adds its (0, 1, 0) to the parent's (1, 2, 3) and ends at (1, 3, 3), while "c" ignores
    // the parent and stays at (0, 1, 0). The hidden "h" still has a default matrix although its
    // own transform is (9, 9, 9), which shows that the walk did not reach it.
    EXPECT_EQ(translation(1, 3, 3), b->getElement3DReserved()->getWorldMatrix());
    EXPECT_EQ(translation(0, 1, 0), c->getElement3DReserved()->getWorldMatrix());
    EXPECT_EQ(Matrix4x4<float>(), h->getElement3DReserved()->getWorldMatrix());
    // The horizontal loop was set on "a" alone, so a 1 on "b" must be inherited. The vertical one
    // was set nowhere and stays 0.
    EXPECT_EQ(1, b->getElementReserved()->getEffectiveHLoop());
    EXPECT_EQ(0, b->getElementReserved()->getEffectiveVLoop());
    EXPECT_EQ(1, b->getElementReserved()->isEffectivelyVisible());
    EXPECT_EQ(1, a->getUpdateFlag());
    // Index 1 is the record of "b". It is outside any instance, so it has a parent but neither an
    // instance nor a pose, and its matrix equals the element's world matrix.
    const UnfoldedElement3DMetadata<float>& first = record(data, 1);
    EXPECT_EQ(a, first.m_parent);
    EXPECT_EQ(nullptr, first.m_instance);
    EXPECT_EQ(nullptr, first.m_pose);
    EXPECT_EQ(Rect<float>(), first.m_clearDepthRect);
    EXPECT_EQ(translation(1, 3, 3), first.m_matrix);
    // Each record holds its element and parent until the next clear.
    const uint32_t held = a->getReferenceCount();
    // Three references go: one from the record of "a" itself and two from the records of "b" and
    // "c", which hold "a" as their parent. The hidden "h" has no record and so adds none.
    fixture.m_scene->getScene3DReserved()->clearUnfoldedData();
    EXPECT_EQ(held - 3, a->getReferenceCount());
}

// Looping shapes: a rectangle from x -1.2 to 0.3 wraps once by (1, 0)
// before its own record; with vLoop and y from -0.5 to 1.3 as well it wraps
// by (1, 0), (0, -1) and (1, -1). Each copy is moved by two screen widths
// or heights (the camera is the identity). A zero box clears the
// depth-clearing request.
TEST(ElementTransformTest, LoopingShapesGetWrappedCopies)
{
    EngineSetup setup;
    struct Case {
        const char* m_name;
        bool m_vLoop;
        std::vector<std::string> m_records;
        std::vector<Vector3<float>> m_offsets;
    };
    // The offsets are in record order, copies first and the shape's own record last with no
    // offset. The left edge -1.2 lies beyond -1, so a copy moves by +2 to 0.8; the top 1.3 lies
    // beyond 1, so a copy moves by -2 and its bottom goes from -0.5 to -2.5. With both loops the
    // corner copy takes both moves.
    const Case cases[] = {
        {"hLoop", false, {"1:s", "0:s"}, {Vector3<float>(2, 0, 0), Vector3<float>(0, 0, 0)}},
        {"hLoop and vLoop",
         true,
         {"1:s", "1:s", "1:s", "0:s"},
         {Vector3<float>(2, 0, 0), Vector3<float>(0, -2, 0), Vector3<float>(2, -2, 0), Vector3<float>(0, 0, 0)}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        // A new fixture per case keeps the previous shape out of the record list.
        EngineFixture fixture;
        IPolygonHullElement3D<float>* shape =
            addHull(fixture.space(), "s", Vector3<float>(-1.2f, -0.5f, 0), Vector3<float>(0.3f, 1.3f, 0));
        shape->setHLoop(1);
        shape->setVLoop(item.m_vLoop);
        ASSERT_TRUE(fixture.frame());
        const UnfoldedScene3DData<float>& data = fixture.data();
        // Asserted rather than expected, because the loop below indexes the records by the
        // expected count.
        ASSERT_EQ(item.m_records, recordNames(data));
        for (size_t index = 0; index < item.m_offsets.size(); ++index) {
            const Vector3<float>& offset = item.m_offsets[index];
            EXPECT_EQ(translation(offset.x, offset.y, offset.z), record(data, index).m_matrix) << index;
            // The clear rectangle moves with its copy: for the offset (2, 0) its x goes from -1.2
            // to 0.8 and its width stays 1.5. The values come from float arithmetic on fractions,
            // hence the tolerance.
            const Rect<float>& rect = record(data, index).m_clearDepthRect;
            EXPECT_NEAR(-1.2f + offset.x, rect.x, 1e-5) << index;
            EXPECT_NEAR(-0.5f + offset.y, rect.y, 1e-5) << index;
            EXPECT_NEAR(1.5f, rect.width, 1e-5) << index;
        }
    }
    EngineFixture fixture;
    IPolygonHullElement3D<float>* empty =
        addHull(fixture.space(), "z", Vector3<float>(0, 0, 0), Vector3<float>(0, 0, 0));
    // The element asks for the depth clearing, but its box has no area. The record is still made,
    // with the request set back to 0 and a default rectangle.
    empty->setClearDepthBuffer(1);
    ASSERT_TRUE(fixture.frame());
    ASSERT_EQ(std::vector<std::string>{"0:z"}, recordNames(fixture.data()));
    EXPECT_EQ(0, record(fixture.data(), 0).m_clearDepthBuffer);
    EXPECT_EQ(Rect<float>(), record(fixture.data(), 0).m_clearDepthRect);
}

// An instance's template is walked with a pose: its elements' records point
// at it and name the instance; a hidden template child gets a matrix in the
// pose but no record. A molded instance's template is walked as a subtree:
// records without pose, matrices in the copy's elements.
TEST(ElementTransformTest, InstancesRecordPoses)
{
    EngineSetup setup;
    // Both ways must give the same record list. They differ in where the matrices are kept: in a
    // pose when the template is shared, or in the elements of the instance's own copy when molded.
    for (bool molded : {false, true}) {
        SCOPED_TRACE(molded ? "molded" : "shared");
        EngineFixture fixture;
        IElement3D<float>* root = newElement3D("root");
        IElement3D<float>* part = addChild3D(root, "part");
        part->setTransform(placedAt(0, 1, 0));
        part->setParentTransform(1);
        IElement3D<float>* secret = addChild3D(root, "secret");
        secret->setHidden(1);
        ITemplate3D<float>* shown = fixture.addTemplate(root);
        // Gives up the test's own reference. The tree stays alive through the template, and the
        // pointers to its elements are still used below.
        root->release();
        IInstanceElement3D<float>* instance = newElement3D<IInstanceElement3D<float>>("instance");
        // The instance gets its mode, reference and transform before it joins the scene, so the
        // first frame already sees it complete.
        instance->setMoldedAspect(molded);
        ObjectGUIDReference reference;
        reference.setGUID(shown->getGUID());
        instance->setReference(reference);
        instance->setTransform(placedAt(5, 0, 0));
        adopt(fixture.space(), instance);
        ASSERT_TRUE(fixture.frame());
        const UnfoldedScene3DData<float>& data = fixture.data();
        // "secret" is absent in both modes because it is hidden. The template's root follows the
        // instance directly and has it as its parent.
        ASSERT_EQ((std::vector<std::string>{"0:instance", "0:root", "0:part"}), recordNames(data));
        EXPECT_EQ(nullptr, record(data, 0).m_pose);
        EXPECT_EQ(instance, record(data, 1).m_instance);
        EXPECT_EQ(instance, record(data, 1).m_parent);
        EXPECT_EQ(molded ? 0u : 1u, data.m_instancePoses.getSize());
        if (molded) {
            EXPECT_EQ(nullptr, record(data, 2).m_pose);
            // The name is looked up in the instance's unfolded copy, since "part" itself belongs
            // to the template. The copy's matrix adds the instance's (5, 0, 0) and the part's (0,
            // 1, 0).
            IElement* copy = instance->getUnfoldedAspect()->findByNameAndIndex(String("part"), 0, 0);
            EXPECT_EQ(translation(5, 1, 0), dynamic_cast<IElement3D<float>*>(copy)->getElement3DReserved()->getWorldMatrix());
            // The remaining checks read a pose, which a molded instance does not have.
            continue;
        }
        InstancePose3D<float>* pose = record(data, 2).m_pose;
        ASSERT_NE(nullptr, pose);
        // The record points at the pose inside the scene's list and not at a copy. With one shared
        // instance in the scene, the last pose in the list is that one.
        EXPECT_EQ(&const_cast<List<InstancePose3D<float>>&>(data.m_instancePoses).back(), pose);
        // Three matrices for root, part and secret: the hidden child counts here although it has
        // no record. The map is keyed by the template's own elements, so the original pointers
        // find their entries.
        EXPECT_EQ(3u, pose->m_matrices.getSize());
        EXPECT_EQ(translation(5, 1, 0), pose->m_matrices.find(part)->m_second);
        EXPECT_TRUE(pose->m_matrices.contains(secret));
        // Template elements keep nothing of the walk.
        EXPECT_EQ(Matrix4x4<float>(), part->getElement3DReserved()->getWorldMatrix());
    }
}

// Inside an instance walk a template element reached twice keeps the first
// matrix in the pose: "leaf" is reached first through "from"'s shortcut to
// "to" (with "from" as its parent), then below "to" itself; it is drawn
// both times.
TEST(ElementTransformTest, PoseKeepsTheFirstMatrix)
{
    EngineSetup setup;
    EngineFixture fixture;
    IElement3D<float>* root = newElement3D("root");
    // The keyword marks where shortcuts that name "tpl" arrive. The departure below finds its
    // target by this keyword and the element's name.
    root->setShortcutArrivalKeyword(String("tpl"));
    IElement3D<float>* from = addChild3D(root, "from");
    from->setTransform(placedAt(1, 0, 0));
    from->setParentTransform(1);
    // "to" does not exist yet at this point. The shortcut is given by keyword, name and index, so
    // it can be set before its target is added.
    from->setShortcutDeparture(String("tpl"), String("to"), 0);
    IElement3D<float>* to = addChild3D(root, "to");
    to->setTransform(placedAt(0, 7, 0));
    to->setParentTransform(1);
    IElement3D<float>* leaf = addChild3D(to, "leaf");
    leaf->setTransform(placedAt(0, 0, 2));
    leaf->setParentTransform(1);
    ITemplate3D<float>* shown = fixture.addTemplate(root);
    root->release();
    // The shared mode is needed here, because only that walk keeps its matrices in a pose.
    fixture.addInstance(fixture.space(), "instance", shown->getGUID())->setMoldedAspect(0);
    ASSERT_TRUE(fixture.frame());
    const UnfoldedScene3DData<float>& data = fixture.data();
    // "leaf" appears twice: after "from", reached through the shortcut, and after "to", reached as
    // its real child. "to" itself has a single record, since the shortcut brings in the target's
    // children and not the target.
    ASSERT_EQ((std::vector<std::string>{"0:instance", "0:root", "0:from", "0:leaf", "0:to", "0:leaf"}),
              recordNames(data));
    InstancePose3D<float>* pose = record(data, 3).m_pose;
    ASSERT_NE(nullptr, pose);
    EXPECT_EQ(from, record(data, 3).m_parent);
    // Each record carries the matrix of its own visit: (1, 0, 0) plus (0, 0, 2) through "from",
    // and (0, 7, 0) plus (0, 0, 2) below "to". The second visit does not replace the pose entry,
    // so the map alone cannot tell where the second drawing goes.
    EXPECT_EQ(translation(1, 0, 2), record(data, 3).m_matrix);
    EXPECT_EQ(translation(0, 7, 2), record(data, 5).m_matrix);
    EXPECT_EQ(translation(1, 0, 2), pose->m_matrices.find(leaf)->m_second);
    // The shortcut left no entry for its target with the matrix of "from"; "to" gets its own (0,
    // 7, 0) when the walk reaches it as a child of the root.
    EXPECT_EQ(translation(0, 7, 0), pose->m_matrices.find(to)->m_second);
}

// A shortcut target S takes the element's world matrix and its draw-order
// children are updated with the element as their parent, before the
// element's own children.
TEST(ElementTransformTest, ShortcutTargetsTakeTheElementsMatrix)
{
    EngineSetup setup;
    EngineFixture fixture;
    fixture.space()->setShortcutArrivalKeyword(String("hub"));
    IElement3D<float>* from = addChild3D(fixture.space(), "from");
    from->setTransform(placedAt(4, 0, 0));
    from->setShortcutDeparture(String("hub"), String("target"), 0);
    addChild3D(from, "own");
    IElement3D<float>* target = addChild3D(fixture.space(), "target");
    // Hiding the target keeps the normal walk from visiting it and its child. The record of "leaf"
    // and both matrices checked below can then come only from the shortcut, which the hidden flag
    // does not stop.
    target->setHidden(1);
    IElement3D<float>* leaf = addChild3D(target, "leaf");
    leaf->setParentTransform(1);
    ASSERT_TRUE(fixture.frame());
    EXPECT_EQ((std::vector<std::string>{"0:from", "0:leaf", "0:own"}), recordNames(fixture.data()));
    // The target takes (4, 0, 0) unchanged. "leaf" has no offset of its own and composes with its
    // parent's matrix, so it ends at the same place.
    EXPECT_EQ(translation(4, 0, 0), target->getElement3DReserved()->getWorldMatrix());
    EXPECT_EQ(translation(4, 0, 0), leaf->getElement3DReserved()->getWorldMatrix());
    EXPECT_EQ(from, record(fixture.data(), 1).m_parent);
}

// A shortcut naming the element itself or an ancestor, and a null entry in
// a child list, are passed over: frames run and end.
TEST(ElementTransformTest, CyclesAndNullEntriesArePassedOver)
{
    EngineSetup setup;
    EngineFixture fixture;
    IElement3D<float>* outer = addChild3D(fixture.space(), "outer");
    outer->setShortcutArrivalKeyword(String("up"));
    IElement3D<float>* self = addChild3D(outer, "self");
    // The shortest cycle: the keyword leads to "outer", and the name below it is the departing
    // element itself.
    self->setShortcutDeparture(String("up"), String("self"), 0);
    IElement3D<float>* inner = addChild3D(outer, "inner");
    inner->setShortcutArrivalKeyword(String("in"));
    IElement3D<float>* back = addChild3D(inner, "back");
    fixture.space()->setShortcutArrivalKeyword(String("top"));
    // The longer cycle: "back" lies below "inner", which lies below "outer", so following this
    // shortcut would lead into "back" again without end.
    back->setShortcutDeparture(String("top"), String("outer"), 0);
    // Put straight into the node list to get an entry with no element behind it.
    fixture.space()->getNodes()->pushBack(nullptr);
    // Several frames, so that nothing left by one walk can make the next one fail or run on.
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(fixture.frame(0.016));
    }
    // Each element has exactly one record, so neither shortcut added a second visit.
    EXPECT_EQ((std::vector<std::string>{"0:outer", "0:self", "0:inner", "0:back"}), recordNames(fixture.data()));
    // The null entry and both shortcuts are taken out again, so the tree is a plain one when the
    // fixture is destroyed.
    fixture.space()->getNodes()->popBack();
    back->setShortcutDeparture(String(), String(), 0);
    self->setShortcutDeparture(String(), String(), 0);
}

// The walk that keeps the records' buffer from frame to frame and the one
// that takes a new buffer make the same records, poses and references on a
// scene that changes between frames (moved, hidden, removed, re-parented);
// the kept buffer is the same block while the record count does not grow.
TEST(ElementTransformTest, KeptRecordBufferMakesTheSameRecords)
{
    EngineSetup setup;
    using Change = void (*)(IElement3D<float>* p_space);
    // The search starts at the space and also finds elements further down, such as "b" below "a".
    // It gives null for an unknown name, and the callers use the result unchecked, so the name
    // must exist.
    auto named = [](IElement3D<float>* p_space, const char* p_name) {
        return dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String(p_name), 0, 1));
    };
    // The steps build on each other: each one runs on the scene the previous ones left, followed
    // by one frame. They are plain function pointers and cannot capture, which is why each looks
    // its elements up by name instead of using the lambda above.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"first", [](IElement3D<float>*) {}},
        {"moved", [](IElement3D<float>* p_space) {
             dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String("b"), 0, 1))
                 ->setTransform(placedAt(0, 4, 0));
         }},
        {"hidden", [](IElement3D<float>* p_space) {
             dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String("c"), 0, 1))->setHidden(1);
         }},
        {"removed", [](IElement3D<float>* p_space) {
             EXPECT_TRUE(p_space->remove(p_space->findByNameAndIndex(String("d"), 0, 1)));
         }},
        {"re-parented", [](IElement3D<float>* p_space) {
             IElement* moved = p_space->findByNameAndIndex(String("b"), 0, 1);
             // Taking the element out drops the reference of its old parent, which may be the last
             // one. The extra reference keeps it alive until the new parent holds it.
             moved->addRef();
             EXPECT_TRUE(p_space->findByNameAndIndex(String("a"), 0, 1)->remove(moved));
             EXPECT_TRUE(p_space->pushBack(moved));
             moved->release();
         }},
    };
    std::vector<std::string> snapshots[2];
    // The same scene is built and changed from scratch with the switch off and then on, so only
    // the switch can cause a difference between the two lists.
    for (int keep = 0; keep < 2; ++keep) {
        EngineFixture fixture;
        // The switch is a member of the engine class and not of its interface, hence the cast. It
        // is set before the first frame so that the whole run uses one way.
        GeometryEngine3D* engine = dynamic_cast<GeometryEngine3D*>(fixture.m_engine);
        ASSERT_NE(nullptr, engine);
        engine->m_keepRecordBuffer = keep;
        IElement3D<float>* a = addChild3D(fixture.space(), "a");
        a->setTransform(placedAt(1, 2, 3));
        addChild3D(a, "b")->setParentTransform(1);
        addChild3D(a, "c");
        addChild3D(fixture.space(), "d");
        IElement3D<float>* root = newElement3D("root");
        addChild3D(root, "part")->setParentTransform(1);
        ITemplate3D<float>* shown = fixture.addTemplate(root);
        root->release();
        fixture.addInstance(fixture.space(), "instance", shown->getGUID())->setTransform(placedAt(5, 0, 0));
        const void* firstBuffer = nullptr;
        for (const auto& change : changes) {
            change.second(fixture.space());
            ASSERT_TRUE(fixture.frame(0.016));
            const UnfoldedScene3DData<float>& data = fixture.data();
            snapshots[keep].push_back(std::string(change.first) + recordsSnapshot(data));
            const void* buffer = const_cast<Array<UnfoldedElement3DMetadata<float>>&>(data.m_elements).getData();
            // The first frame makes seven records (a, b, c, d, instance, root and part) and the
            // later ones at most as many, so the kept buffer has no reason to grow. The pointer is
            // compared with that of the frame before.
            if (keep == 1 && firstBuffer != nullptr) {
                EXPECT_EQ(firstBuffer, buffer) << change.first;
            }
            firstBuffer = buffer;
        }
        // The records' references go with the scene's clearing.
        IElement3D<float>* c = named(fixture.space(), "c");
        // "c" has been hidden since the third frame, so the last frame made no record for it. A
        // reference still held from an older record in the kept buffer would show up as a
        // different number in one of the runs.
        const uint32_t held = c->getReferenceCount();
        fixture.m_scene->getScene3DReserved()->clearUnfoldedData();
        snapshots[keep].push_back("cleared " + std::to_string(a->getReferenceCount()) + " " +
                                  std::to_string(held - c->getReferenceCount()));
    }
    EXPECT_EQ(snapshots[0], snapshots[1]);
}

// The walks' kind casts through their tables and through dynamic_cast make
// the same records, poses and world matrices over plain, instance, nested
// instance and multi-aspect elements, on a scene that changes between frames
// (moved, hidden, removed, re-parented, a layer shown).
TEST(ElementTransformTest, KindCastTablesMakeTheSameRecords)
{
    EngineSetup setup;
    // Used unchecked for the four names in the snapshot, so these must be in the scene on each
    // frame.
    auto named = [](IElement3D<float>* p_space, const char* p_name) {
        return dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String(p_name), 0, 1));
    };
    using Change = void (*)(IElement3D<float>* p_space, IMultiAspectElement3D<float>* p_owner);
    const std::vector<std::pair<const char*, Change>> changes = {
        {"first", [](IElement3D<float>*, IMultiAspectElement3D<float>*) {}},
        {"moved", [](IElement3D<float>* p_space, IMultiAspectElement3D<float>*) {
             dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String("outer"), 0, 1))
                 ->setTransform(placedAt(0, 4, 0));
         }},
        {"hidden", [](IElement3D<float>* p_space, IMultiAspectElement3D<float>*) {
             dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String("c"), 0, 1))->setHidden(1);
         }},
        {"layer shown", [](IElement3D<float>*, IMultiAspectElement3D<float>* p_owner) {
             // Picks the aspect set up below by its action; the 1 confirms that a matching one was
             // found. This frame is the one whose snapshot is later searched for the layer.
             EXPECT_EQ(1, p_owner->setSelectedAspectAction(String("Normal")));
         }},
        {"removed", [](IElement3D<float>* p_space, IMultiAspectElement3D<float>*) {
             EXPECT_TRUE(p_space->remove(p_space->findByNameAndIndex(String("second"), 0, 1)));
         }},
        {"re-parented", [](IElement3D<float>* p_space, IMultiAspectElement3D<float>*) {
             IElement* moved = p_space->findByNameAndIndex(String("outer"), 0, 1);
             // The same order as for any move between parents: hold, remove, add, release. Here
             // the whole instance goes from the space to below "a".
             moved->addRef();
             EXPECT_TRUE(p_space->remove(moved));
             EXPECT_TRUE(p_space->findByNameAndIndex(String("a"), 0, 1)->pushBack(moved));
             moved->release();
         }},
    };
    std::vector<std::string> snapshots[2];
    for (int tables = 0; tables < 2; ++tables) {
        EngineFixture fixture;
        GeometryEngine3D* engine = dynamic_cast<GeometryEngine3D*>(fixture.m_engine);
        ASSERT_NE(nullptr, engine);
        engine->m_castKindsThroughTables = tables;
        IElement3D<float>* a = addChild3D(fixture.space(), "a");
        a->setTransform(placedAt(1, 2, 3));
        addChild3D(a, "b")->setParentTransform(1);
        addChild3D(a, "c");
        IMultiAspectElement3D<float>* owner = addChild3D<IMultiAspectElement3D<float>>(fixture.space(), "owner");
        IElement3D<float>* layer = addChild3D(owner, "layer");
        layer->setParentTransform(1);
        IElementAspect* aspect = vek_createObject<IElementAspect>();
        aspect->setAction(String("Normal"));
        aspect->setState(String("Normal"));
        aspect->setFeature(String("Normal"));
        // The aspect names its layer by GUID, so the layer element has to exist first.
        aspect->addElementLayer(layer->getGUID());
        EXPECT_EQ(1, owner->pushBackAspect(aspect));
        aspect->release();
        IElement3D<float>* innerRoot = newElement3D("innerRoot");
        addChild3D(innerRoot, "innerPart")->setParentTransform(1);
        // The inner template comes first, because the nested instance in the outer one needs its
        // GUID.
        ITemplate3D<float>* inner = fixture.addTemplate(innerRoot);
        innerRoot->release();
        IElement3D<float>* root = newElement3D("root");
        addChild3D(root, "part")->setParentTransform(1);
        fixture.addInstance(root, "nested", inner->getGUID())->setTransform(placedAt(0, 0, 2));
        ITemplate3D<float>* shown = fixture.addTemplate(root);
        root->release();
        fixture.addInstance(fixture.space(), "outer", shown->getGUID())->setTransform(placedAt(5, 0, 0));
        // A second instance of the same template makes the walks meet the same template elements
        // twice in one frame. It is removed later, so its name is not among those read below.
        fixture.addInstance(fixture.space(), "second", shown->getGUID())->setTransform(placedAt(-5, 0, 0));
        for (const auto& change : changes) {
            change.second(fixture.space(), owner);
            ASSERT_TRUE(fixture.frame(0.016));
            std::string snapshot = std::string(change.first) + recordsSnapshot(fixture.data());
            for (const char* name : {"a", "b", "layer", "outer"}) {
                // The records hold copies of the matrices, so the world matrices stored in the
                // elements are added to the snapshot as well.
                const Matrix4x4<float>& world = named(fixture.space(), name)->getElement3DReserved()->getWorldMatrix();
                snapshot += std::string(" ") + name;
                for (uint32_t value = 0; value < Matrix4x4<float>::kElementCount; ++value) {
                    snapshot += " " + std::to_string(world.v[value]);
                }
            }
            snapshots[tables].push_back(snapshot);
        }
    }
    EXPECT_EQ(snapshots[0], snapshots[1]);
    // The scene reached every kind the tables answer for.
    EXPECT_NE(std::string::npos, snapshots[1][3].find(":layer"));
    EXPECT_NE(std::string::npos, snapshots[1][0].find(":innerPart"));
}

// The instance walks that fill the engine's kept override tables (one per
// nesting depth) and those that fill tables of their own make the same
// records, poses and world matrices over animated instances of one template
// with an animated nested instance, on frames changed between them (played
// on, paused elsewhere, stopped at 0 so that nothing is sampled, another
// action selected, a template part moved, an instance removed).
TEST(ElementTransformTest, KeptInstanceOverridesMakeTheSameRecords)
{
    EngineSetup setup;
    auto instanceNamed = [](IElement3D<float>* p_space, const char* p_name) {
        return dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String(p_name), 0, 1));
    };
    using Change = void (*)(IElement3D<float>* p_space, IElement3D<float>* p_root);
    const std::vector<std::pair<const char*, Change>> changes = {
        {"first", [](IElement3D<float>*, IElement3D<float>*) {}},
        {"played on", [](IElement3D<float>*, IElement3D<float>*) {}},
        {"paused elsewhere", [](IElement3D<float>* p_space, IElement3D<float>*) {
             // Jumps "second" to a fixed time while "outer" plays on, so the two instances of one
             // template need different animated values in the same frame.
             setPlayback(dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String("second"), 0, 1)),
                         VEK_ANIMATION_STATUS_PAUSE, VEK_ANIMATION_CYCLE_LOOP, 700);
         }},
        {"stopped at 0", [](IElement3D<float>* p_space, IElement3D<float>*) {
             // With nothing sampled for "outer", values left in a kept table by the frame before
             // would move its parts and make the two runs differ.
             setPlayback(dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String("outer"), 0, 1)),
                         VEK_ANIMATION_STATUS_STOP, VEK_ANIMATION_CYCLE_LOOP, 0);
         }},
        {"other action", [](IElement3D<float>* p_space, IElement3D<float>*) {
             IElement3D<float>* second =
                 dynamic_cast<IElement3D<float>*>(p_space->findByNameAndIndex(String("second"), 0, 1));
             // "lift" has keys for "arm" only, while "swing" also moves "part". After the switch,
             // a leftover value for "part" would show in the snapshot.
             EXPECT_EQ(1, second->selectAnimationAction(String("lift")));
             setPlayback(second, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 100);
         }},
        {"part moved", [](IElement3D<float>*, IElement3D<float>* p_root) {
             // Changes the template element in place, which both instances share. The actions have
             // keys for positions only, so the scale is not among the animated values.
             dynamic_cast<IElement3D<float>*>(p_root->findByNameAndIndex(String("part"), 0, 1))
                 ->getMutableTransform()
                 .scale = Vector3<float>(3, 3, 3);
         }},
        {"removed", [](IElement3D<float>* p_space, IElement3D<float>*) {
             EXPECT_TRUE(p_space->remove(p_space->findByNameAndIndex(String("outer"), 0, 1)));
         }},
    };
    std::vector<std::string> snapshots[2];
    for (int keep = 0; keep < 2; ++keep) {
        EngineFixture fixture;
        GeometryEngine3D* engine = dynamic_cast<GeometryEngine3D*>(fixture.m_engine);
        ASSERT_NE(nullptr, engine);
        engine->m_keepInstanceOverrides = keep;
        IElement3D<float>* innerRoot = newElement3D("innerRoot");
        IElement3D<float>* innerPart = addChild3D(innerRoot, "innerPart");
        innerPart->setParentTransform(1);
        IAnimationNode<float>* innerNode =
            addAnimationNode(addAnimationAction<float>(innerRoot, "spin", 1000), innerPart->getGUID());
        // The inner part moves along z, "part" along x and "arm" along y, so values applied to the
        // wrong element show up in a different matrix column entry.
        setKeys(innerNode->getMutablePositionKeys(),
                {std::pair{0.0, Vector3<float>(0, 0, 0)}, {1000.0, Vector3<float>(0, 0, 50)}});
        ITemplate3D<float>* inner = fixture.addTemplate(innerRoot);
        innerRoot->release();
        IElement3D<float>* root = newElement3D("root");
        IElement3D<float>* part = addChild3D(root, "part");
        part->setParentTransform(1);
        IElement3D<float>* arm = addChild3D(part, "arm");
        arm->setParentTransform(1);
        IAnimationAction<float>* swing = addAnimationAction<float>(root, "swing", 1000);
        setKeys(addAnimationNode(swing, part->getGUID())->getMutablePositionKeys(),
                {std::pair{0.0, Vector3<float>(0, 0, 0)}, {1000.0, Vector3<float>(100, 0, 0)}});
        setKeys(addAnimationNode(swing, arm->getGUID())->getMutablePositionKeys(),
                {std::pair{0.0, Vector3<float>(0, 1, 0)}, {1000.0, Vector3<float>(0, 21, 0)}});
        IAnimationAction<float>* lift = addAnimationAction<float>(root, "lift", 500);
        setKeys(addAnimationNode(lift, arm->getGUID())->getMutablePositionKeys(),
                {std::pair{0.0, Vector3<float>(0, 0, 0)}, {500.0, Vector3<float>(0, 0, 9)}});
        // The nested instance hangs below the animated "arm" and is paused at its own time, so a
        // walk has to work with the values of two instances at once, one inside the other.
        IInstanceElement3D<float>* nested = fixture.addInstance(arm, "nested", inner->getGUID());
        setPlayback(nested, VEK_ANIMATION_STATUS_PAUSE, VEK_ANIMATION_CYCLE_LOOP, 250);
        // The test keeps its own reference to the root here, because a later change edits the
        // template through it. It is released at the end of the run.
        ITemplate3D<float>* shown = fixture.addTemplate(root);
        IInstanceElement3D<float>* outer = fixture.addInstance(fixture.space(), "outer", shown->getGUID());
        outer->setTransform(placedAt(5, 0, 0));
        // Both instances are set to share the template, so their animated values cannot be stored
        // in elements of their own.
        outer->setMoldedAspect(0);
        setPlayback(outer, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 0);
        IInstanceElement3D<float>* second = fixture.addInstance(fixture.space(), "second", shown->getGUID());
        second->setTransform(placedAt(-5, 0, 0));
        second->setMoldedAspect(0);
        setPlayback(second, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 300);
        for (const auto& change : changes) {
            change.second(fixture.space(), root);
            ASSERT_TRUE(fixture.frame(0.1));
            snapshots[keep].push_back(std::string(change.first) + recordsSnapshot(fixture.data()));
        }
        // Confirms that the last change took effect: the lookup gives null, and the cast passes
        // null on.
        EXPECT_EQ(nullptr, instanceNamed(fixture.space(), "outer"));
        root->release();
    }
    EXPECT_EQ(snapshots[0], snapshots[1]);
    // The animations moved the template's parts: the first two frames'
    // records differ.
    auto records = [](const std::string& p_snapshot) { return p_snapshot.substr(p_snapshot.find(" poses")); };
    EXPECT_NE(records(snapshots[1][0]), records(snapshots[1][1]));
    EXPECT_NE(std::string::npos, snapshots[1][0].find(":innerPart"));
}

}  // namespace test_element_transforms
