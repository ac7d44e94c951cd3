// The 2D element: defaults, number type and levels, members by path, position
// conversions, the physics slot, clearing, copying, the links' GUID replacement
// and the release of what the links hold.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_w_element_2d.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/attributes/vek_physics_attribute.h"
#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_test_element_2d_state.h"
#include "vek_test_owned.h"

namespace test_element_2d {

using namespace vek;
using namespace vek_test;

// Checks Element2D in its float and double instances, from creation and member access through
// copying and link handling to the run-time state. The fixture starts the modules before each test
// body and ends them after it, so the elements a body holds are released first. Members are
// changed in bulk by changeEveryMember() and compared by expectNewElementState(), which the
// creation and clearing tests rely on. Links between siblings hold references, so those tests
// watch counts, object pointers and the GUIDs that stay behind. The run-time state can move out of
// the element into a lent structure and back, and the tests compare such an element with one that
// keeps its state.
class Element2DTest : public testing::Test {
protected:
    AttributeSetup m_setup;
};

// Counts its destructions.
class CountedElement2D : public Element2D<float> {
public:
    // Counting here shows what a reference count cannot: two objects that keep each other alive
    // would simply be missing from the number.
    ~CountedElement2D() override { ++s_destroyed; }
    // Shared by all instances, so a test has to set it back to 0 before it counts.
    static int s_destroyed;
};
int CountedElement2D::s_destroyed = 0;

// What the instances answer is in the module's identity table; here the
// number type, the interfaces the element's own levels give and the
// aggregated tree node.
template <typename T>
void checkInstance(VariableTypeEnum p_variableType, size_t p_size)
{
    Owned<IElement2D<T>> created(vek_createObject<IElement2D<T>>());
    ASSERT_NE(nullptr, created.get());
    // The cast shows which class stands behind the interface the factory answered.
    Element2D<T>* element = dynamic_cast<Element2D<T>*>(created.get());
    // A fatal failure leaves only this function, so the caller still checks the other number type.
    ASSERT_NE(nullptr, element);
    // Two calls answer the same string object, not a new one each time.
    EXPECT_EQ(&element->getClassName(), &element->getClassName());
    EXPECT_EQ(p_variableType, element->getTypeVariableType());
    EXPECT_EQ(p_size, element->getTypeSize());
    // The inner cast picks the path to IObject. The address can differ from path to path, so each
    // level is compared with the pointer reached through its own interface.
    EXPECT_EQ(static_cast<IObject*>(static_cast<IElement2D<T>*>(element)),
              element->queryInterface(VEK_ELEMENT_2D_CLASS_GUID));
    EXPECT_EQ(static_cast<IObject*>(static_cast<IElement*>(element)), element->queryInterface(VEK_ELEMENT_CLASS_GUID));
    // The aggregated tree node answers for its own class.
    IObject* node = element->queryInterface(VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID);
    EXPECT_NE(nullptr, node);
    // The node is an object of its own inside the element, so its address must not be that of the
    // element's IElement level.
    EXPECT_NE(static_cast<IObject*>(static_cast<IElement*>(element)), node);
    expectNewElementState(element);
}

TEST_F(Element2DTest, BothInstancesGiveTheirNumberTypeAndTheirLevels)
{
    checkInstance<float>(VEK_VARIABLE_FLOAT, 4);
    checkInstance<double>(VEK_VARIABLE_DOUBLE, 8);
}

TEST_F(Element2DTest, ClearBringsBackTheStateOfANewElementAndKeepsTheGUID)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    const GUID_t guid = element->getGUID();
    changeEveryMember(element.get());
    Owned<PhysicsAttribute> attribute(new PhysicsAttribute());
    // The slot is filled and emptied first, so clear() runs on an element whose physics attributes
    // have been in use.
    element->setPhysicsAttribute(1, attribute.get());
    element->clearPhysicsAttributes();
    element->clear();
    expectNewElementState(element.get());
    EXPECT_TRUE(element->getGUID() == guid);
}

