// The illustrator engine: each frame the current canvas's unfolded draw
// list becomes one 2D rendering layer. Elements are drawn in the list's
// order in the draw rectangles the compositor solved; clip records open and
// close the clip rectangles of their elements. The drawing can be split
// once at a chosen element: the open clips are closed, a callback runs, and
// they are opened again.
#ifndef VEK_GRAPHICS_ENGINES_VEK_ILLUSTRATOR_ENGINE_H
#define VEK_GRAPHICS_ENGINES_VEK_ILLUSTRATOR_ENGINE_H

#include "vek_common/graphics_engines/vek_i_illustrator_engine.h"
#include "vek_graphics/engines/vek_element_drawing_2d.h"
#include "vek_graphics/engines/vek_graphics_engine.h"

#include <cstdint>

namespace vek {

// The element drawing with the canvas layout.
class IllustratorEngine : public GraphicsEngine, public ElementDrawing2D, public virtual IIllustratorEngine {
public:
    IllustratorEngine();
    ~IllustratorEngine() override;
    IllustratorEngine(const IllustratorEngine&) = delete;
    IllustratorEngine& operator=(const IllustratorEngine&) = delete;

    VEK_OBJECT_IDENTITY(IllustratorEngine)
    VEK_I_ILLUSTRATOR_ENGINE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Draws the canvas into the 2D layer open on the context. With
    // p_callback, the first kind-0 record of p_breakElement that is
    // effectively visible is the layer break: after it is drawn, the open
    // clips are restored (innermost first), p_callback(p_userData) runs and,
    // when it returns 1, the clips are set again (outermost first); 0 stops
    // the drawing (result 0). A double canvas draws its GUI items only.
    // Takes the pending pointer query.
    bool_t drawCanvasWithLayerBreak(IElement2D<float>* p_breakElement, Draw2DLayerBreakCallback p_callback,
                                    void* p_userData);

    // Sets (p_set 1) or restores the clip rectangle of p_element on
    // p_context: its draw rectangle, a text's less its page margins.
    static void applyElementClipRect(IGraphicsContext* p_context, IElement2D<float>* p_element, bool_t p_set);

private:
    IllustratorEngineReserved* m_reservedIllustratorEngine;
};

}  // namespace vek

#endif
