/*
 * Implements WResourcesCategory by turning each entry of the category's operation list into a call
 * on m_interfaceResourcesCategory. State, copy and serialization go through
 * getResourcesCategoryReserved, which is itself one of the listed operations.
 */
#include "vek_common/resources/vek_w_resources_category.h"

namespace vek {

// The last argument matches the member m_interfaceResourcesCategory without its prefix; the
// forwarders and steps below use that member.
VEK_DEFINE_WRAPPER_CLASS(WResourcesCategory, WObject, IResourcesCategory, ResourcesCategory, interfaceResourcesCategory)

#define VEK_FORWARD(p_ret, p_name, p_params, p_args, p_qual)                                                          \
    VEK_DEFINE_WRAPPER_FORWARDER(WResourcesCategory, IResourcesCategory, m_interfaceResourcesCategory, p_ret, p_name, \
                                 p_params, p_args, p_qual)
VEK_I_RESOURCES_CATEGORY_OPERATIONS(VEK_FORWARD)
#undef VEK_FORWARD

VEK_DEFINE_WRAPPER_STATE_STEPS(WResourcesCategory, m_interfaceResourcesCategory->getResourcesCategoryReserved())
VEK_DEFINE_WRAPPER_COPY_STEP(WResourcesCategory, m_interfaceResourcesCategory->getResourcesCategoryReserved())
VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(WResourcesCategory, m_interfaceResourcesCategory->getResourcesCategoryReserved())

}  // namespace vek
