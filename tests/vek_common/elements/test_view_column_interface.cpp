// The view column interface: its wrapper over a recording double put into
// the column's factory entries (every operation forwarded unchanged, the
// steps reaching the column's part, a copy from itself), the factories, the
// shape of the operation list, the edit rules record, and the assertion
// lines of misuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "vek_common/elements/vek_test_project_wrappers.h"
#include "vek_common/elements/vek_test_view_column_doubles.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/elements/vek_view_column_edit_rules.h"
#include "vek_common/elements/vek_w_view_column.h"

namespace test_view_column_interface {

using namespace vek;
using namespace vek_test;
using namespace vek_test_elements;

namespace {

// The list's operation names in order.
#define VEK_TEST_NAME_OPERATION(p_ret, p_name, p_params, p_args, p_qual) std::string_view(#p_name),
#define VEK_TEST_NAME_OPERATION_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_TEST_NAME_OPERATION, p_type)
constexpr std::string_view kOperationNames[] = {VEK_I_VIEW_COLUMN_OPERATIONS(VEK_TEST_NAME_OPERATION)};
#undef VEK_TEST_NAME_OPERATION_ASPECT_SETTER
#undef VEK_TEST_NAME_OPERATION

constexpr size_t indexOfOperation(std::string_view p_name)
{
    for (size_t i = 0; i < std::size(kOperationNames); ++i) {
        if (kOperationNames[i] == p_name) {
            return i;
        }
    }
    return std::size(kOperationNames);
}

// How many list entries name an operation of IViewColumn<T> with exactly
// the entry's signature.
template <typename T>
constexpr size_t operationsOfInstance()
{
    size_t count = 0;
#define VEK_TEST_TAKE_OPERATION(p_ret, p_name, p_params, p_args, p_qual)                                 \
    static_cast<void>(static_cast<p_ret (IViewColumn<T>::*) p_params p_qual>(&IViewColumn<T>::p_name)); \
    ++count;
#define VEK_TEST_TAKE_OPERATION_ASPECT_SETTER(p_type, p_suffix) \
    VEK_ASPECT_SETTER_OPERATION(VEK_TEST_TAKE_OPERATION, p_type)
    VEK_I_VIEW_COLUMN_OPERATIONS(VEK_TEST_TAKE_OPERATION)
#undef VEK_TEST_TAKE_OPERATION_ASPECT_SETTER
#undef VEK_TEST_TAKE_OPERATION
    return count;
}

// 97 operations after IObject's; the private-part accessor is the 82nd,
// the width limits start right after it, the alignment setter ends the list.
static_assert(std::size(kOperationNames) == 97);
static_assert(indexOfOperation("getViewColumnReserved") == 81);
static_assert(kOperationNames[indexOfOperation("getViewColumnReserved") + 1] == "getMinWidth");
static_assert(kOperationNames[96] == "setAlignment");

// The float and double instances have the same 97 operations; only the
// width and its limits take T.
static_assert(operationsOfInstance<float>() == 97 && operationsOfInstance<double>() == 97);
static_assert(std::is_same_v<decltype(std::declval<const IViewColumn<float>&>().getWidth()), const float&>);
static_assert(std::is_same_v<decltype(std::declval<IViewColumn<double>&>().getWidth()), double&>);
static_assert(std::is_same_v<decltype(std::declval<const IViewColumn<float>&>().getMaxWidth()), float>);
static_assert(std::is_same_v<decltype(std::declval<const IViewColumn<double>&>().getMinWidth()), double>);
static_assert(std::is_abstract_v<IViewColumn<float>> && std::is_abstract_v<IViewColumn<double>>);
static_assert(!std::is_abstract_v<WViewColumn<float>> && !std::is_abstract_v<WViewColumn<double>>);

// Whether a column C takes a text of type P in setAspectVariableValue.
template <class C, typename P>
constexpr bool takesText = requires(C* p_column, P p_text) { p_column->setAspectVariableValue(String(), p_text); };

// A text literal takes neither the bool overload nor any other.
static_assert(!takesText<IViewColumn<float>, const char*>);
static_assert(!takesText<WViewColumn<double>, const char*>);
static_assert(takesText<WViewColumn<double>, String>);

template <typename F, typename B>
F fromBits(B p_bits)
{
    static_assert(sizeof(F) == sizeof(B));
    F value;
    std::memcpy(&value, &p_bits, sizeof value);
    return value;
}

}  // namespace

// Every operation of both wrappers (the column's own, the redeclared object
// ones and WObject's) reaches the implementation with the caller's
// arguments (the add-reference flag included) and hands its result back as
// it came; the step members reach the column's part; a second
// initObjectInterface changes nothing; the wrapper's count is its own.
TEST(ViewColumnWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    LoggingApplicationData data;
    checkWrapper<WViewColumn<float>, IViewColumn<float>, RecordingViewColumn<float>>(
        "WViewColumn<float>", VEK_PROJECT_SLOT_VIEW_COLUMN_FLOAT, "getViewColumnReserved");
    checkWrapper<WViewColumn<double>, IViewColumn<double>, RecordingViewColumn<double>>(
        "WViewColumn<double>", VEK_PROJECT_SLOT_VIEW_COLUMN_DOUBLE, "getViewColumnReserved");
}

// Each of the 64 typed setters is its own case, in the order of the value
// types, before the general one.
TEST(ViewColumnWrapperForwardingTest, EveryTypedAspectSetterHasItsOwnOverload)
{
    std::vector<ForwardingCase> cases;
    RecordingViewColumn<float>::collectCases(cases);
    std::vector<std::string> setters;
    for (const ForwardingCase& forwardingCase : cases) {
        if (std::string(forwardingCase.m_name).rfind("setAspectVariableValue ", 0) == 0) {
            setters.push_back(forwardingCase.m_name);
        }
    }
    ASSERT_EQ(65u, setters.size());
    EXPECT_EQ("setAspectVariableValue bool", setters[0]);
    EXPECT_EQ("setAspectVariableValue uint8_t", setters[1]);
    EXPECT_EQ("setAspectVariableValue const GuiColor&", setters[57]);
    EXPECT_EQ("setAspectVariableValue String*", setters[60]);
    EXPECT_EQ("setAspectVariableValue const IObject*", setters[61]);
    EXPECT_EQ("setAspectVariableValue IObject*", setters[62]);
    EXPECT_EQ("setAspectVariableValue const ObjectGUIDReference&", setters[63]);
    EXPECT_EQ("setAspectVariableValue ", setters[64]);
}

// NaN payloads, -0 and the narrow integers' extremes reach the
// implementation bit for bit, each through its own overload; a bool_t of 2
// takes the uint8_t overload as it is, the constant object the cloning one.
TEST(ViewColumnWrapperForwardingTest, ExtremeValuesArriveUnchanged)
{
    LoggingApplicationData data;
    LinkedWrapper<WViewColumn<float>, IViewColumn<float>, RecordingViewColumn<float>> floatColumn(
        VEK_PROJECT_SLOT_VIEW_COLUMN_FLOAT);
    LinkedWrapper<WViewColumn<double>, IViewColumn<double>, RecordingViewColumn<double>> doubleColumn(
        VEK_PROJECT_SLOT_VIEW_COLUMN_DOUBLE);
    IViewColumn<float>* column32 = floatColumn.m_wrapper;
    IViewColumn<double>* column64 = doubleColumn.m_wrapper;
    const String name("progress");
    auto call = [](const std::string& p_name, const void* p_bytes, size_t p_size) {
        return p_name + "(" + hexOfBytes(p_bytes, p_size) + ")";
    };
    auto setter = [&](const std::string& p_type, const void* p_bytes, size_t p_size) {
        return "setAspectVariableValue " + p_type + "(" + addressText(&name) + "," + hexOfBytes(p_bytes, p_size) +
               ")";
    };

    for (double value : {fromBits<double>(0x7FF8000000000123ull), fromBits<double>(0xFFF0000000000001ull), -0.0}) {
        forwardedCalls().clear();
        column64->setMinWidth(value);
        column64->setMaxWidth(value);
        EXPECT_EQ(cannedResult<bool_t>(), column64->setAspectVariableValue(name, value));
        EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{call("setMinWidth ", &value, sizeof value),
                                                              call("setMaxWidth ", &value, sizeof value),
                                                              setter("double", &value, sizeof value)}));
    }
    for (float value : {fromBits<float>(0x7FC00123u), fromBits<float>(0xFF800001u), -0.0f}) {
        forwardedCalls().clear();
        column32->setMinWidth(value);
        column32->setMaxWidth(value);
        EXPECT_EQ(cannedResult<bool_t>(), column32->setAspectVariableValue(name, value));
        EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{call("setMinWidth ", &value, sizeof value),
                                                              call("setMaxWidth ", &value, sizeof value),
                                                              setter("float", &value, sizeof value)}));
    }
    for (int16_t value : {std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()}) {
        forwardedCalls().clear();
        column32->setAspectVariableValue(name, value);
        EXPECT_EQ(forwardedCalls(), std::vector<std::string>{setter("int16_t", &value, sizeof value)});
    }
    const int8_t lowest8 = -128;
    const bool_t two = 2;
    const bool flag = true;
    IObject* object = doubleColumn.m_wrapper;
    const IObject* constObject = object;
    forwardedCalls().clear();
    column64->setAspectVariableValue(name, lowest8);
    column64->setAspectVariableValue(name, two);
    column64->setAspectVariableValue(name, flag);
    column64->setAspectVariableValue(name, constObject);
    column64->setAspectVariableValue(name, object);
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{setter("int8_t", &lowest8, 1), setter("uint8_t", &two, 1),
                                                          setter("bool", &flag, 1),
                                                          setter("const IObject*", &object, sizeof object),
                                                          setter("IObject*", &object, sizeof object)}));
    // The flags travel as one byte each, 2 as it is.
    forwardedCalls().clear();
    column32->setVisible(two);
    column32->setSortable(two);
    EXPECT_EQ(forwardedCalls(), (std::vector<std::string>{"setVisible (02)", "setSortable (02)"}));
}

