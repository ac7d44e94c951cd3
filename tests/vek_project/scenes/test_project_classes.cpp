// The project classes of the build after the module's start: by class name,
// by (class GUID, type name) and through their slots and vek_createObject.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/animations/vek_animation.h"
#include "vek_project/animations/vek_animation_action.h"
#include "vek_project/animations/vek_animation_node.h"
#include "vek_project/aspects/vek_element_aspect.h"
#include "vek_project/aspects/vek_multi_aspect_element_2d.h"
#include "vek_project/aspects/vek_multi_aspect_element_3d.h"
#include "vek_project/attributes/vek_audio_attribute.h"
#include "vek_project/attributes/vek_graphics_attribute.h"
#include "vek_project/attributes/vek_physics_attribute.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements2d/vek_client_area_element_2d.h"
#include "vek_project/elements2d/vek_docking_layout_element_2d.h"
#include "vek_project/elements2d/vek_framed_rect_element_2d.h"
#include "vek_project/elements2d/vek_line_element_2d.h"
#include "vek_project/elements2d/vek_rect_element_2d.h"
#include "vek_project/elements2d/vek_shape_element_2d.h"
#include "vek_project/elements2d/vek_shape_kind_elements_2d.h"
#include "vek_project/elements2d/vek_text_element_2d.h"
#include "vek_project/instances/vek_instance_element_2d.h"
#include "vek_project/instances/vek_instance_element_3d.h"
#include "vek_project/meshes/vek_bone_binding_3d.h"
#include "vek_project/meshes/vek_mesh_element_3d.h"
#include "vek_project/meshes/vek_mesh_slice_3d.h"
#include "vek_project/meshes/vek_mesh_vertex_attributes.h"
#include "vek_project/scenes/vek_canvas.h"
#include "vek_project/scenes/vek_project.h"
#include "vek_project/scenes/vek_scene.h"
#include "vek_project/scenes/vek_scene_2d.h"
#include "vek_project/scenes/vek_scene_environment_part.h"
#include "vek_project/scenes/vek_scene_environment_part_2d.h"
#include "vek_project/scenes/vek_scene_level.h"
#include "vek_project/scenes/vek_scene_stage.h"
#include "vek_project/scenes/vek_scene_stage_2d.h"
#include "vek_project/templates/vek_template.h"
#include "vek_project/templates/vek_template_2d.h"
#include "vek_project/templates/vek_template_3d.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_test_owned.h"

