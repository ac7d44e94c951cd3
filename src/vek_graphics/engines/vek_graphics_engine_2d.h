// The 2D graphics engine: each frame the current 2D scene's unfolded element
// list becomes one 2D rendering layer, one draw command per drawn element in
// the list's order. Shapes are drawn from a device path buffer kept in the
// element; texts report their layout back to the elements their feedback
// path names.
#ifndef VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_2D_H
#define VEK_GRAPHICS_ENGINES_VEK_GRAPHICS_ENGINE_2D_H

#include "vek_common/graphics_engines/vek_i_graphics_engine_2d.h"
#include "vek_common/scenes/vek_unfolded_scene_records.h"
#include "vek_graphics/engines/vek_element_drawing_2d.h"
#include "vek_graphics/engines/vek_graphics_engine.h"

#include <cstdint>

namespace vek {

// The element drawing with the 2D scene layout.
class GraphicsEngine2D : public GraphicsEngine, public ElementDrawing2D, public virtual IGraphicsEngine2D {
public:
    GraphicsEngine2D();
    ~GraphicsEngine2D() override;
    GraphicsEngine2D(const GraphicsEngine2D&) = delete;
    GraphicsEngine2D& operator=(const GraphicsEngine2D&) = delete;

    VEK_OBJECT_IDENTITY(GraphicsEngine2D)
    VEK_I_GRAPHICS_ENGINE_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

private:
    GraphicsEngine2DReserved* m_reservedGraphicsEngine2D;
};

}  // namespace vek

#endif
