// The geometry module's start: version check, dependencies, the classes it
// registers, deinitialiser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_common/guids/vek_class_guids_geometry.h"
#include "vek_geometry/collision/vek_collision_detector.h"
#include "vek_geometry/shapes/vek_shape_generator.h"
#include "vek_geometry/vek_geometry_initialize.h"

namespace test_geometry_initialize {

using namespace vek;
using namespace vek_test;

// Starting geometry alone must bring up common and core as well, and a repeated start must succeed
// without changing the list of deinitialisers.
TEST(GeometryInitialize, StoresCoreAndRunsOnceThroughTheChain)
{
    CoreSetup setup(false);
    setup->m_geometryInitialize = &geometryInitialize;
    // Null before the start, so the later comparison with coreInitialize shows that the geometry
    // start itself stored the pointer.
    EXPECT_EQ(nullptr, setup->m_coreInitialize);
    ASSERT_EQ(1, setup->geometryInitialize()) << setup.logText();
    EXPECT_EQ(&coreInitialize, setup->m_coreInitialize);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_commonState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_coreState);
    EXPECT_EQ(VEK_MODULE_INITIALIZED, setup->m_geometryState);
    // An assertion that ends the test here, because front() below needs a list with at least one
    // entry.
    ASSERT_FALSE(setup->m_deinitializeFunctions.isEmpty());
    // Geometry's entry has to come first, ahead of any that its dependencies added during the same
    // call.
    EXPECT_EQ(&geometryDeinitialize, setup->m_deinitializeFunctions.front());
    // Counted between the two starts: the second must still return 1, as an already started module
    // counts as success, but a deinitialiser added twice would make the sizes differ.
    const uint64_t deinitializers = setup->m_deinitializeFunctions.getSize();
    EXPECT_EQ(1, setup->geometryInitialize());
    EXPECT_EQ(deinitializers, setup->m_deinitializeFunctions.getSize());
    // Searches the whole log for the module's name, so a message naming geometry from either start
    // fails the test.
    EXPECT_EQ(std::string::npos, setup.logText().find("geometry")) << setup.logText();
}

// The module's classes, registered in this order after the core's, with what
// each answers: the identity table of the module. The instances share a class
// GUID; the empty type name finds none of them.
TEST(GeometryInitialize, RegistersItsClasses)
{
    CoreSetup setup(false);
    setup->m_geometryInitialize = &geometryInitialize;
    ASSERT_EQ(1, setup->geometryInitialize()) << setup.logText();
    // Both precisions of a class share one GUID, so only the type name separates them; each cast
    // names the exact instance, so a float detector returned for "double" would fail it.
    const std::vector<ClassIdentity> classes = {
        {"CollisionDetector{float}", &VEK_COLLISION_DETECTOR_CLASS_GUID, "float", {},
         [](IObject* p) { return dynamic_cast<CollisionDetector<float>*>(p) != nullptr; }},
        {"CollisionDetector{double}", &VEK_COLLISION_DETECTOR_CLASS_GUID, "double", {},
         [](IObject* p) { return dynamic_cast<CollisionDetector<double>*>(p) != nullptr; }},
        {"ShapeGenerator{float}", &VEK_SHAPE_GENERATOR_CLASS_GUID, "float", {},
         [](IObject* p) { return dynamic_cast<ShapeGenerator<float>*>(p) != nullptr; }},
        {"ShapeGenerator{double}", &VEK_SHAPE_GENERATOR_CLASS_GUID, "double", {},
         [](IObject* p) { return dynamic_cast<ShapeGenerator<double>*>(p) != nullptr; }},
    };
    expectRegisteredLast(setup.get(), classes);
    expectClassIdentities(classes);
    EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(VEK_COLLISION_DETECTOR_CLASS_GUID, String("")));
    EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(VEK_SHAPE_GENERATOR_CLASS_GUID, String("")));
}

// The version message names the application's version first; the patch
// number is not compared.
TEST(GeometryInitialize, ChecksMajorAndMinorVersion)
{
    expectMajorAndMinorVersionChecked([](CoreSetup& p_setup) {
        p_setup->m_geometryInitialize = &geometryInitialize;
        return p_setup->geometryInitialize();
    }, "geometry");
}

// Geometry depends on common and core, each given as its state member and its name in messages.
// The last callback checks that no geometry class can be created after the failure.
TEST(GeometryInitialize, AFailedDependencyStopsTheStart)
{
    expectAFailedDependencyStopsTheStart(
        "geometry", &ApplicationData::m_geometryState, &geometryDeinitialize,
        {{&ApplicationData::m_commonState, "common"}, {&ApplicationData::m_coreState, "core"}},
        [](CoreSetup& p_setup) {
            p_setup->m_geometryInitialize = &geometryInitialize;
            return p_setup->geometryInitialize();
        },
        [](CoreSetup&, size_t) {
            // One detector and one generator, one float and one double, stand for the four
            // registered classes; an empty name is expected for each.
            EXPECT_EQ("", createdClassName("CollisionDetector{float}"));
            EXPECT_EQ("", createdClassName("ShapeGenerator{double}"));
        });
}

TEST(GeometryInitialize, RefusesNullApplicationData)
{
    // The function is passed directly, since with null application data there is no member to call
    // it through.
    expectInitializerRefusesNullApplicationData(&geometryInitialize, "geometry");
}

TEST(GeometryInitialize, DeinitialiserWarnsOnlyWithoutApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&geometryDeinitialize, "geometry");
}

}  // namespace test_geometry_initialize