namespace test_project_classes {

using namespace vek;
using namespace vek_test;

namespace {

// Rows store createThroughInterface instances under this type, and the tests also read slot
// entries as it, but just to compare them with null. Entries are not called through it, so the
// exact return type of a slot's creator does not matter here.
typedef IObject* (*CreateFunction)();

// One row per class, or per float or double instance of a class template. The tests loop over the
// rows without knowing the types, so whatever depends on the type is held as a text or as a
// function pointer.
struct ProjectClass {
    // Appears in decimal in the empty-slot message, so a row whose number differs from the slot
    // its interface uses fails FactoriesWithoutTheModuleGiveNull.
    uint32_t m_slot;
    // Serves both as the name to create by and as the text the new object's getClassName must
    // give. Instances of a template carry their type in braces, as in Canvas{float}.
    const char* m_className;
    // Empty for plain classes; the registry keys classes by (class GUID,
    // type name).
    const char* m_typeName;
    // The name the slot's factory gives in its messages.
    const char* m_factoryName;
    // The float and double rows of a class point at the same GUID, and m_typeName tells them
    // apart. Because the row holds an address and not a copy, building the table does not read the
    // GUID's value, whatever the order of static initialization.
    const GUID_t* m_classGUID;
    // vek_createObject of the slot's interface.
    CreateFunction m_createObject;
    // Whether an object is of the slot's class.
    bool (*m_isOfClass)(IObject* p_object);
    // Compared with the function signature that the compiler writes into the log line, so it needs
    // the namespace and the template argument spelled in the compiler's way, such as
    // vek::ICanvas<float>.
    const char* m_interfaceName;
};

// Turns a type check into a plain function that a row can point at. A null object gives false,
// because dynamic_cast of null is null.
template <typename C>
bool isOf(IObject* p_object)
{
    // This also succeeds for a class derived from C. The exact class is settled by the
    // getClassName comparison in SlotsCreateTheirClass.
    return dynamic_cast<C*>(p_object) != nullptr;
}

// Gives the vek_createObject instances, whose return types differ by interface, one common
// signature for the table. The wrapper leaves no trace in the log: the logged signature is that of
// vek_createObject itself.
template <typename I>
IObject* createThroughInterface()
{
    // The interface pointer converts to IObject here, so later address comparisons are between
    // pointers of one type.
    return vek_createObject<I>();
}

#define VEK_TEST_PLAIN_CLASS(p_slot, p_class, p_guid) \
    {p_slot, #p_class, "", #p_class, &p_guid, &createThroughInterface<I##p_class>, &isOf<p_class>, "vek::I" #p_class}
// The type goes into four texts, each with its own punctuation. Element2D with float gives
// "Element2D{float}", "float", "Element2D_float_" and "vek::IElement2D<float>", for the registry
// name, the type name, the factory name and the interface.
#define VEK_TEST_CLASS_OF(p_slot, p_class, p_type, p_guid)                                                    \
    {p_slot, #p_class "{" #p_type "}", #p_type, #p_class "_" #p_type "_", &p_guid,                           \
     &createThroughInterface<I##p_class<p_type>>, &isOf<p_class<p_type>>, "vek::I" #p_class "<" #p_type ">"}

// The float and double rows of a class whose slot and GUID names spell its
// stem as p_upper.
#define VEK_TEST_CLASS_PAIR(p_upper, p_class)                                                               \
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_##p_upper##_FLOAT, p_class, float, VEK_##p_upper##_CLASS_GUID),      \
        VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_##p_upper##_DOUBLE, p_class, double, VEK_##p_upper##_CLASS_GUID)

// The rows of the classes built so far.
const ProjectClass kClasses[] = {
    VEK_TEST_CLASS_PAIR(ANIMATION_NODE, AnimationNode),
    VEK_TEST_CLASS_PAIR(ANIMATION_ACTION, AnimationAction),
    VEK_TEST_CLASS_PAIR(ANIMATION, Animation),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_TEMPLATE, Template, VEK_TEMPLATE_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_TEMPLATE_2D_FLOAT, Template2D, float, VEK_TEMPLATE_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_TEMPLATE_2D_DOUBLE, Template2D, double, VEK_TEMPLATE_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_TEMPLATE_3D_FLOAT, Template3D, float, VEK_TEMPLATE_3D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_TEMPLATE_3D_DOUBLE, Template3D, double, VEK_TEMPLATE_3D_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE, GraphicsAttribute, VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_AUDIO_ATTRIBUTE, AudioAttribute, VEK_AUDIO_ATTRIBUTE_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_PHYSICS_ATTRIBUTE, PhysicsAttribute, VEK_PHYSICS_ATTRIBUTE_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_ELEMENT, Element, VEK_ELEMENT_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT, Element2D, float, VEK_ELEMENT_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE, Element2D, double, VEK_ELEMENT_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT, Element3D, float, VEK_ELEMENT_3D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE, Element3D, double, VEK_ELEMENT_3D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT, InstanceElement2D, float,
                      VEK_INSTANCE_ELEMENT_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_DOUBLE, InstanceElement2D, double,
                      VEK_INSTANCE_ELEMENT_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_FLOAT, InstanceElement3D, float,
                      VEK_INSTANCE_ELEMENT_3D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_DOUBLE, InstanceElement3D, double,
                      VEK_INSTANCE_ELEMENT_3D_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_ELEMENT_ASPECT, ElementAspect, VEK_ELEMENT_ASPECT_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_FLOAT, MultiAspectElement2D, float,
                      VEK_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_DOUBLE, MultiAspectElement2D, double,
                      VEK_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_FLOAT, MultiAspectElement3D, float,
                      VEK_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_DOUBLE, MultiAspectElement3D, double,
                      VEK_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_PROJECT, Project, VEK_PROJECT_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_SCENE_LEVEL, SceneLevel, VEK_SCENE_LEVEL_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART, SceneEnvironmentPart,
                         VEK_SCENE_ENVIRONMENT_PART_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_SCENE_STAGE, SceneStage, VEK_SCENE_STAGE_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_SCENE, Scene, VEK_SCENE_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_FLOAT, SceneEnvironmentPart2D, float,
                      VEK_SCENE_ENVIRONMENT_PART_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_SCENE_ENVIRONMENT_PART_2D_DOUBLE, SceneEnvironmentPart2D, double,
                      VEK_SCENE_ENVIRONMENT_PART_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_SCENE_STAGE_2D_FLOAT, SceneStage2D, float, VEK_SCENE_STAGE_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_SCENE_STAGE_2D_DOUBLE, SceneStage2D, double, VEK_SCENE_STAGE_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_SCENE_2D_FLOAT, Scene2D, float, VEK_SCENE_2D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_SCENE_2D_DOUBLE, Scene2D, double, VEK_SCENE_2D_CLASS_GUID),
    VEK_TEST_PLAIN_CLASS(VEK_PROJECT_SLOT_MESH_VERTEX_ATTRIBUTES, MeshVertexAttributes,
                         VEK_MESH_VERTEX_ATTRIBUTES_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_MESH_SLICE_3D_FLOAT, MeshSlice3D, float, VEK_MESH_SLICE_3D_CLASS_GUID),
    VEK_TEST_CLASS_OF(VEK_PROJECT_SLOT_MESH_SLICE_3D_DOUBLE, MeshSlice3D, double, VEK_MESH_SLICE_3D_CLASS_GUID),
    VEK_TEST_CLASS_PAIR(BONE_BINDING_3D, BoneBinding3D),
    VEK_TEST_CLASS_PAIR(POLYGON_HULL_ELEMENT_3D, PolygonHullElement3D),
    VEK_TEST_CLASS_PAIR(MESH_ELEMENT_3D, MeshElement3D),
    VEK_TEST_CLASS_PAIR(CANVAS, Canvas),
    VEK_TEST_CLASS_PAIR(DOCKING_LAYOUT_ELEMENT_2D, DockingLayoutElement2D),
    VEK_TEST_CLASS_PAIR(SHAPE_ELEMENT_2D, ShapeElement2D),
    VEK_TEST_CLASS_PAIR(RECTANGLE_ELEMENT_2D, RectangleElement2D),
    VEK_TEST_CLASS_PAIR(CIRCLE_ELEMENT_2D, CircleElement2D),
    VEK_TEST_CLASS_PAIR(ELLIPSE_ELEMENT_2D, EllipseElement2D),
    VEK_TEST_CLASS_PAIR(ARC_ELEMENT_2D, ArcElement2D),
    VEK_TEST_CLASS_PAIR(SPLINE_ELEMENT_2D, SplineElement2D),
    VEK_TEST_CLASS_PAIR(PATH_ELEMENT_2D, PathElement2D),
    VEK_TEST_CLASS_PAIR(GRAPH_ELEMENT_2D, GraphElement2D),
    VEK_TEST_CLASS_PAIR(LINE_ELEMENT_2D, LineElement2D),
    VEK_TEST_CLASS_PAIR(RECT_ELEMENT_2D, RectElement2D),
    VEK_TEST_CLASS_PAIR(CLIENT_AREA_ELEMENT_2D, ClientAreaElement2D),
    VEK_TEST_CLASS_PAIR(FRAMED_RECT_ELEMENT_2D, FramedRectElement2D),
    VEK_TEST_CLASS_PAIR(TEXT_ELEMENT_2D, TextElement2D),
};

#undef VEK_TEST_PLAIN_CLASS
#undef VEK_TEST_CLASS_OF
#undef VEK_TEST_CLASS_PAIR

// Core setup with the project module started on top. Tests declare it before the objects they
// create, so that it is destroyed after them: locals go in reverse order.
class ProjectSetup : public CoreSetup {
public:
    // The start function has to be stored in the application data before projectInitialize is
    // called on that data. A result of 1 means the module started; the failed start at the end of
    // these tests gives 0.
    ProjectSetup() : CoreSetup(false)
    {
        get()->m_projectInitialize = &projectInitialize;
        // An ASSERT cannot be used in a constructor, since it returns from the function. A failed
        // start is therefore reported here and the test body still runs, so errors about missing
        // classes that follow may have their cause in this line.
        EXPECT_EQ(1, get()->projectInitialize());
    }
};

}  // namespace

// Both ways of creating a registered class make an object of the C++ class
// (what the classes answer is in the module's identity table); another type
// name finds nothing.
TEST(ProjectClasses, RegisteredByNameAndByClassGUID)
{
    // Has to come before the loop: without the started module the registry has none of these
    // classes, as AFailedStartRegistersNoClass shows.
    ProjectSetup setup;
    for (const ProjectClass& item : kClasses) {
        Owned<IObject> byName(vek_createObjectFromName(String(item.m_className)));
        // A null result ends the whole test and not just this pass, so the rows after it stay
        // unchecked in that run.
        ASSERT_NE(nullptr, byName.get()) << item.m_className;
        EXPECT_TRUE(item.m_isOfClass(byName.get())) << item.m_className;
        // For a template the GUID alone is ambiguous. Both Element2D rows pass the same GUID, and
        // "float" or "double" has to select the instance; the check below would notice a swap,
        // because Element2D<float> and Element2D<double> are different types to dynamic_cast.
        Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(*item.m_classGUID, String(item.m_typeName)));
        ASSERT_NE(nullptr, byGUID.get()) << item.m_className;
        EXPECT_TRUE(item.m_isOfClass(byGUID.get())) << item.m_className;
        // The rows use an empty type name, "float" or "double", so "int32" matches none of them.
        // The lookup must miss and not fall back to another instance with the same GUID.
        EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(*item.m_classGUID, String("int32")));
    }
}