TEST_F(Element2DTest, AccessorsStoreAnyEnumerationValueAndLinkSettersTakeTheGUIDOnly)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    // The setters neither clamp nor refuse a value. 256 also shows that the width is not cut to
    // eight bits, where it would read back as 0.
    element->setAnimationStatus(static_cast<AnimationStatusEnum>(9));
    element->setFitToResourceWidth(static_cast<FitToResourceEnum>(256));
    EXPECT_EQ(9u, element->getAnimationStatus());
    EXPECT_EQ(256u, element->getFitToResourceWidth());

    Owned<Element2D<float>> sibling(new Element2D<float>());
    ObjectGUIDReference source;
    // The source holds an object and has its flag turned off, so both differ from what the link
    // should end up with.
    source.setObject(sibling.get(), guidOf(5));
    source.setGUIDSet(0);
    // The setter takes the GUID alone: the object stays behind, and the link's flag becomes 1
    // although the source's was 0.
    element->setHConstraintNext(source);
    EXPECT_EQ(nullptr, element->getHConstraintNext().getObject());
    EXPECT_TRUE(element->getHConstraintNext().getGUID() == guidOf(5));
    EXPECT_EQ(1, element->getHConstraintNext().isGUIDSet());
}

TEST_F(Element2DTest, MembersByPath)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    element->getElement2DReserved()->setSolvedRect(Rect<float>(1, 2, 30, 4));
    element->setClipContent(1);
    Element2DReserved<float>* part = element->getElement2DReserved();
    struct Case {
        const char* m_path;
        VariableTypeEnum m_type;  // VEK_VARIABLE_NONE: no reference
        // Null means that only the type is checked.
        const void* m_address;
    };
    // Kept as a reference, because the table compares addresses and a copy would have another one.
    const Rect<float>& solvedRect = part->getSolvedRect();
    // A path names a member or a number inside it: boundary answers the rectangle, boundary.x its
    // x. The transform as a whole has no reference though its rotation has one, a flag has nothing
    // below it, and the last three members cannot be reached by path.
    const Case cases[] = {
        {"transform", VEK_VARIABLE_NONE, nullptr},
        {"transform.rotation", VEK_VARIABLE_FLOAT, &element->getTransform().rotation},
        {"boundary", VEK_VARIABLE_EXT_RECT_FLOAT, &element->getBoundary()},
        {"boundary.x", VEK_VARIABLE_FLOAT, &element->getBoundary().x},
        {"clipContent", VEK_VARIABLE_UINT8, nullptr},
        {"clipContent.x", VEK_VARIABLE_NONE, nullptr},
        {"stretchToBoundary", VEK_VARIABLE_UINT8, nullptr},
        {"displayScalingHeight", VEK_VARIABLE_UINT8, nullptr},
        {"solvedRect", VEK_VARIABLE_RECT_FLOAT, &solvedRect},
        {"solvedRect.width", VEK_VARIABLE_FLOAT, &solvedRect.width},
        {"solvedOrigin", VEK_VARIABLE_VECTOR2_FLOAT, &part->getSolvedOrigin()},
        {"contentRect", VEK_VARIABLE_RECT_FLOAT, &part->getContentRect()},
        {"offsetRect", VEK_VARIABLE_NONE, nullptr},
        {"animationTime", VEK_VARIABLE_NONE, nullptr},
        {"hConstraintPrev", VEK_VARIABLE_NONE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_path);
        // The caller owns the reference object it gets, so each way through the loop deletes it.
        VariableReference* reference = element->getVariableReferenceByPath(String(c.m_path));
        if (c.m_type == VEK_VARIABLE_NONE) {
            EXPECT_EQ(nullptr, reference);
            // Deleting null does nothing; this frees a reference that was answered against
            // expectation.
            delete reference;
            continue;
        }
        ASSERT_NE(nullptr, reference);
        EXPECT_EQ(c.m_type, reference->getType());
        if (c.m_address != nullptr) {
            // The same address means that the reference stands on the member itself and not on a
            // copy of its value.
            EXPECT_EQ(c.m_address, reference->getValuePointer());
        }
        delete reference;
    }
    // A flag reference writes the member.
    VariableReference* flag = element->getVariableReferenceByPath(String("clipContent"));
    ASSERT_NE(nullptr, flag);
    // The flag was set to 1 at the start of the test. The write answers 1 for success and stays in
    // the element after the reference is deleted.
    EXPECT_EQ(1, flag->changeValueBool(0));
    delete flag;
    EXPECT_EQ(0, element->isClipContent());
}

