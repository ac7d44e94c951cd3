// The project module's start: version check, dependencies, extensions,
// deinitialiser and the factory table's lock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_geometry/vek_geometry_initialize.h"
#include "vek_language/vek_language_initialize.h"
#include "vek_project/vek_project_initialize.h"

namespace test_project_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// The twenty extensions in the order they are bound.
const char* const kExtensions[][2] = {
    {"rprj", "raw"},  {"vprj", "vbf"},  {"xprj", "xml"},  {"jprj", "json"},  {"rsc2d", "raw"},
    {"vsc2d", "vbf"}, {"xsc2d", "xml"}, {"jsc2d", "json"}, {"rsc3d", "raw"}, {"vsc3d", "vbf"},
    {"xsc3d", "xml"}, {"jsc3d", "json"}, {"r2d", "raw"},   {"v2d", "vbf"},   {"x2d", "xml"},
    {"j2d", "json"},  {"r3d", "raw"},   {"v3d", "vbf"},   {"x3d", "xml"},   {"j3d", "json"},
};

// Looks the extension up in the application data's map and returns the name bound to it. A find
// without an entry gives an empty string instead of dereferencing the result, so a caller can
// compare an unbound extension like any other value: the failed dependency test expects "" for
// "v3d", while a full start gives "vbf" for it.
std::string serializerOf(ApplicationData* p_data, const char* p_extension)
{
    auto found = p_data->m_fileExtensionSerializers.find(String(p_extension));
    // The entry must be tested before found->m_second is read, because a missed lookup has no pair
    // to read from. The name is copied into a std::string, so the result does not depend on the
    // map staying unchanged.
    return found.m_entry == nullptr ? std::string() : std::string(found->m_second.getData());
}

// Runs the chain's project step with nothing but the project initialiser
// stored.
bool_t startProject(CoreSetup& p_setup)
{
    // Only this one pointer is set by hand. The initialisers of core, geometry and language are
    // left to the start itself, which lets the tests see whether it fills them in or keeps ones
    // stored earlier.
    p_setup->m_projectInitialize = &projectInitialize;
    // Goes through the application data's method rather than calling the free function of the same
    // name. The method looks at the module state first, so repeating it does nothing more, whereas
    // the direct call used in ADirectSecondCallRepeatsTheSteps runs the steps again.
    return p_setup->projectInitialize();
}

}  // namespace

// Checks a successful start from its results: the stored initialisers, the module states, the
// extension bindings and a log without project messages. It ends with a repeated chain call, which
// has to succeed without adding another deinitialiser.
TEST(ProjectInitialize, StartsItsDependenciesAndBindsTheExtensions)
{
    CoreSetup setup(false);
    // An ASSERT, since every check below reads what a successful start leaves behind. The captured
    // log is printed on failure, so the reason for a refused start shows up with the test result.
    ASSERT_EQ(1, startProject(setup)) << setup.logText();
    // startProject stored none of these three pointers, so finding the modules' own functions here
    // shows that the project start put them in place before running its dependencies.
    EXPECT_EQ(&coreInitialize, setup->m_coreInitialize);
    EXPECT_EQ(&geometryInitialize, setup->m_geometryInitialize);
    EXPECT_EQ(&languageInitialize, setup->m_languageInitialize);
    // Pointers to members let one loop read the five state fields. The project's own state is in
    // the list too, because the chain has to mark the module itself as initialised and not only
    // the modules it depends on.
    for (int32_t ApplicationData::*state : {&ApplicationData::m_commonState, &ApplicationData::m_coreState,
                                            &ApplicationData::m_geometryState, &ApplicationData::m_languageState,
                                            &ApplicationData::m_projectState}) {
        EXPECT_EQ(VEK_MODULE_INITIALIZED, setup.get()->*state);
    }
    // Checks each pair by content, as the right side is a std::string. An extension that was never
    // bound comes back empty and fails here with its name in the message.
    for (const auto& extension : kExtensions) {
        EXPECT_EQ(extension[1], serializerOf(setup.get(), extension[0])) << extension[0];
    }
    // The core's four and the module's twenty.
    EXPECT_EQ(24u, setup->m_fileExtensionSerializers.getSize());
    // Searches the whole log text, so any line containing the word "project" fails the test,
    // whatever its severity or the module that wrote it.
    EXPECT_EQ(std::string::npos, setup.logText().find("project")) << setup.logText();

    // Run once: a second chain call answers from the state.
    const size_t count = deinitializers(setup.get()).size();
    EXPECT_EQ(1, setup->projectInitialize());
    EXPECT_EQ(count, deinitializers(setup.get()).size());
}