// Each call gives a new object of count 0 that one release destroys.
TEST(ProjectClasses, SlotsCreateTheirClass)
{
    ProjectSetup setup;
    for (const ProjectClass& item : kClasses) {
        // Tells an empty slot from a creator that returns null: the first stops here with the slot
        // number, the second at the checks below with the class name.
        ASSERT_NE(nullptr, setup->m_project->getEntry<CreateFunction>(item.m_slot)) << item.m_slot;
        // The call takes no slot number. The interface's vek_createObject picks the slot itself,
        // so an object of another class means that the slot was filled with, or read for, the
        // wrong class.
        Owned<IObject> first(item.m_createObject());
        Owned<IObject> second(item.m_createObject());
        ASSERT_NE(nullptr, first.get()) << item.m_className;
        ASSERT_NE(nullptr, second.get()) << item.m_className;
        // Both objects are alive at this point, so equal addresses could only mean that the
        // factory hands out one shared object.
        EXPECT_NE(first.get(), second.get());
        EXPECT_TRUE(item.m_isOfClass(first.get())) << item.m_className;
        // With a std::string on one side the comparison is of the characters; two plain char
        // pointers would be compared by address.
        EXPECT_EQ(item.m_className, std::string(first->getClassName().getData()));
        EXPECT_EQ(0u, first->getReferenceCount());
        // The first object goes while the second is still held. The two checks after it then read
        // the second again, which shows that its count and name do not depend on the first.
        first.reset(nullptr);
        EXPECT_EQ(0u, second->getReferenceCount());
        EXPECT_EQ(item.m_className, std::string(second->getClassName().getData()));
    }
}