// A copy from the wrapper itself reaches no part; from another wrapper it
// hands the part that wrapper's implementation.
TEST(ViewColumnWrapperStepsTest, ACopyFromItselfChangesNothing)
{
    LoggingApplicationData data;
    LinkedWrapper<WViewColumn<float>, IViewColumn<float>, RecordingViewColumn<float>> column(
        VEK_PROJECT_SLOT_VIEW_COLUMN_FLOAT);
    LinkedWrapper<WViewColumn<float>, IViewColumn<float>, RecordingViewColumn<float>> other(
        VEK_PROJECT_SLOT_VIEW_COLUMN_FLOAT);
    forwardedCalls().clear();
    column.m_wrapper->copy_Backwards(column.m_wrapper);
    EXPECT_TRUE(forwardedCalls().empty());
    column.m_wrapper->copy_Backwards(other.m_wrapper);
    EXPECT_EQ(forwardedCalls(), stepCalls("getViewColumnReserved",
                                          "copy_This(" + addressText(other.m_wrapper->m_interfaceObject) + ")"));
}

// Each factory calls its own entry: two calls give two distinct doubles of
// that entry, each of count 0 and released on its own.
TEST(ViewColumnFactoriesTest, TwoCallsGiveDistinctObjectsOfCountZero)
{
    LoggingApplicationData data;
    checkFactoriesGiveDistinctObjects({
        VEK_TEST_FACTORY_ENTRY(IViewColumn<float>, RecordingViewColumn<float>, VEK_PROJECT_SLOT_VIEW_COLUMN_FLOAT),
        VEK_TEST_FACTORY_ENTRY(IViewColumn<double>, RecordingViewColumn<double>, VEK_PROJECT_SLOT_VIEW_COLUMN_DOUBLE),
    });
}

