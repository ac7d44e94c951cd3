// The 2D drawing element classes as one table over both instances: their
// number type and own interface, and the limits of their attribute slots.
#include <gtest/gtest.h>

#include "vek_project/elements2d/vek_test_element_2d_kinds.h"

namespace test_element_2d_kinds {

using namespace vek;
using namespace vek_test;

// Scalar type and width, and the interface query for the own GUID (what
// the classes answer is in the module's identity table).
TEST(Element2DKindTest, NumberTypeAndOwnInterfaceOfEveryClassAndInstance)
{
    ElementSetup setup;
    ASSERT_EQ(30u, element2DKindRows().size());
    for (const Element2DKindRow& row : element2DKindRows()) {
        SCOPED_TRACE(row.m_className);
        Owned<IElement> element(row.m_create());
        const bool isDouble = row.m_typeName == "double";
        EXPECT_EQ(isDouble ? VEK_VARIABLE_DOUBLE : VEK_VARIABLE_FLOAT, element->getTypeVariableType());
        EXPECT_EQ(isDouble ? 8u : 4u, element->getTypeSize());
        EXPECT_TRUE(row.m_isOwnInterface(element->queryInterface(*row.m_classGUID), element.get()));
    }
}

// Out of range a setting changes nothing and makes no collection; the
// first setting in range makes it, empty slots before the set one staying
// null; clear gives the collections up.
TEST(Element2DKindTest, AttributeSlotsKeepTheirClassLimits)
{
    ElementSetup setup;
    for (const Element2DKindRow& row : element2DKindRows()) {
        SCOPED_TRACE(row.m_className);
        Owned<IElement> element(row.m_create());
        Owned<IGraphicsAttribute> graphics(newGraphicsAttribute());
        Owned<IPhysicsAttribute> physics(newPhysicsAttribute());

        element->setGraphicsAttribute(row.m_graphicsSlots, graphics.get());
        EXPECT_EQ(nullptr, element->getGraphicsAttributes());
        EXPECT_EQ(nullptr, element->getGraphicsAttribute(row.m_graphicsSlots));
        if (row.m_graphicsSlots > 1) {
            element->setGraphicsAttribute(1, graphics.get());
            ASSERT_NE(nullptr, element->getGraphicsAttributes());
            EXPECT_EQ(2u, element->getGraphicsAttributes()->getSize());
            EXPECT_EQ(nullptr, element->getGraphicsAttribute(0));
            EXPECT_EQ(graphics.get(), element->getGraphicsAttribute(1));
            EXPECT_EQ(1u, graphics->getReferenceCount());
            const uint32_t last = row.m_graphicsSlots - 1;
            element->setGraphicsAttribute(last, graphics.get());
            EXPECT_EQ(graphics.get(), element->getGraphicsAttribute(last));
        }

        const uint32_t beyond = row.m_physicsFirst + row.m_physicsSlots;
        element->setPhysicsAttribute(beyond, physics.get());
        EXPECT_EQ(nullptr, element->getPhysicsAttributes());
        for (uint32_t slot = row.m_physicsFirst; slot < beyond; ++slot) {
            element->setPhysicsAttribute(slot, physics.get());
            EXPECT_EQ(physics.get(), element->getPhysicsAttribute(slot)) << slot;
        }
        EXPECT_EQ(nullptr, element->getPhysicsAttribute(beyond));
        EXPECT_EQ(row.m_physicsSlots, physics->getReferenceCount());

        element->clear();
        EXPECT_EQ(nullptr, element->getGraphicsAttributes());
        EXPECT_EQ(nullptr, element->getPhysicsAttributes());
        EXPECT_EQ(0u, graphics->getReferenceCount());
        EXPECT_EQ(0u, physics->getReferenceCount());
    }
}

}  // namespace test_element_2d_kinds