// Without application data, and before the module fills the table, each
// factory gives null with one line naming its factory.
TEST(ProjectClasses, FactoriesWithoutTheModuleGiveNull)
{
    // Guards the loop below. Application data left over from another test would lead to a
    // different message, and the failures would then point at the factories instead of at the
    // leftover.
    ASSERT_EQ(nullptr, vek_getApplicationData());
    for (const ProjectClass& item : kClasses) {
        // A fresh capture in every pass keeps the rows apart: the check for exactly one line would
        // fail from the second row on if lines added up.
        LogCapture capture;
        EXPECT_EQ(nullptr, item.m_createObject());
        // Has to be an ASSERT, since the lines below index the first element.
        ASSERT_EQ(1u, loggedLines().size());
        // The instance's signature, as gcc or clang writes it.
        const std::string& function = loggedLines()[0].m_function;
        const std::string name(item.m_interfaceName);
        // Either spelling is accepted, so the test does not depend on which compiler built it. For
        // the Template row they are "T* vek_createObject() [with T = vek::ITemplate]" and
        // "vek::ITemplate *vek_createObject()".
        EXPECT_TRUE(function == "T* vek_createObject() [with T = " + name + "]" ||
                    function == name + " *vek_createObject()")
            << function;
        // The message carries the factory name, such as Element2D_float_, and not the class name
        // Element2D{float}.
        EXPECT_EQ(std::string("Application data is NULL, cannot create object from name ") + item.m_factoryName +
                      ". Return NULL",
                  loggedLines()[0].m_message);
    }
    // Created between the two loops on purpose: from here on there is application data with a
    // factory table, but the project module has not been started, so the same calls fail for the
    // second reason.
    CoreSetup setup(true);
    for (const ProjectClass& item : kClasses) {
        LogCapture capture;
        EXPECT_EQ(nullptr, item.m_createObject());
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("common", loggedLines()[0].m_module);
        // Ties the row's slot to the slot its interface really asks for. The Template row, slot 6,
        // expects "No creator in the project factory slot 6, cannot create object from name
        // Template. Return NULL".
        EXPECT_EQ(std::string("No creator in the project factory slot ") + std::to_string(item.m_slot) +
                      ", cannot create object from name " + item.m_factoryName + ". Return NULL",
                  loggedLines()[0].m_message);
    }
}

