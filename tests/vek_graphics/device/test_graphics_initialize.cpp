// The graphics module's start: version check, dependencies, registrations,
// deinitialiser and the function table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_device_font_face.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_light.h"
#include "vek_common/rendering/vek_i_device_texture.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_draw_3d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/rendering/vek_i_graphics_shader_generator.h"
#include "vek_common/rendering/vek_i_image_texture_1d.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_image_texture_3d.h"
#include "vek_common/rendering/vek_i_texture.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/object/vek_test_module_start.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_system/vek_system_initialize.h"

namespace test_graphics_initialize {

using namespace vek;
using namespace vek_test;

namespace {

// Copies the table's entries into a vector, so a snapshot taken before a second start can be
// compared with the table after it.
std::vector<FactoryFunction> tableEntries(ApplicationData* p_data)
{
    return factoryTableEntries(p_data->m_graphics, VEK_GRAPHICS_SLOT_COUNT);
}

// Runs the chain's graphics step with nothing but the graphics initialiser
// stored.
bool_t startGraphics(CoreSetup& p_setup)
{
    // Only the graphics slot is written here. A test that wants its own dependency initialisers
    // stores them before calling this helper, and the start is expected to keep them.
    p_setup->m_graphicsInitialize = &graphicsInitialize;
    return p_setup->graphicsInitialize();
}

}  // namespace

TEST(GraphicsInitialize, StartsItsDependenciesRegistersAndFillsTheTable)
{
    // Each test makes its own CoreSetup, so the module states, registries and function table it
    // checks are those of its own start.
    CoreSetup setup(false);
    // An assertion, since the checks below mean nothing after a failed start; the captured log is
    // printed to show which step refused.
    ASSERT_EQ(1, startGraphics(setup)) << setup.logText();
    // The helper stored none of these four, so finding them set shows that the graphics start
    // filled in the default initialisers of its dependencies.
    EXPECT_EQ(&coreInitialize, setup->m_coreInitialize);
    EXPECT_EQ(&pictureInitialize, setup->m_pictureInitialize);
    EXPECT_EQ(&projectInitialize, setup->m_projectInitialize);
    EXPECT_EQ(&systemInitialize, setup->m_systemInitialize);
    // Loops over pointers to members, so one check covers the state field of every module in the
    // list, the graphics module's own included.
    for (int32_t ApplicationData::*state :
         {&ApplicationData::m_commonState, &ApplicationData::m_coreState, &ApplicationData::m_pictureState,
          &ApplicationData::m_projectState, &ApplicationData::m_systemState, &ApplicationData::m_graphicsState}) {
        EXPECT_EQ(VEK_MODULE_INITIALIZED, setup.get()->*state);
    }
    // A refused start logs a line that names the module, so the absence of the word shows that
    // this start had nothing to report.
    EXPECT_EQ(std::string::npos, setup.logText().find("graphics")) << setup.logText();

    // The rows of the classes and functions in the build are filled.
    const std::vector<FactoryFunction> entries = tableEntries(setup.get());
    for (uint32_t slot : {VEK_GRAPHICS_SLOT_GRAPHICS_SHADER_GENERATOR, VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE,
                          VEK_GRAPHICS_SLOT_CREATE_GPU_GRAPHICS_DEVICE,
                          VEK_GRAPHICS_SLOT_CREATE_SOFTWARE_GRAPHICS_DEVICE}) {
        // The slot number is printed because the loop would otherwise not tell which entry is
        // empty.
        EXPECT_NE(nullptr, entries[slot]) << slot;
    }

    // Run once: a second chain call answers from the state.
    const size_t count = deinitializers(setup.get()).size();
    // The chain call looks at the module state first and returns 1 without running the initialiser
    // again. An unchanged deinitialiser count proves it, since a repeated run would add an entry.
    EXPECT_EQ(1, setup->graphicsInitialize());
    EXPECT_EQ(count, deinitializers(setup.get()).size());
}

// The module's classes, registered last and in this order, with what each
// answers: the identity table of the module. DeviceLight is in the function
// table only; a type name finds none of them.
TEST(GraphicsInitialize, RegistersItsClasses)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startGraphics(setup)) << setup.logText();
    // A row holds the class name, its GUID, a type name and the GUIDs of the base classes the
    // object must also answer to. ImageTexture2D, for example, lists Resource, Texture and
    // Texture2D, while GraphicsContext lists no base. The row order is the registration order, so
    // a newly registered class belongs at the matching position and not simply at the end.
    const std::vector<ClassIdentity> classes = {
        {"MaterialGraphicsAttribute", &VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID, "",
         {&VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID}},
        {"TextureGraphicsAttribute", &VEK_TEXTURE_GRAPHICS_ATTRIBUTE_CLASS_GUID, "",
         {&VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID}},
        {"DrawingAttribute", &VEK_DRAWING_ATTRIBUTE_CLASS_GUID, "", {&VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID,
          &VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID}},
        {"MeshGraphicsAttribute", &VEK_MESH_GRAPHICS_ATTRIBUTE_CLASS_GUID, "",
         {&VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID, &VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID}},
        {"MaterialNode", &VEK_MATERIAL_NODE_CLASS_GUID, "", {}},
        {"ScalarMaterialNode", &VEK_SCALAR_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"Vector2MaterialNode", &VEK_VECTOR2_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"Vector3MaterialNode", &VEK_VECTOR3_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"Vector4MaterialNode", &VEK_VECTOR4_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"Matrix3x3MaterialNode", &VEK_MATRIX3X3_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"Matrix4x4MaterialNode", &VEK_MATRIX4X4_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"ColorRGBMaterialNode", &VEK_COLOR_RGB_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"ColorRGBAMaterialNode", &VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"PatternTexture2DMaterialNode", &VEK_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, "",
         {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"LinearPatternTexture2DMaterialNode", &VEK_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, "",
         {&VEK_MATERIAL_NODE_CLASS_GUID, &VEK_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID}},
        {"RadialPatternTexture2DMaterialNode", &VEK_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, "",
         {&VEK_MATERIAL_NODE_CLASS_GUID, &VEK_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID}},
        {"ShaderProgramTexture2DMaterialNode", &VEK_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, "",
         {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"ImageTexture2DMaterialNode", &VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, "",
         {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"OperatorMaterialNode", &VEK_OPERATOR_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"FunctionMaterialNode", &VEK_FUNCTION_MATERIAL_NODE_CLASS_GUID, "", {&VEK_MATERIAL_NODE_CLASS_GUID}},
        {"MaterialStage", &VEK_MATERIAL_STAGE_CLASS_GUID, "", {}},
        {"DisplacementMaterialStage", &VEK_DISPLACEMENT_MATERIAL_STAGE_CLASS_GUID, "",
         {&VEK_MATERIAL_STAGE_CLASS_GUID}},
        {"BaseColorMaterialStage", &VEK_BASE_COLOR_MATERIAL_STAGE_CLASS_GUID, "", {&VEK_MATERIAL_STAGE_CLASS_GUID}},
        {"LightingMaterialStage", &VEK_LIGHTING_MATERIAL_STAGE_CLASS_GUID, "", {&VEK_MATERIAL_STAGE_CLASS_GUID}},
        {"OpacityMaterialStage", &VEK_OPACITY_MATERIAL_STAGE_CLASS_GUID, "", {&VEK_MATERIAL_STAGE_CLASS_GUID}},
        {"EmissiveMaterialStage", &VEK_EMISSIVE_MATERIAL_STAGE_CLASS_GUID, "", {&VEK_MATERIAL_STAGE_CLASS_GUID}},
        {"Material", &VEK_MATERIAL_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID}},
        {"Texture", &VEK_TEXTURE_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID}},
        {"Texture1D", &VEK_TEXTURE_1D_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID, &VEK_TEXTURE_CLASS_GUID}},
        {"ImageTexture1D", &VEK_IMAGE_TEXTURE_1D_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID, &VEK_TEXTURE_CLASS_GUID,
          &VEK_TEXTURE_1D_CLASS_GUID}},
        {"Texture2D", &VEK_TEXTURE_2D_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID, &VEK_TEXTURE_CLASS_GUID}},
        {"ImageTexture2D", &VEK_IMAGE_TEXTURE_2D_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID, &VEK_TEXTURE_CLASS_GUID,
          &VEK_TEXTURE_2D_CLASS_GUID}},
        {"Texture3D", &VEK_TEXTURE_3D_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID, &VEK_TEXTURE_CLASS_GUID}},
        {"ImageTexture3D", &VEK_IMAGE_TEXTURE_3D_CLASS_GUID, "", {&VEK_RESOURCE_CLASS_GUID, &VEK_TEXTURE_CLASS_GUID,
          &VEK_TEXTURE_3D_CLASS_GUID}},
        {"UniformBuffer", &VEK_UNIFORM_BUFFER_CLASS_GUID, "", {}},
        {"UniformBufferDescriptor", &VEK_UNIFORM_BUFFER_DESCRIPTOR_CLASS_GUID, "", {}},
        {"VertexAttributesLayout", &VEK_VERTEX_ATTRIBUTES_LAYOUT_CLASS_GUID, "", {}},
        {"GraphicsContext", &VEK_GRAPHICS_CONTEXT_CLASS_GUID, "", {}},
        {"GraphicsShaderGenerator", &VEK_GRAPHICS_SHADER_GENERATOR_CLASS_GUID, "", {}},
        {"GraphicsDevice", &VEK_GRAPHICS_DEVICE_CLASS_GUID, "", {}},
        {"Draw2DRenderingLayer", &VEK_DRAW_2D_RENDERING_LAYER_CLASS_GUID, "", {}},
        {"Draw3DRenderingLayer", &VEK_DRAW_3D_RENDERING_LAYER_CLASS_GUID, "", {}},
        {"DeviceTexture", &VEK_DEVICE_TEXTURE_CLASS_GUID, "", {}},
        {"DeviceTexture1D", &VEK_DEVICE_TEXTURE_1D_CLASS_GUID, "", {&VEK_DEVICE_TEXTURE_CLASS_GUID}},
        {"DeviceImageTexture1D", &VEK_DEVICE_IMAGE_TEXTURE_1D_CLASS_GUID, "", {&VEK_DEVICE_TEXTURE_CLASS_GUID,
          &VEK_DEVICE_TEXTURE_1D_CLASS_GUID}},
        {"DeviceTexture2D", &VEK_DEVICE_TEXTURE_2D_CLASS_GUID, "", {&VEK_DEVICE_TEXTURE_CLASS_GUID}},
        {"DeviceImageTexture2D", &VEK_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID, "", {&VEK_DEVICE_TEXTURE_CLASS_GUID,
          &VEK_DEVICE_TEXTURE_2D_CLASS_GUID}},
        {"DeviceTexture3D", &VEK_DEVICE_TEXTURE_3D_CLASS_GUID, "", {&VEK_DEVICE_TEXTURE_CLASS_GUID}},
        {"DeviceImageTexture3D", &VEK_DEVICE_IMAGE_TEXTURE_3D_CLASS_GUID, "", {&VEK_DEVICE_TEXTURE_CLASS_GUID,
          &VEK_DEVICE_TEXTURE_3D_CLASS_GUID}},
        {"DeviceVertexBuffer", &VEK_DEVICE_VERTEX_BUFFER_CLASS_GUID, "", {}},
        {"DeviceIndexBuffer", &VEK_DEVICE_INDEX_BUFFER_CLASS_GUID, "", {}},
        {"DeviceUniformBuffer", &VEK_DEVICE_UNIFORM_BUFFER_CLASS_GUID, "", {}},
        {"DeviceMaterial", &VEK_DEVICE_MATERIAL_CLASS_GUID, "", {}},
        {"DeviceCommandBuffer2D", &VEK_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID, "", {}},
        {"DeviceCommandBuffer3D", &VEK_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID, "", {}},
        {"DeviceDrawable", &VEK_DEVICE_DRAWABLE_CLASS_GUID, "", {}},
        {"DeviceWindowDrawable", &VEK_DEVICE_WINDOW_DRAWABLE_CLASS_GUID, "", {&VEK_DEVICE_DRAWABLE_CLASS_GUID}},
        {"DeviceOffscreenDrawable", &VEK_DEVICE_OFFSCREEN_DRAWABLE_CLASS_GUID, "", {&VEK_DEVICE_DRAWABLE_CLASS_GUID}},
        {"GLSLGenerator", &VEK_GLSL_GENERATOR_CLASS_GUID, "", {&VEK_GRAPHICS_SHADER_GENERATOR_CLASS_GUID}},
        {"GraphicsEngine", &VEK_GRAPHICS_ENGINE_CLASS_GUID, "", {}},
        {"IllustratorEngine", &VEK_ILLUSTRATOR_ENGINE_CLASS_GUID, "", {&VEK_GRAPHICS_ENGINE_CLASS_GUID}},
        {"GraphicsEngine2D", &VEK_GRAPHICS_ENGINE_2D_CLASS_GUID, "", {&VEK_GRAPHICS_ENGINE_CLASS_GUID}},
        {"GraphicsEngine3D", &VEK_GRAPHICS_ENGINE_3D_CLASS_GUID, "", {&VEK_GRAPHICS_ENGINE_CLASS_GUID}},
        {"DeviceFontFace", &VEK_DEVICE_FONT_FACE_CLASS_GUID, "", {}},
        {"DevicePathBuffer", &VEK_DEVICE_PATH_BUFFER_CLASS_GUID, "", {}},
        {"DeviceStorageBuffer", &VEK_DEVICE_STORAGE_BUFFER_CLASS_GUID, "", {}},
    };
    // The list also holds the classes of the modules started earlier, so only its tail belongs to
    // the graphics module.
    const std::vector<std::string> registered = registeredClassNames(setup.get());
    // Guards the unsigned subtraction below, which would wrap around to a huge index if fewer
    // names were registered than the table has rows.
    ASSERT_LE(classes.size(), registered.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        // Aligns the table with the end of the list. With 5 registered names and 3 rows, row 0 is
        // compared with entry 5 - 3 + 0 = 2 and row 2 with entry 4.
        EXPECT_EQ(classes[i].m_name, registered[registered.size() - classes.size() + i]);
    }
    expectClassIdentities(classes);
    // An empty name means that nothing could be created under it. FactoriesCreateTheirClasses
    // covers the other half, where the factory does make a DeviceLight.
    EXPECT_EQ("", createdClassName("DeviceLight"));
    // The GUID alone is registered, so pairing it with a type name must fail and not fall back to
    // the plain class.
    EXPECT_EQ(nullptr, vek_createObjectFromGUIDAndTypeName(VEK_GRAPHICS_DEVICE_CLASS_GUID, String("float")));
}

