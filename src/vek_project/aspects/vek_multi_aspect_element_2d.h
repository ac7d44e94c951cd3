// A 2D element that shows one of its aspects at a time, chosen by feature,
// state and action, and pushes the aspect's variables into the aspect's
// layers (children of the element).
#ifndef VEK_PROJECT_ASPECTS_VEK_MULTI_ASPECT_ELEMENT_2D_H
#define VEK_PROJECT_ASPECTS_VEK_MULTI_ASPECT_ELEMENT_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_project/aspects/vek_multi_aspect_element_core.h"
#include "vek_project/aspects/vek_multi_aspect_element_level_members.h"
#include "vek_project/elements/vek_element_2d.h"

namespace vek {

// T is float or double. A new element has no descriptors, no aspects, the
// selections "Normal" and no selected aspect. Stored after the 2D element's
// fields: "variableDescriptors", "aspects" (a list of the aspects) and the
// three selections, none of them an attribute in the text encodings;
// reading keys the aspects again and selects the aspect of the stored keys,
// or empties the three keys when there is none. A copy has its own
// descriptors and aspects, the selections "Normal" and no selected aspect.
template <typename T>
class MultiAspectElement2D : public Element2D<T>, public virtual IMultiAspectElement2D<T> {
public:
    VEK_MULTI_ASPECT_ELEMENT_LEVEL_MEMBERS(MultiAspectElement2D, 2D)
};

// Compiled once (vek_multi_aspect_element_2d.cpp).
extern template class MultiAspectElement2D<float>;
extern template class MultiAspectElement2D<double>;

}  // namespace vek

#endif
