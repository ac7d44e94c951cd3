// What the engines that draw 2D elements share: one element as a draw
// command of the open 2D layer (shapes from the device path buffer cached in
// the element, lines, rectangles, texts with the feedback of their layout,
// GUI items through the base's item drawing), the usable graphics
// attributes, the pending pointer query and the layer's time.
#ifndef VEK_GRAPHICS_ENGINES_VEK_ELEMENT_DRAWING_2D_H
#define VEK_GRAPHICS_ENGINES_VEK_ELEMENT_DRAWING_2D_H

#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/rendering/vek_text_feedback.h"
#include "vek_common/shapes/vek_i_arc_element_2d.h"
#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_i_ellipse_element_2d.h"
#include "vek_common/shapes/vek_i_framed_rect_element_2d.h"
#include "vek_common/shapes/vek_i_graph_element_2d.h"
#include "vek_common/shapes/vek_i_line_element_2d.h"
#include "vek_common/shapes/vek_i_path_element_2d.h"
#include "vek_common/shapes/vek_i_rect_element_2d.h"
#include "vek_common/shapes/vek_i_rectangle_element_2d.h"
#include "vek_common/shapes/vek_i_spline_element_2d.h"
#include "vek_common/shapes/vek_i_text_element_2d.h"
#include "vek_graphics/engines/vek_graphics_engine.h"

#include <cstdint>

// The shape kinds drawn from a device path buffer, in test order: the
// interface stem, the cast member, the shape value's class (reached by the
// kind's getMutable<class>) and the bounding size of a shape s of it (the
// bounding rectangle is at 0, 0).
#define VEK_ELEMENT_DRAWING_2D_SHAPE_KINDS(X)                             \
    X(Rectangle, m_rectangleCasts, RoundedRectangle, s.width, s.height)   \
    X(Circle, m_circleCasts, Circle, 2.0f * s.radius, 2.0f * s.radius)    \
    X(Ellipse, m_ellipseCasts, Ellipse, 2.0f * s.axis.x, 2.0f * s.axis.y) \
    X(Arc, m_arcCasts, Arc, 2.0f * s.axis.x, 2.0f * s.axis.y)             \
    X(Spline, m_splineCasts, ExtSpline2D, s.width, s.height)              \
    X(Path, m_pathCasts, Path2D, s.width, s.height)                       \
    X(Graph, m_graphCasts, Graph2D, s.width, s.height)

namespace vek {

// The copy of p_matrix in float.
template <typename T>
Matrix3x3<float> vek_toFloatMatrix(const Matrix3x3<T>& p_matrix)
{
    Matrix3x3<float> result;
    for (uint32_t index = 0; index < 9; ++index) {
        result.v[index] = static_cast<float>(p_matrix.v[index]);
    }
    return result;
}

// A base of the engine it draws for (p_engine, which outlives it).
class ElementDrawing2D {
public:
    // Which rectangles the kinds are drawn in.
    enum class Layout {
        // A 2D scene's: lines, rects and texts in their crop rectangle, a
        // circle's path in the square of its radius; framed rects not drawn.
        SCENE,
        // A canvas's: lines, rects, framed rects, texts and a circle's path
        // in the draw rectangle the compositor solved (the size record).
        CANVAS,
    };

    ElementDrawing2D(GraphicsEngine* p_engine, Layout p_layout);
    ~ElementDrawing2D();
    ElementDrawing2D(const ElementDrawing2D&) = delete;
    ElementDrawing2D& operator=(const ElementDrawing2D&) = delete;

    // One float element as a draw command of the open layer: nothing when
    // it is not effectively visible; a GUI item through drawItemElement2D
    // with p_parent (the element that unfolded it); every other element
    // ends with its graphicsUpdateNeeded flag cleared, drawn or not.
    // p_query goes to texts.
    void drawElement(IElement2D<float>* p_element, IElement2D<float>* p_parent, const PointerFeedbackQuery* p_query);

    // The callback of the text commands: p_feedback goes into the
    // temporaries of the text elements below p_target that p_path
    // ("nodes[name]" or "nodes[name,range]") names.
    // Also called textFeedbackCallback.
    static void applyTextFeedback(const IObject* p_target, const String& p_path, const Draw2DTextFeedback& p_feedback);

    // Graphics attribute p_index (0 fill, 1 stroke, 2 cursor, 3 selection)
    // when it is exactly a drawing attribute whose material association
    // succeeds, else null. Fill and stroke take p_scale.
    IDrawingAttribute* prepareAttribute(IElement2D<float>* p_element, uint32_t p_index, float p_scale);

    // Seconds at whole milliseconds of p_time (nanoseconds, truncated).
    static float layerTime(int64_t p_time) { return static_cast<float>(p_time / 1000000) / 1000.0f; }

    // The pointer query of the next drawing (owned), or null.
    PointerFeedbackQuery* m_pointerFeedbackQuery;

#define VEK_SHAPE_KIND_CASTS(p_stem, p_casts, p_shape, p_width, p_height) \
    ObjectCasts<I##p_stem##Element2D<float>> p_casts;
    VEK_ELEMENT_DRAWING_2D_SHAPE_KINDS(VEK_SHAPE_KIND_CASTS)
#undef VEK_SHAPE_KIND_CASTS
    ObjectCasts<ILineElement2D<float>> m_lineCasts;
    ObjectCasts<IRectElement2D<float>> m_rectCasts;
    ObjectCasts<IFramedRectElement2D<float>> m_framedRectCasts;
    ObjectCasts<ITextElement2D<float>> m_textCasts;
    ObjectCasts<IShapeElement2D<float>> m_shapeCasts;
    ObjectCasts<IDrawingAttribute> m_drawingCasts;

protected:
    // The bodies of the engines' pointer-query and barrier operations.
    bool_t replacePointerFeedbackQuery(const Vector2<float>& p_point, int32_t p_lineOffset,
                                       bool_t p_inLayerCoordinates);
    PointerFeedbackQuery* handOverPointerFeedbackQuery();
    bool_t forwardRenderingBarrierQuery(RenderingBarrierQueryCallback p_callback, RefCountedData* p_data);
    // A new 2D layer on p_context with p_environment, filled by p_draw (the
    // outermost engine's drawing) and ended: the layer (one reference for
    // the caller), or null, with p_failure logged when the drawing failed.
    template <typename Draw>
    static IDraw2DRenderingLayer* recordLayer(IGraphicsContext* p_context, const Draw2DEnvironment& p_environment,
                                              Draw p_draw, const char* p_failure)
    {
        IDraw2DRenderingLayer* layer = p_context->beginDraw2DRenderingLayer(nullptr, p_environment);
        if (layer == nullptr) {
            return nullptr;
        }
        if (p_draw()) {
            p_context->endDraw2DRenderingLayer();
            return layer;
        }
        VEK_LOG_WARN("%s", p_failure);
        p_context->endDraw2DRenderingLayer();
        layer->release();
        return nullptr;
    }

private:
    // The rectangle a line, rect or text with crop rectangle p_crop is
    // drawn in.
    Rect<float> drawRectOf(IElement2D<float>* p_element, const Rect<float>& p_crop) const;

    void drawShapeElement(IElement2D<float>* p_element, const GUID_t& p_class, const Matrix3x3<float>& p_matrix,
                          float p_scale);
    void drawLineElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale);
    void drawRectElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale);
    void drawFramedRectElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale);
    void drawTextElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale,
                         const PointerFeedbackQuery* p_query);

    GraphicsEngine* m_drawingEngine;
    Layout m_layout;
};

}  // namespace vek

#endif
