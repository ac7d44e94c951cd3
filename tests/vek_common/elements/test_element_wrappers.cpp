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
#include "vek_common/elements/vek_test_instance_element_doubles.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/elements/vek_w_element.h"
#include "vek_common/elements/vek_w_element_2d.h"
#include "vek_common/elements/vek_w_element_3d.h"
#include "vek_common/elements/vek_w_instance_element_2d.h"
#include "vek_common/elements/vek_w_instance_element_3d.h"
#include "vek_common/elements/vek_w_multi_aspect_element_2d.h"
#include "vek_common/elements/vek_w_multi_aspect_element_3d.h"
#include "vek_common/values/vek_variable_path.h"

namespace test_element_wrappers {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;

namespace {

template <typename T>
class RecordingInstanceElement3DPart : public RecordingPart<InstanceElement3DReserved<T>> {
public:
    VEK_INSTANCE_ELEMENT_3D_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

}  // namespace

}  // namespace test_element_wrappers

// Makes RecordingPartOf name the part above for the reserved interface of a 3D instance element,
// for float and double alike. A specialization has to be declared in a namespace that encloses its
// primary template, which is why test_element_wrappers is closed before it and opened again after
// it. It also has to come before the first use that would instantiate the template for this type,
// so it stands ahead of the doubles.
template <typename T>
struct vek_test::RecordingPartOf<vek::InstanceElement3DReserved<T>> {
    typedef test_element_wrappers::RecordingInstanceElement3DPart<T> Type;
};

namespace test_element_wrappers {

namespace {

// Joins the redeclared operations and the interface's own into one list, because the double
// generator below takes a single list macro. X is applied to the redeclared ones first, and the
// forwarding cases are collected in that same order.
#define VEK_TEST_INSTANCE_ELEMENT_3D_OPERATIONS(X)    \
    VEK_I_INSTANCE_ELEMENT_REDECLARED_OPERATIONS(X) \
    VEK_I_INSTANCE_ELEMENT_3D_OPERATIONS(X)

// The multi-aspect kinds have their own redeclared list, shared by 2D and 3D; just the second half
// differs between this macro and the next.
#define VEK_TEST_MULTI_ASPECT_ELEMENT_2D_OPERATIONS(X)    \
    VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(X) \
    VEK_I_MULTI_ASPECT_ELEMENT_2D_OPERATIONS(X)

// Must not be mixed with the 2D list: the double built from it derives from the 3D interface, so
// the recorded members have to match that interface's signatures.
#define VEK_TEST_MULTI_ASPECT_ELEMENT_3D_OPERATIONS(X)    \
    VEK_I_MULTI_ASPECT_ELEMENT_REDECLARED_OPERATIONS(X) \
    VEK_I_MULTI_ASPECT_ELEMENT_3D_OPERATIONS(X)

// A double p_double<T> of p_interface<T> over the element double p_base<T>.
#define VEK_TEST_RECORDING_ELEMENT_KIND(p_double, p_base, p_interface, p_list) \
    template <typename T>                                                      \
    struct p_double##Cases : p_interface<T> {                                  \
        typedef p_interface<T> Interface;                                      \
        static void collect(std::vector<ForwardingCase>& p_cases)              \
        {                                                                      \
            p_list(VEK_TEST_CALLING_OPERATION)                                 \
        }                                                                      \
    };                                                                         \
    template <typename T>                                                      \
    class p_double : public p_base<T>, public virtual p_interface<T> {         \
    public:                                                                    \
        using RecordingElement::copy;                                          \
        using RecordingElement::getGUID;                                       \
        using RecordingElement::getReserved;                                   \
        p_list(VEK_TEST_RECORDING_OPERATION)                                   \
                                                                               \
        static void collectCases(std::vector<ForwardingCase>& p_cases)         \
        {                                                                      \
            p_base<T>::collectCases(p_cases);                                  \
            p_double##Cases<T>::collect(p_cases);                              \
        }                                                                      \
    };

// The list macro is passed by its bare name, so it is not expanded until the generator applies it:
// once with the calling operation to collect cases, once with the recording one to define members.
// The using lines matter because a member declared in the double would otherwise hide the
// RecordingElement members of the same name. collectCases takes the base double's cases first and
// then its own, so a check of a derived kind also covers the levels below.
VEK_TEST_RECORDING_ELEMENT_KIND(RecordingInstanceElement3D, RecordingElement3D, IInstanceElement3D,
                                VEK_TEST_INSTANCE_ELEMENT_3D_OPERATIONS)
VEK_TEST_RECORDING_ELEMENT_KIND(RecordingMultiAspectElement2D, RecordingElement2D, IMultiAspectElement2D,
                                VEK_TEST_MULTI_ASPECT_ELEMENT_2D_OPERATIONS)
VEK_TEST_RECORDING_ELEMENT_KIND(RecordingMultiAspectElement3D, RecordingElement3D, IMultiAspectElement3D,
                                VEK_TEST_MULTI_ASPECT_ELEMENT_3D_OPERATIONS)

}  // namespace

// Every operation of each wrapper (its own, the redeclared ones and those of
// its bases) reaches the implementation with the caller's arguments (a
// mutable getter's add-reference flag included) and hands its result back
// as it came; the step members reach the part through the accessor of the
// wrapper's own level, the write with its fifth flag unchanged.
TEST(ElementWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    // Lives for the whole test, so the factories find application data whenever a wrapper below is
    // linked.
    LoggingApplicationData data;
    // The three types are the wrapper, its interface and the double to be put into the slot. The
    // last string is the accessor through which the step members must fetch their part; it is
    // given as text because recorded calls are compared as text.
    checkWrapper<WElement, IElement, RecordingElement>("WElement", VEK_PROJECT_SLOT_ELEMENT, "getElementReserved");
    // The float and double instances share the accessor name but not the slot, so both are
    // checked: a wrapper linked through the other instance's entry would not find its double.
    checkWrapper<WElement2D<float>, IElement2D<float>, RecordingElement2D<float>>(
        "WElement2D<float>", VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT, "getElement2DReserved");
    checkWrapper<WElement2D<double>, IElement2D<double>, RecordingElement2D<double>>(
        "WElement2D<double>", VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE, "getElement2DReserved");
    checkWrapper<WElement3D<float>, IElement3D<float>, RecordingElement3D<float>>(
        "WElement3D<float>", VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT, "getElement3DReserved");
    checkWrapper<WElement3D<double>, IElement3D<double>, RecordingElement3D<double>>(
        "WElement3D<double>", VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE, "getElement3DReserved");
    // An instance element must use the accessor of its own level here, although it also inherits
    // getElement2DReserved from the level below.
    checkWrapper<WInstanceElement2D<float>, IInstanceElement2D<float>, RecordingInstanceElement2D<float>>(
        "WInstanceElement2D<float>", VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT, "getInstanceElement2DReserved");
    checkWrapper<WInstanceElement2D<double>, IInstanceElement2D<double>, RecordingInstanceElement2D<double>>(
        "WInstanceElement2D<double>", VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_DOUBLE, "getInstanceElement2DReserved");
    checkWrapper<WInstanceElement3D<float>, IInstanceElement3D<float>, RecordingInstanceElement3D<float>>(
        "WInstanceElement3D<float>", VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_FLOAT, "getInstanceElement3DReserved");
    checkWrapper<WInstanceElement3D<double>, IInstanceElement3D<double>, RecordingInstanceElement3D<double>>(
        "WInstanceElement3D<double>", VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_DOUBLE, "getInstanceElement3DReserved");
    // The multi-aspect wrappers build on the same element levels as the instance ones but have
    // separate slots and accessors, so they need checks of their own.
    checkWrapper<WMultiAspectElement2D<float>, IMultiAspectElement2D<float>, RecordingMultiAspectElement2D<float>>(
        "WMultiAspectElement2D<float>", VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_FLOAT,
        "getMultiAspectElement2DReserved");
    checkWrapper<WMultiAspectElement2D<double>, IMultiAspectElement2D<double>, RecordingMultiAspectElement2D<double>>(
        "WMultiAspectElement2D<double>", VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_DOUBLE,
        "getMultiAspectElement2DReserved");
    checkWrapper<WMultiAspectElement3D<float>, IMultiAspectElement3D<float>, RecordingMultiAspectElement3D<float>>(
        "WMultiAspectElement3D<float>", VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_FLOAT,
        "getMultiAspectElement3DReserved");
    checkWrapper<WMultiAspectElement3D<double>, IMultiAspectElement3D<double>, RecordingMultiAspectElement3D<double>>(
        "WMultiAspectElement3D<double>", VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_DOUBLE,
        "getMultiAspectElement3DReserved");
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(ElementFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    LoggingApplicationData data;
// A short local name that keeps the rows below readable. It is replaced where it is used, so it
// can be undefined as soon as the list is complete.
#define VEK_TEST_ENTRY VEK_TEST_FACTORY_ENTRY
    // One row for each of the 13 wrapper types checked above. A row ties the interface to its
    // double and its slot, so a factory that reads a neighbouring entry, such as the double one
    // for float, does not get the expected double.
    const std::vector<FactoryEntryCase> entries = {
        VEK_TEST_ENTRY(IElement, RecordingElement, VEK_PROJECT_SLOT_ELEMENT),
        VEK_TEST_ENTRY(IElement2D<float>, RecordingElement2D<float>, VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT),
        VEK_TEST_ENTRY(IElement2D<double>, RecordingElement2D<double>, VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE),
        VEK_TEST_ENTRY(IElement3D<float>, RecordingElement3D<float>, VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT),
        VEK_TEST_ENTRY(IElement3D<double>, RecordingElement3D<double>, VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE),
        VEK_TEST_ENTRY(IInstanceElement2D<float>, RecordingInstanceElement2D<float>,
                       VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT),
        VEK_TEST_ENTRY(IInstanceElement2D<double>, RecordingInstanceElement2D<double>,
                       VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_DOUBLE),
        VEK_TEST_ENTRY(IInstanceElement3D<float>, RecordingInstanceElement3D<float>,
                       VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_FLOAT),
        VEK_TEST_ENTRY(IInstanceElement3D<double>, RecordingInstanceElement3D<double>,
                       VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_DOUBLE),
        VEK_TEST_ENTRY(IMultiAspectElement2D<float>, RecordingMultiAspectElement2D<float>,
                       VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_FLOAT),
        VEK_TEST_ENTRY(IMultiAspectElement2D<double>, RecordingMultiAspectElement2D<double>,
                       VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_DOUBLE),
        VEK_TEST_ENTRY(IMultiAspectElement3D<float>, RecordingMultiAspectElement3D<float>,
                       VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_FLOAT),
        VEK_TEST_ENTRY(IMultiAspectElement3D<double>, RecordingMultiAspectElement3D<double>,
                       VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_DOUBLE),
    };
#undef VEK_TEST_ENTRY
    checkFactoriesGiveDistinctObjects(entries);
}

// A NaN with a payload, and the infinities, reach the implementation bit
// for bit.
TEST(ElementWrapperForwardingTest, NonFiniteTimesArriveUnchanged)
{
    // Two wrappers are used so that both element levels and both number types are covered. The
    // time is a double in both: in the float instance, a detour through float would drop the low
    // 29 bits of the fraction, and the payload 0x123 used below with them.
    LoggingApplicationData data;
    LinkedWrapper<WElement2D<float>, IElement2D<float>, RecordingElement2D<float>> element2D(
        VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT);
    LinkedWrapper<WElement3D<double>, IElement3D<double>, RecordingElement3D<double>> element3D(
        VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE);
    // A quiet NaN in IEEE 754 form: the exponent bits are all ones, the top fraction bit is set,
    // and the low bits carry the payload 0x123. The payload makes it differ from the NaN that
    // quiet_NaN gives on common platforms, so a replaced NaN would be noticed.
    uint64_t payloadBits = 0x7FF8000000000123ull;
    double payloadNaN;
    // Copies the bits instead of converting the number; an ordinary assignment would turn the
    // integer into a large finite double.
    std::memcpy(&payloadNaN, &payloadBits, sizeof payloadNaN);
    // Negating the quiet NaN flips its sign bit. -0.0 is finite but belongs here, because it
    // compares equal to 0.0 and a lost sign would pass a comparison by value.
    for (double time : {payloadNaN, -std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), -0.0}) {
        // Compares the bytes as text, since a NaN is unequal even to itself and EXPECT_EQ on the
        // numbers would fail for a correct result.
        const std::string expected = "setAnimationTime (" + hexOfBytes(&time, sizeof time) + ")";
        // The list of recorded calls is shared by both wrappers and keeps growing, so it is
        // emptied before each call; otherwise the comparison with a single entry would fail.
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
    // Linking a wrapper is recorded too, as the setTopLevelInterface call in the next test shows,
    // so the list is emptied once the wrappers are ready.
    forwardedCalls().clear();
    // The three copies run before the single check, which is enough because one recorded call from
    // any of them leaves the list not empty.
    element.m_wrapper->copy_Backwards(element.m_wrapper);
    element2D.m_wrapper->copy_Backwards(element2D.m_wrapper);
    element3D.m_wrapper->copy_Backwards(element3D.m_wrapper);
    EXPECT_TRUE(forwardedCalls().empty());

    // The base level's step, called on the derived wrapper, reaches the
    // element's own part.
    LinkedWrapper<WElement2D<double>, IElement2D<double>, RecordingElement2D<double>> other(
        VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE);
    // The second wrapper was created after the last clear, so its own linking has to be dropped
    // before the step is observed.
    forwardedCalls().clear();
    // The cast selects the step of the WElement level; without it the call would find the one that
    // WElement2D declares and go to the 2D part.
    static_cast<WElement*>(element2D.m_wrapper)->copy_Backwards(other.m_wrapper);
    // The part receives the source's implementation object, not the source wrapper: the expected
    // address is that of other's m_interfaceObject.
    EXPECT_EQ(forwardedCalls(),
              stepCalls("getElementReserved", "copy_This(" + addressText(other.m_wrapper->m_interfaceObject) + ")"));
}

// A class of another module derived from an element wrapper links itself in
// its constructor: the implementation's outermost object is that class.
TEST(ElementWrapperStepsTest, ADerivedClassIsTheTopLevelInterface)
{
    // Adds nothing but the linking, so whatever the test observes comes from the wrapper it
    // derives from.
    class DerivedElement : public WElement3D<double> {
    public:
        // By the time this body runs, the WElement3D base is fully constructed and its members can
        // be used for linking.
        DerivedElement() { initObjectInterface(); }
    };
    LoggingApplicationData data;
    // Has to come before the object is created, because the constructor already calls the factory.
    // The function is cast to the table's common function type, and has to be called through its
    // real type again.
    putInProjectTable(VEK_PROJECT_SLOT_ELEMENT_3D_DOUBLE,
                      reinterpret_cast<FactoryFunction>(&createDouble<RecordingElement3D<double>, IElement3D<double>>));
    // From here on only what the constructor causes is recorded.
    forwardedCalls().clear();
    DerivedElement* derived = new DerivedElement();
    // The recorded argument is an IObject pointer, and with several bases its value may differ
    // from that of the derived pointer. Converting first gives the bytes that the implementation
    // must have received.
    IObject* outermost = derived;
    // Comparing the whole list also shows that linking makes this one call and no other, so the
    // object is not first announced as a plain WElement3D.
    EXPECT_EQ(forwardedCalls(),
              std::vector<std::string>{"setTopLevelInterface (" + hexOfBytes(&outermost, sizeof outermost) + ")"});
    // The dynamic cast yields null for anything that is not the recording double, so this shows
    // that the object came from the entry filled above.
    EXPECT_NE(nullptr, dynamic_cast<RecordingElement3D<double>*>(derived->m_interfaceElement3D));
    // The wrapper keeps a pointer for its own level and one for the object level. Both must lead
    // to the same implementation, and they are compared as IObject pointers so that base offsets
    // play no part.
    EXPECT_EQ(static_cast<IObject*>(derived->m_interfaceElement3D), derived->m_interfaceObject);
    // Gives the object up through release, as a reference-counted object, and not through delete.
    derived->release();
}

// The lists have as many operations as the interfaces add; the 3D accessor
// of the private part is the 28th of 36.
TEST(ElementWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
// Turns each operation of a list into "+1". With the 0 written before the list, three operations
// give 0 +1 +1 +1, which is 3, and an empty list would still be a valid expression.
#define VEK_TEST_COUNT_OPERATION(p_ret, p_name, p_params, p_args, p_qual) +1
    struct Count {
        const char* m_list;
        int m_operations;
        int m_expected;
    };
    // Adding or removing an operation changes the count in the second column, so the number in the
    // third has to be changed deliberately. That makes an accidental change of an interface
    // visible here.
    const Count counts[] = {
        {"IElement", 0 VEK_I_ELEMENT_OPERATIONS(VEK_TEST_COUNT_OPERATION), 83},
        {"IElement2D", 0 VEK_I_ELEMENT_2D_OPERATIONS(VEK_TEST_COUNT_OPERATION), 58},
        {"IElement3D", 0 VEK_I_ELEMENT_3D_OPERATIONS(VEK_TEST_COUNT_OPERATION), 36},
        {"IElement redeclared", 0 VEK_I_ELEMENT_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 16 + 4},
        {"IElement2D/3D redeclared", 0 VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 17 + 2},
        {"ElementReserved", 0 VEK_ELEMENT_RESERVED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 18},
        {"Element2DReserved", 0 VEK_ELEMENT_2D_RESERVED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 30},
        {"Element3DReserved", 0 VEK_ELEMENT_3D_RESERVED_OPERATIONS(VEK_TEST_COUNT_OPERATION), 12},
    };
#undef VEK_TEST_COUNT_OPERATION
    // Uses EXPECT and prints the list's name, so one wrong length does not hide the others.
    for (const Count& count : counts) {
        EXPECT_EQ(count.m_operations, count.m_expected) << count.m_list;
    }

    std::vector<std::string> names;
// Appends the operation's name as text to whatever variable called names is in scope. Overloads
// share a name and therefore appear once per overload.
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) names.push_back(#p_name);
    // Expands to a row of complete statements, which is why no semicolon follows.
    VEK_I_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)
#undef VEK_TEST_NAME_OPERATION
    ASSERT_EQ(36u, names.size());
    // Indices start at 0, so 27 is the 28th operation. The length assertion before it ends the
    // test if the list is shorter, which keeps both indices within the vector.
    EXPECT_EQ("getElement3DReserved", names[27]);
    // Index 35 is the last of the 36, so an operation appended after it fails the length check and
    // one moved behind it fails here.
    EXPECT_EQ("setHumanoidJoint", names[35]);
}

// Misuse ends the process (status 1) with the assertion line under the
// member's signature: no implementation to link (an empty factory entry), a
// null copy source.
TEST(ElementWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    // Short names for the two pattern builders. They take the class name without its W and the
    // template argument, which is empty for the plain Element.
    auto attach = &attachFailurePattern;
    auto copy = &copyFailurePattern;
    // Each case pairs an action with the pattern its output must match. Linking is tried for the
    // 13 wrapper types, a null copy source for one instance of each of the seven kinds. The
    // wrappers in the copy cases are never linked, so the assertion on the source must come before
    // any use of the implementation; otherwise a different failure would appear.
    expectMisusesEndTheProcess({
        {[] { WElement().initObjectInterface(); }, attach("Element", "")},
        {[] { WElement2D<float>().initObjectInterface(); }, attach("Element2D", "float")},
        {[] { WElement2D<double>().initObjectInterface(); }, attach("Element2D", "double")},
        {[] { WElement3D<float>().initObjectInterface(); }, attach("Element3D", "float")},
        {[] { WElement3D<double>().initObjectInterface(); }, attach("Element3D", "double")},
        {[] { WElement().copy_Backwards(nullptr); }, copy("Element", "")},
        {[] { WElement2D<float>().copy_Backwards(nullptr); }, copy("Element2D", "float")},
        {[] { WElement3D<double>().copy_Backwards(nullptr); }, copy("Element3D", "double")},
        {[] { WInstanceElement2D<float>().initObjectInterface(); }, attach("InstanceElement2D", "float")},
        {[] { WInstanceElement2D<double>().initObjectInterface(); }, attach("InstanceElement2D", "double")},
        {[] { WInstanceElement3D<float>().initObjectInterface(); }, attach("InstanceElement3D", "float")},
        {[] { WInstanceElement3D<double>().initObjectInterface(); }, attach("InstanceElement3D", "double")},
        {[] { WMultiAspectElement2D<float>().initObjectInterface(); }, attach("MultiAspectElement2D", "float")},
        {[] { WMultiAspectElement2D<double>().initObjectInterface(); }, attach("MultiAspectElement2D", "double")},
        {[] { WMultiAspectElement3D<float>().initObjectInterface(); }, attach("MultiAspectElement3D", "float")},
        {[] { WMultiAspectElement3D<double>().initObjectInterface(); }, attach("MultiAspectElement3D", "double")},
        {[] { WInstanceElement2D<double>().copy_Backwards(nullptr); }, copy("InstanceElement2D", "double")},
        {[] { WInstanceElement3D<float>().copy_Backwards(nullptr); }, copy("InstanceElement3D", "float")},
        {[] { WMultiAspectElement2D<float>().copy_Backwards(nullptr); }, copy("MultiAspectElement2D", "float")},
        {[] { WMultiAspectElement3D<double>().copy_Backwards(nullptr); }, copy("MultiAspectElement3D", "double")},
    });
}

// The typed setters hand non-finite numbers and the narrow integers'
// extremes to the implementation bit for bit, each through its own overload.
TEST(InstanceElementWrapperForwardingTest, TypedSettersPassExtremeValuesUnchanged)
{
    // One wrapper has float and the other double, while the setters are the same typed family in
    // both, so the calls below are spread over the two.
    LoggingApplicationData data;
    LinkedWrapper<WInstanceElement2D<float>, IInstanceElement2D<float>, RecordingInstanceElement2D<float>> instance2D(
        VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT);
    LinkedWrapper<WInstanceElement3D<double>, IInstanceElement3D<double>, RecordingInstanceElement3D<double>>
        instance3D(VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_DOUBLE);
    const String name("speed");
    // The same quiet NaN with payload 0x123 as in the test of the animation times.
    uint64_t payloadBits = 0x7FF8000000000123ull;
    double payloadNaN;
    std::memcpy(&payloadNaN, &payloadBits, sizeof payloadNaN);
    // The float counterpart: exponent bits all ones, the top fraction bit set, and the payload
    // 0x123 in the low bits.
    uint32_t floatBits = 0x7FC00123u;
    float floatNaN;
    std::memcpy(&floatNaN, &floatBits, sizeof floatNaN);
    // The calls go through interface pointers, so the overload is chosen from the interface's set
    // and virtual dispatch then leads into the wrapper.
    IInstanceElement2D<float>* target2D = instance2D.m_wrapper;
    IInstanceElement3D<double>* target3D = instance3D.m_wrapper;
    // Builds the one expected record: the type label of the overload, the address of the name and
    // the bytes of the value. The label catches a wrong overload even where the bytes agree, and
    // the address shows that the caller's own String arrived and not a copy.
    auto expect = [&](const std::string& p_type, const void* p_bytes, size_t p_size) {
        return std::vector<std::string>{"setAspectVariableValue " + p_type + "(" + addressText(&name) + "," +
                                        hexOfBytes(p_bytes, p_size) + ")"};
    };
    for (double value : {payloadNaN, -std::numeric_limits<double>::infinity(), -0.0}) {
        forwardedCalls().clear();
        // The canned result must come back as well, so a setter that forwards the value but drops
        // the answer fails.
        EXPECT_EQ(cannedResult<bool_t>(), target3D->setAspectVariableValue(name, value));
        EXPECT_EQ(forwardedCalls(), expect("double", &value, sizeof value));
    }
    // A call that went through the double overload would show another label and eight bytes
    // instead of four.
    for (float value : {floatNaN, std::numeric_limits<float>::infinity()}) {
        forwardedCalls().clear();
        EXPECT_EQ(cannedResult<bool_t>(), target2D->setAspectVariableValue(name, value));
        EXPECT_EQ(forwardedCalls(), expect("float", &value, sizeof value));
    }
    // The limits are int16_t values, so overload resolution finds an exact match with no promotion
    // to int. They are -32768 and 32767, bit patterns 0x8000 and 0x7FFF.
    for (int16_t value : {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()}) {
        forwardedCalls().clear();
        target2D->setAspectVariableValue(name, value);
        EXPECT_EQ(forwardedCalls(), expect("int16_t", &value, sizeof value));
    }
    // The same for one byte: -128 and 127, bit patterns 0x80 and 0x7F. A mix-up with the uint8_t
    // overload would keep the bits and be seen by the label alone.
    for (int8_t value : {std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max()}) {
        forwardedCalls().clear();
        target3D->setAspectVariableValue(name, value);
        EXPECT_EQ(forwardedCalls(), expect("int8_t", &value, sizeof value));
    }
    // A C++ bool takes the Bool overload; a bool_t, being uint8_t, the UInt8
    // one, with a byte that is neither 0 nor 1 as it is.
    const bool flag = true;
    // Passing 2 through a bool on the way would turn it into 1, so this value reveals such a
    // conversion.
    const bool_t byte = 2;
    forwardedCalls().clear();
    target2D->setAspectVariableValue(name, flag);
    target2D->setAspectVariableValue(name, byte);
    // Both calls were made after a single clear, so their order is checked too. The index 0 takes
    // the one string out of each expected record.
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{expect("bool", &flag, sizeof flag)[0],
                                                          expect("uint8_t", &byte, sizeof byte)[0]}));
    // The constant object goes to the cloning overload, the other to the
    // sharing one.
    IObject* object = instance3D.m_wrapper;
    // Both pointers hold the same address and differ in constness alone, so the recorded bytes are
    // equal and the type label has to tell the two overloads apart.
    const IObject* constObject = object;
    forwardedCalls().clear();
    target3D->setAspectVariableValue(name, constObject);
    target3D->setAspectVariableValue(name, object);
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{
                                    expect("const IObject*", &object, sizeof object)[0],
                                    expect("IObject*", &object, sizeof object)[0]}));
}

