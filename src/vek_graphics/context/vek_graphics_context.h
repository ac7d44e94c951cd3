// The graphics context: state checks in front of one graphics device, the
// colour material, the theme palette, the font face cache, the 2D and 3D
// layers being recorded and the queued barrier queries.
#ifndef VEK_GRAPHICS_CONTEXT_VEK_GRAPHICS_CONTEXT_H
#define VEK_GRAPHICS_CONTEXT_VEK_GRAPHICS_CONTEXT_H

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

#include <cstdint>

namespace vek {

class ComposedDraw2DTextCommand;
class DeviceDraw2DTextCommand;
class IDeviceFontFace;

// Device capabilities 1 to 10 that the context consults.
constexpr uint32_t kGraphicsCapabilityCount = 10;
constexpr uint32_t kGraphicsCapabilityTextBitmapRendering = 7;
constexpr uint32_t kGraphicsCapabilityTextPathRendering = 8;
constexpr uint32_t kGraphicsCapabilityDraw3DVertexBuffer = 10;

// No extra code point for updateFontFaceForRendering.
constexpr uint32_t kNoExtraCodePoint = 0xFFFFFFFEu;

class GraphicsContext : public WObject, public virtual IGraphicsContext {
public:
    // One blended draw held back until the end of the 3D layer or a depth clear.
    struct BlendedMeshDraw {
        float depth;
        uint64_t sequence;
        IDeviceVertexBuffer* vertexBuffer;
        IDeviceIndexBuffer* indexBuffer;
        uint32_t firstIndex;
        uint32_t indexCount;
        Matrix4x4<float> transform;
        bool hasTransform;
        IMaterialGraphicsAttribute* materialAttribute;
        IDeviceUniformBuffer* uniformBuffer;
        IDeviceStorageBuffer* storageBuffer;
    };

    GraphicsContext();
    ~GraphicsContext() override;
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    VEK_CLASS_IDENTITY
    VEK_CLASS_STATE_STEPS
    VEK_I_GRAPHICS_CONTEXT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The face for p_fontDescription from the cache (made by the device on
    // first use), marked used, with the text's code points, 32, 46 and
    // p_extraCodePoint (unless kNoExtraCodePoint) added to p_glyphs and
    // requested from the device. The cache keeps the face; null when the
    // device cannot make it.
    IDeviceFontFace* updateFontFaceForRendering(const String& p_text, const FontDescription& p_fontDescription,
                                                HashMap<unsigned int, unsigned int>& p_glyphs,
                                                uint32_t p_extraCodePoint);

    // "family|size|bold|italic|underline|strikeOut|raster" of the cache.
    static String makeFontKey(const FontDescription& p_fontDescription);

    // A new enabled drawing attribute (count 0, the caller's) that draws
    // p_color with the colour material; a stroke also gets the thickness.
    // Its device uniform buffer is made through the outermost object and left
    // out when that fails.
    IDrawingAttribute* createColorDrawingAttribute(const ColorRGBA<float>& p_color, bool_t p_stroke,
                                                   float p_thickness, bool_t p_thicknessDS);

    // Flag k - 1 for capability k (1 to 10).
    bool_t hasDeviceCapability(uint32_t p_capability) const;

    // The context's outermost object (a wrapper around it, or itself): calls
    // that build on other operations go through it so overrides apply.
    IGraphicsContext* getOutermostContext();

private:
    // Checks A and B, warning under p_function: false when not initialised;
    // asserts the device.
    bool_t checkInitialized(const char* p_function) const;
    // Check C1: false, with p_message, while a frame is being rendered.
    bool_t checkOutsideFrame(const char* p_function, const char* p_message) const;
    // Check C2: false outside a frame.
    bool_t checkInsideFrame(const char* p_function) const;
    // A, B, outside a frame and a current 2D layer, with the messages of
    // the 2D recording operations.
    bool_t checkRecording2D(const char* p_function) const;
    // The same for the 3D recording operations.
    bool_t checkRecording3D(const char* p_function) const;

    // The shared body of cmdDraw2DText and cmdDraw2DTextByRef once the text
    // is owned by the command; by reference, the feedback name is kept also
    // without a feedback object. Warnings go under p_function.
    void recordTextCommand(ComposedDraw2DTextCommand* p_command, TextIndentationEnum p_indentation,
                           const FontDescription& p_fontDescription, const TextPage& p_textPage,
                           const Rect<float>& p_rect, float p_scale, const Matrix3x3<float>* p_transform,
                           IDeviceUniformBuffer* p_uniformBuffer, IDrawingAttribute* p_fillAttribute,
                           IDrawingAttribute* p_strokeAttribute, IDrawingAttribute* p_cursorAttribute,
                           IDrawingAttribute* p_selectionAttribute, Draw2DTextFeedbackCallback p_feedbackCallback,
                           IObject* p_feedbackObject, const String& p_feedbackName,
                           const PointerFeedbackQuery* p_pointerFeedbackQuery, bool_t p_byReference,
                           const char* p_function);
    // One device text record per syntax colour of a CODE text.
    void recordSyntaxColourCommands(ComposedDraw2DTextCommand* p_command, IDrawingAttribute* p_cursorAttribute,
                                    IDrawingAttribute* p_selectionAttribute);
    // Lays one text command out into the current 2D layer's command buffer.
    void expandTextCommand(ComposedDraw2DTextCommand* p_command);

    // Records the pending blended draws sorted by (depth, sequence), then
    // empties them.
    void flushBlendedMeshDraws();
    // Releases what the pending blended draws hold and empties them.
    void clearBlendedMeshDraws();
    // Runs or, with p_call false, only releases the queued barrier queries.
    void runRenderingBarrierQueries(List<RenderingBarrierQuery>& p_queries, bool_t p_call);

    // Frame sequence and device binding.

    // Reads the state members for the checks of the tests.
    friend struct GraphicsContextStateView;

    // Device resources and 2D drawing.

    // Text recording and font faces.

    // Text layout.

    // Expands one entry of the layer's composed commands; warns under
    // p_function about a command it does not know.
    void expandComposedDraw2DCommand(IObject* p_entry, const char* p_function);
    // Set while endDraw2DRenderingLayer expands the layer's commands (a
    // feedback callback may not end the layer under it).
    bool_t m_endingDraw2DRenderingLayer = 0;

    // 3D layers.

    ColorRGBA<float> m_themePalette[kGuiColorTypeCount];
    uint64_t m_themePaletteRevision;
    bool_t m_initialized;
    bool_t m_frameRendering;
    IDeviceDrawable* m_drawableForRendering;
    IDraw2DRenderingLayer* m_currentDraw2DRenderingLayer;
    IDraw3DRenderingLayer* m_currentDraw3DRenderingLayer;
    Array<BlendedMeshDraw> m_blendedMeshDraws;
    IHashMapOfObjects<String>* m_fonts;
    IMaterial* m_colorMaterial;
    IDeviceMaterial* m_colorDeviceMaterial;
    IGraphicsDevice* m_device;
    bool_t m_deviceCapabilities[kGraphicsCapabilityCount];
    List<RenderingBarrierQuery> m_renderingBarrierQueries;
    GraphicsContextReserved* m_reservedGraphicsContext;
};

}  // namespace vek

#endif
