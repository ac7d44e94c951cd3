// The collision detector's wrapper over recording doubles registered under
// the interface's class GUID and each instance's type name, the class names
// of both instances, and the assertion line of a wrapper with nothing to
// create.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collision/vek_w_collision_detector.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

namespace test_collision_detector_wrapper {

using namespace vek;
using namespace vek_test;

namespace {

#define VEK_TEST_COLLISION_DETECTOR_OPERATIONS(X)     \
    VEK_I_COLLISION_DETECTOR_REDECLARED_OPERATIONS(X) \
    VEK_I_COLLISION_DETECTOR_OPERATIONS(X)

VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingCollisionDetector, ICollisionDetector,
                                   VEK_TEST_COLLISION_DETECTOR_OPERATIONS, typedef K T;)

}  // namespace

// Every operation of both instances (the identity ones, the eleven tests,
// the private part's accessor) reaches the implementation created under
// (class GUID, "float" or "double") with the caller's arguments and hands
// its result back unchanged; the state steps reach the part; a second
// initObjectInterface creates nothing.
TEST(CollisionDetectorWrapperTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    checkRegisteredWrapper<WCollisionDetector<float>, ICollisionDetector<float>, RecordingCollisionDetector<float>>(
        "WCollisionDetector<float>", "getCollisionDetectorReserved", "float");
    checkRegisteredWrapper<WCollisionDetector<double>, ICollisionDetector<double>, RecordingCollisionDetector<double>>(
        "WCollisionDetector<double>", "getCollisionDetectorReserved", "double");
}

// Each instance finds only its own type name: with a double registered for
// "double" alone, the float factory gives nothing.
TEST(CollisionDetectorWrapperTest, EachInstanceCreatesUnderItsOwnTypeName)
{
    LoggingApplicationData data;
    swapAllocator(VEK_COLLISION_DETECTOR_CLASS_GUID, &vek_allocateObject<RecordingCollisionDetector<double>>,
                  "double");
    EXPECT_EQ(nullptr, vek_createObject<ICollisionDetector<float>>());
    ICollisionDetector<double>* created = vek_createObject<ICollisionDetector<double>>();
    ASSERT_NE(nullptr, created);
    EXPECT_NE(nullptr, dynamic_cast<RecordingCollisionDetector<double>*>(created));
    created->release();
}

TEST(CollisionDetectorWrapperTest, ClassNamesAreOneStringPerInstance)
{
    const String& floatName = vek_getVariableTypeName(static_cast<const ICollisionDetector<float>*>(nullptr));
    const String& doubleName = vek_getVariableTypeName(static_cast<const ICollisionDetector<double>*>(nullptr));
    EXPECT_EQ(std::string("CollisionDetector{float}"), floatName.getData());
    EXPECT_EQ(std::string("CollisionDetector{double}"), doubleName.getData());
    EXPECT_EQ(&floatName, &vek_getVariableTypeName(static_cast<const ICollisionDetector<float>*>(nullptr)));
}

// Nothing registered: the process ends (status 1) with the assertion line
// under the member's signature.
TEST(CollisionDetectorWrapperDeathTest, AttachingWithoutAnImplementationEndsTheProcess)
{
    expectMisusesEndTheProcess({{[] { WCollisionDetector<float>().initObjectInterface(); },
                                 "ERROR common void vek::WCollisionDetector<(T|float)>::initObjectInterface\\(\\)"
                                 ".*float.* - assert\\(interfaceCollisionDetector != NULL\\)"}});
}

}  // namespace test_collision_detector_wrapper