// Both instances of a class template: "<name>{float}" and "<name>{double}"
// with their type names, one class GUID and the same interfaces.
#define VEK_TEST_BOTH(p_name, p_guid, ...)                              \
    ClassIdentity{p_name "{float}", p_guid, "float", {__VA_ARGS__}}, \
        ClassIdentity{p_name "{double}", p_guid, "double", {__VA_ARGS__}}

// The module's classes, registered last and in this order, with what each
// answers: the identity table of the module. A template class is not found
// by its GUID with the empty type name.
TEST(ProjectInitialize, RegistersItsClasses)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startProject(setup)) << setup.logText();
    // The order of the rows matters, because they are compared with the registration order by
    // position. Each VEK_TEST_BOTH row expands to two neighbouring entries, float before double,
    // so both instances have to be registered together in that order. The GUIDs after the class's
    // own are its further interfaces: RectangleElement2D, for instance, lists the tree node,
    // Element, Element2D and ShapeElement2D. A new class needs a row at the place where the module
    // registers it.
    const std::vector<ClassIdentity> classes = {
        VEK_TEST_BOTH("AnimationNode", &VEK_ANIMATION_NODE_CLASS_GUID, &VEK_ANIMATION_NODE_INTERPOLATION_CLASS_GUID),
        VEK_TEST_BOTH("AnimationAction", &VEK_ANIMATION_ACTION_CLASS_GUID),
        VEK_TEST_BOTH("Animation", &VEK_ANIMATION_CLASS_GUID),
        {"Template", &VEK_TEMPLATE_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID}},
        VEK_TEST_BOTH("Template2D", &VEK_TEMPLATE_2D_CLASS_GUID, &VEK_RESOURCE_CLASS_GUID, &VEK_TEMPLATE_CLASS_GUID),
        VEK_TEST_BOTH("Template3D", &VEK_TEMPLATE_3D_CLASS_GUID, &VEK_RESOURCE_CLASS_GUID, &VEK_TEMPLATE_CLASS_GUID),
        {"GraphicsAttribute", &VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID, "", {}},
        {"AudioAttribute", &VEK_AUDIO_ATTRIBUTE_CLASS_GUID, "", {}},
        {"PhysicsAttribute", &VEK_PHYSICS_ATTRIBUTE_CLASS_GUID, "", {}},
        VEK_TEST_BOTH("ViewItem", &VEK_VIEW_ITEM_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID),
        VEK_TEST_BOTH("ViewColumn", &VEK_VIEW_COLUMN_CLASS_GUID),
        VEK_TEST_BOTH("ContainerViewElement2D", &VEK_CONTAINER_VIEW_ELEMENT_2D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("DockingLayoutElement2D", &VEK_DOCKING_LAYOUT_ELEMENT_2D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        {"Element", &VEK_ELEMENT_CLASS_GUID, "", {&VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID}},
        VEK_TEST_BOTH("Element2D", &VEK_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID),
        VEK_TEST_BOTH("Element3D", &VEK_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID),
        VEK_TEST_BOTH("InstanceElement2D", &VEK_INSTANCE_ELEMENT_2D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("InstanceElement3D", &VEK_INSTANCE_ELEMENT_3D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID),
        {"ElementAspect", &VEK_ELEMENT_ASPECT_CLASS_GUID, "", {}},
        VEK_TEST_BOTH("MultiAspectElement2D", &VEK_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("MultiAspectElement3D", &VEK_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID),
        {"Project", &VEK_PROJECT_CLASS_GUID, "", {}},
        {"SceneLevel", &VEK_SCENE_LEVEL_CLASS_GUID, "", {}},
        {"SceneEnvironmentPart", &VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID, "", {}},
        {"SceneStage", &VEK_SCENE_STAGE_CLASS_GUID, "", {}},
        {"Scene", &VEK_SCENE_CLASS_GUID, "", {}},
        VEK_TEST_BOTH("Canvas", &VEK_CANVAS_CLASS_GUID, &VEK_SCENE_CLASS_GUID),
        VEK_TEST_BOTH("SceneEnvironmentPart2D", &VEK_SCENE_ENVIRONMENT_PART_2D_CLASS_GUID,
         &VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID),
        VEK_TEST_BOTH("SceneStage2D", &VEK_SCENE_STAGE_2D_CLASS_GUID, &VEK_SCENE_STAGE_CLASS_GUID),
        VEK_TEST_BOTH("Scene2D", &VEK_SCENE_2D_CLASS_GUID, &VEK_SCENE_CLASS_GUID),
        VEK_TEST_BOTH("SceneEnvironmentPart3D", &VEK_SCENE_ENVIRONMENT_PART_3D_CLASS_GUID,
         &VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID),
        VEK_TEST_BOTH("LightVolumeSceneEnvironmentPart3D", &VEK_LIGHT_VOLUME_SCENE_ENVIRONMENT_PART_3D_CLASS_GUID,
         &VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID, &VEK_SCENE_ENVIRONMENT_PART_3D_CLASS_GUID),
        VEK_TEST_BOTH("SceneStage3D", &VEK_SCENE_STAGE_3D_CLASS_GUID, &VEK_SCENE_STAGE_CLASS_GUID),
        VEK_TEST_BOTH("GridSceneStage3D", &VEK_GRID_SCENE_STAGE_3D_CLASS_GUID, &VEK_SCENE_STAGE_CLASS_GUID,
         &VEK_SCENE_STAGE_3D_CLASS_GUID),
        VEK_TEST_BOTH("Scene3D", &VEK_SCENE_3D_CLASS_GUID, &VEK_SCENE_CLASS_GUID),
        VEK_TEST_BOTH("ShapeElement2D", &VEK_SHAPE_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("RectangleElement2D", &VEK_RECTANGLE_ELEMENT_2D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID,
         &VEK_SHAPE_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("CircleElement2D", &VEK_CIRCLE_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID, &VEK_SHAPE_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("EllipseElement2D", &VEK_ELLIPSE_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID, &VEK_SHAPE_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("ArcElement2D", &VEK_ARC_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID, &VEK_SHAPE_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("SplineElement2D", &VEK_SPLINE_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID, &VEK_SHAPE_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("PathElement2D", &VEK_PATH_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID, &VEK_SHAPE_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("GraphElement2D", &VEK_GRAPH_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID, &VEK_SHAPE_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("LineElement2D", &VEK_LINE_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("ItemElement2D", &VEK_ITEM_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("RectElement2D", &VEK_RECT_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("ClientAreaElement2D", &VEK_CLIENT_AREA_ELEMENT_2D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID,
         &VEK_RECT_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("FramedRectElement2D", &VEK_FRAMED_RECT_ELEMENT_2D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("TextElement2D", &VEK_TEXT_ELEMENT_2D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_2D_CLASS_GUID),
        VEK_TEST_BOTH("ShapeElement3D", &VEK_SHAPE_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("CuboidElement3D", &VEK_CUBOID_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("SphereElement3D", &VEK_SPHERE_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("TorusElement3D", &VEK_TORUS_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("CapsuleElement3D", &VEK_CAPSULE_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("CylinderElement3D", &VEK_CYLINDER_ELEMENT_3D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID,
         &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("ConeElement3D", &VEK_CONE_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("TubeElement3D", &VEK_TUBE_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("PlaneElement3D", &VEK_PLANE_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("ExtrusionElement3D", &VEK_EXTRUSION_ELEMENT_3D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID,
         &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("LatheElement3D", &VEK_LATHE_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_SHAPE_ELEMENT_3D_CLASS_GUID),
        VEK_TEST_BOTH("BoneBinding3D", &VEK_BONE_BINDING_3D_CLASS_GUID),
        VEK_TEST_BOTH("PolygonHullElement3D", &VEK_POLYGON_HULL_ELEMENT_3D_CLASS_GUID,
         &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID, &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID),
        {"MeshVertexAttributes", &VEK_MESH_VERTEX_ATTRIBUTES_CLASS_GUID, "", {}},
        VEK_TEST_BOTH("MeshSlice3D", &VEK_MESH_SLICE_3D_CLASS_GUID),
        VEK_TEST_BOTH("MeshElement3D", &VEK_MESH_ELEMENT_3D_CLASS_GUID, &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID,
         &VEK_ELEMENT_CLASS_GUID, &VEK_ELEMENT_3D_CLASS_GUID, &VEK_POLYGON_HULL_ELEMENT_3D_CLASS_GUID),
    };
    const std::vector<std::string> registered = registeredClassNames(setup.get());
    // Guards the index arithmetic below. The sizes are unsigned, so with fewer registered names
    // than rows the subtraction would wrap around and the loop would read outside the vector.
    ASSERT_LE(classes.size(), registered.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        // Lines the table up with the end of the registered names, since the dependencies
        // registered theirs earlier. With 130 names and 100 rows, row 0 is compared with name 30
        // and row 99 with name 129. A class registered after the last row shifts the whole window,
        // so one extra class shows up as many mismatches.
        EXPECT_EQ(classes[i].m_name, registered[registered.size() - classes.size() + i]);
    }
    // The loop above compares names only. The GUIDs, type names and interfaces of the rows are
    // handed over here.
    expectClassIdentities(classes);
    // Element3D and Scene2D stand for the template classes: they are registered for "float" and
    // "double" only, so the pair of GUID and empty type name has no creator. Classes such as
    // Element and Scene, which are not templates, are the ones listed with an empty type name.
    EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(VEK_ELEMENT_3D_CLASS_GUID, String("")));
    EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(VEK_SCENE_2D_CLASS_GUID, String("")));
}

#undef VEK_TEST_BOTH

// Called directly a second time, every step runs again: the registries keep
// their entries, the table its factories, and the deinitialiser is listed
// twice.
TEST(ProjectInitialize, ADirectSecondCallRepeatsTheSteps)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startProject(setup));
    // Both counts are taken after the first start and include the classes of the dependencies.
    // Equal counts after the second call show that registering an existing name or pair again adds
    // no entry.
    const uint64_t names = setup->m_objectAllocatorsByName.getSize();
    const uint64_t pairs = setup->m_objectAllocatorsByGUIDAndTypeName.getSize();
    // Calls the free function itself, so the initialised state does not cut the call short as it
    // does in the chain. It still has to report success.
    EXPECT_EQ(1, projectInitialize(setup.get()));
    EXPECT_EQ(names, setup->m_objectAllocatorsByName.getSize());
    EXPECT_EQ(pairs, setup->m_objectAllocatorsByGUIDAndTypeName.getSize());
    // The extensions are bound a second time under the same keys, so the total stays at 24 and
    // does not become 44.
    EXPECT_EQ(24u, setup->m_fileExtensionSerializers.getSize());
    const std::vector<ModuleDeinitializeFunction> functions = deinitializers(setup.get());
    // Protects the two index reads that follow.
    ASSERT_GE(functions.size(), 2u);
    // The newest deinitialiser stands at the front of the list, so the two project entries are
    // found at 0 and 1, ahead of those of the dependencies.
    EXPECT_EQ(&projectDeinitialize, functions[0]);
    EXPECT_EQ(&projectDeinitialize, functions[1]);
}

// The module started last stops first; with the application data present
// the project deinitialiser logs nothing.
TEST(ProjectInitialize, DeinitialisersRunProjectFirst)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startProject(setup));
    // The exact reverse of the start order common, core, geometry, language, project. A module is
    // therefore stopped before the modules it was built on.
    const std::vector<ModuleDeinitializeFunction> expected = {&projectDeinitialize, &languageDeinitialize,
                                                              &geometryDeinitialize, &coreDeinitialize,
                                                              &commonDeinitialize};
    EXPECT_EQ(expected, deinitializers(setup.get()));
    // Has to exist before deinitialize runs, so that the lines written during the shutdown are
    // captured.
    LogCapture capture;
    setup->deinitialize();
    // Only lines attributed to the project module count as a failure. Other modules may log while
    // they stop, and an empty log passes as well.
    for (const LoggedLine& line : loggedLines()) {
        EXPECT_NE("project", line.m_module) << line.m_message;
    }
}

// The shared check receives the start as a callable and supplies the setup to it. This test adds
// only the project's start step and the module name that belongs to it.
TEST(ProjectInitialize, ChecksMajorAndMinorVersion)
{
    expectMajorAndMinorVersionChecked([](CoreSetup& p_setup) { return startProject(p_setup); }, "project");
}

// A failing dependency stops the start with its name; the ones before it
// stay initialised, the later ones are not run and nothing of the module is
// registered.
TEST(ProjectInitialize, AFailedDependencyStopsTheStart)
{
    // The dependencies are listed in the order they are started, because the expectation depends
    // on it: when geometry fails, common and core stay initialised and language is not run. A new
    // dependency of the module has to be inserted at its place in this list.
    expectAFailedDependencyStopsTheStart(
        "project", &ApplicationData::m_projectState, &projectDeinitialize,
        {{&ApplicationData::m_commonState, "common"},
         {&ApplicationData::m_coreState, "core"},
         {&ApplicationData::m_geometryState, "geometry"},
         {&ApplicationData::m_languageState, "language"}},
        [](CoreSetup& p_setup) { return startProject(p_setup); },
        [](CoreSetup& p_setup, size_t) {
            // One extension and one class serve as samples for everything the module registers.
            // The index of the failed dependency is ignored, since the expected result is the same
            // whichever one fails.
            EXPECT_EQ("", serializerOf(p_setup.get(), "v3d"));
            EXPECT_EQ("", createdClassName("Element3D{float}"));
        });
}

// An initialiser stored before (by main or another module) is the one that
// runs, and it stays stored.
TEST(ProjectInitialize, KeepsAStoredInitialiser)
{
    // Each row pairs a stored pointer with a wrapper around the real initialiser. The wrapper's
    // address differs from that of the plain function, so a start that overwrote the pointer with
    // its default would be noticed. The number in the template argument and the last value of the
    // row must agree, and each row needs its own, so that the calls of the three modules are told
    // apart.
    expectStoredInitializersKept(
        {
            {&ApplicationData::m_coreInitialize, &countedInitialize<0, &coreInitialize>, 0},
            {&ApplicationData::m_geometryInitialize, &countedInitialize<1, &geometryInitialize>, 1},
            {&ApplicationData::m_languageInitialize, &countedInitialize<2, &languageInitialize>, 2},
        },
        [](CoreSetup& p_setup) { return startProject(p_setup); });
}

// Passes the initialiser itself instead of startProject, because the chain is a method of the
// application data and cannot be reached without one.
TEST(ProjectInitialize, RefusesNullApplicationData)
{
    expectInitializerRefusesNullApplicationData(&projectInitialize, "project");
}

// Complements DeinitialisersRunProjectFirst, which covers the silent case as part of a full
// shutdown. Here the deinitialiser is handed over on its own.
TEST(ProjectInitialize, DeinitialiserWarnsOnlyWithoutApplicationData)
{
    expectDeinitializerWarnsOnlyWithoutApplicationData(&projectDeinitialize, "project");
}

// The DeathTest suffix makes googletest run this suite before the others. The start is expected to
// end the process when the factory table is missing, so it can only be observed from outside, in a
// child process.
TEST(ProjectInitializeDeathTest, AMissingFactoryTableEndsTheProcess)
{
    // The statement runs in the child, so clearing m_project leaves the parent untouched.
    // Googletest matches the pattern against standard error only, hence the dup2 that sends
    // standard output there first. The static pointer still refers to the table once the member is
    // cleared, and the clearing has to come before startProject. ExitedWithCode(1) demands a
    // regular exit, so death by a signal such as that of abort would not pass. The doubled
    // backslashes make the parentheses literal in the pattern.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            [[maybe_unused]] static ProjectFactoryTable* s_table = setup->m_project;  // kept reachable
            setup->m_project = nullptr;
            startProject(setup);
        },
        testing::ExitedWithCode(1), "assert\\(p_appData->m_project != NULL\\)");
}

}  // namespace test_project_initialize