// Values reach the members of the class through the element's setter,
// also in children chosen by a selector.
TEST_F(Element2DTest, ValuesSetByPath)
{
    Owned<Element2D<float>> parent(new Element2D<float>());
    Element2D<float>* boxes[2] = {new Element2D<float>(), new Element2D<float>()};
    Element2D<float>* other = new Element2D<float>();
    for (Element2D<float>* box : boxes) {
        box->setName(String("Box"));
    }
    other->setName(String("Label"));
    for (Element2D<float>* child : {boxes[0], boxes[1], other}) {
        parent->pushBack(child);
        // Gives up the test's hold; the parent's reference keeps the raw pointers valid for the
        // rest of the test.
        child->release();
    }
    VariableValue on(VEK_VARIABLE_UINT8);
    on.setValueUInt8(1);
    // Bo* matches both children named Box but not Label, so one call writes two elements and
    // leaves the third child and the parent as they were.
    EXPECT_EQ(1, parent->setVariableValue(String("nodes[Bo*].clipContent"), &on));
    EXPECT_EQ(1, boxes[0]->isClipContent());
    EXPECT_EQ(1, boxes[1]->isClipContent());
    EXPECT_EQ(0, other->isClipContent());
    EXPECT_EQ(0, parent->isClipContent());

    VariableValue width(VEK_VARIABLE_FLOAT);
    // 42.5 has an exact float value, so the checks below can compare for equality.
    width.setValueFloat(42.5f);
    EXPECT_EQ(1, parent->setVariableValue(String("solvedRect.width"), &width));
    EXPECT_EQ(42.5f, parent->getElement2DReserved()->getSolvedRect().width);
    EXPECT_EQ(1, parent->setVariableValue(String("transform.rotation"), &width));
    EXPECT_EQ(42.5f, parent->getTransform().rotation);
    // Paths without a reference, as in the table of MembersByPath, make the setter answer 0.
    EXPECT_EQ(0, parent->setVariableValue(String("transform"), &width));
    EXPECT_EQ(0, parent->setVariableValue(String("offsetRect.x"), &width));
}

TEST_F(Element2DTest, PositionConversionsAreEachOthersInverse)
{
    Owned<Element2D<double>> element(new Element2D<double>());
    Matrix3x3<double> matrix;
    matrix.setTranslation(Vector2<double>(10, -4));
    // A rotation together with unequal scales makes the order of the steps matter, so a wrong
    // inverse would not cancel out by symmetry.
    matrix.rotate(0.75);
    matrix.scale(Vector2<double>(2, 0.5));
    element->getElement2DReserved()->setSolvedMatrix(matrix);
    const Vector2<double> local(3, 7);
    const Vector2<double> scene = element->convertLocalToScenePosition(local);
    const Vector2<double> expected = matrix * local;
    EXPECT_DOUBLE_EQ(expected.x, scene.x);
    EXPECT_DOUBLE_EQ(expected.y, scene.y);
    const Vector2<double> back = element->convertSceneToLocalPosition(scene);
    // The way back goes through an inverted matrix and so carries rounding, hence a tolerance
    // instead of the closer comparison above.
    EXPECT_NEAR(local.x, back.x, 1e-12);
    EXPECT_NEAR(local.y, back.y, 1e-12);
    // The member itself is not inverted.
    EXPECT_TRUE(element->getElement2DReserved()->getSolvedMatrix() == matrix);

    // A projective last row divides by the third component.
    Matrix3x3<double> projective;
    // The other elements stay those of the identity: (4, 6, 1) becomes (4, 6, 2), and dividing by
    // the last component gives (2, 3).
    projective.v[8] = 2;
    element->getElement2DReserved()->setSolvedMatrix(projective);
    const Vector2<double> halved = element->convertLocalToScenePosition(Vector2<double>(4, 6));
    EXPECT_DOUBLE_EQ(2.0, halved.x);
    EXPECT_DOUBLE_EQ(3.0, halved.y);
}

