// The illustrator engine: draws the current canvas's unfolded draw list,
// with the clips it records, into a 2D rendering layer of the graphics
// context; the drawing can be split once at a chosen element.
#ifndef VEK_COMMON_GRAPHICS_ENGINES_VEK_I_ILLUSTRATOR_ENGINE_H
#define VEK_COMMON_GRAPHICS_ENGINES_VEK_I_ILLUSTRATOR_ENGINE_H

#include "vek_common/graphics_engines/vek_i_graphics_engine.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_2d.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_text_feedback.h"

#include <cstdint>

namespace vek {

template <typename T>
class IElement2D;
class IllustratorEngine;

// Called at the layer break, between the two halves of the drawing; false
// stops the drawing.
typedef bool_t (*Draw2DLayerBreakCallback)(void* p_userData);

// The illustrator engine's private part: its engine, and the way to the
// drawing with a layer break from outside the engine.
class IllustratorEngineReserved : public PartSteps {
public:
    explicit IllustratorEngineReserved(IllustratorEngine* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    // The engine's drawCanvasWithLayerBreak.
    virtual bool_t drawCanvasWithLayerBreak(IElement2D<float>* p_breakElement, Draw2DLayerBreakCallback p_callback,
                                            void* p_userData) = 0;

    IllustratorEngine* m_object;
};

}  // namespace vek

// The operations of IIllustratorEngine after IGraphicsEngine's, in order
// (the private-part getter is the last). Both drawing operations refuse
// (logged under "graphics") without a resources handler, a graphics context
// or a current canvas of float or double.
#define VEK_I_ILLUSTRATOR_ENGINE_OPERATIONS(X)                                                                \
    /* Begins a new 2D layer, draws the canvas into it (through the outermost drawCanvas) and ends it; the    \
       layer belongs to the caller (one reference), null on failure. p_time: nanoseconds, whole milliseconds  \
       reach the layer. */                                                                                    \
    X(IDraw2DRenderingLayer*, renderCanvasIntoLayer, (int64_t p_time), (p_time), )                            \
    /* Draws the canvas into the 2D layer open on the context, without a layer break; takes the pending       \
       pointer query. */                                                                                      \
    X(bool_t, drawCanvas, (), (), )                                                                           \
    VEK_I_2D_DRAWING_QUERY_OPERATIONS(X)                                                                      \
    X(IllustratorEngineReserved*, getIllustratorEngineReserved, (), (), )

namespace vek {

// Class name "IllustratorEngine", empty type name.
//
// Other names met for the same operations:
//   addRenderingBarrierQuery        addEndOfFrameCallback
//   getIllustratorEngineReserved    getReserved
class IIllustratorEngine : public virtual IGraphicsEngine {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ILLUSTRATOR_ENGINE_CLASS_GUID; }

    virtual ~IIllustratorEngine() = 0;

    VEK_I_ILLUSTRATOR_ENGINE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IIllustratorEngine::~IIllustratorEngine()
{
}

}  // namespace vek

template <>
inline vek::IIllustratorEngine* vek_createObject<vek::IIllustratorEngine>()
{
    return vek_createGraphicsObjectFromSlot<vek::IIllustratorEngine>(
        __PRETTY_FUNCTION__, vek::VEK_GRAPHICS_SLOT_ILLUSTRATOR_ENGINE, "IllustratorEngine");
}

#endif
