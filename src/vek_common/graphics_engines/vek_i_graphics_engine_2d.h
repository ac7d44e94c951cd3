// The 2D graphics engine: turns the current 2D scene's unfolded element
// list, in its order, into one 2D rendering layer of the graphics context
// per frame: shapes, lines, rectangles, texts and GUI items.
#ifndef VEK_COMMON_GRAPHICS_ENGINES_VEK_I_GRAPHICS_ENGINE_2D_H
#define VEK_COMMON_GRAPHICS_ENGINES_VEK_I_GRAPHICS_ENGINE_2D_H

#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_text_feedback.h"

#include <cstdint>

namespace vek {

class GraphicsEngine2D;

// The 2D engine's private part: its engine and nothing else.
class GraphicsEngine2DReserved : public PartSteps {
public:
    explicit GraphicsEngine2DReserved(GraphicsEngine2D* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    GraphicsEngine2D* m_object;
};

}  // namespace vek

// The pointer-query and barrier operations of the engines that draw 2D
// elements (the 2D graphics engine and the illustrator), in order.
#define VEK_I_2D_DRAWING_QUERY_OPERATIONS(X)                                                                     \
    /* Replaces the pending pointer query (the old one freed) for the texts of the next drawing. Always 1. */  \
    X(bool_t, setPointerFeedbackQuery,                                                                         \
      (const Vector2<float>& p_point, int32_t p_lineOffset, bool_t p_inLayerCoordinates),                      \
      (p_point, p_lineOffset, p_inLayerCoordinates), )                                                         \
    /* The pending query, handed to the caller (who frees it); none is left pending. */                       \
    X(PointerFeedbackQuery*, takePointerFeedbackQuery, (), (), )                                               \
    /* The pending query or null; the engine keeps it. */                                                     \
    X(PointerFeedbackQuery*, getPointerFeedbackQuery, (), (), )                                                \
    /* The context's barrier query; takes over p_data's reference (released without a context, 0). */         \
    X(bool_t, addRenderingBarrierQuery, (RenderingBarrierQueryCallback p_callback, RefCountedData * p_data),   \
      (p_callback, p_data), )

// The operations of IGraphicsEngine2D after IGraphicsEngine's, in order
// (the private-part getter is the last). Both drawing operations refuse
// (logged under "graphics") without a resources handler, a graphics context
// or a current 2D scene of float or double.
#define VEK_I_GRAPHICS_ENGINE_2D_OPERATIONS(X)                                                                   \
    /* Begins a new 2D layer, draws the scene into it and ends it; the layer belongs to the caller (one        \
       reference), null on failure. p_time: nanoseconds, whole milliseconds reach the layer. */                \
    X(IDraw2DRenderingLayer*, renderSceneIntoLayer, (int64_t p_time), (p_time), )                              \
    /* Draws the scene's elements into the 2D layer open on the context; takes the pending pointer query. */  \
    X(bool_t, drawScene, (), (), )                                                                             \
    VEK_I_2D_DRAWING_QUERY_OPERATIONS(X)                                                                       \
    X(GraphicsEngine2DReserved*, getGraphicsEngine2DReserved, (), (), )

namespace vek {

// Class name "GraphicsEngine2D", empty type name.
//
// Other names met for the same operations:
//   addRenderingBarrierQuery       addGraphicsContextCallback
//   getGraphicsEngine2DReserved    getReserved
class IGraphicsEngine2D : public virtual IGraphicsEngine {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_GRAPHICS_ENGINE_2D_CLASS_GUID; }

    virtual ~IGraphicsEngine2D() = 0;

    VEK_I_GRAPHICS_ENGINE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IGraphicsEngine2D::~IGraphicsEngine2D()
{
}

}  // namespace vek

template <>
inline vek::IGraphicsEngine2D* vek_createObject<vek::IGraphicsEngine2D>()
{
    return vek_createGraphicsObjectFromSlot<vek::IGraphicsEngine2D>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_GRAPHICS_ENGINE_2D, "GraphicsEngine2D");
}

#endif