TEST_F(Element2DTest, OnePhysicsAttributeAtSlotOne)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    Owned<PhysicsAttribute> attribute(new PhysicsAttribute());
    EXPECT_EQ(nullptr, element->getPhysicsAttribute(1));
    // Slots other than 1 are passed over without an error, and not even an empty collection is
    // made for them.
    element->setPhysicsAttribute(2, attribute.get());
    element->setPhysicsAttribute(0, attribute.get());
    EXPECT_EQ(nullptr, element->getPhysicsAttributes());
    element->setPhysicsAttribute(1, attribute.get());
    EXPECT_EQ(static_cast<IPhysicsAttribute*>(attribute.get()), element->getPhysicsAttribute(1));
    EXPECT_EQ(nullptr, element->getPhysicsAttribute(0));
    EXPECT_EQ(nullptr, element->getPhysicsAttribute(2));
    // Owned and slot 1 are the two holders; the refused calls for slots 2 and 0 took no reference.
    EXPECT_EQ(1u, attribute->getReferenceCount());
    // Replacing with null gives the reference back.
    element->setPhysicsAttribute(1, nullptr);
    EXPECT_EQ(nullptr, element->getPhysicsAttribute(1));
    EXPECT_EQ(0u, attribute->getReferenceCount());
}

TEST_F(Element2DTest, CopyTakesTheStoredStateAndLinkGUIDsWithoutObjects)
{
    Owned<Element2D<float>> source(new Element2D<float>());
    changeEveryMember(source.get());
    Owned<Element2D<float>> sibling(new Element2D<float>());
    // This link gets an object and a flag of 0, so a copy that took the link as it stands would
    // show in both.
    source->getMutableVConstraintNext().setObject(sibling.get(), sibling->getGUID());
    source->getMutableVConstraintNext().setGUIDSet(0);

    const GUID_t guid = source->getGUID();
    Owned<Element2D<float>> copy(dynamic_cast<Element2D<float>*>(source->clone()));
    ASSERT_NE(nullptr, copy.get());
    // A clone keeps the GUID of its source, so the GUID alone does not tell the two apart.
    EXPECT_TRUE(copy->getGUID() == guid);
    EXPECT_TRUE(copy->getTransform() == source->getTransform());
    EXPECT_TRUE(copy->getBoundary() == source->getBoundary());
    EXPECT_TRUE(copy->getOffsetRect() == source->getOffsetRect());
    // The literal values from here on are those that changeEveryMember() sets; a change there has
    // to be followed here.
    EXPECT_EQ(1, copy->isStretchToBoundary());
    EXPECT_EQ(VEK_FIT_TO_RESOURCE_IMAGE, copy->getFitToResourceWidth());
    EXPECT_EQ(7u, copy->getFitToResourceHeight());
    EXPECT_EQ(1, copy->isClipContent());
    EXPECT_EQ(0, copy->isParentTransform());
    EXPECT_EQ(0, copy->isIntegerPixels());
    EXPECT_EQ(0, copy->isDisplayScalingWidth());
    EXPECT_EQ(0, copy->isDisplayScalingHeight());
    EXPECT_TRUE(copy->getHConstraintPrev().getGUID() == guidOf(1));
    EXPECT_TRUE(copy->getVConstraintPrev().getGUID() == guidOf(2));
    EXPECT_TRUE(copy->getHConstraintNext().getGUID() == guidOf(3));
    // This link was given the sibling after the bulk change, so it carries the sibling's GUID,
    // unlike the three above.
    EXPECT_TRUE(copy->getVConstraintNext().getGUID() == sibling->getGUID());
    // Holding the object would add a reference and tie the sibling's lifetime to the copy.
    EXPECT_EQ(nullptr, copy->getVConstraintNext().getObject());
    EXPECT_EQ(1, copy->getVConstraintNext().isGUIDSet());
    EXPECT_STREQ("Walk", copy->getSelectedAnimationAction().getData());
    EXPECT_EQ(12.5, copy->getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_PAUSE, copy->getAnimationStatus());
    EXPECT_EQ(VEK_ANIMATION_CYCLE_PINGPONG, copy->getAnimationCycle());
    EXPECT_EQ(1, copy->isPlayBackwards());
    // Copied layout results.
    Element2DReserved<float>* part = copy->getElement2DReserved();
    EXPECT_TRUE(part->getSolvedParentRect() == Rect<float>(0, 0, 100, 50));
    EXPECT_TRUE(part->getSolvedRect() == Rect<float>(10, 20, 30, 40));
    EXPECT_TRUE(part->getSolvedOrigin() == Vector2<float>(7, 8));
    // Not copied: run-time flags and the other results.
    EXPECT_EQ(1, copy->getUpdateFlag());
    // These are the values of a new element, whatever the source had: graphics still to be
    // updated, transform not yet updated.
    EXPECT_EQ(1, copy->isGraphicsUpdateNeeded());
    EXPECT_EQ(0, copy->isTransformUpdated());
    EXPECT_TRUE(part->getSolvedMatrix() == Matrix3x3<float>());
    EXPECT_TRUE(part->getSolvedRenderMatrix() == Matrix3x3<float>());
    EXPECT_TRUE(part->getContentRect() == Rect<float>());
    EXPECT_TRUE(part->getChildrenContentRect() == Rect<float>());
    EXPECT_TRUE(part->getResourceRect() == Rect<float>());
    EXPECT_EQ(1.0f, part->getSolvedDisplayScaling());
    EXPECT_EQ(nullptr, part->getPreviousElement());
    // The source's link still holds its sibling.
    EXPECT_EQ(static_cast<IObject*>(static_cast<IElement*>(sibling.get())),
              source->getVConstraintNext().getObject());
}

