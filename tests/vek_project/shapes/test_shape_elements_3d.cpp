// The 3D shape element classes as one table over both instances: number
// type, creation by slot, defaults,
// the attribute slots, the change counters, copies and clones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/shapes/vek_test_shape_elements_3d.h"

namespace test_shape_elements_3d {

using namespace vek;
using namespace vek_test;

class ShapeElement3DTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

// What the classes answer, and their creation by name and by GUID, is in
// the module's identity table; here the number type and each slot's
// factory.
TEST_F(ShapeElement3DTest, NumberTypeAndSlotOfEveryClassAndInstance)
{
    ASSERT_EQ(22u, shapeKindRows().size());
    for (const ShapeKindRow& row : shapeKindRows()) {
        SCOPED_TRACE(row.m_className);
        const bool isDouble = row.m_typeName == "double";
        EXPECT_EQ(isDouble ? "double" : "float", row.m_typeName);
        const std::string stem = row.m_className.substr(0, row.m_className.find('{'));
        EXPECT_EQ(stem + (isDouble ? "{double}" : "{float}"), row.m_className);
        Owned<IElement> element(row.m_create());
        EXPECT_EQ(isDouble ? VEK_VARIABLE_DOUBLE : VEK_VARIABLE_FLOAT, element->getTypeVariableType());
        EXPECT_EQ(isDouble ? 8u : 4u, element->getTypeSize());
        Owned<IObject> bySlot(row.m_createBySlot());
        ASSERT_NE(nullptr, bySlot.get());
        EXPECT_EQ(row.m_className, bySlot->getClassName().getData());
        EXPECT_EQ(0u, bySlot->getReferenceCount());
    }
}

// Defaults after construction and after a clear; no value until the
// mutable getter makes one, which without flags changes nothing.
TEST_F(ShapeElement3DTest, DefaultsAndTheValueMadeOnFirstMutableUse)
{
    for (const ShapeKindRow* row : shapeKindValueRows()) {
        SCOPED_TRACE(row->m_className);
        Owned<IElement> element(row->m_create());
        EXPECT_EQ(row->m_defaults, row->m_counts(element.get()));
        EXPECT_FALSE(row->m_hasValue(element.get()));
        const uint64_t counter = row->m_changeCounter(element.get());
        RefCountedData* value = row->m_mutableValue(element.get(), 0, 0);
        ASSERT_NE(nullptr, value);
        EXPECT_EQ(0u, value->getReferenceCount());
        EXPECT_EQ(value, row->m_value(element.get()));
        EXPECT_EQ(value, row->m_mutableValue(element.get(), 0, 0));
        EXPECT_EQ(counter, row->m_changeCounter(element.get()));
        for (size_t index = 0; index < row->m_defaults.size(); ++index) {
            row->m_setCount(element.get(), index, 0);
        }
        element->clear();
        EXPECT_EQ(row->m_defaults, row->m_counts(element.get()));
        EXPECT_FALSE(row->m_hasValue(element.get()));
    }
}

// Graphics attributes at any slot; physics at slots 1 and 2 only.
TEST_F(ShapeElement3DTest, AttributeSlots)
{
    for (const ShapeKindRow& row : shapeKindRows()) {
        SCOPED_TRACE(row.m_className);
        Owned<IElement> element(row.m_create());
        Owned<IGraphicsAttribute> graphics(vek_createObject<IGraphicsAttribute>());
        Owned<IPhysicsAttribute> physics(vek_createObject<IPhysicsAttribute>());
        ASSERT_NE(nullptr, graphics.get());
        ASSERT_NE(nullptr, physics.get());
        EXPECT_EQ(nullptr, element->getGraphicsAttribute(0));
        EXPECT_EQ(nullptr, element->getGraphicsAttributes());
        for (uint32_t slot : {0u, 5u}) {
            element->setGraphicsAttribute(slot, graphics.get());
            EXPECT_EQ(graphics.get(), element->getGraphicsAttribute(slot));
        }
        EXPECT_EQ(nullptr, element->getGraphicsAttribute(3));
        for (uint32_t slot : {0u, 3u}) {
            element->setPhysicsAttribute(slot, physics.get());
            EXPECT_EQ(nullptr, element->getPhysicsAttribute(slot));
        }
        EXPECT_EQ(nullptr, element->getPhysicsAttributes());
        for (uint32_t slot : {1u, 2u}) {
            element->setPhysicsAttribute(slot, physics.get());
            EXPECT_EQ(physics.get(), element->getPhysicsAttribute(slot));
        }
        EXPECT_EQ(2u, graphics->getReferenceCount());
        EXPECT_EQ(2u, physics->getReferenceCount());
        element->clear();
        EXPECT_EQ(0u, graphics->getReferenceCount());
        EXPECT_EQ(0u, physics->getReferenceCount());
    }
}

// Each operation of a kind and what it leaves: the change counter, the
// generated counter and the shape flag.
TEST_F(ShapeElement3DTest, ChangeCountersFollowEveryChange)
{
    struct Step {
        const char* m_name;
        std::function<void(const ShapeKindRow&, IElement*)> m_run;
        uint64_t m_counter;
        uint64_t m_generated;
        bool m_flag;
    };
    const std::vector<Step> steps = {
        {"new", [](const ShapeKindRow&, IElement*) {}, 1, 0, true},
        {"hull without value", [](const ShapeKindRow&, IElement* p_e) {
             dynamic_cast<IShapeElement3D<float>*>(p_e) != nullptr
                 ? (void)dynamic_cast<IShapeElement3D<float>*>(p_e)->getShapeElement3DReserved()->getPolygonHull3D()
                 : (void)dynamic_cast<IShapeElement3D<double>*>(p_e)->getShapeElement3DReserved()->getPolygonHull3D();
         }, 1, 1, true},
        {"bounds", [](const ShapeKindRow&, IElement* p_e) {
             dynamic_cast<IElement3D<float>*>(p_e) != nullptr ? dynamic_cast<IElement3D<float>*>(p_e)->updateBoundingBox()
                                                              : dynamic_cast<IElement3D<double>*>(p_e)->updateBoundingBox();
         }, 1, 1, false},
        {"plain getter", [](const ShapeKindRow& p_row, IElement* p_e) { p_row.m_value(p_e); }, 1, 1, false},
        {"mutable getter unflagged", [](const ShapeKindRow& p_row, IElement* p_e) { p_row.m_mutableValue(p_e, 0, 0); },
         1, 1, false},
        {"count set to its own value", [](const ShapeKindRow& p_row, IElement* p_e) {
             p_row.m_setCount(p_e, 0, p_row.m_counts(p_e)[0]);
         }, 2, 1, true},
        {"mutable getter flagged", [](const ShapeKindRow& p_row, IElement* p_e) {
             RefCountedData* value = p_row.m_mutableValue(p_e, 1, 1);
             EXPECT_EQ(1u, value->getReferenceCount());
             value->release();
         }, 3, 1, true},
        {"release with a value", [](const ShapeKindRow& p_row, IElement* p_e) { p_row.m_releaseValue(p_e); }, 4, 1,
         true},
        {"release without a value", [](const ShapeKindRow& p_row, IElement* p_e) { p_row.m_releaseValue(p_e); }, 4,
         1, true},
        {"last count set", [](const ShapeKindRow& p_row, IElement* p_e) {
             p_row.m_setCount(p_e, p_row.m_defaults.size() - 1, 7);
         }, 5, 1, true},
        {"clear", [](const ShapeKindRow&, IElement* p_e) { p_e->clear(); }, 6, 1, true},
        {"copy", [](const ShapeKindRow& p_row, IElement* p_e) {
             Owned<IElement> source(p_row.m_create());
             p_e->copyFromSameClass(source.get());
         }, 7, 1, true},
        {"read", [](const ShapeKindRow&, IElement* p_e) {
             EXPECT_EQ(1, readInPlace(p_e, savedText(p_e, "xml"), "xml"));
         }, 8, 1, true},
    };
    for (const ShapeKindRow* row : shapeKindValueRows()) {
        SCOPED_TRACE(row->m_className);
        Owned<IElement> element(row->m_createObserved());
        CounterView* view = dynamic_cast<CounterView*>(element.get());
        ASSERT_NE(nullptr, view);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.m_name);
            step.m_run(*row, element.get());
            EXPECT_EQ(step.m_counter, view->changeCounter());
            EXPECT_EQ(step.m_counter, row->m_changeCounter(element.get()));
            EXPECT_EQ(step.m_generated, view->generatedCounter());
            EXPECT_EQ(step.m_flag, view->shapeChanged());
        }
    }
}