// Called directly a second time, every step runs again: the registries keep
// their entries, the table gets the same functions, and the deinitialiser
// is listed twice.
TEST(GraphicsInitialize, ADirectSecondCallRepeatsTheSteps)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startGraphics(setup));
    // The sizes are taken after the first start, so any growth seen later comes from the second
    // call alone.
    const uint64_t names = setup->m_objectAllocatorsByName.getSize();
    const uint64_t pairs = setup->m_objectAllocatorsByGUIDAndTypeName.getSize();
    // A copy is needed here, because the second call writes to the same table.
    const std::vector<FactoryFunction> entries = tableEntries(setup.get());
    // Calling the function itself goes past the state check of the chain, which is what makes the
    // steps run twice.
    EXPECT_EQ(1, graphicsInitialize(setup.get()));
    // Registering a name again must replace or keep its entry; a growing size would mean
    // duplicates.
    EXPECT_EQ(names, setup->m_objectAllocatorsByName.getSize());
    EXPECT_EQ(pairs, setup->m_objectAllocatorsByGUIDAndTypeName.getSize());
    EXPECT_EQ(entries, tableEntries(setup.get()));
    const std::vector<ModuleDeinitializeFunction> functions = deinitializers(setup.get());
    // Must stop the test when it fails, because the next two lines index the vector.
    ASSERT_GE(functions.size(), 2u);
    // The newest entry is at the front, so the two graphics runs occupy positions 0 and 1, ahead
    // of the dependencies.
    EXPECT_EQ(&graphicsDeinitialize, functions[0]);
    EXPECT_EQ(&graphicsDeinitialize, functions[1]);
}