// A copy from the wrapper itself reaches no part; each level's steps,
// called on an instance or multi-aspect wrapper, reach the part of that
// level through its own accessor.
TEST(InstanceElementWrapperStepsTest, EachLevelsStepsReachItsOwnPart)
{
    LoggingApplicationData data;
    LinkedWrapper<WInstanceElement2D<double>, IInstanceElement2D<double>, RecordingInstanceElement2D<double>>
        instance2D(VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_DOUBLE);
    LinkedWrapper<WInstanceElement3D<float>, IInstanceElement3D<float>, RecordingInstanceElement3D<float>> instance3D(
        VEK_PROJECT_SLOT_INSTANCE_ELEMENT_3D_FLOAT);
    LinkedWrapper<WMultiAspectElement2D<float>, IMultiAspectElement2D<float>, RecordingMultiAspectElement2D<float>>
        multi2D(VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_2D_FLOAT);
    LinkedWrapper<WMultiAspectElement3D<double>, IMultiAspectElement3D<double>, RecordingMultiAspectElement3D<double>>
        multi3D(VEK_PROJECT_SLOT_MULTI_ASPECT_ELEMENT_3D_DOUBLE);
    // Drops what linking the four wrappers recorded, so that the empty list after the copies
    // speaks for the copies alone.
    forwardedCalls().clear();
    instance2D.m_wrapper->copy_Backwards(instance2D.m_wrapper);
    instance3D.m_wrapper->copy_Backwards(instance3D.m_wrapper);
    multi2D.m_wrapper->copy_Backwards(multi2D.m_wrapper);
    multi3D.m_wrapper->copy_Backwards(multi3D.m_wrapper);
    EXPECT_TRUE(forwardedCalls().empty());

    forwardedCalls().clear();
    // The cast to a base wrapper picks that level's step, since the derived class declares steps
    // of the same names. The part reached must then be the 2D element's and not the instance
    // element's.
    static_cast<WElement2D<double>*>(instance2D.m_wrapper)->init_Backwards();
    EXPECT_EQ(forwardedCalls(), stepCalls("getElement2DReserved", "init_This"));
    forwardedCalls().clear();
    // Goes down to the lowest element level, past the 3D one, and must arrive at the part of
    // WElement.
    static_cast<WElement*>(instance3D.m_wrapper)->release_Backwards();
    EXPECT_EQ(forwardedCalls(), stepCalls("getElementReserved", "release_This"));
    forwardedCalls().clear();
    // The same level as for the 2D instance element above, but reached from a multi-aspect wrapper
    // and with the other step.
    static_cast<WElement2D<float>*>(multi2D.m_wrapper)->release_Backwards();
    EXPECT_EQ(forwardedCalls(), stepCalls("getElement2DReserved", "release_This"));
    // The element level writes with its fifth flag; the multi-aspect level
    // with four.
    ISerializer* serializer = cannedValue<ISerializer*>(2);
    // Passed by reference and recorded by its address, so the one variable serves both writes and
    // must arrive as itself rather than as a temporary.
    bool_t hasObjectMembers = 0;
    forwardedCalls().clear();
    WElement3D<double>* elementLevel = multi3D.m_wrapper;
    // The fifth argument is 2, neither 0 nor 1, so reducing it to a truth value on the way would
    // show in the record.
    elementLevel->writeSerialized_Backwards(serializer, 0, 1, hasObjectMembers, 2);
    multi3D.m_wrapper->writeSerialized_Backwards(serializer, 0, 1, hasObjectMembers);
    // The part of the record that both writes share. It is left without a closing bracket because
    // the element level still adds its fifth argument, while the multi-aspect level ends there.
    const std::string written = "writeSerialized_This(" + addressText(serializer) + ",0,1," +
                                addressText(&hasObjectMembers);
    // Each write first asks for the accessor of its own level and then calls the step on the part
    // it got, which gives four records in this order.
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{"getElement3DReserved ()", "part." + written + ",2)",
                                                          "getMultiAspectElement3DReserved ()",
                                                          "part." + written + ")"}));
}

