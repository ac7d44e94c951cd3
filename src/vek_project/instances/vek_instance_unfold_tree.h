// The tree budget an unfolding outside a pass draws from when the instance
// lies in another instance's molded copy.
#ifndef VEK_PROJECT_INSTANCES_VEK_INSTANCE_UNFOLD_TREE_H
#define VEK_PROJECT_INSTANCES_VEK_INSTANCE_UNFOLD_TREE_H

#include "vek_project/instances/vek_unfold_budget.h"

namespace vek {

class IObject;

// The tree budget, with a reference for the caller, of the nearest instance
// above p_self (a top-level interface) whose molded copy holds it, directly
// or through the copies between them; when none of them holds one (their
// copies were unfolded in passes), the outermost opens one. Null when no
// molded copy holds p_self: its unfolding is a top-level one.
UnfoldTreeBudget* vek_findEnclosingUnfoldBudget(IObject* p_self);

}  // namespace vek

#endif
