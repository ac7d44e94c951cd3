/*
 * Climbs from an object through its parents to find the tree budget that an unfolding inside a
 * molded copy must draw from. A parent counts only when the node just left is its unfolded aspect
 * and it has a charge for a molded copy. The nearest charge that already has a budget ends the
 * climb; failing that, the outermost charge opens one, so later unfoldings below it meet the same
 * budget. The caller must release the result.
 */
#include "vek_project/instances/vek_instance_unfold_tree.h"

#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_project/instances/vek_instance_element_2d.h"
#include "vek_project/instances/vek_instance_element_3d.h"

namespace vek {

namespace {

template <typename I>
UnfoldCharge* vek_moldedChargeIf2D(IObject* p_node)
{
    I* instance = dynamic_cast<I*>(p_node);
    return instance != nullptr ? instance->getInstanceElement2DReserved()->m_object->getMoldedUnfoldCharge() : nullptr;
}

template <typename I>
UnfoldCharge* vek_moldedChargeIf3D(IObject* p_node)
{
    I* instance = dynamic_cast<I*>(p_node);
    return instance != nullptr ? instance->getInstanceElement3DReserved()->m_object->getMoldedUnfoldCharge() : nullptr;
}

// The charge of p_node's molded copy when p_node is an instance element.
UnfoldCharge* vek_moldedChargeOf(IObject* p_node)
{
    if (p_node->findClassGUID(VEK_INSTANCE_ELEMENT_2D_CLASS_GUID)) {
        // Float and double instances answer to the same class GUID, so only the cast tells them
        // apart: a double instance gives null here and its charge on the next try.
        UnfoldCharge* charge = vek_moldedChargeIf2D<IInstanceElement2D<float>>(p_node);
        return charge != nullptr ? charge : vek_moldedChargeIf2D<IInstanceElement2D<double>>(p_node);
    }
    if (p_node->findClassGUID(VEK_INSTANCE_ELEMENT_3D_CLASS_GUID)) {
        UnfoldCharge* charge = vek_moldedChargeIf3D<IInstanceElement3D<float>>(p_node);
        return charge != nullptr ? charge : vek_moldedChargeIf3D<IInstanceElement3D<double>>(p_node);
    }
    return nullptr;
}

}  // namespace

UnfoldTreeBudget* vek_findEnclosingUnfoldBudget(IObject* p_self)
{
    ITreeNodeListOfObjects* node = dynamic_cast<ITreeNodeListOfObjects*>(p_self);
    // The node stepped up to and the outermost instance met, one reference
    // each while they are used.
    ITreeNodeListOfObjects* held = nullptr;
    ITreeNodeListOfObjects* outermost = nullptr;
    UnfoldCharge* outermostCharge = nullptr;
    UnfoldTreeBudget* found = nullptr;
    while (node != nullptr && found == nullptr) {
        ITreeNodeListOfObjects* parent = node->getParent(1);
        if (parent != nullptr && vek_getInstanceUnfoldedAspect(parent) == dynamic_cast<IElement*>(node)) {
            UnfoldCharge* charge = vek_moldedChargeOf(parent);
            if (charge != nullptr && charge->getBudget() != nullptr) {
                found = charge->getBudget();
                found->addRef();
            } else if (charge != nullptr) {
                // The climb soon drops its own reference to this parent, yet outermostCharge
                // belongs to it, so a second reference keeps it alive until a budget is opened.
                parent->addRef();
                if (outermost != nullptr) {
                    outermost->release();
                }
                outermost = parent;
                outermostCharge = charge;
            }
        }
        if (held != nullptr) {
            held->release();
        }
        held = parent;
        node = parent;
    }
    if (found == nullptr && outermostCharge != nullptr) {
        // With an instance A in the copy of B and no budget in either charge, B opens it. B's
        // charge keeps the first reference and the caller gets a second.
        found = outermostCharge->getOrOpenBudget();
        found->addRef();
    }
    if (outermost != nullptr) {
        outermost->release();
    }
    if (held != nullptr) {
        held->release();
    }
    return found;
}

}  // namespace vek
