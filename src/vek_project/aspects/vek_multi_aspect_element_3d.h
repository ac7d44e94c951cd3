// A 3D element that shows one of its aspects at a time, chosen by feature,
// state and action, and pushes the aspect's variables into the aspect's
// layers (children of the element).
#ifndef VEK_PROJECT_ASPECTS_VEK_MULTI_ASPECT_ELEMENT_3D_H
#define VEK_PROJECT_ASPECTS_VEK_MULTI_ASPECT_ELEMENT_3D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_multi_aspect_element_3d.h"
#include "vek_project/aspects/vek_multi_aspect_element_core.h"
#include "vek_project/aspects/vek_multi_aspect_element_level_members.h"
#include "vek_project/elements/vek_element_3d.h"

namespace vek {

// T is float or double. A new element has no descriptors, no aspects, the
// selections "Normal" and no selected aspect. Stored after the 3D element's
// fields: "variableDescriptors", "aspects" (a list of the aspects) and the
// three selections, none of them an attribute in the text encodings;
// reading keys the aspects again and selects the aspect of the stored keys,
// or empties the three keys when there is none. A copy has its own
// descriptors and aspects, the selections "Normal" and no selected aspect.
template <typename T>
class MultiAspectElement3D : public Element3D<T>, public virtual IMultiAspectElement3D<T> {
public:
    VEK_MULTI_ASPECT_ELEMENT_LEVEL_MEMBERS(MultiAspectElement3D, 3D)
};

// Compiled once (vek_multi_aspect_element_3d.cpp).
extern template class MultiAspectElement3D<float>;
extern template class MultiAspectElement3D<double>;

}  // namespace vek

#endif
