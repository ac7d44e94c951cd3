// The class names of the graphics module: one getter per class, for the
// 67 object classes and the three draw-command records. Each returns the
// same String on every call (built on first use, thread-safe), holding the
// class name without namespace: "DeviceImageTexture2D", "Material".
#ifndef VEK_COMMON_GRAPHICS_VALUES_VEK_GRAPHICS_CLASS_NAMES_H
#define VEK_COMMON_GRAPHICS_VALUES_VEK_GRAPHICS_CLASS_NAMES_H

#include "vek_common/text/vek_string.h"

// Every class with a getter, in the module's order.
#define VEK_GRAPHICS_CLASS_NAMES(X) \
    X(MaterialGraphicsAttribute) \
    X(TextureGraphicsAttribute) \
    X(DrawingAttribute) \
    X(MeshGraphicsAttribute) \
    X(MaterialNode) \
    X(ScalarMaterialNode) \
    X(Vector2MaterialNode) \
    X(Vector3MaterialNode) \
    X(Vector4MaterialNode) \
    X(Matrix3x3MaterialNode) \
    X(Matrix4x4MaterialNode) \
    X(ColorRGBMaterialNode) \
    X(ColorRGBAMaterialNode) \
    X(PatternTexture2DMaterialNode) \
    X(LinearPatternTexture2DMaterialNode) \
    X(RadialPatternTexture2DMaterialNode) \
    X(ShaderProgramTexture2DMaterialNode) \
    X(ImageTexture2DMaterialNode) \
    X(OperatorMaterialNode) \
    X(FunctionMaterialNode) \
    X(MaterialStage) \
    X(DisplacementMaterialStage) \
    X(BaseColorMaterialStage) \
    X(LightingMaterialStage) \
    X(OpacityMaterialStage) \
    X(EmissiveMaterialStage) \
    X(Material) \
    X(Texture) \
    X(Texture1D) \
    X(ImageTexture1D) \
    X(Texture2D) \
    X(ImageTexture2D) \
    X(Texture3D) \
    X(ImageTexture3D) \
    X(UniformBuffer) \
    X(UniformBufferDescriptor) \
    X(VertexAttributesLayout) \
    X(GraphicsContext) \
    X(GraphicsShaderGenerator) \
    X(GraphicsDevice) \
    X(Draw2DRenderingLayer) \
    X(Draw3DRenderingLayer) \
    X(DeviceTexture) \
    X(DeviceTexture1D) \
    X(DeviceImageTexture1D) \
    X(DeviceTexture2D) \
    X(DeviceImageTexture2D) \
    X(DeviceTexture3D) \
    X(DeviceImageTexture3D) \
    X(DeviceVertexBuffer) \
    X(DeviceIndexBuffer) \
    X(DeviceUniformBuffer) \
    X(DeviceMaterial) \
    X(DeviceDraw2DCommand) \
    X(DeviceDraw2DTextCommand) \
    X(DeviceCommandBuffer2D) \
    X(DeviceDraw3DCommand) \
    X(DeviceCommandBuffer3D) \
    X(DeviceDrawable) \
    X(DeviceWindowDrawable) \
    X(DeviceOffscreenDrawable) \
    X(GLSLGenerator) \
    X(GraphicsEngine) \
    X(IllustratorEngine) \
    X(GraphicsEngine2D) \
    X(GraphicsEngine3D) \
    X(DeviceFontFace) \
    X(DeviceLight) \
    X(DevicePathBuffer) \
    X(DeviceStorageBuffer)

namespace vek {
#define VEK_DECLARE_GRAPHICS_CLASS(p_class) class p_class;
VEK_GRAPHICS_CLASS_NAMES(VEK_DECLARE_GRAPHICS_CLASS)
#undef VEK_DECLARE_GRAPHICS_CLASS
}  // namespace vek

// The pointer only selects the overload; callers pass null.
#define VEK_DECLARE_GRAPHICS_CLASS_NAME(p_class) const vek::String& vek_getClassName(const vek::p_class*);
VEK_GRAPHICS_CLASS_NAMES(VEK_DECLARE_GRAPHICS_CLASS_NAME)
#undef VEK_DECLARE_GRAPHICS_CLASS_NAME

#endif