// The module started last stops first; with the application data present
// its deinitialiser logs nothing.
TEST(GraphicsInitialize, DeinitialisersRunGraphicsFirst)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startGraphics(setup));
    // The helper needs a completed start, since it is given the deinitialiser expected to be first
    // in the list.
    expectModuleStopsFirstAndQuietly(setup.get(), &graphicsDeinitialize, "graphics");
}

// A patch difference is accepted; a minor or major one is refused with the
// application's version first and nothing started.
TEST(GraphicsInitialize, ChecksMajorAndMinorVersion)
{
    struct Case {
        uint64_t m_version;
        // Null marks a version that must be accepted; otherwise it is the version text expected at
        // the start of the refusal.
        const char* m_text;
    };
    // The module was built for 1.6.0, as the expected message says. 1.6.9 differs in the patch
    // number alone and passes, 1.7.0 fails on the minor number and 2.6.0 on the major one.
    const Case cases[] = {{vek_makeVersion(1, 6, 9), nullptr},
                          {vek_makeVersion(1, 7, 0), "1.7.0"},
                          {vek_makeVersion(2, 6, 0), "2.6.0"}};
    for (const Case& item : cases) {
        // A new setup for each version, so that the accepted first case does not leave initialised
        // modules behind for the refused ones.
        CoreSetup setup(false);
        // Has to be changed before the start, because the version check is the first thing the
        // start does.
        setup->m_frameworkVersion = item.m_version;
        // Opened after the setup, so the line count below covers the start attempt alone.
        LogCapture capture;
        // Compares two truth values: the start must succeed exactly when no refusal text is given.
        EXPECT_EQ(item.m_text == nullptr, startGraphics(setup) == 1);
        if (item.m_text == nullptr) {
            continue;
        }
        // Exactly one line is allowed, so a refusal must not be followed by warnings from
        // dependencies. It is asserted because the line is read next.
        ASSERT_EQ(1u, loggedLines().size());
        const LoggedLine& line = loggedLines()[0];
        EXPECT_EQ("graphics", line.m_module);
        EXPECT_EQ(LOG_LEVEL_WARN, line.m_level);
        EXPECT_FALSE(line.m_echo);
        // Searched for and not compared whole, since the recorded function text may hold more than
        // the bare name.
        EXPECT_NE(std::string::npos, line.m_function.find("graphicsInitialize")) << line.m_function;
        // For 1.7.0 this joins to "Application framework version:1.7.0 is incompatible with module
        // framework version:1.6.0. Cannot initialize component module: graphics". The leading
        // std::string is required, as two character pointers cannot be added.
        EXPECT_EQ(std::string("Application framework version:") + item.m_text +
                      " is incompatible with module framework version:1.6.0. "
                      "Cannot initialize component module: graphics",
                  line.m_message);
        // Common is the first dependency, so its untouched state shows that the refusal came
        // before any dependency was started.
        EXPECT_EQ(VEK_MODULE_NOT_INITIALIZED, setup->m_commonState);
        EXPECT_TRUE(setup->m_deinitializeFunctions.isEmpty());
        // Read straight from the table, as a refused start must not have written any factory into
        // it.
        EXPECT_EQ(nullptr, setup->m_graphics->getEntry<FactoryFunction>(VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE));
    }
}

