// The one drawing interface over a graphics device: its state (initialised,
// rendering a frame, the layers being recorded), device resources, 2D and 3D
// rendering layers, text, the frame sequence and the GUI theme palette.
#ifndef VEK_COMMON_RENDERING_VEK_I_GRAPHICS_CONTEXT_H
#define VEK_COMMON_RENDERING_VEK_I_GRAPHICS_CONTEXT_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/containers/vek_sorted_map.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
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
#include "vek_common/rendering/vek_text_feedback.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstddef>
#include <cstdint>

// The operations of IGraphicsContext, in order (vek_operation_lists.h).
// Warnings and neutral results for wrong states; created objects belong to
// the caller.
#define VEK_I_GRAPHICS_CONTEXT_OPERATIONS(X)                                                                          \
    /* 68 colours, indexed by the type of a GuiColor. */                                                              \
    X(const ColorRGBA<float>*, getThemePalette, (), (), const)                                                        \
    /* 1 after a reset, one more per setThemePalette. */                                                              \
    X(uint64_t, getThemePaletteRevision, (), (), const)                                                               \
    X(void, setThemePalette, (const ColorRGBA<float>* p_palette), (p_palette), )                                      \
    X(IGraphicsDevice*, getDevice, (bool_t p_addRef), (p_addRef), )                                                   \
    /* Refused while initialised. */                                                                                 \
    X(void, setDevice, (IGraphicsDevice * p_device), (p_device), )                                                    \
    X(bool_t, initialize, (IWindow * p_window, const GraphicsDeviceSettings& p_settings), (p_window, p_settings), )  \
    X(bool_t, deinitialize, (), (), )                                                                                 \
    X(IDeviceDrawable*, createWindowDrawable, (IWindow * p_window), (p_window), )                                     \
    X(IDeviceDrawable*, createOffscreenDrawable, (int32_t p_width, int32_t p_height, PixelFormatEnum p_format),       \
      (p_width, p_height, p_format), )                                                                                \
    X(bool_t, setDrawableForRendering, (IDeviceDrawable * p_drawable), (p_drawable), )                                \
    X(bool_t, prepareForRendering, (), (), )                                                                          \
    X(IImage*, captureFramebufferToImage, (IImage * p_image), (p_image), )                                            \
    /* Rendering into textures is not offered: always false. */                                                      \
    X(bool_t, setFramebuffer,                                                                                         \
      (IDeviceImageTexture2D * p_color, IDeviceImageTexture2D * p_depth, IDeviceImageTexture2D * p_stencil),          \
      (p_color, p_depth, p_stencil), )                                                                                \
    X(bool_t, setFramebuffer,                                                                                         \
      (const List<IDeviceImageTexture2D*>& p_colors, IDeviceImageTexture2D* p_depth,                                  \
       IDeviceImageTexture2D* p_stencil),                                                                             \
      (p_colors, p_depth, p_stencil), )                                                                               \
    /* The size of the image an attribute's material shows. */                                                       \
    X(bool_t, calculateImageExtents,                                                                                  \
      (IDrawingAttribute * p_attribute, RectSize<float> & p_extents, bool_t & p_found, bool_t * p_missing),          \
      (p_attribute, p_extents, p_found, p_missing), )                                                                 \
    X(bool_t, calculateTextExtents,                                                                                   \
      (const String& p_text, const FontDescription& p_fontDescription, Rect<float>& p_extents,                        \
       Vector2<float>& p_advance),                                                                                    \
      (p_text, p_fontDescription, p_extents, p_advance), )                                                            \
    X(bool_t, updateDeviceTexture2DSubImage,                                                                          \
      (IDeviceImageTexture2D * p_texture, const Rect<int>& p_sourceRect, const Array<Rect<int>>* p_rects,             \
       int32_t p_x, int32_t p_y, IImage* p_subImage),                                                                 \
      (p_texture, p_sourceRect, p_rects, p_x, p_y, p_subImage), )                                                     \
    X(bool_t, copyDeviceTexture2D,                                                                                    \
      (IDeviceImageTexture2D * p_destination, const Rect<int>& p_sourceRect, const Array<Rect<int>>* p_rects,         \
       int32_t p_x, int32_t p_y, IDeviceImageTexture2D* p_source),                                                    \
      (p_destination, p_sourceRect, p_rects, p_x, p_y, p_source), )                                                   \
    X(IDeviceImageTexture2D*, createDeviceImageTexture2DFromImage,                                                    \
      (int32_t p_width, int32_t p_height, PixelFormatEnum p_format, IImage* p_image),                                 \
      (p_width, p_height, p_format, p_image), )                                                                       \
    X(IDeviceImageTexture2D*, createDeviceImageTexture2DFromSharedTexture, (ISharedTexture * p_sharedTexture),        \
      (p_sharedTexture), )                                                                                            \
    X(bool_t, updateImageTexture2D, (IDeviceImageTexture2D * p_deviceTexture, IImageTexture2D * p_texture),           \
      (p_deviceTexture, p_texture), )                                                                                 \
    X(IDeviceImageTexture2D*, createDeviceImageTexture2D, (IImageTexture2D * p_texture), (p_texture), )               \
    X(bool_t, updateDeviceMaterial,                                                                                   \
      (IDeviceMaterial * p_deviceMaterial, IMaterial * p_material, const IHashMapOfObjects<IObject*>* p_resources),   \
      (p_deviceMaterial, p_material, p_resources), )                                                                  \
    X(IDeviceMaterial*, createDeviceMaterial, (IMaterial * p_material, const IHashMapOfObjects<IObject*>* p_resources), \
      (p_material, p_resources), )                                                                                    \
    X(bool_t, updateDevicePathBufferFromShape2D,                                                                      \
      (IDevicePathBuffer * p_pathBuffer, Shape2D<float> * p_shape, const Rect<float>& p_rect),                        \
      (p_pathBuffer, p_shape, p_rect), )                                                                              \
    X(IDevicePathBuffer*, createDevicePathBufferFromShape2D, (Shape2D<float> * p_shape, const Rect<float>& p_rect),   \
      (p_shape, p_rect), )                                                                                            \
    X(bool_t, updateDeviceVertexBufferSubData,                                                                        \
      (IDeviceVertexBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),                                 \
      (p_buffer, p_offset, p_size, p_data), )                                                                         \
    X(IDeviceVertexBuffer*, createDeviceVertexBuffer,                                                                 \
      (const SortedMap<unsigned int, VertexAttributeInfo>& p_attributes, size_t p_size, void* p_data),                \
      (p_attributes, p_size, p_data), )                                                                               \
    X(bool_t, updateDeviceIndexBufferSubData,                                                                         \
      (IDeviceIndexBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),                                  \
      (p_buffer, p_offset, p_size, p_data), )                                                                         \
    X(IDeviceIndexBuffer*, createDeviceIndexBuffer, (VariableTypeEnum p_indexType, size_t p_size, void* p_data),      \
      (p_indexType, p_size, p_data), )                                                                                \
    /* GUI colours reach the device resolved against the theme palette. */                                          \
    X(bool_t, updateDeviceUniformBuffer,                                                                              \
      (IDeviceUniformBuffer * p_deviceBuffer, IUniformBuffer * p_buffer,                                              \
       const IUniformBufferDescriptor* p_descriptor),                                                                 \
      (p_deviceBuffer, p_buffer, p_descriptor), )                                                                     \
    X(IDeviceUniformBuffer*, createDeviceUniformBuffer,                                                               \
      (IUniformBuffer * p_buffer, const IUniformBufferDescriptor* p_descriptor), (p_buffer, p_descriptor), )          \
    X(bool_t, updateDeviceStorageBufferSubData,                                                                       \
      (IDeviceStorageBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),                                \
      (p_buffer, p_offset, p_size, p_data), )                                                                         \
    X(IDeviceStorageBuffer*, createDeviceStorageBuffer, (size_t p_size, void* p_data), (p_size, p_data), )            \
    /* The frame and title bar of a client-decorated window, recorded and ended. */                                  \
    X(IDraw2DRenderingLayer*, createWindowDecorationLayer, (), (), )                                                  \
    /* Null makes a new layer, returned with its creation reference. */                                             \
    X(IDraw2DRenderingLayer*, beginDraw2DRenderingLayer,                                                              \
      (IDraw2DRenderingLayer * p_layer, const Draw2DEnvironment& p_environment), (p_layer, p_environment), )          \
    /* Lays out the layer's text, then closes its command buffer. */                                                 \
    X(void, endDraw2DRenderingLayer, (), (), )                                                                        \
    X(void, cmdDraw2DSetClipRect, (const Rect<float>& p_rect, const Matrix3x3<float>& p_transform),                   \
      (p_rect, p_transform), )                                                                                        \
    X(void, cmdDraw2DRestoreClipRect, (const Rect<float>& p_rect, const Matrix3x3<float>& p_transform),               \
      (p_rect, p_transform), )                                                                                        \
    X(void, cmdDraw2DLine,                                                                                            \
      (const Rect<float>& p_rect, const Vector2<float>& p_from, const Vector2<float>& p_to, double p_width,           \
       bool_t p_flag, const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,                     \
       IDrawingAttribute* p_stroke),                                                                                  \
      (p_rect, p_from, p_to, p_width, p_flag, p_transform, p_uniformBuffer, p_stroke), )                              \
    X(void, cmdDraw2DLineColor,                                                                                       \
      (const Vector2<float>& p_from, const Vector2<float>& p_to, double p_width, bool_t p_flag,                       \
       const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer, const ColorRGBA<float>& p_color,  \
       float p_thickness, bool_t p_thicknessDS),                                                                      \
      (p_from, p_to, p_width, p_flag, p_transform, p_uniformBuffer, p_color, p_thickness, p_thicknessDS), )           \
    X(void, cmdDraw2DRect,                                                                                            \
      (const Rect<float>& p_rect, const Rect<float>& p_drawRect, const Matrix3x3<float>* p_transform,                 \
       IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke),                \
      (p_rect, p_drawRect, p_transform, p_uniformBuffer, p_fill, p_stroke), )                                         \
    X(void, cmdDraw2DRectColor,                                                                                       \
      (const Rect<float>& p_rect, const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,         \
       ColorRGBA<float>* p_fillColor, ColorRGBA<float>* p_strokeColor, float p_thickness, bool_t p_thicknessDS),      \
      (p_rect, p_transform, p_uniformBuffer, p_fillColor, p_strokeColor, p_thickness, p_thicknessDS), )               \
    X(void, cmdDraw2DFramedRect,                                                                                      \
      (const Rect<float>& p_rect, bool_t p_flag, const Rect<float>& p_rect1, const Rect<float>& p_rect2,              \
       const Rect<float>& p_rect3, const Rect<float>& p_rect4, const Rect<float>& p_rect5,                            \
       const Matrix3x3<float>& p_transform, IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke),                  \
      (p_rect, p_flag, p_rect1, p_rect2, p_rect3, p_rect4, p_rect5, p_transform, p_fill, p_stroke), )                 \
    X(void, cmdDraw2DPathBuffer,                                                                                      \
      (IDevicePathBuffer * p_pathBuffer, const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,  \
       IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke),                                                       \
      (p_pathBuffer, p_transform, p_uniformBuffer, p_fill, p_stroke), )                                               \
    /* The context takes over the caller's reference to p_feedbackObject. */                                         \
    X(void, cmdDraw2DText, VEK_GRAPHICS_CONTEXT_TEXT_PARAMS(const String& p_text),                                     \
      VEK_GRAPHICS_CONTEXT_TEXT_ARGS, )                                                                               \
    /* The command keeps p_text (a reference added): later edits show at the layout. */                             \
    X(void, cmdDraw2DTextByRef, VEK_GRAPHICS_CONTEXT_TEXT_PARAMS(String * p_text), VEK_GRAPHICS_CONTEXT_TEXT_ARGS, )   \
    X(IDraw3DRenderingLayer*, beginDraw3DRenderingLayer,                                                              \
      (IDraw3DRenderingLayer * p_layer, const Draw3DEnvironment& p_environment), (p_layer, p_environment), )          \
    /* Records the blended draws in depth order, then closes the command buffer. */                                  \
    X(void, endDraw3DRenderingLayer, (), (), )                                                                        \
    X(void, cmdDraw3DVertexBuffer,                                                                                    \
      (IDeviceVertexBuffer * p_vertexBuffer, IDeviceIndexBuffer * p_indexBuffer, uint32_t p_firstIndex,               \
       uint32_t p_indexCount, const Matrix4x4<float>* p_transform, IMaterialGraphicsAttribute* p_materialAttribute,   \
       IDeviceUniformBuffer* p_uniformBuffer, IDeviceStorageBuffer* p_storageBuffer, const Box<float>* p_bounds),     \
      (p_vertexBuffer, p_indexBuffer, p_firstIndex, p_indexCount, p_transform, p_materialAttribute, p_uniformBuffer,  \
       p_storageBuffer, p_bounds), )                                                                                  \
    X(void, cmdDraw3DClearDepthBuffer, (const Rect<float>& p_rect, float p_depth), (p_rect, p_depth), )               \
    X(bool_t, beginFrameRendering, (const ColorRGBA<float>& p_clearColor, float p_clearDepth),                        \
      (p_clearColor, p_clearDepth), )                                                                                 \
    /* With p_present the frame is shown; then unused font faces go and barrier queries run. */                      \
    X(void, endFrameRendering, (bool_t p_present), (p_present), )                                                     \
    X(void, setViewport, (const Rect<int>& p_viewport), (p_viewport), )                                               \
    X(void, setScissor, (const Rect<int>& p_scissor), (p_scissor), )                                                  \
    X(void, setDisplayScaling, (double p_scaling), (p_scaling), )                                                     \
    X(void, clearColor, (const ColorRGBA<float>& p_color), (p_color), )                                               \
    X(void, clearDepth, (float p_depth), (p_depth), )                                                                 \
    X(void, drawFilterColorMask, (const ColorRGBA<float>& p_color), (p_color), )                                      \
    X(void, drawFilterImageMask, (IDeviceImageTexture2D * p_mask, float p_value), (p_mask, p_value), )                \
    X(void, drawFilterGaussianBlur, (float p_radius), (p_radius), )                                                   \
    X(void, draw2DRenderingLayer, (IDraw2DRenderingLayer * p_layer), (p_layer), )                                     \
    X(void, draw3DRenderingLayer, (IDraw3DRenderingLayer * p_layer), (p_layer), )                                     \
    /* Runs once after the device ended the next frame; takes over p_data's reference. */                            \
    X(bool_t, addRenderingBarrierQuery, (RenderingBarrierQueryCallback p_callback, RefCountedData * p_data),          \
      (p_callback, p_data), )                                                                                         \
    X(GraphicsContextReserved*, getGraphicsContextReserved, (), (), )

