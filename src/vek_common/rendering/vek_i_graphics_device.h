// The one interface through which the framework drives a GPU: device-side
// resources, 2D and 3D command buffers and the frame. Device classes derive
// from the GraphicsDevice base and answer what they support.
#ifndef VEK_COMMON_RENDERING_VEK_I_GRAPHICS_DEVICE_H
#define VEK_COMMON_RENDERING_VEK_I_GRAPHICS_DEVICE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_graphics_device_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstddef>
#include <cstdint>

// The operations of IGraphicsDevice, in order (vek_operation_lists.h).
// Created resources belong to the caller; held objects are never released.
#define VEK_I_GRAPHICS_DEVICE_OPERATIONS(X)                                                                          \
    /* Names of the device: long, short, description. */                                                             \
    X(const String&, getLongName, (), (), )                                                                          \
    X(const String&, getName, (), (), )                                                                              \
    X(const String&, getDescription, (), (), )                                                                       \
    X(GraphicsDeviceTypeEnum, getGraphicsDeviceType, (), (), )                                                       \
    /* Fills (capability id, 1 or 0) pairs. */                                                                       \
    X(void, getCapabilities, (GraphicsDeviceCapabilityMap & p_capabilities), (p_capabilities), )                     \
    X(bool_t, initialize, (IWindow * p_window, const GraphicsDeviceSettings& p_settings), (p_window, p_settings), ) \
    /* Granularity in texels of texture sub-image updates. */                                                        \
    X(uint32_t, getTileWidth, (), (), )                                                                              \
    X(uint32_t, getTileHeight, (), (), )                                                                             \
    X(IDeviceDrawable*, createWindowDrawable, (IWindow * p_window), (p_window), )                                    \
    X(IDeviceDrawable*, createOffscreenDrawable, (int32_t p_width, int32_t p_height, PixelFormatEnum p_format),      \
      (p_width, p_height, p_format), )                                                                               \
    X(bool_t, setDrawableForRendering, (IDeviceDrawable * p_drawable), (p_drawable), )                               \
    X(bool_t, prepareForRendering, (), (), )                                                                         \
    X(IImage*, captureFramebufferToImage, (IImage * p_destination), (p_destination), )                               \
    X(bool_t, updateDeviceFontFaceUsedGlyphs,                                                                        \
      (IDeviceFontFace * p_fontFace, const HashMap<unsigned int, unsigned int>& p_usedGlyphs),                       \
      (p_fontFace, p_usedGlyphs), )                                                                                  \
    X(IDeviceFontFace*, createDeviceFontFace, (const FontDescription& p_font), (p_font), )                           \
    X(bool_t, deleteDeviceFontFace, (IDeviceFontFace * p_fontFace), (p_fontFace), )                                  \
    X(bool_t, updateDeviceTexture2DSubImage,                                                                         \
      (IDeviceImageTexture2D * p_texture, const Rect<int>& p_sourceRect, const Array<Rect<int>>* p_rects,            \
       int32_t p_x, int32_t p_y, IImage* p_subImage),                                                                \
      (p_texture, p_sourceRect, p_rects, p_x, p_y, p_subImage), )                                                    \
    X(bool_t, copyDeviceTexture2D,                                                                                   \
      (IDeviceImageTexture2D * p_source, const Rect<int>& p_sourceRect, const Array<Rect<int>>* p_rects,             \
       int32_t p_x, int32_t p_y, IDeviceImageTexture2D* p_destination),                                             \
      (p_source, p_sourceRect, p_rects, p_x, p_y, p_destination), )                                                  \
    X(IDeviceImageTexture2D*, createDeviceImageTexture2DFromImage,                                                   \
      (int32_t p_width, int32_t p_height, PixelFormatEnum p_format, IImage* p_image),                                \
      (p_width, p_height, p_format, p_image), )                                                                      \
    X(IDeviceImageTexture2D*, createDeviceImageTexture2DFromSharedTexture, (ISharedTexture * p_sharedTexture),       \
      (p_sharedTexture), )                                                                                           \
    X(bool_t, updateImageTexture2D, (IDeviceImageTexture2D * p_deviceTexture, IImageTexture2D * p_texture),          \
      (p_deviceTexture, p_texture), )                                                                                \
    X(IDeviceImageTexture2D*, createDeviceImageTexture2D, (IImageTexture2D * p_texture), (p_texture), )              \
    X(bool_t, deleteDeviceImageTexture2D, (IDeviceImageTexture2D * p_texture), (p_texture), )                        \
    X(bool_t, updateDeviceMaterial,                                                                                  \
      (IDeviceMaterial * p_deviceMaterial, IMaterial * p_material, const IHashMapOfObjects<IObject*>* p_resources),  \
      (p_deviceMaterial, p_material, p_resources), )                                                                 \
    X(IDeviceMaterial*, createDeviceMaterial, (IMaterial * p_material, const IHashMapOfObjects<IObject*>* p_resources), \
      (p_material, p_resources), )                                                                                   \
    X(bool_t, deleteDeviceMaterial, (IDeviceMaterial * p_deviceMaterial), (p_deviceMaterial), )                      \
    X(bool_t, updateDevicePathBufferFromShape2D,                                                                     \
      (IDevicePathBuffer * p_pathBuffer, Shape2D<float> * p_shape, const Rect<float>& p_rect),                       \
      (p_pathBuffer, p_shape, p_rect), )                                                                             \
    X(IDevicePathBuffer*, createDevicePathBufferFromShape2D, (Shape2D<float> * p_shape, const Rect<float>& p_rect),  \
      (p_shape, p_rect), )                                                                                           \
    X(bool_t, deleteDevicePathBuffer, (IDevicePathBuffer * p_pathBuffer), (p_pathBuffer), )                          \
    X(bool_t, updateDeviceVertexBufferSubData,                                                                       \
      (IDeviceVertexBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),                                \
      (p_buffer, p_offset, p_size, p_data), )                                                                        \
    X(IDeviceVertexBuffer*, createDeviceVertexBuffer,                                                                \
      (const SortedMap<unsigned int, VertexAttributeInfo>& p_attributes, size_t p_size, void* p_data),               \
      (p_attributes, p_size, p_data), )                                                                              \
    X(bool_t, deleteDeviceVertexBuffer, (IDeviceVertexBuffer * p_buffer), (p_buffer), )                              \
    X(bool_t, updateDeviceIndexBufferSubData,                                                                        \
      (IDeviceIndexBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),                                 \
      (p_buffer, p_offset, p_size, p_data), )                                                                        \
    X(IDeviceIndexBuffer*, createDeviceIndexBuffer, (VariableTypeEnum p_indexType, size_t p_size, void* p_data),     \
      (p_indexType, p_size, p_data), )                                                                               \
    X(bool_t, deleteDeviceIndexBuffer, (IDeviceIndexBuffer * p_buffer), (p_buffer), )                                \
    X(bool_t, updateDeviceUniformBuffer,                                                                             \
      (IDeviceUniformBuffer * p_deviceBuffer, IUniformBuffer * p_buffer,                                             \
       const IUniformBufferDescriptor* p_descriptor),                                                                \
      (p_deviceBuffer, p_buffer, p_descriptor), )                                                                    \
    X(IDeviceUniformBuffer*, createDeviceUniformBuffer,                                                              \
      (IUniformBuffer * p_buffer, const IUniformBufferDescriptor* p_descriptor), (p_buffer, p_descriptor), )         \
    X(bool_t, deleteDeviceUniformBuffer, (IDeviceUniformBuffer * p_deviceBuffer), (p_deviceBuffer), )                \
    X(bool_t, updateDeviceStorageBufferSubData,                                                                      \
      (IDeviceStorageBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),                               \
      (p_buffer, p_offset, p_size, p_data), )                                                                        \
    X(IDeviceStorageBuffer*, createDeviceStorageBuffer, (size_t p_size, void* p_data), (p_size, p_data), )           \
    X(bool_t, deleteDeviceStorageBuffer, (IDeviceStorageBuffer * p_buffer), (p_buffer), )                            \
    /* A buffer of this device to record into again, or null for a new one. */                                      \
    X(IDeviceCommandBuffer2D*, beginCommandBuffer2D,                                                                 \
      (IDeviceCommandBuffer2D * p_commandBuffer, const Draw2DEnvironment& p_environment),                            \
      (p_commandBuffer, p_environment), )                                                                            \
    X(void, endCommandBuffer2D, (IDeviceCommandBuffer2D * p_commandBuffer), (p_commandBuffer), )                     \
    X(void, cmdDraw2DSetClipRect,                                                                                    \
      (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect, const Matrix3x3<float>& p_transform),    \
      (p_commandBuffer, p_rect, p_transform), )                                                                      \
    X(void, cmdDraw2DRestoreClipRect,                                                                                \
      (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect, const Matrix3x3<float>& p_transform),    \
      (p_commandBuffer, p_rect, p_transform), )                                                                      \
    X(void, cmdDraw2DLine,                                                                                           \
      (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect, const Vector2<float>& p_from,            \
       const Vector2<float>& p_to, double p_width, bool_t p_flag, const Matrix3x3<float>* p_transform,               \
       IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_drawing),                                         \
      (p_commandBuffer, p_rect, p_from, p_to, p_width, p_flag, p_transform, p_uniformBuffer, p_drawing), )           \
    X(void, cmdDraw2DRect,                                                                                           \
      (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect, const Rect<float>& p_drawRect,           \
       const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,        \
       IDrawingAttribute* p_stroke),                                                                                 \
      (p_commandBuffer, p_rect, p_drawRect, p_transform, p_uniformBuffer, p_fill, p_stroke), )                       \
    X(void, cmdDraw2DFramedRect,                                                                                     \
      (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect, bool_t p_flag,                           \
       const Rect<float>& p_rect1, const Rect<float>& p_rect2, const Rect<float>& p_rect3,                           \
       const Rect<float>& p_rect4, const Rect<float>& p_rect5, const Matrix3x3<float>& p_transform,                  \
       IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke),                                                      \
      (p_commandBuffer, p_rect, p_flag, p_rect1, p_rect2, p_rect3, p_rect4, p_rect5, p_transform, p_fill,            \
       p_stroke), )                                                                                                  \
    X(void, cmdDraw2DPathBuffer,                                                                                     \
      (IDeviceCommandBuffer2D * p_commandBuffer, IDevicePathBuffer * p_pathBuffer,                                   \
       const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,        \
       IDrawingAttribute* p_stroke),                                                                                 \
      (p_commandBuffer, p_pathBuffer, p_transform, p_uniformBuffer, p_fill, p_stroke), )                             \
    X(DeviceDraw2DTextCommand*, cmdDraw2DText,                                                                       \
      (IDeviceCommandBuffer2D * p_commandBuffer, const char* p_text, size_t p_length,                                \
       TextIndentationEnum p_indentation, const FontDescription* p_font, const TextPage* p_page,                     \
       const Rect<float>* p_rect, const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,        \
       IDrawingAttribute* p_attribute1, IDrawingAttribute* p_attribute2, IDrawingAttribute* p_attribute3,            \
       IDrawingAttribute* p_attribute4),                                                                             \
      (p_commandBuffer, p_text, p_length, p_indentation, p_font, p_page, p_rect, p_transform, p_uniformBuffer,       \
       p_attribute1, p_attribute2, p_attribute3, p_attribute4), )                                                    \
    X(void, cmdDraw2DTextPrepareResources,                                                                           \
      (IDeviceCommandBuffer2D * p_commandBuffer, DeviceDraw2DTextCommand * p_command, IDeviceFontFace * p_fontFace,  \
       const HashMap<unsigned int, unsigned int>& p_glyphs),                                                         \
      (p_commandBuffer, p_command, p_fontFace, p_glyphs), )                                                          \
    X(void, cmdDraw2DTextBitmapRendering, VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS,                                 \
      VEK_GRAPHICS_DEVICE_TEXT_RENDERING_ARGS, )                                                                     \
    X(void, cmdDraw2DTextPathRendering, VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS,                                   \
      VEK_GRAPHICS_DEVICE_TEXT_RENDERING_ARGS, )                                                                     \
    X(void, cmdDraw2DTextInsertCursor,                                                                               \
      (IDeviceCommandBuffer2D * p_commandBuffer, DeviceDraw2DTextCommand * p_command,                                \
       const Vector2<float>& p_position, const Rect<float>& p_rect, bool_t p_flag, float p_value1, float p_value2),  \
      (p_commandBuffer, p_command, p_position, p_rect, p_flag, p_value1, p_value2), )                                \
    X(void, cmdDraw2DTextInsertSelectionRect,                                                                        \
      (IDeviceCommandBuffer2D * p_commandBuffer, DeviceDraw2DTextCommand * p_command, const Rect<float>& p_rect),    \
      (p_commandBuffer, p_command, p_rect), )                                                                        \
    /* Both answer the position in the text where the measurement stopped. */                                       \
    X(const char*, calculateTextExtentsBitmapRendering, VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS,                     \
      VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_ARGS, )                                                                       \
    X(const char*, calculateTextExtentsPathRendering, VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS,                       \
      VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_ARGS, )                                                                       \
    X(bool_t, pointInTextToRender,                                                                                   \
      (IDeviceFontFace * p_fontFace, const Vector2<float>& p_origin, const char* p_text, size_t p_length,            \
       const char* p_end, const Vector2<float>& p_point, float p_size, uint32_t& p_index),                           \
      (p_fontFace, p_origin, p_text, p_length, p_end, p_point, p_size, p_index), )                                   \
    X(IDeviceCommandBuffer3D*, beginCommandBuffer3D,                                                                 \
      (IDeviceCommandBuffer3D * p_commandBuffer, const Draw3DEnvironment& p_environment),                            \
      (p_commandBuffer, p_environment), )                                                                            \
    X(void, endCommandBuffer3D, (IDeviceCommandBuffer3D * p_commandBuffer), (p_commandBuffer), )                     \
    X(void, cmdDraw3DVertexBuffer,                                                                                   \
      (IDeviceCommandBuffer3D * p_commandBuffer, IDeviceVertexBuffer * p_vertexBuffer,                               \
       IDeviceIndexBuffer * p_indexBuffer, uint32_t p_first, uint32_t p_count, const Matrix4x4<float>* p_transform,  \
       IMaterialGraphicsAttribute* p_material, IDeviceUniformBuffer* p_uniformBuffer,                                \
       IDeviceStorageBuffer* p_storageBuffer, const Box<float>* p_bounds),                                           \
      (p_commandBuffer, p_vertexBuffer, p_indexBuffer, p_first, p_count, p_transform, p_material, p_uniformBuffer,   \
       p_storageBuffer, p_bounds), )                                                                                 \
    X(void, cmdDraw3DClearDepthBuffer,                                                                               \
      (IDeviceCommandBuffer3D * p_commandBuffer, const Rect<float>& p_rect, float p_depth),                          \
      (p_commandBuffer, p_rect, p_depth), )                                                                          \
    X(bool_t, beginFrameRendering, (const ColorRGBA<float>& p_clearColor, float p_clearDepth),                       \
      (p_clearColor, p_clearDepth), )                                                                                \
    /* With p_present the frame is shown. */                                                                         \
    X(void, endFrameRendering, (bool_t p_present), (p_present), )                                                    \
    X(void, setViewport, (const Rect<int>& p_viewport), (p_viewport), )                                              \
    X(void, setScissor, (const Rect<int>& p_scissor), (p_scissor), )                                                 \
    X(void, setDisplayScaling, (double p_scaling), (p_scaling), )                                                    \
    X(void, clearColor, (const ColorRGBA<float>& p_color), (p_color), )                                              \
    X(void, clearDepth, (float p_depth), (p_depth), )                                                                \
    X(void, drawFilterColorMask, (const ColorRGBA<float>& p_color), (p_color), )                                     \
    X(void, drawFilterImageMask, (IDeviceImageTexture2D * p_mask, float p_value), (p_mask, p_value), )               \
    X(void, drawFilterGaussianBlur, (float p_radius), (p_radius), )                                                  \
    X(void, execCommandBuffer2D, (IDeviceCommandBuffer2D * p_commandBuffer), (p_commandBuffer), )                    \
    X(void, execCommandBuffer3D, (IDeviceCommandBuffer3D * p_commandBuffer), (p_commandBuffer), )                    \
    X(GraphicsDeviceReserved*, getGraphicsDeviceReserved, (), (), )