// A failing dependency stops the start with its name; the ones before it
// stay initialised, the later ones are not run and nothing of the module is
// registered or stored.
TEST(GraphicsInitialize, AFailedDependencyStopsTheStart)
{
    // The rows give the order in which the dependencies are started, and the helper relies on it
    // to tell which modules come before the failing one and which after. The first function runs
    // the start; the second holds the checks particular to this module.
    expectAFailedDependencyStopsTheStart(
        "graphics", &ApplicationData::m_graphicsState, &graphicsDeinitialize,
        {{&ApplicationData::m_commonState, "common"},
         {&ApplicationData::m_coreState, "core"},
         {&ApplicationData::m_pictureState, "picture"},
         {&ApplicationData::m_projectState, "project"},
         {&ApplicationData::m_systemState, "system"}},
        [](CoreSetup& p_setup) { return startGraphics(p_setup); },
        [](CoreSetup& p_setup, size_t) {
            // A failed start must leave the application data installed.
            EXPECT_EQ(p_setup.get(), vek_getApplicationData());
            // Checks both ways to the class: it can be created neither by name nor through its
            // table slot.
            EXPECT_EQ("", createdClassName("GraphicsDevice"));
            EXPECT_EQ(nullptr, p_setup->m_graphics->getEntry<FactoryFunction>(VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE));
        });
}

