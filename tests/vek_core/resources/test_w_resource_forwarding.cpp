#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/resources/vek_w_dynamic_resource.h"
#include "vek_common/resources/vek_w_resources_category.h"
#include "vek_common/resources/vek_w_resources_pack.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"

namespace test_w_resource_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

VEK_TEST_RECORDING_DOUBLE(RecordingResource, RecordingObject, IResource, VEK_I_RESOURCE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDynamicResource, RecordingResource, IDynamicResource, VEK_I_DYNAMIC_RESOURCE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingResourcesCategory, RecordingObject, IResourcesCategory, VEK_I_RESOURCES_CATEGORY_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingResourcesPack, RecordingObject, IResourcesPack, VEK_I_RESOURCES_PACK_OPERATIONS)

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(ResourcesWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    checkFamilies({
        family<WResource, IResource, RecordingResource>("WResource", VEK_CORE_SLOT_RESOURCE, "getResourceReserved"),
        family<WDynamicResource, IDynamicResource, RecordingDynamicResource>(
            "WDynamicResource", VEK_CORE_SLOT_DYNAMIC_RESOURCE, "getDynamicResourceReserved"),
        family<WResourcesCategory, IResourcesCategory, RecordingResourcesCategory>(
            "WResourcesCategory", VEK_CORE_SLOT_RESOURCES_CATEGORY, "getResourcesCategoryReserved"),
        family<WResourcesPack, IResourcesPack, RecordingResourcesPack>(
            "WResourcesPack", VEK_CORE_SLOT_RESOURCES_PACK, "getResourcesPackReserved"),
    });
}

}  // namespace test_w_resource_forwarding
