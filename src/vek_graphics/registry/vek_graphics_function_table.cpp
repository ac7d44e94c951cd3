/*
 * Ties each graphics class to a numbered slot and publishes the module through two separate passes
 * over one constant array. The first pass calls each row's register function, which makes the
 * class known to the application data. The second stores each row's create function in the factory
 * table under the row's index, then adds four free functions in the slots behind the classes. The
 * array's order is therefore the slot numbering, and both passes rely on it. Neither pass calls
 * the other, and the array itself is never changed.
 */
#include "vek_graphics/registry/vek_graphics_function_table.h"

#include "vek_common/object/vek_registries.h"
#include "vek_common/rendering/vek_graphics_functions.h"
#include "vek_graphics/attributes/vek_drawing_attribute.h"
#include "vek_graphics/attributes/vek_material_graphics_attribute.h"
#include "vek_graphics/attributes/vek_mesh_graphics_attribute.h"
#include "vek_graphics/attributes/vek_texture_graphics_attribute.h"
#include "vek_graphics/buffers/vek_device_command_buffer_2d.h"
#include "vek_graphics/buffers/vek_device_command_buffer_3d.h"
#include "vek_graphics/buffers/vek_device_index_buffer.h"
#include "vek_graphics/buffers/vek_device_path_buffer.h"
#include "vek_graphics/buffers/vek_device_storage_buffer.h"
#include "vek_graphics/buffers/vek_device_uniform_buffer.h"
#include "vek_graphics/buffers/vek_device_vertex_buffer.h"
#include "vek_graphics/buffers/vek_uniform_buffer.h"
#include "vek_graphics/buffers/vek_uniform_buffer_descriptor.h"
#include "vek_graphics/buffers/vek_vertex_attributes_layout.h"
#include "vek_graphics/context/vek_draw_2d_rendering_layer.h"
#include "vek_graphics/context/vek_draw_3d_rendering_layer.h"
#include "vek_graphics/context/vek_graphics_context.h"
#include "vek_graphics/device/vek_device_drawables.h"
#include "vek_graphics/engines/vek_graphics_engine.h"
#include "vek_graphics/engines/vek_graphics_engine_2d.h"
#include "vek_graphics/engines/vek_graphics_engine_3d.h"
#include "vek_graphics/engines/vek_illustrator_engine.h"
#include "vek_graphics/device/vek_device_font_face.h"
#include "vek_graphics/device/vek_graphics_device.h"
#include "vek_graphics/device/vek_graphics_device_selection.h"
#include "vek_graphics/device/vek_graphics_shader_generator.h"
#include "vek_graphics/materials/vek_computing_material_nodes.h"
#include "vek_graphics/materials/vek_device_material.h"
#include "vek_graphics/materials/vek_image_texture_2d_material_node.h"
#include "vek_graphics/materials/vek_lighting_material_stage.h"
#include "vek_graphics/materials/vek_material.h"
#include "vek_graphics/materials/vek_material_node.h"
#include "vek_graphics/materials/vek_material_stage.h"
#include "vek_graphics/materials/vek_material_stage_kinds.h"
#include "vek_graphics/materials/vek_pattern_texture_2d_material_nodes.h"
#include "vek_graphics/materials/vek_shader_program_texture_2d_material_node.h"
#include "vek_graphics/materials/vek_value_material_nodes.h"
#include "vek_graphics/paths/vek_gpu_path_shader_data.h"
#include "vek_graphics/paths/vek_gpu_path_shapes.h"
#include "vek_graphics/shaders/vek_glsl_generator.h"
#include "vek_graphics/textures/vek_device_image_textures.h"
#include "vek_graphics/textures/vek_device_light.h"
#include "vek_graphics/textures/vek_device_texture.h"
#include "vek_graphics/textures/vek_image_texture_2d.h"
#include "vek_graphics/textures/vek_image_textures_1d_3d.h"
#include "vek_graphics/textures/vek_texture.h"