// The arguments of the two text operations after the text itself.
#define VEK_GRAPHICS_CONTEXT_TEXT_PARAMS(p_textParam)                                                                 \
    (p_textParam, TextIndentationEnum p_indentation, const FontDescription& p_fontDescription,                       \
     const TextPage& p_textPage, const Rect<float>& p_rect, float p_scale, const Matrix3x3<float>* p_transform,       \
     IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fillAttribute, IDrawingAttribute* p_strokeAttribute, \
     IDrawingAttribute* p_cursorAttribute, IDrawingAttribute* p_selectionAttribute,                                   \
     Draw2DTextFeedbackCallback p_feedbackCallback, IObject* p_feedbackObject, const String& p_feedbackName,         \
     const PointerFeedbackQuery* p_pointerFeedbackQuery)
// The forwarding side of the two text operations: it names the sixteen parameters of the macro
// above in the same order. It needs no argument of its own because both operations call their text
// p_text, once as a const String reference and once as a String pointer. Keep the two macros in
// step: the four IDrawingAttribute pointers share one type, so fill, stroke, cursor and selection
// exchanged in one macro only would still compile and draw with the wrong paint.
#define VEK_GRAPHICS_CONTEXT_TEXT_ARGS                                                                                \
    (p_text, p_indentation, p_fontDescription, p_textPage, p_rect, p_scale, p_transform, p_uniformBuffer,             \
     p_fillAttribute, p_strokeAttribute, p_cursorAttribute, p_selectionAttribute, p_feedbackCallback,                 \
     p_feedbackObject, p_feedbackName, p_pointerFeedbackQuery)

