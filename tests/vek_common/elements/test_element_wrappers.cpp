// The element wrappers over recording doubles put into their project factory
// entries: every operation forwarded unchanged, the step members reaching
// the part of their own level (the write with its fifth flag), a copy from
// the wrapper itself, the operation counts, and the assertion lines of
// misuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_common/elements/vek_test_element_doubles.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/elements/vek_w_element.h"
#include "vek_common/elements/vek_w_element_2d.h"
#include "vek_common/elements/vek_w_element_3d.h"
#include "vek_common/values/vek_variable_path.h"

namespace test_element_wrappers {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;

// Every operation of each wrapper (its own, the redeclared ones and those of
// its bases) reaches the implementation with the caller's arguments (a
// mutable getter's add-reference flag included) and hands its result back
// as it came; the step members reach the part through the accessor of the
// wrapper's own level, the write with its fifth flag unchanged.
TEST(ElementWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    checkWrapper<WElement, IElement, RecordingElement>("WElement", VEK_PROJECT_SLOT_ELEMENT, "getElementReserved");
    checkWrapper<WElement2D<float>, IElement2D<float>, RecordingElement2D<float>>(
        "WElement2D<float>", VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT, "getElement2DReserved");
    checkWrapper<WElement2D<double>, IElement2D<double>, RecordingElement2D<double>>(
        "WElement2D<double>", VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE, "getElement2DReserved");
    checkWrapper<WElement3D<float>, IElement3D<float>, RecordingElement3D<float>>(
        "WElement3D<float>", VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT, "getElement3DReserved");
    checkWrapper<WElement3D<double>, IElement3D<double>, RecordingElement3D<double>>(
        "WElement3D<double>", VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE, "getElement3DReserved");
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(ElementFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    LoggingApplicationData data;
#define VEK_TEST_ENTRY VEK_TEST_FACTORY_ENTRY
    const std::vector<FactoryEntryCase> entries = {
        VEK_TEST_ENTRY(IElement, RecordingElement, VEK_PROJECT_SLOT_ELEMENT),
        VEK_TEST_ENTRY(IElement2D<float>, RecordingElement2D<float>, VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT),
        VEK_TEST_ENTRY(IElement2D<double>, RecordingElement2D<double>, VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE),
        VEK_TEST_ENTRY(IElement3D<float>, RecordingElement3D<float>, VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT),
        VEK_TEST_ENTRY(IElement3D<double>, RecordingElement3D<double>, VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE),
    };
#undef VEK_TEST_ENTRY
    checkFactoriesGiveDistinctObjects(entries);
}

// A NaN with a payload, and the infinities, reach the implementation bit
// for bit.
TEST(ElementWrapperForwardingTest, NonFiniteTimesArriveUnchanged)
{
    LoggingApplicationData data;
    LinkedWrapper<WElement2D<float>, IElement2D<float>, RecordingElement2D<float>> element2D(
        VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT);
    LinkedWrapper<WElement3D<double>, IElement3D<double>, RecordingElement3D<double>> element3D(
        VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE);
    uint64_t payloadBits = 0x7FF8000000000123ull;
    double payloadNaN;
    std::memcpy(&payloadNaN, &payloadBits, sizeof payloadNaN);
    for (double time : {payloadNaN, -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), -0.0}) {
        const std::string expected = "setAnimationTime (" + hexOfBytes(&time, sizeof time) + ")";
        forwardedCalls().clear();
        element2D.m_wrapper->setAnimationTime(time);
        EXPECT_EQ(forwardedCalls(), std::vector<std::string>{expected});
        forwardedCalls().clear();
        element3D.m_wrapper->setAnimationTime(time);
        EXPECT_EQ(forwardedCalls(), std::vector<std::string>{expected});
    }
}

// A copy from the wrapper itself reaches no part (an element's copy would
// append clones of the children it walks); from another wrapper it does.
TEST(ElementWrapperStepsTest, ACopyFromItselfChangesNothing)
{
    LoggingApplicationData data;
    LinkedWrapper<WElement, IElement, RecordingElement> element(VEK_PROJECT_SLOT_ELEMENT);
    LinkedWrapper<WElement2D<double>, IElement2D<double>, RecordingElement2D<double>> element2D(
        VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE);
    LinkedWrapper<WElement3D<float>, IElement3D<float>, RecordingElement3D<float>> element3D(
        VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT);
    forwardedCalls().clear();
    element.m_wrapper->copy_Backwards(element.m_wrapper);
    element2D.m_wrapper->copy_Backwards(element2D.m_wrapper);
    element3D.m_wrapper->copy_Backwards(element3D.m_wrapper);
    EXPECT_TRUE(forwardedCalls().empty());

    // The base level's step, called on the derived wrapper, reaches the
    // element's own part.
    LinkedWrapper<WElement2D<double>, IElement2D<double>, RecordingElement2D<double>> other(
        VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE);
    forwardedCalls().clear();
    static_cast<WElement*>(element2D.m_wrapper)->copy_Backwards(other.m_wrapper);
    EXPECT_EQ(forwardedCalls(),
              stepCalls("getElementReserved", "copy_This(" + addressText(other.m_wrapper->m_interfaceObject) + ")"));
}

// A class of another module derived from an element wrapper links itself in
// its constructor: the implementation's outermost object is that class.
TEST(ElementWrapperStepsTest, ADerivedClassIsTheTopLevelInterface)
{
    class DerivedElement : public WElement3D<double> {
    public:
        DerivedElement() { initObjectInterface(); }
    };
    LoggingApplicationData data;
    putInProjectTable(VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE,
                      reinterpret_cast<FactoryFunction>(&createDouble<RecordingElement3D<double>, IElement3D<double>>));
    forwardedCalls().clear();
    DerivedElement* derived = new DerivedElement();
    IObject* outermost = derived;
    EXPECT_EQ(forwardedCalls(),
              std::vector<std::string>{"setTopLevelInterface (" + hexOfBytes(&outermost, sizeof outermost) + ")"});
    EXPECT_NE(nullptr, dynamic_cast<RecordingElement3D<double>*>(derived->m_interfaceElement3D));
    EXPECT_EQ(static_cast<IObject*>(derived->m_interfaceElement3D), derived->m_interfaceObject);
    derived->release();
}

// The lists have as many operations as the interfaces add; the 3D accessor
// of the private part is the 28th of 36.
TEST(ElementWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
#define VEK_TEST_COUNT_OPERATION(p_ret, p_name, p_params, p_args, p_qual) +1
    struct Count {
        const char* m_list;
        int m_operations;
        int m_expected;
    };
    const Count counts[] = {
        {"IElement", 0 VEK_I_ELEMENT_OPERATIONS(VEK_TEST_COUNT_OPERATION), 83},
        {"IElement2D", 0 VEK_I_ELEMENT_2D_OPERATIONS(VEK_TEST_COUNT_OPERATION), 58},
        {"IElement3D", 0 VEK_I_ELEMENT_3D_OPERATIONS(VEK_TEST_COUNT_OPERATION), 36},
        {"IElement redeclared", 0 VEK_I_ELEMENT_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 16 + 4},
        {"IElement2D/3D redeclared", 0 VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 17 + 2},
        {"ElementReserved", 0 VEK_ELEMENT_RESERVED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 18},
        {"Element2DReserved", 0 VEK_ELEMENT_2D_RESERVED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 29},
        {"Element3DReserved", 0 VEK_ELEMENT_3D_RESERVED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 12},
    };
#undef VEK_TEST_COUNT_OPERATION
    for (const Count& count : counts) {
        EXPECT_EQ(count.m_operations, count.m_expected) << count.m_list;
    }

    std::vector<std::string> names;
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) names.push_back(#p_name);
    VEK_I_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)
#undef VEK_TEST_NAME_OPERATION
    ASSERT_EQ(36u, names.size());
    EXPECT_EQ("getElement3DReserved", names[27]);
    EXPECT_EQ("setHumanoidJoint", names[35]);
}

// Misuse ends the process (status 1) with the assertion line under the
// member's signature: no implementation to link (an empty factory entry), a
// null copy source.
TEST(ElementWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    auto attach = &attachFailurePattern;
    auto copy = &copyFailurePattern;
    expectMisusesEndTheProcess({
        {[] { WElement().initObjectInterface(); }, attach("Element", "")},
        {[] { WElement2D<float>().initObjectInterface(); }, attach("Element2D", "float")},
        {[] { WElement2D<double>().initObjectInterface(); }, attach("Element2D", "double")},
        {[] { WElement3D<float>().initObjectInterface(); }, attach("Element3D", "float")},
        {[] { WElement3D<double>().initObjectInterface(); }, attach("Element3D", "double")},
        {[] { WElement().copy_Backwards(nullptr); }, copy("Element", "")},
        {[] { WElement2D<float>().copy_Backwards(nullptr); }, copy("Element2D", "float")},
        {[] { WElement3D<double>().copy_Backwards(nullptr); }, copy("Element3D", "double")},
    });
}

}  // namespace test_element_wrappers
