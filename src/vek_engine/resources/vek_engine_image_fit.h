// The sizing of a 2D element to the image of its first graphics attribute,
// as the 2D geometry engine and the compositor do it when a fit mode asks
// for it.
#ifndef VEK_ENGINE_RESOURCES_VEK_ENGINE_IMAGE_FIT_H
#define VEK_ENGINE_RESOURCES_VEK_ENGINE_IMAGE_FIT_H

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/rendering/vek_i_graphics_context.h"

namespace vek {

class IGraphicsEngine;

// When the element fits its width or height to its image and p_context is
// given: measures the image, first preparing a missing fill material
// through p_engine (when given), and writes the measured size into the
// element's shape by its exact class (the width only in width mode, the
// height only in height mode; a circle in both takes the smaller half).
template <typename T>
void vek_fitElementToImage(IElement2D<T>* p_element, IGraphicsContext* p_context, IGraphicsEngine* p_engine);

}  // namespace vek

#endif