// A copy or clone owns a value of its own with the same fields and the same
// counts, no hull until asked and a change recorded.
TEST_F(ShapeElement3DTest, CopiesAndClonesOwnTheirValues)
{
    for (const ShapeKindRow* row : shapeKindValueRows()) {
        SCOPED_TRACE(row->m_className);
        Owned<IElement> source(row->m_create());
        source->setName(String("source"));
        row->m_changeValue(source.get());
        for (size_t index = 0; index < row->m_defaults.size(); ++index) {
            row->m_setCount(source.get(), index, static_cast<uint32_t>(3 + index));
        }
        Owned<IElement> copy(row->m_createObserved());
        row->m_mutableValue(copy.get(), 0, 0);
        copy->copyFromSameClass(source.get());
        Owned<IElement> clone(dynamic_cast<IElement*>(source->clone()));
        ASSERT_NE(nullptr, clone.get());
        EXPECT_EQ(row->m_className, clone->getClassName().getData());
        for (IElement* made : {copy.get(), clone.get()}) {
            EXPECT_STREQ("source", made->getName().getData());
            EXPECT_TRUE(row->m_sameValue(source.get(), made));
            EXPECT_EQ(row->m_counts(source.get()), row->m_counts(made));
        }
        CounterView* view = dynamic_cast<CounterView*>(copy.get());
        EXPECT_TRUE(view->shapeChanged());
        EXPECT_NE(view->changeCounter(), view->generatedCounter());
        // Changing the copy's value leaves the source's.
        row->m_changeValue(copy.get());
        row->m_mutableValue(copy.get(), 0, 1);
        EXPECT_NE(row->m_value(source.get()), row->m_value(copy.get()));
        // A source without a value gives a copy without one.
        row->m_releaseValue(source.get());
        copy->copyFromSameClass(source.get());
        EXPECT_FALSE(row->m_hasValue(copy.get()));
    }
}

// Shape data and counts are not reached by path: the 3D element answers.
TEST_F(ShapeElement3DTest, PathsAreThe3DElements)
{
    Owned<SphereElement3D<float>> sphere(new SphereElement3D<float>());
    EXPECT_EQ(nullptr, sphere->getVariableReferenceByPath(String("rotationSegments")));
    EXPECT_EQ(nullptr, sphere->getVariableReferenceByPath(String("sphere.radius")));
    VariableReference* name = sphere->getVariableReferenceByPath(String("name"));
    EXPECT_NE(nullptr, name);
    delete name;
}

}  // namespace test_shape_elements_3d
