/*
 * Checks how a C++ type selects a numeric code and a name String. The type is passed as a pointer
 * whose static type alone matters, so null will do and no object is needed. One test pins codes
 * and names in a table, one proves the code usable in constant expressions, and one has several
 * threads ask for the same name and expect one shared String.
 */
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_common/typeinfo/vek_type_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace test_type_codes {

namespace {

// Holds the addresses from two separate name calls and not copies of the names, so that the table
// test can compare identity. The Strings must therefore outlive the calls that returned them.
struct Row {
    const char* label;
    uint32_t code;
    const vek::String* name;
    const vek::String* nameAgain;
};

template <typename T>
Row row(const char* p_label)
{
    const T* none = nullptr;
    return Row{p_label, vek_getVariableType(none), &vek_getVariableTypeName(none), &vek_getVariableTypeName(none)};
}

}  // namespace

TEST(TypeCodes, CodesAndNamesOfEveryType)
{
    struct Expected {
        uint32_t code;
        const char* name;
    };
    // The codes are written as plain numbers, so renumbering the enum fails here even if all code
    // using its constants still compiles.
    const std::vector<std::pair<Row, Expected>> table = {
        {row<int8_t>("int8_t"), {2, "int8"}},
        {row<uint8_t>("uint8_t"), {3, "uint8"}},
        {row<uint8_t*>("uint8_t*"), {80, "uint8Ptr"}},
        {row<int16_t>("int16_t"), {4, "int16"}},
        {row<uint16_t>("uint16_t"), {5, "uint16"}},
        {row<int32_t>("int32_t"), {6, "int32"}},
        {row<uint32_t>("uint32_t"), {7, "uint32"}},
        {row<int64_t>("int64_t"), {8, "int64"}},
        {row<uint64_t>("uint64_t"), {9, "uint64"}},
        {row<float>("float"), {10, "float"}},
        {row<double>("double"), {11, "double"}},
        {row<vek::String>("String"), {12, "String"}},
        {row<vek::String*>("String*"), {77, "StringPtr"}},
        {row<vek::WrappedString>("WrappedString"), {79, "WrappedString"}},
        {row<GUID_t>("GUID_t"), {75, "guid"}},
        // bool_t is uint8_t.
        {row<bool_t>("bool_t"), {3, "uint8"}},
    };
    for (const auto& [actual, expected] : table) {
        SCOPED_TRACE(actual.label);
        EXPECT_EQ(actual.code, expected.code);
        EXPECT_STREQ(actual.name->getData(), expected.name);
        EXPECT_EQ(actual.name, actual.nameAgain) << "a new String on a later call";
    }
}

TEST(TypeCodes, CodesAreCompileTimeConstantsOfTheEnum)
{
    static_assert(vek_getVariableType(static_cast<const uint32_t*>(nullptr)) == vek::VEK_VARIABLE_UINT32);
    // A pointer to non-const is accepted as well and gives the same code.
    static_assert(vek_getVariableType(static_cast<vek::String**>(nullptr)) == vek::VEK_VARIABLE_STRING_REFERENCE);
    static_assert(sizeof(vek::VariableTypeEnum) == 4);
    uint8_t* bytes = nullptr;
    // The argument is a real address here, yet the result is the same as for a null pointer.
    EXPECT_EQ(vek_getVariableType(&bytes), vek::VEK_VARIABLE_UINT8_REFERENCE);
}

TEST(TypeCodes, ConcurrentCallersShareOneName)
{
    // Sized before the threads start, so each thread writes a slot of its own and the vector never
    // moves; no lock is needed.
    std::vector<const vek::String*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // The index is captured by value because the loop changes it while threads may still be
        // starting.
        threads.emplace_back([&seen, i] { seen[i] = &vek_getVariableTypeName(static_cast<const double*>(nullptr)); });
    }
    // All threads have to be joined before the slots are read.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const vek::String* name : seen) {
        EXPECT_EQ(name, seen[0]);
        EXPECT_STREQ(name->getData(), "double");
    }
}

}  // namespace test_type_codes
