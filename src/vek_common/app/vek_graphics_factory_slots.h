// Slots of the graphics module's function table (the application data's
// m_graphics).
#ifndef VEK_COMMON_APP_VEK_GRAPHICS_FACTORY_SLOTS_H
#define VEK_COMMON_APP_VEK_GRAPHICS_FACTORY_SLOTS_H

#include "vek_common/base/vek_types.h"

namespace vek {

// Slots 0 to 66 hold the create function of one graphics class, typed as a
// function without arguments that returns the interface named beside it.
// Slots 67 to 70 hold the module's four other functions, named beside them
// as the dispatchers' messages name them. The graphics module fills the
// table when it is initialised; a slot stays null while its class or
// function is not part of the build.
enum GraphicsFactorySlot : uint32_t {
    VEK_GRAPHICS_SLOT_MATERIAL_GRAPHICS_ATTRIBUTE = 0,               // IMaterialGraphicsAttribute
    VEK_GRAPHICS_SLOT_TEXTURE_GRAPHICS_ATTRIBUTE = 1,                // ITextureGraphicsAttribute
    VEK_GRAPHICS_SLOT_DRAWING_ATTRIBUTE = 2,                         // IDrawingAttribute
    VEK_GRAPHICS_SLOT_MESH_GRAPHICS_ATTRIBUTE = 3,                   // IMeshGraphicsAttribute
    VEK_GRAPHICS_SLOT_MATERIAL_NODE = 4,                             // IMaterialNode
    VEK_GRAPHICS_SLOT_SCALAR_MATERIAL_NODE = 5,                      // IScalarMaterialNode
    VEK_GRAPHICS_SLOT_VECTOR2_MATERIAL_NODE = 6,                     // IVector2MaterialNode
    VEK_GRAPHICS_SLOT_VECTOR3_MATERIAL_NODE = 7,                     // IVector3MaterialNode
    VEK_GRAPHICS_SLOT_VECTOR4_MATERIAL_NODE = 8,                     // IVector4MaterialNode
    VEK_GRAPHICS_SLOT_MATRIX3X3_MATERIAL_NODE = 9,                   // IMatrix3x3MaterialNode
    VEK_GRAPHICS_SLOT_MATRIX4X4_MATERIAL_NODE = 10,                  // IMatrix4x4MaterialNode
    VEK_GRAPHICS_SLOT_COLOR_RGB_MATERIAL_NODE = 11,                  // IColorRGBMaterialNode
    VEK_GRAPHICS_SLOT_COLOR_RGBA_MATERIAL_NODE = 12,                 // IColorRGBAMaterialNode
    VEK_GRAPHICS_SLOT_PATTERN_TEXTURE_2D_MATERIAL_NODE = 13,         // IPatternTexture2DMaterialNode
    VEK_GRAPHICS_SLOT_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE = 14,  // ILinearPatternTexture2DMaterialNode
    VEK_GRAPHICS_SLOT_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE = 15,  // IRadialPatternTexture2DMaterialNode
    VEK_GRAPHICS_SLOT_SHADER_PROGRAM_TEXTURE_2D_MATERIAL_NODE = 16,  // IShaderProgramTexture2DMaterialNode
    VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_2D_MATERIAL_NODE = 17,           // IImageTexture2DMaterialNode
    VEK_GRAPHICS_SLOT_OPERATOR_MATERIAL_NODE = 18,                   // IOperatorMaterialNode
    VEK_GRAPHICS_SLOT_FUNCTION_MATERIAL_NODE = 19,                   // IFunctionMaterialNode
    VEK_GRAPHICS_SLOT_MATERIAL_STAGE = 20,                           // IMaterialStage
    VEK_GRAPHICS_SLOT_DISPLACEMENT_MATERIAL_STAGE = 21,              // IDisplacementMaterialStage
    VEK_GRAPHICS_SLOT_BASE_COLOR_MATERIAL_STAGE = 22,                // IBaseColorMaterialStage
    VEK_GRAPHICS_SLOT_LIGHTING_MATERIAL_STAGE = 23,                  // ILightingMaterialStage
    VEK_GRAPHICS_SLOT_OPACITY_MATERIAL_STAGE = 24,                   // IOpacityMaterialStage
    VEK_GRAPHICS_SLOT_EMISSIVE_MATERIAL_STAGE = 25,                  // IEmissiveMaterialStage
    VEK_GRAPHICS_SLOT_MATERIAL = 26,                                 // IMaterial
    VEK_GRAPHICS_SLOT_TEXTURE = 27,                                  // ITexture
    VEK_GRAPHICS_SLOT_TEXTURE_1D = 28,                               // ITexture1D
    VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_1D = 29,                         // IImageTexture1D
    VEK_GRAPHICS_SLOT_TEXTURE_2D = 30,                               // ITexture2D
    VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_2D = 31,                         // IImageTexture2D
    VEK_GRAPHICS_SLOT_TEXTURE_3D = 32,                               // ITexture3D
    VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_3D = 33,                         // IImageTexture3D
    VEK_GRAPHICS_SLOT_UNIFORM_BUFFER = 34,                           // IUniformBuffer
    VEK_GRAPHICS_SLOT_UNIFORM_BUFFER_DESCRIPTOR = 35,                // IUniformBufferDescriptor
    VEK_GRAPHICS_SLOT_VERTEX_ATTRIBUTES_LAYOUT = 36,                 // IVertexAttributesLayout
    VEK_GRAPHICS_SLOT_GRAPHICS_CONTEXT = 37,                         // IGraphicsContext
    VEK_GRAPHICS_SLOT_GRAPHICS_SHADER_GENERATOR = 38,                // IGraphicsShaderGenerator
    VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE = 39,                          // IGraphicsDevice
    VEK_GRAPHICS_SLOT_DRAW_2D_RENDERING_LAYER = 40,                  // IDraw2DRenderingLayer
    VEK_GRAPHICS_SLOT_DRAW_3D_RENDERING_LAYER = 41,                  // IDraw3DRenderingLayer
    VEK_GRAPHICS_SLOT_DEVICE_TEXTURE = 42,                           // IDeviceTexture
    VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_1D = 43,                        // IDeviceTexture1D
    VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_1D = 44,                  // IDeviceImageTexture1D
    VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_2D = 45,                        // IDeviceTexture2D
    VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_2D = 46,                  // IDeviceImageTexture2D
    VEK_GRAPHICS_SLOT_DEVICE_TEXTURE_3D = 47,                        // IDeviceTexture3D
    VEK_GRAPHICS_SLOT_DEVICE_IMAGE_TEXTURE_3D = 48,                  // IDeviceImageTexture3D
    VEK_GRAPHICS_SLOT_DEVICE_VERTEX_BUFFER = 49,                     // IDeviceVertexBuffer
    VEK_GRAPHICS_SLOT_DEVICE_INDEX_BUFFER = 50,                      // IDeviceIndexBuffer
    VEK_GRAPHICS_SLOT_DEVICE_UNIFORM_BUFFER = 51,                    // IDeviceUniformBuffer
    VEK_GRAPHICS_SLOT_DEVICE_MATERIAL = 52,                          // IDeviceMaterial
    VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_2D = 53,                 // IDeviceCommandBuffer2D
    VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_3D = 54,                 // IDeviceCommandBuffer3D
    VEK_GRAPHICS_SLOT_DEVICE_DRAWABLE = 55,                          // IDeviceDrawable
    VEK_GRAPHICS_SLOT_DEVICE_WINDOW_DRAWABLE = 56,                   // IDeviceWindowDrawable
    VEK_GRAPHICS_SLOT_DEVICE_OFFSCREEN_DRAWABLE = 57,                // IDeviceOffscreenDrawable
    VEK_GRAPHICS_SLOT_GLSL_GENERATOR = 58,                           // IGLSLGenerator
    VEK_GRAPHICS_SLOT_GRAPHICS_ENGINE = 59,                          // IGraphicsEngine
    VEK_GRAPHICS_SLOT_ILLUSTRATOR_ENGINE = 60,                       // IIllustratorEngine
    VEK_GRAPHICS_SLOT_GRAPHICS_ENGINE_2D = 61,                       // IGraphicsEngine2D
    VEK_GRAPHICS_SLOT_GRAPHICS_ENGINE_3D = 62,                       // IGraphicsEngine3D
    VEK_GRAPHICS_SLOT_DEVICE_FONT_FACE = 63,                         // IDeviceFontFace
    VEK_GRAPHICS_SLOT_DEVICE_LIGHT = 64,                             // IDeviceLight
    VEK_GRAPHICS_SLOT_DEVICE_PATH_BUFFER = 65,                       // IDevicePathBuffer
    VEK_GRAPHICS_SLOT_DEVICE_STORAGE_BUFFER = 66,                    // IDeviceStorageBuffer
    VEK_GRAPHICS_SLOT_CREATE_GPU_GRAPHICS_DEVICE = 67,               // createGPUGraphicsDevice
    VEK_GRAPHICS_SLOT_CREATE_SOFTWARE_GRAPHICS_DEVICE = 68,          // createSoftwareGraphicsDevice
    VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_SHADER_DATA = 69,               // buildGPUPathShaderData
    VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D = 70,        // buildGPUPathDataFromShape2D
    VEK_GRAPHICS_SLOT_COUNT = 71,
    // The create functions come first.
    VEK_GRAPHICS_CLASS_SLOT_COUNT = 67
};

}  // namespace vek

#endif
