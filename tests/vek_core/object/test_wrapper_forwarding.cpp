#include <gtest/gtest.h>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"

namespace test_wrapper_forwarding {

using namespace vek;
using namespace vek_test;

// Every object operation but the counting ones reaches the implementation
// with the caller's arguments and hands its result back as it came.
TEST(ObjectWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    checkFamilies({
        family<WObject, IObject, RecordingObject>("WObject", VEK_CORE_SLOT_OBJECT, ""),
    });
}

}  // namespace test_wrapper_forwarding
