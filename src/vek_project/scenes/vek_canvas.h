// The scene kind whose content is one tree of 2D elements under a root
// element, with the drawing list the compositor unfolds from it on each
// update.
#ifndef VEK_PROJECT_SCENES_VEK_CANVAS_H
#define VEK_PROJECT_SCENES_VEK_CANVAS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_project/scenes/vek_scene.h"
#include "vek_project/scenes/vek_scene_kind_members.h"

namespace vek {

template <typename T>
class Canvas;
template <typename T>
class CanvasPrivatePart;

// The canvas's private part, as the engines see it, with its owner.
template <typename T>
class CanvasReserved : public ICanvasReserved<T> {
public:
    explicit CanvasReserved(Canvas<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    Canvas<T>* m_object;
};

// T is float or double. A new canvas has no root and an empty drawing list
// (zero viewport, identity view matrix). Stored after the scene's fields:
// "root" (a single object). Copies and clones hold a clone of the root and
// an empty drawing list (a copy from the other instance is refused with a
// warning); clearing releases both references of every record of the list
// and the root.
template <typename T>
class Canvas : public Scene, public virtual ICanvas<T> {
public:
    VEK_SCENE_KIND_MEMBERS(Canvas)
    void copy_Backwards(const Canvas* p_src);
    VEK_I_CANVAS_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    friend class CanvasPrivatePart<T>;

    // One reference held; null until made or read.
    IElement2D<T>* m_root;
    UnfoldedCanvasData<T> m_unfoldedData;

private:
    CanvasReserved<T>* m_reservedCanvas;
};

// Compiled once (vek_canvas.cpp).
extern template class Canvas<float>;
extern template class Canvas<double>;

}  // namespace vek

#endif
