// The OpenGL graphics device (device type 1): an OpenGL 4.3 compatibility
// context opened through GLX on an X11 window or through EGL on a Wayland
// surface, the current drawable and render size, the frame state, the
// built-in 2D programs, the fallback resources and the GLSL generator that
// materials are built with. Its resource classes (buffers, textures,
// materials, path buffers, command buffers) are made by the device alone;
// every operation runs on the thread where the context is current.
#ifndef VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_DEVICE_H
#define VEK_LIB_OPENGL_DEVICE_VEK_OPENGL_DEVICE_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/language/vek_shader_stage.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/rendering/vek_draw_environments.h"
#include "vek_common/rendering/vek_graphics_device_types.h"
#include "vek_common/rendering/vek_w_graphics_device.h"
#include "vek_common/text/vek_string.h"
#include "vek_graphics/buffers/vek_shadow_caster_state.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"
#include "vek_lib_openGL/device/vek_opengl_program_locations.h"

#include <cstdint>

struct _XDisplay;
struct __GLXcontextRec;

namespace vek {

class GlyphBitmapInfo;
class IDeviceImageTexture2D;
class IDeviceStorageBuffer;
class IDrawingAttribute;
class IGLSLGenerator;
class IMaterialGraphicsAttribute;
class OpenGLCommandBuffer3D;
class OpenGLFontFace;
class OpenGLMaterial;
class OpenGLPathBuffer;
struct OpenGLGlyph;
struct OpenGLMaterialDrawStreams;

// The view index of a 3D command buffer's main pass.
constexpr uint32_t VEK_OPENGL_3D_MAIN_PASS = 0xFFFFFFFEu;

class OpenGLDevice : public WGraphicsDevice {
public:
    OpenGLDevice();
    // releaseResources, while the context still exists.
    ~OpenGLDevice() override;
    OpenGLDevice(const OpenGLDevice&) = delete;
    OpenGLDevice& operator=(const OpenGLDevice&) = delete;

    VEK_CLASS_IDENTITY

    // The member defaults; creates the GLSL generator (an assertion when it
    // cannot) and gives it the device's six settings.
    void init_This();
    // Frees every GL object, the fallbacks, the generator, the system font
    // faces and the context (EGL or GLX), in an order that keeps the context
    // alive while GL objects go; every member is empty afterwards.
    void releaseResources();
    // The device's outermost object, which its resources hold as their
    // creating device.
    IObject* outermostDevice() const;

    // ---- Identity and capabilities (vek_opengl_device.cpp)
    const String& getLongName() override;
    const String& getName() override;
    const String& getDescription() override;
    GraphicsDeviceTypeEnum getGraphicsDeviceType() override;
    // Ids 1 to 10: 1, 1, 1, 1, 0, 1, 1, 0, 1, 1.
    void getCapabilities(GraphicsDeviceCapabilityMap& p_capabilities) override;
    uint32_t getTileWidth() override;
    uint32_t getTileHeight() override;

