/*
 * Implements a graphics device that does no work and reports that plainly to its callers. Creation
 * gives null, updates and deletions give false, drawing commands return at once, and text
 * measurement stops at the first character. Two macros generate the bulk of the operations, while
 * those needing another answer are written out by hand. The operations record nothing between
 * calls, so the answers do not depend on call order or on whether initialize ran. Among them only
 * getCapabilities changes an argument, by emptying the caller's map.
 */
#include "vek_graphics/device/vek_graphics_device.h"

namespace vek {

namespace {

// The class part handed to the lifetime macro below. It adds no members or steps of its own: the
// using declaration inherits the constructors of StepsClassPart, so the part can be built with the
// same arguments as its base. The unnamed namespace keeps the type local to this source, so
// another class may have a part with the same name without a clash at link time.
class GraphicsDevicePart : public StepsClassPart<GraphicsDevice, GraphicsDeviceReserved> {
public:
    using StepsClassPart<GraphicsDevice, GraphicsDeviceReserved>::StepsClassPart;
};

// Marks parameters as used, so that operations can keep their parameter names without
// unused-parameter warnings. The pack may be empty, which prepareForRendering relies on: its
// argument list is () and the call becomes ignoreArguments(). Taking const references copies
// nothing and works even for a type that is only declared at this point. A by-value pack would
// copy maps and font descriptions for no purpose, and would fail to compile for a type that cannot
// be copied.
template <class... T>
inline void ignoreArguments(const T&...)
{
}

}  // namespace

// Ties the class to its base WObject, the part above and its reserved data. GraphicsDevice derives
// from WObject directly, so like DeviceDrawable and DeviceFontFace it passes
// WObject::initObjectInterface() as the last argument, where the classes derived from
// DeviceDrawable pass a no-op.
VEK_DEFINE_CLASS_LIFETIME(GraphicsDevice, WObject, GraphicsDevicePart, GraphicsDeviceReserved,
                          getGraphicsDeviceReserved, VEK_GRAPHICS_DEVICE_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_CLEAR(GraphicsDevice, WObject)

void GraphicsDevice::init_Backwards()
{
}

// Nothing to give back, because init_Backwards acquires nothing. The two belong together: a
// counted reference added to this class has to be set to null there and released here, as
// DeviceFontFace does with its device.
void GraphicsDevice::release_Backwards()
{
}

// The three text getters return references, so the strings must outlive the call. Each is a
// function-local static: it is built on the first call, with initialization that the language
// makes thread-safe, and then stays until the program ends. Repeated calls therefore give the same
// object, and callers may hold the reference while the program runs. Returning a local String
// instead would leave the reference dangling.
const String& GraphicsDevice::getLongName()
{
    static const String s_longName("None");
    return s_longName;
}

// Lower case, unlike the long name and the description. A case-sensitive comparison tells "none"
// from "None", so code that looks a device up by name has to use this spelling and not that of
// getLongName.
const String& GraphicsDevice::getName()
{
    static const String s_name("none");
    return s_name;
}

// Has the same text as the long name but its own String object, so either text can be changed
// without touching the other.
const String& GraphicsDevice::getDescription()
{
    static const String s_description("None");
    return s_description;
}

// Lets a caller recognise this device by an enum value instead of comparing names. The value is
// constant, so it is the same before and after initialize.
GraphicsDeviceTypeEnum GraphicsDevice::getGraphicsDeviceType()
{
    return VEK_GRAPHICS_DEVICE_NONE;
}

// Empties the map instead of leaving it alone, so a map reused from another device cannot carry
// that device's entries over. A map arriving with three entries goes back with none, and an empty
// one stays empty. Callers have to treat a missing entry as a capability this device does not
// report.
void GraphicsDevice::getCapabilities(GraphicsDeviceCapabilityMap& p_capabilities)
{
    p_capabilities.clear();
}

// One is the neutral tile size. Rounding a width up to whole tiles leaves it unchanged: 37 pixels
// in tiles of 1 make 37 tiles and still cover 37 pixels. Zero would not do as a "no tiles" answer,
// because a caller dividing by the tile width would then divide by zero.
uint32_t GraphicsDevice::getTileWidth()
{
    return 1;
}

// Matches the width, so a tile is a single pixel and aligning a rectangle to the tile grid changes
// neither its position nor its size.
uint32_t GraphicsDevice::getTileHeight()
{
    return 1;
}

// Answers that measurement stopped before the first character, whatever the length or the width
// limit. The extents are not written, so the caller sees what it put there; TextMeasurer resets
// them beforehand and so reports default extents. Its range check accepts p_text as a stop inside
// the run and passes it on: for "abc" with length 3 the result is offset 0, not 3. A null answer
// would instead be turned into the run's end. p_text is absent from the ignored arguments because
// the return uses it.
const char* GraphicsDevice::calculateTextExtentsBitmapRendering VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS
{
    ignoreArguments(p_fontFace, p_length, p_end, p_size, p_extents);
    return p_text;
}

// Gives the same answer as the bitmap operation, so the pathRendering choice in TextMeasurer makes
// no difference on this device. Both take their parameter list from one macro, which keeps the two
// signatures equal; a parameter added to that macro also has to be added to both ignoreArguments
// calls to stay free of warnings.
const char* GraphicsDevice::calculateTextExtentsPathRendering VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS
{
    ignoreArguments(p_fontFace, p_length, p_end, p_size, p_extents);
    return p_text;
}

// The operations that answer false, null or nothing.
#define VEK_GRAPHICS_DEVICE_ANSWER_ZERO(p_ret, p_name, p_params, p_args, p_qual) \
    p_ret GraphicsDevice::p_name p_params p_qual                                  \
    {                                                                             \
        ignoreArguments p_args;                                                   \
        return static_cast<p_ret>(0);                                             \
    }
// p_ret is not used here, since the body spells out void; it is taken so that both macros have the
// same argument order. Parameters and arguments come in parentheses because these protect their
// commas: without them, a list of two would count as two macro arguments. p_args repeats the
// parameter names and becomes the call's argument list, so endFrameRendering with (p_present)
// calls ignoreArguments(p_present). p_qual, a place for a qualifier such as const, is empty in the
// uses below, hence their trailing comma.
#define VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(p_ret, p_name, p_params, p_args, p_qual) \
    void GraphicsDevice::p_name p_params p_qual                                      \
    {                                                                                \
        ignoreArguments p_args;                                                      \
    }

// One cast serves both kinds of result: for bool_t it gives false, and for a pointer the literal 0
// converts to null. A null from a create operation leaves the caller no object to release. Output
// parameters stay unwritten, so the answer must be checked first: pointInTextToRender returns
// false without setting p_index. The begin operations give null even when a command buffer is
// passed in, and cmdDraw2DText gives a null command. A return type that cannot be cast from 0
// needs a handwritten body, as the text measurements have.
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, initialize,
                                (IWindow * p_window, const GraphicsDeviceSettings& p_settings),
                                (p_window, p_settings), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceDrawable*, createWindowDrawable, (IWindow * p_window), (p_window), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceDrawable*, createOffscreenDrawable,
                                (int32_t p_width, int32_t p_height, PixelFormatEnum p_format),
                                (p_width, p_height, p_format), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, setDrawableForRendering, (IDeviceDrawable * p_drawable), (p_drawable), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, prepareForRendering, (), (), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IImage*, captureFramebufferToImage, (IImage * p_destination), (p_destination), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateDeviceFontFaceUsedGlyphs,
                                (IDeviceFontFace * p_fontFace, const HashMap<unsigned int, unsigned int>& p_usedGlyphs),
                                (p_fontFace, p_usedGlyphs), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceFontFace*, createDeviceFontFace, (const FontDescription& p_font), (p_font), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, deleteDeviceFontFace, (IDeviceFontFace * p_fontFace), (p_fontFace), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateDeviceTexture2DSubImage,
                                (IDeviceImageTexture2D * p_texture, const Rect<int>& p_sourceRect,
                                 const Array<Rect<int>>* p_rects, int32_t p_x, int32_t p_y, IImage* p_subImage),
                                (p_texture, p_sourceRect, p_rects, p_x, p_y, p_subImage), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, copyDeviceTexture2D,
                                (IDeviceImageTexture2D * p_source, const Rect<int>& p_sourceRect,
                                 const Array<Rect<int>>* p_rects, int32_t p_x, int32_t p_y,
                                 IDeviceImageTexture2D* p_destination),
                                (p_source, p_sourceRect, p_rects, p_x, p_y, p_destination), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceImageTexture2D*, createDeviceImageTexture2DFromImage,
                                (int32_t p_width, int32_t p_height, PixelFormatEnum p_format, IImage* p_image),
                                (p_width, p_height, p_format, p_image), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceImageTexture2D*, createDeviceImageTexture2DFromSharedTexture,
                                (ISharedTexture * p_sharedTexture), (p_sharedTexture), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateImageTexture2D,
                                (IDeviceImageTexture2D * p_deviceTexture, IImageTexture2D * p_texture),
                                (p_deviceTexture, p_texture), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceImageTexture2D*, createDeviceImageTexture2D, (IImageTexture2D * p_texture),
                                (p_texture), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, deleteDeviceImageTexture2D, (IDeviceImageTexture2D * p_texture),
                                (p_texture), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateDeviceMaterial,
                                (IDeviceMaterial * p_deviceMaterial, IMaterial * p_material,
                                 const IHashMapOfObjects<IObject*>* p_resources),
                                (p_deviceMaterial, p_material, p_resources), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceMaterial*, createDeviceMaterial,
                                (IMaterial * p_material, const IHashMapOfObjects<IObject*>* p_resources),
                                (p_material, p_resources), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, deleteDeviceMaterial, (IDeviceMaterial * p_deviceMaterial),
                                (p_deviceMaterial), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateDevicePathBufferFromShape2D,
                                (IDevicePathBuffer * p_pathBuffer, Shape2D<float> * p_shape, const Rect<float>& p_rect),
                                (p_pathBuffer, p_shape, p_rect), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDevicePathBuffer*, createDevicePathBufferFromShape2D,
                                (Shape2D<float> * p_shape, const Rect<float>& p_rect), (p_shape, p_rect), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, deleteDevicePathBuffer, (IDevicePathBuffer * p_pathBuffer), (p_pathBuffer), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateDeviceVertexBufferSubData,
                                (IDeviceVertexBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),
                                (p_buffer, p_offset, p_size, p_data), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceVertexBuffer*, createDeviceVertexBuffer,
                                (const SortedMap<unsigned int, VertexAttributeInfo>& p_attributes, size_t p_size,
                                 void* p_data),
                                (p_attributes, p_size, p_data), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, deleteDeviceVertexBuffer, (IDeviceVertexBuffer * p_buffer), (p_buffer), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateDeviceIndexBufferSubData,
                                (IDeviceIndexBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),
                                (p_buffer, p_offset, p_size, p_data), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceIndexBuffer*, createDeviceIndexBuffer,
                                (VariableTypeEnum p_indexType, size_t p_size, void* p_data),
                                (p_indexType, p_size, p_data), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, deleteDeviceIndexBuffer, (IDeviceIndexBuffer * p_buffer), (p_buffer), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateDeviceUniformBuffer,
                                (IDeviceUniformBuffer * p_deviceBuffer, IUniformBuffer * p_buffer,
                                 const IUniformBufferDescriptor* p_descriptor),
                                (p_deviceBuffer, p_buffer, p_descriptor), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceUniformBuffer*, createDeviceUniformBuffer,
                                (IUniformBuffer * p_buffer, const IUniformBufferDescriptor* p_descriptor),
                                (p_buffer, p_descriptor), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, deleteDeviceUniformBuffer, (IDeviceUniformBuffer * p_deviceBuffer),
                                (p_deviceBuffer), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, updateDeviceStorageBufferSubData,
                                (IDeviceStorageBuffer * p_buffer, size_t p_offset, size_t p_size, void* p_data),
                                (p_buffer, p_offset, p_size, p_data), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceStorageBuffer*, createDeviceStorageBuffer, (size_t p_size, void* p_data),
                                (p_size, p_data), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, deleteDeviceStorageBuffer, (IDeviceStorageBuffer * p_buffer), (p_buffer), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceCommandBuffer2D*, beginCommandBuffer2D,
                                (IDeviceCommandBuffer2D * p_commandBuffer, const Draw2DEnvironment& p_environment),
                                (p_commandBuffer, p_environment), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, endCommandBuffer2D, (IDeviceCommandBuffer2D * p_commandBuffer),
                                   (p_commandBuffer), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DSetClipRect,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect,
                                    const Matrix3x3<float>& p_transform),
                                   (p_commandBuffer, p_rect, p_transform), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DRestoreClipRect,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect,
                                    const Matrix3x3<float>& p_transform),
                                   (p_commandBuffer, p_rect, p_transform), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DLine,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect,
                                    const Vector2<float>& p_from, const Vector2<float>& p_to, double p_width,
                                    bool_t p_flag, const Matrix3x3<float>* p_transform,
                                    IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_drawing),
                                   (p_commandBuffer, p_rect, p_from, p_to, p_width, p_flag, p_transform,
                                    p_uniformBuffer, p_drawing), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DRect,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect,
                                    const Rect<float>& p_drawRect, const Matrix3x3<float>* p_transform,
                                    IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fill,
                                    IDrawingAttribute* p_stroke),
                                   (p_commandBuffer, p_rect, p_drawRect, p_transform, p_uniformBuffer, p_fill,
                                    p_stroke), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DFramedRect,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, const Rect<float>& p_rect,
                                    bool_t p_flag, const Rect<float>& p_rect1, const Rect<float>& p_rect2,
                                    const Rect<float>& p_rect3, const Rect<float>& p_rect4,
                                    const Rect<float>& p_rect5, const Matrix3x3<float>& p_transform,
                                    IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke),
                                   (p_commandBuffer, p_rect, p_flag, p_rect1, p_rect2, p_rect3, p_rect4, p_rect5,
                                    p_transform, p_fill, p_stroke), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DPathBuffer,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, IDevicePathBuffer * p_pathBuffer,
                                    const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                                    IDrawingAttribute* p_fill, IDrawingAttribute* p_stroke),
                                   (p_commandBuffer, p_pathBuffer, p_transform, p_uniformBuffer, p_fill,
                                    p_stroke), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(DeviceDraw2DTextCommand*, cmdDraw2DText,
                                (IDeviceCommandBuffer2D * p_commandBuffer, const char* p_text, size_t p_length,
                                 TextIndentationEnum p_indentation, const FontDescription* p_font,
                                 const TextPage* p_page, const Rect<float>* p_rect,
                                 const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                                 IDrawingAttribute* p_attribute1, IDrawingAttribute* p_attribute2,
                                 IDrawingAttribute* p_attribute3, IDrawingAttribute* p_attribute4),
                                (p_commandBuffer, p_text, p_length, p_indentation, p_font, p_page, p_rect,
                                 p_transform, p_uniformBuffer, p_attribute1, p_attribute2, p_attribute3,
                                 p_attribute4), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DTextPrepareResources,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, DeviceDraw2DTextCommand * p_command,
                                    IDeviceFontFace * p_fontFace,
                                    const HashMap<unsigned int, unsigned int>& p_glyphs),
                                   (p_commandBuffer, p_command, p_fontFace, p_glyphs), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DTextBitmapRendering, VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS,
                                   VEK_GRAPHICS_DEVICE_TEXT_RENDERING_ARGS, )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DTextPathRendering, VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS,
                                   VEK_GRAPHICS_DEVICE_TEXT_RENDERING_ARGS, )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DTextInsertCursor,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, DeviceDraw2DTextCommand * p_command,
                                    const Vector2<float>& p_position, const Rect<float>& p_rect, bool_t p_flag,
                                    float p_value1, float p_value2),
                                   (p_commandBuffer, p_command, p_position, p_rect, p_flag, p_value1, p_value2), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw2DTextInsertSelectionRect,
                                   (IDeviceCommandBuffer2D * p_commandBuffer, DeviceDraw2DTextCommand * p_command,
                                    const Rect<float>& p_rect),
                                   (p_commandBuffer, p_command, p_rect), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, pointInTextToRender,
                                (IDeviceFontFace * p_fontFace, const Vector2<float>& p_origin, const char* p_text,
                                 size_t p_length, const char* p_end, const Vector2<float>& p_point, float p_size,
                                 uint32_t& p_index),
                                (p_fontFace, p_origin, p_text, p_length, p_end, p_point, p_size, p_index), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(IDeviceCommandBuffer3D*, beginCommandBuffer3D,
                                (IDeviceCommandBuffer3D * p_commandBuffer, const Draw3DEnvironment& p_environment),
                                (p_commandBuffer, p_environment), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, endCommandBuffer3D, (IDeviceCommandBuffer3D * p_commandBuffer),
                                   (p_commandBuffer), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw3DVertexBuffer,
                                   (IDeviceCommandBuffer3D * p_commandBuffer, IDeviceVertexBuffer * p_vertexBuffer,
                                    IDeviceIndexBuffer * p_indexBuffer, uint32_t p_first, uint32_t p_count,
                                    const Matrix4x4<float>* p_transform, IMaterialGraphicsAttribute* p_material,
                                    IDeviceUniformBuffer* p_uniformBuffer, IDeviceStorageBuffer* p_storageBuffer,
                                    const Box<float>* p_bounds),
                                   (p_commandBuffer, p_vertexBuffer, p_indexBuffer, p_first, p_count, p_transform,
                                    p_material, p_uniformBuffer, p_storageBuffer, p_bounds), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, cmdDraw3DClearDepthBuffer,
                                   (IDeviceCommandBuffer3D * p_commandBuffer, const Rect<float>& p_rect,
                                    float p_depth),
                                   (p_commandBuffer, p_rect, p_depth), )
