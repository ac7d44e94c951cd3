// The factories of the project, scene level, scene, stage, environment part,
// canvas and mesh vertex attribute interfaces: their entries, and their
// warning without application data and with an empty entry (the objects they
// make: test_scene_wrappers.cpp).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/test_application_data_helpers.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_i_mesh_vertex_attributes.h"
#include "vek_common/scenes/vek_i_project.h"
#include "vek_common/scenes/vek_i_scene.h"
#include "vek_common/scenes/vek_i_scene_2d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/scenes/vek_i_scene_environment_part.h"
#include "vek_common/scenes/vek_i_scene_environment_part_2d.h"
#include "vek_common/scenes/vek_i_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_i_scene_level.h"
#include "vek_common/scenes/vek_i_scene_stage.h"
#include "vek_common/scenes/vek_i_scene_stage_2d.h"
#include "vek_common/scenes/vek_i_scene_stage_3d.h"

namespace test_scene_factories {

using namespace vek;
using namespace vek_test;

namespace {

// One factory: the interface as the compiler spells it, its entry, its name
// in the lines, and the factory itself (its object as an IObject).
struct Factory {
    // Includes the namespace, as in vek::ICanvas<float>, because factorySignature builds the
    // expected function text from it.
    const char* m_interface;
    // Written as a number and not taken from the slot constants, so the first test can hold the
    // two against each other.
    uint32_t m_entry;
    const char* m_name;
    // One pointer type for all rows, although each vek_createObject returns a different interface
    // pointer.
    IObject* (*m_create)();
};

// The conversion from I* to IObject* happens here, so the table can store instances for different
// interfaces side by side.
template <class I>
IObject* createThroughFactory()
{
    return vek_createObject<I>();
}

// The interface is turned into text and also used as a type, so the name in the expected signature
// cannot drift from the factory that is called.
#define VEK_TEST_FACTORY(p_interface, p_entry, p_name) \
    {"vek::" #p_interface, p_entry, p_name, &createThroughFactory<p_interface>}
// Makes two rows from one stem, the double one an entry further on. Canvas with 41 gives
// ICanvas<float>, 41, "Canvas_float_" and ICanvas<double>, 42, "Canvas_double_".
#define VEK_TEST_KIND_FACTORIES(p_stem, p_entry)                                \
    VEK_TEST_FACTORY(I##p_stem<float>, p_entry, #p_stem "_float_"),           \
        VEK_TEST_FACTORY(I##p_stem<double>, p_entry + 1, #p_stem "_double_")

// The rows are in slot order, which the first test depends on when it compares them by index with
// its own list.
const std::vector<Factory>& factories()
{
    // Built on the first call and then shared, so the tests walk the same 24 rows: 5 plain ones, 9
    // pairs and the mesh vertex attributes.
    static const std::vector<Factory> s_factories = {
        VEK_TEST_FACTORY(IProject, 36, "Project"),
        VEK_TEST_FACTORY(ISceneLevel, 37, "SceneLevel"),
        VEK_TEST_FACTORY(ISceneEnvironmentPart, 38, "SceneEnvironmentPart"),
        VEK_TEST_FACTORY(ISceneStage, 39, "SceneStage"),
        VEK_TEST_FACTORY(IScene, 40, "Scene"),
        VEK_TEST_KIND_FACTORIES(Canvas, 41),
        VEK_TEST_KIND_FACTORIES(SceneEnvironmentPart2D, 43),
        VEK_TEST_KIND_FACTORIES(SceneStage2D, 45),
        VEK_TEST_KIND_FACTORIES(Scene2D, 47),
        VEK_TEST_KIND_FACTORIES(SceneEnvironmentPart3D, 49),
        VEK_TEST_KIND_FACTORIES(LightVolumeSceneEnvironmentPart3D, 51),
        VEK_TEST_KIND_FACTORIES(SceneStage3D, 53),
        VEK_TEST_KIND_FACTORIES(GridSceneStage3D, 55),
        VEK_TEST_KIND_FACTORIES(Scene3D, 57),
        VEK_TEST_FACTORY(IMeshVertexAttributes, 113, "MeshVertexAttributes"),
    };
    return s_factories;
}

#undef VEK_TEST_KIND_FACTORIES
#undef VEK_TEST_FACTORY

// Gives the function text the factory logs, which depends on the compiler. An exact comparison
// with the logged line therefore needs one form for clang and another for the rest.
std::string factorySignature(const Factory& p_factory)
{
#if defined(__clang__)
    // For the project this gives "vek::IProject *vek_createObject()", with the interface as the
    // return type.
    return std::string(p_factory.m_interface) + " *vek_createObject()";
#else
    // For the project this gives "T* vek_createObject() [with T = vek::IProject]", with the
    // interface in the bracket.
    return std::string("T* vek_createObject() [with T = ") + p_factory.m_interface + "]";
#endif
}

}  // namespace

// Entries 36 to 58 in order, then 113.
TEST(SceneFactoriesTest, TheEntriesAreTheSlotsOfTheirInterfaces)
{
    // Must keep the order of factories(), float before double in each pair, because the loop
    // matches the two lists by position.
    const uint32_t slots[] = {
        VEK_PROJECT_SLOT_PROJECT,
        VEK_PROJECT_SLOT_SCENE_LEVEL,
        VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART,
        VEK_PROJECT_SLOT_SCENE_STAGE,
        VEK_PROJECT_SLOT_SCENE,
        VEK_PROJECT_SLOT_CANVAS_FLOAT,
        VEK_PROJECT_SLOT_CANVAS_DOUBLE,
        VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_FLOAT,
        VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_DOUBLE,
        VEK_PROJECT_SLOT_SCENE_STAGE_2D_FLOAT,
        VEK_PROJECT_SLOT_SCENE_STAGE_2D_DOUBLE,
        VEK_PROJECT_SLOT_SCENE_2D_FLOAT,
        VEK_PROJECT_SLOT_SCENE_2D_DOUBLE,
        VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_3D_FLOAT,
        VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_3D_DOUBLE,
        VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_FLOAT,
        VEK_PROJECT_SLOT_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_DOUBLE,
        VEK_PROJECT_SLOT_SCENE_STAGE_3D_FLOAT,
        VEK_PROJECT_SLOT_SCENE_STAGE_3D_DOUBLE,
        VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_FLOAT,
        VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_DOUBLE,
        VEK_PROJECT_SLOT_SCENE_3D_FLOAT,
        VEK_PROJECT_SLOT_SCENE_3D_DOUBLE,
        VEK_PROJECT_SLOT_MESH_VERTEX_ATTRIBUTES,
    };
    // Both lists have 24 elements. Stopping here on a difference keeps the loop from reading past
    // the end of the shorter array.
    ASSERT_EQ(sizeof slots / sizeof slots[0], factories().size());
    for (size_t i = 0; i < factories().size(); ++i) {
        EXPECT_EQ(factories()[i].m_entry, slots[i]) << factories()[i].m_name;
        // Index 0 is slot 36 and index 22 is slot 58; index 23 leaves the run and is slot 113. The
        // numbers are thus checked against the constants as well as against the rows.
        EXPECT_EQ(i < 23 ? 36 + i : 113u, slots[i]);
    }
}

// Without application data every factory answers null with one warning
// under "common", not echoed, naming its own factory.
TEST(SceneFactoriesTest, WithoutApplicationDataEachWarnsOnceWithItsName)
{
    // The data is process-wide, so one left over from an earlier test would lead the factories
    // into the table and change the warning.
    ASSERT_EQ(nullptr, vek_getApplicationData());
    for (const Factory& factory : factories()) {
        SCOPED_TRACE(factory.m_name);
        // A new capture for each factory, so the count of one line holds for that factory alone.
        LogCapture capture;
        EXPECT_EQ(nullptr, factory.m_create());
        // Ends the test at the first factory with a wrong number of lines, since the checks after
        // it need element 0.
        ASSERT_EQ(1u, loggedLines().size());
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ("common", line.m_module);
        EXPECT_EQ(LOG_LEVEL_WARN, line.m_level);
        EXPECT_FALSE(line.m_echo);
        EXPECT_EQ(factorySignature(factory), line.m_function);
        // The name is the one with its kind, so the float canvas is reported as Canvas_float_ and
        // can be told from the double one.
        EXPECT_EQ("Application data is NULL, cannot create object from name " + std::string(factory.m_name) +
                      ". Return NULL",
                  line.m_message);
    }
}

// Before the project module fills the table an entry is empty: null, with a
// warning naming the entry and the factory.
TEST(SceneFactoriesTest, AnEmptyEntryGivesNullWithItsWarning)
{
    // Application data alone leaves the project entries empty; nothing in this test fills them, so
    // each factory reaches its own entry and finds no creator.
    LoggingApplicationData data;
    for (const Factory& factory : factories()) {
        SCOPED_TRACE(factory.m_name);
        LogCapture capture;
        EXPECT_EQ(nullptr, factory.m_create());
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ(LOG_LEVEL_WARN, loggedLines()[0].m_level);
        EXPECT_EQ(factorySignature(factory), loggedLines()[0].m_function);
        // The slot number in the text proves which entry the factory read: the float canvas must
        // report 41 and the double one 42. A factory wired to a neighbour's entry fails here even
        // though it also returns null.
        EXPECT_EQ("No creator in the project factory slot " + std::to_string(factory.m_entry) +
                      ", cannot create object from name " + factory.m_name + ". Return NULL",
                  loggedLines()[0].m_message);
    }
}

}  // namespace test_scene_factories