    // ---- Context, drawables and frames (frames/)
    // GLX on any window but a Wayland one (display type 3), else EGL. False
    // (logged) leaves no context behind; true also needs the fallbacks.
    bool_t initialize(IWindow* p_window, const GraphicsDeviceSettings& p_settings) override;
    // The GLX calls run guarded against the connection's loss, which the
    // driver does not survive (vek_display_call_guard.h): a loss among them
    // fails them, and GLX is not called again on the connection.
    bool_t initializeGLX(IWindow* p_window);
    bool_t createGLXContext(IWindow* p_window);
    bool_t initializeEGL(IWindow* p_window);
    // The GLX calls outside initialize (vek_opengl_device_glx.cpp, the one
    // source with Xlib's macros): the context made current on a window of
    // the display, the buffer swap of m_glxDrawable, and the context's
    // release and destruction.
    bool_t makeGLXCurrent(struct _XDisplay* p_display, unsigned long p_window);
    void swapGLXBuffers();
    void releaseGLXContext();
    IDeviceDrawable* createWindowDrawable(IWindow* p_window) override;
    // Always null: the device renders into windows only.
    IDeviceDrawable* createOffscreenDrawable(int32_t p_width, int32_t p_height, PixelFormatEnum p_format) override;
    // Makes an OpenGL window drawable current (null: none, nothing else
    // changes); a refusal changes nothing.
    bool_t setDrawableForRendering(IDeviceDrawable* p_drawable) override;
    // Initialised and the frames' connection not marked lost; so is a frame
    // begun (beginFrameRendering), and a frame's swap made.
    bool_t prepareForRendering() override;
    // Always null: the device captures nothing.
    IImage* captureFramebufferToImage(IImage* p_destination) override;
    bool_t beginFrameRendering(const ColorRGBA<float>& p_clearColor, float p_clearDepth) override;
    void endFrameRendering(bool_t p_present) override;
    void setViewport(const Rect<int>& p_viewport) override;
    void setScissor(const Rect<int>& p_scissor) override;
    void setDisplayScaling(double p_scaling) override;
    void clearColor(const ColorRGBA<float>& p_color) override;
    void clearDepth(float p_depth) override;
    // The rectangle with GL's bottom-left origin against the render height.
    Rect<int> convertRectToGL(const Rect<int>& p_rect) const;
    // m_renderWidth and m_renderHeight from the current drawable's window
    // (0 without one), resizing its Wayland EGL window.
    void updateRenderSizeFromDrawable();
    // Forgets p_drawable when it is the current drawable or the swap target
    // (its window or surface is about to go).
    void forgetDrawable(IDeviceDrawable* p_drawable, unsigned long p_x11Window, EGLSurface p_eglSurface);
    // True when the connection the frames go through (the current window
    // drawable's window's, or the one the device started on) is marked lost:
    // no frame reaches the driver then. The first refusal is logged, for
    // p_signature.
    bool_t frameConnectionLost(const char* p_signature);

    // ---- Shaders and programs (shaders/)
    // The GLSL text adapted to the target (1, 2: GLSL ES 3.00; otherwise the
    // desktop 4.3 compatibility profile) for the stage.
    static String adaptShaderSource(const String& p_source, ShaderStageEnum p_stage, uint32_t p_target);
    // A compiled shader of stage 1 or 2 (the text adapted first), or 0.
    GLuint compileShader(ShaderStageEnum p_stage, const String& p_source);
    // A linked program of the two shaders (which stay the caller's), or 0.
    GLuint linkProgram(GLuint p_vertexShader, GLuint p_fragmentShader);
    // The block's binding, when the program has the block.
    void bindUniformBlock(GLuint p_program, const char* p_blockName, GLuint p_bindingPoint);
    // The colour program (and the texture program on request) exist.
    bool_t ensure2DPrograms(bool_t p_withTextureProgram);
    bool_t usesShaderStorageBuffers() const;
    bool_t usesTextureStorageBuffers() const;

    // ---- Buffers (resources/)
    bool_t updateDeviceVertexBufferSubData(IDeviceVertexBuffer* p_vertexBuffer, size_t p_offset, size_t p_size,
                                           void* p_data) override;
    IDeviceVertexBuffer* createDeviceVertexBuffer(const SortedMap<unsigned int, VertexAttributeInfo>& p_attributes,
                                                  size_t p_size, void* p_data) override;
    bool_t deleteDeviceVertexBuffer(IDeviceVertexBuffer* p_vertexBuffer) override;
    bool_t updateDeviceIndexBufferSubData(IDeviceIndexBuffer* p_indexBuffer, size_t p_offset, size_t p_size,
                                          void* p_data) override;
    IDeviceIndexBuffer* createDeviceIndexBuffer(VariableTypeEnum p_type, size_t p_size, void* p_data) override;
    bool_t deleteDeviceIndexBuffer(IDeviceIndexBuffer* p_indexBuffer) override;
    bool_t updateDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer, IUniformBuffer* p_uniformBuffer,
                                     const IUniformBufferDescriptor* p_descriptor) override;
    IDeviceUniformBuffer* createDeviceUniformBuffer(IUniformBuffer* p_uniformBuffer,
                                                    const IUniformBufferDescriptor* p_descriptor) override;
    bool_t deleteDeviceUniformBuffer(IDeviceUniformBuffer* p_deviceUniformBuffer) override;
    bool_t updateDeviceStorageBufferSubData(IDeviceStorageBuffer* p_storageBuffer, size_t p_offset, size_t p_size,
                                            void* p_data) override;
    IDeviceStorageBuffer* createDeviceStorageBuffer(size_t p_size, void* p_data) override;
    bool_t deleteDeviceStorageBuffer(IDeviceStorageBuffer* p_storageBuffer) override;