// The lists have as many operations as the interfaces add, the 64 typed
// setters among them; each private-part accessor stands where its
// interface puts it.
TEST(InstanceElementWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
    // Collects the parameter lists and not the names, because the typed setters share one name and
    // differ by their parameters.
    std::vector<std::string> setters;
// Refers to a variable called names that is looked up where the macro is expanded, so each block
// below can supply a fresh vector of its own.
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) names.push_back(#p_name);
// Keeps the whole parameter list as text, including its brackets and the default spacing that
// stringizing gives: one blank wherever the source has any.
#define VEK_TEST_PARAMETERS_OPERATION(p_ret, p_name, p_params, p_args, p_qual) setters.push_back(#p_params);
// Produces the entry of a setter from its type; the suffix is accepted but plays no part in the
// text.
#define VEK_TEST_PARAMETERS_OPERATION_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_TEST_PARAMETERS_OPERATION, p_type)
// The counterpart for names, so the typed setters are counted in the lists of the instance
// elements like their other operations.
#define VEK_TEST_NAME_OPERATION_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_TEST_NAME_OPERATION, p_type)
    VEK_ASPECT_SETTER_OPERATIONS(VEK_TEST_PARAMETERS_OPERATION)
    ASSERT_EQ(64u, setters.size());
    // The first two positions fix that bool and uint8_t have separate overloads, which the test of
    // the extreme values relies on.
    EXPECT_EQ("(const String& p_name, bool p_value)", setters[0]);
    EXPECT_EQ("(const String& p_name, uint8_t p_value)", setters[1]);
    // The constant object's overload is at 61 and the last of the 64 at 63; the assertion on the
    // length keeps both indices valid.
    EXPECT_EQ("(const String& p_name, const IObject* p_value)", setters[61]);
    EXPECT_EQ("(const String& p_name, const ObjectGUIDReference& p_value)", setters[63]);

    // m_expected is the length of a list, while m_accessor is an index counted from 0, so an
    // accessor that comes last has an index one below the length.
    struct Count {
        const char* m_list;
        std::vector<std::string> m_names;
        size_t m_expected;
        size_t m_accessor;
        const char* m_accessorName;
    };
    // Filled step by step rather than by an initializer, since a list expands to statements and
    // not to an expression.
    std::vector<Count> counts;
    {
        // The accessor closes this list: index 89 of 90. The 64 typed setters leave 26 other
        // operations.
        std::vector<std::string> names;
        VEK_I_INSTANCE_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)
        counts.push_back({"IInstanceElement2D", names, 90, 89, "getInstanceElement2DReserved"});
    }
    {
        // One operation fewer than in 2D, with the accessor again at the end: index 88 of 89.
        std::vector<std::string> names;
        VEK_I_INSTANCE_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)
        counts.push_back({"IInstanceElement3D", names, 89, 88, "getInstanceElement3DReserved"});
    }
    {
        // Here the accessor is not last: index 16 is the 17th of 18, so one operation follows it.
        std::vector<std::string> names;
        VEK_I_MULTI_ASPECT_ELEMENT_2D_OPERATIONS(VEK_TEST_NAME_OPERATION)
        counts.push_back({"IMultiAspectElement2D", names, 18, 16, "getMultiAspectElement2DReserved"});
    }
    {
        // As in 2D, one operation follows the accessor: index 15 is the 16th of 17.
        std::vector<std::string> names;
        VEK_I_MULTI_ASPECT_ELEMENT_3D_OPERATIONS(VEK_TEST_NAME_OPERATION)
        counts.push_back({"IMultiAspectElement3D", names, 17, 15, "getMultiAspectElement3DReserved"});
    }