VEK_GRAPHICS_DEVICE_ANSWER_ZERO(bool_t, beginFrameRendering,
                                (const ColorRGBA<float>& p_clearColor, float p_clearDepth),
                                (p_clearColor, p_clearDepth), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, endFrameRendering, (bool_t p_present), (p_present), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, setViewport, (const Rect<int>& p_viewport), (p_viewport), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, setScissor, (const Rect<int>& p_scissor), (p_scissor), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, setDisplayScaling, (double p_scaling), (p_scaling), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, clearColor, (const ColorRGBA<float>& p_color), (p_color), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, clearDepth, (float p_depth), (p_depth), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, drawFilterColorMask, (const ColorRGBA<float>& p_color), (p_color), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, drawFilterImageMask, (IDeviceImageTexture2D * p_mask, float p_value),
                                   (p_mask, p_value), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, drawFilterGaussianBlur, (float p_radius), (p_radius), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, execCommandBuffer2D, (IDeviceCommandBuffer2D * p_commandBuffer),
                                   (p_commandBuffer), )
VEK_GRAPHICS_DEVICE_ANSWER_NOTHING(void, execCommandBuffer3D, (IDeviceCommandBuffer3D * p_commandBuffer),
                                   (p_commandBuffer), )

#undef VEK_GRAPHICS_DEVICE_ANSWER_ZERO
#undef VEK_GRAPHICS_DEVICE_ANSWER_NOTHING

}  // namespace vek