// The copy from the element itself, from its child and from its parent: a
// child or parent is read before the clear can change or free it.
TEST_F(Element2DTest, CopyFromItselfOrItsOwnTreeIsSafe)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    element->setName(String("self"));
    element->setClipContent(1);
    // Clearing the target first would wipe the source as well, since they are one object; the name
    // and the flag must survive.
    element->copyFromSameClass(element.get());
    EXPECT_STREQ("self", element->getName().getData());
    EXPECT_EQ(1, element->isClipContent());

    Element2D<float>* child = new Element2D<float>();
    child->setName(String("child"));
    child->setIntegerPixels(0);
    element->pushBack(child);
    child->release();
    // The element holds the only reference on child, so the call may free it and the pointer must
    // not be used afterwards.
    element->copyFromSameClass(child);
    EXPECT_STREQ("child", element->getName().getData());
    EXPECT_EQ(0, element->isIntegerPixels());
    // The element had this set to 1 and the child never set it: copying replaces the state and
    // does not merge it.
    EXPECT_EQ(0, element->isClipContent());

    Owned<Element2D<float>> parent(new Element2D<float>());
    parent->setName(String("parent"));
    parent->setStretchToBoundary(1);
    Element2D<float>* inner = new Element2D<float>();
    parent->pushBack(inner);
    inner->release();
    // The source owns the target here. The parent goes on holding inner, so it can still be read
    // below.
    inner->copyFromSameClass(parent.get());
    EXPECT_STREQ("parent", inner->getName().getData());
    EXPECT_EQ(1, inner->isStretchToBoundary());
}

TEST_F(Element2DTest, GUIDReplacementRewritesOnlyMappedNonZeroLinks)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    Owned<Element2D<float>> sibling(new Element2D<float>());
    // The GUID given here is not the sibling's own, so a replacement that asked the object for its
    // GUID would miss the map.
    element->getMutableHConstraintNext().setObject(sibling.get(), guidOf(3));
    element->getMutableHConstraintNext().setGUIDSet(0);
    element->getMutableVConstraintNext().setGUID(guidOf(4));
    element->getMutableVConstraintNext().setGUIDSet(0);
    HashMap<GUID_t, GUID_t> map;
    map.insert(guidOf(3), guidOf(9));
    // An entry for the zero GUID: if unset links were looked up too, they would all turn into
    // guidOf(8).
    map.insert(GUID_t{}, guidOf(8));
    element->replaceGUIDsWhereAvailable(0, map);
    const ObjectGUIDReference& replaced = element->getHConstraintNext();
    // The link goes from guidOf(3) to guidOf(9), its flag is raised and its object stays.
    EXPECT_TRUE(replaced.getGUID() == guidOf(9));
    EXPECT_EQ(1, replaced.isGUIDSet());
    EXPECT_EQ(static_cast<IObject*>(static_cast<IElement*>(sibling.get())), replaced.getObject());
    // guidOf(4) has no entry in the map, so both the GUID and the flag of this link are left as
    // they were.
    EXPECT_TRUE(element->getVConstraintNext().getGUID() == guidOf(4));
    EXPECT_EQ(0, element->getVConstraintNext().isGUIDSet());
    EXPECT_TRUE(element->getHConstraintPrev().getGUID() == GUID_t{});

    // Collecting reports no link GUID.
    List<GUID_t> guids;
    // guidOf(9) and guidOf(4) are what the two links hold by now, so neither may turn up in the
    // list.
    element->collectGUIDsWhereAvailable(1, guids);
    for (const GUID_t& guid : guids) {
        EXPECT_FALSE(guid == guidOf(9));
        EXPECT_FALSE(guid == guidOf(4));
    }
}

