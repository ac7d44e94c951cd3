// The 2D graphics engine: each frame the current 2D scene's unfolded element
// list becomes one 2D rendering layer, one draw command per drawn element in
// the list's order. Shapes are drawn from a device path buffer kept in the
// element; texts report their layout back to the elements their feedback
// path names.
#ifndef VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_2D_H
#define VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_2D_H

#include "vek_common/graphics_engines/vek_i_graphics_engine_2d.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/scenes/vek_unfolded_scene_records.h"
#include "vek_common/shapes/vek_i_arc_element_2d.h"
#include "vek_common/shapes/vek_i_circle_element_2d.h"
#include "vek_common/shapes/vek_i_ellipse_element_2d.h"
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
#define VEK_GRAPHICS_ENGINE_2D_SHAPE_KINDS(X)                             \
    X(Rectangle, m_rectangleCasts, RoundedRectangle, s.width, s.height)   \
    X(Circle, m_circleCasts, Circle, 2.0f * s.radius, 2.0f * s.radius)    \
    X(Ellipse, m_ellipseCasts, Ellipse, 2.0f * s.axis.x, 2.0f * s.axis.y) \
    X(Arc, m_arcCasts, Arc, 2.0f * s.axis.x, 2.0f * s.axis.y)             \
    X(Spline, m_splineCasts, ExtSpline2D, s.width, s.height)              \
    X(Path, m_pathCasts, Path2D, s.width, s.height)                       \
    X(Graph, m_graphCasts, Graph2D, s.width, s.height)

namespace vek {

class GraphicsEngine2D : public GraphicsEngine, public virtual IGraphicsEngine2D {
public:
    GraphicsEngine2D();
    ~GraphicsEngine2D() override;
    GraphicsEngine2D(const GraphicsEngine2D&) = delete;
    GraphicsEngine2D& operator=(const GraphicsEngine2D&) = delete;

    VEK_OBJECT_IDENTITY(GraphicsEngine2D)
    VEK_I_GRAPHICS_ENGINE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // One element of a float scene as a draw command of the open layer:
    // nothing when it is not effectively visible; a GUI item through
    // drawItemElement2D; every other element ends with its
    // graphicsUpdateNeeded flag cleared, drawn or not. p_query goes to texts.
    void drawElement(IElement2D<float>* p_element, IElement2D<float>* p_parent, const PointerFeedbackQuery* p_query);

    // The callback of the text commands: p_feedback goes into the
    // temporaries of the text elements below p_target that p_path
    // ("nodes[name]" or "nodes[name,range]") names.
    static void applyTextFeedback(const IObject* p_target, const String& p_path, const Draw2DTextFeedback& p_feedback);

    // Graphics attribute p_index (0 fill, 1 stroke, 2 cursor, 3 selection)
    // when it is exactly a drawing attribute whose material association
    // succeeds, else null. Fill and stroke take p_scale.
    IDrawingAttribute* prepareAttribute(IElement2D<float>* p_element, uint32_t p_index, float p_scale);

    // The pointer query of the next drawScene (owned), or null.
    PointerFeedbackQuery* m_pointerFeedbackQuery;

#define VEK_SHAPE_KIND_CASTS(p_stem, p_casts, p_shape, p_width, p_height) \
    ObjectCasts<I##p_stem##Element2D<float>> p_casts;
    VEK_GRAPHICS_ENGINE_2D_SHAPE_KINDS(VEK_SHAPE_KIND_CASTS)
#undef VEK_SHAPE_KIND_CASTS
    ObjectCasts<ILineElement2D<float>> m_lineCasts;
    ObjectCasts<IRectElement2D<float>> m_rectCasts;
    ObjectCasts<ITextElement2D<float>> m_textCasts;
    ObjectCasts<IShapeElement2D<float>> m_shapeCasts;
    ObjectCasts<IDrawingAttribute> m_drawingCasts;

private:
    void drawShapeElement(IElement2D<float>* p_element, const GUID_t& p_class, const Matrix3x3<float>& p_matrix,
                          float p_scale);
    void drawLineElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale);
    void drawRectElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale);
    void drawTextElement(IElement2D<float>* p_element, const Matrix3x3<float>& p_matrix, float p_scale,
                         const PointerFeedbackQuery* p_query);

    GraphicsEngine2DReserved* m_reservedGraphicsEngine2D;
};

}  // namespace vek

#endif