namespace vek {

namespace {

// One row per class slot, in slot order: how the class is registered and
// how its create function goes into the table. Classes not yet in the build
// have an empty row; DeviceLight is in the table only.
struct GraphicsClassRow {
    // Null for a class that has a slot but is not registered, as in DeviceLight's row;
    // registerGraphicsClasses skips such a row.
    void (*m_register)();
    // Gets the slot as an argument instead of storing it in the row, so a class's number is given
    // by its position in the array alone and cannot disagree with a second copy.
    void (*m_store)(GraphicsFactoryTable& p_table, uint32_t p_slot);
};

template <typename T, typename I>
void storeCreateFunction(GraphicsFactoryTable& p_table, uint32_t p_slot)
{
    p_table.setEntry(p_slot, &createGraphicsObject<T, I>);
}

// Names the class once for both pointers, so a row cannot register one class and create another. A
// class name containing a comma, such as a template with two arguments, would be split by the
// preprocessor and needs an alias first.
#define VEK_GRAPHICS_CLASS(p_class, p_interface) \
    GraphicsClassRow { &vek_addObjectAllocator<p_class>, &storeCreateFunction<p_class, p_interface> }
// For a class that can be created through the table but must stay out of the registration pass:
// the null first member is what keeps it out.
#define VEK_GRAPHICS_TABLE_ONLY_CLASS(p_class, p_interface) \
    GraphicsClassRow { nullptr, &storeCreateFunction<p_class, p_interface> }

// The position of a row is its slot: Material is row 26, so slot 26 creates a Material and returns
// it as IMaterial. A row inserted or removed in the middle shifts the slot of each row after it,
// so new classes belong at the end, together with a matching slot constant. The numbers in the row
// comments are for readers only; the compiler does not compare them with the positions. The rows
// hold nothing but function addresses and null, so the array is filled in before any code runs and
// can be used during static initialisation.
const GraphicsClassRow kGraphicsClasses[] = {
    VEK_GRAPHICS_CLASS(MaterialGraphicsAttribute, IMaterialGraphicsAttribute),  // 0 MaterialGraphicsAttribute
    VEK_GRAPHICS_CLASS(TextureGraphicsAttribute, ITextureGraphicsAttribute),  // 1 TextureGraphicsAttribute
    VEK_GRAPHICS_CLASS(DrawingAttribute, IDrawingAttribute),  // 2 DrawingAttribute
    VEK_GRAPHICS_CLASS(MeshGraphicsAttribute, IMeshGraphicsAttribute),  // 3 MeshGraphicsAttribute
    VEK_GRAPHICS_CLASS(MaterialNode, IMaterialNode),  // 4 MaterialNode
    VEK_GRAPHICS_CLASS(ScalarMaterialNode, IScalarMaterialNode),  // 5 ScalarMaterialNode
    VEK_GRAPHICS_CLASS(Vector2MaterialNode, IVector2MaterialNode),  // 6 Vector2MaterialNode
    VEK_GRAPHICS_CLASS(Vector3MaterialNode, IVector3MaterialNode),  // 7 Vector3MaterialNode
    VEK_GRAPHICS_CLASS(Vector4MaterialNode, IVector4MaterialNode),  // 8 Vector4MaterialNode
    VEK_GRAPHICS_CLASS(Matrix3x3MaterialNode, IMatrix3x3MaterialNode),  // 9 Matrix3x3MaterialNode
    VEK_GRAPHICS_CLASS(Matrix4x4MaterialNode, IMatrix4x4MaterialNode),  // 10 Matrix4x4MaterialNode
    VEK_GRAPHICS_CLASS(ColorRGBMaterialNode, IColorRGBMaterialNode),  // 11 ColorRGBMaterialNode
    VEK_GRAPHICS_CLASS(ColorRGBAMaterialNode, IColorRGBAMaterialNode),  // 12 ColorRGBAMaterialNode
    VEK_GRAPHICS_CLASS(PatternTexture2DMaterialNode, IPatternTexture2DMaterialNode),  // 13 PatternTexture2DMaterialNode
    VEK_GRAPHICS_CLASS(LinearPatternTexture2DMaterialNode, ILinearPatternTexture2DMaterialNode),  // 14 LinearPatternTexture2DMaterialNode
    VEK_GRAPHICS_CLASS(RadialPatternTexture2DMaterialNode, IRadialPatternTexture2DMaterialNode),  // 15 RadialPatternTexture2DMaterialNode
    VEK_GRAPHICS_CLASS(ShaderProgramTexture2DMaterialNode, IShaderProgramTexture2DMaterialNode),  // 16 ShaderProgramTexture2DMaterialNode
    VEK_GRAPHICS_CLASS(ImageTexture2DMaterialNode, IImageTexture2DMaterialNode),  // 17 ImageTexture2DMaterialNode
    VEK_GRAPHICS_CLASS(OperatorMaterialNode, IOperatorMaterialNode),  // 18 OperatorMaterialNode
    VEK_GRAPHICS_CLASS(FunctionMaterialNode, IFunctionMaterialNode),  // 19 FunctionMaterialNode
    VEK_GRAPHICS_CLASS(MaterialStage, IMaterialStage),  // 20 MaterialStage
    VEK_GRAPHICS_CLASS(DisplacementMaterialStage, IDisplacementMaterialStage),  // 21 DisplacementMaterialStage
    VEK_GRAPHICS_CLASS(BaseColorMaterialStage, IBaseColorMaterialStage),  // 22 BaseColorMaterialStage
    VEK_GRAPHICS_CLASS(LightingMaterialStage, ILightingMaterialStage),  // 23 LightingMaterialStage
    VEK_GRAPHICS_CLASS(OpacityMaterialStage, IOpacityMaterialStage),  // 24 OpacityMaterialStage
    VEK_GRAPHICS_CLASS(EmissiveMaterialStage, IEmissiveMaterialStage),  // 25 EmissiveMaterialStage
    VEK_GRAPHICS_CLASS(Material, IMaterial),  // 26 Material
    VEK_GRAPHICS_CLASS(Texture, ITexture),  // 27 Texture
    VEK_GRAPHICS_CLASS(Texture1D, ITexture1D),  // 28 Texture1D
    VEK_GRAPHICS_CLASS(ImageTexture1D, IImageTexture1D),  // 29 ImageTexture1D
    VEK_GRAPHICS_CLASS(Texture2D, ITexture2D),  // 30 Texture2D
    VEK_GRAPHICS_CLASS(ImageTexture2D, IImageTexture2D),  // 31 ImageTexture2D
    VEK_GRAPHICS_CLASS(Texture3D, ITexture3D),  // 32 Texture3D
    VEK_GRAPHICS_CLASS(ImageTexture3D, IImageTexture3D),  // 33 ImageTexture3D
    VEK_GRAPHICS_CLASS(UniformBuffer, IUniformBuffer),  // 34 UniformBuffer
    VEK_GRAPHICS_CLASS(UniformBufferDescriptor, IUniformBufferDescriptor),  // 35 UniformBufferDescriptor
    VEK_GRAPHICS_CLASS(VertexAttributesLayout, IVertexAttributesLayout),  // 36 VertexAttributesLayout
    VEK_GRAPHICS_CLASS(GraphicsContext, IGraphicsContext),  // 37 GraphicsContext
    VEK_GRAPHICS_CLASS(GraphicsShaderGenerator, IGraphicsShaderGenerator),  // 38 GraphicsShaderGenerator
    VEK_GRAPHICS_CLASS(GraphicsDevice, IGraphicsDevice),  // 39 GraphicsDevice
    VEK_GRAPHICS_CLASS(Draw2DRenderingLayer, IDraw2DRenderingLayer),  // 40 Draw2DRenderingLayer
    VEK_GRAPHICS_CLASS(Draw3DRenderingLayer, IDraw3DRenderingLayer),  // 41 Draw3DRenderingLayer
    VEK_GRAPHICS_CLASS(DeviceTexture, IDeviceTexture),  // 42 DeviceTexture
    VEK_GRAPHICS_CLASS(DeviceTexture1D, IDeviceTexture1D),  // 43 DeviceTexture1D
    VEK_GRAPHICS_CLASS(DeviceImageTexture1D, IDeviceImageTexture1D),  // 44 DeviceImageTexture1D
    VEK_GRAPHICS_CLASS(DeviceTexture2D, IDeviceTexture2D),  // 45 DeviceTexture2D
    VEK_GRAPHICS_CLASS(DeviceImageTexture2D, IDeviceImageTexture2D),  // 46 DeviceImageTexture2D
    VEK_GRAPHICS_CLASS(DeviceTexture3D, IDeviceTexture3D),  // 47 DeviceTexture3D
    VEK_GRAPHICS_CLASS(DeviceImageTexture3D, IDeviceImageTexture3D),  // 48 DeviceImageTexture3D
    VEK_GRAPHICS_CLASS(DeviceVertexBuffer, IDeviceVertexBuffer),  // 49 DeviceVertexBuffer
    VEK_GRAPHICS_CLASS(DeviceIndexBuffer, IDeviceIndexBuffer),  // 50 DeviceIndexBuffer
    VEK_GRAPHICS_CLASS(DeviceUniformBuffer, IDeviceUniformBuffer),  // 51 DeviceUniformBuffer
    VEK_GRAPHICS_CLASS(DeviceMaterial, IDeviceMaterial),  // 52 DeviceMaterial
    VEK_GRAPHICS_CLASS(DeviceCommandBuffer2D, IDeviceCommandBuffer2D),  // 53 DeviceCommandBuffer2D
    VEK_GRAPHICS_CLASS(DeviceCommandBuffer3D, IDeviceCommandBuffer3D),  // 54 DeviceCommandBuffer3D
    VEK_GRAPHICS_CLASS(DeviceDrawable, IDeviceDrawable),  // 55 DeviceDrawable
    VEK_GRAPHICS_CLASS(DeviceWindowDrawable, IDeviceWindowDrawable),  // 56 DeviceWindowDrawable
    VEK_GRAPHICS_CLASS(DeviceOffscreenDrawable, IDeviceOffscreenDrawable),  // 57 DeviceOffscreenDrawable
    VEK_GRAPHICS_CLASS(GLSLGenerator, IGLSLGenerator),  // 58 GLSLGenerator
    VEK_GRAPHICS_CLASS(GraphicsEngine, IGraphicsEngine),  // 59 GraphicsEngine
    VEK_GRAPHICS_CLASS(IllustratorEngine, IIllustratorEngine),  // 60 IllustratorEngine
    VEK_GRAPHICS_CLASS(GraphicsEngine2D, IGraphicsEngine2D),  // 61 GraphicsEngine2D
    VEK_GRAPHICS_CLASS(GraphicsEngine3D, IGraphicsEngine3D),  // 62 GraphicsEngine3D
    VEK_GRAPHICS_CLASS(DeviceFontFace, IDeviceFontFace),  // 63 DeviceFontFace
    VEK_GRAPHICS_TABLE_ONLY_CLASS(DeviceLight, IDeviceLight),  // 64 DeviceLight
    VEK_GRAPHICS_CLASS(DevicePathBuffer, IDevicePathBuffer),  // 65 DevicePathBuffer
    VEK_GRAPHICS_CLASS(DeviceStorageBuffer, IDeviceStorageBuffer),  // 66 DeviceStorageBuffer
};

#undef VEK_GRAPHICS_CLASS
#undef VEK_GRAPHICS_TABLE_ONLY_CLASS

// The rows run from 0 to 66, so the slot count must be 67. With 8-byte function pointers a row
// takes 16 bytes, and 1072 / 16 gives 67. The loop in fillGraphicsFunctionTable counts up to the
// constant and indexes the array with it, so this equality also keeps it within bounds. Only the
// count is checked: two rows that swap places still compile, and their slots would then create
// each other's class.
static_assert(sizeof(kGraphicsClasses) / sizeof(kGraphicsClasses[0]) == VEK_GRAPHICS_CLASS_SLOT_COUNT,
              "one row per graphics class slot");

// Slots 67 to 70, each typed as its dispatcher calls it; null while the
// function is not part of the build.
const CreateGPUGraphicsDeviceFunction kCreateGPUGraphicsDevice = &extern_createGPUGraphicsDevice;
// Going through a constant of the declared pointer type lets the compiler compare the function's
// signature with the one its callers expect. Changing the parameters of one of these four
// functions alone then fails to compile here, instead of leaving a mismatched pointer in the
// table.
const CreateSoftwareGraphicsDeviceFunction kCreateSoftwareGraphicsDevice = &extern_createSoftwareGraphicsDevice;
const BuildGPUPathShaderDataFunction kBuildGPUPathShaderData = &extern_buildGPUPathShaderData;
// Callers that come through the table reach the same function that box regions use for their own
// path, so both follow the same rules for a null shape and for an outline without segments.
const BuildGPUPathDataFromShape2DFunction kBuildGPUPathDataFromShape2D = &extern_buildGPUPathDataFromShape2D;

}  // namespace

// Touches only the application data, not the factory table, and takes no lock of its own. Of the
// 67 rows, 66 are registered; row 64, DeviceLight, is passed over.
void registerGraphicsClasses()
{
    // Array order matters here, because when two classes share a name the earlier row is the one
    // that keeps it.
    for (const GraphicsClassRow& row : kGraphicsClasses) {
        if (row.m_register != nullptr) {
            row.m_register();
        }
    }
}

// Writes the class slots first and the four function slots after them. The source data is
// constant, so a second call stores the same entries again.
void fillGraphicsFunctionTable(GraphicsFactoryTable& p_table)
{
    // Held across both groups, so a reader that takes the lock finds either none of this call's
    // entries or all of them. It is released by hand at the end, so a return added in between
    // would have to unlock first.
    p_table.m_lock.writeLock();
    // The index serves as both row number and slot number, which is what binds the array's order
    // to the table's layout.
    for (uint32_t slot = 0; slot < VEK_GRAPHICS_CLASS_SLOT_COUNT; ++slot) {
        // An empty row is skipped without writing, so its slot keeps what it held before. Each row
        // in the array at present has a store function.
        if (kGraphicsClasses[slot].m_store != nullptr) {
            kGraphicsClasses[slot].m_store(p_table, slot);
        }
    }
    // These four have signatures of their own instead of the create functions' form without
    // parameters, so they have no row and are stored one by one under named slots.
    p_table.setEntry(VEK_GRAPHICS_SLOT_CREATE_GPU_GRAPHICS_DEVICE, kCreateGPUGraphicsDevice);
    p_table.setEntry(VEK_GRAPHICS_SLOT_CREATE_SOFTWARE_GRAPHICS_DEVICE, kCreateSoftwareGraphicsDevice);
    p_table.setEntry(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_SHADER_DATA, kBuildGPUPathShaderData);
    p_table.setEntry(VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D, kBuildGPUPathDataFromShape2D);
    p_table.m_lock.unlock();
}

}  // namespace vek