TEST_F(Element2DTest, ReleasingSurroundingReferencesDropsLinkObjectsAndKeepsGUIDs)
{
    Owned<Element2D<float>> element(new Element2D<float>());
    Owned<Element2D<float>> sibling(new Element2D<float>());
    // The link takes a reference on its object: the sibling's count goes from 0 to 1.
    element->getMutableHConstraintPrev().setObject(sibling.get(), sibling->getGUID());
    element->getMutableHConstraintPrev().setGUIDSet(0);
    // A link with a GUID but no object and its flag off, to show that the release skips it.
    element->getMutableVConstraintPrev().setGUID(guidOf(6));
    element->getMutableVConstraintPrev().setGUIDSet(0);
    EXPECT_EQ(1u, sibling->getReferenceCount());
    element->releaseSurroundingReferences();
    EXPECT_EQ(0u, sibling->getReferenceCount());
    EXPECT_EQ(nullptr, element->getHConstraintPrev().getObject());
    EXPECT_TRUE(element->getHConstraintPrev().getGUID() == sibling->getGUID());
    // The flag is raised as the object goes, since the GUID is now what still names the sibling.
    EXPECT_EQ(1, element->getHConstraintPrev().isGUIDSet());
    // A link without an object is left as it is.
    EXPECT_TRUE(element->getVConstraintPrev().getGUID() == guidOf(6));
    EXPECT_EQ(0, element->getVConstraintPrev().isGUIDSet());
}

// Siblings linked both ways (A next -> B, B prev -> A) go with their parent,
// whether it is cleared, released, or A leaves it first.
TEST_F(Element2DTest, SiblingsLinkedBothWaysAreFreedWithTheirParent)
{
    for (const char* mode : {"released", "cleared", "first removed"}) {
        SCOPED_TRACE(mode);
        // Each mode counts from 0.
        CountedElement2D::s_destroyed = 0;
        Element2D<float>* parent = new Element2D<float>();
        CountedElement2D* first = new CountedElement2D();
        CountedElement2D* second = new CountedElement2D();
        // The parent holds the only references.
        parent->pushBack(first);
        parent->pushBack(second);
        first->release();
        second->release();
        // The two links close a ring. Each element is held by the parent and by the other one, so
        // when the parent lets go each still has one holder, and neither would be destroyed unless
        // the links are given up as well.
        first->getMutableHConstraintNext().setObject(second, second->getGUID());
        second->getMutableHConstraintPrev().setObject(first, first->getGUID());
        if (std::string(mode) == "cleared") {
            parent->clear();
            // Both are gone while the parent itself still lives.
            EXPECT_EQ(2, CountedElement2D::s_destroyed);
        } else if (std::string(mode) == "first removed") {
            EXPECT_EQ(1, parent->remove(first));
            // Removing first drops its own links only. second still points back at it, and that
            // reference keeps first readable here after the parent has let it go.
            EXPECT_EQ(nullptr, first->getHConstraintNext().getObject());
            EXPECT_TRUE(first->getHConstraintNext().getGUID() == second->getGUID());
        }
        // After a clear the count is already 2 and must stay there. After a removal this frees
        // second, whose link holds the last reference on first.
        parent->release();
        EXPECT_EQ(2, CountedElement2D::s_destroyed);
    }
}

// The run-time state as its getters answer it.
std::string runTimeStateOf(Element2D<float>* p_element)
{
    Element2DReserved<float>* part = p_element->getElement2DReserved();
    const Rect<float>& children = part->getChildrenContentRect();
    // Only getters are used, so the text is the same wherever the state lives. The previous
    // element goes in as its address, so two texts match only when both elements point at the same
    // one.
    return std::to_string(p_element->isTransformUpdated()) + std::to_string(p_element->isGraphicsUpdateNeeded()) +
           " " + std::to_string(part->getSolvedDisplayScaling()) + " " +
           std::to_string(reinterpret_cast<uintptr_t>(part->getPreviousElement())) + " " +
           std::to_string(children.x) + "," + std::to_string(children.y) + "," + std::to_string(children.width) + "," +
           std::to_string(children.height);
}

