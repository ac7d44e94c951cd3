// The factories of the 3D shape, hull, mesh, slice and bone-binding
// interfaces: their entries, and their warning without application data and
// with an empty entry (the objects they make: test_shape_wrappers.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/elements/vek_test_project_factories.h"
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/shapes/vek_i_cone_element_3d.h"
#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_common/shapes/vek_i_cylinder_element_3d.h"
#include "vek_common/shapes/vek_i_extrusion_element_3d.h"
#include "vek_common/shapes/vek_i_lathe_element_3d.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"
#include "vek_common/shapes/vek_i_mesh_slice_3d.h"
#include "vek_common/shapes/vek_i_plane_element_3d.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_common/shapes/vek_i_torus_element_3d.h"
#include "vek_common/shapes/vek_i_tube_element_3d.h"

namespace test_shape_factories {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;

namespace {

#define VEK_TEST_FACTORY(p_stem, p_type, p_entry) \
    {"vek::I" #p_stem "<" #p_type ">", p_entry, #p_stem "_" #p_type "_", &createThroughFactory<I##p_stem<p_type>>}
#define VEK_TEST_FACTORIES(p_stem, p_first) \
    VEK_TEST_FACTORY(p_stem, float, p_first), VEK_TEST_FACTORY(p_stem, double, p_first + 1)

// The entries in the order of the table.
const std::vector<Factory>& factories()
{
    static const std::vector<Factory> s_factories = {
        VEK_TEST_FACTORIES(ShapeElement3D, 87),        VEK_TEST_FACTORIES(CuboidElement3D, 89),
        VEK_TEST_FACTORIES(SphereElement3D, 91),       VEK_TEST_FACTORIES(TorusElement3D, 93),
        VEK_TEST_FACTORIES(CapsuleElement3D, 95),      VEK_TEST_FACTORIES(CylinderElement3D, 97),
        VEK_TEST_FACTORIES(ConeElement3D, 99),         VEK_TEST_FACTORIES(TubeElement3D, 101),
        VEK_TEST_FACTORIES(PlaneElement3D, 103),       VEK_TEST_FACTORIES(ExtrusionElement3D, 105),
        VEK_TEST_FACTORIES(LatheElement3D, 107),       VEK_TEST_FACTORIES(BoneBinding3D, 109),
        VEK_TEST_FACTORIES(PolygonHullElement3D, 111), VEK_TEST_FACTORIES(MeshSlice3D, 114),
        VEK_TEST_FACTORIES(MeshElement3D, 116),
    };
    return s_factories;
}

#undef VEK_TEST_FACTORIES
#undef VEK_TEST_FACTORY

}  // namespace

// The 30 entries, 87 to 112 and 114 to 117, each the slot of its interface
// (the table's entry 113 belongs to the vertex attributes).
TEST(ShapeFactoriesTest, TheEntriesAreTheSlotsOfTheirInterfaces)
{
    const uint32_t slots[] = {
        VEK_PROJECT_SLOT_SHAPE_ELEMENT_3D_FLOAT,        VEK_PROJECT_SLOT_SHAPE_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_CUBOID_ELEMENT_3D_FLOAT,       VEK_PROJECT_SLOT_CUBOID_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_SPHERE_ELEMENT_3D_FLOAT,       VEK_PROJECT_SLOT_SPHERE_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_TORUS_ELEMENT_3D_FLOAT,        VEK_PROJECT_SLOT_TORUS_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_CAPSULE_ELEMENT_3D_FLOAT,      VEK_PROJECT_SLOT_CAPSULE_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_CYLINDER_ELEMENT_3D_FLOAT,     VEK_PROJECT_SLOT_CYLINDER_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_CONE_ELEMENT_3D_FLOAT,         VEK_PROJECT_SLOT_CONE_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_TUBE_ELEMENT_3D_FLOAT,         VEK_PROJECT_SLOT_TUBE_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_PLANE_ELEMENT_3D_FLOAT,        VEK_PROJECT_SLOT_PLANE_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_EXTRUSION_ELEMENT_3D_FLOAT,    VEK_PROJECT_SLOT_EXTRUSION_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_LATHE_ELEMENT_3D_FLOAT,        VEK_PROJECT_SLOT_LATHE_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_BONE_BINDING_3D_FLOAT,         VEK_PROJECT_SLOT_BONE_BINDING_3D_DOUBLE,
        VEK_PROJECT_SLOT_POLYGON_HULL_ELEMENT_3D_FLOAT, VEK_PROJECT_SLOT_POLYGON_HULL_ELEMENT_3D_DOUBLE,
        VEK_PROJECT_SLOT_MESH_SLICE_3D_FLOAT,           VEK_PROJECT_SLOT_MESH_SLICE_3D_DOUBLE,
        VEK_PROJECT_SLOT_MESH_ELEMENT_3D_FLOAT,         VEK_PROJECT_SLOT_MESH_ELEMENT_3D_DOUBLE,
    };
    ASSERT_EQ(factories().size(), sizeof slots / sizeof slots[0]);
    for (size_t i = 0; i < factories().size(); ++i) {
        EXPECT_EQ(factories()[i].m_entry, slots[i]) << factories()[i].m_name;
    }
    EXPECT_EQ(113u, VEK_PROJECT_SLOT_MESH_VERTEX_ATTRIBUTES);
}

// Without application data every factory answers null with one warning
// under "common", not echoed, naming its own factory ("MeshElement3D_double_").
TEST(ShapeFactoriesTest, WithoutApplicationDataEachWarnsOnceWithItsName)
{
    checkWarningsWithoutApplicationData(factories());
}

// Before the project module fills the table an entry is empty: null, with a
// warning naming the entry and the factory.
TEST(ShapeFactoriesTest, AnEmptyEntryGivesNullWithItsWarning)
{
    LoggingApplicationData data;
    checkEmptyEntryWarnings(factories());
}

}  // namespace test_shape_factories