    // ---- Textures (resources/)
    bool_t updateDeviceTexture2DSubImage(IDeviceImageTexture2D* p_texture, const Rect<int>& p_srcRect,
                                         const Array<Rect<int>>* p_regions, int32_t p_dstX, int32_t p_dstY,
                                         IImage* p_subImage) override;
    bool_t copyDeviceTexture2D(IDeviceImageTexture2D* p_dstTexture, const Rect<int>& p_srcRect,
                               const Array<Rect<int>>* p_regions, int32_t p_dstX, int32_t p_dstY,
                               IDeviceImageTexture2D* p_srcTexture) override;
    IDeviceImageTexture2D* createDeviceImageTexture2DFromImage(int32_t p_width, int32_t p_height,
                                                               PixelFormatEnum p_format, IImage* p_image) override;
    // Always null, with the reason logged.
    IDeviceImageTexture2D* createDeviceImageTexture2DFromSharedTexture(ISharedTexture* p_sharedTexture) override;
    bool_t updateImageTexture2D(IDeviceImageTexture2D* p_deviceTexture, IImageTexture2D* p_texture) override;
    IDeviceImageTexture2D* createDeviceImageTexture2D(IImageTexture2D* p_texture) override;
    bool_t deleteDeviceImageTexture2D(IDeviceImageTexture2D* p_deviceTexture) override;
    // The 1 x 1 white fallback texture and the two one-record fallback path
    // buffers; run last by initialize.
    bool_t initEmptyImageTexture2D();

    // ---- Path buffers (resources/)
    bool_t updateDevicePathBufferFromShape2D(IDevicePathBuffer* p_pathBuffer, Shape2D<float>* p_shape,
                                             const Rect<float>& p_rect) override;
    IDevicePathBuffer* createDevicePathBufferFromShape2D(Shape2D<float>* p_shape, const Rect<float>& p_rect) override;
    bool_t deleteDevicePathBuffer(IDevicePathBuffer* p_pathBuffer) override;