// Misuse ends the process (status 1) with the assertion line under the
// member's signature: no implementation to link (an empty factory entry), a
// null copy source.
TEST(ViewColumnWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    expectMisusesEndTheProcess({
        {[] { WViewColumn<float>().initObjectInterface(); }, attachFailurePattern("ViewColumn", "float")},
        {[] { WViewColumn<double>().initObjectInterface(); }, attachFailurePattern("ViewColumn", "double")},
        {[] { WViewColumn<float>().copy_Backwards(nullptr); }, copyFailurePattern("ViewColumn", "float")},
        {[] { WViewColumn<double>().copy_Backwards(nullptr); }, copyFailurePattern("ViewColumn", "double")},
    });
}

// A new record is read-only with the range [0, 100], no length limit, no
// choices and an empty template.
TEST(ViewColumnEditRulesTest, ANewRecordHoldsTheDefaults)
{
    const ViewColumnEditRules rules;
    EXPECT_EQ(VEK_VIEW_COLUMN_EDIT_KIND_NONE, rules.editKind);
    EXPECT_EQ(0, rules.editRequired);
    EXPECT_EQ(0, rules.editLimitRange);
    EXPECT_EQ(0.0, rules.editMinimum);
    EXPECT_EQ(100.0, rules.editMaximum);
    EXPECT_EQ(0u, rules.editMaxCharacters);
    EXPECT_TRUE(rules.editChoices.isEmpty());
    EXPECT_EQ(GUID_t{}, rules.editTemplate.getGUID());
    EXPECT_EQ(nullptr, rules.editTemplate.getObject());
    static_assert(sizeof(rules.editKind) == 4 && std::is_same_v<decltype(rules.editMinimum), double>);
}