// An initialiser stored before (by main or another module) is the one that
// runs, and it stays stored.
TEST(GraphicsInitialize, KeepsAStoredInitialiser)
{
    // Each wrapper gets its own number, repeated at the end of the row, so the runs are counted
    // separately for each module. The wrapped function is the real initialiser, which lets the
    // start go through to the end.
    expectStoredInitializersKept(
        {
            {&ApplicationData::m_coreInitialize, &countedInitialize<0, &coreInitialize>, 0},
            {&ApplicationData::m_pictureInitialize, &countedInitialize<1, &pictureInitialize>, 1},
            {&ApplicationData::m_projectInitialize, &countedInitialize<2, &projectInitialize>, 2},
            {&ApplicationData::m_systemInitialize, &countedInitialize<3, &systemInitialize>, 3},
        },
        [](CoreSetup& p_setup) { return startGraphics(p_setup); });
}

// Each factory of a class in the build makes a new object of its class with
// reference count 0; DeviceLight comes only from its factory, not by name.
TEST(GraphicsInitialize, FactoriesCreateTheirClasses)
{
    CoreSetup setup(false);
    ASSERT_EQ(1, startGraphics(setup));
    struct Case {
        // A plain function pointer suffices because the lambdas below capture nothing.
        IObject* (*m_create)();
        const char* m_name;
        // A reference to the global GUID, so no copy is made; the aggregate must be initialised
        // with an object that outlives the table.
        const GUID_t& m_guid;
    };
    // The rows use two routes to the function table. Some call vek_createObject with the interface
    // type, the others name the slot and the class directly. Both return an IObject pointer, so
    // the loop can treat every class alike.
    const Case cases[] = {
        {[]() -> IObject* { return vek_createObject<ITexture>(); }, "Texture", VEK_TEXTURE_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<ITexture1D>(); }, "Texture1D", VEK_TEXTURE_1D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IImageTexture1D>(); }, "ImageTexture1D",
         VEK_IMAGE_TEXTURE_1D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<ITexture2D>(); }, "Texture2D", VEK_TEXTURE_2D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IImageTexture2D>(); }, "ImageTexture2D",
         VEK_IMAGE_TEXTURE_2D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<ITexture3D>(); }, "Texture3D", VEK_TEXTURE_3D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IImageTexture3D>(); }, "ImageTexture3D",
         VEK_IMAGE_TEXTURE_3D_CLASS_GUID},
        {[]() -> IObject* {
             // The slot and the class name must belong together; the name is also checked against
             // the object's own answer in the loop.
             return vek_createGraphicsObjectFromSlot<IUniformBuffer>(
                 "", VEK_GRAPHICS_SLOT_UNIFORM_BUFFER, "UniformBuffer");
         },
         "UniformBuffer", VEK_UNIFORM_BUFFER_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IUniformBufferDescriptor>(
                 "", VEK_GRAPHICS_SLOT_UNIFORM_BUFFER_DESCRIPTOR, "UniformBufferDescriptor");
         },
         "UniformBufferDescriptor", VEK_UNIFORM_BUFFER_DESCRIPTOR_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IVertexAttributesLayout>(
                 "", VEK_GRAPHICS_SLOT_VERTEX_ATTRIBUTES_LAYOUT, "VertexAttributesLayout");
         },
         "VertexAttributesLayout", VEK_VERTEX_ATTRIBUTES_LAYOUT_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IGraphicsShaderGenerator>(
                 "", VEK_GRAPHICS_SLOT_GRAPHICS_SHADER_GENERATOR, "GraphicsShaderGenerator");
         },
         "GraphicsShaderGenerator", VEK_GRAPHICS_SHADER_GENERATOR_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IGraphicsDevice>("", VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE,
                                                                      "GraphicsDevice");
         },
         "GraphicsDevice", VEK_GRAPHICS_DEVICE_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceTexture>(); }, "DeviceTexture",
         VEK_DEVICE_TEXTURE_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceTexture1D>(); }, "DeviceTexture1D",
         VEK_DEVICE_TEXTURE_1D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceImageTexture1D>(); }, "DeviceImageTexture1D",
         VEK_DEVICE_IMAGE_TEXTURE_1D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceTexture2D>(); }, "DeviceTexture2D",
         VEK_DEVICE_TEXTURE_2D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceImageTexture2D>(); }, "DeviceImageTexture2D",
         VEK_DEVICE_IMAGE_TEXTURE_2D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceTexture3D>(); }, "DeviceTexture3D",
         VEK_DEVICE_TEXTURE_3D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceImageTexture3D>(); }, "DeviceImageTexture3D",
         VEK_DEVICE_IMAGE_TEXTURE_3D_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IDeviceVertexBuffer>(
                 "", VEK_GRAPHICS_SLOT_DEVICE_VERTEX_BUFFER, "DeviceVertexBuffer");
         },
         "DeviceVertexBuffer", VEK_DEVICE_VERTEX_BUFFER_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IDeviceIndexBuffer>(
                 "", VEK_GRAPHICS_SLOT_DEVICE_INDEX_BUFFER, "DeviceIndexBuffer");
         },
         "DeviceIndexBuffer", VEK_DEVICE_INDEX_BUFFER_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IDeviceUniformBuffer>(
                 "", VEK_GRAPHICS_SLOT_DEVICE_UNIFORM_BUFFER, "DeviceUniformBuffer");
         },
         "DeviceUniformBuffer", VEK_DEVICE_UNIFORM_BUFFER_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IDeviceCommandBuffer2D>(
                 "", VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_2D, "DeviceCommandBuffer2D");
         },
         "DeviceCommandBuffer2D", VEK_DEVICE_COMMAND_BUFFER_2D_CLASS_GUID},
        {[]() -> IObject* {
             return vek_createGraphicsObjectFromSlot<IDeviceCommandBuffer3D>(
                 "", VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_3D, "DeviceCommandBuffer3D");
         },
         "DeviceCommandBuffer3D", VEK_DEVICE_COMMAND_BUFFER_3D_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceLight>(); }, "DeviceLight", VEK_DEVICE_LIGHT_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDraw2DRenderingLayer>(); }, "Draw2DRenderingLayer",
         VEK_DRAW_2D_RENDERING_LAYER_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDraw3DRenderingLayer>(); }, "Draw3DRenderingLayer",
         VEK_DRAW_3D_RENDERING_LAYER_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceDrawable>(); }, "DeviceDrawable",
         VEK_DEVICE_DRAWABLE_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceWindowDrawable>(); }, "DeviceWindowDrawable",
         VEK_DEVICE_WINDOW_DRAWABLE_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceOffscreenDrawable>(); }, "DeviceOffscreenDrawable",
         VEK_DEVICE_OFFSCREEN_DRAWABLE_CLASS_GUID},
        {[]() -> IObject* { return vek_createObject<IDeviceFontFace>(); }, "DeviceFontFace",
         VEK_DEVICE_FONT_FACE_CLASS_GUID},
    };
    // Opened after the start, so it records what the creations, releases and name lookups log and
    // nothing from the initialisation.
    LogCapture capture;
    for (const Case& item : cases) {
        // Adds the class name to any failure, because all rows share the same checks.
        SCOPED_TRACE(item.m_name);
        IObject* first = item.m_create();
        // A second object is made while the first still exists; comparing the two would not rule
        // out a reused address if the first had been released.
        IObject* second = item.m_create();
        ASSERT_NE(nullptr, first);
        // Both pointers are asserted before they are used, since a missing table entry could give
        // null.
        ASSERT_NE(nullptr, second);
        EXPECT_NE(first, second);
        EXPECT_EQ(item.m_name, std::string(first->getClassName().getData()));
        EXPECT_EQ(item.m_guid, first->getClassGUID());
        // The factory hands over an object that nobody holds yet. The caller must retain it or, as
        // here, give it to vek_releaseObject.
        EXPECT_EQ(0u, first->getReferenceCount());
        vek_releaseObject(first);
        vek_releaseObject(second);
        // Compared as std::string, because comparing the two character pointers would test
        // addresses and not text.
        const bool byName = std::string(item.m_name) != "DeviceLight";
        // For "Texture2D" the lookup must return the same name, for "DeviceLight" an empty one.
        EXPECT_EQ(byName ? item.m_name : "", createdClassName(item.m_name));
    }
    // This also covers the failed lookup of DeviceLight, which has to stay silent.
    EXPECT_TRUE(loggedLines().empty());
}