    // ---- Materials (materials/)
    bool_t updateDeviceMaterial(IDeviceMaterial* p_deviceMaterial, IMaterial* p_material,
                                const IHashMapOfObjects<IObject*>* p_resources) override;
    IDeviceMaterial* createDeviceMaterial(IMaterial* p_material,
                                          const IHashMapOfObjects<IObject*>* p_resources) override;
    bool_t deleteDeviceMaterial(IDeviceMaterial* p_deviceMaterial) override;
    // Generates, adapts, compiles and links the material's program (the old
    // one goes first).
    bool_t refreshMaterial(OpenGLMaterial* p_material);
    // The program 3D mesh draws of the material use in a layer of
    // p_environment (a value of vekGLSL3DEnvironmentVariant): its program
    // made again from its texts in their 3D draw form (vekGLSL3DDrawShader,
    // its bit tests folded with m_folded3DDrawBits; on first use, its
    // samplers given their units then), or the material's
    // program when that cannot be made; 0 without a program.
    GLuint meshProgram(OpenGLMaterial* p_material, uint32_t p_environment);
    // The mesh program of p_environment that reads each draw's push blocks
    // and material values from the pass's record arrays at the draw's
    // indices (vek_openGLIndexed2DShader), made on first use; 0 when its
    // texts are not in a form the rewrite knows, it cannot be made, or
    // without m_indexed3DDraws.
    GLuint indexedMeshProgram(OpenGLMaterial* p_material, uint32_t p_environment);
    // The program 2D material draws of the material of the form p_form
    // (rectangle 0, path fill 1, path stroke 2, the path forms of a box 3
    // and 4) with the attribute bits p_bits use: its program made again from
    // its texts in their 2D draw form (vekGLSL2DDrawShader; on first use,
    // its samplers given their units then), or the material's program for
    // another form, with m_general2DPrograms, or when that cannot be made; 0
    // without a program.
    GLuint draw2DProgram(OpenGLMaterial* p_material, uint32_t p_form, uint32_t p_bits);
    // The form p_form of the material's 2D program that reads each draw's
    // blocks, material values and path records from the execution's record
    // arrays (vek_openGLIndexed2DShader), made on first use; 0 when its texts
    // are not in a form the rewrite knows, it cannot be made, or with
    // m_general2DPrograms or without m_indexed2DDraws.
    GLuint indexed2DProgram(OpenGLMaterial* p_material, uint32_t p_form, uint32_t p_bits);
    // The material's program made from the indexed form of two draw-form
    // texts; with p_flatMaterial, its material record read per vertex
    // where that is made; for a box fill (p_boxForm not null) its box form
    // where that is made (*p_boxForm then set); 0 when the rewrite refuses
    // either or it cannot be made.
    GLuint indexedVariantProgram(OpenGLMaterial* p_material, const String& p_vertexSource,
                                 const String& p_fragmentSource, bool_t* p_boxForm, bool_t p_flatMaterial);
    // The material's program made again from p_vertexSource and
    // p_fragmentSource, its blocks bound and its samplers given their units;
    // 0 when it cannot be made.
    GLuint materialVariantProgram(OpenGLMaterial* p_material, const String& p_vertexSource,
                                  const String& p_fragmentSource);
    // The uniform blocks of a material's program at the device's bindings.
    void bindMaterialUniformBlocks(GLuint p_program, OpenGLMaterial* p_material);
    // Binds what the material's program samples; the program is in use.
    void bindMaterialTextures(OpenGLMaterial* p_material, IMaterialGraphicsAttribute* p_attribute,
                              IDeviceImageTexture2D* p_lightVolumeTexture,
                              IDeviceImageTexture2D* p_environmentProbeTexture, uint32_t* p_samplerBits,
                              GLuint p_shadowTexture);
    // The device texture that serves texture index p_textureIndex (the
    // fallback when nothing does); no reference added.
    IDeviceImageTexture2D* resolveMaterialTexture(IMaterialGraphicsAttribute* p_attribute, int32_t p_attributeSlot,
                                                  uint32_t p_textureIndex);
    // The first real texture of the attribute's material, or null; with
    // p_sourceRect its atlas rectangle too ((0, 0, 0, 0) without one).
    IDeviceImageTexture2D* findMaterialAttributeTexture(IDrawingAttribute* p_attribute, Rect<float>* p_sourceRect);
    void bindStorageBufferTexture(OpenGLMaterial* p_material, const char* p_uniformName, uint32_t p_unit,
                                  IDeviceStorageBuffer* p_buffer);

