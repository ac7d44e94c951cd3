// What the 3D shape elements hold by reference, counted through clears,
// copies, reads and releases: the hull, the shape value and the attributes.
// Every run ends with no live object (and the leak sanitizer sees any that
// stays).
#include <gtest/gtest.h>

#include "vek_common/elements/vek_i_attributes.h"
#include "vek_project/shapes/vek_test_shape_elements_3d.h"

namespace test_shape_element_3d_counting {

using namespace vek;
using namespace vek_test;

// A reference kept on each held object shows when the element gives its
// own up: the count falls back to 0.
TEST(ShapeElement3DCountingTest, HullsValuesAndAttributesAreGivenBack)
{
    ElementSetup setup;
    enum Operation { CLEAR, COPY, READ, RELEASE };
    for (Operation operation : {CLEAR, COPY, READ, RELEASE}) {
        SCOPED_TRACE(operation);
        Owned<TorusElement3D<double>> torus(new TorusElement3D<double>());
        Torus<double>* value = torus->getMutableTorus(1, 1);
        PolygonHull3D<double>* hull = torus->getShapeElement3DReserved()->getPolygonHull3D();
        ASSERT_NE(nullptr, hull);
        hull->addRef();
        IGraphicsAttribute* graphics = vek_createObject<IGraphicsAttribute>();
        IPhysicsAttribute* physics = vek_createObject<IPhysicsAttribute>();
        torus->setGraphicsAttribute(2, graphics);
        torus->setPhysicsAttribute(2, physics);
        EXPECT_EQ(1u, value->getReferenceCount());
        EXPECT_EQ(1u, hull->getReferenceCount());
        EXPECT_EQ(1u, graphics->getReferenceCount());

        Owned<TorusElement3D<double>> empty(new TorusElement3D<double>());
        switch (operation) {
        case CLEAR:
            torus->clear();
            break;
        case COPY:
            torus->copyFromSameClass(empty.get());
            break;
        case READ:
            ASSERT_EQ(1, readInPlace(torus.get(), savedText(empty.get(), "json"), "json"));
            break;
        case RELEASE:
            torus.reset(nullptr);
            break;
        }
        EXPECT_EQ(0u, value->getReferenceCount());
        EXPECT_EQ(0u, hull->getReferenceCount());
        EXPECT_EQ(0u, graphics->getReferenceCount());
        EXPECT_EQ(0u, physics->getReferenceCount());
        if (torus.get() != nullptr) {
            EXPECT_EQ(nullptr, torus->getTorus());
            EXPECT_EQ(nullptr, torus->getGraphicsAttributes());
            // A new hull, not the one given up.
            torus->getMutableTorus(0, 1);
            EXPECT_NE(nullptr, torus->getShapeElement3DReserved()->getPolygonHull3D());
        }
        value->release();
        hull->release();
        graphics->release();
        physics->release();
    }
}

// A failed generation gives its hull back; the next success makes a new one.
TEST(ShapeElement3DCountingTest, AFailedGenerationGivesItsHullBack)
{
    ElementSetup setup;
    Owned<SphereElement3D<float>> sphere(new SphereElement3D<float>());
    sphere->getMutableSphere(0, 1);
    PolygonHull3D<float>* hull = sphere->getShapeElement3DReserved()->getPolygonHull3D();
    ASSERT_NE(nullptr, hull);
    hull->addRef();
    sphere->setVerticalSegments(1);
    EXPECT_EQ(nullptr, sphere->getShapeElement3DReserved()->getPolygonHull3D());
    EXPECT_EQ(0u, hull->getReferenceCount());
    // Cleared and refilled before the failure was judged.
    EXPECT_EQ(0u, hull->points.getSize());
    hull->release();
    sphere->setVerticalSegments(2);
    EXPECT_NE(nullptr, sphere->getShapeElement3DReserved()->getPolygonHull3D());
}

}  // namespace test_shape_element_3d_counting