// The arguments of the two text rendering operations; their meaning is the
// graphics context's and the devices' (text layout state passed in and read
// back).
#define VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS                                                                   \
    (IDeviceCommandBuffer2D * p_commandBuffer, DeviceDraw2DTextCommand * p_command, const Vector2<float>& p_origin, \
     const Rect<float>& p_rect, const char* p_text, size_t p_length, const char* p_lineStart,                       \
     const char* p_lineEnd, bool_t p_flag1, bool_t p_flag2, bool_t* p_outFlag1, float* p_outValue1,                 \
     bool_t p_flag3, const char* p_selectionStart, const char* p_selectionEnd, float* p_outValue2,                  \
     float* p_outValue3, bool_t* p_outFlag2, float p_value1, float p_value2)
// The names of the twenty parameters above, in the same order, for passing a call on. Bitmap and
// path rendering share both macros, so their signatures stay identical and a caller can choose
// between them with one set of arguments. Five of the arguments are pointers through which results
// come back, mixed in among the inputs; in p_outValue1, p_outValue2 and p_outValue3 a swap would
// go unnoticed by the compiler, so the order here must follow the parameter list exactly. The
// macros may stand below the list that uses them, because the list is expanded only in the
// interface further down.
#define VEK_GRAPHICS_DEVICE_TEXT_RENDERING_ARGS                                                                  \
    (p_commandBuffer, p_command, p_origin, p_rect, p_text, p_length, p_lineStart, p_lineEnd, p_flag1, p_flag2,   \
     p_outFlag1, p_outValue1, p_flag3, p_selectionStart, p_selectionEnd, p_outValue2, p_outValue3, p_outFlag2, \
     p_value1, p_value2)