    // ---- 2D command buffers and recording (drawing/)
    IDeviceCommandBuffer2D* beginCommandBuffer2D(IDeviceCommandBuffer2D* p_update,
                                                 const Draw2DEnvironment& p_environment) override;
    void endCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer) override;
    void cmdDraw2DSetClipRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                              const Matrix3x3<float>& p_transform) override;
    void cmdDraw2DRestoreClipRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect,
                                  const Matrix3x3<float>& p_transform) override;
    void cmdDraw2DLine(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_cropRect,
                       const Vector2<float>& p_from, const Vector2<float>& p_to, double p_skew, bool_t p_bezier,
                       const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                       IDrawingAttribute* p_drawingAttribute) override;
    void cmdDraw2DRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_materialRect,
                       const Rect<float>& p_rect, const Matrix3x3<float>* p_transform,
                       IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fillAttribute,
                       IDrawingAttribute* p_strokeAttribute) override;
    void cmdDraw2DFramedRect(IDeviceCommandBuffer2D* p_commandBuffer, const Rect<float>& p_rect, bool_t p_stretch,
                             const Rect<float>& p_cropRect, const Rect<float>& p_overRect,
                             const Rect<float>& p_outerRect, const Rect<float>& p_innerRect,
                             const Rect<float>& p_filledRect, const Matrix3x3<float>& p_transform,
                             IDrawingAttribute* p_fillAttribute, IDrawingAttribute* p_strokeAttribute) override;
    void cmdDraw2DPathBuffer(IDeviceCommandBuffer2D* p_commandBuffer, IDevicePathBuffer* p_pathBuffer,
                             const Matrix3x3<float>* p_transform, IDeviceUniformBuffer* p_uniformBuffer,
                             IDrawingAttribute* p_fillAttribute, IDrawingAttribute* p_strokeAttribute) override;

    // ---- 2D execution (drawing/)
    void execCommandBuffer2D(IDeviceCommandBuffer2D* p_commandBuffer) override;
    // Draws p_rect (filled, or outlined with p_stroke and no path buffer)
    // with the program of the attribute's material, its vertices and two
    // push blocks appended to the call's streams; false when it cannot.
    bool_t draw2DRectMaterial(OpenGLMaterialDrawStreams& p_streams, const Matrix3x3<float>& p_transform,
                              const Rect<float>& p_materialRect, const Rect<float>& p_rect,
                              IDrawingAttribute* p_drawingAttribute, bool_t p_stroke, OpenGLPathBuffer* p_pathBuffer);
    // draw2DRectMaterial for an enabled material attribute, else false.
    bool_t tryDraw2DRectMaterial(OpenGLMaterialDrawStreams& p_streams, const Matrix3x3<float>& p_transform,
                                 const Rect<float>& p_materialRect, const Rect<float>& p_rect,
                                 IDrawingAttribute* p_drawingAttribute, bool_t p_stroke,
                                 OpenGLPathBuffer* p_pathBuffer);

    // ---- Font faces and glyph conversion (text/)
    bool_t updateDeviceFontFaceUsedGlyphs(IDeviceFontFace* p_deviceFontFace,
                                          const HashMap<unsigned int, unsigned int>& p_usedGlyphs) override;
    // A new face (count 0, the caller's) sharing the system face of its
    // description apart from the size, or null.
    IDeviceFontFace* createDeviceFontFace(const FontDescription& p_fontDescription) override;
    bool_t deleteDeviceFontFace(IDeviceFontFace* p_deviceFontFace) override;
    // One conversion at a time, at the description's size in points.
    bool_t beginGlyphsConversion(const FontDescription& p_fontDescription, void*& p_fontFace);
    // The bitmap with a 1-pixel transparent border, released by the caller.
    GlyphBitmapInfo* convertGlyphToBitmap(uint32_t p_codeValue);
    void endGlyphsConversion();
    // A new glyph (the caller's) placed in the face's atlases, or null.
    OpenGLGlyph* createGlyph(OpenGLFontFace* p_fontFace, uint32_t p_codeValue);

    // ---- Text commands, measurement and hit testing (text/)
    DeviceDraw2DTextCommand* cmdDraw2DText(IDeviceCommandBuffer2D* p_commandBuffer, const char* p_text,
                                           size_t p_length, TextIndentationEnum p_indentation,
                                           const FontDescription* p_font, const TextPage* p_page,
                                           const Rect<float>* p_rect, const Matrix3x3<float>* p_transform,
                                           IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_bitmapAttribute,
                                           IDrawingAttribute* p_pathAttribute, IDrawingAttribute* p_cursorAttribute,
                                           IDrawingAttribute* p_selectionAttribute) override;
    void cmdDraw2DTextPrepareResources(IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_command,
                                       IDeviceFontFace* p_fontFace,
                                       const HashMap<unsigned int, unsigned int>& p_usedGlyphs) override;
    // One line from the pen p_origin (on the baseline): glyph quads up to the
    // clip's right edge, the caret and the selection extremes.
    void cmdDraw2DTextBitmapRendering VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS override;
    void cmdDraw2DTextInsertCursor(IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_command,
                                   const Vector2<float>& p_position, const Rect<float>& p_clipRect, bool_t p_show,
                                   float p_cursorY, float p_cursorHeight) override;
    void cmdDraw2DTextInsertSelectionRect(IDeviceCommandBuffer2D* p_commandBuffer, DeviceDraw2DTextCommand* p_command,
                                          const Rect<float>& p_rect) override;
    const char* calculateTextExtentsBitmapRendering VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS override;
    // Always p_text: path-rendered text is not supported.
    const char* calculateTextExtentsPathRendering VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS override;
    bool_t pointInTextToRender(IDeviceFontFace* p_fontFace, const Vector2<float>& p_position, const char* p_text,
                               size_t p_length, const char* p_replacement, const Vector2<float>& p_point,
                               float p_lineHeight, uint32_t& p_index) override;
    // Adds the glyph of p_codeValue (when the face has one) to the extents.
    void accumulateGlyphExtents(IDeviceFontFace* p_fontFace, uint32_t p_codeValue, TextExtents& p_extents);

    // ---- 3D command buffers and recording (drawing/)
    IDeviceCommandBuffer3D* beginCommandBuffer3D(IDeviceCommandBuffer3D* p_update,
                                                 const Draw3DEnvironment& p_environment) override;
    void endCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer) override;
    void cmdDraw3DVertexBuffer(IDeviceCommandBuffer3D* p_commandBuffer, IDeviceVertexBuffer* p_vertexBuffer,
                               IDeviceIndexBuffer* p_indexBuffer, uint32_t p_firstIndex, uint32_t p_indexCount,
                               const Matrix4x4<float>* p_transform, IMaterialGraphicsAttribute* p_material,
                               IDeviceUniformBuffer* p_uniformBuffer, IDeviceStorageBuffer* p_storageBuffer,
                               const Box<float>* p_bounds) override;
    // p_rect in normalised device coordinates of the current viewport,
    // recorded in pixels clipped to the current scissor.
    void cmdDraw3DClearDepthBuffer(IDeviceCommandBuffer3D* p_commandBuffer, const Rect<float>& p_rect,
                                   float p_depth) override;

    // ---- 3D execution and mesh drawing (drawing/)
    void execCommandBuffer3D(IDeviceCommandBuffer3D* p_commandBuffer) override;
    // The shadow atlas exactly p_width x p_height (a new one clears the
    // cache); false keeps the old one.
    bool_t prepareShadowAtlas(uint32_t p_width, uint32_t p_height);
    // One pass over the recorded commands: the main pass (p_viewIndex
    // VEK_OPENGL_3D_MAIN_PASS; with p_linearTarget into the linear target,
    // whose origin is the buffer's viewport origin) or shadow view
    // p_viewIndex; false when a draw was skipped for an error.
    bool_t draw3DMeshes(OpenGLCommandBuffer3D* p_commandBuffer, bool_t p_linearTarget, uint32_t p_viewIndex,
                        GLuint p_shadowTexture);

    // ---- Screen filters and the presentation pass (filters/)
    void drawFilterColorMask(const ColorRGBA<float>& p_color) override;
    void drawFilterImageMask(IDeviceImageTexture2D* p_texture, float p_opacity) override;
    void drawFilterGaussianBlur(float p_radius) override;
    // The three filter programs and the filter vertex array, all or nothing.
    bool_t initializeFilterResources();
    // The blur framebuffer and its two textures at the current render size.
    bool_t initializeGaussianBlurResources();
    void drawFullScreenTriangle(GLuint p_program);
    void releaseFilterResources();
    // The presentation program and the linear scene target of that size.
    bool_t prepareLinearTarget(uint32_t p_width, uint32_t p_height);
    // The linear scene texture drawn into the bound framebuffer with the
    // buffer's exposure and tone mapping, sRGB-encoded.
    void presentLinearTarget(OpenGLCommandBuffer3D* p_commandBuffer);
    void releaseLinearTarget();

    // ---- Members, in declaration order
    GraphicsDeviceSettings m_settings;
    bool_t m_initialized;
    bool_t m_renderingStarted;
    Rect<int> m_viewport;
    Rect<int> m_scissor;
    int32_t m_renderWidth;
    int32_t m_renderHeight;
    uint32_t m_tileWidth;
    uint32_t m_tileHeight;
    double m_displayScaling;
    IDeviceDrawable* m_currentDrawable;
    IGLSLGenerator* m_glslGenerator;
    uint32_t m_storageBufferMode;
    GLuint m_colorProgram2D;
    GLuint m_textureProgram2D;
    GLuint m_filterVertexArray;
    GLuint m_colorMaskProgram;
    GLuint m_imageMaskProgram;
    GLuint m_gaussianBlurProgram;
    GLuint m_gaussianBlurFramebuffer;
    GLuint m_gaussianBlurTextures[2];
    uint32_t m_gaussianBlurWidth;
    GLuint m_shadowMapFramebuffer;
    GLuint m_shadowMapTexture;
    uint32_t m_shadowMapWidth;
    uint32_t m_shadowMapHeight;
    int32_t m_maxTextureSize;
    uint64_t m_geometryRevision;
    Array<Draw3DShadow> m_shadowCacheShadows;
    uint32_t m_shadowCacheMapSize;
    Array<ShadowCasterState> m_shadowCacheCasters;
    bool_t m_shadowCacheValid;
    GLuint m_linearFramebuffer;
    GLuint m_linearColorTexture;
    GLuint m_linearDepthRenderbuffer;
    GLuint m_presentProgram;
    GLuint m_presentVertexArray;
    uint32_t m_linearWidth;
    uint32_t m_linearHeight;
    uint32_t m_gaussianBlurHeight;
    IDeviceImageTexture2D* m_fallbackTexture;
    GLuint m_textureCopyFramebuffer;
    IDeviceStorageBuffer* m_fallbackPathContourBuffer;
    IDeviceStorageBuffer* m_fallbackPathSegmentBuffer;
    HashMap<String, void*> m_systemFontFaces;
    bool_t m_glyphsConversionStarted;
    FontDescription m_glyphsConversionFont;
    void* m_glyphsConversionFace;
    struct _XDisplay* m_glxDisplay;
    struct __GLXcontextRec* m_glxContext;
    unsigned long m_glxDrawable;
    EGLDisplay m_eglDisplay;
    EGLConfig m_eglConfig;
    EGLContext m_eglContext;
    EGLSurface m_eglSurface;
    EGLSurface m_eglCurrentSurface;
    struct wl_egl_window* m_eglWindow;
    // The window system connection (X11 Display*, wl_display*) of the
    // window initialize was given, and whether a frame refused for its loss
    // was logged.
    const void* m_windowConnection;
    bool_t m_lostConnectionLogged;
    // References on the device that its own fallback resources took and
    // that initialize handed back, so that they do not keep it alive;
    // releaseResources takes them again before it releases the fallbacks.
    uint32_t m_fallbackDeviceReferences;
    // 2D material draws use the material's own program (set only by tests
    // that compare both programs' pixels).
    bool_t m_general2DPrograms;
    // 2D material draws read their values from record arrays where their
    // program allows (cleared only by tests that compare both ways' pixels).
    bool_t m_indexed2DDraws;
    // 3D mesh draws read their push blocks and material values from record
    // arrays where their program allows (cleared only by tests that compare
    // both ways' pixels).
    bool_t m_indexed3DDraws;
    // The mesh programs made from then on fold their texts' single-bit tests
    // of the 3D attribute bits (vek_openGLFolded3DDrawBits; cleared only by
    // tests that compare both ways' pixels).
    bool_t m_folded3DDrawBits;
    // A 3D command buffer's execution ends with a flush, so that llvmpipe's
    // threads draw it while the rest of the frame is recorded (cleared only
    // by tests that compare both ways' pixels).
    bool_t m_flushed3DPasses;
    // The uniform locations of the programs linkProgram made.
    OpenGLProgramLocations m_programLocations;
};

// The pixel size of a window as the device renders it: the window's size
// times its buffer scaling and display scaling ratio, truncated, at least 1.
void vek_openGLWindowPixelSize(IWindow* p_window, int32_t& p_width, int32_t& p_height);

}  // namespace vek

#endif