namespace vek {

// Declared by name only, like the classes after it: the operations pass them by pointer, for which
// an incomplete type is enough. A source file that calls a method on one must include that class's
// own header. The window goes to initialize and to createWindowDrawable, so one context can make
// drawables for windows other than the one it was initialised with.
class IWindow;
// Travels both ways: createDeviceImageTexture2DFromImage and updateDeviceTexture2DSubImage take
// pixels from an image, while captureFramebufferToImage takes an image pointer and also returns
// one. Use the returned pointer after a capture, since the signature does not promise that it
// equals the argument.
class IImage;
// The device behind the context. As setDevice is refused while the context is initialised, a
// change of device runs in the order deinitialize, setDevice, initialize. With p_addRef set,
// getDevice gives the caller a reference that the caller has to release.
class IGraphicsDevice;
// The target of rendering, made for a window or offscreen with a width, height and pixel format.
// Making one does not select it: setDrawableForRendering is a separate step with its own bool_t
// result, to be checked before a frame is begun.
class IDeviceDrawable;
// The device side of a 2D texture, made from an image, a shared texture or an IImageTexture2D. In
// copyDeviceTexture2D the destination is named first and the source last, while the device
// operation of the same name lists the source first. Both pointers have one type, so the compiler
// accepts either order and the call has to be read with care.
class IDeviceImageTexture2D;
// Used by createDeviceImageTexture2DFromSharedTexture alone. No size or pixel format is passed
// beside it, unlike the creation from an image, and the list has no update operation that takes a
// shared texture.
class ISharedTexture;
// The framework side of a texture, from which createDeviceImageTexture2D makes the device side.
// When it changes later, updateImageTexture2D carries the change into the existing device texture,
// so that holders of that texture keep their pointer.
class IImageTexture2D;
// The device side of a material. Creation and update take the same material and resource map, so a
// caller that updates needs to have both at hand again, not just the part that changed.
class IDeviceMaterial;
// The source that a device material is made from. The map of resources handed over with it is a
// pointer to const, so the operations can look objects up in it but cannot add or remove entries
// through it.
class IMaterial;
// A Shape2D turned into a form the device can draw. The conversion happens once, at creation or
// update, and cmdDraw2DPathBuffer can then draw the result with differing transforms, fills and
// strokes without passing the shape again.
class IDevicePathBuffer;
// Its attribute map is given at creation only. updateDeviceVertexBufferSubData passes just an
// offset, a size and data, so it can replace contents but not the layout; another layout needs
// another buffer. The offset and size have to stay within the size given at creation.
class IDeviceVertexBuffer;
// The index type is fixed at creation, and updates have to supply data of that same type because
// they do not name it. cmdDraw3DVertexBuffer draws a range of the indices: a p_firstIndex of 6
// with a p_indexCount of 12 stands for indices 6 to 17, so several parts of a mesh can share one
// buffer.
class IDeviceIndexBuffer;
// Accepted by the line, rectangle, path, text and 3D vertex buffer draws, but not by
// cmdDraw2DFramedRect. Because GUI colours are resolved when the buffer is written, a holder can
// compare getThemePaletteRevision with the value it remembered to learn that the palette was set
// since: it is 1 after a reset and 3 after two calls of setThemePalette, and a difference calls
// for updateDeviceUniformBuffer.
class IDeviceUniformBuffer;
// The source values of a device uniform buffer. Writing to this object is not enough to change
// what is drawn; updateDeviceUniformBuffer has to carry the new values over to the device side.
class IUniformBuffer;
// Goes with an IUniformBuffer in both creation and update, and is passed as pointer to const
// because it is only read. The buffer and the descriptor handed over in one call have to belong
// together.
class IUniformBufferDescriptor;
// Plain memory for the device, created from a size and data with no element type or layout. Only
// cmdDraw3DVertexBuffer accepts one; the 2D draws have no parameter for it.
class IDeviceStorageBuffer;
// How a 2D draw is painted. A line takes one for its stroke, the rectangle and path draws take a
// fill and a stroke, and text takes two more for the cursor and the selection. cmdDraw2DLineColor
// and cmdDraw2DRectColor take colours and a thickness in its place, which spares the caller an
// attribute object for plain shapes.
class IDrawingAttribute;
// The paint of a 3D draw, given to cmdDraw3DVertexBuffer where a caller might expect an
// IDeviceMaterial. Blended draws are recorded in depth order when the layer ends, so the order of
// the calls does not settle the order in which blended objects appear.
class IMaterialGraphicsAttribute;
// The record of one 2D pass. The cmdDraw2D operations name no layer, so they belong between
// beginDraw2DRenderingLayer and endDraw2DRenderingLayer, which set and close the layer being
// recorded. Ending draws nothing on the target: draw2DRenderingLayer does that, and can do so
// again for a layer that has not changed. The layer from createWindowDecorationLayer is already
// ended and must not be ended a second time.
class IDraw2DRenderingLayer;
// The record of one 3D pass, used in the same order of begin, commands, end and draw. The end
// matters even when every draw was issued, because the blended ones enter the command buffer only
// there; a layer drawn without it would lack them.
class IDraw3DRenderingLayer;
// Appears only as the value type of the SortedMap that createDeviceVertexBuffer takes by
// reference. Naming the map in a parameter does not instantiate it, so the declaration is enough
// here, but a caller that fills such a map needs the full definition.
struct VertexAttributeInfo;
// Declared as a template so that Shape2D<float> can be named without its header. The float form is
// the only one the path buffer operations accept, so a shape with another element type has to be
// converted by the caller first.
template <typename T>
class Shape2D;

// Called with the query's data once the device has ended a frame.
typedef void (*RenderingBarrierQueryCallback)(RefCountedData* p_data);

// A queued barrier query; it owns one reference to its data (either may be null).
struct RenderingBarrierQuery {
    // A plain function pointer cannot carry captured state, so whatever the callback needs has to
    // reach it through data. It runs after a later frame has ended, by which time local variables
    // of the code that queued it are gone.
    RenderingBarrierQueryCallback callback = nullptr;
    // A raw pointer, so the struct does no counting itself: a copy of a query repeats the pointer
    // without adding a reference, and dropping a query releases nothing. Of all copies, exactly
    // one may give the reference up, and code that discards a queued query has to do so by hand.
    // Since addRenderingBarrierQuery takes over the caller's reference, a caller that goes on
    // using the data must add one of its own before the call.
    RefCountedData* data = nullptr;
};

// Has to stand before the interface, because the last operation in the list,
// getGraphicsContextReserved, returns a pointer to GraphicsContextReserved and that name must be
// known by then.
VEK_DECLARE_PRIVATE_PART(GraphicsContextReserved, GraphicsContext, StatePartSteps)

class IGraphicsContext : public virtual IObject {
public:
    // Static, so the GUID can be asked for through the type without an object. It returns a
    // reference to a shared constant and makes no copy. It identifies this interface; a new
    // interface modelled on this one needs its own GUID here.
    static const GUID_t& getClassGUIDStatic() { return VEK_GRAPHICS_CONTEXT_CLASS_GUID; }

