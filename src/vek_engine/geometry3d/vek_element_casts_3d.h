// The cast from an object to a 3D element of one number type, as the
// engine's walks make it for every child, every frame (vek_object_casts.h).
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_ELEMENT_CASTS_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_ELEMENT_CASTS_3D_H

#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/object/vek_object_casts.h"

namespace vek {

template <typename T>
using ElementCasts3D = ObjectCasts<IElement3D<T>>;

template <typename T>
class IInstanceElement3D;
template <typename T>
class IMultiAspectElement3D;
template <typename T>
class ITemplate3D;

// The kinds the walks ask of every element they enter (after its class
// GUIDs tell that the cast can succeed), and of every instance's template.
template <typename T>
struct ElementKindCasts3D {
    ObjectCasts<IInstanceElement3D<T>> m_instance;
    ObjectCasts<IMultiAspectElement3D<T>> m_multiAspect;
    ObjectCasts<ITemplate3D<T>> m_template;
};

}  // namespace vek

#endif