// A start that fails at its last dependency registers no class.
TEST(ProjectClasses, AFailedStartRegistersNoClass)
{
    CoreSetup setup(false);
    // Set by hand before the start, so that projectInitialize already finds this dependency
    // failed.
    setup->m_languageState = VEK_MODULE_FAILED;
    setup->m_projectInitialize = &projectInitialize;
    EXPECT_EQ(0, setup->projectInitialize());
    // Every row is tried, so a start that registered some classes before noticing the failure
    // would be caught. The name registry and the slot table are checked separately, as either
    // could be filled without the other.
    for (const ProjectClass& item : kClasses) {
        EXPECT_EQ(nullptr, vek_createObjectFromName(String(item.m_className)));
        EXPECT_EQ(nullptr, setup->m_project->getEntry<CreateFunction>(item.m_slot));
    }
}

}  // namespace test_project_classes

namespace test_project_classes {

namespace {

// The class GUIDs an identity walk can meet, by bit.
struct IdentityGUID {
    // Matched as text against the names in a chain. A chain name needs an entry here: the test
    // walks this list and looks into the chain, so a name found only in a chain would go untested.
    const char* m_name;
    const GUID_t* m_guid;
};

// The order here has no effect on the result. Whether the object or its inner object must answer
// depends on the position in the chain.
const IdentityGUID kIdentityGUIDs[] = {
    {"InstanceElement2D", &VEK_INSTANCE_ELEMENT_2D_CLASS_GUID},
    {"InstanceElement3D", &VEK_INSTANCE_ELEMENT_3D_CLASS_GUID},
    {"MultiAspectElement2D", &VEK_MULTI_ASPECT_ELEMENT_2D_CLASS_GUID},
    {"MultiAspectElement3D", &VEK_MULTI_ASPECT_ELEMENT_3D_CLASS_GUID},
    {"ElementAspect", &VEK_ELEMENT_ASPECT_CLASS_GUID},
    {"Element2D", &VEK_ELEMENT_2D_CLASS_GUID},
    {"Element3D", &VEK_ELEMENT_3D_CLASS_GUID},
    {"Element", &VEK_ELEMENT_CLASS_GUID},
    {"TreeNodeListOfObjects", &VEK_TREE_NODE_LIST_OF_OBJECTS_CLASS_GUID},
    {"Template2D", &VEK_TEMPLATE_2D_CLASS_GUID},
    {"Template3D", &VEK_TEMPLATE_3D_CLASS_GUID},
    {"Template", &VEK_TEMPLATE_CLASS_GUID},
    {"Resource", &VEK_RESOURCE_CLASS_GUID},
    {"GraphicsAttribute", &VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID},
    {"PhysicsAttribute", &VEK_PHYSICS_ATTRIBUTE_CLASS_GUID},
    {"AudioAttribute", &VEK_AUDIO_ATTRIBUTE_CLASS_GUID},
    {"Object", &VEK_OBJECT_CLASS_GUID},
};

// The GUIDs a class answers true for, by name: first its own levels, which
// answer queryInterface with the object itself, then those of its inner
// object, which answer it with that object.
struct IdentityChain {
    const char* m_className;
    // Counts from the front of m_chain. Element has 1, so "Element" at index 0 is answered by the
    // object, and "TreeNodeListOfObjects" and "Object" by the inner object.
    size_t m_ownLevels;
    // Ordered from the class itself towards Object. The order matters, because a name's index is
    // compared with m_ownLevels.
    std::vector<std::string> m_chain;
};

// Each class template stands here with one of its two types, some with float and some with double.
// A new level in a class needs its name in the chain and, if the object itself answers for it, a
// higher count.
const IdentityChain kIdentityChains[] = {
    {"Element", 1, {"Element", "TreeNodeListOfObjects", "Object"}},
    {"Element2D{float}", 2, {"Element2D", "Element", "TreeNodeListOfObjects", "Object"}},
    {"Element3D{double}", 2, {"Element3D", "Element", "TreeNodeListOfObjects", "Object"}},
    {"InstanceElement2D{double}", 3, {"InstanceElement2D", "Element2D", "Element", "TreeNodeListOfObjects", "Object"}},
    {"InstanceElement3D{float}", 3, {"InstanceElement3D", "Element3D", "Element", "TreeNodeListOfObjects", "Object"}},
    {"MultiAspectElement2D{float}", 3,
     {"MultiAspectElement2D", "Element2D", "Element", "TreeNodeListOfObjects", "Object"}},
    {"MultiAspectElement3D{double}", 3,
     {"MultiAspectElement3D", "Element3D", "Element", "TreeNodeListOfObjects", "Object"}},
    {"ElementAspect", 1, {"ElementAspect", "Object"}},
    {"Template", 1, {"Template", "Resource", "Object"}},
    {"Template2D{double}", 2, {"Template2D", "Template", "Resource", "Object"}},
    {"Template3D{float}", 2, {"Template3D", "Template", "Resource", "Object"}},
    {"GraphicsAttribute", 1, {"GraphicsAttribute", "Object"}},
    {"PhysicsAttribute", 1, {"PhysicsAttribute", "Object"}},
    {"AudioAttribute", 1, {"AudioAttribute", "Object"}},
};

}  // namespace

// Who answers the GUIDs of a class's chain (which GUIDs it answers is in the
// module's identity table): the levels of the class answer queryInterface
// with the object itself, the inner object's GUIDs with the inner object.
TEST(ProjectClasses, IdentityChains)
{
    ProjectSetup setup;
    for (const IdentityChain& row : kIdentityChains) {
        Owned<IObject> object(vek_createObjectFromName(String(row.m_className)));
        ASSERT_NE(nullptr, object.get()) << row.m_className;
        for (const IdentityGUID& guid : kIdentityGUIDs) {
            const auto at = std::find(row.m_chain.begin(), row.m_chain.end(), guid.m_name);
            // GUIDs outside the chain are passed over, so this test says nothing about what they
            // answer.
            if (at == row.m_chain.end()) {
                continue;
            }
            // The answer is compared as an address and not released here.
            IObject* answer = object->queryInterface(*guid.m_guid);
            // For InstanceElement2D{double} with 3 own levels, Element at index 2 must give the
            // object itself, while TreeNodeListOfObjects at index 3 must give another one. The
            // cast is for the signed iterator difference, which cannot be negative once the name
            // was found.
            if (static_cast<size_t>(at - row.m_chain.begin()) < row.m_ownLevels) {
                EXPECT_EQ(object.get(), answer) << row.m_className << " " << guid.m_name;
            } else {
                // Needed beside the next check, which a null answer would pass as well.
                EXPECT_NE(nullptr, answer) << row.m_className << " " << guid.m_name;
                EXPECT_NE(object.get(), answer) << row.m_className << " " << guid.m_name;
            }
        }
    }
}

}  // namespace test_project_classes