    // Turns each entry of the list into one pure virtual method, so an operation is added or
    // changed in the list and not here. Each entry gives the return type, the name, the
    // parameters, the argument names for forwarding, and const or nothing. The parentheses round
    // the parameters keep their commas from splitting the entry. setFramebuffer stands in the list
    // twice as an overload, so a macro applied to the list cannot build a unique identifier from
    // the name alone. A new entry obliges every implementing class to supply the method.
    VEK_I_GRAPHICS_CONTEXT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

// A full specialisation is an ordinary function to the linker, so inline is needed to let several
// source files include this header without duplicate definitions. It stands outside namespace vek
// because vek_createObject is a global template, and it has to be seen before the first call for
// this type.
template <>
inline vek::IGraphicsContext* vek_createObject<vek::IGraphicsContext>()
{
    // The slot picks the graphics context's entry in the factory table, and the interface type,
    // the slot and the name string all have to refer to the same class; change them together when
    // copying this function. __PRETTY_FUNCTION__ is a GCC and Clang extension that spells out this
    // function with its template argument, so the text tells which creation was under way.
    return vek_createGraphicsObjectFromSlot<vek::IGraphicsContext>(__PRETTY_FUNCTION__,
                                                                   vek::VEK_GRAPHICS_SLOT_GRAPHICS_CONTEXT,
                                                                   "GraphicsContext");
}

#endif
