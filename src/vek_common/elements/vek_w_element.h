// The public wrapper of IElement, the base of the 2D and 3D element wrappers.
#ifndef VEK_COMMON_ELEMENTS_VEK_W_ELEMENT_H
#define VEK_COMMON_ELEMENTS_VEK_W_ELEMENT_H

#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/elements/vek_i_element.h"

namespace vek {

// Forwards every operation IElement declares, the redeclared ones included;
// the other tree-node and object operations are its bases' forwarders.
class WElement : public WTreeNodeListOfObjects, public virtual IElement {
    VEK_WRAPPER_CLASS(WElement, IElement, Element)

public:
    VEK_I_ELEMENT_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_ELEMENT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_COPY_STEP(WElement)
    VEK_WRAPPER_TREE_NODE_SERIALIZATION_STEPS
};

}  // namespace vek

#endif