// A copy (constructed or assigned over other values) has every field of its
// source in storage of its own: changing or destroying it leaves the source
// as it was, its template's object with the one reference it held.
TEST(ViewColumnEditRulesTest, ACopyIsIndependentOfItsSource)
{
    const GUID_t editor = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                           0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF0, 0x01};
    const std::string choices(80, 'x');
    RecordingObject* object = new RecordingObject();
    ViewColumnEditRules source;
    source.editKind = VEK_VIEW_COLUMN_EDIT_KIND_CHOICE;
    source.editRequired = 1;
    source.editLimitRange = 2;
    source.editMinimum = -0.5;
    source.editMaximum = 1e300;
    source.editMaxCharacters = 0xFFFFFFFFu;
    source.editChoices = String(choices.c_str());
    source.editTemplate.setObject(object, editor);
    ASSERT_EQ(1u, object->getReferenceCount());

    auto expectSourceFields = [&](const ViewColumnEditRules& p_rules) {
        EXPECT_EQ(VEK_VIEW_COLUMN_EDIT_KIND_CHOICE, p_rules.editKind);
        EXPECT_EQ(1, p_rules.editRequired);
        EXPECT_EQ(2, p_rules.editLimitRange);
        EXPECT_EQ(-0.5, p_rules.editMinimum);
        EXPECT_EQ(1e300, p_rules.editMaximum);
        EXPECT_EQ(0xFFFFFFFFu, p_rules.editMaxCharacters);
        EXPECT_EQ(choices, p_rules.editChoices.getData());
        EXPECT_EQ(editor, p_rules.editTemplate.getGUID());
    };
    // The copy has the source's values in its own storage; changed and
    // dropped, it leaves the source as it was.
    auto checkCopy = [&](ViewColumnEditRules& p_copy) {
        expectSourceFields(p_copy);
        EXPECT_NE(source.editChoices.getData(), p_copy.editChoices.getData());
        p_copy.editKind = VEK_VIEW_COLUMN_EDIT_KIND_TEXT;
        p_copy.editMaximum = 3.0;
        p_copy.editChoices = String("Red|Green");
        p_copy.editTemplate.setGUID(GUID_t{7});
        p_copy.editTemplate.clear();
    };
    {
        ViewColumnEditRules constructed(source);
        checkCopy(constructed);
    }
    expectSourceFields(source);
    {
        ViewColumnEditRules assigned;
        assigned.editChoices = String(std::string(100, 'y').c_str());
        assigned.editTemplate.setGUID(GUID_t{9});
        assigned = source;
        checkCopy(assigned);
    }
    expectSourceFields(source);
    EXPECT_EQ(object, source.editTemplate.getObject());
    EXPECT_EQ(1u, object->getReferenceCount());
    source.editTemplate.clear();
    object->release();
}

// Assigning a record to itself keeps every value, the template's object
// with its one reference.
TEST(ViewColumnEditRulesTest, SelfAssignmentKeepsTheValues)
{
    const GUID_t editor = {0xA0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    RecordingObject* object = new RecordingObject();
    ViewColumnEditRules rules;
    rules.editKind = VEK_VIEW_COLUMN_EDIT_KIND_NUMBER;
    rules.editLimitRange = 1;
    rules.editMinimum = 5.0;
    rules.editMaximum = 1.0;
    rules.editMaxCharacters = 3;
    rules.editChoices = String("a\nb");
    rules.editTemplate.setObject(object, editor);
    const ViewColumnEditRules& same = rules;
    rules = same;
    EXPECT_EQ(VEK_VIEW_COLUMN_EDIT_KIND_NUMBER, rules.editKind);
    EXPECT_EQ(0, rules.editRequired);
    EXPECT_EQ(1, rules.editLimitRange);
    EXPECT_EQ(5.0, rules.editMinimum);
    EXPECT_EQ(1.0, rules.editMaximum);
    EXPECT_EQ(3u, rules.editMaxCharacters);
    EXPECT_STREQ("a\nb", rules.editChoices.getData());
    EXPECT_EQ(editor, rules.editTemplate.getGUID());
    EXPECT_EQ(object, rules.editTemplate.getObject());
    EXPECT_EQ(1u, object->getReferenceCount());
    rules.editTemplate.clear();
    object->release();
}

}  // namespace test_view_column_interface
