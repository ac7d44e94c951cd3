#include <gtest/gtest.h>

#include <string>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/resources/vek_w_dynamic_resource.h"
#include "vek_common/resources/vek_w_resource.h"
#include "vek_common/resources/vek_w_resources_category.h"
#include "vek_common/resources/vek_w_resources_pack.h"
#include "vek_core/vek_test_core_setup.h"

// The class GUIDs of the resource interfaces.
namespace test_w_resources {

using namespace vek;
using namespace vek_test;

TEST(ResourceInterfacesTest, ClassGUIDs)
{
    EXPECT_EQ(vek_convertGUIDToString(IResource::getClassGUIDStatic()), "bfc48a4f-d9d0-435c-9cd8-9da61b6f36d1");
    EXPECT_EQ(vek_convertGUIDToString(IDynamicResource::getClassGUIDStatic()), "26c976e3-3ede-4094-8dd1-423c51894bff");
    EXPECT_EQ(vek_convertGUIDToString(IResourcesCategory::getClassGUIDStatic()),
              "99fb8de3-288b-4ac7-8461-eeb287195b27");
    EXPECT_EQ(vek_convertGUIDToString(IResourcesPack::getClassGUIDStatic()), "00153802-13ce-4a53-9a05-a37966d7d47b");
}

}  // namespace test_w_resources