// An element lending its run-time state answers as one keeping it, through
// writes in the lent state (as an engine makes them), writes through the
// setters, a mutable getter taking it back, a second lending, clearing
// and destruction; lent through a wrapper, it keeps it.
TEST_F(Element2DTest, RunTimeStateLentElsewhereAnswersAsKeptInTheElement)
{
    // This element never lends its state and gives the expected answer after each step.
    Owned<Element2D<float>> kept(new Element2D<float>());
    Owned<Element2D<float>> lending(new Element2D<float>());
    Owned<Element2D<float>> sibling(new Element2D<float>());
    // Declared after the elements, so the array goes out of scope before they do. No state may
    // still be lent at the end of the test; the last step sees to that by clearing.
    Element2DRunTimeState<float> states[2] = {};
    Element2DReserved<float>* part = lending->getElement2DReserved();
    // Each step changes both elements alike, the lent one through its lent
    // state where the step says so.
    struct Step {
        const char* name;
        // The flag tells whether the element is the lending one.
        std::function<void(Element2D<float>*, bool)> apply;
    };
    // The order counts: each step starts from what the one before left in the elements and in the
    // two states.
    const Step steps[] = {
        {"lent", [&](Element2D<float>* p_element, bool p_lending) {
             if (p_lending) {
                 EXPECT_EQ(1, part->lendRunTimeState(&states[0], p_element));
                 EXPECT_EQ(1, states[0].m_lent);
             }
         }},
        {"written in the lent state", [&](Element2D<float>* p_element, bool p_lending) {
             if (p_lending) {
                 // Written straight into the structure, past the element. The other branch makes
                 // the same changes through the setters, and the getters of both must then agree.
                 states[0].m_transformUpdated = 1;
                 states[0].m_graphicsUpdateNeeded = 0;
                 states[0].m_solvedDisplayScaling = 2.5f;
                 states[0].m_previousElement = sibling.get();
                 states[0].m_childrenContentRect = Rect<float>(1, 2, 3, 4);
             } else {
                 p_element->setTransformUpdated(1);
                 p_element->setGraphicsUpdateNeeded(0);
                 p_element->getElement2DReserved()->setSolvedDisplayScaling(2.5f);
                 p_element->getElement2DReserved()->setPreviousElement(sibling.get());
                 p_element->getElement2DReserved()->setChildrenContentRect(Rect<float>(1, 2, 3, 4));
             }
         }},
        {"set through the setters", [&](Element2D<float>* p_element, bool) {
             // No case for the lending element: a setter has to write to wherever the state is at
             // the moment.
             p_element->setGraphicsUpdateNeeded(1);
             p_element->getElement2DReserved()->setChildrenContentRect(Rect<float>(0, 0, -1, 0));
         }},
        {"lent to a second state", [&](Element2D<float>* p_element, bool p_lending) {
             if (p_lending) {
                 // Lending again moves the current values over and marks the first state as given
                 // back. The 9.0 written there afterwards must not reach the element, which goes
                 // on answering 2.5.
                 EXPECT_EQ(1, part->lendRunTimeState(&states[1], p_element));
                 EXPECT_EQ(0, states[0].m_lent);
                 states[0].m_solvedDisplayScaling = 9.0f;
             }
         }},
        {"mutable getter", [&](Element2D<float>* p_element, bool p_lending) {
             // The getter hands out a reference that can be written at any later time, so the
             // element takes its state back first. The lent state is then out of use, and the
             // write to it below has no effect.
             p_element->getElement2DReserved()->getMutableSolvedDisplayScaling() = 0.5f;
             if (p_lending) {
                 EXPECT_EQ(0, states[1].m_lent);
                 EXPECT_EQ(nullptr, lending->lentRunTimeState());
                 states[1].m_transformUpdated = 0;
             }
         }},
        {"lent again", [&](Element2D<float>* p_element, bool p_lending) {
             if (p_lending) {
                 // The first state still holds the 9.0 from before, so lending has to overwrite it
                 // with the element's 0.5.
                 EXPECT_EQ(1, part->lendRunTimeState(&states[0], p_element));
             }
             // This mutable getter ends the lending as well, so the next step starts with the
             // state back in the element.
             p_element->getElement2DReserved()->getMutableChildrenContentRect().x = 6.0f;
         }},
        {"lent again and cleared", [&](Element2D<float>* p_element, bool p_lending) {
             if (p_lending) {
                 EXPECT_EQ(1, part->lendRunTimeState(&states[1], p_element));
             }
             p_element->setTransformUpdated(1);
             // Clearing takes the state back and resets it. The late write to the old structure
             // below would otherwise make the transform look updated.
             p_element->clear();
             if (p_lending) {
                 EXPECT_EQ(0, states[1].m_lent);
                 states[1].m_transformUpdated = 1;
             }
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.apply(kept.get(), false);
        step.apply(lending.get(), true);
        // Compared after each step, so a difference is reported under the step that caused it.
        EXPECT_EQ(runTimeStateOf(kept.get()), runTimeStateOf(lending.get()));
    }
    // Destroyed while lent, the element takes its state back.
    Element2D<float>* destroyed = new Element2D<float>();
    // The new element has a count of 0, so the release below destroys it during the lending. Only
    // the structure is read after that.
    EXPECT_EQ(1, destroyed->getElement2DReserved()->lendRunTimeState(&states[0], destroyed));
    destroyed->release();
    EXPECT_EQ(0, states[0].m_lent);
    // Reached through a wrapper, the element keeps its state.
    WElement2D<float>* wrapper = new WElement2D<float>();
    wrapper->initObjectInterface();
    // The answer 0 refuses the lending and leaves the structure unmarked, so a caller has to go on
    // with the getters and setters.
    EXPECT_EQ(0, wrapper->getElement2DReserved()->lendRunTimeState(&states[1], wrapper));
    EXPECT_EQ(0, states[1].m_lent);
    wrapper->release();
}

// Code outside the module holds 2D elements through WElement2D: it reaches
// this class and, through the private part, its steps.
TEST_F(Element2DTest, TheWrapperReachesTheClassAndItsSteps)
{
    WElement2D<float>* source = new WElement2D<float>();
    WElement2D<float>* target = new WElement2D<float>();
    // Makes the inner element that the wrapper passes its calls to, so it has to run before the
    // first of them.
    source->initObjectInterface();
    target->initObjectInterface();
    ASSERT_NE(nullptr, dynamic_cast<Element2D<float>*>(source->m_interfaceElement2D));
    source->setClipContent(1);
    source->getElement2DReserved()->setSolvedRect(Rect<float>(1, 2, 3, 4));
    // Set only to show that it is left out: the copy below takes the solved rectangle but not the
    // content rectangle.
    source->getElement2DReserved()->setContentRect(Rect<float>(5, 6, 7, 8));
    EXPECT_EQ(1, source->isClipContent());

    target->copy_Backwards(source);
    EXPECT_EQ(1, target->isClipContent());
    EXPECT_TRUE(target->getElement2DReserved()->getSolvedRect() == Rect<float>(1, 2, 3, 4));
    EXPECT_TRUE(target->getElement2DReserved()->getContentRect() == Rect<float>());

    // The two steps go together: after the release, the init brings the inner element back to its
    // defaults.
    target->release_Backwards();
    target->init_Backwards();
    EXPECT_EQ(0, target->isClipContent());
    EXPECT_TRUE(target->getElement2DReserved()->getSolvedRect() == Rect<float>());
    source->release();
    target->release();
}

// Without the fixture: each setup is made inside the statement that ends the process, and is told
// not to log to a file.
TEST(Element2DDeathTest, ANullCopySourceEndsTheProcess)
{
    // The statement runs in a child process, so the exit does not end the test run. Only standard
    // error is matched against the pattern, hence the dup2, which sends standard output there too.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            AttributeSetup setup(false);
            Element2D<float> element;
            element.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
    // The reserved part has a copy step with a check of its own, here in the double instance.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            AttributeSetup setup(false);
            Element2D<double> element;
            element.getElement2DReserved()->copy_This(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
}

}  // namespace test_element_2d
