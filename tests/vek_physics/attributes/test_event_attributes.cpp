// The collision attribute of both instances and the hit-test attribute:
// defaults, identity, clear, copies, the stored form in every encoding;
// and the hit-test event's references and string.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/physics/vek_hit_test_event.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_hit_test_attribute.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_physics/attributes/vek_collision_3d_attribute.h"
#include "vek_physics/attributes/vek_hit_test_attribute.h"
#include "vek_physics/attributes/vek_test_physics_setup.h"
#include "vek_test_owned.h"

namespace test_event_attributes {

using namespace vek;
using namespace vek_test;

namespace {

// Runs the same checks on three attribute interfaces, each with an event parent number and an
// event string, and then on the event class that holds counted references to two elements. The
// typed tests get their objects from vek_createObject, hand them to Owned and look at both fields
// after creation, copying, clearing and a save and load. The fixture's PhysicsSetup exists before
// a test body creates its first object and goes only after the body's Owned locals.
template <class I>
class EventAttributeTest : public testing::Test {
protected:
    PhysicsSetup m_setup;
};

typedef testing::Types<ICollision3DAttribute<float>, ICollision3DAttribute<double>, IHitTestAttribute>
    EventAttributeKinds;
TYPED_TEST_SUITE(EventAttributeTest, EventAttributeKinds);

}  // namespace

TYPED_TEST(EventAttributeTest, NewAttributeHasEventParentOneAndNoString)
{
    Owned<TypeParam> attribute(vek_createObject<TypeParam>());
    ASSERT_NE(nullptr, attribute.get());
    EXPECT_EQ(1u, attribute->getEventParent());
    EXPECT_STREQ("", attribute->getEventString().getData());
}

// Clear, copy and clone; the setters store what they are given.
TYPED_TEST(EventAttributeTest, ClearCopyAndCloneKeepTheTwoFields)
{
    Owned<TypeParam> source(vek_createObject<TypeParam>());
    // The largest 32-bit value has to pass through the setter, the copy and the clone unclamped,
    // and it cannot be mistaken for the default 1.
    source->setEventParent(0xFFFFFFFFu);
    source->setEventString(String("PlayerHull"));
    Owned<TypeParam> copy(vek_createObject<TypeParam>());
    copy->copyFromSameClass(source.get());
    EXPECT_EQ(0xFFFFFFFFu, copy->getEventParent());
    EXPECT_STREQ("PlayerHull", copy->getEventString().getData());
    // A clone of another class would turn into null in this cast, and the assertion stops the test
    // before its fields are read.
    Owned<TypeParam> clone(dynamic_cast<TypeParam*>(source->clone()));
    ASSERT_NE(nullptr, clone.get());
    EXPECT_EQ(0xFFFFFFFFu, clone->getEventParent());
    EXPECT_STREQ("PlayerHull", clone->getEventString().getData());
    source->clear();
    EXPECT_EQ(1u, source->getEventParent());
    EXPECT_STREQ("", source->getEventString().getData());
}

// Event parent 0 and a name come back in every encoding, through memory and
// a file; stored data without "eventParent" leaves 1.
TYPED_TEST(EventAttributeTest, FieldsSurviveEveryEncodingAndAnAbsentParentStaysOne)
{
    Owned<TypeParam> source(vek_createObject<TypeParam>());
    // Since 0 is not the default, reading 0 back shows that the field was stored and loaded; a
    // field lost on the way would read 1.
    source->setEventParent(0);
    source->setEventString(String("PlayerHull"));
    for (const char* encoding : kPhysicsEncodings) {
        for (bool file : {false, true}) {
            SCOPED_TRACE(std::string(encoding) + (file ? " file" : " memory"));
            Owned<TypeParam> copy(physicsRoundTrip<TypeParam>(source.get(), encoding, file));
            ASSERT_NE(nullptr, copy.get()) << this->m_setup.logText();
            EXPECT_EQ(0u, copy->getEventParent());
            EXPECT_STREQ("PlayerHull", copy->getEventString().getData());
        }
    }
    std::string json = vek_test::savedText(source.get(), "json");
    const size_t key = json.find("\"eventParent\"");
    ASSERT_NE(std::string::npos, key) << json;
    // 13 is the length of the key with both quotation marks. The stored 0 stays in the text under
    // an unknown key, so a reader that took values by position instead of by key would give 0 here
    // and not 1.
    json.replace(key, 13, "\"otherField\"");
    Owned<TypeParam> read(vek_test::loadedAs<TypeParam>(json, "json"));
    ASSERT_NE(nullptr, read.get()) << json << this->m_setup.logText();
    EXPECT_EQ(1u, read->getEventParent());
    EXPECT_STREQ("PlayerHull", read->getEventString().getData());
}

// Names of instances that do not exist create nothing.
TEST(EventAttributeCreation, UnknownInstanceNamesCreateNothing)
{
    PhysicsSetup setup;
    EXPECT_EQ(nullptr, vek_createObjectFromName(String("Collision3DAttribute{int32}")));
    EXPECT_EQ(nullptr, vek_createObjectFromName(String("Collision3DAttribute")));
}

// The event gives back both references it holds (only the element's when
// there is no parent) and keeps its own copy of the string.
TEST(HitTestEventTest, GivesItsReferencesBackAndCopiesTheString)
{
    PhysicsSetup setup;
    IElement2D<float>* element = vek_createObject<IElement2D<float>>();
    IElement2D<float>* parent = vek_createObject<IElement2D<float>>();
    ASSERT_NE(nullptr, element);
    ASSERT_NE(nullptr, parent);
    // A new element counts 0 references, so the two addRef() calls on each give the 2 expected
    // while the event lives: its constructor adds none and takes over one of them. When the event
    // goes, 2 - 1 = 1 is left, the test's own, which keeps the elements readable for the checks
    // that follow.
    element->addRef();
    parent->addRef();
    String text("ColumnResize");
    element->addRef();
    parent->addRef();
    HitTestEvent* event = new HitTestEvent(element, text, 3, parent, 1);
    text = String("changed");
    EXPECT_EQ(static_cast<IElement*>(element), event->getElement());
    EXPECT_EQ(static_cast<IElement*>(parent), event->getEventParent());
    EXPECT_STREQ("ColumnResize", event->getEventString().getData());
    EXPECT_EQ(3u, event->getEventIndex());
    EXPECT_EQ(1, event->isInactive());
    EXPECT_EQ(2u, element->getReferenceCount());
    event->destroy();
    EXPECT_EQ(1u, element->getReferenceCount());
    EXPECT_EQ(1u, parent->getReferenceCount());

    // The second event needs a reference of its own to use up, or its end would take the test's.
    // The parent gets none because this event is not given it, and its count has to stay 1.
    element->addRef();
    HitTestEvent* lone = new HitTestEvent(element, String("ClientContainer"), 0, nullptr, 0);
    EXPECT_EQ(nullptr, lone->getEventParent());
    EXPECT_EQ(0, lone->isInactive());
    delete lone;
    EXPECT_EQ(1u, element->getReferenceCount());
    EXPECT_EQ(1u, parent->getReferenceCount());
    // Two releases for each element although the count is 1: one for the remaining addRef() and
    // one for the creation, which is not counted.
    element->release();
    element->release();
    parent->release();
    parent->release();
}

TEST(EventAttributeDeathTest, CopyFromNothingEndsTheProcess)
{
    // Each pair is a misuse and the pattern its log line must match. The bodies set up the physics
    // module themselves, with the initializer stored in the application data before
    // physicsInitialize() is called. The patterns leave the blank before "*" and the spelling of
    // template arguments open, as these depend on the compiler.
    expectMisusesEndTheProcess(
        {{[] {
              vek_getApplicationData()->m_physicsInitialize = &physicsInitialize;
              vek_getApplicationData()->physicsInitialize();
              HitTestAttribute().copy_Backwards(nullptr);
          },
          "ERROR physics void vek::HitTestAttribute::copy_Backwards\\(const vek::HitTestAttribute ?\\*\\) - "
          "assert\\(p_src != NULL\\)"},
         {[] {
              vek_getApplicationData()->m_physicsInitialize = &physicsInitialize;
              vek_getApplicationData()->physicsInitialize();
              Collision3DAttribute<double>().copy_Backwards(nullptr);
          },
          "ERROR physics void vek::Collision3DAttribute<.*>::copy_Backwards\\(.*double.* - assert\\(p_src != NULL\\)"}});
}

}  // namespace test_event_attributes