// Shared by the bitmap and the path measurement, so that both can be called alike. Results come
// back in two ways: the extents through the reference, and the stopping position as the returned
// pointer. Subtracting p_text from that pointer gives the measured length in char units: if
// measuring stops at p_text + 5, the difference is 5, which can be fewer than five visible
// characters in a multi-byte encoding.
#define VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS                                                  \
    (IDeviceFontFace * p_fontFace, const char* p_text, size_t p_length, const char* p_end, float p_size, \
     TextExtents& p_extents)
// The six names of the parameter list above, in its order. p_extents is a reference, so passing
// the name on lets the called device fill the caller's own object and no copy back is needed.
#define VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_ARGS (p_fontFace, p_text, p_length, p_end, p_size, p_extents)

namespace vek {

// Of later interfaces and value types.
class IWindow;
// Carries pixels between the framework and the device. Besides the image,
// updateDeviceTexture2DSubImage takes a source rectangle, an optional array of further rectangles
// and a target position, so a caller can send the changed parts of a texture and leave the rest as
// it is.
class IImage;
// What the device renders into. Drawables are created through this interface, but the list has no
// delete operation for them, unlike textures, materials and buffers, so their end is tied to the
// caller giving up its reference.
class IDeviceDrawable;
// A font prepared for this device, created from a FontDescription. It is needed at several stages
// of text: updateDeviceFontFaceUsedGlyphs tells the device which glyphs are wanted,
// cmdDraw2DTextPrepareResources ties the face and glyphs to a recorded text command, and the
// measuring and hit test operations read from it. The graphics context offers no font face
// operations, and its callers name fonts by description only.
class IDeviceFontFace;
// Made in three ways but given up in one, through deleteDeviceImageTexture2D. The tile size
// matters for partial updates: with a tile width of 4, columns 5 to 9 fall into the tiles that
// cover columns 4 to 11, so an update in whole tiles has to supply those eight columns.
class IDeviceImageTexture2D;
// A texture that exists outside this device's own creation calls. The device texture made from it
// is an ordinary IDeviceImageTexture2D to the rest of the interface, so drawing code does not need
// to know where it came from.
class ISharedTexture;
// The framework object behind a device texture. deleteDeviceImageTexture2D takes only the device
// side, so a texture given up on one device can be created again from this object, for instance
// after a change of device.
class IImageTexture2D;
// Belongs to the device that created it, so update and delete calls have to go to that same
// device. An update keeps the object and changes its contents, which lets attributes that refer to
// it stay as they are.
class IDeviceMaterial;
// The device-independent description of a material. Each device makes its own IDeviceMaterial from
// it, which is why the device calls take this object and never hand it back.
class IMaterial;
// Holds a shape in the device's own form. The rectangle passed with the shape is part of the
// conversion, so a change of that rectangle calls for updateDevicePathBufferFromShape2D even when
// the shape itself has not changed.
class IDevicePathBuffer;
// Drawn by cmdDraw3DVertexBuffer together with an index buffer. Recording and execution are
// separate, so deleting or overwriting a vertex buffer between the two affects commands that have
// been recorded but not yet executed.
class IDeviceVertexBuffer;
// Selects vertices for cmdDraw3DVertexBuffer, which takes p_first and p_count as unsigned 32-bit
// numbers. Two parts stored one after the other, of 36 and 24 indices, would be drawn with 0 and
// 36, then with 36 and 24.
class IDeviceIndexBuffer;
// Holds values for the shaders and can go along with most draws on either kind of command buffer.
// Since it is passed as a pointer, several draws can share one; updating it is then meant for all
// of them and not for a single draw.
class IDeviceUniformBuffer;
// Read by the device when a device uniform buffer is created or updated. The device receives it
// after the graphics context has dealt with GUI colours, so a device needs no knowledge of the
// theme palette.
class IUniformBuffer;
// Tells the device how to read the uniform buffer passed beside it. Both updateDeviceUniformBuffer
// and the creation take it, so a device does not have to keep the descriptor from one call to the
// next.
class IUniformBufferDescriptor;
// Raw data for 3D draws. Creation takes the size first and the data second, and later changes go
// through updateDeviceStorageBufferSubData within that size; the list has no operation that makes
// an existing buffer larger.
class IDeviceStorageBuffer;
// Every 2D recording operation names its buffer explicitly, unlike the graphics context, where the
// layer being recorded is implied. The order is beginCommandBuffer2D, the cmdDraw2D calls,
// endCommandBuffer2D and then execCommandBuffer2D. Go on with the pointer that begin returns,
// because a null argument asks for a new buffer. Commands reach the target only when the buffer is
// executed, so objects they refer to must still be valid then.
class IDeviceCommandBuffer2D;
// The 3D counterpart, with the same order of begin, record, end and execute. A 3D rendering layer
// keeps one reference to it. When begin hands the layer's own buffer back for reuse,
// setCommandBuffer stays correct because it adds the new reference before it releases the old one;
// the other way round could destroy the buffer in between.
class IDeviceCommandBuffer3D;
// The only form of paint in the 2D operations of this interface. The colour variants for lines and
// rectangles exist on the graphics context alone, so a device has one operation for each shape to
// implement. cmdDraw2DText takes four attributes of this type side by side, and their order is not
// checked by the compiler.
class IDrawingAttribute;
// Carries the material of a 3D draw. The device records draws in the order in which it receives
// them, while sorting blended draws by depth is done above it, when the graphics context ends its
// 3D layer.
class IMaterialGraphicsAttribute;
// The handle of one text drawn into a 2D command buffer. cmdDraw2DText returns it, and the later
// steps add to it: prepare the resources for each font face, render the pieces of text, insert the
// cursor and the selection rectangles. Each of these calls takes the command buffer as well, which
// has to be the one the command was recorded into. The split exists because the graphics context
// lays text out only when its layer ends, so fonts and positions are not yet known when the
// command is made.
class DeviceDraw2DTextCommand;
// Declared as a struct to match its use as a plain value in the attribute map of
// createDeviceVertexBuffer. The map is sorted by its unsigned key, so a device that walks it meets
// the attributes in rising key order, whatever the order in which they were inserted.
struct VertexAttributeInfo;
// Named here so that the path buffer operations can take a Shape2D<float> pointer without pulling
// in the geometry header. A device source that reads the shape has to include the definition
// itself.
template <typename T>
class Shape2D;

// Declares GraphicsDeviceReserved ahead of the interface, whose last operation returns a pointer
// to it. Only the pointer type is needed at that place, so users of the interface do not depend on
// what the private part holds.
VEK_DECLARE_PRIVATE_PART(GraphicsDeviceReserved, GraphicsDevice, StatePartSteps)

class IGraphicsDevice : public virtual IObject {
public:
    // Identifies the general device interface, not a particular kind of device. To tell devices
    // apart at run time, code has getGraphicsDeviceType and the capability map; this GUID is the
    // same whichever device implements the interface.
    static const GUID_t& getClassGUIDStatic() { return VEK_GRAPHICS_DEVICE_CLASS_GUID; }

    // Declares every listed operation as pure virtual. The text macros are replaced at this point,
    // so both must be defined by now. Since the class derives virtually from IObject, a device
    // class that reaches IObject along several paths still has one IObject part and one reference
    // count. Changing an entry changes the interface for every device class, and the graphics
    // context's operations of the same name have to be checked along with it, as their parameters
    // are similar but not always equal.
    VEK_I_GRAPHICS_DEVICE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// The base implementation, from the graphics function table.
template <>
inline vek::IGraphicsDevice* vek_createObject<vek::IGraphicsDevice>()
{
    // Goes through the function table of the graphics factory, so code that includes this header
    // can create the object without the header of the implementing class. The result is the
    // general base; a device for a specific graphics API is a derived class and is not obtained
    // through this slot.
    return vek_createGraphicsObjectFromSlot<vek::IGraphicsDevice>(__PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE,
                                                     "GraphicsDevice");
}

#endif