#undef VEK_TEST_NAME_OPERATION_ASPECT_SETTER
#undef VEK_TEST_PARAMETERS_OPERATION_ASPECT_SETTER
#undef VEK_TEST_PARAMETERS_OPERATION
#undef VEK_TEST_NAME_OPERATION
    // The trace adds the list's name to a failure. The length is asserted first because the
    // accessor's index is used on the vector right after; a wrong length ends the test there.
    for (const Count& count : counts) {
        SCOPED_TRACE(count.m_list);
        ASSERT_EQ(count.m_expected, count.m_names.size());
        EXPECT_EQ(count.m_accessorName, count.m_names[count.m_accessor]);
    }
}

// A class derived from an instance wrapper that links itself is its
// implementation's outermost object.
TEST(InstanceElementWrapperStepsTest, ADerivedClassIsTheTopLevelInterface)
{
    // Repeats the derived-class check for an instance element, which has one wrapper level more
    // between the class and WElement.
    class DerivedInstance : public WInstanceElement2D<float> {
    public:
        DerivedInstance() { initObjectInterface(); }
    };
    LoggingApplicationData data;
    // The double has to be in place before the object is created, since its constructor links at
    // once and an empty entry would end the process.
    putInProjectTable(VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT,
                      reinterpret_cast<FactoryFunction>(
                          &createDouble<RecordingInstanceElement2D<float>, IInstanceElement2D<float>>));
    forwardedCalls().clear();
    DerivedInstance* derived = new DerivedInstance();
    // Converted to IObject first, because the bytes of that pointer are what the record holds.
    IObject* outermost = derived;
    EXPECT_EQ(forwardedCalls(),
              std::vector<std::string>{"setTopLevelInterface (" + hexOfBytes(&outermost, sizeof outermost) + ")"});
    // Shows that the implementation is the recording double from the entry filled above.
    EXPECT_NE(nullptr, dynamic_cast<RecordingInstanceElement2D<float>*>(derived->m_interfaceInstanceElement2D));
    // The pointers of the instance level and of the object level must refer to the same
    // implementation.
    EXPECT_EQ(static_cast<IObject*>(derived->m_interfaceInstanceElement2D), derived->m_interfaceObject);
    // The 2D element level has its own pointer as well. Were it left unset or pointed elsewhere,
    // operations inherited from that level would miss the implementation linked here.
    EXPECT_EQ(static_cast<IElement2D<float>*>(derived->m_interfaceInstanceElement2D), derived->m_interfaceElement2D);
    derived->release();
    // Empties the entry again while the application data still exists, so the table does not keep
    // the function of this test's double.
    putInProjectTable(VEK_PROJECT_SLOT_INSTANCE_ELEMENT_2D_FLOAT, nullptr);
}

}  // namespace test_element_wrappers