TEST(GraphicsInitialize, RefusesNullApplicationData)
{
    // Runs before the setup exists, so the helper has the global application data to itself.
    expectInitializerRefusesNullApplicationData(&graphicsInitialize, "graphics");
    CoreSetup setup(false);
    // Repeats the call with application data installed: the null argument must be refused by
    // itself, and not be replaced by the global data or overwrite it.
    EXPECT_EQ(0, graphicsInitialize(nullptr));
    EXPECT_EQ(setup.get(), vek_getApplicationData());
}

TEST(GraphicsInitialize, DeinitialiserWarnsOnlyWithoutApplicationData)
{
    // The deinitialiser is handed over as a function, so this check needs no started module.
    expectDeinitializerWarnsOnlyWithoutApplicationData(&graphicsDeinitialize, "graphics");
}

TEST(GraphicsInitializeDeathTest, AMissingFunctionTableEndsTheProcess)
{
    // The child process clears the table pointer before the start, so the assertion on m_graphics
    // must end it with code 1. Because the setup no longer points to the table, a static pointer
    // keeps it reachable. dup2 sends stdout to stderr, where GoogleTest looks for the pattern, and
    // the parentheses are escaped because the pattern is a regular expression.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            [[maybe_unused]] static GraphicsFactoryTable* s_table = setup->m_graphics;  // kept reachable
            setup->m_graphics = nullptr;
            startGraphics(setup);
        },
        testing::ExitedWithCode(1), "assert\\(p_appData->m_graphics != NULL\\)");
}

}  // namespace test_graphics_initialize
